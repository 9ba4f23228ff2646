// A game played in the window -- a move given by clicks, the AI Assistant,
// the computer's segments, the command-point choice changed midway, a save
// and a reopening -- plays again from its record to the very game saved.

#include "main_window_fixture.h"

#include "app/cli/battle_loading.h"
#include "game/file_util.h"
#include "play/record_check.h"

namespace cb::test {
namespace {

TEST_F(MainWindowTest, AGamePlayedInTheWindowPlaysAgainFromItsRecord)
{
    BeginNewGame("cowpens.btl", "rbSide2");
    BattleState& s = b();
    ASSERT_EQ(s.opMode, "GAME");
    ASSERT_EQ(s.record.start, RecordStart::Battle);

    // A move by two clicks: the unit, then a cell of its reach.
    int mover = -1;
    for (int u = 0; u < s.units.size() && mover < 0; ++u)
        if (s.units[u].side == s.activeSide && s.units[u].status == Ready && s.units[u].actionPointsLeft > 0 &&
            ValidCell(s, s.units[u].hex))
            mover = u;
    ASSERT_GE(mover, 0);
    Click(s.units[mover].hex);
    ASSERT_EQ(s.selUnit, mover);
    int to = -1;
    for (int c = 0; c < s.cells.size() && to < 0; ++c)
        if (s.cells[c].reachable && s.cells[c].unit < 0)
            to = c;
    ASSERT_GE(to, 0);
    Click(to);
    EXPECT_EQ(s.units[mover].hex, to);

    QTest::mouseClick(Button("SB_AIASSIST"), Qt::LeftButton);
    QTest::mouseClick(Button("SB_ENDTURN"), Qt::LeftButton); // the computer plays side 2
    w->menus().randomCmnd->trigger();
    QTest::mouseClick(Button("SB_AIASSIST"), Qt::LeftButton);

    const QString path = folder->dir.filePath("saved games/recorded.cgme");
    w->chooseFile = [&](FileChoice k) { return k == FileChoice::SaveGame ? path : QString(); };
    w->menus().saveGame->trigger();
    ASSERT_TRUE(QFileInfo::exists(path));
    w->menus().recent[0]->trigger();
    ASSERT_EQ(s.opMode, "GAME");
    EXPECT_EQ(s.record.entries.back().kind, EntryKind::Resumed);
    QTest::mouseClick(Button("SB_ENDTURN"), Qt::LeftButton);
    QTest::mouseClick(Button("SB_AIASSIST"), Qt::LeftButton);
    w->menus().saveGame->trigger();

    int moves = 0;
    for (const RecordEntry& e : s.record.entries)
        moves += e.isOrder() && e.order.what == OrderKind::Move && !e.order.computer ? 1 : 0;
    EXPECT_GT(moves, 0);

    Bytes bytes;
    ASSERT_TRUE(ReadFileBytes(path.toStdString(), bytes));
    BattleState battle;
    ASSERT_TRUE(ReadBattleForPlay(battle, s.battlePath, "test"));
    const RecordCheck r = CheckSavedGameRecord(battle, bytes);
    EXPECT_TRUE(r.matches) << r.summary << (r.differences.empty() ? "" : "\n" + r.differences.front());
    EXPECT_EQ(r.orders, s.record.orderCount());
}

} // namespace
} // namespace cb::test
