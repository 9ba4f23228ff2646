/*
 * Resizes a battle's map by sending every old cell through Shift, a row and column offset onto the
 * fitted new size. ResizeLoss and ResizeMap both fit the request first and apply the same test, so
 * the loss reported beforehand counts what ResizeMap removes. ResizeMap removes the items on cut
 * cells, builds the new cell table, moves the remaining items, and installs the new size last, so
 * that ValidCell still judges cells by the old size meanwhile.
 */
#include "editor/map_resize.h"

#include "editor/battle_settings.h"
#include "editor/counted_text.h"
#include "editor/map_text_edit.h"
#include "editor/objective_edit.h"
#include "game/record_io.h"
#include "map/hexgrid.h"

#include <algorithm>

namespace cb {

namespace {

struct Shift {
    int oldCols, oldRows;
    MapResize r;
    // The cell's place on the resized map, -1 when it is cut.
    int To(int cell) const
    {
        if (cell < 0 || cell >= oldCols * oldRows)
            return -1;
        // Example: with oldCols 10, cell 23 is row 2, column 3; with top 1 and left -2 it lands on
        // row 3, column 1, which is cell 25 when r.cols is 8.
        const int row = cell / oldCols + r.top, col = cell % oldCols + r.left;
        if (row < 0 || row >= r.rows || col < 0 || col >= r.cols)
            return -1;
        return row * r.cols + col;
    }
};

// `part` of `change` in steps of `step`, no larger than the change allows
// (adding: 0..change; cutting: change..0).
int EdgePart(int part, int change, int step)
{
    // Cutting gives negative parts, and the C++ remainder keeps the sign, so the part rounds
    // toward zero: change 5, part 7, step 2 gives 4; change -3, part -3, step 2 gives -2. What is
    // dropped here goes to the right or bottom edge.
    part = change >= 0 ? std::clamp(part, 0, change) : std::clamp(part, change, 0);
    return part - part % step;
}

} // namespace

int EdgeStep(const BattleState& b, bool columns)
{
    // Only gridType 1 along columns and gridType 2 along rows need steps of 2.
    const int type = b.terrainSet.gridType;
    return (type == 1 && columns) || (type == 2 && !columns) ? 2 : 1;
}

MapResize FittedResize(const BattleState& b, MapResize r)
{
    r.cols = std::clamp(r.cols, kMinMapSide, kMaxMapCols);
    r.rows = std::clamp(r.rows, kMinMapSide, kMaxMapRows);
    r.left = EdgePart(r.left, r.cols - b.mapCols, EdgeStep(b, true));
    r.top = EdgePart(r.top, r.rows - b.mapRows, EdgeStep(b, false));
    return r;
}

MapResizeLoss ResizeLoss(const BattleState& b, const MapResize& wanted)
{
    MapResizeLoss loss;
    if (b.mapCols <= 0 || b.mapRows <= 0)
        return loss;
    const Shift shift{b.mapCols, b.mapRows, FittedResize(b, wanted)};
    for (const unit_struct& u : b.units)
        loss.units += ValidCell(b, u.hex) && shift.To(u.hex) < 0;
    for (const mapText_Class& t : b.mapTexts)
        loss.mapTexts += ValidCell(b, t.hex) && shift.To(t.hex) < 0;
    for (const VPts_struct& v : b.vpts)
        loss.objectives += ValidCell(b, v.hex) && shift.To(v.hex) < 0;
    return loss;
}

std::string ResizeLossText(const MapResizeLoss& loss)
{
    std::vector<std::string> parts;
    if (loss.units > 0)
        parts.push_back(Count(loss.units, "unit", "units"));
    if (loss.mapTexts > 0)
        parts.push_back(Count(loss.mapTexts, "map text", "map texts"));
    if (loss.objectives > 0)
        parts.push_back(Count(loss.objectives, "objective", "objectives"));
    if (parts.empty())
        return {};
    const std::string list = JoinedList(parts);
    // The singular verb is used only for a single item: 1 unit gives "stands", but 1 unit and 1
    // map text give "stand".
    const bool one = parts.size() == 1 && (loss.units + loss.mapTexts + loss.objectives) == 1;
    return list + (one ? " stands" : " stand") + " on the cells that would be cut, and would be removed.";
}

bool ResizeMap(BattleState& b, const MapResize& wanted)
{
    const int oldCols = b.mapCols, oldRows = b.mapRows;
    if (oldCols <= 0 || oldRows <= 0 || b.cells.size() < oldCols * oldRows)
        return false;
    const MapResize r = FittedResize(b, wanted);
    if (r.cols == oldCols && r.rows == oldRows && r.left == 0 && r.top == 0)
        return false;
    const Shift shift{oldCols, oldRows, r};

    // What stands on cut cells goes first, while the cells still name it.
    for (int u = b.units.size() - 1; u >= 0; --u)
        if (ValidCell(b, b.units[u].hex) && shift.To(b.units[u].hex) < 0)
            DeleteUnit(b, u);
    // Like the unit loop, this walks backwards so that erasing an entry leaves the indices still
    // to be visited unchanged.
    for (int t = b.mapTexts.size() - 1; t >= 0; --t)
        if (ValidCell(b, b.mapTexts[t].hex) && shift.To(b.mapTexts[t].hex) < 0)
            RemoveMapText(b, t);
    // RemoveObjective finds the objective by its cell, so it is given the old cell, which is still
    // valid before the move.
    for (int v = b.vpts.size() - 1; v >= 0; --v)
        if (ValidCell(b, b.vpts[v].hex) && shift.To(b.vpts[v].hex) < 0)
            RemoveObjective(b, b.vpts[v].hex);

    Table<hextype_struct> cells;
    cells.resize(r.cols * r.rows);
    for (int row = 0; row < r.rows; ++row) {
        for (int col = 0; col < r.cols; ++col) {
            hextype_struct& to = cells[row * r.cols + col];
            const int fromRow = row - r.top, fromCol = col - r.left;
            if (fromRow >= 0 && fromRow < oldRows && fromCol >= 0 && fromCol < oldCols) {
                to = b.cells[fromRow * oldCols + fromCol];
                continue;
            }
            // New ground continues the ground at the old edge.
            to = hextype_struct{};
            // The nearest old cell is found by clamping the source row and column into the old
            // grid, and only terrain layer 0 is taken. Example: a new column left of the map
            // (fromCol -1) copies column 0 of the same row.
            to.terrain[0] = b.cells[std::clamp(fromRow, 0, oldRows - 1) * oldCols + std::clamp(fromCol, 0, oldCols - 1)]
                                .terrain[0];
        }
    }
    // Off-map values are kept as they are; ValidCell still checks against the old size here.
    auto moved = [&](int cell) { return ValidCell(b, cell) ? shift.To(cell) : cell; };
    for (unit_struct& u : b.units) {
        u.hex = moved(u.hex);
        u.startHex = moved(u.startHex);
    }
    for (mapText_Class& t : b.mapTexts)
        t.hex = moved(t.hex);
    for (VPts_struct& v : b.vpts)
        v.hex = moved(v.hex);
    b.cells = std::move(cells);
    b.mapCols = r.cols;
    b.mapRows = r.rows;
    b.cellCount = r.cols * r.rows;
    b.selHex = -1;
    return true;
}

} // namespace cb
