#pragma once
// What depends on nothing but the grid's layout and size -- each cell's
// neighbours and the number of steps of the cell line between two cells --
// worked out once per thread for the grid last asked about. The searches and
// the distance measures ask for them hundreds of thousands of times a game.

#include "map/grid_steps.h"

#include <array>

namespace cb::grid {

// The neighbours of a valid cell of g by direction, exactly as
// FillNeighbours gives them.
const std::array<int, 9>& NeighboursOf(const Grid& g, int cell);

// The number of steps of the cell line between two valid cells of g, exactly
// as WalkLine counts them.
int LineSteps(const Grid& g, int a, int c);

} // namespace cb::grid
