#pragma once
// How the computer plays one segment: the Normal opponent's own choices, or
// a variation of them. Easy plays a gentler variation throughout; Hard
// weighs several variations by playing each forward and plays the best.

#include "game/order.h"

namespace cb {

struct SegmentPlan {
    // No close combat at all in that phase.
    static constexpr int kNoAttack = 99;

    // The least odds column of the opening close combat (-1: the style's).
    int openingColumn = -1;
    // The least odds column of the close combat that follows movement (-1:
    // the style's default of the area order "Attack").
    int attackColumn = -1;

    // What the army does after its unit orders: Roll is the Normal
    // opponent's (an attacking army advances on its advance score, a
    // defending one steps into better ground); the others decide for the
    // segment whatever the army's course.
    enum class Move { Roll, Advance, Hold, Retreat };
    Move move = Move::Roll;
    // The area that advances or falls back when the move is decided.
    Area area = Area::Army;
    // Added to the advance score when the move is rolled.
    int advanceShift = 0;

    // Which of fire and close combat comes first in the last phase; FireOnly
    // gives no close combat there.
    enum class Fire { Style, FireFirst, AttackFirst, FireOnly };
    Fire fire = Fire::Style;

    // The chance, in percent, of passing over each unit order of the early
    // phases (rally, sharpshooting, reform, resupply, reinforcement,
    // entrenchment).
    int passOverPercent = 0;
    // The chance, in percent, of letting the segment's ranged fire pass.
    int holdFirePercent = 0;
    // Rally and reform units that stand next to the enemy (false: those
    // orders are kept for units that can act on them in peace).
    bool recoverInContact = true;
    // Send units onto the objectives the side does not hold.
    bool takeObjectives = true;

    // Each close combat chosen by what it is expected to gain, the best
    // first, in place of the area order "Attack".
    bool weighAttack = false;
    // With weighAttack: once the chosen fights are given, the area order
    // "Attack" sends the units out of contact to attack.
    bool moveUpToAttack = false;

    // Before the army moves (in the early phases: once weak units have
    // fallen back), units in danger step out of the enemy's reach: those of
    // one step of men and leaders near the enemy (Weak), or also companies
    // of two steps within two cells of him (Wide).
    enum class Shelter { None, Weak, Wide };
    Shelter shelter = Shelter::None;
    // Each unit's ranged fire aimed at the target worth most, before the
    // area order "Ranged Fire" for the rest.
    bool aimFire = false;

    bool operator==(const SegmentPlan&) const = default;
};

} // namespace cb
