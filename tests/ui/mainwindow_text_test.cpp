// Names from battle files are Windows-1252 text and read the same in every
// panel of the window.

#include "main_window_fixture.h"

#include "rules/rules_common.h"
#include "ui/battle_log.h"
#include "ui/game_text.h"

namespace cb::test {
namespace {

// 0x93 and 0x94 are curly quotes, 0xE9 is é and 0x80 is the euro sign in Windows-1252. None of
// these are valid UTF-8 on their own, so the expected strings match only where a panel decodes
// Windows-1252.
TEST_F(MainWindowTest, Windows1252NamesReadTheSameInEveryPanel)
{
    BeginNewGame("cowpens.btl", "rbNeither");
    BattleState& s = b();
    // The literals are split because a hex escape consumes every hex digit that follows it.
    // "\x93C" or "\xe9e" would not end after two digits.
    s.battleName = "La bataille \x93" "Cowpens\x94";
    s.sideName[s.activeSide] = "Arm\xe9" "e";
    int unit = -1;
    for (int u = 0; u < s.units.size() && unit < 0; ++u)
        if (s.units[u].side == s.activeSide && s.units[u].status > 0 && !s.units[u].isLeader)
            unit = u;
    ASSERT_GE(unit, 0);
    s.units[unit].name = "R\xe9giment \x80";
    // The state was edited directly, so the status bar is refreshed by hand before its labels are
    // read.
    w->UpdateStatusBar();
    EXPECT_EQ(w->gameBar()->findChild<QLabel*>("pnlGmeBtlNam")->text(), QString::fromUtf8("La bataille “Cowpens”"));
    EXPECT_TRUE(w->gameBar()->statusText().startsWith(QString::fromUtf8("Armée")));
    Click(s.units[unit].hex);
    ASSERT_EQ(s.selUnit, unit);
    EXPECT_EQ(w->findChild<QLabel*>("UNam")->text(), QString::fromUtf8("Régiment €"));
    EXPECT_EQ(w->findChild<QLabel*>("GNam")->text(), QString::fromUtf8("Armée"));
    // The line goes to both the segment log and the command panel's info line. Both must decode it
    // the same way.
    PostLogLine(s, s.units[unit].name + " Rally!", true);
    EXPECT_EQ(w->logDock()->Lines().last(), QString::fromUtf8("Régiment € Rally!"));
    EXPECT_EQ(w->commandPanel()->InfoLine(), QString::fromUtf8("Régiment € Rally!"));
    // The Order of Battle submenu names the armies as they are called now.
    emit w->menus().orderOfBattle->aboutToShow();
    EXPECT_EQ(w->menus().obSide1->text() + " / " + w->menus().obSide2->text(),
              GameText(s.sideName[1]) + " / " + GameText(s.sideName[2]));
}

TEST_F(MainWindowTest, TheOrderOfBattleMenuNamesTheBattlesArmies)
{
    BeginNewGame("trenton.btl", "rbNeither");
    ASSERT_EQ(b().opMode, "GAME");
    EXPECT_EQ(w->menus().obSide1->text(), "Washington's Army");
    EXPECT_EQ(w->menus().obSide2->text(), "Rall's Brigade");
}

TEST_F(MainWindowTest, AHelpFileThatCannotBeOpenedIsNamedWithItsPath)
{
    // The document is removed so that opening it fails. The message must then name the file's full
    // path.
    const QString doc = folder->base() + "Corvane Battles Docs.pdf";
    QFile::remove(doc);
    std::vector<std::string> messages;
    w->host().noteMessage = [&](const std::string& m) { messages.push_back(m); };
    w->menus().helpFile->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Could not open the help file."), std::string::npos);
    EXPECT_NE(messages[0].find(doc.toStdString()), std::string::npos) << messages[0];
}

} // namespace
} // namespace cb::test
