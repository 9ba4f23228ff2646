#include "map/terrain_lookup.h"

#include "game/battle_state.h"
#include "map/line_of_sight.h"
#include "map/terrain_codes.h"

namespace cb {

TerrainLookup MakeTerrainLookup(const BattleState& b)
{
    // Every fact is the answer of the name tests for the cell as it is now,
    // so the table can only ever say what they say.
    TerrainLookup t;
    t.cells.reserve(static_cast<std::size_t>(b.cells.size()));
    for (int cell = 0; cell < b.cells.size(); ++cell) {
        const hextype_struct& h = b.cells[cell];
        CellTerrainFacts& c = t.cells.emplace_back();
        c.terrain = h.terrain;
        c.base = terrain::BaseOf(b, h);
        c.overlay = terrain::OverlayOf(b, h, c.overlayLayer);
        c.moveType = terrain::MoveTypeOf(b, h);
        if (const tecdefs_struct* ground = terrain::Tec(b, h.terrain[0]))
            c.elevation = ground->elevation;
        c.feature = terrain::HasFeature(b, h, false);
        c.works = terrain::HasFeature(b, h, true);
        c.losPoints = LayerBlockPoints(b, cell, true);
        c.losPointsFlat = LayerBlockPoints(b, cell, false);
        c.upperRelief = EdgeReliefPoints(b, cell, true);
        c.lowerRelief = EdgeReliefPoints(b, cell, false);
    }
    return t;
}

} // namespace cb
