#pragma once
// A cheap floor under the cell-line distance. Every step of the cell line
// (in every grid layout) moves at most one row and one column, so the line
// between two cells is never shorter than the larger of their row and column
// gaps. The rules use it to pass over far-away units before they measure the
// exact distance step by step; the floor never replaces the exact distance.

#include "game/battle_state.h"
#include "map/grid_steps.h"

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

} // namespace cb
