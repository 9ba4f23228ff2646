#include "map/grid_memo.h"

#include <vector>

namespace cb::grid {

namespace {

// Line lengths are kept for grids of up to this many cells (a byte for each
// pair of cells: a megabyte at most).
constexpr int kMaxMemoCells = 1024;
// No cell line of a kept grid is this long: every step brings the row or the
// column one nearer, so a line takes at most rows + cols - 2 steps.
constexpr unsigned char kNotMeasured = 0xFF;
constexpr int kMaxMemoRowsPlusCols = 250;

bool SameGrid(const Grid& a, const Grid& b) { return a.type == b.type && a.rows == b.rows && a.cols == b.cols; }

struct Memo {
    bool neighboursKept = false;
    Grid neighboursGrid;
    std::vector<std::array<int, 9>> neighbours;

    bool stepsKept = false;
    Grid stepsGrid;
    std::vector<unsigned char> steps; // [a * cells + c], kNotMeasured until measured
};

Memo& ThreadMemo()
{
    thread_local Memo memo;
    return memo;
}

int Walk(const Grid& g, int a, int c)
{
    return WalkLine(g, a / g.cols, a % g.cols, c / g.cols, c % g.cols, [](int) {});
}

} // namespace

const std::array<int, 9>& NeighboursOf(const Grid& g, int cell)
{
    Memo& m = ThreadMemo();
    if (!m.neighboursKept || !SameGrid(m.neighboursGrid, g)) {
        m.neighboursKept = false; // stays so if the table cannot be had
        m.neighbours.resize(static_cast<std::size_t>(g.count()));
        for (int i = 0; i < g.count(); ++i)
            FillNeighbours(g, i, m.neighbours[static_cast<std::size_t>(i)]);
        m.neighboursGrid = g;
        m.neighboursKept = true;
    }
    return m.neighbours[static_cast<std::size_t>(cell)];
}

int LineSteps(const Grid& g, int a, int c)
{
    const int n = g.count();
    if (n > kMaxMemoCells || g.rows + g.cols > kMaxMemoRowsPlusCols)
        return Walk(g, a, c);
    Memo& m = ThreadMemo();
    if (!m.stepsKept || !SameGrid(m.stepsGrid, g)) {
        m.stepsKept = false;
        m.steps.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), kNotMeasured);
        m.stepsGrid = g;
        m.stepsKept = true;
    }
    unsigned char& s = m.steps[static_cast<std::size_t>(a) * static_cast<std::size_t>(n) + static_cast<std::size_t>(c)];
    if (s == kNotMeasured)
        s = static_cast<unsigned char>(Walk(g, a, c));
    return s;
}

} // namespace cb::grid
