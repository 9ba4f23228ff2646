// "Replay Battle": a finished battle watched again in its own window, from
// the battle report's "Watch Replay": it steps by order and by segment,
// jumps to a turn and back, plays to the very end of the record, and leaves
// the game it came from exactly as it was.

#include "game/saved_game.h"
#include "ui/dialogs/battle_report.h"
#include "ui/dialogs/new_game_dialog.h"
#include "ui/main_window.h"
#include "ui/replay_window.h"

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

TEST(ReplayWindow, AFinishedBattlePlaysAgainWithoutTouchingTheGame)
{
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
        const std::vector<std::string>& files = d->BattleFiles();
        const auto drill = std::find_if(files.begin(), files.end(), [](const std::string& f) {
            return f.size() >= 15 && f.compare(f.size() - 15, 15, "drill field.btl") == 0;
        });
        d->findChild<QListWidget*>()->setCurrentRow(static_cast<int>(drill - files.begin()));
        d->findChild<QRadioButton*>("rbBoth")->click();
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

} // namespace
} // namespace cb::test
