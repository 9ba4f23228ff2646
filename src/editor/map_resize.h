#pragma once
// A battle's map made larger or smaller after it was created: columns and
// rows are added or cut at any edge, so every cell that stays keeps its
// terrain and what stands on it, and its neighbours. What stood on a cut cell
// (units, map texts, objectives) goes with it; the designer is told
// beforehand what would go.

#include "game/battle_state.h"

#include <string>

namespace cb {

// How a map changes size: the new columns and rows, and how many of the
// added (or, below 0, cut) columns lie at the left edge and rows at the top;
// the rest are at the right and bottom.
struct MapResize {
    int cols = 0, rows = 0;
    int left = 0, top = 0;
};

// Columns at the left (`columns`) or rows at the top are added or cut in
// steps of this many: 2 where the grid's cells sit alternately higher and
// lower (hex columns) or further left and right (hex rows) along that edge,
// so that every kept cell keeps its neighbours; else 1.
int EdgeStep(const BattleState& b, bool columns);

// `r` kept within the sizes a battle file and the map display hold, with the
// left and top parts within the change and in steps of EdgeStep (a part that
// does not fit goes to the right or bottom edge).
MapResize FittedResize(const BattleState& b, MapResize r);

// What a resize would take off the map.
struct MapResizeLoss {
    int units = 0, mapTexts = 0, objectives = 0;
    bool any() const { return units + mapTexts + objectives > 0; }
};
MapResizeLoss ResizeLoss(const BattleState& b, const MapResize& r);
// "2 units and 1 map text stand on the cells that would be cut." ("" when none)
std::string ResizeLossText(const MapResizeLoss& loss);

// Resizes the map as FittedResize(b, r) says. A new cell gets the ground of
// the nearest old cell at the edge and nothing else; units, map texts and
// objectives on cut cells are removed. False when the size is unchanged.
bool ResizeMap(BattleState& b, const MapResize& r);
// At the right and bottom edges only.
inline bool ResizeMap(BattleState& b, int cols, int rows) { return ResizeMap(b, MapResize{cols, rows, 0, 0}); }

} // namespace cb
