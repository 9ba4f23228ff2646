#include "map/terrain_lookup.h"

#include "map/terrain_codes.h"

#include <algorithm>

namespace cb {

TerrainLookup MakeTerrainLookup(const BattleState& b)
{
    TerrainLookup t;
    const int count = std::max(b.tec.size(), b.terrainSet.symbols.size());
    t.symbols.resize(static_cast<std::size_t>(count));
    t.cells.reserve(static_cast<std::size_t>(b.cells.size()));
    for (int s = 0; s < count; ++s) {
        TerrainSymbolFacts& f = t.symbols[static_cast<std::size_t>(s)];
        if (const tecdefs_struct* tec = terrain::Tec(b, s)) {
            f.hasTec = true;
            f.moveType = tec->moveType;
            f.losBlkPts = tec->losBlkPts;
            f.elevation = tec->elevation;
        }
        const std::string* name = terrain::SymName(b, s);
        if (!name)
            continue;
        f.transition = terrain::Cat(name, '0', '7');
        f.specialised = terrain::Cat(name, '0', '8');
        f.ridge = terrain::Cat(name, '0', '4');
        f.upperEdges = name->find("1-6") != std::string::npos;
        f.lowerEdges = name->find("3-4") != std::string::npos;
        const bool feature = name->size() >= 4 && name->compare(0, 3, "021") == 0;
        f.slope = feature && (*name)[3] == '8';
        f.works = feature && (*name)[3] == '9';
    }
    for (const hextype_struct& h : b.cells) {
        CellTerrainFacts& c = t.cells.emplace_back();
        c.terrain = h.terrain;
        if (const TerrainSymbolFacts* ground = t.Of(h.terrain[0]); ground && ground->hasTec)
            c.elevation = ground->elevation;
        for (int layer = 6; layer >= 0 && c.base < 0; --layer) {
            const int s = h.terrain[static_cast<std::size_t>(layer)];
            const TerrainSymbolFacts* f = t.Of(s);
            if (f && f->hasTec && !f->transition && !f->specialised)
                c.base = s;
        }
        for (int layer = 1; layer <= 6 && c.overlay < 0; ++layer) {
            const int s = h.terrain[static_cast<std::size_t>(layer)];
            const TerrainSymbolFacts* f = t.Of(s);
            if (f && f->specialised) {
                c.overlay = s;
                c.overlayLayer = layer;
            }
        }
        if (const TerrainSymbolFacts* base = t.Of(c.base)) {
            int m = base->moveType;
            const TerrainSymbolFacts* ov = t.Of(c.overlay);
            if (ov && ov->hasTec)
                m += ov->moveType;
            c.moveType = m > 4 ? 0 : m;
        }
        for (std::size_t layer = 0; layer < h.terrain.size(); ++layer) {
            const TerrainSymbolFacts* f = t.Of(h.terrain[layer]);
            if (!f)
                continue;
            c.feature = c.feature || f->works || f->slope;
            c.works = c.works || f->works;
            if (layer == 0 || !f->hasTec)
                continue;
            if (!f->transition) {
                c.losPoints += f->losBlkPts;
                if (!f->ridge)
                    c.losPointsFlat += f->losBlkPts;
            }
            if (f->ridge && f->upperEdges)
                c.upperRelief += f->losBlkPts;
            if (f->ridge && f->lowerEdges)
                c.lowerRelief += f->losBlkPts;
        }
    }
    return t;
}

} // namespace cb
