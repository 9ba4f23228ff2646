/*
 * Checks that a fixture battle is consistent: its cell count, the unit's cell naming the unit
 * back, and its terrain tables.
 */
#include "fixtures.h"

#include <gtest/gtest.h>

using namespace cb;

TEST(Fixtures, TestBattleIsConsistent)
{
    BattleState b = test::MakeTestBattle(9, 16);
    const int u = test::AddUnit(b, 1, Infantry, test::Cell(b, 4, 5));
    // A 9 by 16 battle has 9 * 16 = 144 cells.
    EXPECT_EQ(b.cells.size(), 144);
    EXPECT_EQ(b.cells[b.units[u].hex].unit, u);
    EXPECT_EQ(b.terrainSet.symbols[test::kWoods].name.substr(0, 2), "02");
    EXPECT_EQ(b.tec.size(), b.terrainSet.symCount());
}
