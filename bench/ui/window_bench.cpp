// The window's drawing costs: redraws of a 16 x 9 battle with 40 units into
// a 1920 x 1080 map view (on an ordinary and on a high-density screen) --
// the whole view painted again, everything composed and resampled afresh,
// and the redraw after one unit moved -- and one update of the panels that
// follow the mouse.

#include "../../tests/core/fixtures.h"

#include "game/scenario_setup.h"
#include "ui/command_panel.h"
#include "ui/hover_text.h"
#include "ui/map_geometry.h"
#include "ui/map_renderer.h"
#include "map/sight.h"

#include <QApplication>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace cb;
using namespace cb::test;

SymbolImages Pictures(const BattleState& b)
{
    SymbolImages img;
    for (int z = 0; z < 3; ++z) {
        QImage t(16 * 65, 12 * 65, QImage::Format_RGB32);
        t.fill(Qt::black);
        QPainter pt(&t);
        for (int i = 0; i < b.terrainSet.symCount(); ++i) {
            const QRect r = SymbolRect(b.terrainSet.symbols[i], z);
            // A hex with transparent corners, as real symbols have.
            pt.setBrush(QColor(40 + i % 200, 120, 60));
            pt.setPen(Qt::NoPen);
            pt.drawEllipse(r);
        }
        pt.end();
        img.terrain[z] = MaskBlack(t);
        QImage u(40 * 60, 60, QImage::Format_RGB32);
        u.fill(Qt::black);
        QPainter pu(&u);
        for (int i = 0; i < b.unitSet.symCount(); ++i)
            pu.fillRect(SymbolRect(b.unitSet.symbols[i], z).adjusted(8, 14, -8, -14), QColor(200, 30 + i * 4, 60));
        pu.end();
        img.unit[z] = MaskBlack(u);
    }
    return img;
}

// A 16 x 9 battle with 40 units, woods and hills, one unit selected with its reach.
BattleState Battle()
{
    BattleState b = MakeTestBattle(9, 16, 2);
    DeriveSymbolGeometry(b);
    b.display.showGrid = true;
    for (int c = 0; c < b.cells.size(); ++c) {
        if (c % 7 == 0)
            Paint(b, c, kWoods, 1);
        if (c % 11 == 0)
            Paint(b, c, kHill2);
    }
    for (int i = 0; i < 40; ++i) {
        const int side = i < 20 ? 1 : 2;
        const int row = side == 1 ? 6 + (i % 20) / 8 : (i % 20) / 8;
        AddUnit(b, side, 1 + i % 4, Cell(b, row, (i * 3) % 16));
    }
    b.activeSide = 1;
    b.cmndPtsLeft = 4;
    b.selUnit = 0;
    b.selHex = b.units[0].hex;
    for (int c = 0; c < b.cells.size(); c += 3)
        b.cells[c].reachable = 1;
    return b;
}

enum class Redraw { WholeView, NewGround, OneMove };

void Redraws(benchmark::State& st, Redraw kind, bool fog = false, int zoomCell = 0)
{
    BattleState b = Battle();
    if (fog) {
        b.fogOfWar = 1;
        b.visibility = 1;
        b.computerSide = 2; // the view is side 1's
        UpdateSight(b);
    }
    const SymbolImages img = Pictures(b);
    QImage parchment(512, 512, QImage::Format_RGB32);
    parchment.fill(QColor(222, 204, 160));
    MapCanvas c;
    // Argument: device pixel ratio (1 ordinary screen, 2 high-density).
    SetViewGeometry(c, QSize(1920, 1080), static_cast<qreal>(st.range(0)));
    // Zoomed in: cells of `zoomCell` pixels, scrolled to the map's middle.
    c.zoomCell = zoomCell;
    c.scroll = QPoint(zoomCell * 4, zoomCell * 2);
    const RenderOptions opt{0, false};
    DrawMap(b, c, img, opt);
    ShowMap(b, c, parchment, nullptr, &img);
    // One move: the selected unit steps to the next cell and back, its
    // selection frame and outline with it.
    const int from = b.units[0].hex, to = from + 1;
    bool there = false;
    for (auto _ : st) {
        switch (kind) {
        case Redraw::WholeView:
            InvalidateMapView(c, false);
            break;
        case Redraw::NewGround:
            InvalidateMapView(c, true);
            break;
        case Redraw::OneMove: {
            const int a = there ? to : from, z = there ? from : to;
            b.cells[a].unit = -1;
            b.cells[z].unit = 0;
            b.units[0].hex = z;
            b.selHex = z;
            SightAfterMove(b, 0);
            there = !there;
            break;
        }
        }
        DrawMap(b, c, img, opt);
        ShowMap(b, c, parchment, nullptr, &img);
        benchmark::DoNotOptimize(c.view.constBits());
    }
}

// Everything on the view painted again: the kept ground (terrain and names,
// resampled once per size) copied under every unit, badge and marker.
void BM_FullRedraw(benchmark::State& st) { Redraws(st, Redraw::WholeView); }
BENCHMARK(BM_FullRedraw)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// As after a new battle, a new window size or an edit of the terrain: the
// ground composed and resampled again, then everything on it.
void BM_FullRedrawNewGround(benchmark::State& st) { Redraws(st, Redraw::NewGround); }
BENCHMARK(BM_FullRedrawNewGround)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A unit moved one cell: only its old and new cells are painted again.
void BM_RedrawAfterMove(benchmark::State& st) { Redraws(st, Redraw::OneMove); }
BENCHMARK(BM_RedrawAfterMove)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Zoomed in to cells of 160 pixels (the map three times the view's size):
// the part of the ground on the view is resampled, the rest left alone.
void BM_FullRedrawZoomed(benchmark::State& st) { Redraws(st, Redraw::WholeView, false, 160); }
BENCHMARK(BM_FullRedrawZoomed)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_FullRedrawNewGroundZoomed(benchmark::State& st) { Redraws(st, Redraw::NewGround, false, 160); }
BENCHMARK(BM_FullRedrawNewGroundZoomed)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_FullRedrawFog(benchmark::State& st) { Redraws(st, Redraw::WholeView, true); }
BENCHMARK(BM_FullRedrawFog)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_RedrawAfterMoveFog(benchmark::State& st) { Redraws(st, Redraw::OneMove, true); }
BENCHMARK(BM_RedrawAfterMoveFog)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_HoverUpdate(benchmark::State& st)
{
    BattleState b = Battle();
    const SymbolImages img = Pictures(b);
    MapCanvas c;
    SetViewGeometry(c, QSize(1920, 1080), 1.0);
    DrawMap(b, c, img);
    ShowMap(b, c, QImage());
    CommandPanel panel;
    panel.resize(1900, 161);
    int i = 0;
    for (auto _ : st) {
        // The pointer moves over a new cell each time: the three lines and the unit panel.
        const int cell = (i++ * 5) % b.cells.size();
        const PixelPos p = CellToPixel(b, cell);
        const int x = b.display.mapOffsetX + static_cast<int>((p.x + 32) * b.display.viewScale);
        const int y = b.display.mapOffsetY + static_cast<int>((p.y + 20) * b.display.viewScale);
        const int hit = PixelToCell(b, x, y);
        if (auto info = HoverInfoLine(b, hit))
            panel.SetInfoLine(QString::fromStdString(*info));
        panel.SetTerrainLine(QString::fromStdString(TerrainLine(b, hit)));
        const int u = UnitPanelUnit(b, hit);
        if (u >= 0) {
            const UnitPanelText t = UnitPanelTexts(b, u);
            panel.ShowUnit(UnitPanelPicture(b, img, b.units[u]), QString::fromStdString(t.name),
                           QString::fromStdString(t.side), QString::fromStdString(t.status));
        } else {
            panel.HideUnit();
        }
    }
}
BENCHMARK(BM_HoverUpdate)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
