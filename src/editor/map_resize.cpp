#include "editor/map_resize.h"

#include "editor/battle_settings.h"
#include "editor/map_text_edit.h"
#include "editor/objective_edit.h"
#include "game/record_io.h"
#include "map/hexgrid.h"

#include <algorithm>

namespace cb {

namespace {

bool Kept(const BattleState& b, int cell, int cols, int rows)
{
    if (!ValidCell(b, cell) || b.mapCols <= 0)
        return false;
    return cell % b.mapCols < cols && cell / b.mapCols < rows;
}

std::string Count(int n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

MapResizeLoss ResizeLoss(const BattleState& b, int cols, int rows)
{
    MapResizeLoss loss;
    for (const unit_struct& u : b.units)
        loss.units += ValidCell(b, u.hex) && !Kept(b, u.hex, cols, rows);
    for (const mapText_Class& t : b.mapTexts)
        loss.mapTexts += ValidCell(b, t.hex) && !Kept(b, t.hex, cols, rows);
    for (const VPts_struct& v : b.vpts)
        loss.objectives += ValidCell(b, v.hex) && !Kept(b, v.hex, cols, rows);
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
    std::string list = parts[0];
    for (std::size_t i = 1; i < parts.size(); ++i)
        list += (i + 1 == parts.size() ? " and " : ", ") + parts[i];
    const bool one = parts.size() == 1 && (loss.units + loss.mapTexts + loss.objectives) == 1;
    return list + (one ? " stands" : " stand") + " on the cells that would be cut, and would be removed.";
}

bool ResizeMap(BattleState& b, int cols, int rows)
{
    cols = std::clamp(cols, kMinMapSide, kMaxMapCols);
    rows = std::clamp(rows, kMinMapSide, kMaxMapRows);
    const int oldCols = b.mapCols, oldRows = b.mapRows;
    if (oldCols <= 0 || oldRows <= 0 || (cols == oldCols && rows == oldRows))
        return false;

    // What stands on cut cells goes first, while the cells still name it.
    for (int u = b.units.size() - 1; u >= 0; --u)
        if (ValidCell(b, b.units[u].hex) && !Kept(b, b.units[u].hex, cols, rows))
            DeleteUnit(b, u);
    for (int t = b.mapTexts.size() - 1; t >= 0; --t)
        if (ValidCell(b, b.mapTexts[t].hex) && !Kept(b, b.mapTexts[t].hex, cols, rows))
            RemoveMapText(b, t);
    for (int v = b.vpts.size() - 1; v >= 0; --v)
        if (ValidCell(b, b.vpts[v].hex) && !Kept(b, b.vpts[v].hex, cols, rows))
            RemoveObjective(b, b.vpts[v].hex);

    Table<hextype_struct> cells;
    cells.resize(cols * rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            hextype_struct& to = cells[r * cols + c];
            if (r < oldRows && c < oldCols) {
                to = b.cells[r * oldCols + c];
                continue;
            }
            // New ground continues the ground at the old edge.
            to = hextype_struct{};
            to.terrain[0] = b.cells[std::min(r, oldRows - 1) * oldCols + std::min(c, oldCols - 1)].terrain[0];
        }
    }
    auto moved = [&](int cell) { return ValidCell(b, cell) ? cell / oldCols * cols + cell % oldCols : cell; };
    for (unit_struct& u : b.units) {
        u.hex = moved(u.hex);
        u.startHex = moved(u.startHex);
    }
    for (mapText_Class& t : b.mapTexts)
        t.hex = moved(t.hex);
    for (VPts_struct& v : b.vpts)
        v.hex = moved(v.hex);
    b.cells = std::move(cells);
    b.mapCols = cols;
    b.mapRows = rows;
    b.cellCount = cols * rows;
    b.selHex = -1;
    return true;
}

} // namespace cb
