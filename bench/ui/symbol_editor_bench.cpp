// The Symbol Editor's drawing area: one full repaint of a 65 x 65 symbol
// enlarged to fill a 700 x 660 area, with the pixel grid and the hex outline.

#include "symbols/symbol_widgets.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace
{

using namespace cb;

void BM_SymbolCanvasRepaint(benchmark::State& st)
{
    RgbImage img(65, 65, 0x00FF00);
    for (int i = 0; i < 65; ++i)
        DrawSegment(img, 0, i, 64, 64 - i, 0x100000u * static_cast<unsigned>(i % 16));
    SymbolCanvas canvas;
    canvas.resize(700, 660);
    canvas.image = &img;
    canvas.outline = HexOutline(2, 65, 65);
    QImage target(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : st) {
        canvas.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    st.counters["scale"] = canvas.Scale();
}
BENCHMARK(BM_SymbolCanvasRepaint)->Unit(benchmark::kMillisecond);

} // namespace
