#pragma once
// Fast tests of a terrain symbol's name code and of what a cell's layers add
// up to, without building strings. The searches ask them for every neighbour
// of every cell they visit, so they read the tables directly and check every
// index themselves. While a computer-versus-computer game lends the battle
// its table of terrain facts (terrain_lookup.h, made from the answers of the
// name tests here), the ...At tests answer from it for the cells it holds.

#include "game/battle_state.h"
#include "map/terrain_lookup.h"

#include <cstring>
#include <string>

namespace cb::terrain {

// Name of terrain symbol `sym`, or null when the set has no such symbol.
inline const std::string* SymName(const BattleState& b, int sym)
{
    const auto& v = b.terrainSet.symbols.raw();
    return sym >= 0 && static_cast<std::size_t>(sym) < v.size() ? &v[static_cast<std::size_t>(sym)].name : nullptr;
}

// The terrain effects of `sym`, or null when the table has no such entry.
inline const tecdefs_struct* Tec(const BattleState& b, int sym)
{
    const auto& v = b.tec.raw();
    return sym >= 0 && static_cast<std::size_t>(sym) < v.size() ? &v[static_cast<std::size_t>(sym)] : nullptr;
}

inline bool Cat(const std::string* name, char a, char c)
{
    return name && name->size() >= 2 && (*name)[0] == a && (*name)[1] == c;
}

// True when terrain symbol `sym` exists and its name begins with `prefix`.
inline bool NameStarts(const BattleState& b, int sym, const char* prefix)
{
    const std::string* name = SymName(b, sym);
    if (!name)
        return false;
    const std::size_t n = std::strlen(prefix);
    return name->size() >= n && name->compare(0, n, prefix) == 0;
}

// True when the name of terrain symbol `sym` contains `part` anywhere.
inline bool NameContains(const BattleState& b, int sym, const char* part)
{
    const std::string* name = SymName(b, sym);
    return name && name->find(part) != std::string::npos;
}

// The base terrain of a cell: the topmost layer with terrain effects that is
// neither a transition ("07") nor specialised terrain ("08"); -1 when none.
inline int BaseOf(const BattleState& b, const hextype_struct& h)
{
    const int tecCount = b.tec.size();
    for (int layer = 6; layer >= 0; --layer) {
        const int s = h.terrain[static_cast<std::size_t>(layer)];
        if (s < 0 || s >= tecCount)
            continue;
        const std::string* name = SymName(b, s);
        if (Cat(name, '0', '7') || Cat(name, '0', '8'))
            continue;
        return s;
    }
    return -1;
}

// The lowest specialised-terrain ("08") symbol of layers 1..6, -1 when none;
// `layer` receives its layer.
inline int OverlayOf(const BattleState& b, const hextype_struct& h, int& layer)
{
    for (int l = 1; l <= 6; ++l) {
        const int s = h.terrain[static_cast<std::size_t>(l)];
        if (s >= 0 && Cat(SymName(b, s), '0', '8')) {
            layer = l;
            return s;
        }
    }
    layer = -1;
    return -1;
}

// Movement type: base plus overlay, a sum above 4 counting as impassable.
inline int MoveTypeOf(const BattleState& b, const hextype_struct& h)
{
    const tecdefs_struct* base = Tec(b, BaseOf(b, h));
    if (!base)
        return 0;
    int m = base->moveType;
    int layer = 0;
    if (const tecdefs_struct* ov = Tec(b, OverlayOf(b, h, layer)))
        m += ov->moveType;
    return m > 4 ? 0 : m;
}

// True when a layer of the cell holds a slope ("0218") or works ("0219")
// symbol; with `worksOnly` only works count.
inline bool HasFeature(const BattleState& b, const hextype_struct& h, bool worksOnly)
{
    for (int s : h.terrain) {
        const std::string* name = SymName(b, s);
        if (!name || name->size() < 4 || (*name)[0] != '0' || (*name)[1] != '2' || (*name)[2] != '1')
            continue;
        if ((*name)[3] == '9' || (!worksOnly && (*name)[3] == '8'))
            return true;
    }
    return false;
}

// The facts of cell `cell`, whose record is `h`, when the game's lookup
// holds them for its layers as they are now; null otherwise.
inline const CellTerrainFacts* CellFacts(const BattleState& b, int cell, const hextype_struct& h)
{
    const TerrainLookup* t = b.terrainLookup;
    return t ? t->CellOf(cell, h.terrain) : nullptr;
}

// MoveTypeOf and HasFeature of cell `cell`, whose record is `h`.
inline int MoveTypeAt(const BattleState& b, int cell, const hextype_struct& h)
{
    if (const CellTerrainFacts* f = CellFacts(b, cell, h))
        return f->moveType;
    return MoveTypeOf(b, h);
}

inline bool HasFeatureAt(const BattleState& b, int cell, const hextype_struct& h, bool worksOnly)
{
    if (const CellTerrainFacts* f = CellFacts(b, cell, h))
        return worksOnly ? f->works : f->feature;
    return HasFeature(b, h, worksOnly);
}

} // namespace cb::terrain
