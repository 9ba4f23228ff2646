#pragma once
// The battle as one side sees it, for the computer opponent under Visibility
// "Upon Detection": a copy in which the enemy units the side cannot see are
// not on the map at all. The view is linked to the battle: an order given on
// it passes to the battle (rules/orders.h), where it is checked and carried
// out as a player's is, and the view is then made afresh. So nothing decided
// on the view can depend on a unit the side does not see.

#include "game/battle_state.h"

namespace cb {

// Makes `view` the battle as `side` sees it: the enemy units hidden from the
// side off the map, the zones of control of those it sees, and Visibility
// "Always" (the view holds only what may be seen). `view` keeps its link.
void MakeSideView(BattleState& real, int side, BattleState& view);

// What the computer keeps of its own (its state and style, not its dice,
// which the view shares with the battle) goes from one state to the other.
void TakeComputerState(BattleState& to, const BattleState& from);

} // namespace cb
