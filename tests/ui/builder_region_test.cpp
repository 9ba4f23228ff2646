// A region of cells in the Builder's window: Shift+drag selects it, Ctrl+C
// copies it, Ctrl+V shows where it will land and a click puts it down, and
// the mirrors turn it over; every paste and mirror is one step of the undo
// history and the status line says what was left out.
#include "builder_fixtures.h"

#include "editor/map_region.h"
#include "game/battle_file.h"
#include "map/hexgrid.h"
#include "ui/builder/region_tools.h"
#include "ui/map_geometry.h"

#include <QAction>
#include <QImage>

namespace cb::test {
namespace {

int Cell(const BattleState& b, int row, int col) { return row * b.mapCols + col; }

struct BuilderRegionTest : BuilderWindowTest {
    RegionTools& region() { return *builder().regionTools(); }

    void ShiftDrag(int from, int to)
    {
        QTest::mousePress(w->mapView(), Qt::LeftButton, Qt::ShiftModifier, CellPoint(from));
        QTest::mouseMove(w->mapView(), CellPoint(to));
        QTest::mouseRelease(w->mapView(), Qt::LeftButton, Qt::ShiftModifier, CellPoint(to));
    }
    void Key(Qt::Key k, Qt::KeyboardModifiers m = Qt::ControlModifier) { QTest::keyClick(w->mapView(), k, m); }

    // Everything a paste or mirror may change.
    struct Stored {
        std::vector<hextype_struct> cells;
        Table<unit_struct> units;
        Table<mapText_Class> texts;
        Table<VPts_struct> vpts;
        bool operator==(const Stored&) const = default;
    };
    Stored Now()
    {
        return Stored{std::vector<hextype_struct>(b().cells.raw().begin(), b().cells.raw().end()), b().units,
                      b().mapTexts, b().vpts};
    }
};

TEST_F(BuilderRegionTest, CopyAndPasteWithTheKeysIsOneStepThatRefusesUnitsOnUnits)
{
    OpenCowpens();
    ASSERT_EQ(b().opMode, "EDIT");
    // A block of four by four cells round the first unit, pasted so that one
    // of its units would land on another unit.
    const int first = b().units[0].hex;
    const int r0 = std::max(0, first / b().mapCols - 1) & ~1, c0 = std::max(0, first % b().mapCols - 1);
    const int from = Cell(b(), r0, c0), to = Cell(b(), r0 + 3, c0 + 3);
    ShiftDrag(from, to);
    EXPECT_EQ(region().selection(), (CellRect{c0, r0, 4, 4}));
    Key(Qt::Key_C);
    const RegionCopy& copy = region().copied();
    ASSERT_EQ(copy.cols, 4);
    ASSERT_GE(copy.units.size(), 1u);

    // The target: a place of the same stagger whose cell under the copy's
    // first unit already holds a unit.
    const int place = copy.units[0].at;
    int target = -1;
    for (int u = 0; u < b().units.size() && target < 0; ++u) {
        const int hex = b().units[u].hex;
        const int row = hex / b().mapCols - place / 4, col = hex % b().mapCols - place % 4;
        if (row >= 0 && row % 2 == r0 % 2 && col >= 0 && row + 4 <= b().mapRows && col + 4 <= b().mapCols &&
            std::abs(row - r0) >= 4)
            target = Cell(b(), row, col);
    }
    ASSERT_GE(target, 0);
    const Stored before = Now();
    const int steps = history().count();

    Key(Qt::Key_V);
    EXPECT_TRUE(region().pasting());
    QTest::mouseMove(w->mapView(), CellPoint(target));
    // The outline of where the copy lands is drawn over the map.
    const QImage shown = w->mapView()->grab().toImage();
    Key(Qt::Key_Escape, Qt::NoModifier);
    const QImage plain = w->mapView()->grab().toImage();
    const QPoint mid = CellPoint(target + 1) * shown.devicePixelRatio();
    EXPECT_NE(shown.pixel(mid), plain.pixel(mid));
    EXPECT_FALSE(region().pasting());

    Key(Qt::Key_V);
    QTest::mouseClick(w->mapView(), Qt::LeftButton, {}, CellPoint(target));
    EXPECT_FALSE(region().pasting());
    EXPECT_EQ(history().count(), steps + 1);
    QAction* undo = w->findChild<QAction*>("MM_Undo");
    EXPECT_EQ(undo->text(), "Undo Paste Cells");
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(b().cells[Cell(b(), target / b().mapCols + i / 4, target % b().mapCols + i % 4)].terrain,
                  copy.terrain[static_cast<std::size_t>(i)]);
    EXPECT_NE(region().lastReport().indexOf("not pasted: a unit stands there already."), -1)
        << region().lastReport().toStdString();
    EXPECT_EQ(w->commandPanel()->InfoLine(), region().lastReport());
    EXPECT_TRUE(UnitsAndCellsAgree(b()));
    const Stored pasted = Now();

    Key(Qt::Key_Z);
    EXPECT_TRUE(Now() == before);
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(Now() == pasted);
}

TEST_F(BuilderRegionTest, MirrorsTurnRoadsAndAreUndoneExactly)
{
    OpenCowpens();
    // A road drawn from a cell to its north-east neighbour in an empty corner.
    const int roadNE = 0, roadSW = 3; // the family's first and fourth variants: NE and SW
    int road = -1;
    for (int s = 0; s < b().terrainSet.symCount() && road < 0; ++s)
        if (b().terrainSet.symbols[s].name.rfind("030101", 0) == 0)
            road = s;
    ASSERT_GE(road, 0);
    const int a = Cell(b(), 3, 3), ne = NeighbourInDir(b(), 1, a);
    history().apply("Road", kSnapCells, [&] {
        b().cells[a].terrain[5] = road + roadNE;
        b().cells[ne].terrain[5] = road + roadSW;
    });
    ShiftDrag(Cell(b(), 1, 1), Cell(b(), 5, 5));
    const Stored before = Now();

    Key(Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier); // top to bottom
    EXPECT_EQ(w->findChild<QAction*>("MM_Undo")->text(), "Undo Mirror Top to Bottom");
    // Rows 1..5 turn about row 3: the road now runs from the same cell to the south-east.
    const int se = NeighbourInDir(b(), 3, a);
    EXPECT_EQ(b().cells[a].terrain[5], road + 2) << "SE";
    EXPECT_EQ(b().cells[se].terrain[5], road + 5) << "NW";
    EXPECT_TRUE(UnitsAndCellsAgree(b()));
    Key(Qt::Key_Z);
    EXPECT_TRUE(Now() == before);

    Key(Qt::Key_M); // left to right: five columns, the odd rows reach one cell past
    EXPECT_EQ(w->findChild<QAction*>("MM_Undo")->text(), "Undo Mirror Left to Right");
    EXPECT_NE(region().lastReport().indexOf("took in the cells beside the selection"), -1)
        << region().lastReport().toStdString();
    Key(Qt::Key_Z);
    EXPECT_TRUE(Now() == before);

    // The whole width cannot be mirrored left to right: the status line says why.
    ShiftDrag(Cell(b(), 0, 0), Cell(b(), b().mapRows - 1, b().mapCols - 1));
    const int steps = history().count();
    Key(Qt::Key_M);
    EXPECT_EQ(history().count(), steps);
    EXPECT_NE(region().lastReport().indexOf("Select one column fewer"), -1) << region().lastReport().toStdString();
}

TEST_F(BuilderRegionTest, AMirroredHalfIsSavedAndReadBack)
{
    OpenCowpens();
    // The left half copied onto the right half and turned over.
    const int half = b().mapCols / 2;
    ShiftDrag(Cell(b(), 0, 0), Cell(b(), b().mapRows - 1, half - 1));
    Key(Qt::Key_C);
    // Only terrain: the units of the right half stay where they stand.
    Key(Qt::Key_V);
    QTest::mouseClick(w->mapView(), Qt::LeftButton, {}, CellPoint(Cell(b(), 0, half)));
    EXPECT_EQ(region().selection(), (CellRect{half, 0, half, b().mapRows}));
    Key(Qt::Key_M);
    EXPECT_NE(region().lastReport().indexOf("Mirrored"), -1) << region().lastReport().toStdString();
    EXPECT_TRUE(UnitsAndCellsAgree(b()));
    const Stored edited = Now();
    b().battlePath = (folder->base() + "scenarios/mirrored.btl").toStdString();
    ASSERT_TRUE(WriteBattleFile(b()));
    ASSERT_TRUE(w->LoadBattle(folder->base() + "scenarios/mirrored.btl"));
    for (int c = 0; c < b().cells.size(); ++c)
        EXPECT_EQ(b().cells[c].terrain, edited.cells[static_cast<std::size_t>(c)].terrain) << c;
    EXPECT_EQ(b().units.size(), edited.units.size());
    // Nothing of the battle before stays selected.
    EXPECT_TRUE(region().selection().empty());
}

} // namespace
} // namespace cb::test
