#pragma once
// Map texts in the Battle Builder: a new text on a cell, the values the map
// text window edits, their commit into the battle, and removal with the
// renumbering of every cell that names a later text.

#include "game/battle_state.h"

#include <array>
#include <string>
#include <vector>

namespace cb {

constexpr int kMapTextMax = 80;      // characters of a map text
// Point size at zoom level 2; the battle file keeps each size in one byte.
constexpr int kMapTextSizeMax = 255;

// The font a new text gets: the last "Arial" or "Cambria" of the installed
// fonts, else the last "Liberation Sans" or "Caladea" (their twins on Linux),
// else "DejaVu Sans", else the first font ("" when none is installed).
std::string DefaultMapTextFont(const std::vector<std::string>& fonts);

// Appends "Map Text" in white, sizes 10, 18, 26, on `cell` and points the
// cell at it. Returns its index, or -1 when the battle already holds as many
// map texts as a battle file can (MapTextLimitRefusal).
int CreateMapText(BattleState& b, int cell, const std::string& font);
// Why no map text may be added: "" while there is room, else a message naming the limit.
std::string MapTextLimitRefusal(const BattleState& b);

// What the map text window edits.
struct MapTextValues {
    std::string text;
    std::string fontName;
    int color = 16777215;
    std::array<int, 3> fontSize{10, 18, 26};
    bool bold = false, italic = false, underline = false;
};

// The values of text `index`; a font that is not installed becomes the
// default font above.
MapTextValues LoadMapText(const BattleState& b, int index, const std::vector<std::string>& fonts);

// Writes the values into text `index` on `cell`: the text has now been
// edited (shown at no zoom level of its own), only the three style bits kept.
void CommitMapText(BattleState& b, int index, int cell, const MapTextValues& v);

// The zoom-level-2 size after one press of the stepper (`delta` +1 or -1).
int StepMapTextSize(int size, int delta);

// Removes text `index`; its cell loses its text and cells of later texts are
// renumbered.
void RemoveMapText(BattleState& b, int index);

} // namespace cb
