#pragma once
// Turns the battle into the picture of the map view. The map is composed at
// zoom level 2 from the symbol pictures, cell by cell in a fixed order of
// layers (terrain by elevation, map text, units with their strength badges,
// markers, sector lines, selection and the marks of the selected unit), and
// shown resampled to fit the view on the parchment.
//
// The ground (terrain and map text) changes seldom: it is composed and
// resampled to the screen's device pixels only when it or the view's scale
// changed, and kept. Everything over it (units, badges, markers, lines) is a
// list of drawing items, drawn straight at device pixels from symbols scaled
// once per scale; a redraw compares the list with the one on show and paints
// again only where an item came, went or changed.

#include "game/battle_state.h"
#include "ui/map_geometry.h"
#include "ui/symbol_images.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace cb {

// Terrain symbols with a fixed role on the map.
enum MarkerSymbol {
    kGridOutlineSym = 7,
    kSelectedCellSym = 17,
    kReachableSym = 19,
    kSelectedUnitSym = 24,
    kCloseCombatTargetSym = 134,
    kBothTargetsSym = 135,
    kFireTargetSym = 175,
};

// One thing drawn over the ground, in map (zoom level 2) pixels.
struct MapItem {
    // Tint: the weather over the whole map (fill); Shade: a cell its side
    // cannot see (fill); Marker: where an enemy unit was last seen (its
    // symbol faded, the turn in `text`).
    enum Kind : std::uint8_t { TerrainSymbol, UnitSymbol, StrengthBadge, Line, Objective, Tint, Shade, Marker };
    Kind kind = TerrainSymbol;
    int sym = 0;        // symbol index (symbols); an objective's index
    QPoint at;          // top-left of the symbol or badge; a line's start
    QPoint to;          // a line's end; an objective's symbol and look (1: named, 2: under a unit)
    int size = 0;       // a badge's diameter
    QString text;       // a badge's figure
    QRgb fill = 0, ink = 0;
    QRect bounds;       // what it covers, in map pixels
    QRect device;       // what it covers on the view, in device pixels (set when shown)
    bool operator==(const MapItem& o) const
    {
        return kind == o.kind && sym == o.sym && at == o.at && to == o.to && size == o.size && text == o.text &&
               fill == o.fill && ink == o.ink;
    }
};

// The pictures of the map view and where each cell went in the last composition.
struct MapCanvas {
    QImage map;    // whole composed map (ground and items), when asked for
    QImage ground; // terrain and map text of the composed map, clear elsewhere
    QImage scaled; // the ground resampled for the screen (device pixels)
    QImage view;   // everything the map view shows (device pixels)
    // The start picture the view shows stretched while `view` is empty.
    QImage startPicture;
    qreal dpr = 1.0;
    QSize viewSize; // logical size of the map view
    // The part of the view the map is fitted into (logical pixels), so that a
    // tool window over the rest leaves every cell in reach; empty: all of it.
    QRect mapArea;
    // Zoom: the on-screen cell size in logical pixels, 0 fitted to the view
    // (the default). A zoomed map larger than the view is scrolled by
    // `scroll` (logical pixels of the map left of and above the view); the
    // last ShowMap keeps it within `scrollRange` (0 where the map fits).
    int zoomCell = 0;
    QPoint scroll;
    QSize scrollRange;
    std::vector<int> drawnCells;
    std::vector<int> cellX, cellY; // indexed by cell; -1 for cells not drawn
    // The parchment stretched to the view, kept while the view keeps its size.
    QImage parchmentCache;

    // What the last composition drew over the ground, in drawing order.
    std::vector<MapItem> items;
    // The part of `view` the last ShowMap changed (logical pixels).
    QRegion changed;

    // Kept between redraws (map_renderer.cpp).
    std::uint64_t groundKey = 0;   // what `ground` was composed from
    std::uint64_t groundViewKey = 0;
    QImage groundView;             // parchment and scaled ground (device pixels)
    QRect groundCrop;              // zoomed: the part of `ground` resampled into groundView
    QImage base;                   // the map on the view without animations (device pixels)
    std::vector<MapItem> shown;    // the items `base` shows
    bool viewComplete = false;     // `base` is groundView with `shown` on it
    bool viewIsBase = false;       // `view` shows `base` (not a start picture or an animation)
    double symbolScale = 0;        // map to device pixels of the scaled symbols
    qint64 symbolSheets[2] = {0, 0};
    std::unordered_map<std::uint32_t, QImage> scaledSymbols;
    // The cells hidden from the viewing side, and what they were worked out from.
    std::vector<std::uint8_t> hiddenCells;
    std::uint64_t hiddenKey = 0;
};

// What the window adds to the battle state for drawing.
struct RenderOptions {
    int editorTool = 0; // Battle Builder sub-mode: 1 and 2 hide the selection frame
    // Also compose the whole map into MapCanvas::map at zoom level 2 (the
    // window never needs it: it shows the ground and the items at device pixels).
    bool wholeMap = true;
};

// Forgets what the view shows, so that the next ShowMap paints all of it
// again (`ground` too: composed and resampled again).
void InvalidateMapView(MapCanvas& c, bool ground);

// Composes the map picture; false when the battle has no cells.
bool DrawMap(BattleState& b, MapCanvas& c, const SymbolImages& sym, const RenderOptions& opt = {});

// Lays the composed map for a view of `viewSize` logical pixels on the
// parchment: the resampled ground and the items at device pixels, painting
// only what changed since the last call (MapCanvas::changed). With
// `animFrame` set (a picture of the whole view) it is shown instead. Without
// `sym` only the ground is shown.
void ShowMap(BattleState& b, MapCanvas& c, const QImage& parchment, const QImage* animFrame = nullptr,
             const SymbolImages* sym = nullptr);

// The start picture: black with the splash stretched over it.
void ShowStartPicture(MapCanvas& c, const QImage& splash);
// Paints the start picture stretched over a view of `size` logical pixels,
// black where there is no picture.
void PaintStartPicture(QPainter& p, QSize size, const QImage& splash);

// Sets the view size and device pixel ratio; a new size drops the cached parchment.
void SetViewGeometry(MapCanvas& c, QSize logicalSize, qreal dpr);

// Where the map text of `cell` lies on the composed map of the last
// composition; empty when the cell shows no text.
QRect MapTextArea(const BattleState& b, const MapCanvas& c, int cell);

// The unit symbol the map draws for a unit: its portrait or its symbol, the
// facing variant for the side that does not hold the upper map area.
int UnitSymbolChoice(const BattleState& b, const unit_struct& u);

// The 65 x 65 picture of the unit panel: the unit's symbol on dark grey.
QImage UnitPanelPicture(const BattleState& b, const SymbolImages& sym, const unit_struct& u);

// Strength badge of a unit: its text and colours.
struct Badge {
    QString text;
    QColor fill;
    QColor textColor;
};
Badge StrengthBadge(const BattleState& b, const unit_struct& u);

} // namespace cb
