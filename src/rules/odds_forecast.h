#pragma once
// The odds of an order before it is given: what a ranged fire, an aimed shot
// or a close combat is likely to do, worked out exactly from the dice the
// order will roll (every die, and the rout test or capture that may follow),
// and the expected losses of an area's "Ranged Fire" or "Attack".
//
// A forecast only reads the battle: it draws nothing from the game's dice
// and changes nothing, so it may follow the pointer.

#include "game/battle_state.h"

#include <string>
#include <vector>

namespace cb {

// What one fire (or aimed shot) at one target may do.
struct FireForecast {
    bool sharpshooting = false;
    int dice = 1;
    int commandPoints = 1;
    double hit = 0;           // at least one hit: the target loses strength
    double disordered = 0;    // no hit, and the target is thrown into disorder
    double noEffect = 0;      // neither
    double destroyed = 0;     // the target has no strength left
    double routCheck = 0;     // the target survives its losses and takes its rout test
    double routed = 0;        // ... and fails it
    double expectedSteps = 0; // steps (of 5 points) the target is expected to lose
    double ammoUsed = 0;      // the firer's ammunition drops a level
    int ammoAfter = -1;       // that level (0 out, 1 low, 2 medium), -1 when it cannot drop
};

// What one side of a close combat may come out with.
struct CombatSideForecast {
    double losses = 0;        // loses one step or more (destroyed included)
    double destroyed = 0;
    double disordered = 0;    // ends the combat newly disordered
    double routed = 0;        // routs from its losses
    double noEffect = 0;      // none of these (and, for the defender, not captured)
    double expectedSteps = 0; // steps expected to be lost (a capture loses the whole unit)
};

struct CombatForecast {
    std::string oddsLabel; // "4:1" ... "1/4"
    int column = 1;
    int attackerDice = 1;
    int defenderDice = 1;
    double captured = 0;  // a routed defender taken before any fighting
    double cellTaken = 0; // the defender no longer holds its cell: destroyed, captured or fled
    CombatSideForecast defender;
    CombatSideForecast attacker;
};

FireForecast ForecastFire(const BattleState& b, int firer, int target, bool sharpshooting);
CombatForecast ForecastCombat(const BattleState& b, int attacker, int defender);

// The enemy leader a skirmisher's "Sharp Shoot" would aim at, among the fire
// targets the unit was last given; -1 when it may not sharpshoot.
int SharpshootTarget(const BattleState& b, int unit);

// One unit's part in an area order: whom it would fire at or attack (the
// most likely choice) and how likely it is to act at all.
struct AreaOrderLine {
    int unit = -1;
    int target = -1;
    double chance = 0; // the unit acts (fires, or attacks from where it stands)
    double enemySteps = 0;
    double ownSteps = 0;
};

// The area orders "Ranged Fire" and "Attack" for the active side's area
// `code`: each unit's expected part as the battle stands now, and the sums.
// Results of earlier units do not change the later ones' choices, skirmishers
// in contact that step back before firing and units that would first move up
// to attack are not counted.
struct AreaForecast {
    bool attack = false;
    std::vector<AreaOrderLine> lines;
    double enemySteps = 0; // expected steps lost by the enemy
    double ownSteps = 0;   // ... and by the side giving the order
};
AreaForecast ForecastAreaFire(const BattleState& b, const std::string& areaCode);
AreaForecast ForecastAreaAttack(const BattleState& b, const std::string& areaCode);

} // namespace cb
