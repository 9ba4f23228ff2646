// "Replay Battle": a finished battle watched again in its own window, from
// the battle report's "Watch Replay": it steps by order and by segment,
// jumps to a turn and back, plays to the very end of the record, and leaves
// the game it came from exactly as it was.

#include "game/saved_game.h"
#include "map/sight.h"
#include "ui/dialogs/battle_report.h"
#include "ui/dialogs/new_game_dialog.h"
#include "ui/main_window.h"
#include "new_game_fixture.h"
#include "ui/replay_window.h"

#include <QComboBox>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace cb::test {
namespace {

const QString kGameDir = QStringLiteral(CB_GAME_DIR);

// A battle fought in the open, and one under fog of war with Visibility
// "Upon Detection", which the replay shows as either army saw it.
class ReplayWindowFog : public ::testing::TestWithParam<bool> {};

TEST_P(ReplayWindowFog, AFinishedBattlePlaysAgainWithoutTouchingTheGame)
{
    const bool fog = GetParam();
    if (!QFileInfo::exists(kGameDir + "/scenarios/drill field.btl"))
        GTEST_SKIP() << "no battles in " << kGameDir.toStdString();
    MainWindow w(kGameDir, WindowOptions{false});
    w.host().skipModalWindows = true;
    w.host().instantPauses = true;
    w.SetGameSpeed(GameSpeed::Instant);
    w.resize(900, 640);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.StartupFinished(); }));
    // The computer plays Drill Field against itself to the end.
    QTimer::singleShot(0, [&] {
        TNewGame* d = w.newGameDialog();
        ASSERT_TRUE(ChooseBattle(*d, "drill field.btl"));
        d->findChild<QRadioButton*>("rbBoth")->click();
        if (fog) {
            d->findChild<QRadioButton*>("rbFogOn")->setChecked(true);
            d->findChild<QComboBox*>("cbVisibility")->setCurrentIndex(1);
        }
        d->findChild<QPushButton*>("btnBegin")->click();
    });
    w.menus().newGame->trigger();
    ASSERT_EQ(w.battle().gameStatus, GameStatus::Over);
    const Bytes game = SavedGameContent(w.battle());
    const int endTurn = w.battle().turn;

    // "Watch Replay" beside the report of the finished battle.
    TStats* report = w.battleReport();
    report->show();
    auto* watch = report->findChild<QPushButton*>("btnWatchReplay");
    ASSERT_TRUE(watch);
    ASSERT_TRUE(watch->isVisible());
    watch->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.replayWindow() != nullptr; }));
    ReplayWindow& r = *w.replayWindow();
    ASSERT_TRUE(r.ok()) << r.problem().toStdString();
    EXPECT_EQ(r.game().turn, 1);
    EXPECT_EQ(r.entriesPlayed(), 0);

    ASSERT_TRUE(r.StepOrder());
    EXPECT_EQ(r.entriesPlayed(), 1);
    EXPECT_EQ(r.findChild<QListWidget*>("lstReplayOrders")->count(), 1);
    const int side = r.game().activeSide;
    r.StepSegment();
    EXPECT_NE(r.game().activeSide, side); // the segment ended, the other army moves
    // A new game is dealt fresh dice: the battle may be short.
    const int later = std::min(3, endTurn), earlier = std::max(1, later - 1);
    r.GoToTurn(later);
    EXPECT_EQ(r.game().turn, later);
    r.GoToTurn(earlier); // back: played again from the start
    EXPECT_EQ(r.game().turn, earlier);
    // Either army's view under fog; both armies whole by default.
    auto* view = r.findChild<QComboBox*>("cbReplayView");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->isEnabled(), fog);
    EXPECT_EQ(ViewingSide(r.game()), 0);
    if (fog) {
        auto hiddenFrom = [&](int side) {
            r.SetView(side);
            int hidden = 0;
            for (int u = 0; u < static_cast<int>(r.game().units.size()); ++u)
                hidden += HiddenInView(r.game(), u) ? 1 : 0;
            EXPECT_EQ(ViewingSide(r.game()), side == -1 ? 0 : side);
            return hidden;
        };
        view->setCurrentIndex(view->findData(2));
        EXPECT_EQ(ViewingSide(r.game()), 2);
        for (int u = 0; u < static_cast<int>(r.game().units.size()); ++u)
            if (r.game().units[static_cast<std::size_t>(u)].side == 2) {
                EXPECT_FALSE(HiddenInView(r.game(), u)); // an army always sees itself
            }
        EXPECT_EQ(hiddenFrom(-1), 0);
        hiddenFrom(1);
        r.Restart(); // the chosen view stays
        EXPECT_EQ(ViewingSide(r.game()), 1);
        r.SetView(-1);
    }
    r.GoToTurn(endTurn + 5); // to the end of the record
    EXPECT_EQ(r.entriesPlayed(), r.entryCount());
    EXPECT_TRUE(r.ok()) << r.problem().toStdString();
    EXPECT_EQ(r.game().gameStatus, GameStatus::Over);
    EXPECT_EQ(r.game().turn, endTurn);
    EXPECT_FALSE(r.StepOrder());
    r.Restart();
    r.Play();
    EXPECT_TRUE(r.playing());
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.entriesPlayed() > 2; }, 5000));
    r.Pause();

    r.close();
    // The game the replay came from is as it was.
    EXPECT_EQ(SavedGameContent(w.battle()), game);
    EXPECT_EQ(w.battle().gameStatus, GameStatus::Over);
    w.close();
}

INSTANTIATE_TEST_SUITE_P(ReplayWindow, ReplayWindowFog, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "UnderFog" : "InTheOpen"; });

} // namespace
} // namespace cb::test
