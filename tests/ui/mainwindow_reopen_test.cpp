// Saved games and battle files in the window: a game reopens as it was saved
// and plays on, and a file that cannot be read leaves the open game alone.

#include "main_window_fixture.h"

#include "rules/casualties.h"
#include "ui/battle_log.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <algorithm>
#include <tuple>

namespace cb::test {
namespace {

// A snapshot of the unit fields a saved game must bring back. The defaulted equality compares all
// five fields, so EXPECT_EQ on two vectors of these checks every unit.
struct UnitSeen {
    int hex, status, strength, losses, ammo;
    bool operator==(const UnitSeen&) const = default;
};

// Builds one entry per unit in the order of s.units. Two snapshots are equal only when both unit
// lists have the same length and order, and each unit keeps its hex, status, strength, losses and
// ammo.
std::vector<UnitSeen> Units(const BattleState& s)
{
    std::vector<UnitSeen> out;
    for (const unit_struct& u : s.units)
        out.push_back({u.hex, u.status, u.strength, u.losses, u.ammo});
    return out;
}

TEST_F(MainWindowTest, AReinforcedGameWithCapturesLateInCowpensReopensAndPlaysOn)
{
    BeginNewGame("cowpens.btl", "rbNeither");
    ASSERT_EQ(b().opMode, "GAME");
    BattleState& s = b();
    s.dice = &dice;
    // The limit is read before saving so the reopened game can be checked against it. Turn 22, set
    // below, is only valid if the limit is above 21.
    const int limit = s.maxTurns;
    ASSERT_GT(limit, 21); // the new game raised the battle's own limit
    s.turn = 22;
    int leader = -1;
    std::vector<int> enemy;
    for (int u = 0; u < s.units.size(); ++u) {
        // Takes the first leader of side 1 and the first two non-leader units of side 2. The
        // asserts stop the test if the battle has fewer than these.
        if (s.units[u].side == 1 && s.units[u].isLeader && leader < 0)
            leader = u;
        if (s.units[u].side == 2 && !s.units[u].isLeader && enemy.size() < 2)
            enemy.push_back(u);
    }
    ASSERT_GE(leader, 0);
    ASSERT_EQ(enemy.size(), 2u);
    s.units[leader].strength = 15; // reinforced to 75 %
    // One unit is captured and one is lost to fire. The assert below expects both to count toward
    // side 1, so capturesAchieved[1] reads 2.
    RemoveUnit(s, enemy[0], kCaptured);
    RemoveUnit(s, enemy[1], kLostToFire);
    ASSERT_EQ(s.capturesAchieved[1], 2);
    // These snapshots are taken after the changes and before the save. Reopening must restore
    // exactly these values.
    const auto units = Units(s);
    const PerSide captures = s.capturesAchieved;

    const QString path = folder->dir.filePath("saved games/late.cgme");
    w->chooseFile = [&](FileChoice k) { return k == FileChoice::SaveGame ? path : QString(); };
    w->menus().saveGame->trigger();
    ASSERT_TRUE(QFileInfo::exists(path));

    // What an earlier game left behind must not carry over.
    s.ai.aiWithdrawing = {0, 1, 1};
    s.ai.aiAdvanced = {0, 1, 1};
    s.capturesAchieved = {0, 9, 9};
    // recent[0] is the file just saved. Opening it must overwrite the planted 9s with the saved
    // captures and reset both AI flags to zero.
    w->menus().recent[0]->trigger();
    ASSERT_EQ(s.opMode, "GAME");
    EXPECT_EQ(Units(s), units);
    EXPECT_EQ(s.capturesAchieved, captures);
    EXPECT_EQ(s.maxTurns, limit);
    EXPECT_EQ(s.turn, 22);
    EXPECT_EQ(s.ai.aiWithdrawing, (PerSide{0, 0, 0}));
    EXPECT_EQ(s.ai.aiAdvanced, (PerSide{0, 0, 0}));
    // At turn 22, with two side-2 units gone, the battle must still be undecided, so the segment
    // below can play.
    EXPECT_EQ(BattleResultNow(s), kBattleGoesOn);

    // It plays on: the segment passes to the other side.
    const int active = s.activeSide;
    // Ending the segment from the reopened game must hand play to the other side and keep the game
    // in progress.
    QTest::mouseClick(Button("SB_ENDTURN"), Qt::LeftButton);
    EXPECT_NE(s.activeSide, active);
    EXPECT_EQ(s.gameStatus, GameStatus::InProgress);

    // Closing the battle clears its captures.
    w->CloseBattle();
    EXPECT_EQ(s.capturesAchieved, (PerSide{0, 0, 0}));
}

// Saves a good game, then tries to open a junk file through each of the four entry points. Each
// attempt must fail, report a message and leave the saved game in place.
TEST_F(MainWindowTest, AFileThatCannotBeReadLeavesTheOpenGameAsItWas)
{
    BeginNewGame("cowpens.btl", "rbSide2");
    ASSERT_EQ(b().opMode, "GAME");
    BattleState& s = b();
    const QString saved = folder->dir.filePath("saved games/kept.cgme");
    w->chooseFile = [&](FileChoice) { return saved; };
    w->menus().saveGame->trigger();
    ASSERT_TRUE(QFileInfo::exists(saved));
    const auto units = Units(s);
    const std::string battle = s.battleName;

    const QString junk = folder->dir.filePath("saved games/junk.cgme");
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The length is given explicitly because the data begins with a NUL byte. A write without a
    // length would stop at that byte.
    f.write("\x00\x64not a game at all", 19);
    f.close();
    std::vector<std::string> messages;
    // Collects every message so each failed open can be checked for producing at least one.
    w->host().noteMessage = [&](const std::string& m) { messages.push_back(m); };
    w->chooseFile = [&](FileChoice) { return junk; };

    const std::function<bool()> opens[] = {
        [&] { return w->OpenSavedGameCommand(); },
        [&] { return w->OpenBattle(); },
        [&] { return w->LoadSavedGame(junk); }, // as a recent-games item does
        [&] { return w->OpenGameAtStart(junk); }, // named on the command line
    };
    // The list is cleared before each attempt, so every entry point must produce its own message.
    // The mode, battle name, game path, computer side, units and command panel must all stay as
    // they were after the save.
    for (const auto& open : opens) {
        messages.clear();
        EXPECT_FALSE(open());
        EXPECT_FALSE(messages.empty());
        EXPECT_EQ(s.opMode, "GAME");
        EXPECT_EQ(s.battleName, battle);
        EXPECT_EQ(s.gamePath, saved.toStdString());
        EXPECT_EQ(s.computerSide, 2);
        EXPECT_EQ(Units(s), units);
        EXPECT_TRUE(w->commandPanel()->isVisible());
    }
}

TEST_F(MainWindowTest, ASavedGameNamedOnTheCommandLineOpensInTheWindow)
{
    BeginNewGame("cowpens.btl", "rbNeither");
    BattleState& s = b();
    // The game is saved at turn 4 and then set back to 1. Reading 4 after OpenGameAtStart
    // therefore proves the state came from the file.
    s.turn = 4;
    const QString path = folder->dir.filePath("saved games/given.cgme");
    w->chooseFile = [&](FileChoice) { return path; };
    w->menus().saveGame->trigger();
    ASSERT_TRUE(QFileInfo::exists(path));
    s.turn = 1;
    ASSERT_TRUE(w->OpenGameAtStart(path));
    EXPECT_EQ(s.opMode, "GAME");
    EXPECT_EQ(s.turn, 4);
    EXPECT_EQ(s.gamePath, path.toStdString());
}

// Everything that makes a unit itself, and where it stands and how it fares.
using Identity = std::tuple<std::string, int, int, int, int, int, int, int, int, int, int, int>;

// One tuple per unit, sorted, so two lists compare equal when they hold the same units in any
// order. A reload that reorders s.units still passes; a unit that changes any field does not.
std::vector<Identity> Identities(const BattleState& s)
{
    std::vector<Identity> out;
    for (const unit_struct& u : s.units)
        out.emplace_back(u.name, u.side, u.unitType, u.unitClass, u.symbol, u.isLeader, u.ldrRating, u.hex,
                         u.status, u.strength, u.losses, u.ammo);
    std::sort(out.begin(), out.end());
    return out;
}

// Triggers a menu item and closes whatever window it opens.
void TriggerAndClose(QAction* a)
{
    // The timer is not single-shot, so it fires every 20 ms while trigger runs. This lets it close
    // a modal dialog from inside the dialog's own event loop. The timer ends when this function
    // returns, and windows that are not modal are left open.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* m = QApplication::activeModalWidget())
            m->close();
    });
    closer.start(20);
    a->trigger();
}

TEST_F(MainWindowTest, AGameSavedAfterOpeningEveryBattleWindowReopensWithEveryUnitItself)
{
    BeginNewGame("monmouth.btl", "rbSide2");
    ASSERT_EQ(b().opMode, "GAME");
    BattleState& s = b();
    s.dice = &dice;
    for (int i = 0; i < 2; ++i) // the computer plays, units are hit and move
        QTest::mouseClick(Button("SB_ENDTURN"), Qt::LeftButton);
    ASSERT_EQ(BattleResultNow(s), kBattleGoesOn);
    const auto before = Identities(s);

    std::vector<QAction*> items;
    // Flattens the Battle menu one level: each submenu is replaced by its items, and separators
    // are dropped.
    for (QAction* a : w->menus().battle->actions()) {
        if (a->menu())
            for (QAction* sub : a->menu()->actions())
                items.push_back(sub);
        else if (!a->isSeparator())
            items.push_back(a);
    }
    ASSERT_GE(items.size(), 6u);
    for (QAction* a : items) {
        ASSERT_TRUE(a->isEnabled()) << a->text().toStdString();
        TriggerAndClose(a);
    }
    EXPECT_EQ(Identities(s), before); // showing changed nothing
    EXPECT_TRUE(UnitsAndCellsAgree(s));

    const QString path = folder->dir.filePath("saved games/windows.cgme");
    w->chooseFile = [&](FileChoice) { return path; };
    // Save As is used here, so the reload checks a file written by that command.
    w->menus().saveGameAs->trigger();
    ASSERT_TRUE(QFileInfo::exists(path));
    ASSERT_TRUE(w->LoadSavedGame(path));
    EXPECT_EQ(Identities(s), before);
    EXPECT_TRUE(UnitsAndCellsAgree(s));
}

TEST_F(MainWindowTest, AReopenedGameShowsItsBattleLogAndTheSegmentsActionLog)
{
    BeginNewGame("cowpens.btl", "rbSide2");
    b().dice = &dice;
    QTest::mouseClick(Button("SB_ENDTURN"), Qt::LeftButton); // the computer plays its segment
    QTest::mouseClick(Captioned(*w, "Advance"), Qt::LeftButton);
    const QStringList battleLog = w->battleLogLines();
    const QStringList segmentLog = w->logDock()->Lines();
    // The battle log must hold more lines than the segment log, so the reload check below can tell
    // the two apart.
    ASSERT_GT(battleLog.size(), segmentLog.size());
    ASSERT_FALSE(segmentLog.isEmpty());

    const QString path = folder->dir.filePath("saved games/logged.cgme");
    w->chooseFile = [&](FileChoice) { return path; };
    w->menus().saveGame->trigger();
    // Closing empties the battle log. Matching lines after the reload must therefore come from the
    // file.
    w->CloseBattle();
    ASSERT_TRUE(w->battleLogLines().isEmpty());
    ASSERT_TRUE(w->LoadSavedGame(path));
    EXPECT_EQ(w->battleLogLines(), battleLog);
    EXPECT_EQ(w->logDock()->Lines(), segmentLog);
    w->menus().battleLog->trigger();
    auto* memo = w->findChild<QPlainTextEdit*>("memBattleLog");
    ASSERT_NE(memo, nullptr);
    // The Battle Log window shows the restored lines joined by newlines, with nothing added.
    EXPECT_EQ(memo->toPlainText(), battleLog.join('\n'));
}

} // namespace
} // namespace cb::test
