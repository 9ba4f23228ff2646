// Who stands next to whom, and the small nearest-object searches that the
// rules, the computer opponent and the panels share. Units are scanned in
// table order; a later candidate wins only when strictly nearer.

#include "map/hexgrid.h"
#include "map/sight.h"
#include "map/grid_steps.h"

#include <algorithm>

namespace cb {

namespace {

// Unit standing in `cell`, or -1 (also for a cell naming no real unit).
inline int UnitIn(const BattleState& b, int cell)
{
    const int u = b.cells[cell].unit;
    return b.units.valid(u) ? u : -1;
}

bool OnMap(const BattleState& b, int cell) { return grid::GridOf(b).valid(cell); }

// The fewest steps the cell line between two cells of grid g can take: each
// step moves at most one row and one column. A unit that cannot be strictly
// nearer than the best so far by this floor is not measured.
int StepFloor(const grid::Grid& g, int a, int c)
{
    const int dr = a / g.cols - c / g.cols;
    const int dc = a % g.cols - c % g.cols;
    return std::max(dr < 0 ? -dr : dr, dc < 0 ? -dc : dc);
}

} // namespace

int EnemySide(const BattleState& b, int unit) { return b.units[unit].side == 1 ? 2 : 1; }

bool HasAdjacentEnemy(const BattleState& b, int unit)
{
    const unit_struct& me = b.units[unit];
    if (!OnMap(b, me.hex))
        return false;
    const NeighbourArray n = NeighbourCells(b, me.hex);
    for (int d = 1; d <= 6; ++d) {
        if (n[d] < 0)
            continue;
        const int o = UnitIn(b, n[d]);
        if (o >= 0 && b.units[o].side != me.side)
            return true;
    }
    return false;
}

int AdjacentEnemyUnits(const BattleState& b, int cell, int side, int group, IntList& list)
{
    list.clear();
    const NeighbourArray n = NeighbourCells(b, cell);
    for (int d = 1; d <= 6; ++d) {
        if (n[d] < 0)
            continue;
        const int o = UnitIn(b, n[d]);
        if (o < 0 || b.units[o].side == side)
            continue;
        if (group >= 0 && b.units[o].btlGroup != group)
            continue;
        list.push_back(o);
    }
    return static_cast<int>(list.size());
}

int AdjacentFriendlyUnit(const BattleState& b, int cell, int side)
{
    const NeighbourArray n = NeighbourCells(b, cell);
    for (int d = 1; d <= 6; ++d) {
        if (n[d] < 0)
            continue;
        const int o = UnitIn(b, n[d]);
        if (o >= 0 && b.units[o].side == side && b.units[o].status >= 1 && b.units[o].status <= 3)
            return o;
    }
    return -1;
}

NearestResult NearestEnemyUnit(const BattleState& b, int side, int cell)
{
    NearestResult best{99999, -1};
    if (!OnMap(b, cell))
        return best;
    const grid::Grid g = grid::GridOf(b);
    for (int i = 0; i < b.units.size(); ++i) {
        const unit_struct& u = b.units[i];
        if (u.status <= 0 || u.side == side || !OnMap(b, u.hex) || StepFloor(g, cell, u.hex) >= best.distance)
            continue;
        if (HiddenFrom(b, side, i))
            continue; // a side heads for the enemy it sees
        const int d = HexDistance(b, cell, u.hex);
        if (d < best.distance)
            best = {d, i};
    }
    return best;
}

NearestResult NearestEnemyCell(const BattleState& b, int unit)
{
    NearestResult best{999, -1};
    const unit_struct& me = b.units[unit];
    if (!OnMap(b, me.hex))
        return best;
    const grid::Grid g = grid::GridOf(b);
    for (const unit_struct& u : b.units) {
        if (u.status <= 0 || u.side == me.side || !OnMap(b, u.hex) ||
            StepFloor(g, me.hex, u.hex) >= best.distance)
            continue;
        const int d = HexDistance(b, me.hex, u.hex);
        if (d < best.distance)
            best = {d, u.hex};
    }
    return best;
}

int NearestHomeEdgeCell(const BattleState& b, int side, int cell)
{
    const int row = side == b.upperMapSide ? 0 : b.mapRows - 1;
    if (CellRowCol(b, cell).row == row)
        return -1;
    int best = -2;
    int bestDist = 999;
    for (int c = 0; c < b.mapCols; ++c) {
        const int e = row * b.mapCols + c;
        if (!OnMap(b, e) || b.cells[e].unit >= 0 || CellMoveType(b, e) <= 0)
            continue;
        const int d = HexDistance(b, cell, e);
        if (d < bestDist) {
            bestDist = d;
            best = e;
        }
    }
    return best;
}

int NearestLeader(const BattleState& b, int unit)
{
    const unit_struct& me = b.units[unit];
    if (me.isLeader)
        return unit;
    if (me.status >= 3 || !OnMap(b, me.hex))
        return -1;
    int best = -1;
    int bestDist = 999;
    int bestRating = -999;
    for (int i = 0; i < b.units.size(); ++i) {
        const unit_struct& l = b.units[i];
        if (!l.isLeader || l.side != me.side || l.status <= 0 || !OnMap(b, l.hex))
            continue;
        const int d = HexDistance(b, me.hex, l.hex);
        if (d < bestDist || (d == bestDist && l.ldrRating > bestRating)) {
            best = i;
            bestDist = d;
            bestRating = l.ldrRating;
        }
    }
    return best;
}

bool SideHasUnits(const BattleState& b, int side)
{
    for (const unit_struct& u : b.units)
        if (u.side == side)
            return true;
    return false;
}

int CountSideUnits(const BattleState& b, int side)
{
    int n = 0;
    for (const unit_struct& u : b.units)
        if (u.side == side)
            ++n;
    return n;
}

} // namespace cb
