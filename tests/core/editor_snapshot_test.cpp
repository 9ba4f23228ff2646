// Snapshots for the Builder's undo: a change keeps only what an edit
// changed, restores the battle exactly both ways, and joins with the next.
#include "editor/battle_snapshot.h"
#include "editor/terrain_placement.h"
#include "game/battle_file.h"
#include "game/symbol_files.h"
#include "test_game.h"

#include <gtest/gtest.h>

namespace cb::test {
namespace {

// Snapshots only the parts named in `parts`, both before and after running `f`; `ReduceToChanges`
// then trims both sides down to what differs, as `UnchangedPartsAreDropped` checks.
BattleChange Edit(BattleState& b, unsigned parts, const std::function<void()>& f)
{
    BattleChange c;
    c.before = TakeSnapshot(b, parts);
    f();
    c.after = TakeSnapshot(b, parts);
    ReduceToChanges(c);
    return c;
}

// The battle is in EDIT mode and holds one unit and one map text, so that edits to units and map
// texts have something to change.
struct SnapshotTest : ::testing::Test {
    TestGame g;
    BattleState& b = g.b;
    SnapshotTest()
    {
        b.opMode = "EDIT";
        BuildSortedTerrainSymbols(b);
        AddUnit(b, 1, Infantry, 20);
        b.mapTexts.push_back(mapText_Class{});
    }
};

TEST_F(SnapshotTest, UndoAndRedoRestoreExactly)
{
    // A full copy of the battle, kept so that every part the edit touches can be compared after
    // undo.
    const BattleState start = b;
    BattleChange c = Edit(b, kSnapAll, [&] {
        Paint(b, 3, kWoods, 1);
        b.battleName = "Brandywine";
        b.history[7] = "Fog on the creek";
        b.btlGroups[1].name = "Knyphausen";
        b.tec[kWoods].losBlkPts = 75;
        b.units[0].strength = 12;
        b.mapTexts[0].text = "Chadds Ford";
    });
    const BattleState edited = b;
    // Only one cell changed: only that one is kept.
    EXPECT_EQ(SnapshotCells(c.before), (std::vector<int>{3}));
    EXPECT_EQ(c.before.fieldKey.size(), 1u); // one layer of it
    EXPECT_EQ(c.before.parts, unsigned(kSnapAll));
    // Restoring `before` must put back every kind of state the edit touched: cells, units, map
    // texts, terrain table, name, history and battle groups.
    RestoreSnapshot(b, c.before);
    EXPECT_EQ(b.cells, start.cells);
    EXPECT_EQ(b.units, start.units);
    EXPECT_EQ(b.mapTexts, start.mapTexts);
    EXPECT_EQ(b.tec, start.tec);
    EXPECT_EQ(b.battleName, start.battleName);
    EXPECT_EQ(b.history, start.history);
    EXPECT_EQ(b.btlGroups, start.btlGroups);
    RestoreSnapshot(b, c.after);
    EXPECT_EQ(b.cells, edited.cells);
    EXPECT_EQ(b.units, edited.units);
    EXPECT_EQ(b.battleName, "Brandywine");
    EXPECT_EQ(b.tec, edited.tec);
}

TEST_F(SnapshotTest, UnchangedPartsAreDropped)
{
    BattleChange c = Edit(b, kSnapCells | kSnapUnits | kSnapSettings, [&] { b.sideName[1] = "Patriots"; });
    // Only the settings changed, so the cell and unit parts are removed from `parts` and left
    // empty.
    EXPECT_EQ(c.before.parts, unsigned(kSnapSettings));
    EXPECT_TRUE(c.before.cells.empty());
    EXPECT_TRUE(c.before.units.empty());
    BattleChange none = Edit(b, kSnapAll, [] {});
    EXPECT_TRUE(IsEmptyChange(none));
}

TEST_F(SnapshotTest, MergedStepsSpanFromFirstBeforeToLastAfter)
{
    const BattleState start = b;
    BattleChange first = Edit(b, kSnapCells, [&] { Paint(b, 5, kWoods, 1); });
    BattleChange second = Edit(b, kSnapCells | kSnapSettings, [&] {
        Paint(b, 5, kTown, 1);
        Paint(b, 2, kTown, 1);
        b.battleName = "Monmouth";
    });
    BattleChange third = Edit(b, kSnapCells, [&] { Paint(b, 9, kWoods, 1); });
    const BattleState end = b;
    // Merging keeps the first change's `before` and takes the later change's `after`. Cell 5 is
    // painted in both `first` and `second`, yet its `before` must still be the starting terrain.
    MergeChanges(first, second);
    MergeChanges(first, third);
    EXPECT_EQ(SnapshotCells(first.before), (std::vector<int>{2, 5, 9}));
    RestoreSnapshot(b, first.before);
    EXPECT_EQ(b.cells, start.cells);
    EXPECT_EQ(b.battleName, start.battleName);
    RestoreSnapshot(b, first.after);
    EXPECT_EQ(b.cells, end.cells);
    EXPECT_EQ(b.battleName, "Monmouth");
    // Typed and typed back: nothing left.
    BattleChange a = Edit(b, kSnapSettings, [&] { b.battleName = "X"; });
    BattleChange z = Edit(b, kSnapSettings, [&] { b.battleName = "Monmouth"; });
    // `a`'s `before` and `z`'s `after` hold the same name, so the merged change has nothing left.
    MergeChanges(a, z);
    EXPECT_TRUE(IsEmptyChange(a));
}

TEST_F(SnapshotTest, SavedFileAfterUndoMatchesTheOriginal)
{
    const std::string dir = ::testing::TempDir();
    b.battlePath = dir + "snapshot_a.btl";
    ASSERT_TRUE(WriteBattleFile(b));
    // `PlaceRandomGrasses` draws dice, so the dice are given a value to return.
    g.dice.fallback = 77;
    BattleChange c = Edit(b, kSnapCells, [&] { PlaceRandomGrasses(b); });
    ASSERT_FALSE(IsEmptyChange(c));
    RestoreSnapshot(b, c.before);
    b.battlePath = dir + "snapshot_b.btl";
    ASSERT_TRUE(WriteBattleFile(b));
    // Reads the whole file in binary. A missing file yields an empty string, which the
    // `ASSERT_FALSE` below rejects.
    auto read = [](const std::string& p) {
        std::FILE* f = std::fopen(p.c_str(), "rb");
        std::string s;
        for (int ch; f && (ch = std::fgetc(f)) != EOF;)
            s.push_back(static_cast<char>(ch));
        if (f)
            std::fclose(f);
        return s;
    };
    const std::string x = read(dir + "snapshot_a.btl"), y = read(dir + "snapshot_b.btl");
    ASSERT_FALSE(x.empty());
    // The revision counts saves; everything else is the same.
    EXPECT_EQ(x.size(), y.size());
    // The byte-by-byte comparison stops at the shorter file, so the size check above is what
    // catches a length difference.
    int differing = 0;
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i)
        differing += x[i] != y[i];
    EXPECT_LE(differing, 2);
}

} // namespace
} // namespace cb::test
