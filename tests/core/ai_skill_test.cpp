// The computer's skills and styles: Easy and Hard play whole games that stay
// sound; Hard's choice of plan depends only on what its side knows (never on
// the game's dice) and not on how many threads weigh it; the new game's style
// goes to the computer's sides only, and a chaotic computer draws its style
// from its own dice.

#include "ai/ai_driver.h"
#include "ai/ai_hard.h"
#include "ai/ai_skill.h"
#include "ai/random_battle.h"
#include "fixtures.h"
#include "game/dice.h"
#include "game/state_hash.h"
#include "games/simulation.h"
#include "map/battle_setup.h"
#include "play/segment_flow.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace cb {
namespace {

// A small random battle set up for play, with nobody at the controls.
BattleState RandomBattle(std::uint64_t seed, int unitsPerSide = 6)
{
    BattleState b = test::MakeTestBattle(9, 16);
    SeedGame(b, seed);
    RandomBattleOptions opt;
    opt.unitsPerSide = unitsPerSide;
    MakeRandomBattle(b, opt);
    SetUpLoadedBattle(b, true);
    return b;
}

// The same battle some segments into a game, the armies in contact.
BattleState GameUnderWay(std::uint64_t seed, int segments)
{
    BattleState b = RandomBattle(seed);
    b.computerSide = 3;
    b.opMode = "GAME";
    StartGame(b);
    for (int i = 0; i < segments && b.gameStatus == GameStatus::InProgress; ++i) {
        PlaySegment(b, b.activeSide);
        EndSegment(b);
    }
    return b;
}

// Hard weighs little in these tests, on one thread, and as usual after them.
struct LightHard {
    HardEffort before = DefaultHardEffort();
    LightHard() { SetDefaultHardEffort(HardEffort{2, 1}); }
    ~LightHard() { SetDefaultHardEffort(before); }
};

TEST(AiSkill, EverySkillPlaysWholeSoundGames)
{
    const LightHard light;
    for (Skill one : {Skill::Easy, Skill::Normal, Skill::Hard}) {
        for (std::uint64_t seed : {3u, 8u}) {
            SCOPED_TRACE(std::string(SkillName(one)) + " seed " + std::to_string(seed));
            SimulationHost host(nullptr, true); // the battle is checked after every order
            BattleState b = RandomBattle(seed);
            SetSideSkill(b, 1, one);
            SetSideSkill(b, 2, seed == 3 ? Skill::Normal : Skill::Hard);
            try {
                const GameOutcome out = PlayComputerGame(b, host);
                EXPECT_GE(out.result, 1);
            } catch (const std::exception& e) {
                FAIL() << e.what();
            }
        }
    }
}

TEST(AiSkill, HardDecidesWithoutTheGamesDiceAndOnAnyNumberOfThreads)
{
    for (std::uint64_t seed : {4u, 9u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        BattleState b = GameUnderWay(seed, 5);
        ASSERT_EQ(b.gameStatus, GameStatus::InProgress);
        const int side = b.activeSide;
        // Both weighings of a segment: at its start, and after its early phases.
        auto weigh = [&](BattleState& at, int threads) {
            const HardChoice early = WeighEarlyPlans(at, side, HardEffort{3, threads});
            BattleState mid = at;
            mid.dice = nullptr;
            ComputerScope acting(mid);
            SegmentContext ctx;
            PlayEarlyPhases(mid, side, SegmentPlan{}, ctx);
            const HardChoice late = WeighLatePlans(mid, side, ctx, HardEffort{3, threads});
            std::vector<long long> scores = early.score;
            scores.insert(scores.end(), late.score.begin(), late.score.end());
            EXPECT_EQ(early.playouts, 3 * static_cast<int>(HardEarlyPlans().size()));
            EXPECT_EQ(late.playouts, 3 * static_cast<int>(HardLatePlans().size()));
            return scores;
        };
        const std::uint64_t before = GameStateHash(b);
        const std::vector<long long> alone = weigh(b, 1);
        // The plans do play differently.
        EXPECT_NE(*std::min_element(alone.begin(), alone.end()), *std::max_element(alone.begin(), alone.end()));
        EXPECT_EQ(GameStateHash(b), before) << "weighing the plans changed the game";

        // Other dice for the game from here on: the same weighing, and not
        // one number drawn from them.
        ScriptedDice other;
        other.fallback = 97;
        b.dice = &other;
        const std::uint64_t otherSeedBefore = GameSeed(b);
        const HardChoice otherEarly = WeighEarlyPlans(b, side, HardEffort{3, 1});
        EXPECT_EQ(other.draws, 0) << "the play-outs drew from the game's dice";
        EXPECT_EQ(GameSeed(b), otherSeedBefore);
        EXPECT_EQ(otherEarly.score, std::vector<long long>(alone.begin(), alone.begin() + otherEarly.score.size()));
        b.dice = nullptr;

        // Play-outs spread over threads sum to the same scores.
        EXPECT_EQ(weigh(b, 4), alone);
    }
}

TEST(AiSkill, TheChosenStyleGoesToTheComputersSidesOnly)
{
    BattleState b = RandomBattle(2);
    b.aiStyle = {0, 0, 2};
    b.computerSide = 1;
    b.newGameAiStyle = 2; // Aggressive
    ApplyNewGameStyle(b);
    EXPECT_EQ(b.aiStyle[1], 1);
    EXPECT_EQ(b.aiStyle[2], 2);
    SetSideSkill(b, 1, Skill::Hard);
    b.sideName[1] = "British Army";
    EXPECT_EQ(ComputerDescription(b), "Computer: British Army, Hard, Aggressive");
    b.newGameAiStyle = 0;
    b.computerSide = 4;
    ApplyNewGameStyle(b); // the battle's own: nothing changes
    EXPECT_EQ(b.aiStyle[1], 1);
    EXPECT_EQ(ComputerDescription(b),
              "Computer: British Army, Hard, Aggressive; " + b.sideName[2] + ", Normal, Cautious");
    b.computerSide = 3;
    EXPECT_EQ(ComputerDescription(b), "");
}

TEST(AiSkill, AChaoticComputerDrawsItsStyleFromItsOwnDice)
{
    BattleState b = RandomBattle(6);
    b.computerSide = 4;
    b.newGameAiStyle = kChaoticStyle;
    b.opMode = "GAME";
    StartGame(b); // plays the whole game
    ASSERT_EQ(b.gameStatus, GameStatus::Over);
    EXPECT_GE(b.aiStyle[1], 0);
    EXPECT_LE(b.aiStyle[2], 2);
    EXPECT_EQ(StyleName(b, 1), "Chaotic");

    // The styles come from the computer's dice, seeded with the game: the
    // same seed plays the same game.
    BattleState again = RandomBattle(6);
    again.computerSide = 4;
    again.newGameAiStyle = kChaoticStyle;
    again.opMode = "GAME";
    StartGame(again);
    EXPECT_EQ(GameStateHash(again), GameStateHash(b));
}

TEST(AiSkill, SkillsHaveNames)
{
    EXPECT_EQ(ParseSkill("hard"), Skill::Hard);
    EXPECT_EQ(ParseSkill("Easy"), Skill::Easy);
    EXPECT_EQ(ParseSkill("NORMAL"), Skill::Normal);
    EXPECT_FALSE(ParseSkill("expert"));
    EXPECT_FALSE(ParseSkill(""));
}

} // namespace
} // namespace cb
