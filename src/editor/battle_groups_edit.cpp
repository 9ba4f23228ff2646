/*
 * Reads and renames a battle's groups by position, leaving the number of groups and each unit's
 * group alone.
 */
#include "editor/battle_groups_edit.h"

#include <algorithm>

namespace cb {

namespace {

// Strips spaces, tabs, CR and LF from both ends; an all-blank string gives an empty one.
std::string Trimmed(const std::string& s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::size_t a = 0, e = s.size();
    while (a < e && blank(s[a]))
        ++a;
    while (e > a && blank(s[e - 1]))
        --e;
    return s.substr(a, e - a);
}

} // namespace

std::vector<std::string> GroupNames(const BattleState& b)
{
    std::vector<std::string> out;
    for (int g = 0; g < b.btlGroups.size(); ++g)
        out.push_back(b.btlGroups[g].name);
    return out;
}

bool RenameGroups(BattleState& b, const std::vector<std::string>& names)
{
    bool changed = false;
    const int n = std::min(b.btlGroups.size(), static_cast<int>(names.size()));
    for (int g = 0; g < n; ++g) {
        // Trims, cuts to kGroupNameMax bytes, then trims again so a cut ending in a blank leaves
        // no trailing blank.
        std::string name = Trimmed(Trimmed(names[static_cast<std::size_t>(g)]).substr(0, kGroupNameMax));
        // An empty result keeps the old name, and an unchanged name does not count as a change.
        if (name.empty() || name == b.btlGroups[g].name)
            continue;
        b.btlGroups[g].name = name;
        changed = true;
    }
    return changed;
}

} // namespace cb
