#pragma once
// The computer opponent and the battle's objectives: it sends units onto the
// objectives its side does not hold when they can reach them, keeps the
// units that hold one where they stand, presses an attack while any
// objective is still to take, and goes over to the attack when the enemy
// holds more objective points than it does. A battle without objectives
// leaves every decision as it was.

#include "game/battle_state.h"

namespace cb {

// True when the unit stands on an objective its side holds.
bool HoldsObjective(const BattleState& b, int unit);
// True when the enemy holds more objective points than `side`.
bool BehindOnObjectives(const BattleState& b, int side);
// What an attacking side adds to its advance score while objective points
// are still to take (0 without objectives).
int ObjectiveAdvanceBonus(const BattleState& b, int side);
// For each objective the side does not hold, in table order, the nearest
// unit that can reach it this segment moves onto it (a move order, one
// command point each); the number of moves made.
int MoveOntoObjectives(BattleState& b, int side);

} // namespace cb
