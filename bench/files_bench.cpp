// Reading and writing a battle file of the usual size: 16 x 9 cells, 40 units.

#include "game/battle_file.h"
#include "game/file_util.h"
#include "game/symbol_files.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

using namespace cb;

// A scratch folder under the system's temporary directory, named with the process id so that two
// runs at the same time do not share it; the constructor makes the scenarios and symbol-set
// subfolders, and the destructor removes everything, passing an error code so that a failed
// removal does not throw.
struct BenchFolder {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("cb-files-bench-" + std::to_string(::getpid()));
    BenchFolder()
    {
        std::filesystem::create_directories(root / kScenariosDir);
        std::filesystem::create_directories(root / kSymbolSetsDir);
    }
    ~BenchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // With a trailing slash, in the form `baseDir` takes.
    std::string base() const { return root.string() + "/"; }
};

// Rows 9 times columns 16 gives the 144 cells, whose first terrain cycles through 0 to 4.
BattleState MakeBattle(const std::string& baseDir)
{
    BattleState b;
    b.baseDir = baseDir;
    b.battleName = "Benchmark Battle";
    b.mapRows = 9;
    b.mapCols = 16;
    b.cellCount = 144;
    b.cells.resize(144);
    for (int i = 0; i < 144; ++i)
        b.cells[i].terrain[0] = i % 5;
    // Six groups: the first three belong to side 1, the other three to side 2.
    for (int g = 0; g < 6; ++g) {
        btlgroups_struct grp;
        grp.name = "Group";
        grp.side = g < 3 ? 1 : 2;
        grp.icon = g < 3 ? "rebels.bmp" : "redcoats.bmp";
        b.btlGroups.push_back(grp);
    }
    // Sides alternate; the first 20 units take cells 0 to 19 and the rest take 104 + i, which is
    // cells 124 to 143, so each unit has a cell of its own. For i = 5: side 2, group (2 - 1) * 3 +
    // 5 % 3 = 5, one of side 2's groups.
    for (int i = 0; i < 40; ++i) {
        unit_struct u;
        u.name = "Regiment " + std::to_string(i);
        u.side = i % 2 + 1;
        u.unitType = i % 4 + 1;
        u.hex = i < 20 ? i : 104 + i;
        u.btlGroup = (u.side - 1) * 3 + i % 3;
        b.units.push_back(u);
        b.cells[u.hex].unit = i;
    }
    for (auto& line : b.history)
        line = "A line of the battle's history, as long as a line usually is.";
    b.tec.resize(250);
    for (auto& t : b.tec)
        t = tecdefs_struct{"Terrain", 1, 1, 0, 0, 0};
    return b;
}

void BM_WriteBattleFile(benchmark::State& state)
{
    // Each iteration overwrites the same file.
    BenchFolder dir;
    BattleState b = MakeBattle(dir.base());
    b.battlePath = JoinPath(dir.base(), kScenariosDir, "bench.btl");
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteBattleFile(b));
}
BENCHMARK(BM_WriteBattleFile)->Unit(benchmark::kMicrosecond);

void BM_ReadBattleFile(benchmark::State& state)
{
    BenchFolder dir;
    BattleState w = MakeBattle(dir.base());
    // The battle is written once, outside the loop, so the loop times only reading; `b` starts
    // empty with the same folder and path.
    WriteTec(w);
    w.battlePath = JoinPath(dir.base(), kScenariosDir, "bench.btl");
    WriteBattleFile(w);
    BattleState b;
    b.baseDir = dir.base();
    b.battlePath = w.battlePath;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadBattleFile(b));
}
BENCHMARK(BM_ReadBattleFile)->Unit(benchmark::kMicrosecond);

// The bytes alone, without the file system.
void BM_EncodeDecodeBattle(benchmark::State& state)
{
    // An empty folder, since nothing here touches the disk.
    BattleState b = MakeBattle("");
    for (auto _ : state) {
        const Bytes bytes = EncodeBattle(b);
        BattleState c;
        benchmark::DoNotOptimize(DecodeBattle(bytes, c));
    }
}
BENCHMARK(BM_EncodeDecodeBattle)->Unit(benchmark::kMicrosecond);

} // namespace
