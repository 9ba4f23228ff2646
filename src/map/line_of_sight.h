#pragma once
// Whether a unit sees a target: the cell line, higher ground between, the
// blocking points of the terrain along it and the range limit.

#include "game/battle_state.h"

namespace cb {

// The line from the firer's cell to the target's (the target unit's cell, or
// `targetCell` when targetUnit is -1). The outcome goes to `los`, which the
// caller keeps (its path's room is used again from one test to the next).
bool CheckLineOfSight(const BattleState& b, int firer, int targetUnit, int targetCell, losInfo_struct& los);
// The same, for a caller that needs only the answer.
bool CheckLineOfSight(const BattleState& b, int firer, int targetUnit, int targetCell);
int CellLosBlockPoints(const BattleState& b, int cell, int prev);
int HexsideReliefPoints(const BattleState& b, int from, int to);
// Read from the symbols' names and terrain effects, never from a game's table
// of terrain facts (which is made from them): the blocking points of the
// ridges on the upper ("1-6") or lower ("3-4") edges of `cell`, and of its
// layers 1..6 but transitions, ridges only `withRidges`.
int EdgeReliefPoints(const BattleState& b, int cell, bool upper);
int LayerBlockPoints(const BattleState& b, int cell, bool withRidges);

} // namespace cb
