// The Builder's tool windows fit a laptop screen: 1366 x 768 less a title bar
// and a desktop panel leaves about 1366 x 700 for a window, and every control
// (the "Done" buttons above all) must lie within it.
#include "builder_fixtures.h"
#include "symbols/symbol_editor.h"
#include "ui/builder/add_location_window.h"
#include "ui/builder/add_unit_window.h"
#include "ui/builder/faction_ob_window.h"
#include "ui/builder/new_battle_dialog.h"
#include "ui/builder/terrain_window.h"
#include "ui/builder/unit_tools.h"
#include "ui/main_menus.h"

#include <QPushButton>

namespace cb::test
{
namespace
{

constexpr QSize kLaptopRoom(1366, 700);

struct BuilderWindowSizesTest : BuilderWindowTest {
    UnitTools& tools() { return *builder().findChild<UnitTools*>("UnitTools"); }
    // The size the window opens at and the least it can be made both fit.
    void ExpectFits(QWidget* win, const char* what)
    {
        for (const QSize s : {win->sizeHint(), win->minimumSizeHint()}) {
            EXPECT_LE(s.height(), kLaptopRoom.height()) << what;
            EXPECT_LE(s.width(), kLaptopRoom.width()) << what;
        }
        if (win->isVisible()) {
            EXPECT_LE(win->height(), kLaptopRoom.height()) << what;
            EXPECT_LE(win->width(), kLaptopRoom.width()) << what;
        }
    }
};

TEST_F(BuilderWindowSizesTest, EveryToolWindowFitsALaptopScreen)
{
    // The shipped battle with the largest army, for the longest order of battle.
    ASSERT_TRUE(w->LoadBattle(folder->base() + "scenarios/yorktown.btl"));
    int cell = -1, side1 = 0;
    for (int c = 0; c < b().cells.size(); ++c)
        if (b().cells[c].unit >= 0 && cell < 0)
            cell = c;
    for (const unit_struct& u : b().units)
        side1 += u.side == 1;
    ASSERT_GE(cell, 0);
    ASSERT_GE(side1, 18);

    tools().unitWindow()->OpenUnitEditor(cell);
    ExpectFits(tools().unitWindow(), "unit window");
    // With a leader's portrait list and a long name the "Done" button stays in the window.
    QPushButton* done = tools().unitWindow()->findChild<QPushButton*>("ExitBtn");
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(tools().unitWindow()->rect().contains(
        done->geometry().translated(done->parentWidget()->mapTo(tools().unitWindow(), QPoint(0, 0)))));

    tools().mapTextWindow()->OpenMapText(cell);
    ExpectFits(tools().mapTextWindow(), "map text window");
    w->menus().placeTerrain->trigger();
    ExpectFits(builder().terrainWindow(), "terrain window");
    tools().orderOfBattleWindow()->Fill(1);
    ExpectFits(tools().orderOfBattleWindow(), "order of battle");
    THvrNewBattle* settings = builder().settingsDialog();
    settings->FormActivate(kSettingsOpenBattle);
    ExpectFits(settings, "battle settings");
    w->menus().symbolEditor->trigger();
    TSymbolEditor* symbols = w->findChild<TSymbolEditor*>("TSymbolEditor");
    ASSERT_NE(symbols, nullptr);
    ExpectFits(symbols, "symbol editor");
}

} // namespace
} // namespace cb::test
