#pragma once
// The order of battle: the fixed order of the unit table (side, battle group,
// strength with leaders first), the rows of one side's list grouped by area
// of the army, and centring the map view on a unit.

#include "game/battle_state.h"

#include <array>
#include <string>
#include <vector>

namespace cb {

// Puts `units` into order-of-battle order and points every cell at its
// unit's new index. Every other value that names a unit (the selection, each
// unit's target and target lists, the computer's candidate lists) is
// renumbered, so a game goes on with the same units chosen. Showing the
// order of battle does not call it: showing a list never changes the battle.
void SortUnitsForOrderOfBattle(BattleState& b);

constexpr int kObColumns = 8;

struct ObRow {
    int unit = -1;
    std::array<std::string, kObColumns> text; // "Unit" .. "Hex"
};

// The rows of side `side`: areas "CN", "LF", "RF", "AR", "X" in that order,
// each led by its best leader, the others in table order. "Strength" is the
// strength the unit has now; "Area/Grp" names the area and, after a "/", the
// unit's battle group. `editMode` shows a unit that starts disordered as
// "DisOrder". Reads the battle only.
std::vector<ObRow> OrderOfBattleRows(const BattleState& b, int side, bool editMode);

// The cell text of the "Hex" column: row then column, two digits each.
std::string ObHexText(const BattleState& b, int cell);

// View origin that centres `cell` in a view of `imageW` x `imageH` pixels
// showing `viewCols` x `viewRows` cells `stepX` x `stepY` apart; even column
// and row, never past the map's right or bottom edge.
int CentredViewOrigin(const BattleState& b, int cell, int imageW, int imageH, int stepX, int stepY,
                      int viewCols, int viewRows);

} // namespace cb
