// Cell geometry in the three layouts: neighbours, the cell line, distances,
// the map border and the two halves of the map.

#include "fixtures.h"
#include "map/hexgrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

using namespace cb;

namespace {

struct NeighbourCase {
    int grid;
    int rows, cols;
    int cell;
    std::array<int, 8> expect; // directions 1..8
};

const NeighbourCase kNeighbourCases[] = {
    // Hex rows: odd rows sit half a cell to the right.
    {2, 9, 16, 17, {2, 18, 34, 33, 16, 1, -1, -1}},
    {2, 9, 16, 16, {1, 17, 33, 32, -1, 0, -1, -1}}, // no wrap to the row above's end
    {2, 9, 16, 0, {-1, 1, 16, -1, -1, -1, -1, -1}},
    {2, 9, 16, 15, {-1, -1, 31, 30, 14, -1, -1, -1}},
    {2, 9, 16, 31, {-1, -1, -1, 47, 30, 15, -1, -1}}, // no wrap to the next row's start
    {2, 9, 16, 143, {127, -1, -1, -1, 142, 126, -1, -1}},
    // Hex columns: odd columns sit half a cell lower.
    {1, 9, 16, 0, {-1, -1, 1, 16, -1, -1, -1, -1}},
    {1, 9, 16, 17, {1, 18, 34, 33, 32, 16, -1, -1}},
    {1, 9, 16, 18, {2, 3, 19, 34, 17, 1, -1, -1}},
    {1, 9, 16, 15, {-1, -1, -1, 31, 30, 14, -1, -1}},
    {1, 9, 16, 143, {127, -1, -1, -1, -1, 142, -1, -1}},
    // Squares: eight neighbours.
    {3, 9, 16, 17, {1, 2, 18, 34, 33, 32, 16, 0}},
    {3, 9, 16, 0, {-1, -1, 1, 17, 16, -1, -1, -1}},
    {3, 9, 16, 143, {127, -1, -1, -1, -1, -1, 142, 126}},
    // A map two columns wide: the right column's north-east is off the map,
    // not the left cell of the same row.
    {3, 3, 2, 3, {1, -1, -1, -1, 5, 4, 2, 0}},
    // A one-column map: a cell is never its own neighbour.
    {3, 3, 1, 1, {0, -1, -1, -1, 2, -1, -1, -1}},
    // Unknown layouts have no neighbours.
    {0, 9, 16, 17, {-1, -1, -1, -1, -1, -1, -1, -1}},
    {7, 9, 16, 17, {-1, -1, -1, -1, -1, -1, -1, -1}},
};

TEST(MapGrid, NeighboursByDirection)
{
    for (const NeighbourCase& t : kNeighbourCases) {
        SCOPED_TRACE("grid " + std::to_string(t.grid) + " " + std::to_string(t.rows) + "x" +
                     std::to_string(t.cols) + " cell " + std::to_string(t.cell));
        BattleState b = test::MakeTestBattle(t.rows, t.cols, t.grid);
        const NeighbourArray n = NeighbourCells(b, t.cell);
        IntList expectList;
        for (int d = 1; d <= 8; ++d) {
            EXPECT_EQ(n[d], t.expect[d - 1]) << "direction " << d;
            EXPECT_EQ(NeighbourInDir(b, d, t.cell), t.expect[d - 1]) << "direction " << d;
            if (t.expect[d - 1] >= 0)
                expectList.push_back(t.expect[d - 1]);
        }
        IntList list{99, 98};
        EXPECT_EQ(NeighbourList(b, t.cell, list), static_cast<int>(expectList.size()));
        EXPECT_EQ(list, expectList);
        EXPECT_EQ(NeighbourInDir(b, 0, t.cell), -1);
        EXPECT_EQ(NeighbourInDir(b, 9, t.cell), -1);
    }
}

TEST(MapGrid, InvalidCellIsACallerError)
{
    BattleState b = test::MakeTestBattle(9, 16, 2);
    IntList list;
    EXPECT_THROW(NeighbourCells(b, -1), std::out_of_range);
    EXPECT_THROW(NeighbourCells(b, 144), std::out_of_range);
    EXPECT_THROW(HexLine(b, 0, 144, list), std::out_of_range);
    EXPECT_THROW(HexDistance(b, -1, 3), std::out_of_range);
    // A map whose size claims more cells than the table holds only counts the cells there are.
    b.mapRows = 20;
    EXPECT_THROW(NeighbourCells(b, 150), std::out_of_range);
    EXPECT_EQ(NeighbourInDir(b, 3, 136), -1);
}

struct LineCase {
    int grid;
    int from, to;
    IntList expect;
};

TEST(MapGrid, HexLineSteps)
{
    const LineCase cases[] = {
        {2, 17, 17, {}},                     // to itself
        {2, 17, 18, {18}},                   // a neighbour along the row
        {2, 17, 2, {2}},                     // a diagonal neighbour
        {2, 1, 65, {17, 33, 49, 65}},        // same column: whole rows
        {2, 65, 1, {49, 33, 17, 1}},
        {2, 0, 66, {16, 33, 49, 66}},        // down and to the right
        {2, 0, 21, {1, 2, 3, 4, 20, 21}},    // mostly sideways
        {2, 66, 0, {49, 33, 16, 0}},
        {1, 18, 3, {2, 3}},                  // even column to its NE neighbour: north first
        {1, 0, 50, {1, 18, 34, 50}},
        {3, 0, 34, {1, 2, 18, 34}},          // squares: the third direction is east
        {3, 133, 0, {132, 131, 130, 129, 128, 112, 96, 80, 64, 48, 32, 16, 0}}, // no south-west from the bottom row
        {0, 0, 17, {1, 17}},                 // an unknown layout still walks the map
    };
    for (const LineCase& t : cases) {
        SCOPED_TRACE("grid " + std::to_string(t.grid) + " " + std::to_string(t.from) + "->" + std::to_string(t.to));
        BattleState b = test::MakeTestBattle(9, 16, t.grid);
        IntList list{7};
        EXPECT_EQ(HexLine(b, t.from, t.to, list), static_cast<int>(t.expect.size()));
        EXPECT_EQ(list, t.expect);
        EXPECT_EQ(HexDistance(b, t.from, t.to), static_cast<int>(t.expect.size()));
    }
}

// Over every pair of cells of a few maps in each layout: the walk ends on the
// target, every step goes to a neighbour, and the distance is the step count.
TEST(MapGrid, LineAndDistanceAgreeOverAllPairs)
{
    struct Map {
        int grid, rows, cols;
    };
    for (const Map m : {Map{1, 9, 16}, Map{2, 9, 16}, Map{3, 9, 16}, Map{1, 7, 5}, Map{2, 5, 7}, Map{3, 6, 3},
                        Map{2, 1, 6}, Map{1, 6, 1}}) {
        SCOPED_TRACE("grid " + std::to_string(m.grid) + " " + std::to_string(m.rows) + "x" + std::to_string(m.cols));
        BattleState b = test::MakeTestBattle(m.rows, m.cols, m.grid);
        IntList list;
        IntList nb;
        for (int a = 0; a < b.cellCount; ++a) {
            for (int c = 0; c < b.cellCount; ++c) {
                const int steps = HexLine(b, a, c, list);
                ASSERT_EQ(steps, static_cast<int>(list.size()));
                ASSERT_EQ(HexDistance(b, a, c), steps);
                if (a == c)
                    continue;
                ASSERT_EQ(list.back(), c);
                int prev = a;
                for (int d : list) {
                    NeighbourList(b, prev, nb);
                    ASSERT_NE(std::find(nb.begin(), nb.end(), d), nb.end()) << a << "->" << c << " at " << d;
                    prev = d;
                }
                if (m.grid == 2) {
                    const RowCol ra = CellRowCol(b, a), rc = CellRowCol(b, c);
                    ASSERT_LE(steps, std::abs(ra.row - rc.row) + std::abs(ra.col - rc.col));
                }
            }
        }
    }
}

TEST(MapGrid, UnitDistanceUsesTheUnitsCells)
{
    BattleState b = test::MakeTestBattle(9, 16, 2);
    const int u1 = test::AddUnit(b, 1, Infantry, 0);
    const int u2 = test::AddUnit(b, 2, Infantry, 66);
    EXPECT_EQ(UnitDistance(b, u1, u2), 4);
}

TEST(MapGrid, BorderAndHalves)
{
    BattleState b = test::MakeTestBattle(9, 16, 2);
    for (int cell : {0, 5, 15, 16, 31, 128, 143})
        EXPECT_TRUE(IsBorderCell(b, cell)) << cell;
    for (int cell : {17, 30, 66, 126})
        EXPECT_FALSE(IsBorderCell(b, cell)) << cell;

    b.upperMapSide = 2;
    EXPECT_EQ(HomeSideOfCell(b, test::Cell(b, 0, 3)), 2);
    EXPECT_EQ(HomeSideOfCell(b, test::Cell(b, 3, 15)), 2);
    EXPECT_EQ(HomeSideOfCell(b, test::Cell(b, 4, 0)), 1);
    EXPECT_EQ(HomeSideOfCell(b, test::Cell(b, 8, 8)), 1);
    b.upperMapSide = 1;
    EXPECT_EQ(HomeSideOfCell(b, test::Cell(b, 3, 0)), 1);
    EXPECT_EQ(HomeSideOfCell(b, test::Cell(b, 4, 0)), 2);
}

} // namespace
