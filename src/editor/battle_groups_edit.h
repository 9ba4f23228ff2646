#pragma once
// The names of a battle's groups, as the designer calls them ("Morgan's
// line", "Reserve"): they stand in the unit window's list of groups and in
// the Order of Battle. Groups are not added or removed here: every unit
// keeps its group.

#include "game/battle_state.h"

#include <string>
#include <vector>

namespace cb {

constexpr int kGroupNameMax = 20;

// The groups' names, in the battle's group order (Windows-1252).
std::vector<std::string> GroupNames(const BattleState& b);

// Names the groups in order: each name without leading or trailing blanks
// and at most kGroupNameMax bytes; an empty name keeps the old one, and
// names beyond the battle's groups are ignored. False when nothing changed.
bool RenameGroups(BattleState& b, const std::vector<std::string>& names);

} // namespace cb
