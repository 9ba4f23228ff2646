// The battle's objectives in play: who holds them, how they end a battle,
// what the report and the game bar say, how the computer plays for them, and
// that a battle without any plays exactly as before.

#include "ai/ai_driver.h"
#include "ai/random_battle.h"
#include "fixtures.h"
#include "game/dice.h"
#include "game/state_hash.h"
#include "games/simulation.h"
#include "map/battle_setup.h"
#include "map/movement.h"
#include "play/segment_flow.h"
#include "rules/movement_orders.h"
#include "rules/objectives.h"
#include "rules/selection.h"
#include "rules/status_text.h"
#include "rules/victory.h"
#include "test_game.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace cb {
namespace {

using namespace test;

int AddObjective(BattleState& b, int cell, const std::string& name, int points)
{
    b.vpts.push_back(VPts_struct{cell, name, 0, points});
    b.cells[cell].vptIdx = b.vpts.size() - 1;
    return b.vpts.size() - 1;
}

bool Logged(const RecordingHost& host, const std::string& line)
{
    return std::find(host.log.begin(), host.log.end(), line) != host.log.end();
}

// A computer-versus-computer game of a random battle without objectives, to
// its end.
std::uint64_t FinalHashOfRandomGame(std::uint64_t seed)
{
    SimulationHost host(nullptr, true);
    BattleState b = MakeTestBattle(8, 12, 1 + static_cast<int>(seed % 3));
    b.host = &host;
    SeedGame(b, seed);
    RandomBattleOptions opt;
    opt.rows = 8;
    opt.cols = 12;
    opt.unitsPerSide = 4 + static_cast<int>(seed % 4);
    MakeRandomBattle(b, opt);
    SetUpLoadedBattle(b, true);
    PlayComputerGame(b, host);
    return GameStateHash(b);
}

// The final states of these games, pinned when objectives came in (then
// checked equal to the games as played before battles had them): a battle
// without objectives must play the same game, order for order. A deliberate
// change of the rules, the computer or the hash changes them too.
TEST(Objectives, ABattleWithoutObjectivesPlaysAsBefore)
{
    const std::uint64_t before[] = {0xa9b4a25bf5de9d4cull, 0x3fe136fa5d317bbcull, 0x5b1a56eda24e81c3ull,
                                    0x2a5f4188a3bdbcb7ull, 0x35f26bda97b9443dull, 0xb58fc7046b2718daull};
    for (std::uint64_t seed = 1; seed <= 6; ++seed)
        EXPECT_EQ(FinalHashOfRandomGame(seed), before[seed - 1]) << "seed " << seed;
}

struct Game : TestGame {
    int blue, red;
    Game()
    {
        b.computerSide = 3;
        b.gameStatus = GameStatus::InProgress;
        b.cmndPtsLeft = 6;
        blue = AddUnit(b, 1, Dragoon, Cell(b, 4, 4));
        red = AddUnit(b, 2, Infantry, Cell(b, 0, 14));
        ComputeZonesOfControl(b);
    }
};

TEST(Objectives, HeldByWhoeverStandsThereAtTheStartThenByWhoeverPassesThrough)
{
    Game g;
    const int passed = AddObjective(g.b, Cell(g.b, 4, 5), "Mill", 10);
    const int entered = AddObjective(g.b, Cell(g.b, 4, 7), "Bridge", 20);
    const int redHeld = AddObjective(g.b, Cell(g.b, 0, 14), "Church", 30);
    const int aside = AddObjective(g.b, Cell(g.b, 6, 6), "Inn", 40);
    g.b.vpts[aside].holder = 2;
    ResetBattleStats(g.b);
    EXPECT_EQ(g.b.vpts[passed].holder, 0);
    EXPECT_EQ(g.b.vpts[redHeld].holder, 2);
    EXPECT_EQ(g.b.vpts[aside].holder, 0) << "a new game begins with nothing taken";
    EXPECT_EQ(ObjectiveTotal(g.b), 100);
    EXPECT_EQ(ObjectivePoints(g.b, 2), 30);

    SelectUnit(g.b, g.blue, false);
    ASSERT_TRUE(g.b.cells[Cell(g.b, 4, 7)].reachable);
    ASSERT_TRUE(MoveUnit(g.b, g.blue, Cell(g.b, 4, 7), false, true));
    EXPECT_EQ(g.b.vpts[passed].holder, 1);
    EXPECT_EQ(g.b.vpts[entered].holder, 1);
    EXPECT_EQ(g.b.vpts[aside].holder, 0);
    EXPECT_EQ(ObjectivePoints(g.b, 1), 30);
    EXPECT_TRUE(Logged(g.host, "Blue 0 takes Mill for the Continental Army."));
    EXPECT_TRUE(Logged(g.host, "Blue 0 takes Bridge for the Continental Army."));
    const auto mill = std::find(g.host.log.begin(), g.host.log.end(), "Blue 0 takes Mill for the Continental Army.");
    EXPECT_LT(mill - g.host.log.begin(), std::find(g.host.log.begin(), g.host.log.end(),
                                                   "Blue 0 takes Bridge for the Continental Army.") -
                                             g.host.log.begin());

    // A move made without the unit's range (the way unknown) takes only the
    // cell entered; the places left behind stay held.
    const int between = AddObjective(g.b, Cell(g.b, 0, 12), "Well", 0);
    const int beyond = AddObjective(g.b, Cell(g.b, 0, 11), "Ferry", 0);
    ResetSearchMarks(g.b);
    ASSERT_TRUE(MoveUnit(g.b, g.red, Cell(g.b, 0, 11), false, true));
    EXPECT_EQ(g.b.vpts[between].holder, 0);
    EXPECT_EQ(g.b.vpts[beyond].holder, 2);
    EXPECT_EQ(g.b.vpts[redHeld].holder, 2);
    EXPECT_EQ(g.b.vpts[entered].holder, 1);
}

TEST(Objectives, HowTheyEndTheBattle)
{
    struct Case {
        const char* what;
        int attacker;      // sideAction 1 for this side (0 none)
        int held1, held2;  // points of the two objectives' holders: side of each
        int segmentOf;     // the side whose segment ends
        int turn;
        int captures1;
        int result;
    };
    // Two objectives of 60 and 40 points; the battle's last turn is 10.
    const Case cases[] = {
        {"the attacker holds all when the enemy's segment ends: it wins", 1, 1, 1, 2, 5, 0, kSide1Wins},
        {"held all only at the end of its own segment: not yet", 1, 1, 1, 1, 5, 0, kBattleGoesOn},
        {"a defender holding all does not win early", 2, 1, 1, 2, 5, 0, kBattleGoesOn},
        {"short of the total: goes on", 1, 1, 2, 2, 5, 0, kBattleGoesOn},
        {"past the last turn: more points win", 0, 1, 2, 2, 11, 0, kSide1Wins},
        {"past the last turn: the other side's points", 0, 2, 0, 2, 11, 0, kSide2Wins},
        {"past the last turn, as many points: draw", 0, 0, 0, 2, 11, 0, kDraw},
        {"captures come first", 2, 1, 1, 1, 5, 3, kSide1Wins},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        g.b.maxTurns = 10;
        g.b.turn = c.turn;
        g.b.initiativeSide = 1;
        g.b.capturesNeeded = {0, 3, 3};
        g.b.capturesAchieved = {0, c.captures1, 0};
        g.b.sideAction = {0, c.attacker == 1 ? 1 : 0, c.attacker == 2 ? 1 : 0};
        const int a = AddObjective(g.b, Cell(g.b, 2, 2), "Hill", 60);
        const int d = AddObjective(g.b, Cell(g.b, 6, 10), "Ford", 40);
        g.b.vpts[a].holder = c.held1;
        g.b.vpts[d].holder = c.held2;
        g.b.activeSide = c.segmentOf;
        ObjectivesAtSegmentEnd(g.b);
        int result = -1;
        CheckBattleEnd(g.b, result);
        EXPECT_EQ(result, c.result);
    }
}

TEST(Objectives, AWinHeldThroughTheEnemysSegmentEndsTheGameAndIsReported)
{
    Game g;
    g.b.sideAction = {0, 1, 0};
    const int v = AddObjective(g.b, Cell(g.b, 4, 5), "Redoubt", 50);
    g.b.vpts[v].holder = 1;
    g.b.activeSide = 2;
    EndSegment(g.b);
    EXPECT_EQ(g.b.gameStatus, GameStatus::Over);
    EXPECT_EQ(g.b.objectiveWinner, 1);
    EXPECT_TRUE(Logged(g.host, "Continental Army holds every objective."));
    EXPECT_EQ(g.host.log.back(), "BATTLE OVER: Continental Army Victory");
    // A new game forgets the win.
    ResetBattleStats(g.b);
    EXPECT_EQ(g.b.objectiveWinner, 0);
}

TEST(Objectives, TheReportAndTheGameBarListThem)
{
    Game g;
    const int hill = AddObjective(g.b, Cell(g.b, 2, 2), "Hill", 60);
    AddObjective(g.b, Cell(g.b, 6, 10), "Ford", 40);
    g.b.vpts[hill].holder = 2;
    const BattleReport r = BattleReportData(g.b);
    const std::vector<std::string> expected = {"Objective Points: 0/100", "Objective Points: 60/100", "Objectives:",
                                               "  Hill (60 pts): British Army", "  Ford (40 pts): not taken"};
    for (const std::string& line : expected)
        EXPECT_NE(std::find(r.lines.begin(), r.lines.end(), line), r.lines.end()) << line;
    const StatusLine s = StatusLineData(g.b);
    EXPECT_EQ(s.objectives, "Objectives: 0 - 60 of 100");
    EXPECT_NE(s.objectivesTip.find("Hill (60): British Army"), std::string::npos);
    EXPECT_NE(s.objectivesTip.find("Ford (40): not taken"), std::string::npos);

    // Without objectives neither says a word about them.
    Game plain;
    const BattleReport p = BattleReportData(plain.b);
    for (const std::string& line : p.lines)
        EXPECT_EQ(line.find("Objective"), std::string::npos) << line;
    EXPECT_EQ(StatusLineData(plain.b).objectives, "");
}

// The computer commanding side 1 (home row 8) with seeded dice; one enemy
// unit at the top of the map, out of contact, so an attacking army advances.
struct ComputerGame {
    BattleState b = MakeTestBattle();
    RecordingHost host;
    SeededDice dice{7};
    ComputerGame(bool attacking)
    {
        b.host = &host;
        b.dice = &dice;
        b.ai.dice = &dice;
        b.windowDice = &dice;
        b.computerSide = 3;
        b.activeSide = 1;
        b.cmndPtsLeft = 6;
        b.sideAction = {0, attacking ? 1 : 0, 1};
        ResetAiState(b);
    }
    int Unit(int side, int type, int row, int col)
    {
        const int u = AddUnit(b, side, type, Cell(b, row, col));
        ComputeZonesOfControl(b);
        return u;
    }
    int Row(int u) const { return b.units[u].hex / b.mapCols; }
};

TEST(Objectives, TheComputerSendsTheNearestUnitThatCanReachAnUndefendedObjective)
{
    for (const bool attacking : {true, false}) {
        SCOPED_TRACE(attacking ? "attacking" : "defending");
        ComputerGame g(attacking);
        const int slow = g.Unit(1, Infantry, 7, 8);
        const int horse = g.Unit(1, Dragoon, 5, 11);
        const int red = g.Unit(2, Infantry, 0, 2);
        const int ford = AddObjective(g.b, Cell(g.b, 5, 8), "Ford", 60);
        const int church = AddObjective(g.b, Cell(g.b, 0, 2), "Church", 40);
        ResetBattleStats(g.b);
        ASSERT_EQ(g.b.vpts[church].holder, 2);

        PlaySegment(g.b, 1);
        // The infantry is nearer but cannot get there this segment; the dragoons can.
        EXPECT_EQ(g.b.units[horse].hex, Cell(g.b, 5, 8));
        EXPECT_EQ(g.b.vpts[ford].holder, 1);
        EXPECT_TRUE(Logged(g.host, "Blue 1 takes Ford for the Continental Army."));
        EXPECT_NE(g.b.units[slow].hex, Cell(g.b, 5, 8));
        // The church the enemy stands on is won by fighting, not by a move.
        EXPECT_EQ(g.b.units[red].hex, Cell(g.b, 0, 2));
        EXPECT_EQ(g.b.vpts[church].holder, 2);
    }
}

TEST(Objectives, TheComputerKeepsTheObjectivesItHoldsWhileItsArmyAdvances)
{
    ComputerGame g(true);
    const int keeper = g.Unit(1, Infantry, 6, 4);
    const int other = g.Unit(1, Infantry, 8, 8);
    g.Unit(2, Infantry, 0, 6);
    const int redoubt = AddObjective(g.b, Cell(g.b, 6, 4), "Redoubt", 50);
    AddObjective(g.b, Cell(g.b, 1, 12), "Mill", 50);
    ResetBattleStats(g.b);
    ASSERT_EQ(g.b.vpts[redoubt].holder, 1);

    PlaySegment(g.b, 1);
    EXPECT_TRUE(Logged(g.host, "Advancing..."));
    EXPECT_LT(g.Row(other), 8) << "the rest of the army advances";
    EXPECT_EQ(g.b.units[keeper].hex, Cell(g.b, 6, 4)) << "the redoubt is not left to the enemy";
    EXPECT_EQ(g.b.vpts[redoubt].holder, 1);

    // A player's area orders keep them too: the centre retreats without it.
    g.b.computerSide = 0;
    g.b.cmndPtsLeft = 6;
    for (unit_struct& u : g.b.units)
        u.actionPointsLeft = u.actionPoints;
    const int before = g.Row(other);
    RetreatOrder(g.b, "AL");
    EXPECT_GT(g.Row(other), before);
    EXPECT_EQ(g.b.units[keeper].hex, Cell(g.b, 6, 4));
}

TEST(Objectives, ADefendingComputerAttacksOnlyWhileTheEnemyHoldsMorePoints)
{
    struct Case {
        const char* what;
        int blueHolds, redHolds; // points of the hill (blue) and the church (red); 0 for nobody
        bool advances;
    };
    const Case cases[] = {
        {"behind on objectives: attacks", 0, 40, true},
        {"as many points: keeps to its defence", 40, 40, false},
        {"ahead: keeps to its defence", 60, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ComputerGame g(false);
        const int a = g.Unit(1, Infantry, 8, 4);
        g.Unit(2, Infantry, 0, 6);
        const int hill = AddObjective(g.b, Cell(g.b, 7, 12), "Hill", c.blueHolds ? c.blueHolds : 40);
        const int church = AddObjective(g.b, Cell(g.b, 0, 6), "Church", c.redHolds);
        g.b.vpts[hill].holder = c.blueHolds ? 1 : 0;
        g.b.vpts[church].holder = 2;
        // The hill is held but nobody stands there to walk back onto it.
        g.b.cmndPtsLeft = 6;
        PlaySegment(g.b, 1);
        EXPECT_EQ(Logged(g.host, "Advancing..."), c.advances);
        EXPECT_EQ(g.Row(a) < 8, c.advances);
    }
}

} // namespace
} // namespace cb
