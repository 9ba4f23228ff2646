// Line of sight: range, higher ground, blocking points of the terrain and the
// ridges crossed, and the screening unit.

#include "fixtures.h"
#include "map/line_of_sight.h"

#include <gtest/gtest.h>

using namespace cb;
using namespace cb::test;

namespace {

// Hex rows, 9 rows by 30 columns: long straight lines along row 4.
struct LosFixture : ::testing::Test {
    BattleState b = MakeTestBattle(9, 30, 2);
    int C(int r, int c) const { return Cell(b, r, c); }
    int firer = AddUnit(b, 1, Infantry, Cell(b, 4, 2));
    losInfo_struct los; // what the last test found

    bool See(int cell) { return CheckLineOfSight(b, firer, -1, cell, los); }
};

TEST_F(LosFixture, SameCellIsNoLine)
{
    EXPECT_FALSE(CheckLineOfSight(b, firer, firer, -1, los));
    EXPECT_EQ(los.losResult, "XPTH");
    EXPECT_TRUE(los.losPath.empty());
}

TEST_F(LosFixture, AdjacentTargetIsAlwaysSeen)
{
    Paint(b, C(4, 2), kRidgeUp, 1);
    Paint(b, C(3, 2), kHeavyWoods, 1);
    Paint(b, C(3, 2), kHill3);
    const int target = AddUnit(b, 2, Infantry, C(3, 2)); // north-east of an even-row cell
    EXPECT_TRUE(CheckLineOfSight(b, firer, target, -1, los));
    EXPECT_EQ(los.losResult, "NONE");
    EXPECT_EQ(los.blockPoints, 50); // the ridge on the shared edge is reported, not blocking
    EXPECT_EQ(los.losPath, (IntList{C(3, 2)}));
}

TEST_F(LosFixture, RangeIsTwentyCells)
{
    EXPECT_TRUE(See(C(4, 22)));
    EXPECT_EQ(los.losPath.size(), 20u);
    EXPECT_EQ(los.losPath.back(), C(4, 22));
    EXPECT_FALSE(See(C(4, 23)));
    EXPECT_EQ(los.losResult, "XRNG");
}

TEST_F(LosFixture, HigherGroundBetween)
{
    struct Case {
        int firerGround, middle, targetGround;
        bool seen;
    };
    const Case cases[] = {
        {kClear, kHill2, kClear, false}, // a rise between two low cells
        {kHill2, kHill2, kClear, true},  // as high as the firer: no block
        {kClear, kHill2, kHill2, true},  // as high as the target
        {kClear, kHill3, kHill2, false},
        {kHill3, kClear, kClear, true},  // the ends never block
    };
    for (const Case& t : cases) {
        Paint(b, C(4, 2), t.firerGround);
        Paint(b, C(4, 4), t.middle);
        Paint(b, C(4, 6), t.targetGround);
        EXPECT_EQ(See(C(4, 6)), t.seen) << t.firerGround << " " << t.middle << " " << t.targetGround;
        EXPECT_EQ(los.losResult, t.seen ? "NONE" : "ELVBLK");
    }
}

TEST_F(LosFixture, BlockingPointsSkipTheFirstCellAndCountTheTarget)
{
    Paint(b, C(4, 3), kWoods, 1);
    Paint(b, C(4, 4), kWoods, 1);
    EXPECT_TRUE(See(C(4, 5)));
    EXPECT_EQ(los.blockPoints, 50);
    Paint(b, C(4, 5), kWoods, 2);
    EXPECT_FALSE(See(C(4, 5)));
    EXPECT_EQ(los.blockPoints, 100);
    EXPECT_EQ(los.losResult, "BLKPTS");

    Paint(b, C(2, 10), kHeavyWoods, 1); // heavy woods two cells off
    const int sniper = AddUnit(b, 1, Infantry, C(2, 8));
    EXPECT_FALSE(CheckLineOfSight(b, sniper, -1, C(2, 10), los));
    EXPECT_EQ(los.losResult, "BLKPTS");
}

TEST_F(LosFixture, GroundAndTransitionsNeverBlock)
{
    b.tec[kRough].losBlkPts = 100;
    b.tec[kTransition].losBlkPts = 100;
    Paint(b, C(4, 4), kRough);
    Paint(b, C(4, 5), kTransition, 1);
    Paint(b, C(4, 6), kRough);
    EXPECT_TRUE(See(C(4, 6)));
    EXPECT_EQ(los.blockPoints, 0);
}

TEST_F(LosFixture, ScreeningUnitAtTheTargetsLevel)
{
    AddUnit(b, 2, Infantry, C(4, 3));
    const int target = AddUnit(b, 2, Infantry, C(4, 5));
    EXPECT_TRUE(CheckLineOfSight(b, firer, target, -1, los));
    EXPECT_EQ(los.screenHex, C(4, 3)); // units screen, they never block

    Paint(b, C(4, 2), kHill2); // firing from above
    EXPECT_TRUE(CheckLineOfSight(b, firer, target, -1, los));
    EXPECT_EQ(los.screenHex, -1);

    Paint(b, C(4, 2), kClear); // a unit below the target's level does not screen
    Paint(b, C(4, 5), kHill2);
    EXPECT_TRUE(CheckLineOfSight(b, firer, target, -1, los));
    EXPECT_EQ(los.screenHex, -1);
}

TEST_F(LosFixture, RidgesCountOnlyThroughTheEdgesCrossed)
{
    // A line straight up column 3: (5,3), (4,3), (3,3), (2,3).
    const int low = AddUnit(b, 1, Infantry, C(6, 3));
    Paint(b, C(6, 3), kRidgeUp, 1); // on the firer's own edge: the first step adds nothing
    Paint(b, C(4, 3), kRidgeUp, 1); // crossed leaving (4,3) upwards
    EXPECT_TRUE(CheckLineOfSight(b, low, -1, C(2, 3), los));
    EXPECT_EQ(los.blockPoints, 50);
    Paint(b, C(4, 3), kRidgeDown, 2); // its lower edge is crossed too, entering it
    EXPECT_FALSE(CheckLineOfSight(b, low, -1, C(2, 3), los));
    EXPECT_EQ(los.blockPoints, 100);
    EXPECT_EQ(los.losResult, "BLKPTS");
}

TEST(MapLos, HexsideRelief)
{
    BattleState b = MakeTestBattle(9, 16, 2);
    b.terrainSet.symbols[30].name = "0401 1-6 3-4 Crest";
    b.tec[30].losBlkPts = 20;
    b.terrainSet.symbols[31].name = "0201 1-6 Hedge"; // not a relief symbol
    b.tec[31].losBlkPts = 20;
    const int lo = Cell(b, 5, 3), hi = Cell(b, 4, 3), side = Cell(b, 5, 4);
    struct Case {
        int fromSym, toSym;
        int from, to;
        int expect;
    };
    const Case cases[] = {
        {kRidgeUp, kRidgeDown, lo, side, 0},   // along a row: no edge
        {kRidgeUp, -1, lo, hi, 50},            // up across the upper edge of from
        {kRidgeDown, -1, lo, hi, 0},
        {-1, kRidgeDown, lo, hi, 50},          // and the lower edge of to
        {-1, kRidgeUp, lo, hi, 0},
        {kRidgeUp, kRidgeDown, lo, hi, 100},
        {kRidgeDown, -1, hi, lo, 50},          // down
        {-1, kRidgeUp, hi, lo, 50},
        {kRidgeUp, -1, hi, lo, 0},
        {30, 30, lo, hi, 40},                  // a symbol in both cells counts twice
        {31, 31, lo, hi, 0},
    };
    for (const Case& t : cases) {
        BattleState c = b;
        if (t.fromSym >= 0)
            Paint(c, t.from, t.fromSym, 3);
        if (t.toSym >= 0)
            Paint(c, t.to, t.toSym, 6);
        EXPECT_EQ(HexsideReliefPoints(c, t.from, t.to), t.expect)
            << t.fromSym << " " << t.toSym << " " << t.from << "->" << t.to;
    }
}

TEST(MapLos, CellBlockPoints)
{
    BattleState b = MakeTestBattle(9, 16, 2);
    const int lo = Cell(b, 5, 3), hi = Cell(b, 4, 3);
    b.tec[kTransition].losBlkPts = 30;
    b.cells[hi].terrain = {kHeavyWoods, kWoods, kRidgeDown, kTransition, 999, -1, -1};
    EXPECT_EQ(CellLosBlockPoints(b, hi, -1), 100);  // woods and the ridge as a whole
    EXPECT_EQ(CellLosBlockPoints(b, hi, lo), 100);  // woods, and the ridge on the edge crossed
    EXPECT_EQ(CellLosBlockPoints(b, hi, Cell(b, 3, 3)), 50); // entered from above: the ridge is not crossed
}

} // namespace
