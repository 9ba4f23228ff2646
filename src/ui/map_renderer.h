#pragma once
// Turns the battle into the picture of the map view. The whole map is
// composed at zoom level 2 from the symbol pictures, cell by cell in a fixed
// order of layers (terrain by elevation, map text, units with their strength
// badges, markers, sector lines, selection and the marks of the selected
// unit), then resampled to fit the view and laid on the parchment.

#include "game/battle_state.h"
#include "ui/map_geometry.h"
#include "ui/symbol_images.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>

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

// The pictures of the map view and where each cell went in the last composition.
struct MapCanvas {
    QImage map;    // composed map, clear where nothing was drawn
    QImage scaled; // the map resampled for the screen (device pixels)
    QImage view;   // everything the map view shows (device pixels)
    qreal dpr = 1.0;
    QSize viewSize; // logical size of the map view
    // The part of the view the map is fitted into (logical pixels), so that a
    // tool window over the rest leaves every cell in reach; empty: all of it.
    QRect mapArea;
    std::vector<int> drawnCells;
    std::vector<int> cellX, cellY; // indexed by cell; -1 for cells not drawn
    // The parchment stretched to the view, kept while the view keeps its size.
    QImage parchmentCache;
};

// What the window adds to the battle state for drawing.
struct RenderOptions {
    int editorTool = 0; // Battle Builder sub-mode: 1 and 2 hide the selection frame
};

// Composes the map picture; false when the battle has no cells.
bool DrawMap(BattleState& b, MapCanvas& c, const SymbolImages& sym, const RenderOptions& opt = {});

// Resamples the composed map for a view of `viewSize` logical pixels and lays
// it on the parchment. With `animFrame` set the animation picture replaces the
// scaled map and nothing is rescaled.
void ShowMap(BattleState& b, MapCanvas& c, const QImage& parchment, const QImage* animFrame = nullptr);

// The start picture: black with the splash stretched over it.
void ShowStartPicture(MapCanvas& c, const QImage& splash);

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
