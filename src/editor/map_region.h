#pragma once
// A rectangle of map cells copied, pasted elsewhere and mirrored, with what
// stands on them: the terrain of every layer, the units, the map texts and
// the objectives.
//
// The hex layouts set every other row (hex rows) or column (hex columns)
// half a cell over. A copy therefore lands on rows (columns) of the same
// stagger as the place it came from, one row (column) off the clicked cell
// when needed, so that every pasted cell keeps its neighbours. A mirror
// swaps each cell with its mirror image about the middle of the selection;
// across the staggered rows (left to right in hex rows) that image lies one
// cell over in every other row, so the mirror reaches one cell past the
// selection there, and along the stagger (top to bottom in hex rows) a
// selection of an even number of rows takes one row more. Pieces drawn
// along a direction (roads, rivers, shores, slopes, bridges) turn into the
// piece of their family that points the mirrored way; a piece without one is
// kept as it is and counted.

#include "game/battle_state.h"

#include <array>
#include <string>
#include <vector>

namespace cb {

// A rectangle of the map in columns and rows (the storage grid).
struct CellRect {
    int col = 0, row = 0, cols = 0, rows = 0;
    bool empty() const { return cols <= 0 || rows <= 0; }
    bool operator==(const CellRect&) const = default;
};
// The rectangle with cells `a` and `b` at opposite corners (empty when either is off the map).
CellRect RectBetween(const BattleState& b, int a, int c);
// The cells of the rectangle that lie on the map, row by row.
std::vector<int> RectCells(const BattleState& b, const CellRect& r);

// What "Copy" keeps: the cells of a rectangle and what stood on them, by
// their place in the rectangle (row by row).
struct RegionCopy {
    int cols = 0, rows = 0;
    int col = 0, row = 0; // where it was copied from: its stagger
    std::vector<std::array<int, 7>> terrain;
    template <class T> struct Placed {
        int at = 0; // place in the rectangle
        T value;
    };
    std::vector<Placed<unit_struct>> units;
    std::vector<Placed<mapText_Class>> texts;
    std::vector<Placed<VPts_struct>> objectives;
    bool empty() const { return cols <= 0 || rows <= 0; }
};
RegionCopy CopyRegion(const BattleState& b, const CellRect& r);

// Where a paste whose top left corner is clicked on `cell` lands: that cell,
// or one row (column) further on where the stagger asks for it. The
// rectangle may reach past the map; the cells there are left out.
CellRect PasteRect(const BattleState& b, const RegionCopy& copy, int cell);
// The cells of the map the paste covers.
std::vector<int> PasteCells(const BattleState& b, const RegionCopy& copy, int cell);

// What a paste or a mirror did, for the status line.
struct RegionReport {
    int cells = 0;
    int shiftRows = 0;       // paste: moved a row down (+1) or up (-1) to keep the stagger
    int shiftCols = 0;       // ...or a column right or left
    bool widened = false;    // mirror: reached past the selection to keep neighbours
    int units = 0;           // pasted
    int unitsOccupied = 0;   // not pasted: the cell holds a unit
    int unitsOverLimit = 0;  // not pasted: the battle holds all the units it can
    int unitsOffMap = 0;     // not pasted: past the map's edge
    int cellsOffMap = 0;     // paste: cells of the copy past the map's edge, left out
    int texts = 0, textsOverLimit = 0;
    int objectives = 0, objectivesOverLimit = 0;
    int kept = 0;            // mirror: pieces with no mirrored counterpart, kept as they were
    std::vector<std::string> keptNames; // their names, each once
    std::string refusal;     // not done, and why
};
// One line for the status line: "Pasted 12 cells with 3 units. ..."
std::string RegionReportText(const RegionReport& r, bool mirror);

// Pastes `copy` at `cell` (see PasteRect). Terrain of every layer is
// replaced; units go only onto cells without one (as "Paste Unit"), within
// the battle's limit; a copied map text or objective replaces the one on its
// cell, and the cell's own stay where the copy has none.
RegionReport PasteRegion(BattleState& b, const RegionCopy& copy, int cell);

enum class MirrorAxis { LeftRight, TopBottom };

// The cells a mirror of `r` changes (the selection and the cells past it
// that the stagger reaches); empty when it cannot be done.
std::vector<int> MirrorCells(const BattleState& b, const CellRect& r, MirrorAxis axis);
// Mirrors the selection in place (see above). Every unit, text and objective
// moves with its cell; units take the battle group of their new column.
RegionReport MirrorRegion(BattleState& b, const CellRect& r, MirrorAxis axis);

// The terrain symbol that shows `sym` mirrored: the member of its family
// whose direction word (the last word of its name: "NE", "SW", "E-W", "1-6")
// names the mirrored directions; `sym` itself when it points nowhere.
// `found` is false for a piece that points somewhere and has no such member.
int MirroredSymbol(const BattleState& b, int sym, MirrorAxis axis, bool* found = nullptr);

} // namespace cb
