/*
 * Answers cell questions on the battle's map: row and column, neighbours, the cell line,
 * distances, border cells and map halves. Except for CellRowCol and its callers, every look-up
 * first checks the cell against the grid cut to the rows the cell table holds, and throws
 * std::out_of_range outside it. Neighbours and distances come from grid_memo's per-thread tables.
 */
#include "map/hexgrid.h"

#include "map/grid_memo.h"
#include "map/grid_steps.h"

#include <stdexcept>
#include <string>

namespace cb {

namespace {

[[noreturn]] void BadCell(int cell)
{
    throw std::out_of_range("map cell " + std::to_string(cell) + " outside the map");
}

} // namespace

RowCol CellRowCol(const BattleState& b, int cell)
{
    // Only a map without columns is rejected. Any other number is split unchecked; for example,
    // cell 12 with 5 columns gives row 2, column 2.
    if (b.mapCols <= 0)
        BadCell(cell);
    return {cell / b.mapCols, cell % b.mapCols};
}

NeighbourArray NeighbourCells(const BattleState& b, int cell)
{
    const grid::Grid g = grid::GridOf(b);
    if (!g.valid(cell))
        BadCell(cell);
    return grid::NeighboursOf(g, cell);
}

int NeighbourList(const BattleState& b, int cell, IntList& list)
{
    list.clear();
    const NeighbourArray n = NeighbourCells(b, cell);
    for (int d = 1; d <= 8; ++d)
        if (n[d] >= 0)
            list.push_back(n[d]);
    return static_cast<int>(list.size());
}

int NeighbourInDir(const BattleState& b, int dir, int cell)
{
    const grid::Grid g = grid::GridOf(b);
    if (!g.valid(cell))
        BadCell(cell);
    int r = cell / g.cols;
    int c = cell % g.cols;
    // The result is -1 when the layout has no such direction or the step leaves the map.
    return grid::StepDir(g, dir, r, c) ? r * g.cols + c : -1;
}

int HexLine(const BattleState& b, int from, int to, IntList& list)
{
    list.clear();
    const grid::Grid g = grid::GridOf(b);
    if (!g.valid(from))
        BadCell(from);
    if (!g.valid(to))
        BadCell(to);
    return grid::WalkLine(g, from / g.cols, from % g.cols, to / g.cols, to % g.cols,
                          [&list](int cell) { list.push_back(cell); });
}

int HexDistance(const BattleState& b, int a, int c)
{
    const grid::Grid g = grid::GridOf(b);
    if (!g.valid(a))
        BadCell(a);
    if (!g.valid(c))
        BadCell(c);
    return grid::LineSteps(g, a, c);
}

int UnitDistance(const BattleState& b, int ua, int ub)
{
    return HexDistance(b, b.units[ua].hex, b.units[ub].hex);
}

bool IsBorderCell(const BattleState& b, int cell)
{
    const RowCol rc = CellRowCol(b, cell);
    return rc.row == 0 || rc.row == b.mapRows - 1 || rc.col == 0 || rc.col == b.mapCols - 1;
}

int HomeSideOfCell(const BattleState& b, int cell)
{
    const RowCol rc = CellRowCol(b, cell);
    // Rows 0 to 3 belong to the upper side and every other row to the other side. For example,
    // with upperMapSide 2, row 4 belongs to side 1.
    if (rc.row <= 3)
        return b.upperMapSide;
    return b.upperMapSide == 1 ? 2 : 1;
}

} // namespace cb
