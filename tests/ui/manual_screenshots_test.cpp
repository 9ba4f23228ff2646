// The manual's first-turn pictures. Not a check: run by hand when the window
// changes, on a real display (xvfb-run with QT_QPA_PLATFORM=xcb), with
// CB_MANUAL_SHOTS naming the folder to write them to (docs/).

#include "main_window_fixture.h"

#include "map/hexgrid.h"
#include "ui/dialogs/new_game_dialog.h"

#include <algorithm>

namespace cb::test {
namespace {

TEST_F(MainWindowTest, ManualScreenshots)
{
    const QString out = qEnvironmentVariable("CB_MANUAL_SHOTS");
    if (out.isEmpty())
        GTEST_SKIP() << "set CB_MANUAL_SHOTS to a folder to draw the manual's pictures";
    w->resize(1200, 800);
    QApplication::processEvents();

    // 1. "Begin New Game" with Cowpens chosen and the computer on the British side.
    QTimer::singleShot(0, [this, out] {
        TNewGame* d = w->newGameDialog();
        const auto& files = d->BattleFiles();
        for (std::size_t i = 0; i < files.size(); ++i)
            if (QFileInfo(QString::fromStdString(files[i])).fileName() == "cowpens.btl")
                d->findChild<QListWidget*>("lbBattles")->setCurrentRow(static_cast<int>(i));
        d->findChild<QRadioButton*>("rbSide2")->click();
        QTest::qWait(200);
        d->grab().save(out + "/manual-new-game.png");
        d->findChild<QPushButton*>("btnBegin")->click();
    });
    w->menus().newGame->trigger();
    ASSERT_EQ(b().opMode, "GAME");
    QTest::qWait(300);

    // 2. A unit selected: where it may move, whom it may fire at.
    BattleState& s = b();
    int pick = -1;
    for (int u = 0; u < s.units.size() && pick < 0; ++u)
        if (s.units[u].side == s.activeSide && s.units[u].status > 0 && s.units[u].unitType == Infantry &&
            !s.units[u].isLeader)
            pick = u;
    ASSERT_GE(pick, 0);
    Click(s.units[pick].hex);
    QTest::mouseMove(w->mapView(), CellPoint(s.units[pick].hex));
    QTest::qWait(300);
    w->grab().save(out + "/manual-select.png");

    // 3. The unit's area (the centre) advances; the log beside the map tells what happened.
    ASSERT_NE(Captioned(*w, "Advance"), nullptr);
    QTest::mouseClick(Captioned(*w, "Advance"), Qt::LeftButton);
    QTest::qWait(300);
    w->grab().save(out + "/manual-advance.png");
}

// The odds of a close combat, shown before the click: a unit of the side to
// move set beside an enemy line at Cowpens, the pointer on the enemy.
TEST_F(MainWindowTest, ManualOddsScreenshot)
{
    const QString out = qEnvironmentVariable("CB_MANUAL_SHOTS");
    if (out.isEmpty())
        GTEST_SKIP() << "set CB_MANUAL_SHOTS to a folder to draw the manual's pictures";
    w->resize(1200, 800);
    QApplication::processEvents();
    BeginNewGame("cowpens.btl");
    ASSERT_EQ(b().opMode, "GAME");
    BattleState& s = b();
    s.cmndPtsLeft = std::max(s.cmndPtsLeft, 4);
    int unit = -1;
    for (int u = 0; u < s.units.size() && unit < 0; ++u)
        if (s.units[u].side == s.activeSide && s.units[u].status > 0 && s.units[u].unitType == Infantry &&
            !s.units[u].isLeader)
            unit = u;
    ASSERT_GE(unit, 0);
    int enemy = -1;
    for (int e = 0; e < s.units.size() && enemy < 0; ++e) {
        const unit_struct& x = s.units[e];
        if (x.side == s.activeSide || x.status < 1 || x.hex < 0 || x.isLeader || x.unitType != Infantry)
            continue;
        IntList around;
        NeighbourList(s, x.hex, around);
        for (int c : around) {
            if (s.cells[c].unit >= 0 || CellMoveType(s, c) < 1)
                continue;
            Place(unit, c);
            ComputeZonesOfControl(s);
            Click(c);
            if (s.selUnit == unit && s.cells[x.hex].ccTarget) {
                enemy = e;
                break;
            }
        }
    }
    ASSERT_GE(enemy, 0);
    QTest::mouseMove(w->mapView(), CellPoint(s.units[unit].hex));
    QTest::mouseMove(w->mapView(), CellPoint(s.units[enemy].hex));
    QTest::qWait(300);
    w->grab().save(out + "/manual-odds.png");
}

} // namespace
} // namespace cb::test
