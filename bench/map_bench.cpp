// Speed of the map queries on the builder's 16 x 9 map with 40 units and on
// a large 100 x 100 map with 400 units. Argument 0 is the small map, 1 the large.

#include "../tests/core/fixtures.h"
#include "game/dice.h"
#include "map/hexgrid.h"
#include "map/line_of_sight.h"
#include "map/movement.h"

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

using namespace cb;
using namespace cb::test;

namespace {

// A map together with inputs drawn in advance, so the timed loops only index into lists and draw
// no dice.
struct MapCase {
    BattleState b;
    std::vector<std::pair<int, int>> pairs; // random cell pairs
    std::vector<int> units;                 // units of side 1
};

// Mixed ground (woods, hills, a little water) and units spread over both halves.
MapCase MakeMap(int which)
{
    const int rows = which == 0 ? 9 : 100;
    const int cols = which == 0 ? 16 : 100;
    const int nUnits = which == 0 ? 40 : 400;
    MapCase m{MakeTestBattle(rows, cols, 2), {}, {}};
    BattleState& b = m.b;
    // A fixed seed, so both maps come out the same on every run.
    SeededDice dice(12345);
    for (int i = 0; i < b.cellCount; ++i) {
        // Values below 15 give woods, 15 to 21 hills, 22 to 24 water and 25 to 27 a town; the rest
        // of the cells keep the ground they were made with.
        const int r = dice.Random(100);
        if (r < 15)
            Paint(b, i, kWoods, 1);
        else if (r < 22)
            Paint(b, i, kHill2);
        else if (r < 25)
            Paint(b, i, kWater);
        else if (r < 28)
            Paint(b, i, kTown, 2);
    }
    // `n` advances only when a unit is placed, so a rejected draw is simply drawn again.
    for (int n = 0; n < nUnits;) {
        const int side = n % 2 + 1;
        // Side 1 is kept to the top rows and side 2 to the rest; for 9 rows, rows / 2 is 4, so
        // side 2 starts at row 4.
        const int row = side == 1 ? dice.Random(rows / 2) : rows / 2 + dice.Random(rows - rows / 2);
        const int cell = row * cols + dice.Random(cols);
        // Occupied cells and cells whose move type is 0 or less are skipped.
        if (b.cells[cell].unit >= 0 || CellMoveType(b, cell) <= 0)
            continue;
        // Every eighth unit is a dragoon.
        const int u = AddUnit(b, side, n % 8 == 0 ? Dragoon : Infantry, cell);
        if (side == 1)
            m.units.push_back(u);
        ++n;
    }
    // Zones of control are computed once, so the queries that read them find them set.
    ComputeZonesOfControl(b);
    // Exactly 256 pairs, so `i & 255` cycles through all of them.
    for (int i = 0; i < 256; ++i)
        m.pairs.emplace_back(dice.Random(b.cellCount), dice.Random(b.cellCount));
    return m;
}

// Built once, on first use, and shared by every benchmark; some of them write into it (action
// points, zones of control).
MapCase& Map(int which)
{
    static MapCase small = MakeMap(0);
    static MapCase large = MakeMap(1);
    return which == 0 ? small : large;
}

void BM_HexDistance(benchmark::State& state)
{
    MapCase& m = Map(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& p = m.pairs[i++ & 255];
        benchmark::DoNotOptimize(HexDistance(m.b, p.first, p.second));
    }
}

void BM_HexLine(benchmark::State& state)
{
    MapCase& m = Map(static_cast<int>(state.range(0)));
    IntList list;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& p = m.pairs[i++ & 255];
        benchmark::DoNotOptimize(HexLine(m.b, p.first, p.second, list));
    }
}

void BM_NeighbourList(benchmark::State& state)
{
    MapCase& m = Map(static_cast<int>(state.range(0)));
    IntList list;
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(NeighbourList(m.b, m.pairs[i++ & 255].first, list));
}

// A dragoon's range (three points), the common case.
void BM_ComputeMoveRange(benchmark::State& state)
{
    MapCase& m = Map(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        // Both points are reset on each call, so every unit gets the same three-point budget
        // whatever an earlier run left.
        const int u = m.units[i++ % m.units.size()];
        m.b.units[u].actionPoints = 3;
        m.b.units[u].actionPointsLeft = 3;
        benchmark::DoNotOptimize(ComputeMoveRange(m.b, u));
    }
}

// The worst case: a budget large enough to flood the whole map.
void BM_ComputeMoveRangeWholeMap(benchmark::State& state)
{
    MapCase& m = Map(static_cast<int>(state.range(0)));
    // A copy, so that clearing the zones and the large budget never reach the shared map.
    BattleState b = m.b;
    // Cleared zones so that no enemy zone stops the flood.
    for (hextype_struct& c : b.cells)
        c.zoc = {0, 0, 0};
    const int u = m.units[0];
    b.units[u].actionPoints = 1000;
    b.units[u].actionPointsLeft = 1000;
    int reached = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(reached = ComputeMoveRange(b, u));
    // The number of cells the last call reached.
    state.counters["cells"] = reached;
}

void BM_FindPath(benchmark::State& state)
{
    MapCase& m = Map(static_cast<int>(state.range(0)));
    IntList list;
    // From the first cell to the last, the opposite corners.
    const int last = m.b.cellCount - 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(FindPath(m.b, 0, last, list, true));
}

void BM_CheckLineOfSight(benchmark::State& state)
{
    MapCase& m = Map(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    const int count = m.b.units.size();
    for (auto _ : state) {
        const int u = m.units[i++ % m.units.size()];
        // The target (u + 7) % count wraps around to stay a valid unit index.
        benchmark::DoNotOptimize(CheckLineOfSight(m.b, u, (u + 7) % count, -1));
    }
}

void BM_ComputeZonesOfControl(benchmark::State& state)
{
    MapCase& m = Map(static_cast<int>(state.range(0)));
    for (auto _ : state)
        ComputeZonesOfControl(m.b);
}

void BM_NearestEnemyUnit(benchmark::State& state)
{
    MapCase& m = Map(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    // The nearest enemy of side 1, from the first cell of each pair.
    for (auto _ : state)
        benchmark::DoNotOptimize(NearestEnemyUnit(m.b, 1, m.pairs[i++ & 255].first));
}

} // namespace

BENCHMARK(BM_HexDistance)->Arg(0)->Arg(1);
BENCHMARK(BM_HexLine)->Arg(0)->Arg(1);
BENCHMARK(BM_NeighbourList)->Arg(0)->Arg(1);
BENCHMARK(BM_ComputeMoveRange)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComputeMoveRangeWholeMap)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindPath)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckLineOfSight)->Arg(0)->Arg(1);
BENCHMARK(BM_ComputeZonesOfControl)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NearestEnemyUnit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
