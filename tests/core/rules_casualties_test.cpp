// Casualties, the rout test, removal from play, battle statistics and withdrawal.

#include "fixtures.h"
#include "recording_host.h"

#include "game/dice.h"
#include "map/movement.h"
#include "rules/casualties.h"

#include "test_game.h"

#include <gtest/gtest.h>

namespace cb {
namespace {

using namespace cb::test;

// Adds the TestGame battle b and its recording host; every test here starts with 10 command points
// on turn 5.
struct CasualtiesTest : ::testing::Test, TestGame {
    CasualtiesTest()
    {
        b.cmndPtsLeft = 10;
        b.turn = 5;
    }
};

TEST_F(CasualtiesTest, LossesRoutTestAndRemoval)
{
    struct Case {
        int type;
        int strength;
        int losses;
        int status;
        int routTested;
        int steps;
        std::uint32_t routRoll; // the die shows routRoll + 1
        // ApplyCasualties' answer: "" for no change of state, "ROUT" or "KIA".
        const char* result;
        int lossesAfter;
        int statusAfter;
        int routTestedAfter;
    };
    // Each step costs 5 points here: 20 points hit for 2 steps lose 10 and stand at half, which
    // calls the rout test; 15 lost plus 3 steps would be 30 but stops at the 20 there are.
    const Case cases[] = {
        // A full unit hit twice stands at 50 % and tests: holds on 7.
        {Infantry, 20, 0, Ready, 0, 2, 6, "", 10, Ready, 1},
        {Infantry, 20, 0, Ready, 0, 2, 5, "ROUT", 10, Routed, 1},
        {Infantry, 20, 0, Disordered, 0, 2, 0, "ROUT", 10, Routed, 1},
        // Above 50 % no test.
        {Infantry, 20, 0, Ready, 0, 1, 0, "", 5, Ready, 0},
        // Only one loss-triggered test in the battle.
        {Infantry, 20, 10, Ready, 1, 1, 0, "", 15, Ready, 1},
        // Artillery never routs from losses; routed units take no test.
        {Artillery, 10, 0, Ready, 0, 1, 0, "", 5, Ready, 0},
        {Infantry, 20, 0, Routed, 0, 2, 0, "", 10, Routed, 0},
        // Losses never exceed what is left: 5 points hit for 2 steps lose 5 and go.
        {Infantry, 5, 0, Ready, 0, 2, 0, "KIA", 5, OutOfPlay, 0},
        {Infantry, 20, 15, Ready, 1, 3, 0, "KIA", 20, OutOfPlay, 1},
        // Nothing left already: removed at once.
        {Infantry, 5, 5, Ready, 0, 1, 0, "KIA", 5, OutOfPlay, 0},
        {Infantry, 20, 0, Ready, 0, 0, 0, "", 0, Ready, 0},
    };
    // Each case gets its own battle, dice and host, so sounds, pauses and statistics are those of
    // that one call.
    for (const Case& c : cases) {
        BattleState t = MakeTestBattle();
        ScriptedDice d{c.routRoll};
        RecordingHost h;
        t.dice = &d;
        t.host = &h;
        const int u = AddUnit(t, 2, c.type, Cell(t, 0, 4)); // on its home edge: a rout does not move it
        t.units[u].strength = c.strength;
        t.units[u].losses = c.losses;
        t.units[u].lossesTotal = c.losses;
        t.units[u].status = c.status;
        t.units[u].routTested = c.routTested;
        EXPECT_EQ(ApplyCasualties(t, u, c.steps, kLostToFire), c.result) << c.strength << "/" << c.steps;
        EXPECT_EQ(t.units[u].losses, c.lossesAfter);
        EXPECT_EQ(t.units[u].lossesTotal, c.lossesAfter);
        EXPECT_EQ(t.units[u].status, c.statusAfter);
        EXPECT_EQ(t.units[u].routTested, c.routTestedAfter);
        // The side's points-lost statistic grows by exactly what this call took, which is 0 when
        // losses were already at the full strength.
        EXPECT_EQ(BattleStat(t, kStatPointsLost, 2), c.lossesAfter - c.losses);
        // A removed unit leaves its cell and the map with no morale; the kill is credited to the
        // other side, index 1, with sound 65, one animation of kind 4 on its cell and a 2000 ms
        // pause.
        if (std::string(c.result) == "KIA") {
            EXPECT_EQ(t.units[u].hex, -1);
            EXPECT_EQ(t.units[u].morale, 0);
            EXPECT_EQ(t.cells[Cell(t, 0, 4)].unit, -1);
            EXPECT_EQ(BattleStat(t, kStatUnitsDestroyed, 2), 1);
            EXPECT_EQ(t.capturesAchieved[1], 1);
            EXPECT_EQ(h.sounds, std::vector<int>{65});
            EXPECT_EQ(h.animations, (std::vector<std::pair<int, int>>{{4, Cell(t, 0, 4)}}));
            EXPECT_EQ(h.pauses, std::vector<int>{2000});
        }
    }
}

TEST_F(CasualtiesTest, DestructionLeavesDebrisCaptureAndWithdrawalDoNot)
{
    // Each removal kind is run with die results 0, 1 and 2, and 99 steps is enough to remove any
    // unit.
    for (int kind : {kLostToFire, kCaptured, kWithdrawn}) {
        for (std::uint32_t pick : {0u, 1u, 2u}) {
            BattleState t = MakeTestBattle();
            ScriptedDice d{pick};
            RecordingHost h;
            t.dice = &d;
            t.host = &h;
            const int u = AddUnit(t, 1, Infantry, Cell(t, 3, 3));
            const int cell = t.units[u].hex;
            t.cells[cell].rngTarget = 1;
            t.selHex = cell;
            EXPECT_EQ(ApplyCasualties(t, u, 99, kind), "KIA");
            // The die picks the debris left by a unit lost to fire: 0 gives symbol 20, 1 gives
            // 168, 2 gives 179; capture and withdrawal leave none (-1).
            const int expectedDebris[] = {20, 168, 179};
            EXPECT_EQ(t.cells[cell].debrisSym, kind == kLostToFire ? expectedDebris[pick] : -1);
            // A destroyed unit's cell marks are cleared; the others leave them.
            EXPECT_EQ(t.cells[cell].rngTarget, kind == kLostToFire ? 0 : 1);
            // A withdrawal is silent, with no sound, animation or pause, while destruction and
            // capture each queue one animation of kind 3 on the cell.
            if (kind == kWithdrawn) {
                EXPECT_TRUE(h.sounds.empty());
                EXPECT_TRUE(h.animations.empty());
                EXPECT_TRUE(h.pauses.empty());
            } else {
                EXPECT_EQ(h.animations, (std::vector<std::pair<int, int>>{{3, cell}}));
            }
        }
    }
}

TEST_F(CasualtiesTest, StatisticsAndCapturesByKind)
{
    const int a = AddUnit(b, 1, Infantry, Cell(b, 3, 3));
    const int c = AddUnit(b, 1, Infantry, Cell(b, 3, 5));
    const int w = AddUnit(b, 1, Infantry, Cell(b, 3, 7));
    b.units[a].losses = 5;
    // a already has 5 losses, so destroying it adds 15 lost points; c and w leave with their full
    // 20.
    ApplyCasualties(b, a, 99, kLostToFire);
    ApplyCasualties(b, c, 99, kCaptured);
    ApplyCasualties(b, w, 99, kWithdrawn);
    const int rows[][2] = {{kStatPointsLost, 15},     {kStatUnitsDestroyed, 1}, {kStatPointsCaptured, 20},
                           {kStatUnitsCaptured, 1},   {kStatPointsWithdrawn, 20}, {kStatUnitsWithdrawn, 1}};
    for (const auto& r : rows) {
        // Each row is counted the same in all three tables, and only under side 1, the side that
        // lost the units.
        for (int table = 0; table < 3; ++table) {
            EXPECT_EQ(b.battleStats[table][r[0]][1], r[1]) << "row " << r[0] << " table " << table;
            EXPECT_EQ(b.battleStats[table][r[0]][2], 0);
        }
    }
    // Destroyed and captured count for the enemy; a withdrawal for neither side.
    EXPECT_EQ(b.capturesAchieved[2], 2);
    EXPECT_EQ(b.capturesAchieved[1], 0);
    // A unit out of play takes no further losses and is not counted twice.
    EXPECT_EQ(ApplyCasualties(b, a, 2, kLostToFire), "");
    EXPECT_EQ(b.capturesAchieved[2], 2);
    EXPECT_EQ(BattleStat(b, kStatUnitsDestroyed, 1), 1);
}

// Removal clears the selection and the target of each enemy still in play that aims at the unit;
// e2, already out of play, keeps its target.
TEST_F(CasualtiesTest, RemovalClearsSelectionAndTargets)
{
    const int u = AddUnit(b, 1, Infantry, Cell(b, 3, 3));
    const int e1 = AddUnit(b, 2, Infantry, Cell(b, 3, 5));
    const int e2 = AddUnit(b, 2, Infantry, Cell(b, 3, 7));
    b.units[e1].targetUnit = u;
    b.units[e2].targetUnit = u;
    b.units[e2].status = OutOfPlay; // out of play: left alone
    b.selUnit = u;
    RemoveUnit(b, u, kCaptured);
    EXPECT_EQ(b.selUnit, -1);
    EXPECT_EQ(b.units[e1].targetUnit, -1);
    EXPECT_EQ(b.units[e2].targetUnit, u);
    EXPECT_EQ(b.units[u].status, OutOfPlay);
    EXPECT_EQ(b.cells[Cell(b, 3, 3)].unit, -1);
}

TEST_F(CasualtiesTest, RoutTestWithLeaderAndFlight)
{
    struct Case {
        int leaderRating; // -1: no leader on the field
        std::uint32_t roll;
        bool routed;
    };
    // The die shows roll + 1: with no leader a 6 routs and a 7 holds, a leader rated 2 moves that
    // edge down two (4 routs, 5 holds), and at -2 even an 8 routs; -1 cannot be used as a rating
    // here since it marks no leader.
    const Case cases[] = {{-1, 5, true}, {-1, 6, false}, {2, 3, true}, {2, 4, false}, {-2, 7, true}};
    for (const Case& c : cases) {
        BattleState t = MakeTestBattle();
        ScriptedDice d{c.roll};
        t.dice = &d;
        const int u = AddUnit(t, 1, Infantry, Cell(t, 4, 4));
        if (c.leaderRating != -1) {
            // The leader stands far from the unit at (7,10), yet its rating still changes the
            // result.
            const int l = AddUnit(t, 1, Infantry, Cell(t, 7, 10));
            t.units[l].isLeader = 1;
            t.units[l].ldrRating = c.leaderRating;
        }
        ComputeZonesOfControl(t);
        EXPECT_EQ(RoutTest(t, u), c.routed) << c.leaderRating << " " << c.roll;
        EXPECT_EQ(t.units[u].routTested, 1);
        EXPECT_EQ(t.units[u].status, c.routed ? Routed : Ready);
        // A routed unit flees towards its home edge (the bottom row for side 1).
        if (c.routed)
            EXPECT_GT(t.units[u].hex / t.mapCols, 4);
        else
            EXPECT_EQ(t.units[u].hex, Cell(t, 4, 4));
    }
}

// Effective strength is strength minus losses, 20 - 5 = 15, with 5 men per point, 75; losses of 25
// give 0 and are cut back to 20 in the unit itself.
TEST_F(CasualtiesTest, EffectiveStrength)
{
    const int u = AddUnit(b, 1, Infantry, 0);
    int men = -1;
    b.units[u].losses = 5;
    EXPECT_EQ(EffectiveStrength(b, u, &men), 15);
    EXPECT_EQ(men, 75);
    b.units[u].losses = 25;
    EXPECT_EQ(EffectiveStrength(b, u, &men), 0);
    EXPECT_EQ(men, 0);
    EXPECT_EQ(b.units[u].losses, 20);
}

TEST_F(CasualtiesTest, WhoMayWithdraw)
{
    struct Case {
        int points;
        int status;
        int strength;
        bool onHomeEdge;
        bool acted;
        bool expected;
    };
    // Withdrawal needs at least 2 command points, the home edge (row 8 for side 1), no action
    // taken, and a unit routed or below 10 points: 9 may go, 10 may not.
    const Case cases[] = {
        {2, Routed, 20, true, false, true},   {2, Ready, 5, true, false, true},
        {2, Ready, 9, true, false, true},     {2, Ready, 10, true, false, false},
        {1, Routed, 20, true, false, false},  {2, Routed, 20, false, false, false},
        {2, Routed, 20, true, true, false},   {2, Disordered, 5, true, false, true},
    };
    for (const Case& c : cases) {
        BattleState t = MakeTestBattle();
        t.cmndPtsLeft = c.points;
        const int u = AddUnit(t, 1, Dragoon, Cell(t, c.onHomeEdge ? 8 : 7, 4));
        t.units[u].status = c.status;
        t.units[u].strength = c.strength;
        if (c.acted)
            t.units[u].actionPointsLeft = 1;
        EXPECT_EQ(CanWithdraw(t, u), c.expected) << c.status << " " << c.strength;
    }
    // A unit already out of play cannot withdraw again.
    BattleState t = MakeTestBattle();
    t.cmndPtsLeft = 5;
    const int u = AddUnit(t, 1, Infantry, Cell(t, 8, 4));
    t.units[u].status = Routed;
    RemoveUnit(t, u, kWithdrawn);
    EXPECT_FALSE(CanWithdraw(t, u));
    EXPECT_FALSE(CanWithdraw(t, -1));
}

// u1 is routed and u2 weak, so both go; u3 is not on its edge and u4 is neither weak nor routed.
TEST_F(CasualtiesTest, WithdrawAndWithdrawAll)
{
    const int u1 = AddUnit(b, 1, Infantry, Cell(b, 8, 2));
    const int u2 = AddUnit(b, 1, Infantry, Cell(b, 8, 4));
    const int u3 = AddUnit(b, 1, Infantry, Cell(b, 6, 4)); // not on its edge
    const int u4 = AddUnit(b, 1, Infantry, Cell(b, 8, 6)); // strong and steady
    b.units[u1].status = Routed;
    b.units[u2].strength = 5;
    b.units[u3].status = Routed;
    b.cmndPtsLeft = 5;
    WithdrawAll(b, 1);
    EXPECT_EQ(b.units[u1].status, OutOfPlay);
    EXPECT_EQ(b.units[u2].status, OutOfPlay);
    EXPECT_EQ(b.units[u3].status, Routed);
    EXPECT_EQ(b.units[u4].status, Ready);
    // Each withdrawal costs 2 command points: 5 - 2 - 2 = 1.
    EXPECT_EQ(b.cmndPtsLeft, 1);
    EXPECT_EQ(host.log, (std::vector<std::string>{"Blue 0 Withdraw from battle", "Blue 1 Withdraw from battle"}));
    EXPECT_EQ(host.infoBar.size(), 2u);
    EXPECT_EQ(host.pauses, (std::vector<int>{1000, 1000}));
    EXPECT_EQ(BattleStat(b, kStatUnitsWithdrawn, 1), 2);
    // 20 points from u1 and 5 from u2; a withdrawal credits no capture and leaves no debris, and
    // busyDepth returns to 0 once all is done.
    EXPECT_EQ(BattleStat(b, kStatPointsWithdrawn, 1), 25);
    EXPECT_EQ(b.capturesAchieved[2], 0);
    EXPECT_EQ(b.cells[Cell(b, 8, 2)].debrisSym, -1);
    EXPECT_EQ(b.busyDepth, 0);
}

// True only once the side has no unit left in play, and only then is the army's withdrawal logged
// and shown on the information bar.
TEST_F(CasualtiesTest, ArmyWithdrawnWhenNoUnitIsLeft)
{
    const int u = AddUnit(b, 1, Infantry, Cell(b, 8, 2));
    AddUnit(b, 2, Infantry, Cell(b, 0, 2));
    EXPECT_FALSE(ArmyWithdrawn(b, 1));
    EXPECT_TRUE(host.log.empty());
    RemoveUnit(b, u, kWithdrawn);
    EXPECT_TRUE(ArmyWithdrawn(b, 1));
    EXPECT_EQ(host.log, std::vector<std::string>{"Army withdraws from battle."});
    EXPECT_EQ(host.infoBar.size(), 1u);
    EXPECT_FALSE(ArmyWithdrawn(b, 2));
}

} // namespace
} // namespace cb
