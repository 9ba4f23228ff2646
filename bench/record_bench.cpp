// The battle record of a whole shipped battle: checking it ("replay
// --check": played again from the battle file and compared with the saved
// game), as the core does it and as the whole command does it with its
// files; and what the record adds to the saved game (counters "record_bytes"
// and "orders").

#include "app/cli/battle_loading.h"
#include "app/cli/commands.h"
#include "game/file_util.h"
#include "game/saved_game.h"
#include "games/simulation.h"
#include "map/battle_setup.h"
#include "play/record_check.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace cb {
namespace {

namespace fs = std::filesystem;

struct RecordedGame {
    std::unique_ptr<BattleState> battle; // as read from its file
    Bytes saved;                         // the finished game with its record
    std::size_t withoutRecord = 0;       // the same saved game without it
    int orders = 0;
};

// A whole game of a shipped battle, the computer on both sides, seed 1.
std::unique_ptr<RecordedGame> PlayShipped(const std::string& file)
{
    auto r = std::make_unique<RecordedGame>();
    r->battle = std::make_unique<BattleState>();
    if (!ReadBattleForPlay(*r->battle, std::string(CB_GAME_DIR) + "/scenarios/" + file, "bench"))
        return nullptr;
    BattleState game = *r->battle;
    SetUpLoadedBattle(game, true);
    SeedGame(game, 1);
    SimulationHost host;
    PlayComputerGame(game, host);
    r->saved = EncodeSavedGame(game);
    r->orders = game.record.orderCount();
    game.record = BattleRecord();
    r->withoutRecord = EncodeSavedGame(game).size();
    return r;
}

void Counters(benchmark::State& state, const RecordedGame& g)
{
    state.counters["record_bytes"] = static_cast<double>(g.saved.size() - g.withoutRecord);
    state.counters["orders"] = g.orders;
}

void BM_ReplayCheck(benchmark::State& state, const char* file)
{
    const std::unique_ptr<RecordedGame> g = PlayShipped(file);
    if (!g) {
        state.SkipWithError("no shipped battles");
        return;
    }
    for (auto _ : state) {
        const RecordCheck r = CheckSavedGameRecord(*g->battle, g->saved);
        if (!r.matches) {
            state.SkipWithError(r.summary.c_str());
            return;
        }
    }
    Counters(state, *g);
}
BENCHMARK_CAPTURE(BM_ReplayCheck, Cowpens, "cowpens.btl")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReplayCheck, Brandywine, "brandywine.btl")->Unit(benchmark::kMillisecond);
// The longest game of the shipped battles with seed 1 (35 turns).
BENCHMARK_CAPTURE(BM_ReplayCheck, KingsMountain, "kings mountain.btl")->Unit(benchmark::kMillisecond);

// The whole command: the saved game and the battle read from their files.
void BM_ReplayCommand_Cowpens(benchmark::State& state)
{
    const std::unique_ptr<RecordedGame> g = PlayShipped("cowpens.btl");
    if (!g) {
        state.SkipWithError("no shipped battles");
        return;
    }
    const fs::path dir = fs::temp_directory_path() / ("cb_replay_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "cowpens.cgme").string();
    WriteFileAtomically(path, g->saved);
    const std::string battle = std::string(CB_GAME_DIR) + "/scenarios/cowpens.btl";
    std::ostringstream quiet;
    std::streambuf* out = std::cout.rdbuf(quiet.rdbuf());
    for (auto _ : state) {
        if (RunReplay({path, "--check", "--battle", battle}) != 0) {
            state.SkipWithError("the record does not match");
            break;
        }
        quiet.str("");
    }
    std::cout.rdbuf(out);
    fs::remove_all(dir);
    Counters(state, *g);
}
BENCHMARK(BM_ReplayCommand_Cowpens)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace cb
