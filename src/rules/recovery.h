#pragma once
// Unit orders that restore or strengthen a unit: "Rally", "Reform",
// "ReSupply", "Reinforce" and "Fortify Position" (entrench), each with the
// test that enables its button.

#include "game/battle_state.h"

namespace cb {

// Terrain symbol of an entrenchment (any of the seven layers).
constexpr int kEntrenchSymbol = 32;

// "Rally" (1 command point): a routed unit with command points left.
bool CanRally(const BattleState& b, int unit);
// True when the unit rallied; a unit that fails flees at once.
bool Rally(BattleState& b, int unit);

// "Reform" (2): 1 allowed; -1 too few command points; -2 skirmisher; -4 not
// disordered; -5 no action points left; -6 cell attack modifier below -1.
// Infantry, mounted units and artillery reform.
int CanReform(const BattleState& b, int unit);
bool Reform(BattleState& b, int unit);

// "ReSupply" (3): ammunition 0 or 1, not routed, no enemy adjacent.
bool CanResupply(const BattleState& b, int unit);
bool Resupply(BattleState& b, int unit);

// "Reinforce" (4): 1 allowed; -1 too few command points; -2 the side cannot
// reinforce; -3 routed; -4 out of play; -5 above 75 % men; -6 enemy adjacent.
int CanReinforce(const BattleState& b, int unit);
// Adds one step of strength when allowed; true when it did.
bool Reinforce(BattleState& b, int unit);

// "Fortify Position" (3): infantry or skirmisher that has not acted, on open
// ground (attack modifier 0) with a free overlay layer and no enemy adjacent.
bool CanEntrench(const BattleState& b, int unit);
// Puts the entrenchment into the first free overlay layer; true when it did.
bool Entrench(BattleState& b, int unit);

} // namespace cb
