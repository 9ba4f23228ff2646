/*
 * Tests how the battle state deletes and pastes units and how its tables guard indexing. Deleting
 * a unit clears its cell's marks and moves the cell references of the later units down by one.
 * Pasting appends a copy of the buffer's first unit at the given cell, and indexing outside a
 * table throws std::out_of_range.
 */
#include "game/battle_state.h"

#include <gtest/gtest.h>

using namespace cb;

namespace {

BattleState ThreeUnitsOnSmallMap()
{
    BattleState b;
    b.mapRows = 2;
    b.mapCols = 3;
    b.cellCount = 6;
    b.cells.resize(6);
    for (int i = 0; i < 3; ++i) {
        // The units stand on cells 0, 2 and 4, and each of those cells gets marks other than -1,
        // so the tests can see a deletion reset them.
        unit_struct u;
        u.name = "U" + std::to_string(i);
        u.hex = i * 2;
        b.units.push_back(u);
        b.cells[i * 2].unit = i;
        b.cells[i * 2].arrivalMark = 29;
        b.cells[i * 2].worksSym = 122;
    }
    return b;
}

} // namespace

TEST(BattleState, DeleteFirstUnitRenumbersCells)
{
    BattleState b = ThreeUnitsOnSmallMap();
    // After unit 0 is removed, units 1 and 2 move down to indices 0 and 1, so cell 2 must now name
    // unit 0 and cell 4 unit 1.
    DeleteUnit(b, 0);
    ASSERT_EQ(b.units.size(), 2);
    EXPECT_EQ(b.units[0].name, "U1");
    EXPECT_EQ(b.cells[0].unit, -1);
    EXPECT_EQ(b.cells[0].arrivalMark, -1);
    EXPECT_EQ(b.cells[0].worksSym, -1);
    EXPECT_EQ(b.cells[2].unit, 0);
    EXPECT_EQ(b.cells[4].unit, 1);
}

TEST(BattleState, DeleteLastUnitLeavesEmptyTable)
{
    BattleState b = ThreeUnitsOnSmallMap();
    // The units are deleted from last to first, so each index is still valid when its turn comes.
    for (int i = 2; i >= 0; --i)
        DeleteUnit(b, i);
    EXPECT_TRUE(b.units.empty());
    for (const auto& c : b.cells)
        EXPECT_EQ(c.unit, -1);
}

TEST(BattleState, PasteWithEmptyBufferChangesNothing)
{
    BattleState b = ThreeUnitsOnSmallMap();
    // With an empty buffer, PasteUnit returns -1 and leaves the target cell, which holds no unit,
    // as it was.
    EXPECT_EQ(PasteUnit(b, 1), -1);
    EXPECT_EQ(b.units.size(), 3);
    EXPECT_EQ(b.cells[1].unit, -1);
}

TEST(BattleState, PasteAppendsCopyWithStakes)
{
    BattleState b = ThreeUnitsOnSmallMap();
    b.unitCopyBuffer.resize(1);
    b.unitCopyBuffer[0].name = "Copied";
    b.unitCopyBuffer[0].side = 2;
    b.unitCopyBuffer[0].defenceWorks = 1;
    // The copy lands at index 3, after the three existing units; because its defenceWorks is set,
    // the test expects the cell's works symbol to be 123.
    EXPECT_EQ(PasteUnit(b, 1), 3);
    EXPECT_EQ(b.units[3].name, "Copied");
    EXPECT_EQ(b.units[3].hex, 1);
    EXPECT_EQ(b.cells[1].unit, 3);
    EXPECT_EQ(b.cells[1].worksSym, 123);
}

TEST(BattleState, TableAccessOutsideThrows)
{
    BattleState b;
    EXPECT_THROW(b.units[0], std::out_of_range);
    EXPECT_THROW(b.cells[-1], std::out_of_range);
}
