// Speed of the computer opponent and the rules under it: one computer segment
// on the standard 16 x 9 map with 40 units, a whole computer-versus-computer
// battle on that map, and one segment on a 100 x 100 map with 400 units.

#include "../tests/core/fixtures.h"
#include "battle_16x9.h"
#include "ai/ai_driver.h"
#include "ai/random_battle.h"
#include "game/dice.h"
#include "games/simulation.h"
#include "map/battle_setup.h"
#include "play/segment_flow.h"
#include "rules/turn.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace cb {
namespace {

// A random battle of rows x cols with `perSide` units a side, begun with the
// computer commanding nobody and played by hand for `segments` segments so
// that the armies have met.
std::unique_ptr<BattleState> MakeBattle(int rows, int cols, int perSide, int segments, SeededDice& dice)
{
    auto b = std::make_unique<BattleState>(test::MakeTestBattle(rows, cols));
    b->dice = &dice;
    RandomBattleOptions opt;
    opt.rows = rows;
    opt.cols = cols;
    opt.unitsPerSide = perSide;
    opt.maxTurns = 30;
    MakeRandomBattle(*b, opt);
    for (int s = 1; s <= 2; ++s) {
        b->sideAction[s] = 1; // both attack, so they close in
        b->aiStyle[s] = 0;
    }
    SetUpLoadedBattle(*b, true);
    b->computerSide = 3;
    StartGame(*b);
    for (int i = 0; i < segments && b->gameStatus == GameStatus::InProgress; ++i) {
        PlaySegment(*b, b->activeSide);
        EndSegment(*b);
    }
    return b;
}

void PlayOneSegment(benchmark::State& state, int rows, int cols, int perSide, int segments)
{
    SeededDice dice(2024);
    const std::unique_ptr<BattleState> start = MakeBattle(rows, cols, perSide, segments, dice);
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<BattleState>(*start);
        SeedGame(*b, 77);
        state.ResumeTiming();
        PlaySegment(*b, b->activeSide);
        benchmark::DoNotOptimize(b->cmndPtsLeft);
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
}

// 16 x 9, 40 units, after two turns of play.
void BM_PlaySegment_16x9_40Units(benchmark::State& state) { PlayOneSegment(state, 9, 16, 20, 4); }
BENCHMARK(BM_PlaySegment_16x9_40Units)->Unit(benchmark::kMillisecond);

// 100 x 100, 400 units, at the start and after the armies have closed in.
void BM_PlaySegment_100x100_400Units_Start(benchmark::State& state) { PlayOneSegment(state, 100, 100, 200, 0); }
BENCHMARK(BM_PlaySegment_100x100_400Units_Start)->Unit(benchmark::kMillisecond);

void BM_PlaySegment_100x100_400Units_Contact(benchmark::State& state)
{
    PlayOneSegment(state, 100, 100, 200, 40);
}
BENCHMARK(BM_PlaySegment_100x100_400Units_Contact)->Unit(benchmark::kMillisecond);

// A whole computer-versus-computer battle on 16 x 9 with 40 units.
void BM_WholeBattle_16x9_40Units(benchmark::State& state)
{
    SeededDice dice(5);
    auto start = std::make_unique<BattleState>(bench::Battle16x9With40Units(dice));
    SetUpLoadedBattle(*start, true);
    SimulationHost host;
    std::uint64_t seed = 1;
    long turns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<BattleState>(*start);
        b->record.wanted = false; // as simulate and the balance check play it
        SeedGame(*b, seed++);
        state.ResumeTiming();
        const GameOutcome out = PlayComputerGame(*b, host);
        turns += out.turns;
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
    state.counters["turns"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeBattle_16x9_40Units)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace cb
