// The Symbol Editor's work on pixels and sets: one region fill of a whole
// 65 x 65 symbol, and saving a set of 250 symbols (control file and three
// bitmaps, all written together).

#include "editor/symbol_set_save.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace
{

using namespace cb;

void BM_RegionFill65(benchmark::State& st)
{
    RgbImage img(65, 65, 0x00FF00);
    // A hex outline, so the fill follows ragged edges as it does on real symbols.
    for (const Segment& s : HexOutline(2, 65, 65))
        DrawSegment(img, s.x0, s.y0, s.x1, s.y1, 0x000080);
    Rgb next = 0xFF0000;
    for (auto _ : st) {
        benchmark::DoNotOptimize(FloodFill(img, 32, 32, next));
        next = next == 0xFF0000 ? 0x00FF00 : 0xFF0000;
    }
}
BENCHMARK(BM_RegionFill65)->Unit(benchmark::kMicrosecond);

void BM_SaveSet250(benchmark::State& st)
{
    const auto root =
        std::filesystem::temp_directory_path() / ("cb-symbol-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    SymbolSet set;
    set.gridType = 2;
    SetBitmaps bitmaps;
    const SymbolSizes sizes{{10, 35, 65}, {10, 35, 65}};
    for (int i = 0; i < 250; ++i)
        AddSymbol(set, bitmaps, "01 Symbol " + std::to_string(i), sizes, 0x00FF00, {});
    SymbolSetFiles files;
    files.control = (root / "bench.hts").string();
    for (int z = 0; z < 3; ++z)
        files.bitmaps[z] = (root / ("bench-t" + std::to_string(z + 1) + ".bmp")).string();
    for (auto _ : st)
        benchmark::DoNotOptimize(SaveSymbolSetTo(set, bitmaps, files));
    st.counters["zoom2_bitmap_px"] = static_cast<double>(bitmaps[2].width) * bitmaps[2].height;
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_SaveSet250)->Unit(benchmark::kMillisecond);

} // namespace
