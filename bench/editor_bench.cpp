// The Battle Builder on a 100 x 100 map: a fill of the whole map, the same
// fill as one undo step (snapshots before and after, reduced to the changed
// cells), and undoing or redoing that step. Goal: under 5 ms each.

#include "../tests/core/fixtures.h"
#include "editor/battle_snapshot.h"
#include "editor/terrain_placement.h"
#include "game/dice.h"
#include "game/symbol_files.h"

#include <benchmark/benchmark.h>

using namespace cb;
using namespace cb::test;

namespace {

struct BigMap {
    BattleState b = MakeTestBattle(100, 100, 2);
    SeededDice dice{4242};
    TerrainTool tool;
    BigMap()
    {
        b.dice = &dice;
        b.opMode = "EDIT";
        BuildSortedTerrainSymbols(b);
        tool.windowShown = true;
        tool.placeMode = kPlaceFill;
    }
    // Every cell is alike, so the fill takes the whole map; the two ground
    // families take turns so that every fill changes every cell.
    void Fill(int i)
    {
        tool.curTerrainSymbol = i % 2 ? kClear : kHill3;
        FillTerrain(b, tool, 0, 0, {});
    }
};

void BM_FillWholeMap(benchmark::State& state)
{
    BigMap m;
    int i = 0;
    for (auto _ : state)
        m.Fill(i++);
    state.counters["cells"] = m.b.cells.size();
}
BENCHMARK(BM_FillWholeMap)->Unit(benchmark::kMillisecond);

// What one click with the fill costs the history: snapshot, fill, snapshot, reduce.
void BM_FillAsUndoStep(benchmark::State& state)
{
    BigMap m;
    int i = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        BattleChange c;
        c.before = TakeSnapshot(m.b, kSnapCells);
        m.Fill(i++);
        c.after = TakeSnapshot(m.b, kSnapCells);
        ReduceToChanges(c);
        bytes = ChangeBytes(c);
        benchmark::DoNotOptimize(c);
    }
    state.counters["step_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FillAsUndoStep)->Unit(benchmark::kMillisecond);

// Undo then redo of a whole-map fill, alternately.
void BM_UndoFillStep(benchmark::State& state)
{
    BigMap m;
    BattleChange c;
    c.before = TakeSnapshot(m.b, kSnapCells);
    m.Fill(0);
    c.after = TakeSnapshot(m.b, kSnapCells);
    ReduceToChanges(c);
    int i = 0;
    for (auto _ : state)
        RestoreSnapshot(m.b, i++ % 2 ? c.after : c.before);
}
BENCHMARK(BM_UndoFillStep)->Unit(benchmark::kMillisecond);

// A click that paints one cell, as a step.
void BM_PlaceOneCellAsUndoStep(benchmark::State& state)
{
    BigMap m;
    m.tool.placeMode = kPlaceCycle;
    m.tool.curTerrainSymbol = kWoods;
    int cell = 0;
    for (auto _ : state) {
        BattleChange c;
        c.before = TakeSnapshot(m.b, kSnapCells);
        PlaceSecondaryTerrain(m.b, m.tool, cell);
        cell = (cell + 101) % m.b.cells.size();
        c.after = TakeSnapshot(m.b, kSnapCells);
        ReduceToChanges(c);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_PlaceOneCellAsUndoStep)->Unit(benchmark::kMillisecond);

} // namespace
