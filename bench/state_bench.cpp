// The game in progress as a value: copying a shipped battle's game (what a
// planning opponent does for every plan it tries) and its state hash (what
// a record or a network peer checks after every order).

#include "game/battle_file.h"
#include "map/battle_setup.h"
#include "game/state_hash.h"
#include "game/symbol_files.h"
#include "play/segment_flow.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace cb {
namespace {

// Cowpens as a new game shows it, two players at the machine.
std::unique_ptr<BattleState> ShippedGame()
{
    auto b = std::make_unique<BattleState>();
    const std::string game = CB_GAME_DIR;
    b->baseDir = game + "/";
    b->battlePath = game + "/scenarios/cowpens.btl";
    LoadSymbolControls(*b);
    if (!ReadBattleFile(*b))
        return nullptr;
    SetUpLoadedBattle(*b, true);
    b->computerSide = 3;
    b->opMode = "GAME";
    SeedGame(*b, 1);
    StartGame(*b);
    return b;
}

void BM_CopyGame_Cowpens(benchmark::State& state)
{
    const std::unique_ptr<BattleState> start = ShippedGame();
    if (!start) {
        state.SkipWithError("no shipped battles");
        return;
    }
    for (auto _ : state) {
        BattleState copy = *start;
        benchmark::DoNotOptimize(copy.cmndPtsLeft);
    }
}
BENCHMARK(BM_CopyGame_Cowpens)->Unit(benchmark::kMicrosecond);

void BM_StateHash_Cowpens(benchmark::State& state)
{
    const std::unique_ptr<BattleState> start = ShippedGame();
    if (!start) {
        state.SkipWithError("no shipped battles");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(GameStateHash(*start));
}
BENCHMARK(BM_StateHash_Cowpens)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace cb
