// Random battles: the same seed makes the same battle, units stand on
// passable ground of their own side's rows, and across seeds every unit type,
// class and either upper side appear.

#include "ai/random_battle.h"
#include "fixtures.h"
#include "game/dice.h"
#include "rules/consistency.h"

#include <gtest/gtest.h>

#include <set>

namespace cb {
namespace {

using namespace test;

// The given dice are reseeded first, so the battle depends only on the seed and the options. The
// returned battle keeps a pointer to the dice, so the dice must outlive it.
BattleState Random(std::uint64_t seed, const RandomBattleOptions& opt, SeededDice& dice)
{
    dice.Seed(seed);
    BattleState b = MakeTestBattle();
    b.dice = &dice;
    MakeRandomBattle(b, opt);
    return b;
}

TEST(AiRandomBattle, SameSeedSameBattle)
{
    // Two separate generators with the same seed show that nothing but the seed feeds the battle.
    SeededDice d1, d2;
    RandomBattleOptions opt;
    opt.rows = 12;
    opt.cols = 20;
    opt.unitsPerSide = 10;
    const BattleState a = Random(9, opt, d1);
    const BattleState b = Random(9, opt, d2);
    EXPECT_EQ(a.units, b.units);
    EXPECT_EQ(a.cells, b.cells);
    EXPECT_EQ(a.upperMapSide, b.upperMapSide);
    EXPECT_EQ(a.mapRows, 12);
    EXPECT_EQ(a.mapCols, 20);
    // 12 rows times 20 columns gives 240 cells.
    EXPECT_EQ(a.cells.size(), 240);
}

TEST(AiRandomBattle, UnitsStandOnPassableGroundOfTheirHomeRows)
{
    SeededDice dice;
    std::set<int> types, classes, uppers;
    bool leader = false, weakened = false;
    // One generator serves all 40 seeds and is reseeded for each battle.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        RandomBattleOptions opt;
        opt.unitsPerSide = 8;
        const BattleState b = Random(seed, opt, dice);
        ASSERT_EQ(CheckConsistency(b), "") << "seed " << seed;
        uppers.insert(b.upperMapSide);
        // Indexed by side, 1 or 2; slot 0 stays unused.
        int perSide[3] = {0, 0, 0};
        for (const unit_struct& u : b.units) {
            ++perSide[u.side];
            const int row = u.hex / b.mapCols;
            // The upper side's units stand in rows 0 to 2, the other side's in row 6 or below.
            if (u.side == b.upperMapSide)
                EXPECT_LT(row, 3) << "seed " << seed;
            else
                EXPECT_GE(row, 6) << "seed " << seed;
            // The ground layer of the unit's cell must have a move type above 0.
            EXPECT_GT(b.tec[b.cells[u.hex].terrain[0]].moveType, 0);
            // Every unit starts on the cell it was placed on, and its battle group is valid and of
            // its own side.
            EXPECT_EQ(u.startHex, u.hex);
            EXPECT_TRUE(b.btlGroups.valid(u.btlGroup));
            EXPECT_EQ(b.btlGroups[u.btlGroup].side, u.side);
            types.insert(u.unitType);
            classes.insert(u.unitClass);
            leader = leader || u.isLeader;
            weakened = weakened || u.losses > 0;
        }
        EXPECT_EQ(perSide[1], 8);
        EXPECT_EQ(perSide[2], 8);
        for (int s = 1; s <= 2; ++s)
            EXPECT_TRUE(b.capturesNeeded[s] >= 1 && b.capturesNeeded[s] <= 12);
    }
    // The sets are filled across all 40 seeds, so each type, class and upper side must come up at
    // least once.
    EXPECT_EQ(types, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(classes, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(uppers, (std::set<int>{1, 2}));
    EXPECT_TRUE(leader);
    EXPECT_TRUE(weakened);
}

TEST(AiRandomBattle, OddRequestsStayWithinTheMap)
{
    SeededDice dice(4);
    struct Case {
        int rows, cols, perSide;
    } cases[] = {{1, 1, 5}, {500, 3, 2}, {9, 16, 1000}, {9, 16, -3}};
    // A 1 by 1 map, a very tall and narrow map, a huge unit count and a negative one must still
    // give a consistent battle with no more units than cells.
    for (const Case& c : cases) {
        BattleState b = MakeTestBattle();
        b.dice = &dice;
        RandomBattleOptions opt;
        opt.rows = c.rows;
        opt.cols = c.cols;
        opt.unitsPerSide = c.perSide;
        MakeRandomBattle(b, opt);
        EXPECT_EQ(CheckConsistency(b), "") << c.rows << " x " << c.cols;
        EXPECT_LE(b.units.size(), b.cellCount);
    }
    // A terrain set without ground gives a bare map and no units.
    BattleState bare;
    // Default options are used here, on a battle that has no terrain set.
    bare.dice = &dice;
    MakeRandomBattle(bare);
    EXPECT_EQ(bare.units.size(), 0);
    EXPECT_EQ(CheckConsistency(bare), "");
}

} // namespace
} // namespace cb
