// Time of one Hard segment: the computer weighing its plans by play-outs (its
// usual effort) and playing the segment, on one thread and on two (the two
// cores of the machine the goal is set for), on shipped battles some
// segments in and on a 100 x 100 map with 400 units.

#include "../tests/core/fixtures.h"
#include "ai/ai_driver.h"
#include "ai/ai_hard.h"
#include "ai/random_battle.h"
#include "game/battle_file.h"
#include "game/dice.h"
#include "game/symbol_files.h"
#include "map/battle_setup.h"
#include "play/segment_flow.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace cb {
namespace {

// A game with nobody at the controls, played `segments` segments on by the
// Normal opponent, so that the armies are in contact.
void PlayOn(BattleState& b, int segments)
{
    b.computerSide = 3;
    b.opMode = "GAME";
    StartGame(b);
    for (int i = 0; i < segments && b.gameStatus == GameStatus::InProgress; ++i) {
        PlaySegment(b, b.activeSide);
        EndSegment(b);
    }
}

std::unique_ptr<BattleState> ShippedGame(const std::string& file, int segments)
{
    auto b = std::make_unique<BattleState>();
    const std::string game = CB_GAME_DIR;
    b->baseDir = game + "/";
    b->battlePath = game + "/scenarios/" + file;
    LoadSymbolControls(*b);
    if (!ReadBattleFile(*b))
        return nullptr;
    SetUpLoadedBattle(*b, true);
    SeedGame(*b, 1);
    PlayOn(*b, segments);
    return b;
}

std::unique_ptr<BattleState> LargeGame(int segments)
{
    auto b = std::make_unique<BattleState>(test::MakeTestBattle(100, 100));
    SeedGame(*b, 5);
    RandomBattleOptions opt;
    opt.rows = 100;
    opt.cols = 100;
    opt.unitsPerSide = 200;
    opt.maxTurns = 30;
    MakeRandomBattle(*b, opt);
    SetUpLoadedBattle(*b, true);
    PlayOn(*b, segments);
    return b;
}

void HardSegment(benchmark::State& state, const BattleState& b)
{
    const HardEffort before = DefaultHardEffort();
    SetDefaultHardEffort(HardEffort{kHardPlayoutsPerPlan, static_cast<int>(state.range(0))});
    for (auto _ : state) {
        state.PauseTiming();
        BattleState c = b;
        state.ResumeTiming();
        PlaySegment(c, c.activeSide, Skill::Hard);
        benchmark::DoNotOptimize(c.cmndPtsLeft);
    }
    SetDefaultHardEffort(before);
}

void BM_HardSegment_Cowpens(benchmark::State& state)
{
    const std::unique_ptr<BattleState> b = ShippedGame("cowpens.btl", 6);
    if (!b) {
        state.SkipWithError("no shipped battles");
        return;
    }
    HardSegment(state, *b);
}
BENCHMARK(BM_HardSegment_Cowpens)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HardSegment_Guilford(benchmark::State& state)
{
    const std::unique_ptr<BattleState> b = ShippedGame("guilford.btl", 6);
    if (!b) {
        state.SkipWithError("no shipped battles");
        return;
    }
    HardSegment(state, *b);
}
BENCHMARK(BM_HardSegment_Guilford)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HardSegment_100x100With400Units(benchmark::State& state)
{
    const std::unique_ptr<BattleState> b = LargeGame(10);
    HardSegment(state, *b);
}
BENCHMARK(BM_HardSegment_100x100With400Units)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
} // namespace cb
