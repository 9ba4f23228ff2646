// The computer opponent's segment: statistics, the withdrawing army, advance
// and entrenchment by attitude, command points running out, the order of fire
// and attack by style, and the "AI Assistant" for a human side.

#include "ai/ai_driver.h"
#include "fixtures.h"
#include "game/dice.h"
#include "game/host.h"
#include "map/movement.h"
#include "play/segment_flow.h"
#include "rules/recovery.h"
#include "rules/turn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace cb {
namespace {

using namespace test;

// Keeps every logged line and ignores the second argument. Logged matches part of any line, so
// tests can look for a message without its unit name or numbers.
struct RecordingHost : Host {
    std::vector<std::string> lines;
    void LogLine(const std::string& text, bool) override { lines.push_back(text); }
    bool Logged(const std::string& part) const
    {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};

// Side 1 holds the lower half (home row 8), side 2 the upper half (home row 0).
struct Fixture {
    // The constructor points b at this object's own host and dice, so a Fixture must stay where it
    // was built. A copy's battle would still point at the original's members.
    BattleState b = MakeTestBattle();
    RecordingHost host;
    SeededDice seeded{7};
    ScriptedDice scripted;
    explicit Fixture(bool script = false)
    {
        b.host = &host;
        // With the script, tests fix each roll through scripted.fallback; otherwise rolls come
        // from a generator seeded with 7.
        b.dice = script ? static_cast<Dice*>(&scripted) : static_cast<Dice*>(&seeded);
        // The computer's and the window's draws follow the same script.
        b.ai.dice = b.dice.operator->();
        b.windowDice = b.dice.operator->();
        b.activeSide = 1;
        b.cmndPtsLeft = 6;
        b.computerSide = 3;
        // Runs after the side and command points are set, before any unit is placed.
        ResetAiState(b);
    }
    // Losses are set before the zones of control are recomputed, and the zones are recomputed
    // after every placement, so each new unit sees the current zones.
    int Unit(int side, int type, int row, int col, int losses = 0)
    {
        const int u = AddUnit(b, side, type, Cell(b, row, col));
        b.units[u].losses = losses;
        ComputeZonesOfControl(b);
        return u;
    }
    void Attacking(int side, bool yes) { b.ai.aiAttacking[side] = yes ? 1 : 0; }
    bool AnyEntrenchment() const
    {
        for (const auto& c : b.cells)
            for (int t : c.terrain)
                if (t == kEntrenchSymbol)
                    return true;
        return false;
    }
};

// With 15 turns, turns 1 to 5 are stage 1, 6 to 10 stage 2 and 11 to 15 stage 3. The two side-1
// units stand 8 and 7 cells from the enemy, an average of 7.5, and the test expects 7 with a step
// limit of 3.
TEST(AiDriver, SegmentStatisticsSetsDistanceStageAndStepLimit)
{
    struct Case {
        int turn, expectedStage;
    } stages[] = {{1, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {15, 3}};
    for (const Case& c : stages) {
        Fixture f;
        f.b.maxTurns = 15;
        f.b.turn = c.turn;
        f.Unit(1, Infantry, 8, 0); // 8 cells from the enemy
        f.Unit(1, Infantry, 7, 0); // 7 cells
        f.Unit(2, Infantry, 0, 0);
        SegmentStatistics(f.b, 1);
        EXPECT_EQ(f.b.ai.aiStage[1], c.expectedStage) << "turn " << c.turn;
        EXPECT_EQ(f.b.ai.aiAvgDist[1], 7);
        EXPECT_EQ(f.b.ai.aiStepLimit[1], 3);
    }
    Fixture near;
    near.Unit(1, Infantry, 4, 4);
    near.Unit(2, Infantry, 2, 4);
    SegmentStatistics(near.b, 1);
    EXPECT_EQ(near.b.ai.aiAvgDist[1], 2);
    EXPECT_EQ(near.b.ai.aiStepLimit[1], 1);
    // The distance is measured from side 2 as well, and it gives the same 2 cells.
    SegmentStatistics(near.b, 2);
    EXPECT_EQ(near.b.ai.aiAvgDist[2], 2);

    Fixture alone; // no unit of the side in play
    alone.Unit(2, Infantry, 0, 0);
    SegmentStatistics(alone.b, 1);
    // With no side-1 unit in play, the distance is 0 and the step limit falls to 1.
    EXPECT_EQ(alone.b.ai.aiAvgDist[1], 0);
    EXPECT_EQ(alone.b.ai.aiStepLimit[1], 1);
}

TEST(AiDriver, CandidateStatisticsListsUnitsAndPercentages)
{
    Fixture f;
    const int contact = f.Unit(1, Infantry, 4, 4);
    const int firer = f.Unit(1, Infantry, 6, 10);
    const int routed = f.Unit(1, Infantry, 8, 1);
    f.b.units[routed].status = Routed;
    const int idle = f.Unit(1, Infantry, 8, 14);
    f.Unit(2, Infantry, 3, 4);  // next to `contact`
    f.Unit(2, Infantry, 4, 10); // two cells from `firer`
    CandidateStatistics(f.b, 1);
    // Of four side-1 units, one is in contact and one is ready to fire, so each list holds 1 of 4,
    // or 25 percent. The routed unit on its home row 8 is listed both for rallying and for
    // withdrawing, and all four are reinforcement candidates.
    EXPECT_EQ(f.b.ai.contactUnits, IntList{contact});
    EXPECT_EQ(f.b.ai.fireReady, IntList{firer});
    EXPECT_EQ(f.b.ai.rallyCands, IntList{routed});
    EXPECT_EQ(f.b.ai.withdrawCands, IntList{routed}); // routed on its home edge
    EXPECT_EQ(f.b.ai.reinforceCands, (IntList{contact, firer, routed, idle}));
    EXPECT_EQ(f.b.ai.pctMelee, 25);
    EXPECT_EQ(f.b.ai.pctFire, 25);
}

TEST(AiDriver, LossPercentAndSideStrengthCountEveryUnit)
{
    Fixture f;
    f.Unit(1, Infantry, 8, 0, 5);
    const int gone = f.Unit(1, Infantry, 8, 1);
    f.b.cells[f.b.units[gone].hex].unit = -1;
    f.b.units[gone].hex = -1;
    f.b.units[gone].status = OutOfPlay;
    f.b.units[gone].losses = 20;
    f.Unit(2, Infantry, 0, 0, 10);
    // The out-of-play unit's full loss still counts: 5 + 20 = 25 of 40 points is 62.5 percent, and
    // the test expects 62. Strength counts only what is left, 20 - 5 = 15.
    EXPECT_EQ(LossPercent(f.b, 1), 62); // 25 of 40
    EXPECT_EQ(SideStrength(f.b, 1), 15);
    EXPECT_EQ(LossPercent(f.b, 2), 50);
    EXPECT_EQ(SideStrength(f.b, 2), 10);
    Fixture empty;
    EXPECT_EQ(LossPercent(empty.b, 1), 0);
    // A side with no units gives 0 for both.
    EXPECT_EQ(SideStrength(empty.b, 1), 0);
}

// An army that has lost more than three quarters of its strength: it
// withdraws what it can, retreats with the rest and never advances.
struct BeatenArmy : Fixture {
    // Losses of 15 + 15 + 20 = 50 of 60 points, about 83 percent, are beyond three quarters.
    int onEdge, inField;
    BeatenArmy()
    {
        onEdge = Unit(1, Infantry, 8, 2, 15);
        inField = Unit(1, Infantry, 6, 8, 15);
        const int gone = Unit(1, Infantry, 8, 12, 20);
        b.cells[b.units[gone].hex].unit = -1;
        b.units[gone].hex = -1;
        b.units[gone].status = OutOfPlay;
        Unit(2, Infantry, 0, 8);
        Attacking(1, true);
    }
};

TEST(AiDriver, BeatenArmyWithdrawsRetreatsAndNeverAdvances)
{
    BeatenArmy f;
    PlaySegment(f.b, 1);
    EXPECT_EQ(f.b.ai.aiWithdrawing[1], 1);
    EXPECT_EQ(f.b.ai.aiAdvanced[1], 0);
    EXPECT_FALSE(f.host.Logged("Advancing..."));
    // The unit already on its home edge leaves play. The one in the field moves to a row below 6,
    // towards home.
    EXPECT_EQ(f.b.units[f.onEdge].status, OutOfPlay);
    EXPECT_TRUE(f.host.Logged(f.b.units[f.onEdge].name + " Withdraw from battle"));
    EXPECT_GT(f.b.units[f.inField].hex / f.b.mapCols, 6); // a step towards its home edge
    EXPECT_EQ(f.b.capturesAchieved[2], 0);
    // After the segment the computer no longer acts and orders are enabled again.
    EXPECT_FALSE(f.b.computerActing);
    EXPECT_TRUE(f.b.ordersEnabled);
}

TEST(AiDriver, OnlyTheFirstOfTwoBeatenArmiesGivesUp)
{
    BeatenArmy f;
    f.Unit(2, Infantry, 0, 2, 16);
    f.Unit(2, Infantry, 0, 4, 16);
    // Units 0 to 2 are side 1's, so unit 3 is side 2's first. 16 + 16 + 16 = 48 of 60 points is 80
    // percent.
    f.b.units[3].losses = 16; // side 2's first unit: 48 of 60 points lost
    ASSERT_GT(LossPercent(f.b, 2), 75);
    PlaySegment(f.b, 1);
    // The side to move and its command points are reset by hand between the two segments.
    f.b.activeSide = 2;
    f.b.cmndPtsLeft = 6;
    PlaySegment(f.b, 2);
    EXPECT_EQ(f.b.ai.aiWithdrawing[1], 1);
    // Side 2 is beaten as well, yet only side 1 withdraws.
    EXPECT_EQ(f.b.ai.aiWithdrawing[2], 0);
}

TEST(AiDriver, AttackingArmyOutOfContactAdvances)
{
    Fixture f;
    const int a = f.Unit(1, Infantry, 8, 4);
    const int c = f.Unit(1, Dragoon, 8, 8);
    f.Unit(2, Infantry, 0, 6);
    f.Attacking(1, true);
    PlaySegment(f.b, 1);
    EXPECT_TRUE(f.host.Logged("Advancing..."));
    EXPECT_EQ(f.b.ai.aiAdvanced[1], 1);
    EXPECT_LT(f.b.units[a].hex / f.b.mapCols, 8);
    EXPECT_LT(f.b.units[c].hex / f.b.mapCols, 8);
    // Both units leave row 8, and the advance leaves 4 of the 6 command points.
    EXPECT_EQ(f.b.cmndPtsLeft, 4);
}

TEST(AiDriver, DefendingArmyNeverAdvances)
{
    Fixture f;
    const int a = f.Unit(1, Infantry, 8, 4);
    const int c = f.Unit(1, Dragoon, 8, 8);
    f.Unit(2, Infantry, 0, 6);
    f.Attacking(1, false);
    PlaySegment(f.b, 1);
    EXPECT_FALSE(f.host.Logged("Advancing..."));
    EXPECT_EQ(f.b.ai.aiAdvanced[1], 0);
    EXPECT_EQ(f.b.units[a].hex, Cell(f.b, 8, 4));
    EXPECT_EQ(f.b.units[c].hex, Cell(f.b, 8, 8));
}

TEST(AiDriver, OnlyADefendingArmyEntrenches)
{
    for (bool attacking : {false, true}) {
        Fixture f(true);
        // Each draw from the script is 99, so the entrenchment roll never decides the case. Only
        // the attitude differs between the two runs.
        f.scripted.fallback = 99; // every d100 is 99: above the entrenchment score of 70
        f.Unit(1, Infantry, 8, 3);
        f.Unit(2, Infantry, 6, 3); // two cells away
        f.Attacking(1, attacking);
        PlaySegment(f.b, 1);
        EXPECT_EQ(f.AnyEntrenchment(), !attacking) << (attacking ? "attacking" : "defending");
        EXPECT_EQ(f.host.Logged(" Entrench"), !attacking);
    }
}

TEST(AiDriver, NoCommandPointsMeansNoAdvanceAndNoFire)
{
    Fixture f;
    const int a = f.Unit(1, Infantry, 8, 4);
    const int art = f.Unit(1, Artillery, 8, 10);
    // Three rows from the artillery, which stands in the same column.
    const int enemy = f.Unit(2, Infantry, 5, 10); // in the artillery's range
    f.Unit(2, Infantry, 0, 4);
    f.Attacking(1, true);
    f.b.cmndPtsLeft = 0;
    PlaySegment(f.b, 1);
    EXPECT_EQ(f.b.units[a].hex, Cell(f.b, 8, 4));
    EXPECT_EQ(f.b.units[art].hasFired, 0);
    EXPECT_EQ(f.b.units[enemy].losses, 0);
    // With no points nothing moves or fires, and the count stays at 0.
    EXPECT_EQ(f.b.cmndPtsLeft, 0);
}

TEST(AiDriver, StyleDecidesWhetherToFireOrAttackFirst)
{
    struct Case {
        int style;
        bool firesFirst;
    } cases[] = {{2, true}, {1, false}};
    for (const Case& c : cases) {
        Fixture f;
        f.b.aiStyle[1] = c.style;
        const int y = f.Unit(1, Infantry, 6, 4);
        f.Unit(2, Infantry, 4, 4, 15); // a weak enemy two cells away
        // The last argument is false here, the army is not withdrawing; in the next test it is
        // true.
        FireAndAttack(f.b, 1, FireMode::Any, false);
        if (c.firesFirst) {
            EXPECT_EQ(f.b.units[y].hasFired, 1) << "style " << c.style;
            // Style 2 fires and stays on its cell. Style 1 attacks instead, which moves the unit
            // and leaves it without firing.
            EXPECT_EQ(f.b.units[y].hex, Cell(f.b, 6, 4));
        } else {
            EXPECT_EQ(f.b.units[y].hasAttacked, 1) << "style " << c.style;
            EXPECT_EQ(f.b.units[y].hasFired, 0);
            EXPECT_NE(f.b.units[y].hex, Cell(f.b, 6, 4));
        }
    }
}

TEST(AiDriver, WithdrawingArmyOnlyFires)
{
    Fixture f;
    f.b.aiStyle[1] = 1; // aggressive: would attack first
    const int y = f.Unit(1, Infantry, 6, 4);
    f.Unit(2, Infantry, 4, 4, 15);
    // Even an aggressive style only fires while withdrawing.
    FireAndAttack(f.b, 1, FireMode::Any, true);
    EXPECT_EQ(f.b.units[y].hasFired, 1);
    EXPECT_EQ(f.b.units[y].hasAttacked, 0);
}

TEST(AiDriver, PlaysOnlyForTheActiveSide)
{
    Fixture f;
    const int a = f.Unit(2, Infantry, 0, 4);
    f.Unit(1, Infantry, 8, 4);
    f.Attacking(2, true);
    PlaySegment(f.b, 2); // side 1 is to move
    EXPECT_EQ(f.b.units[a].hex, Cell(f.b, 0, 4));
    EXPECT_EQ(f.b.cmndPtsLeft, 6);
    // Asked to play for the side that is not to move, it moves nothing, spends no points and logs
    // no line.
    EXPECT_TRUE(f.host.lines.empty());
}

TEST(AiDriver, AiAssistantPlaysForTheHumanSideAndLeavesTheSegmentOpen)
{
    Fixture f;
    const int a = f.Unit(1, Infantry, 8, 4);
    f.Unit(2, Infantry, 0, 4);
    f.Attacking(1, true);
    f.b.computerSide = 2;
    f.b.gameStatus = GameStatus::InProgress;
    AiAssist(f.b);
    // The assistant moves the human side's unit forward but does not end the segment: the same
    // side is to move, the turn is unchanged and orders stay enabled.
    EXPECT_LT(f.b.units[a].hex / f.b.mapCols, 8);
    EXPECT_EQ(f.b.activeSide, 1);
    EXPECT_EQ(f.b.turn, 1);
    EXPECT_TRUE(f.b.ordersEnabled);
    EXPECT_FALSE(f.b.computerActing);
}

} // namespace
} // namespace cb
