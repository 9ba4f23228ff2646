// The odds forecast in the window: the panel over an enemy the selected unit
// may fire at or attack, the area forecast over "Ranged Fire" and "Attack",
// and the shortcut and Prefs switch that turn it off.

#include "main_window_fixture.h"

#include "map/hexgrid.h"
#include "ui/game_text.h"
#include "ui/odds_panel.h"
#include "ui/odds_text.h"

#include <QHelpEvent>
#include <QToolTip>

namespace cb::test {
namespace {

struct OddsWindowTest : MainWindowTest {
    int unit = -1;
    int enemy = -1;

    // A foot unit of the side to move and an enemy, placed in a row of
    // open cells `gap` apart (1: side by side); true when the selected unit
    // has the enemy as a fire (gap > 1) or close-combat target.
    bool Arrange(int gap)
    {
        BattleState& s = b();
        s.cmndPtsLeft = 10;
        for (int u = 0; u < s.units.size(); ++u) {
            const unit_struct& x = s.units[u];
            if (x.status < 1 || x.hex < 0 || x.isLeader)
                continue;
            if (unit < 0 && x.side == s.activeSide && x.unitType == Infantry)
                unit = u;
            if (enemy < 0 && x.side != s.activeSide && x.unitType == Infantry)
                enemy = u;
        }
        if (unit < 0 || enemy < 0)
            return false;
        for (int row = 2; row < s.mapRows - 2; ++row) {
            for (int col = 1; col + gap < s.mapCols - 1; ++col) {
                const int c = row * s.mapCols + col;
                bool empty = true;
                for (int k = 0; k <= gap; ++k) {
                    const int u = s.cells[c + k].unit;
                    empty = empty && (u < 0 || u == unit || u == enemy);
                }
                if (!empty || CellMoveType(s, c) < 1 || CellMoveType(s, c + gap) < 1)
                    continue;
                Place(unit, c);
                Place(enemy, c + gap);
                s.units[unit].actionPointsLeft = s.units[unit].actionPoints;
                ComputeZonesOfControl(s);
                Click(c);
                const hextype_struct& there = s.cells[c + gap];
                if (s.selUnit == unit && (gap > 1 ? there.rngTarget : there.ccTarget))
                    return true;
            }
        }
        return false;
    }

    // The pointer comes to rest on the cell as a mouse brings it there, the
    // screen's cursor with it (a move to where the pointer already is would
    // not be a move at all).
    void Hover(int cell)
    {
        const QPoint p = CellPoint(cell);
        QTest::mouseMove(w->mapView(), p + QPoint(1, 1));
        QCursor::setPos(w->mapView()->mapToGlobal(p));
        QTest::mouseMove(w->mapView(), p);
    }
    OddsPanel* Panel() { return w->oddsPanel(); }
};

TEST_F(OddsWindowTest, FollowsThePointerOverTargetsAndTurnsOff)
{
    BeginNewGame();
    ASSERT_EQ(b().opMode, "GAME");

    // Over a unit two cells off: the fire forecast.
    ASSERT_TRUE(Arrange(2));
    Hover(b().units[enemy].hex);
    ASSERT_TRUE(Panel()->isVisible());
    EXPECT_TRUE(Panel()->text().contains("Ranged Fire"));
    EXPECT_TRUE(Panel()->text().contains("Hit (target loses strength)"));
    EXPECT_FALSE(Panel()->text().contains("Close Combat"));
    EXPECT_TRUE(w->mapView()->rect().contains(Panel()->geometry()));

    // Over the unit's own cell, or empty ground: nothing.
    Hover(b().units[unit].hex);
    EXPECT_FALSE(Panel()->isVisible());

    // Side by side: the close-combat forecast with its odds.
    ASSERT_TRUE(Arrange(1));
    Hover(b().units[enemy].hex);
    ASSERT_TRUE(Panel()->isVisible());
    EXPECT_TRUE(Panel()->text().contains("Close Combat"));
    EXPECT_TRUE(Panel()->text().contains("odds "));
    EXPECT_TRUE(Panel()->text().contains("Cell taken"));

    // The Prefs item (Ctrl+Shift+O) turns it off, says so, and it stays off.
    EXPECT_EQ(w->menus().odds->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    w->menus().odds->trigger();
    EXPECT_FALSE(w->OddsShown());
    EXPECT_EQ(w->menus().odds->text(), "Odds Forecast is: Off");
    EXPECT_FALSE(Panel()->isVisible());
    Hover(b().units[unit].hex);
    Hover(b().units[enemy].hex);
    EXPECT_FALSE(Panel()->isVisible());

    // And on again.
    w->menus().odds->trigger();
    EXPECT_TRUE(w->OddsShown());
    EXPECT_EQ(w->menus().odds->text(), "Odds Forecast is: On");
    Hover(b().units[unit].hex);
    Hover(b().units[enemy].hex);
    EXPECT_TRUE(Panel()->isVisible());

    // Leaving the map takes it away.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w->mapView(), &leave);
    EXPECT_FALSE(Panel()->isVisible());
}

TEST_F(OddsWindowTest, AreaForecastOverTheAttackAndFireButtons)
{
    BeginNewGame();
    ASSERT_TRUE(Arrange(1));
    QToolButton* attack = Captioned(*w, "Attack");
    ASSERT_NE(attack, nullptr);
    const QPoint at = attack->rect().center();
    QHelpEvent tip(QEvent::ToolTip, at, attack->mapToGlobal(at));
    QApplication::sendEvent(attack, &tip);
    EXPECT_TRUE(QToolTip::text().contains("Expected enemy loss")) << QToolTip::text().toStdString();
    EXPECT_TRUE(QToolTip::text().contains(GameText(b().units[unit].name).toHtmlEscaped()));
    QToolTip::hideText();

    // Switched off, the button keeps its own tooltip.
    w->SetOddsShown(false);
    QToolButton* fire = Button("SB_RngFire");
    ASSERT_NE(fire, nullptr);
    QHelpEvent tip2(QEvent::ToolTip, at, fire->mapToGlobal(at));
    QApplication::sendEvent(fire, &tip2);
    EXPECT_FALSE(QToolTip::text().contains("Expected enemy loss"));
}

} // namespace
} // namespace cb::test
