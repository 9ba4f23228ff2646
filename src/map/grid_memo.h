#pragma once
// What depends on nothing but the grid's layout and size -- each cell's
// neighbours and the number of steps of the cell line between two cells --
// worked out once per thread for the grid last asked about. The searches and
// the distance measures ask for them hundreds of thousands of times a game,
// so the look-up of a kept table is inline.

#include "map/grid_steps.h"

#include <array>

namespace cb::grid {

namespace memo {

// The tables kept for this thread (owned by grid_memo.cpp), and the grid
// each was made for.
struct Kept {
    int type = -1;
    int rows = -1;
    int cols = -1;

    bool Is(const Grid& g) const { return type == g.type && rows == g.rows && cols == g.cols; }
};
inline thread_local Kept neighboursGrid;
inline thread_local const std::array<int, 9>* neighbours = nullptr;
inline thread_local Kept stepsGrid;
inline thread_local unsigned char* steps = nullptr; // [a * cells + c]; kNotMeasured until measured

constexpr unsigned char kNotMeasured = 0xFF;

const std::array<int, 9>* MakeNeighbours(const Grid& g);
// Null when the grid is too large to keep line lengths for.
unsigned char* MakeSteps(const Grid& g);

} // namespace memo

// The neighbours of a valid cell of g by direction, exactly as
// FillNeighbours gives them.
inline const std::array<int, 9>& NeighboursOf(const Grid& g, int cell)
{
    const std::array<int, 9>* table = memo::neighbours;
    if (!table || !memo::neighboursGrid.Is(g))
        table = memo::MakeNeighbours(g);
    return table[cell];
}

// The number of steps of the cell line between two valid cells of g, exactly
// as WalkLine counts them.
inline int LineSteps(const Grid& g, int a, int c)
{
    unsigned char* table = memo::steps;
    if (!table || !memo::stepsGrid.Is(g)) {
        table = memo::MakeSteps(g);
        if (!table)
            return WalkLine(g, a / g.cols, a % g.cols, c / g.cols, c % g.cols, [](int) {});
    }
    unsigned char& s = table[a * g.count() + c];
    if (s == memo::kNotMeasured)
        s = static_cast<unsigned char>(
            WalkLine(g, a / g.cols, a % g.cols, c / g.cols, c % g.cols, [](int) {}));
    return s;
}

} // namespace cb::grid
