#pragma once
// Whether a unit sees a target: the cell line, higher ground between, the
// blocking points of the terrain along it and the range limit.

#include "game/battle_state.h"

namespace cb {

bool CheckLineOfSight(BattleState& b, int firer, int targetUnit, int targetCell);
int CellLosBlockPoints(const BattleState& b, int cell, int prev);
int HexsideReliefPoints(const BattleState& b, int from, int to);

} // namespace cb
