// The pace of play changes only how the battle is shown: the same battle with
// the same dice, played by the computer on both sides, ends the same at
// "Normal" and at "Instant", and "Instant" shows no animation on the way.

#include "game/dice.h"
#include "game/saved_game.h"
#include "ui/dialogs/action_log.h"
#include "ui/dialogs/new_game_dialog.h"
#include "ui/main_window.h"
#include "new_game_fixture.h"

#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>

namespace cb::test {
namespace {

const QString kGameDir = QStringLiteral(CB_GAME_DIR);

struct Outcome {
    Bytes game; // the whole game state, as a saved game holds it
    QStringList log;
    bool animated = false;
    bool changed = false; // the computer did something
};

// Drill Field, side 1 passes its first segment; the computer then plays
// both sides until the battle ends after turn 2.
Outcome Play(GameSpeed speed)
{
    Outcome out;
    // A new game deals fresh dice: these stand in for the game's and the
    // computer's, so both runs play the same battle.
    SeededDice dice(4242), computerDice(99);
    MainWindow w(kGameDir, WindowOptions{false});
    w.host().skipModalWindows = true;
    w.host().answerQuestion = [](const std::string&) { return 7; }; // "No"
    w.SetGameSpeed(speed);
    w.battle().dice = &dice;
    w.battle().ai.dice = &computerDice;
    w.resize(1000, 700);
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.StartupFinished(); }));
    QTimer::singleShot(0, [&] {
        TNewGame* d = w.newGameDialog();
        ASSERT_TRUE(ChooseBattle(*d, "drill field.btl"));
        QRadioButton* rb = d->findChild<QRadioButton*>("rbSide2");
        QTest::mouseClick(rb, Qt::LeftButton, {}, QPoint(6, rb->height() / 2));
        d->findChild<QPushButton*>("btnBegin")->click();
    });
    w.menus().newGame->trigger();
    BattleState& b = w.battle();
    EXPECT_EQ(b.battleName.empty(), false);
    b.computerSide = 4;
    b.maxTurns = 2;
    // Without the dice section near the end: the new game's fresh seed
    // stands there, while the stand-ins above did the drawing. The
    // objectives section after it goes with it.
    const std::size_t kDiceBytes = 2 + 3 * 8 + 2 + 2 + 2 * static_cast<std::size_t>(b.vpts.size()) + 2;
    Bytes start = EncodeSavedGame(b);
    start.resize(start.size() - kDiceBytes);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { out.animated = out.animated || w.AnimationRunning(); });
    watch.start(10);
    w.findChild<QToolButton*>("SB_ENDTURN")->click();
    watch.stop();
    out.game = EncodeSavedGame(b);
    out.game.resize(out.game.size() - kDiceBytes);
    out.changed = out.game != start;
    out.log = w.actionLog()->Lines();
    w.close();
    return out;
}

TEST(GameSpeed, TheSameDiceGiveTheSameBattleAtNormalAndInstant)
{
    if (!QFileInfo::exists(kGameDir + "/scenarios/drill field.btl"))
        GTEST_SKIP() << "no battles in " << kGameDir.toStdString();
    const Outcome instant = Play(GameSpeed::Instant);
    const Outcome normal = Play(GameSpeed::Normal);
    ASSERT_FALSE(normal.game.empty());
    EXPECT_EQ(instant.game, normal.game);
    EXPECT_EQ(instant.log, normal.log);
    EXPECT_TRUE(normal.changed);
    EXPECT_TRUE(normal.animated);
    EXPECT_FALSE(instant.animated);
}

} // namespace
} // namespace cb::test
