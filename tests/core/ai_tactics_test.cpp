// Hard's own close combats: each command point goes to the fight expected to
// gain most; a fight at poor odds is not given, and a leader is kept out of
// a fight that an ordinary unit might risk. Its units in danger: a company
// of one step under the enemy's muskets and a leader beside the enemy step
// out of reach, while a strong company holds its ground. And its aimed
// fire: at the company it may destroy rather than at the nearest.

#include "ai/ai_tactics.h"
#include "map/hexgrid.h"
#include "test_game.h"

#include <gtest/gtest.h>

namespace cb {
namespace {

using namespace cb::test;

struct TacticsTest : ::testing::Test, TestGame {
    int strong, leader, weak;
    TacticsTest()
    {
        b.activeSide = 1;
        b.turn = 5;
        b.cmndPtsLeft = 10;
        dice.fallback = 5;
        // Three fights, each on its own row: full strength against a quarter
        // company (4:1), a leader against his equal (1:1), a quarter company
        // against a full one (1/4).
        strong = AddUnit(b, 1, Infantry, Cell(b, 2, 4));
        AddUnit(b, 2, Infantry, Cell(b, 2, 5));
        b.units[1].strength = 5;
        leader = AddUnit(b, 1, Infantry, Cell(b, 4, 4));
        b.units[leader].isLeader = 1;
        b.units[leader].ldrRating = 2;
        AddUnit(b, 2, Infantry, Cell(b, 4, 5));
        weak = AddUnit(b, 1, Infantry, Cell(b, 6, 4));
        b.units[weak].strength = 5;
        AddUnit(b, 2, Infantry, Cell(b, 6, 5));
    }
};

TEST_F(TacticsTest, FightsOnlyWhereTheOddsPayAndKeepsItsLeaderBack)
{
    EXPECT_GT(AttackGain(b, strong, 1), 0.0);
    EXPECT_LT(AttackGain(b, weak, 5), 0.0);
    // The same fight is worse for a leader than for a company of the line.
    const double asLeader = AttackGain(b, leader, 3);
    b.units[leader].isLeader = 0;
    EXPECT_LT(asLeader, AttackGain(b, leader, 3));
    b.units[leader].isLeader = 1;
    EXPECT_LT(asLeader, 0.0);

    EXPECT_EQ(WeighedAttacks(b, 1, 0.0), 1);
    EXPECT_EQ(b.units[strong].hasAttacked, 1);
    EXPECT_EQ(b.units[leader].hasAttacked, 0);
    EXPECT_EQ(b.units[weak].hasAttacked, 0);
    EXPECT_EQ(b.cmndPtsLeft, 9);
}

TEST_F(TacticsTest, GivesNothingWithoutCommandPoints)
{
    b.cmndPtsLeft = 0;
    EXPECT_EQ(WeighedAttacks(b, 1, 0.0), 0);
    EXPECT_EQ(b.units[strong].hasAttacked, 0);
}

struct ShelterTest : ::testing::Test, TestGame {
    int weak, strong, leader, musket, guard;
    ShelterTest()
    {
        b.activeSide = 1;
        b.turn = 5;
        b.cmndPtsLeft = 10;
        dice.fallback = 5;
        // A quarter company and a full one, each at the edge of an enemy
        // company's musket range; a leader beside an enemy company.
        weak = AddUnit(b, 1, Infantry, Cell(b, 1, 4));
        b.units[weak].strength = 5;
        musket = AddUnit(b, 2, Infantry, Cell(b, 1, 8));
        strong = AddUnit(b, 1, Infantry, Cell(b, 7, 4));
        AddUnit(b, 2, Infantry, Cell(b, 7, 8));
        leader = AddUnit(b, 1, Dragoon, Cell(b, 4, 12));
        b.units[leader].isLeader = 1;
        b.units[leader].strength = 10;
        guard = AddUnit(b, 2, Infantry, Cell(b, 4, 13));
    }
    int DistanceTo(int unit, int enemy) const { return HexDistance(b, b.units[unit].hex, b.units[enemy].hex); }
};

TEST_F(ShelterTest, StepsTheWeakAndTheLeaderOutOfReachAndLeavesTheStrong)
{
    ASSERT_EQ(DistanceTo(weak, musket), 4);
    const int strongAt = b.units[strong].hex;
    EXPECT_EQ(ShelterUnits(b, 1), 2);
    EXPECT_GT(DistanceTo(weak, musket), 4); // beyond the musket's range
    EXPECT_GT(DistanceTo(leader, guard), 2); // beyond a move and an attack
    EXPECT_EQ(b.units[strong].hex, strongAt);
    EXPECT_EQ(b.cmndPtsLeft, 8);
    // Once out of reach they stay.
    b.units[weak].actionPointsLeft = b.units[weak].actionPoints;
    b.units[leader].actionPointsLeft = b.units[leader].actionPoints;
    EXPECT_EQ(ShelterUnits(b, 1), 0);
}

TEST_F(ShelterTest, TheNearestDangerFirstWhilePointsLast)
{
    b.cmndPtsLeft = 1;
    const int weakAt = b.units[weak].hex;
    EXPECT_EQ(ShelterUnits(b, 1), 1);
    EXPECT_GT(DistanceTo(leader, guard), 2); // next to the enemy: the greater threat
    EXPECT_EQ(b.units[weak].hex, weakAt);
    EXPECT_EQ(b.cmndPtsLeft, 0);
    EXPECT_EQ(ShelterUnits(b, 1), 0);
}

TEST_F(ShelterTest, WideAlsoStepsBackACompanyOfTwoStepsNearTheEnemy)
{
    b.units[strong].strength = 10; // two steps
    const int charger = AddUnit(b, 2, Infantry, Cell(b, 7, 6));
    ASSERT_EQ(DistanceTo(strong, charger), 2);
    const int strongAt = b.units[strong].hex;
    ShelterUnits(b, 1);
    EXPECT_EQ(b.units[strong].hex, strongAt);
    ShelterUnits(b, 1, true);
    EXPECT_GT(DistanceTo(strong, charger), 2);
}

TEST(AimedFireTest, ShootsAtTheCompanyItMayDestroyRatherThanTheNearest)
{
    TestGame g;
    BattleState& b = g.b;
    b.activeSide = 1;
    b.turn = 5;
    b.cmndPtsLeft = 10;
    g.dice.fallback = 11; // every die hits
    const int firer = AddUnit(b, 1, Infantry, Cell(b, 4, 4));
    const int nearest = AddUnit(b, 2, Infantry, Cell(b, 4, 6));
    const int weak = AddUnit(b, 2, Infantry, Cell(b, 1, 5));
    b.units[weak].strength = 5;
    ASSERT_LT(HexDistance(b, b.units[firer].hex, b.units[nearest].hex),
              HexDistance(b, b.units[firer].hex, b.units[weak].hex));
    EXPECT_EQ(AimedFire(b, 1), 1);
    EXPECT_EQ(b.units[weak].status, OutOfPlay);
    EXPECT_EQ(b.units[nearest].losses, 0);
    EXPECT_EQ(b.cmndPtsLeft, 9);
}

} // namespace
} // namespace cb
