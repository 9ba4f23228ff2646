#pragma once
// Where cells lie on the composed map picture and on the screen: the cell
// origin of the composition, the picture's size, the on-screen cell size
// after scaling, and the cell under a point of the map view. Plain C++:
// these are the sums the renderer, the animations and the mouse share.

#include "game/battle_state.h"

namespace cb {

struct PixelPos {
    int x = 0;
    int y = 0;
};

struct PixelSize {
    int w = 0;
    int h = 0;
};

// Top-left corner of the cell's box in the composed map (zoom level of the display).
PixelPos CellToPixel(const BattleState& b, int cell);

// A rectangle in pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The box a cell is drawn in on the map view (logical pixels): its place in
// the composed map, raised by its height as the map draws it, scaled and
// offset as by the last ShowMap. Empty (w = 0) before the map was shown or for
// a cell that is not on the map.
PixelRect CellViewBox(const BattleState& b, int cell);
// A rectangle of the composed map as the map view shows it (as above); empty
// before the map was shown.
PixelRect MapToView(const BattleState& b, const PixelRect& r);

// Size of the composed map picture for the open map at the display's zoom level.
PixelSize MapBitmapSize(const BattleState& b);

// Cell under a point of the map view, or -1. Uses the on-screen cell size and
// the offset of the last ShowMap.
int PixelToCell(const BattleState& b, int x, int y);

// The screen layout of one rescale: cell size in whole multiples of five
// pixels, at most 100, and the factor from the composed map to the screen.
struct ViewScale {
    int cellSize = 0;
    float scale = 0.0f;
};
ViewScale ComputeViewScale(const BattleState& b, int viewW, int viewH, PixelSize map);

// The cell sizes a zoom steps through (logical pixels), smallest first.
inline constexpr int kZoomCells[] = {20, 25, 30, 40, 50, 65, 80, 100, 130, 160, 200};
// The cell size `steps` zoom steps from `cell` (in when positive): the next
// larger (smaller) size of kZoomCells each step; `cell` when there is none.
int NextZoomCell(int cell, int steps);

// Keeps the view origin inside the map after a size change: the view must not
// pass the right or bottom edge and starts on an even column and row.
void AllocMap(BattleState& b, int viewW, int viewH);

} // namespace cb
