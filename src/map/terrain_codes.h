#pragma once
// Fast tests of a terrain symbol's name code, without building strings: the
// searches ask them for every neighbour of every cell they visit.

#include "game/battle_state.h"

#include <cstring>

namespace cb::terrain {

// True when terrain symbol `sym` exists and its name begins with `prefix`.
inline bool NameStarts(const BattleState& b, int sym, const char* prefix)
{
    if (sym < 0 || sym >= b.terrainSet.symbols.size())
        return false;
    const std::string& name = b.terrainSet.symbols[sym].name;
    const std::size_t n = std::strlen(prefix);
    return name.size() >= n && name.compare(0, n, prefix) == 0;
}

// True when the name of terrain symbol `sym` contains `part` anywhere.
inline bool NameContains(const BattleState& b, int sym, const char* part)
{
    if (sym < 0 || sym >= b.terrainSet.symbols.size())
        return false;
    return b.terrainSet.symbols[sym].name.find(part) != std::string::npos;
}

} // namespace cb::terrain
