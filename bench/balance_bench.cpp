// Speed of the balance check: 1,000 computer-versus-computer games of a
// 16 x 9 battle with 40 units, on one worker and on two (the two cores of
// the machine the goal is set for), as "Balance Check..." and "simulate" play
// them.

#include "battle_16x9.h"
#include "game/dice.h"
#include "games/balance.h"
#include "map/battle_setup.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace cb {
namespace {

// The battle of the whole-battle benchmark (bench/rules_bench.cpp), with
// its weakened and disordered units; or, `fresh`, as a designer saves it and
// the balance check reads it back: every unit ready at full strength, so the
// games last longer.
std::unique_ptr<BattleState> Battle16x9With40Units(bool fresh)
{
    SeededDice dice(5);
    auto b = std::make_unique<BattleState>(bench::Battle16x9With40Units(dice));
    if (!fresh) {
        SetUpLoadedBattle(*b, true);
        b->dice = nullptr; // its own dice again
        return b;
    }
    b->opMode = "EDIT";
    b->gameStatus = GameStatus::NoBattle;
    auto prepared = PrepareBattleForPlay(*b);
    prepared->dice = nullptr;
    return prepared;
}

void BalanceCheckGames(benchmark::State& state)
{
    const std::unique_ptr<BattleState> battle = Battle16x9With40Units(state.range(1) != 0);
    BalanceOptions opt;
    opt.games = static_cast<int>(state.range(2));
    opt.workers = static_cast<int>(state.range(0));
    double turns = 0;
    for (auto _ : state) {
        const BalanceResult r = RunBalance(*battle, opt);
        benchmark::DoNotOptimize(r.turnSum);
        turns = r.MeanTurns();
    }
    state.counters["mean_turns"] = turns;
}
// Arguments: workers, fresh battle (1) or the whole-battle benchmark's (0), games.
BENCHMARK(BalanceCheckGames)
    ->Args({1, 0, 1000})
    ->Args({2, 0, 1000})
    ->Args({1, 1, 1000})
    ->Args({2, 1, 1000})
    ->Args({1, 1, 50}) // for counting instructions
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace cb
