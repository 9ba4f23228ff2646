#pragma once
// A battle's map made larger or smaller after it was created: columns and
// rows are added or cut at the right and bottom edges, so every cell that
// stays keeps its place, its terrain and what stands on it. What stood on a
// cut cell (units, map texts, objectives) goes with it; the designer is
// told beforehand what would go.

#include "game/battle_state.h"

#include <string>

namespace cb {

// What a resize to `cols` x `rows` would take off the map.
struct MapResizeLoss {
    int units = 0, mapTexts = 0, objectives = 0;
    bool any() const { return units + mapTexts + objectives > 0; }
};
MapResizeLoss ResizeLoss(const BattleState& b, int cols, int rows);
// "2 units and 1 map text stand on the cells that would be cut." ("" when none)
std::string ResizeLossText(const MapResizeLoss& loss);

// Makes the map `cols` x `rows` (kept within the sizes a battle file and the
// map display hold). A new cell gets the ground of the nearest old cell at
// the edge and nothing else; units, map texts and objectives on cut cells
// are removed. False when the size is unchanged.
bool ResizeMap(BattleState& b, int cols, int rows);

} // namespace cb
