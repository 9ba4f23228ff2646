// What the main window says about the cell under the pointer and the unit in
// its panel follows a Builder edit at once: painting the ground under a still
// pointer, or renaming a unit from the unit window with the pointer off the map.
#include "builder_fixtures.h"

#include "ui/builder/add_unit_window.h"
#include "ui/builder/terrain_window.h"
#include "ui/builder/unit_tools.h"
#include "ui/command_panel.h"
#include "ui/game_text.h"
#include "ui/hover_text.h"
#include "ui/main_menus.h"
#include "ui/top_bars.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace cb::test {
namespace {

struct PointerTextTest : BuilderWindowTest {
    std::string TerrainShown() { return w->commandPanel()->TerrainLine().toStdString(); }
    std::string UnitShown() { return w->findChild<QLabel*>("UNam")->text().toStdString(); }
    int EmptyCellInRow(int row)
    {
        for (int c = row * b().mapCols; c < (row + 1) * b().mapCols; ++c)
            if (b().cells[c].unit < 0 && b().cells[c].arrivalMark < 0)
                return c;
        return -1;
    }
};

} // namespace

TEST_F(PointerTextTest, PanelsFollowTheEditsWithoutAPointerMove)
{
    OpenCowpens();
    const int cell = EmptyCellInRow(6);
    ASSERT_GE(cell, 0);

    // Hill painted under the pointer: the terrain line names the new ground.
    w->builderBar()->button(BuilderButton::Terrain)->click();
    TOstTerrain* t = builder().terrainWindow();
    QTest::mouseMove(w->mapView(), CellPoint(cell));
    const std::string before = TerrainShown();
    const auto ground = b().cells[cell].terrain[0];
    for (int p = 0; b().cells[cell].terrain[0] == ground && p < 6; ++p) {
        t->SelectPosition(p);
        Click(cell);
    }
    ASSERT_NE(b().cells[cell].terrain[0], ground);
    QCoreApplication::processEvents();
    EXPECT_EQ(TerrainShown(), GameText(TerrainLine(b(), cell)).toStdString());
    EXPECT_NE(TerrainShown(), before);

    // A new unit on that cell shows in the panel; renamed with the pointer
    // over the unit window, the panel takes the new name.
    w->menus().units->trigger();
    Click(cell);
    TAddUnit& unitWin = *builder().findChild<UnitTools*>("UnitTools")->unitWindow();
    unitWin.findChild<QPushButton*>("btnAddNew")->click();
    const int u = b().cells[cell].unit;
    ASSERT_GE(u, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(UnitShown(), GameText(b().units[u].name).toStdString());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(w->mapView(), &leave);
    QLineEdit* name = unitWin.findChild<QLineEdit*>("SymName");
    name->selectAll();
    QTest::keyClicks(name, "Kettle Rangers");
    QCoreApplication::processEvents();
    EXPECT_EQ(b().units[u].name, "Kettle Rangers");
    EXPECT_EQ(UnitShown(), "Kettle Rangers");
}

} // namespace cb::test
