#pragma once
// The map grid as rows and columns: the size the cell table really covers
// and the row/column offset of each direction in each layout. Shared by the
// geometry and the searches so that both step the same way.

#include "game/battle_state.h"

#include <algorithm>
#include <array>

namespace cb::grid {

struct Grid {
    int type = 0;
    int rows = 0;
    int cols = 0;

    int count() const { return rows * cols; }
    bool valid(int cell) const { return cell >= 0 && cell < rows * cols; }
    bool inside(int r, int c) const { return r >= 0 && r < rows && c >= 0 && c < cols; }
};

// The grid of the battle. A map whose size and cell table disagree is cut to
// the rows the table holds, so every cell the grid names exists.
inline Grid GridOf(const BattleState& b)
{
    Grid g;
    g.type = b.terrainSet.gridType;
    if (b.mapCols <= 0 || b.mapRows <= 0)
        return g;
    g.cols = b.mapCols;
    g.rows = std::min(b.mapRows, b.cells.size() / b.mapCols);
    return g;
}

struct Step {
    signed char dr;
    signed char dc;
};

// Row/column offsets of directions 1..8 for each layout and parity.
// Hex columns: odd columns sit half a cell lower. Hex rows: odd rows sit half
// a cell further right. Squares: eight neighbours.
inline constexpr Step kHexColEven[6] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 0}, {0, -1}, {-1, -1}};
inline constexpr Step kHexColOdd[6] = {{-1, 0}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}};
inline constexpr Step kHexRowEven[6] = {{-1, 0}, {0, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}};
inline constexpr Step kHexRowOdd[6] = {{-1, 1}, {0, 1}, {1, 1}, {1, 0}, {0, -1}, {-1, 0}};
inline constexpr Step kSquare[8] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}};

// The offsets of the cell (r, c) and how many directions the layout has
// (0 for an unknown layout).
inline const Step* StepsAt(int type, int r, int c, int& n)
{
    switch (type) {
    case 1:
        n = 6;
        return (c & 1) ? kHexColOdd : kHexColEven;
    case 2:
        n = 6;
        return (r & 1) ? kHexRowOdd : kHexRowEven;
    case 3:
        n = 8;
        return kSquare;
    default:
        n = 0;
        return nullptr;
    }
}

// Moves (r, c) one cell in direction `dir` (1-based); false when the layout
// has no such direction or the neighbour lies off the map.
inline bool StepDir(const Grid& g, int dir, int& r, int& c)
{
    int n = 0;
    const Step* s = StepsAt(g.type, r, c, n);
    if (dir < 1 || dir > n)
        return false;
    const int nr = r + s[dir - 1].dr;
    const int nc = c + s[dir - 1].dc;
    if (!g.inside(nr, nc))
        return false;
    r = nr;
    c = nc;
    return true;
}

// Neighbours of a valid cell by direction (entries 1..8), -1 where none.
inline void FillNeighbours(const Grid& g, int cell, std::array<int, 9>& out)
{
    out.fill(-1);
    const int r = cell / g.cols;
    const int c = cell % g.cols;
    int n = 0;
    const Step* s = StepsAt(g.type, r, c, n);
    for (int d = 0; d < n; ++d) {
        const int nr = r + s[d].dr;
        const int nc = c + s[d].dc;
        if (g.inside(nr, nc))
            out[static_cast<std::size_t>(d + 1)] = nr * g.cols + nc;
    }
}

// The cell line from (r, c) to (rb, cb), one step at a time. Calls
// visit(cell) for every cell stepped into; returns the number of steps.
template <class Visit>
int WalkLine(const Grid& g, int r, int c, int rb, int cb, Visit&& visit)
{
    int steps = 0;
    while (r != rb || c != cb) {
        ++steps;
        if (c == cb) {
            r += r > rb ? -1 : 1;
        } else if (r == rb) {
            c += c > cb ? -1 : 1;
        } else {
            const int dr = r > rb ? r - rb : rb - r;
            const int dc = c > cb ? c - cb : cb - c;
            // Above: north-west or the first direction; below: the fourth or third.
            const int dir = r > rb ? (c > cb ? 6 : 1) : (c > cb ? 4 : 3);
            int nr = r;
            int nc = c;
            const bool ok = StepDir(g, dir, nr, nc);
            if (ok && ((nr == rb && nc == cb) || dr >= dc)) {
                r = nr;
                c = nc;
            } else {
                // No diagonal neighbour that way (a square grid's edge, an
                // unknown layout) or the column gap is the larger one.
                c += c > cb ? -1 : 1;
            }
        }
        visit(r * g.cols + c);
    }
    return steps;
}

} // namespace cb::grid
