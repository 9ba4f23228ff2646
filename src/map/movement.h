#pragma once
// Zones of control, the movement range of a unit, the crossing rule for
// special terrain and the breadth-first path search. Results are left in the
// working fields of the map cells.

#include "game/battle_state.h"

namespace cb {

void ComputeZonesOfControl(BattleState& b);
// 1 allowed, -1 artillery refused, -2 dragoon refused.
int CanCrossSpecialTerrain(const BattleState& b, int unit, int from, int to);
void ResetSearchMarks(BattleState& b);
// Number of reachable cells; 0 when the unit is not on the map; -1 when it has no action points.
int ComputeMoveRange(BattleState& b, int unit);
// True when a path exists; list runs from the cell before `to` back to `from`.
bool FindPath(BattleState& b, int from, int to, IntList& list, bool avoidUnits);
bool HasSpecialFeature(const BattleState& b, int cell);
bool HasSpecialFeature19(const BattleState& b, int cell);

} // namespace cb
