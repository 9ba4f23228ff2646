// "Map Size": cells added or cut at any edge keep their terrain, what stands
// on them and their neighbours, on every grid layout.
#include "fixtures.h"

#include "editor/battle_check.h"
#include "editor/map_resize.h"
#include "map/hexgrid.h"

#include <gtest/gtest.h>

#include <map>

namespace cb::test {
namespace {

TEST(MapResize, KeptCellsKeepTheirNeighboursAtEveryEdge)
{
    struct Case {
        int gridType;
        MapResize asked;
        int left, top; // as fitted: hexes shift by whole pairs along their offset
    };
    const Case cases[] = {
        {1, {19, 12, 3, 2}, 2, 2},    // hex columns: columns in pairs at the left
        {2, {19, 12, 3, 3}, 3, 2},    // hex rows: rows in pairs at the top
        {3, {19, 12, 3, 3}, 3, 3},    // squares: any number
        {2, {12, 6, -4, -3}, -4, -2}, // cut at the left and top
        {2, {20, 11, 0, 0}, 0, 0},    // right and bottom only
        {2, {16, 9, 2, 2}, 0, 0},     // no change of size: nothing to place at an edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "grid " << c.gridType << ", " << c.asked.cols << "x" << c.asked.rows
                                        << " left " << c.asked.left << " top " << c.asked.top);
        BattleState b = MakeTestBattle(9, 16, c.gridType);
        b.opMode = "EDIT";
        for (int cell = 0; cell < b.cells.size(); ++cell)
            b.cells[cell].terrain[1] = cell % 7 == 0 ? 5 : -1; // a pattern to follow
        const int u1 = AddUnit(b, 1, Infantry, Cell(b, 4, 6));
        AddUnit(b, 2, Infantry, Cell(b, 0, 0)); // on the top left corner
        const BattleState before = b;

        const MapResize fitted = FittedResize(b, c.asked);
        EXPECT_EQ(fitted.left, c.left);
        EXPECT_EQ(fitted.top, c.top);
        const MapResizeLoss loss = ResizeLoss(b, c.asked);
        const bool changed = ResizeMap(b, c.asked);
        EXPECT_EQ(changed, c.asked.cols != 16 || c.asked.rows != 9);
        if (!changed)
            continue;
        ASSERT_EQ(b.mapCols, c.asked.cols);
        ASSERT_EQ(b.mapRows, c.asked.rows);
        ASSERT_EQ(b.cells.size(), c.asked.cols * c.asked.rows);

        // Where each old cell went (-1: cut).
        auto to = [&](int cell) {
            const int row = cell / 16 + c.top, col = cell % 16 + c.left;
            return row >= 0 && row < b.mapRows && col >= 0 && col < b.mapCols ? row * b.mapCols + col : -1;
        };
        int checked = 0;
        for (int cell = 0; cell < before.cells.size(); ++cell) {
            const int now = to(cell);
            if (now < 0)
                continue;
            EXPECT_EQ(b.cells[now].terrain, before.cells[cell].terrain);
            for (int dir = 1; dir <= 8; ++dir) {
                const int oldNext = NeighbourInDir(before, dir, cell);
                if (oldNext >= 0 && to(oldNext) >= 0) {
                    EXPECT_EQ(NeighbourInDir(b, dir, now), to(oldNext)) << "cell " << cell << " dir " << dir;
                    ++checked;
                }
            }
        }
        EXPECT_GT(checked, 0);
        // The unit in the middle stays on its cell; the one in the corner goes
        // with the corner when it is cut.
        const bool cornerCut = to(Cell(before, 0, 0)) < 0;
        EXPECT_EQ(loss.units, cornerCut ? 1 : 0);
        ASSERT_EQ(b.units.size(), cornerCut ? 1 : 2);
        EXPECT_EQ(b.units[u1].hex, to(before.units[u1].hex));
        for (int u = 0; u < b.units.size(); ++u)
            EXPECT_EQ(b.cells[b.units[u].hex].unit, u);
        for (const BattleProblem& p : CheckBattle(b))
            EXPECT_NE(p.kind, ProblemKind::UnitCellMismatch) << p.message;
    }
}

} // namespace
} // namespace cb::test
