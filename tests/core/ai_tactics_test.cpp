// Hard's own close combats: each command point goes to the fight expected to
// gain most; a fight at poor odds is not given, and a leader is kept out of
// a fight that an ordinary unit might risk.

#include "ai/ai_tactics.h"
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

} // namespace
} // namespace cb
