// Hundreds of seeded computer-versus-computer games on small random battles,
// with the battle checked after every order: no order may leave the battle
// broken, and every game must end.

#include "ai/random_battle.h"
#include "fixtures.h"
#include "game/dice.h"
#include "games/simulation.h"
#include "map/battle_setup.h"
#include "rules/consistency.h"

#include <gtest/gtest.h>

namespace cb {
namespace {

struct SoakTotals {
    int games = 0;
    int wins = 0;
    int draws = 0;
    long orders = 0;
};

// Plays one game of a random battle; a fault fails the test with the seed that shows it.
void PlayRandomGame(std::uint64_t seed, const RandomBattleOptions& opt, SoakTotals& totals)
{
    SimulationHost host(nullptr, true);
    BattleState b = test::MakeTestBattle(opt.rows, opt.cols, 1 + static_cast<int>(seed % 3));
    b.host = &host;
    SeedGame(b, seed);
    MakeRandomBattle(b, opt);
    SetUpLoadedBattle(b, true);
    ASSERT_EQ(CheckConsistency(b), "") << "seed " << seed;
    try {
        const GameOutcome out = PlayComputerGame(b, host);
        ASSERT_GE(out.result, 1) << "seed " << seed << ": the game did not end";
        ASSERT_LE(out.turns, b.maxTurns);
        ++totals.games;
        (out.result == 3 ? totals.draws : totals.wins) += 1;
        totals.orders += host.orders();
    } catch (const std::exception& e) {
        FAIL() << "seed " << seed << ": " << e.what();
    }
}

TEST(Soak, RandomBattlesStayConsistentAndEnd)
{
    SoakTotals totals;
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        RandomBattleOptions opt;
        opt.rows = 6 + static_cast<int>(seed % 5);
        opt.cols = 8 + static_cast<int>(seed % 9);
        opt.unitsPerSide = 3 + static_cast<int>(seed % 10);
        opt.maxTurns = 15;
        PlayRandomGame(seed, opt, totals);
        if (HasFatalFailure())
            return;
    }
    EXPECT_EQ(totals.games, 400);
    // Across this many battles both decisive results and draws occur, and the armies do act.
    EXPECT_GT(totals.wins, 0);
    EXPECT_GT(totals.draws, 0);
    EXPECT_GT(totals.orders, 400L * 20);
}

} // namespace
} // namespace cb
