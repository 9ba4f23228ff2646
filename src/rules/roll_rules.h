#pragma once
// What each roll of fire, close combat, capture, rout and ammunition is made
// of: how many dice, the modifier every die gets, and where a result begins.
// The orders roll with these, and the odds forecast reads the same values,
// so what a player is told can never differ from what happens.

#include "game/battle_state.h"

namespace cb {

// One ranged fire: `dice` twelve-sided dice (0..11 each) plus `mod`; a die of
// `hitAt` or more is a hit, one from `disorderFrom` to `disorderTo` a disorder.
struct FireDice {
    int dice = 1;
    int mod = 0;
    int hitAt = 10;
    int disorderFrom = 7;
    int disorderTo = 9;
    // A skirmisher or an already disordered target: its dice get -1 and
    // disorders pass it by.
    bool targetShrugsDisorder = false;
};
FireDice FireDiceFor(const BattleState& b, int firer, int target, bool sharpshooting);

// Ammunition: a level is used up when a draw of 1 to 100 falls below this
// chance (0 or less: never).
int AmmoUseChance(const BattleState& b, int firer);

// One side's roll in close combat: `dice` twelve-sided dice (1..12 each) plus
// `mod`; 9 or more is a hit on the other side, 6 to 8 may disorder it.
struct CombatDice {
    int dice = 1;
    int mod = 0;
};
constexpr int kCombatHitAt = 9;
constexpr int kCombatDisorderFrom = 6;
struct CombatRolls {
    CombatDice attacker; // the attacker's dice, striking the defender
    CombatDice defender; // the defender's dice, striking back
};
CombatRolls CombatRollsFor(const BattleState& b, int attacker, int defender);
// Whether a disorder result takes hold: only on a ready unit that is not a skirmisher.
bool CombatMayDisorder(const unit_struct& u);

// A routed defender is captured when 1..12 plus this modifier is below 7.
int CaptureModifier(const BattleState& b, int attacker, int defender);
// A unit holds in a rout test when 1..12 plus this modifier (its leader's
// rating) is 7 or more.
int RoutTestModifier(const BattleState& b, int unit);
constexpr int kHoldsAt = 7;

// Points a unit loses to `steps` steps of casualties: 5 a step, no more than
// it has left.
int CasualtyPoints(const unit_struct& u, int steps);
// Whether a unit that has just taken losses (`losses` already raised) and
// survives must take its one rout test.
bool RoutTestDue(const unit_struct& u);

// How a routed unit would find its way out: its cell and the enemy side's
// zones of control as they stand, or, for a forecast, with one cell taken as
// empty and the enemy's zones as they would be without one unit.
struct RoutGround {
    int emptied = -1;   // a cell whose unit counts as gone
    int occupied = -1;  // a cell that counts as taken
    int ignoredUnit = -1; // a unit whose zone of control is left out (-1: the zones stand)
};
// True when a routed unit would leave its cell: it is not on its home edge,
// not in works it may not leave, and some neighbour is free of the enemy's
// zone of control and open to it.
bool RoutCanFlee(const BattleState& b, int unit, const RoutGround& g = {});
// Whether a routed unit may flee into neighbour `cell` (the rout move's test).
bool RoutMayEnter(const BattleState& b, int unit, int cell, const RoutGround& g = {});

} // namespace cb
