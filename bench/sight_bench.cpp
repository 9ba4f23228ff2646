// What a side sees under Visibility "Upon Detection", worked out again after
// one move: on a shipped 16 x 9-sized battle and on the 100 x 100 map with
// 400 units. Each iteration moves a unit to a neighbouring empty cell and
// back, with the sets brought up to date after each step, as the rules do.

#include "../tests/core/fixtures.h"
#include "ai/random_battle.h"
#include "game/battle_file.h"
#include "game/symbol_files.h"
#include "map/battle_setup.h"
#include "map/hexgrid.h"
#include "map/movement.h"
#include "map/sight.h"
#include "play/segment_flow.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace cb {
namespace {

std::unique_ptr<BattleState> Cowpens()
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
    b->visibility = 1;
    SeedGame(*b, 1);
    StartGame(*b);
    return b;
}

std::unique_ptr<BattleState> Large()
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
    b->computerSide = 3;
    b->visibility = 1;
    StartGame(*b);
    return b;
}

// A unit of the side to move in play with an empty passable neighbour.
bool PickMove(const BattleState& b, int& unit, int& to)
{
    for (int u = 0; u < b.units.size(); ++u) {
        const unit_struct& x = b.units[u];
        if (x.side != b.activeSide || x.status < 1 || !ValidCell(b, x.hex))
            continue;
        IntList n;
        NeighbourList(b, x.hex, n);
        for (int c : n)
            if (b.cells[c].unit < 0 && CellMoveType(b, c) > 0) {
                unit = u;
                to = c;
                return true;
            }
    }
    return false;
}

void Step(BattleState& b, int unit, int to)
{
    unit_struct& u = b.units[unit];
    b.cells[u.hex].unit = -1;
    b.cells[to].unit = unit;
    u.hex = to;
    SightAfterMove(b, unit);
}

void SightAfterOneMove(benchmark::State& state, std::unique_ptr<BattleState> b)
{
    int unit = -1, to = -1;
    if (!b || !PickMove(*b, unit, to)) {
        state.SkipWithError("no battle or no move");
        return;
    }
    const int from = b->units[unit].hex;
    for (auto _ : state) {
        Step(*b, unit, to);
        Step(*b, unit, from);
    }
    // Two moves an iteration: the figure per move is half.
    state.SetItemsProcessed(state.iterations() * 2);
}

void BM_SightAfterMove_Cowpens(benchmark::State& state) { SightAfterOneMove(state, Cowpens()); }
BENCHMARK(BM_SightAfterMove_Cowpens)->Unit(benchmark::kMicrosecond);

void BM_SightAfterMove_100x100_400Units(benchmark::State& state) { SightAfterOneMove(state, Large()); }
BENCHMARK(BM_SightAfterMove_100x100_400Units)->Unit(benchmark::kMicrosecond);

void BM_UpdateSight_100x100_400Units(benchmark::State& state)
{
    const std::unique_ptr<BattleState> b = Large();
    for (auto _ : state)
        UpdateSight(*b);
}
BENCHMARK(BM_UpdateSight_100x100_400Units)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace cb
