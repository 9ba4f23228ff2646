#pragma once
// Whether a unit sees a target: the cell line, higher ground between, the
// blocking points of the terrain along it and the range limit.

#include "game/battle_state.h"

namespace cb {

bool CheckLineOfSight(BattleState& b, int firer, int targetUnit, int targetCell);
int CellLosBlockPoints(const BattleState& b, int cell, int prev);
int HexsideReliefPoints(const BattleState& b, int from, int to);
// Read from the symbols' names and terrain effects, never from a game's table
// of terrain facts (which is made from them): the blocking points of the
// ridges on the upper ("1-6") or lower ("3-4") edges of `cell`, and of its
// layers 1..6 but transitions, ridges only `withRidges`.
int EdgeReliefPoints(const BattleState& b, int cell, bool upper);
int LayerBlockPoints(const BattleState& b, int cell, bool withRidges);

} // namespace cb
