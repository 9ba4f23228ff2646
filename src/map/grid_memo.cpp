#include "map/grid_memo.h"

#include <cstddef>
#include <vector>

namespace cb::grid::memo {

namespace {

// Line lengths are kept for grids of up to this many cells (a byte for each
// pair of cells: a megabyte at most).
constexpr int kMaxMemoCells = 1024;
// No cell line of a kept grid is kNotMeasured steps long: every step brings
// the row or the column one nearer, so a line takes at most rows + cols - 2.
constexpr int kMaxMemoRowsPlusCols = 250;

// The storage behind the pointers, freed with the thread.
struct Storage {
    std::vector<std::array<int, 9>> neighbours;
    std::vector<unsigned char> steps;
};

Storage& ThreadStorage()
{
    thread_local Storage storage;
    return storage;
}

} // namespace

const std::array<int, 9>* MakeNeighbours(const Grid& g)
{
    neighbours = nullptr; // stays so if the table cannot be had
    std::vector<std::array<int, 9>>& table = ThreadStorage().neighbours;
    table.resize(static_cast<std::size_t>(g.count()));
    for (int i = 0; i < g.count(); ++i)
        FillNeighbours(g, i, table[static_cast<std::size_t>(i)]);
    neighboursGrid = {g.type, g.rows, g.cols};
    neighbours = table.data();
    return neighbours;
}

unsigned char* MakeSteps(const Grid& g)
{
    const int n = g.count();
    if (n > kMaxMemoCells || g.rows + g.cols > kMaxMemoRowsPlusCols)
        return nullptr;
    steps = nullptr;
    std::vector<unsigned char>& table = ThreadStorage().steps;
    table.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), kNotMeasured);
    stepsGrid = {g.type, g.rows, g.cols};
    steps = table.data();
    return steps;
}

} // namespace cb::grid::memo
