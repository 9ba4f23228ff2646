#pragma once
// Zones of control, the movement range of a unit, the crossing rule for
// special terrain and the breadth-first path search. The searches only read
// the battle: what they find goes into a MapSearch the caller keeps.

#include "game/battle_state.h"

#include <vector>

namespace cb {

void ComputeZonesOfControl(BattleState& b);
// 1 allowed, -1 artillery refused, -2 dragoon refused.
int CanCrossSpecialTerrain(const BattleState& b, int unit, int from, int to);

// What a search of the map found, cell by cell: the action points spent to
// enter the cell (-1: not reached) and the cell it was entered from (-1:
// none). A caller that searches often keeps one, so its room is used again.
struct MapSearch {
    std::vector<int> cost;
    std::vector<int> parent;
    std::vector<int> queue;

    // Made ready for a map of `cells` cells: nothing reached.
    void Reset(int cells);
    // True when the search entered `cell` (the cell it started from is not entered).
    bool Reached(int cell) const
    {
        return cell >= 0 && cell < static_cast<int>(parent.size()) && parent[static_cast<std::size_t>(cell)] >= 0;
    }
    int Cost(int cell) const { return cost[static_cast<std::size_t>(cell)]; }
};

// The cells `unit` may move to now, into `s`. The number of cells it may
// enter; 0 when the unit is not on the map; -1 when it has no action points.
int FindMoveRange(const BattleState& b, int unit, MapSearch& s);
// The selection's marks: clears every cell's `reachable` mark and sets it on
// the cells of the unit's movement range. Returns what FindMoveRange does.
int ComputeMoveRange(BattleState& b, int unit);
// Clears every cell's `reachable` mark.
void ResetSearchMarks(BattleState& b);
// True when a path exists; list runs from the cell before `to` back to `from`.
bool FindPath(const BattleState& b, int from, int to, IntList& list, bool avoidUnits, MapSearch& s);
bool FindPath(const BattleState& b, int from, int to, IntList& list, bool avoidUnits);
bool HasSpecialFeature(const BattleState& b, int cell);
bool HasSpecialFeature19(const BattleState& b, int cell);

} // namespace cb
