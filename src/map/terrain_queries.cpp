// What the terrain of a cell means to the rules: its base and overlay
// symbols, its elevation, what moving into it costs and what it gives a
// defender. The category of a symbol is the first two characters of its name.

#include "map/hexgrid.h"
#include "map/terrain_codes.h"

namespace cb {

std::string SymbolCode(const BattleState& b, int sym)
{
    if (!b.terrainSet.symbols.valid(sym))
        return {};
    const std::string& name = b.terrainSet.symbols[sym].name;
    return name.substr(0, 2);
}

bool SymbolHasCategory(const BattleState& b, int sym, const char* cat2)
{
    return terrain::NameStarts(b, sym, cat2);
}

int BaseTerrainSymbol(const BattleState& b, int cell)
{
    const hextype_struct& h = b.cells[cell];
    if (const CellTerrainFacts* f = terrain::CellFacts(b, cell, h))
        return f->base;
    return terrain::BaseOf(b, h);
}

OverlayHit OverlaySymbol(const BattleState& b, int cell)
{
    const hextype_struct& h = b.cells[cell];
    if (const CellTerrainFacts* f = terrain::CellFacts(b, cell, h))
        return {f->overlay, f->overlayLayer};
    OverlayHit hit{-1, -1};
    hit.symbol = terrain::OverlayOf(b, h, hit.layer);
    return hit;
}

int CellElevation(const BattleState& b, int cell)
{
    if (!b.cells.valid(cell))
        return 0;
    const int s = b.cells[cell].terrain[0];
    if (!b.tec.valid(s))
        return 0;
    return b.tec[s].elevation;
}

int CellMoveType(const BattleState& b, int cell)
{
    if (!b.cells.valid(cell))
        return 0;
    // An overlay (a bridge, a ford) adds to whatever the ground gives, so it
    // can open impassable ground.
    return terrain::MoveTypeAt(b, cell, b.cells[cell]);
}

int CellAttackModifier(const BattleState& b, int cell)
{
    const int base = BaseTerrainSymbol(b, cell);
    int mod = base >= 0 ? b.tec[base].atkMod : 0;
    const OverlayHit ov = OverlaySymbol(b, cell);
    if (b.tec.valid(ov.symbol))
        mod += b.tec[ov.symbol].atkMod;
    return mod;
}

} // namespace cb
