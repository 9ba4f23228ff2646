/*
 * Converts between cell numbers and pixels on the battle map, and sizes and scales the map for the
 * view. CellToPixel places a cell in unscaled map pixels relative to the view's top-left cell,
 * MapToView applies the display's scale and offset, and CellViewBox chains the two and adds the
 * cell's elevation. PixelToCell goes back from view pixels to a cell. ComputeViewScale and
 * NextZoomCell choose cell sizes, and AllocMap keeps the view's top-left cell inside the map. All
 * read the display state in BattleState, with the zoom level clamped to 0..2.
 */
#include "ui/map_geometry.h"

#include "map/hexgrid.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace cb {

namespace {
// Clamped so that an out-of-range zoomLevel still indexes entries 0 to 2 of the per-zoom step and
// symbol arrays.
int Zoom(const BattleState& b) { return std::clamp(b.display.zoomLevel, 0, 2); }
} // namespace

PixelPos CellToPixel(const BattleState& b, int cell)
{
    const MapDisplayClass& d = b.display;
    const int cols = b.mapCols > 0 ? b.mapCols : 1;
    const int z = Zoom(b);
    const int rel = cell - d.viewTopLeftCell;
    PixelPos p;
    p.x = (rel % cols) * d.cellStepX[z];
    p.y = (rel / cols) * d.cellStepY[z];
    if (d.elevationDisplay)
        p.y += 10;
    const int grid = b.terrainSet.gridType;
    // Parity comes from the absolute cell, not from rel: with 10 columns, cell 13 is in column 3,
    // which is odd, so gridType 1 moves it down half a row step, while gridType 2 moves odd rows
    // right half a column step.
    if (grid == 1 && (cell % cols) % 2 == 1)
        p.y += d.cellStepY[z] / 2;
    if (grid == 2 && (cell / cols) % 2 == 1)
        p.x += d.cellStepX[z] / 2;
    return p;
}

PixelRect CellViewBox(const BattleState& b, int cell)
{
    const MapDisplayClass& d = b.display;
    const float s = d.viewScale;
    const int z = Zoom(b);
    if (!ValidCell(b, cell) || s <= 0 || d.symCellW[z] <= 0 || d.symCellH[z] <= 0)
        return {};
    const PixelPos p = CellToPixel(b, cell);
    // Each elevation level lifts the box 8 unscaled pixels.
    const int raise = 8 * CellElevation(b, cell);
    return MapToView(b, {p.x, p.y - raise, d.symCellW[z], d.symCellH[z]});
}

PixelRect MapToView(const BattleState& b, const PixelRect& r)
{
    const MapDisplayClass& d = b.display;
    const float s = d.viewScale;
    if (s <= 0)
        return {};
    PixelRect v;
    // The corner is floored and the size ceiled, so the scaled box covers the whole cell.
    v.x = d.mapOffsetX + static_cast<int>(std::floor(r.x * s));
    v.y = d.mapOffsetY + static_cast<int>(std::floor(r.y * s));
    v.w = static_cast<int>(std::ceil(r.w * s));
    v.h = static_cast<int>(std::ceil(r.h * s));
    return v;
}

PixelSize MapBitmapSize(const BattleState& b)
{
    const MapDisplayClass& d = b.display;
    const int z = Zoom(b);
    PixelSize s;
    s.w = b.mapCols * d.cellStepX[z];
    s.h = b.mapRows * d.cellStepY[z];
    const int grid = b.terrainSet.gridType;
    // The staggered grids need room for the half-step shift plus 0.28 of a step along the other
    // axis.
    if (grid == 1) {
        s.w = static_cast<int>(s.w + 0.28 * d.cellStepX[z]);
        s.h += d.cellStepY[z] / 2;
    } else if (grid == 2) {
        s.h = static_cast<int>(s.h + 0.28 * d.cellStepY[z]);
        s.w += d.cellStepX[z] / 2;
    }
    return s;
}

int PixelToCell(const BattleState& b, int x, int y)
{
    const MapDisplayClass& d = b.display;
    // The steps between columns and rows on the screen: the composition's
    // steps scaled as the picture was (64 and 51 pixels at 65 pixels a cell),
    // so that a click lands on the cell drawn under it at any zoom. Without
    // the composition's steps, the steps of a 65-pixel cell scaled.
    const int symW = d.symCellW[2];
    double sx = d.viewCellW - 1, sy = d.viewCellH * 4 / 5 - 1;
    if (symW > 0 && d.cellStepX[2] > 0 && d.cellStepY[2] > 0) {
        sx = static_cast<double>(d.cellStepX[2]) * d.viewCellW / symW;
        sy = static_cast<double>(d.cellStepY[2]) * d.viewCellH / symW;
    }
    if (sx <= 0 || sy <= 0 || b.mapCols <= 0)
        return -1;
    // Whole steps, truncated towards zero: a point just above or left of the
    // map counts as row or column 0.
    const int row = static_cast<int>((y - d.mapOffsetY) / sy);
    int col;
    // Odd rows are read as shifted right by half a column step whatever the grid type, so a point
    // in that first half step hits no cell.
    if (row % 2 == 1) {
        const double half = std::floor(sx / 2);
        if (x - d.mapOffsetX > half)
            col = static_cast<int>((x - d.mapOffsetX - half) / sx);
        else
            return -1;
    } else {
        col = static_cast<int>((x - d.mapOffsetX) / sx);
    }
    if (col < 0 || col >= b.mapCols || row < 0 || row >= b.mapRows)
        return -1;
    const int cell = row * b.mapCols + col;
    return ValidCell(b, cell) ? cell : -1;
}

ViewScale ComputeViewScale(const BattleState& b, int viewW, int viewH, PixelSize map)
{
    ViewScale v;
    const int symW = b.display.symCellW[2];
    if (map.w <= 0 || map.h <= 0 || symW <= 0)
        return v;
    // The largest scale that fits both sides, turned into a cell size: with symW 65 and s 0.9, 58
    // rounds down to 55, then is capped at 100 and raised to at least 5, giving a scale of 55/65.
    const double s = std::min(static_cast<double>(viewH) / map.h, static_cast<double>(viewW) / map.w);
    int e = static_cast<int>(symW * s);
    e -= e % 5;
    e = std::min(e, 100);
    // A window shrunk to nothing still shows the map as a postage stamp
    // rather than as nothing at all.
    e = std::max(e, 5);
    v.cellSize = e;
    v.scale = static_cast<float>(e) / static_cast<float>(symW);
    return v;
}

int NextZoomCell(int cell, int steps)
{
    for (; steps > 0; --steps) {
        // upper_bound needs kZoomCells in ascending order; it gives the first entry above cell, so
        // a size not in the table still steps to its neighbour, and the loop stops at the largest.
        const int* next = std::upper_bound(std::begin(kZoomCells), std::end(kZoomCells), cell);
        if (next == std::end(kZoomCells))
            break;
        cell = *next;
    }
    for (; steps < 0; ++steps) {
        // The entry just before the lower bound is the largest one below cell; at the smallest
        // entry the loop stops.
        const int* next = std::lower_bound(std::begin(kZoomCells), std::end(kZoomCells), cell);
        if (next == std::begin(kZoomCells))
            break;
        cell = *(next - 1);
    }
    return cell;
}

void AllocMap(BattleState& b, int viewW, int viewH)
{
    MapDisplayClass& d = b.display;
    if (b.mapCols <= 0 || b.mapRows <= 0) {
        d.viewTopLeftCell = 0;
        return;
    }
    const int z = Zoom(b);
    const float scale = d.viewScale > 0 ? d.viewScale : 1.0f;
    const int stepX = std::max(1, static_cast<int>(d.cellStepX[z] * scale));
    const int stepY = std::max(1, static_cast<int>(d.cellStepY[z] * scale));
    const int viewCols = std::clamp(viewW / stepX, 1, b.mapCols);
    const int viewRows = std::clamp(viewH / stepY, 1, b.mapRows);
    // An out-of-range top-left cell is clamped to the map's cells before it is split into column
    // and row.
    int col = std::clamp(d.viewTopLeftCell, 0, std::max(0, b.cellCount - 1)) % b.mapCols;
    int row = std::clamp(d.viewTopLeftCell, 0, std::max(0, b.cellCount - 1)) / b.mapCols;
    // Pulled back so the view does not run past the last column or row.
    col = std::max(0, std::min(col, b.mapCols - viewCols));
    row = std::max(0, std::min(row, b.mapRows - viewRows));
    // Rounded down to even, e.g. column 7 to 6, so the top-left cell sits on an unshifted column
    // and row.
    col -= col % 2;
    row -= row % 2;
    d.viewTopLeftCell = row * b.mapCols + col;
}

} // namespace cb
