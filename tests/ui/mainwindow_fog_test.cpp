// Fog of war, visibility and weather in the window: the new-game choices,
// the weather in the game bar, enemy units the player's side cannot see not
// drawn, not hovered and not fired at, the numbers of the ones it sees shown
// as estimates, and the hand-over screen between two players.

#include "main_window_fixture.h"

#include "game/weather.h"
#include "map/hexgrid.h"
#include "map/sight.h"
#include "ui/dialogs/hand_over.h"
#include "ui/map_renderer.h"

#include <QComboBox>

namespace cb::test {
namespace {

struct FogWindowTest : MainWindowTest {
    // "Start New Game" with the fog choices set in the dialog's own controls.
    void BeginFogGame(const QString& file, const char* computer, bool fog, int visibility, int weather)
    {
        QTimer::singleShot(0, [=, this] {
            TNewGame* d = w->newGameDialog();
            const auto& files = d->BattleFiles();
            for (std::size_t i = 0; i < files.size(); ++i)
                if (QFileInfo(QString::fromStdString(files[i])).fileName() == file)
                    d->findChild<QListWidget*>("lbBattles")->setCurrentRow(static_cast<int>(i));
            QRadioButton* rb = d->findChild<QRadioButton*>(computer);
            QTest::mouseClick(rb, Qt::LeftButton, {}, QPoint(6, rb->height() / 2));
            QRadioButton* fogButton = d->findChild<QRadioButton*>(fog ? "rbFogOn" : "rbFogOff");
            QTest::mouseClick(fogButton, Qt::LeftButton, {}, QPoint(6, fogButton->height() / 2));
            d->findChild<QComboBox*>("cbVisibility")->setCurrentIndex(visibility);
            d->findChild<QComboBox*>("cbWeather")->setCurrentIndex(weather);
            d->findChild<QPushButton*>("btnBegin")->click();
        });
        w->menus().newGame->trigger();
    }

    // The box of a cell on the composed map, raised by its height as drawn.
    QRect CellBox(int cell)
    {
        const MapCanvas& c = w->canvas();
        const std::size_t i = static_cast<std::size_t>(cell);
        return QRect(QPoint(c.cellX[i], c.cellY[i] - 8 * CellElevation(b(), cell)),
                     QSize(b().display.symCellW[2], b().display.symCellH[2]));
    }
    int ItemsIn(int cell, MapItem::Kind kind)
    {
        int n = 0;
        for (const MapItem& it : w->canvas().items)
            if (it.kind == kind && CellBox(cell).contains(it.bounds.center()))
                ++n;
        return n;
    }
};

TEST_F(FogWindowTest, TheNewGameDialogOffersTheChoicesWithTheBattlesWeather)
{
    bool checked = false;
    QTimer::singleShot(0, [&] {
        TNewGame* d = w->newGameDialog();
        auto* weather = d->findChild<QComboBox*>("cbWeather");
        auto* list = d->findChild<QListWidget*>("lbBattles");
        ASSERT_TRUE(weather && list && d->findChild<QComboBox*>("cbVisibility"));
        EXPECT_EQ(weather->accessibleName(), "Weather");
        EXPECT_EQ(weather->count(), 6);
        EXPECT_TRUE(d->findChild<QRadioButton*>("rbFogOff")->isChecked());
        EXPECT_TRUE(weather->isVisibleTo(d));
        const auto& files = d->BattleFiles();
        for (std::size_t i = 0; i < files.size(); ++i)
            if (QFileInfo(QString::fromStdString(files[i])).fileName() == "trenton.btl") {
                list->setCurrentRow(static_cast<int>(i));
                EXPECT_EQ(weather->currentText(), "Heavy Snow");
                checked = true;
            }
        d->findChild<QPushButton*>("btnCancel")->click();
    });
    w->menus().newGame->trigger();
    EXPECT_TRUE(checked);
}

TEST_F(FogWindowTest, HiddenEnemiesAreNotDrawnHoveredOrFiredAt)
{
    BeginFogGame("cowpens.btl", "rbSide2", true, 1, Fog);
    BattleState& s = b();
    ASSERT_EQ(s.opMode, "GAME");
    EXPECT_EQ(s.fogOfWar, 1);
    EXPECT_EQ(s.visibility, 1);
    EXPECT_EQ(s.weather, Fog);
    EXPECT_TRUE(w->gameBar()->weatherText().startsWith("Fog")) << w->gameBar()->weatherText().toStdString();
    ASSERT_EQ(s.activeSide, 1);

    int hidden = -1, seen = -1;
    for (int u = 0; u < s.units.size(); ++u) {
        if (s.units[u].side != 2 || s.units[u].status < 1 || !ValidCell(s, s.units[u].hex))
            continue;
        (SeenBy(s, 1, u) ? seen : hidden) = u;
    }
    ASSERT_GE(hidden, 0) << "in fog some of Tarleton's men are out of sight";
    const int cell = s.units[hidden].hex;
    w->ReDrwMapClick();

    // Not drawn: the hidden unit's cell shows no unit, but is shaded.
    EXPECT_EQ(ItemsIn(cell, MapItem::UnitSymbol), 0);
    EXPECT_EQ(ItemsIn(cell, MapItem::Shade), 1);
    EXPECT_EQ(ItemsIn(s.units[0].side == 1 ? s.units[0].hex : cell, MapItem::Shade), s.units[0].side == 1 ? 0 : 1);

    // Selected by the computer in its segment, it still shows nothing: no
    // frame, no badge.
    s.selUnit = hidden;
    s.selHex = cell;
    w->ReDrwMapClick();
    EXPECT_EQ(ItemsIn(cell, MapItem::StrengthBadge), 0);
    EXPECT_EQ(ItemsIn(cell, MapItem::TerrainSymbol), 0);
    s.selUnit = -1;
    s.selHex = -1;

    // Not hovered: the unit panel does not describe it.
    QTest::mouseMove(w->mapView(), CellPoint(cell));
    QApplication::processEvents();
    auto* name = w->findChild<QLabel*>("UNam");
    ASSERT_TRUE(name);
    EXPECT_NE(name->text().toStdString(), s.units[hidden].name);

    // A unit that is seen shows an estimate of its strength, no ammunition.
    if (seen >= 0) {
        QTest::mouseMove(w->mapView(), CellPoint(s.units[seen].hex));
        QApplication::processEvents();
        const QString status = w->findChild<QLabel*>("lblSts")->text();
        EXPECT_TRUE(status.contains("about ")) << status.toStdString();
        EXPECT_FALSE(status.contains("Ammo")) << status.toStdString();
    }

    // Not a target: with one of ours selected, a click on its cell fires at nothing.
    for (int u = 0; u < s.units.size(); ++u)
        if (s.units[u].side == 1 && s.units[u].status == Ready && ValidCell(s, s.units[u].hex) &&
            s.units[u].unitType == Infantry) {
            Click(s.units[u].hex);
            break;
        }
    ASSERT_GE(s.selUnit, 0);
    EXPECT_EQ(s.cells[cell].rngTarget, 0);
    const int losses = s.units[hidden].losses;
    Click(cell, Qt::RightButton);
    EXPECT_EQ(s.units[hidden].losses, losses);
    EXPECT_EQ(s.units[hidden].hex, cell);
}

TEST_F(FogWindowTest, TwoPlayersHandOverBetweenSegments)
{
    BeginFogGame("cowpens.btl", "rbNeither", false, 1, Clear);
    BattleState& s = b();
    ASSERT_EQ(s.computerSide, 3);
    EXPECT_TRUE(NeedsHandOver(s));
    EXPECT_EQ(HandOverText(s), s.sideName[s.activeSide] + "'s segment: hand over, then click to continue");
    // The cover comes up when the segment passes; a click takes it away.
    w->host().skipModalWindows = false;
    QString shown;
    QTimer::singleShot(0, [&] {
        QWidget* m = QApplication::activeModalWidget();
        if (m && m->objectName() == "dlgHandOver") {
            shown = m->findChild<QLabel*>("lblHandOver")->text();
            QTest::mouseClick(m, Qt::LeftButton);
        }
        // The segment message may follow; close whatever is left.
        QTimer::singleShot(0, [] {
            if (QWidget* n = QApplication::activeModalWidget())
                n->close();
        });
    });
    const int before = s.activeSide;
    Button("SB_ENDTURN")->click();
    EXPECT_NE(s.activeSide, before);
    EXPECT_EQ(shown.toStdString(), HandOverText(s));
    w->host().skipModalWindows = true;
}

} // namespace
} // namespace cb::test
