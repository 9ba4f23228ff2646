/*
 * Copies a rectangle of map cells with its units, map texts and objectives, pastes it elsewhere,
 * and mirrors a rectangle in place. Each result is a RegionReport, which RegionReportText words. A
 * cell index is row * mapCols + col throughout. Mirroring first picks an axis that keeps the hex
 * stagger, then swaps each cell with its image. Each terrain symbol that names directions is
 * replaced by the symbol of its name family that names the mirrored ones. Pasting moves the target
 * one row or column where needed, so staggered hexes line up as they did in the copy.
 */
#include "editor/map_region.h"

#include "editor/counted_text.h"
#include "editor/map_text_edit.h"
#include "editor/objective_edit.h"
#include "editor/unit_edit.h"
#include "game/record_io.h"

#include <algorithm>
#include <map>
#include <optional>

namespace cb {

namespace {

// Compass points as bits, clockwise from north.
enum : unsigned { kN = 1, kNE = 2, kE = 4, kSE = 8, kS = 16, kSW = 32, kW = 64, kNW = 128 };

// The compass point of direction `d` (1-based) in a grid layout, 0 when none.
unsigned CompassOfDirection(int grid, int d)
{
    // Direction numbers in the order each layout numbers them: grid 1 runs N, NE, SE, S, SW, NW,
    // and grid 2 runs NE, E, SE, SW, W, NW. Other grids, and numbers past the layout's count, give
    // 0.
    static constexpr unsigned kHexColumns[] = {kN, kNE, kSE, kS, kSW, kNW};
    static constexpr unsigned kHexRows[] = {kNE, kE, kSE, kSW, kW, kNW};
    static constexpr unsigned kSquares[] = {kN, kNE, kE, kSE, kS, kSW, kW, kNW};
    if (d < 1)
        return 0;
    if (grid == 1 && d <= 6)
        return kHexColumns[d - 1];
    if (grid == 2 && d <= 6)
        return kHexRows[d - 1];
    if (grid == 3 && d <= 8)
        return kSquares[d - 1];
    return 0;
}

// Matches one of the eight upper-case compass words exactly; anything else gives 0.
unsigned CompassOfWord(const std::string& w)
{
    static const std::pair<const char*, unsigned> kWords[] = {{"N", kN},   {"NE", kNE}, {"E", kE},  {"SE", kSE},
                                                              {"S", kS},   {"SW", kSW}, {"W", kW},  {"NW", kNW}};
    for (const auto& [word, bit] : kWords)
        if (w == word)
            return bit;
    return 0;
}

// The directions a piece's direction word names ("NE", "E-W", "1-6"), 0 when
// the word names none.
unsigned DirectionsOfWord(const std::string& word, int grid)
{
    // Splits at each dash and ORs the bits of the parts. A part that is neither a single digit 1
    // to 8 nor a compass word makes the whole result 0, so an empty word, or one ending in a dash,
    // names nothing. On grid 1 "1-6" gives N | NW = 129; "E-W" gives 68 on any grid.
    unsigned mask = 0;
    std::size_t from = 0;
    while (from <= word.size()) {
        const std::size_t dash = std::min(word.find('-', from), word.size());
        const std::string part = word.substr(from, dash - from);
        unsigned bit = 0;
        if (part.size() == 1 && part[0] >= '1' && part[0] <= '8')
            bit = CompassOfDirection(grid, part[0] - '0');
        else
            bit = CompassOfWord(part);
        if (bit == 0)
            return 0;
        mask |= bit;
        from = dash + 1;
    }
    return mask;
}

// The tables are indexed by bit position. Left to right, NE (bit 1) becomes NW and E becomes W;
// top to bottom, NE becomes SE while E and W stay.
unsigned MirrorCompass(unsigned mask, MirrorAxis axis)
{
    // Each point and its image, clockwise from north.
    static constexpr unsigned kLeftRight[8] = {kN, kNW, kW, kSW, kS, kSE, kE, kNE};
    static constexpr unsigned kTopBottom[8] = {kS, kSE, kE, kNE, kN, kNW, kW, kSW};
    unsigned out = 0;
    for (int i = 0; i < 8; ++i)
        if (mask & (1u << i))
            out |= axis == MirrorAxis::LeftRight ? kLeftRight[i] : kTopBottom[i];
    return out;
}

// The last word of a terrain symbol's display text (its name from the eighth character on).
std::string LastWord(const std::string& name)
{
    if (name.size() <= 7)
        return {};
    std::string text = name.substr(7);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    // With trailing spaces trimmed, the text after the last space: for "Road NE  " it is "NE".
    const std::size_t space = text.rfind(' ');
    return space == std::string::npos ? text : text.substr(space + 1);
}

// For every terrain symbol, its mirrored counterpart; `missing` marks the
// pieces that point somewhere and have none.
std::vector<int> MirrorTable(const BattleState& b, MirrorAxis axis, std::vector<bool>& missing)
{
    // Symbols whose last word names directions are grouped by the first four characters of their
    // name; a counterpart is sought only within that group.
    const int n = b.terrainSet.symCount();
    const int grid = b.terrainSet.gridType;
    std::vector<unsigned> dirs(static_cast<std::size_t>(n), 0);
    std::map<std::string, std::vector<int>> families;
    for (int s = 0; s < n; ++s) {
        const std::string& name = b.terrainSet.symbols[s].name;
        dirs[static_cast<std::size_t>(s)] = DirectionsOfWord(LastWord(name), grid);
        if (name.size() >= 4 && dirs[static_cast<std::size_t>(s)] != 0)
            families[name.substr(0, 4)].push_back(s);
    }
    std::vector<int> table(static_cast<std::size_t>(n));
    missing.assign(static_cast<std::size_t>(n), false);
    for (int s = 0; s < n; ++s) {
        table[static_cast<std::size_t>(s)] = s;
        const unsigned d = dirs[static_cast<std::size_t>(s)];
        if (d == 0)
            continue;
        // A symbol whose directions mirror onto themselves, such as N-S mirrored left to right,
        // maps to itself and is not marked missing.
        const unsigned want = MirrorCompass(d, axis);
        if (want == d)
            continue;
        const std::string& name = b.terrainSet.symbols[s].name;
        bool found = false;
        // The first symbol of the group, in symbol order, with exactly the mirrored directions is
        // taken. Without one, the symbol maps to itself and is marked missing.
        for (int other : families[name.substr(0, 4)])
            if (dirs[static_cast<std::size_t>(other)] == want) {
                table[static_cast<std::size_t>(s)] = other;
                found = true;
                break;
            }
        missing[static_cast<std::size_t>(s)] = !found;
    }
    return table;
}

// Along which axis the layout staggers its cells: rows (hex rows) or columns
// (hex columns); neither for squares.
bool StaggeredRows(const BattleState& b) { return b.terrainSet.gridType == 2; }
bool StaggeredColumns(const BattleState& b) { return b.terrainSet.gridType == 1; }

// One way of mirroring: the image of (row, col) about the doubled axis `k`.
struct Mirror {
    MirrorAxis axis;
    int grid;
    int k;
    // Image of a cell, in rows and columns (may lie off the map).
    std::pair<int, int> Of(int row, int col) const
    {
        // k is twice the axis position: for columns 2 to 4, k = 6, so column 2 maps to 4 and
        // column 3 stays. On grid 2 the image of an odd row lies one column further left; on grid
        // 1 an odd column's image lies one row higher. Applying Of twice gives the cell back.
        if (axis == MirrorAxis::LeftRight)
            return {row, k - col - (grid == 2 ? (row & 1) : 0)};
        return {k - row - (grid == 1 ? (col & 1) : 0), col};
    }
};

// The axes to try for a rectangle, best first. Across the stagger either
// half of the rows may stay in place; along it the image keeps the stagger
// only about a row (column) of cells, so an even count takes one more.
std::vector<Mirror> MirrorChoices(const BattleState& b, const CellRect& r, MirrorAxis axis)
{
    const int grid = b.terrainSet.gridType;
    const bool lr = axis == MirrorAxis::LeftRight;
    const int start = lr ? r.col : r.row, count = lr ? r.cols : r.rows;
    // On grid 1 left to right (or grid 2 top to bottom), an even count makes k odd. Every column
    // (row) would then change parity and break the stagger, so k + 1 and then k - 1 are tried.
    // With columns 2 to 5, k = 9; k = 10 maps them onto 8 to 5, so columns 6 to 8 join the swap.
    const int k = 2 * start + count - 1;
    const bool across = (lr && grid == 2) || (!lr && grid == 1);
    const bool along = (lr && grid == 1) || (!lr && grid == 2);
    if (across)
        return {{axis, grid, k}, {axis, grid, k + 1}};
    if (along && count % 2 == 0)
        return {{axis, grid, k + 1}, {axis, grid, k - 1}};
    return {{axis, grid, k}};
}

// The cells a mirror swaps: the selection and its image. Empty when part of
// the image lies off the map.
std::vector<int> SwappedCells(const BattleState& b, const CellRect& r, const Mirror& m)
{
    // Images are appended after the selection, so the loop runs by index up to the selection's own
    // count. push_back may move the storage, and appended cells must not be mapped again.
    std::vector<int> cells = RectCells(b, r);
    const std::size_t inside = cells.size();
    for (std::size_t i = 0; i < inside; ++i) {
        const auto [row, col] = m.Of(cells[i] / b.mapCols, cells[i] % b.mapCols);
        if (row < 0 || row >= b.mapRows || col < 0 || col >= b.mapCols)
            return {};
        cells.push_back(row * b.mapCols + col);
    }
    // Sorted and without repeats, as MirrorRegion's lower_bound and binary_search need; a cell on
    // the axis is its own image and would otherwise appear twice.
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}

std::optional<Mirror> ChooseMirror(const BattleState& b, const CellRect& r, MirrorAxis axis)
{
    // The first choice whose whole image lies on the map wins; nullopt when none does.
    for (const Mirror& m : MirrorChoices(b, r, axis))
        if (!SwappedCells(b, r, m).empty())
            return m;
    return std::nullopt;
}

} // namespace

CellRect RectBetween(const BattleState& b, int a, int c)
{
    // The smallest rectangle holding both cells, or an empty CellRect when either is off the map.
    // With 10 columns, cells 23 and 5 give rows 0 to 2 and columns 3 to 5.
    if (!ValidCell(b, a) || !ValidCell(b, c) || b.mapCols <= 0)
        return {};
    const int r0 = std::min(a, c) / b.mapCols, r1 = std::max(a, c) / b.mapCols;
    const int c0 = std::min(a % b.mapCols, c % b.mapCols), c1 = std::max(a % b.mapCols, c % b.mapCols);
    return CellRect{c0, r0, c1 - c0 + 1, r1 - r0 + 1};
}

std::vector<int> RectCells(const BattleState& b, const CellRect& r)
{
    std::vector<int> cells;
    for (int row = std::max(0, r.row); row < std::min(b.mapRows, r.row + r.rows); ++row)
        for (int col = std::max(0, r.col); col < std::min(b.mapCols, r.col + r.cols); ++col)
            cells.push_back(row * b.mapCols + col);
    return cells;
}

RegionCopy CopyRegion(const BattleState& b, const CellRect& wanted)
{
    RegionCopy copy;
    const std::vector<int> cells = RectCells(b, wanted);
    // Nothing is copied from an empty selection or from a map whose cell list is shorter than its
    // size.
    if (cells.empty() || static_cast<int>(b.cells.size()) < b.mapCols * b.mapRows)
        return copy;
    // Only the part on the map.
    const int row0 = cells.front() / b.mapCols, col0 = cells.front() % b.mapCols;
    copy.row = row0;
    copy.col = col0;
    copy.rows = cells.back() / b.mapCols - row0 + 1;
    copy.cols = cells.back() % b.mapCols - col0 + 1;
    // Place i counts cells row by row within the clipped rectangle, so PasteRegion recovers the
    // row and column as place / cols and place % cols.
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        const hextype_struct& c = b.cells[cells[static_cast<std::size_t>(i)]];
        copy.terrain.push_back(c.terrain);
        if (ValidUnit(b, c.unit))
            copy.units.push_back({i, b.units[c.unit]});
        if (b.mapTexts.valid(c.mapText))
            copy.texts.push_back({i, b.mapTexts[c.mapText]});
        // An objective is copied only from the cell its own hex names.
        if (b.vpts.valid(c.vptIdx) && b.vpts[c.vptIdx].hex == cells[static_cast<std::size_t>(i)])
            copy.objectives.push_back({i, b.vpts[c.vptIdx]});
    }
    return copy;
}

CellRect PasteRect(const BattleState& b, const RegionCopy& copy, int cell)
{
    if (copy.empty() || !ValidCell(b, cell) || b.mapCols <= 0)
        return {};
    // The row moves only when its distance from the copy's first row is odd; the test is != 0
    // because % gives -1 for negative distances. A copy of 5 rows from row 3, clicked at row 4 on
    // an 8-row map: 4 + 1 + 5 > 8, so it goes to row 3. Row 0 always moves down.
    int row = cell / b.mapCols, col = cell % b.mapCols;
    // A step of one row (column) along the stagger: the rows (columns) fit
    // the stagger below (right of) the click, or above (left) where only
    // that keeps the copy on the map.
    if (StaggeredRows(b) && (row - copy.row) % 2 != 0)
        row += (row + 1 + copy.rows <= b.mapRows || row == 0) ? 1 : -1;
    if (StaggeredColumns(b) && (col - copy.col) % 2 != 0)
        col += (col + 1 + copy.cols <= b.mapCols || col == 0) ? 1 : -1;
    return CellRect{col, row, copy.cols, copy.rows};
}

std::vector<int> PasteCells(const BattleState& b, const RegionCopy& copy, int cell)
{
    return RectCells(b, PasteRect(b, copy, cell));
}

RegionReport PasteRegion(BattleState& b, const RegionCopy& copy, int cell)
{
    RegionReport rep;
    const CellRect at = PasteRect(b, copy, cell);
    if (at.empty()) {
        rep.refusal = copy.empty() ? "Nothing has been copied: select cells and copy them first." : "No cell there.";
        return rep;
    }
    // The distance from the clicked cell, which RegionReportText words as placed one row or column
    // away.
    rep.shiftRows = at.row - cell / b.mapCols;
    rep.shiftCols = at.col - cell % b.mapCols;
    // The map cell of a place in the copy, -1 past the map.
    auto target = [&](int at_) {
        // Places past the map's edge give -1. They are counted for terrain and units, and left out
        // without a count for texts and objectives.
        const int row = at.row + at_ / copy.cols, col = at.col + at_ % copy.cols;
        return row >= 0 && row < b.mapRows && col >= 0 && col < b.mapCols ? row * b.mapCols + col : -1;
    };
    for (int i = 0; i < static_cast<int>(copy.terrain.size()); ++i) {
        const int c = target(i);
        if (c < 0) {
            ++rep.cellsOffMap;
            continue;
        }
        // Only the terrain layers are taken from the copy; the loops below place units, texts and
        // objectives separately.
        b.cells[c].terrain = copy.terrain[static_cast<std::size_t>(i)];
        ++rep.cells;
    }
    for (const auto& [place, u] : copy.units) {
        const int c = target(place);
        if (c < 0) {
            ++rep.unitsOffMap;
            continue;
        }
        // As "Paste Unit": never onto a unit, nor a unit present from the
        // start onto a cell kept for one that arrives later.
        if (b.cells[c].unit != -1 || (b.cells[c].arrivalMark != -1 && u.arrivalTurn == 1)) {
            ++rep.unitsOccupied;
            continue;
        }
        // Checked before each unit; a refused unit is counted and skipped.
        if (!UnitLimitRefusal(b).empty()) {
            ++rep.unitsOverLimit;
            continue;
        }
        // The arrival mark and battle group are set from the new unit once it stands on its cell.
        const int unit = PlaceUnitCopy(b, u, c);
        b.cells[c].arrivalMark = ArrivalMarkFor(b, b.units[unit], b.units[unit].side);
        AssignGroupFromColumn(b, unit);
        ++rep.units;
    }
    for (const auto& [place, t] : copy.texts) {
        const int c = target(place);
        if (c < 0)
            continue;
        // A valid text slot already on the cell is overwritten. Otherwise a new text is appended,
        // subject to the text limit.
        int index = b.cells[c].mapText;
        if (!b.mapTexts.valid(index)) {
            if (!MapTextLimitRefusal(b).empty()) {
                ++rep.textsOverLimit;
                continue;
            }
            b.mapTexts.push_back(t);
            index = b.mapTexts.size() - 1;
        }
        b.mapTexts[index] = t;
        b.mapTexts[index].hex = c;
        b.cells[c].mapText = index;
        ++rep.texts;
    }
    for (const auto& [place, v] : copy.objectives) {
        const int c = target(place);
        if (c < 0)
            continue;
        // A negative index from SetObjective is counted as over the limit.
        const int index = SetObjective(b, c, ObjectiveValues{v.name, v.symbol, v.points});
        if (index < 0)
            ++rep.objectivesOverLimit;
        else
            ++rep.objectives;
    }
    return rep;
}

std::vector<int> MirrorCells(const BattleState& b, const CellRect& r, MirrorAxis axis)
{
    const std::optional<Mirror> m = ChooseMirror(b, r, axis);
    return m ? SwappedCells(b, r, *m) : std::vector<int>{};
}

RegionReport MirrorRegion(BattleState& b, const CellRect& r, MirrorAxis axis)
{
    RegionReport rep;
    if (RectCells(b, r).empty() || static_cast<int>(b.cells.size()) < b.mapCols * b.mapRows) {
        rep.refusal = "Select the cells to mirror first.";
        return rep;
    }
    const std::optional<Mirror> m = ChooseMirror(b, r, axis);
    if (!m) {
        const bool lr = axis == MirrorAxis::LeftRight;
        rep.refusal = std::string("These cells cannot be mirrored ") + (lr ? "left to right" : "top to bottom") +
                      ": to keep every cell beside its neighbours the mirror must reach one " +
                      (lr ? "column" : "row") + " past the selection, and there the map ends. Select one " +
                      (lr ? "column" : "row") + " fewer at the map's edge.";
        return rep;
    }
    const std::vector<int> cells = SwappedCells(b, r, *m);
    rep.cells = static_cast<int>(cells.size());
    // Widened when the swap reaches past the selection, as with an even column count on grid 1.
    rep.widened = rep.cells > static_cast<int>(RectCells(b, r).size());
    auto image = [&](int cell) {
        const auto [row, col] = m->Of(cell / b.mapCols, cell % b.mapCols);
        return row * b.mapCols + col;
    };
    std::vector<bool> missing;
    const std::vector<int> table = MirrorTable(b, axis, missing);
    const int symbols = static_cast<int>(table.size());

    // Every cell takes the stored fields of its image, its pieces turned.
    std::vector<hextype_struct> before;
    before.reserve(cells.size());
    for (int c : cells)
        before.push_back(b.cells[c]);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int from = image(cells[i]);
        // The image is always in cells, since SwappedCells added it, so lower_bound finds its
        // exact position in before.
        const auto it = std::lower_bound(cells.begin(), cells.end(), from);
        const hextype_struct& src = before[static_cast<std::size_t>(it - cells.begin())];
        hextype_struct& to = b.cells[cells[i]];
        for (std::size_t layer = 0; layer < src.terrain.size(); ++layer) {
            const int s = src.terrain[layer];
            // Symbols outside the set, such as negative values, stay unchanged. Symbols without a
            // counterpart are also kept, and each is named once in keptNames.
            to.terrain[layer] = s >= 0 && s < symbols ? table[static_cast<std::size_t>(s)] : s;
            if (s >= 0 && s < symbols && missing[static_cast<std::size_t>(s)]) {
                ++rep.kept;
                std::string name = b.terrainSet.symbols[s].name.size() > 7 ? b.terrainSet.symbols[s].name.substr(7)
                                                                           : b.terrainSet.symbols[s].name;
                if (std::find(rep.keptNames.begin(), rep.keptNames.end(), name) == rep.keptNames.end())
                    rep.keptNames.push_back(name);
            }
        }
        // Unit, text and objective indices move with the cell. The tables' own hex fields are
        // updated below to match.
        to.unit = src.unit;
        to.base = src.base;
        to.mapText = src.mapText;
        to.vptIdx = src.vptIdx;
        to.arrivalMark = src.arrivalMark;
        to.caltropsSym = src.caltropsSym;
        to.worksSym = src.worksSym;
        to.debrisSym = src.debrisSym;
    }
    auto inside = [&](int cell) { return std::binary_search(cells.begin(), cells.end(), cell); };
    for (int u = 0; u < b.units.size(); ++u) {
        unit_struct& unit = b.units[u];
        if (!ValidCell(b, unit.hex) || !inside(unit.hex))
            continue;
        if (unit.startHex == unit.hex)
            unit.startHex = image(unit.hex);
        unit.hex = image(unit.hex);
        AssignGroupFromColumn(b, u);
        ++rep.units;
    }
    for (mapText_Class& t : b.mapTexts)
        if (ValidCell(b, t.hex) && inside(t.hex))
            t.hex = image(t.hex);
    for (VPts_struct& v : b.vpts)
        if (ValidCell(b, v.hex) && inside(v.hex))
            v.hex = image(v.hex);
    return rep;
}

int MirroredSymbol(const BattleState& b, int sym, MirrorAxis axis, bool* found)
{
    std::vector<bool> missing;
    const std::vector<int> table = MirrorTable(b, axis, missing);
    // found is false only for a symbol in range that has no counterpart; out-of-range symbols come
    // back unchanged and count as found. The table is rebuilt on each call.
    const bool ok = sym < 0 || sym >= static_cast<int>(table.size()) || !missing[static_cast<std::size_t>(sym)];
    if (found)
        *found = ok;
    return sym >= 0 && sym < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(sym)] : sym;
}

std::string RegionReportText(const RegionReport& r, bool mirror)
{
    if (!r.refusal.empty())
        return r.refusal;
    // For example, 12 pasted cells with 2 units and 1 map text read "Pasted 12 cells with 2 units
    // and 1 map text.".
    std::string text = std::string(mirror ? "Mirrored " : "Pasted ") + Count(r.cells, "cell", "cells");
    std::vector<std::string> with;
    if (r.units > 0)
        with.push_back(Count(r.units, "unit", "units"));
    if (r.texts > 0)
        with.push_back(Count(r.texts, "map text", "map texts"));
    if (r.objectives > 0)
        with.push_back(Count(r.objectives, "objective", "objectives"));
    if (!with.empty())
        text += " with " + JoinedList(with);
    text += ".";
    if (r.shiftRows != 0)
        text += std::string(" Placed one row ") + (r.shiftRows > 0 ? "lower" : "higher") +
                " than the cell clicked, where the hexes are staggered as they were.";
    if (r.shiftCols != 0)
        text += std::string(" Placed one column further ") + (r.shiftCols > 0 ? "right" : "left") +
                " than the cell clicked, where the hexes are staggered as they were.";
    if (r.widened)
        text += " The mirror took in the cells beside the selection that the hexes' stagger reaches, so that every "
                "cell keeps its neighbours.";
    if (r.unitsOccupied > 0)
        text += " " + Count(r.unitsOccupied, "unit was", "units were") + " not pasted: a unit stands there already.";
    if (r.unitsOverLimit > 0)
        text += " " + Count(r.unitsOverLimit, "unit was", "units were") + " not pasted: a battle holds at most " +
                std::to_string(kMaxUnits) + " units.";
    if (r.cellsOffMap > 0)
        text += " " + Count(r.cellsOffMap, "cell", "cells") +
                (r.unitsOffMap > 0 ? " with " + Count(r.unitsOffMap, "unit", "units") : std::string()) +
                " past the map's edge left out.";
    else if (r.unitsOffMap > 0)
        text += " " + Count(r.unitsOffMap, "unit", "units") + " past the map's edge left out.";
    if (r.textsOverLimit > 0)
        text += " " + Count(r.textsOverLimit, "map text was", "map texts were") + " not pasted: a battle holds at most " +
                std::to_string(kMaxMapTexts) + " map texts.";
    if (r.objectivesOverLimit > 0)
        text += " " + Count(r.objectivesOverLimit, "objective was", "objectives were") +
                " not pasted: a battle holds at most " + std::to_string(kMaxVictoryHexes) + " objectives.";
    if (r.kept > 0) {
        std::string names;
        // At most three names are listed, followed by ", ..." when there are more.
        for (std::size_t i = 0; i < r.keptNames.size() && i < 3; ++i)
            names += (i ? ", " : "") + r.keptNames[i];
        if (r.keptNames.size() > 3)
            names += ", ...";
        text += " " + Count(r.kept, "piece has", "pieces have") + " no mirrored counterpart and " +
                (r.kept == 1 ? "was" : "were") + " kept as drawn (" + names + ").";
    }
    return text;
}

} // namespace cb
