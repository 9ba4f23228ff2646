#pragma once
// A cheap floor under the cell-line distance. Every step of the cell line
// (in every grid layout) moves at most one row and one column, so the line
// between two cells is never shorter than the larger of their row and column
// gaps. The rules use it to pass over far-away units before they measure the
// exact distance step by step; the floor never replaces the exact distance.

#include "game/battle_state.h"
#include "map/grid_steps.h"
#include "map/hexgrid.h"
#include "map/sight.h"

#include <vector>

namespace cb {

// Row and column of a cell of grid g, or a position no bound is taken from.
struct GridPos {
    int row = 0;
    int col = 0;
    bool valid = false;
};

inline GridPos PosOf(const grid::Grid& g, int cell)
{
    if (!g.valid(cell))
        return {};
    return {cell / g.cols, cell % g.cols, true};
}

// The larger of the row and column gaps between two cells: the fewest steps
// the cell line can take. 0 when either cell lies off the grid, so the caller
// goes on to the exact measure (which reports the bad cell).
inline int DistanceFloor(const GridPos& a, const GridPos& c)
{
    if (!a.valid || !c.valid)
        return 0;
    const int dr = a.row > c.row ? a.row - c.row : c.row - a.row;
    const int dc = a.col > c.col ? a.col - c.col : c.col - a.col;
    return dr > dc ? dr : dc;
}

// The units in play on the map, taken once, to find the nearest enemy of
// many units in turn while nothing moves.
struct NearestEnemies {
    struct Entry {
        int side;
        int hex;
        GridPos pos;
    };
    grid::Grid g;
    std::vector<Entry> units;

    // `viewer` 1 or 2 takes only the units that side sees (map/sight.h).
    void Collect(const BattleState& b, int viewer = 0)
    {
        g = grid::GridOf(b);
        units.clear();
        for (int i = 0; i < b.units.size(); ++i) {
            const unit_struct& u = b.units[i];
            if (u.status > 0 && g.valid(u.hex) && (viewer == 0 || SeenBy(b, viewer, i)))
                units.push_back({u.side, u.hex, PosOf(g, u.hex)});
        }
    }

    // The distance from `cell` to the nearest unit in play of another side
    // than `side`, when it is below `limit`; else `limit` (also for a cell
    // off the map). Units are taken in table order and only a strictly
    // nearer one counts, so a unit that cannot be nearer by its row and
    // column gaps is never measured.
    int Nearest(const BattleState& b, int side, int cell, int limit) const
    {
        if (!g.valid(cell))
            return limit;
        const GridPos from = PosOf(g, cell);
        int best = limit;
        for (const Entry& e : units) {
            if (e.side == side || DistanceFloor(from, e.pos) >= best)
                continue;
            const int d = HexDistance(b, cell, e.hex);
            if (d < best)
                best = d;
        }
        return best;
    }
};

} // namespace cb
