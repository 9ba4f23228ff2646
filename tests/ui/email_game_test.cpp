// A game by e-mail between two windows, each with its own player's folder:
// the new-game dialog's "Play by e-mail", turn files written after each
// player's segments, opened by the other window (the opponent's orders
// played on its map), a password, and the refusals a player meets (the same
// file twice, their own file) -- to the end of the battle, where both
// windows hold the same game.

#include "game/saved_game.h"
#include "game/state_hash.h"
#include "map/sight.h"
#include "ui/dialogs/new_game_dialog.h"
#include "ui/dialogs/turn_sent_dialog.h"
#include "ui/email_turns.h"
#include "ui/main_window.h"
#include "player_window_fixture.h"
#include "new_game_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace cb::test {
namespace {

const QString kGameDir = QStringLiteral(CB_GAME_DIR);

struct Player : PlayerWindow {
    QStringList passwords; // answers to the password questions, in turn

    Player() : PlayerWindow(kGameDir)
    {
        w->askPassword = [this](const QString&, bool) { return passwords.isEmpty() ? QString() : passwords.takeFirst(); };
    }
    // The turn files in the player's saved-games folder, newest last.
    QStringList TurnFiles() const
    {
        QDir d(dir.path() + "/saved games");
        QStringList out;
        for (const QFileInfo& f : d.entryInfoList({"*.cbt"}, QDir::Files, QDir::Time | QDir::Reversed))
            out << f.absoluteFilePath();
        return out;
    }
};

// A program folder of the player's own has no "e-mail games" folder until
// the first turn file needs it.
TEST(EmailGame, TheFolderOfTheLastTurnFilesIsMadeWhenFirstNeeded)
{
    QTemporaryDir dir;
    BattleState b;
    b.baseDir = dir.path().toStdString() + "/";
    const std::string folder = EmailGamesFolder(b);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(folder)).isDir()) << folder;
    LocalTurnCopy copy;
    copy.mySide = 1;
    copy.file.gameId = 42;
    copy.file.sideToMove = 2;
    copy.file.senderSide = 1;
    copy.file.chain.resize(1);
    ASSERT_TRUE(WriteLocalTurnCopy(b, copy));
    LocalTurnCopy back;
    ASSERT_TRUE(ReadLocalTurnCopy(b, 42, back));
    EXPECT_EQ(back, copy);
}

// The last turn file of a battle awaits no answer, and says so.
TEST(EmailGame, TheTurnSentWindowSaysWhetherAnAnswerIsAwaited)
{
    for (const bool over : {false, true}) {
        TurnSentDialog d("/tmp/Cowpens - turn 9 - the end.cbt", "British Army", over);
        const QString text = d.findChild<QLabel*>("lblTurnFile")->text();
        EXPECT_EQ(text.contains("The battle is over"), over) << text.toStdString();
        EXPECT_EQ(text.contains("The game goes on"), !over) << text.toStdString();
    }
}

// In the open, and under fog of war with Visibility "Upon Detection", where
// each screen keeps to its own player's army whoever moves.
class EmailGameFog : public ::testing::TestWithParam<bool> {};

TEST_P(EmailGameFog, TwoPlayersFinishABattleByTurnFiles)
{
    const bool fog = GetParam();
    if (!QFileInfo::exists(kGameDir + "/scenarios/drill field.btl"))
        GTEST_SKIP() << "no battles in " << kGameDir.toStdString();
    Player a, b;

    // Player A begins Drill Field by e-mail, commanding side 1, no password.
    QTimer::singleShot(0, [&] {
        TNewGame* d = a.w->newGameDialog();
        ASSERT_TRUE(ChooseBattle(*d, "drill field.btl"));
        auto* email = d->findChild<QGroupBox*>("gbEmail");
        ASSERT_TRUE(email);
        email->setChecked(true);
        d->findChild<QComboBox*>("cbEmailSide")->setCurrentIndex(0);
        if (fog) {
            auto* fogOn = d->findChild<QRadioButton*>("rbFogOn");
            ASSERT_TRUE(fogOn->isEnabled());
            fogOn->setChecked(true);
            d->findChild<QComboBox*>("cbVisibility")->setCurrentIndex(1);
        }
        d->findChild<QPushButton*>("btnBegin")->click();
    });
    a.w->menus().newGame->trigger();
    ASSERT_TRUE(a.w->email().active);
    EXPECT_EQ(a.w->battle().emailGame, 1);
    EXPECT_EQ(a.w->battle().computerSide, 3);
    EXPECT_EQ(a.w->email().mySide, 1);
    EXPECT_EQ(a.w->battle().fogOfWar, fog ? 1 : 0);
    EXPECT_EQ(a.w->battle().visibility, fog ? 1 : 0);

    // Each player plays their segments with "AI Assistant" and "Pass Turn
    // Segment"; whoever waits opens the other's newest turn file.
    Player* players[2] = {&a, &b};
    int files = 0;
    bool bJoined = false;
    for (int round = 0; round < 80; ++round) {
        auto over = [](Player& p) {
            const GameStatus g = p.w->battle().gameStatus;
            return g != GameStatus::InProgress && g != GameStatus::NoBattle;
        };
        if (over(a) && over(b))
            break;
        for (Player* p : players)
            if (p->w->email().active && !over(*p)) {
                EXPECT_EQ(ViewingSide(p->w->battle()), fog ? p->w->email().mySide : 0);
            }
        Player* mover = nullptr;
        for (Player* p : players)
            if (p->w->email().active && !p->w->email().waiting &&
                p->w->battle().gameStatus == GameStatus::InProgress && p->w->battle().activeSide == p->w->email().mySide)
                mover = p;
        if (mover) {
            EXPECT_TRUE(mover->Button("SB_ENDTURN")->isEnabled());
            mover->Button("SB_AIASSIST")->click();
            mover->Button("SB_ENDTURN")->click();
            continue;
        }
        // Nobody can move: the newest turn file goes to the one waiting.
        Player* sender = nullptr;
        Player* receiver = nullptr;
        // The newest turn file is the one the other player waits for.
        for (Player* p : players)
            if (p->w->email().active && p->w->email().waiting &&
                (!sender || p->w->email().local.file.number() > sender->w->email().local.file.number()))
                sender = p;
        if (!sender)
            break; // the battle is over on both sides
        receiver = sender == &a ? &b : &a;
        ASSERT_FALSE(sender->TurnFiles().isEmpty());
        EXPECT_FALSE(sender->Button("SB_ENDTURN")->isEnabled()); // the sender waits
        const QString file = sender->TurnFiles().last();
        ++files;
        if (!bJoined && receiver == &b) {
            b.passwords = {"secret"}; // B sets a password with the first file
            bJoined = true;
        } else if (receiver == &b) {
            b.passwords = {"wrong", "secret"};
        }
        const std::size_t before = receiver->messages.size();
        ASSERT_TRUE(receiver->w->OpenTurnFile(file)) << file.toStdString() << ": "
                                                     << (receiver->messages.empty() ? "" : receiver->messages.back());
        if (receiver == &b && files > 2) {
            ASSERT_EQ(receiver->messages.size(), before + 1); // the wrong password was refused once
            EXPECT_NE(receiver->messages.back().find("not the password"), std::string::npos);
        }
        // The same file a second time, and the sender's own file, are refused.
        if (files == 3) {
            EXPECT_FALSE(sender->w->OpenTurnFile(file));
            EXPECT_NE(sender->messages.back().find("the turn file you sent"), std::string::npos)
                << sender->messages.back();
        }
        if (files == 2) {
            const QString first = receiver->TurnFiles().isEmpty() ? QString() : receiver->TurnFiles().first();
            ASSERT_FALSE(first.isEmpty());
            // The receiver's first own file, sent back to them by mistake.
            EXPECT_FALSE(sender->w->OpenTurnFile(first)) << "a turn opened twice";
            EXPECT_NE(sender->messages.back().find("already been played"), std::string::npos)
                << sender->messages.back();
        }
        // The receiver plays on, unless the file brought the battle's end.
        if (receiver->w->battle().gameStatus == GameStatus::InProgress) {
            EXPECT_EQ(receiver->w->battle().activeSide, receiver->w->email().mySide);
        }
    }
    EXPECT_GE(files, 3);
    EXPECT_NE(a.w->battle().gameStatus, GameStatus::InProgress);
    EXPECT_NE(b.w->battle().gameStatus, GameStatus::InProgress);
    EXPECT_EQ(PlayStateHash(a.w->battle()), PlayStateHash(b.w->battle()));
    EXPECT_EQ(a.w->email().mySide + b.w->email().mySide, 3);
    a.w->close();
    b.w->close();
}

INSTANTIATE_TEST_SUITE_P(EmailGame, EmailGameFog, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "UnderFog" : "InTheOpen"; });

} // namespace
} // namespace cb::test
