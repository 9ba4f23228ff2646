// The numbers behind the computer opponent's choices: the advance score, the
// resupply, reinforcement and entrenchment likelihoods, weak units falling
// back and the defensive shuffle.

#include "ai/ai_evaluation.h"
#include "fixtures.h"
#include "game/dice.h"
#include "map/movement.h"

#include <gtest/gtest.h>

namespace cb {
namespace {

using namespace test;

// Side 1 (lower half, home row 8) against side 2 (upper half, home row 0).
struct Fixture {
    BattleState b = MakeTestBattle();
    ScriptedDice dice;
    Fixture()
    {
        b.dice = &dice;
        b.ai.dice = &dice; // the computer's decisions draw from the same script
        b.activeSide = 1;
        b.cmndPtsLeft = 6;
    }
    int Unit(int side, int type, int row, int col, int cls = Veteran)
    {
        const int u = AddUnit(b, side, type, Cell(b, row, col), cls);
        ComputeZonesOfControl(b);
        return u;
    }
};

TEST(AiEvaluation, AdvanceScoreFollowsStageTurnEngagementAndStrength)
{
    struct Case {
        int stage, turn, pctFire, pctMelee, advanced;
        int ownUnits, avgDist; // own units of 20 points against one enemy unit
        int expected;
    } cases[] = {
        {1, 3, 0, 0, 0, 1, 5, 145},          // out of contact: advance almost surely
        {1, 2, 0, 60, 0, 1, 5, -20},         // most units in contact: hold
        {2, 1, 40, 0, 1, 1, 5, -5},          // advanced last time: fire counted twice
        {1, 1, 80, 0, 0, 1, 5, -15},         // heavy fire in the first turn
        {3, 4, 20, 10, 0, 1, 5, 55},         // 30 + 20 - 5 - 10 + 20
        {1, 1, 0, 0, 0, 3, 4, 135 + 99},     // more than twice the enemy's strength
        {1, 1, 0, 0, 0, 3, 3, 135 + 66},
        {1, 1, 0, 0, 0, 3, 2, 135 + 33},
        {1, 1, 0, 0, 0, 3, 1, 135},
        {1, 1, 0, 0, 0, 2, 4, 135},          // exactly twice: no bonus
    };
    for (const Case& c : cases) {
        Fixture f;
        for (int i = 0; i < c.ownUnits; ++i)
            f.Unit(1, Infantry, 8, i);
        f.Unit(2, Infantry, 0, 0);
        f.b.turn = c.turn;
        f.b.ai.aiStage[1] = c.stage;
        f.b.ai.pctFire = c.pctFire;
        f.b.ai.pctMelee = c.pctMelee;
        f.b.ai.aiAdvanced[1] = c.advanced;
        f.b.ai.aiAvgDist[1] = c.avgDist;
        EXPECT_EQ(AdvanceScore(f.b, 1), c.expected)
            << "stage " << c.stage << " turn " << c.turn << " fire " << c.pctFire << " melee " << c.pctMelee
            << " own units " << c.ownUnits << " dist " << c.avgDist;
    }
}

TEST(AiEvaluation, ResupplyAndReinforceChances)
{
    struct Case {
        int type, cls, losses, ammo, leader;
        bool attacking;
        int resupply, reinforce;
    } cases[] = {
        // full militia skirmisher, no ammunition, defending
        {Skirmisher, Militia, 0, 0, 0, false, 80, 20},
        // crack infantry with two steps left, attacking
        {Infantry, Crack, 10, 1, 0, true, 0, 40},
        // one-step veteran infantry, attacking: reinforcement never below 5
        {Infantry, Veteran, 15, 1, 0, true, -10, 15},
        {Infantry, Militia, 15, 1, 0, true, -20, 5},
        // a leader of three steps, defending
        {Dragoon, Veteran, 5, 0, 1, false, 90, 45},
    };
    for (const Case& c : cases) {
        Fixture f;
        const int u = f.Unit(1, c.type, 8, 3, c.cls);
        f.b.units[u].losses = c.losses;
        f.b.units[u].ammo = c.ammo;
        f.b.units[u].isLeader = c.leader;
        EXPECT_EQ(ResupplyChance(f.b, u, c.attacking), c.resupply) << "type " << c.type << " class " << c.cls;
        EXPECT_EQ(ReinforceChance(f.b, u, c.attacking), c.reinforce) << "type " << c.type << " class " << c.cls;
    }
}

TEST(AiEvaluation, EntrenchScoreGrowsWithDistanceAndForEarlyLeaders)
{
    struct Case {
        int enemyRow; // the unit stands in row 8, column 3; the enemy in the same column
        int leader, stage, expected;
    } cases[] = {
        {3, 0, 1, 120}, // five cells away: never entrenches
        {6, 0, 1, 70},  // two cells: 29 %
        {7, 1, 1, 100}, // an early leader hardly ever
        {5, 1, 2, 120}, // 70 + 30 + 20
        {6, 1, 3, 70},
    };
    for (const Case& c : cases) {
        Fixture f;
        const int u = f.Unit(1, Infantry, 8, 3);
        f.b.units[u].isLeader = c.leader;
        f.Unit(2, Infantry, c.enemyRow, 3);
        EXPECT_EQ(EntrenchScore(f.b, u, c.stage), c.expected) << "enemy row " << c.enemyRow;
    }
    Fixture lonely;
    const int u = lonely.Unit(1, Infantry, 8, 3);
    EXPECT_GT(EntrenchScore(lonely.b, u, 3), 99);
}

TEST(AiEvaluation, WeakUnitNextToEnemyAlwaysFallsBack)
{
    Fixture f;
    const int weak = f.Unit(1, Infantry, 5, 5);
    f.b.units[weak].losses = 15; // one step
    f.Unit(2, Infantry, 4, 5);
    ComputeZonesOfControl(f.b);
    f.dice.fallback = 99; // the worst d100 still falls back at a chance of 110
    const int before = f.b.units[weak].hex;
    FallBackWeakUnits(f.b, 1);
    EXPECT_NE(f.b.units[weak].hex, before);
    EXPECT_EQ(f.b.cmndPtsLeft, 5);
}

TEST(AiEvaluation, StrongUnitEndsTheFallBackScan)
{
    Fixture f;
    f.Unit(1, Infantry, 6, 1);          // strong, examined first: the scan ends here
    const int weak = f.Unit(1, Infantry, 5, 5);
    f.b.units[weak].losses = 15;
    f.Unit(2, Infantry, 4, 5);
    const int before = f.b.units[weak].hex;
    FallBackWeakUnits(f.b, 1);
    EXPECT_EQ(f.b.units[weak].hex, before);
    EXPECT_EQ(f.b.cmndPtsLeft, 6);
}

TEST(AiEvaluation, FallingBackNeedsACommandPoint)
{
    Fixture f;
    const int weak = f.Unit(1, Infantry, 5, 5);
    f.b.units[weak].losses = 15;
    f.Unit(2, Infantry, 4, 5);
    f.b.cmndPtsLeft = 0;
    const int before = f.b.units[weak].hex;
    FallBackWeakUnits(f.b, 1);
    EXPECT_EQ(f.b.units[weak].hex, before);
}

TEST(AiEvaluation, DefenderOnItsStartingCellNeverShuffles)
{
    Fixture f;
    const int u = f.Unit(1, Infantry, 6, 6); // open ground, but its starting cell
    Paint(f.b, Cell(f.b, 6, 7), kTown, 1);
    DefensiveShuffle(f.b, 1);
    EXPECT_EQ(f.b.units[u].hex, Cell(f.b, 6, 6));
}

TEST(AiEvaluation, DefenderPushedIntoOpenGroundStepsToBetterGround)
{
    Fixture f;
    const int u = f.Unit(1, Infantry, 6, 6);
    f.b.units[u].startHex = Cell(f.b, 8, 0); // pushed off its starting cell
    const int town = Cell(f.b, 6, 7);
    const int contested = Cell(f.b, 5, 5);
    Paint(f.b, town, kTown, 1);
    Paint(f.b, contested, kWoods, 1);        // better ground, but next to an enemy
    f.Unit(2, Infantry, 4, 4);
    DefensiveShuffle(f.b, 1);
    EXPECT_EQ(f.b.units[u].hex, town);
    EXPECT_EQ(f.b.cmndPtsLeft, 5);
}

} // namespace
} // namespace cb
