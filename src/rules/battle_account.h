#pragma once
// The full account of the battle that "Battle Log" shows: beside each line
// the action log reports, who did what to whom and where, the dice with
// their modifiers, and the outcome. These lines are kept in the battle's log
// only (marked by a leading tab); the action log shows the short lines.

#include "game/battle_state.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace cb {

// Adds one line to the battle's full account.
void AccountLine(BattleState& b, const std::string& text);
// True for a line of the account kept beside the action log's lines.
inline bool IsAccountLine(const std::string& line) { return !line.empty() && line[0] == '\t'; }

// A cell as the order of battle shows it: row then column, two digits each.
std::string CellCode(const BattleState& b, int cell);
// "Maxwell's New Jersey at 0712" (the unit's cell, when it has one).
std::string UnitAt(const BattleState& b, int unit);
// "+2", "-1", "0".
std::string Signed(int v);
// "5, 11, 8".
std::string RollsText(const std::vector<int>& rolls);
// The named modifiers that apply, e.g. "+1 (higher ground +2, militia -1)";
// "+0" when none.
using Modifiers = std::vector<std::pair<std::string, int>>;
int Total(const Modifiers& mods);
std::string ModifiersText(const Modifiers& mods);
// "75%": what is left of the unit's men.
std::string StrengthLeftText(const unit_struct& u);

} // namespace cb
