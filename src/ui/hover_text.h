#pragma once
// The texts that follow the mouse over the map: the terrain line (where the
// pointer is, the ground, its height and its defence value), the information
// line (what the selected unit could do against that cell) and the unit
// panel's lines. Plain C++ so the texts can be checked without a window.

#include "game/battle_state.h"

#include <optional>
#include <string>

namespace cb {

// A row or column number as the terrain line and the Order of Battle write
// it: at least two digits, "0" before 0..9.
std::string TwoDigits(int n);

// "Loc: " row column, " Type: ", " Elv: ", " Atk: ", " Dst: " and, in the
// Battle Builder, the map text and the symbols of every layer.
std::string TerrainLine(const BattleState& b, int cell);

// What the information line becomes over `cell` while a unit is selected in
// "GAME"; nothing when it stays as it is.
std::optional<std::string> HoverInfoLine(const BattleState& b, int cell);

// The unit the panel shows for `cell`: the unit standing there, else the
// selected unit; -1 when the panel is hidden.
int UnitPanelUnit(const BattleState& b, int cell);

struct UnitPanelText {
    std::string name;   // UNam
    std::string side;   // GNam
    std::string status; // lblSts
};
UnitPanelText UnitPanelTexts(const BattleState& b, int unit);

// The ammunition of a unit in words, the same everywhere it is shown (unit
// panel, order of battle) and as the log says it: 0 "Out", 1 "Low" (the
// log's "LOW on Ammo"), 2 "Medium", 3 and 4 "High".
std::string AmmoText(int ammo);

} // namespace cb
