#pragma once
// Every symbol of the default terrain set "cvnTer": its index, its name (the
// category code, family and variant, then the display text from character 8),
// its terrain effects and how it is painted.

#include "game/battle_state.h"

#include <string>
#include <vector>

namespace cb::gen {

enum class TerrainArt {
    Free,
    // primary ground (category 01)
    Clear, Pasture, Hill2, Hill3, Rough, Marsh, Water, TownGround, Ploughed, Rocky,
    // secondary (02)
    LightWoods, HeavyWoods, Grass, Orchard, Crops, Fields, Farm, Town, Church, StoneWall, RailFence,
    Brush, Reeds, Rocks, Abatis, Mill, Slope, Works, Camp, Cemetery, ScatteredTrees,
    // linear (03) along one hex direction, and hexside relief (04)
    Road, Trail, Stream, River, Ridge, Crest, Bank,
    // transitions (07) and specialised overlays (08)
    Shore, WoodsFringe, Bridge, Ford, Entrenchment,
    // markers (98), never listed by the terrain tool
    GridOutline, SelectedCell, Reachable, SelectedUnit, UnderFire, CloseTarget, FireAndCloseTarget,
    FireTarget, Arrival, Stakes, DebrisWagon, DebrisCannon, DebrisFallen,
};

struct TerrainSymbolDef {
    std::string name;
    tecdefs_struct tec;
    TerrainArt art = TerrainArt::Free;
    int variant = 0; // picture variant within the art
    int dir = 0;     // linear symbols: hex direction 1..6 (NE, E, SE, SW, W, NW); relief: 1 upper, 2 lower
    int side = 0;    // markers that belong to a side
};

// Number of symbols in the set (16 per bitmap row).
inline constexpr int kTerrainSymbolCount = 208;
inline constexpr int kSymbolsPerRow = 16;

// The full catalogue, index = terrain symbol number.
std::vector<TerrainSymbolDef> TerrainCatalog();

} // namespace cb::gen
