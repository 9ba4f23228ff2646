#pragma once
// What each map cell's terrain layers tell the map searches and the line of
// sight, read once. The sets do not change while a computer-versus-computer
// game plays, so such a game reads the facts from this table instead of
// testing names for every layer of every cell it looks at; the answers are
// the same.

#include <array>
#include <cstddef>
#include <cstring>
#include <vector>

namespace cb {

struct BattleState;

// What the layers of one cell add up to.
struct CellTerrainFacts {
    std::array<int, 7> terrain{}; // the layers these facts were read from
    int base = -1;                // base terrain symbol, -1 none
    int overlay = -1;             // lowest specialised symbol of layers 1..6, -1 none
    int overlayLayer = -1;
    int moveType = 0;
    int elevation = 0;    // of its ground (layer 0)
    bool feature = false; // a slope or works
    bool works = false;
    int losPoints = 0;     // blocking points of layers 1..6 but transitions
    int losPointsFlat = 0; // ... and but ridges
    int upperRelief = 0;   // blocking points of the ridges on its upper edges
    int lowerRelief = 0;   // ... on its lower edges
};

struct TerrainLookup {
    std::vector<CellTerrainFacts> cells; // every map cell as the game began

    // The facts of cell `cell` while its layers are still `terrain` (an
    // entrenchment adds a layer); null otherwise.
    const CellTerrainFacts* CellOf(int cell, const std::array<int, 7>& terrain) const
    {
        if (cell < 0 || static_cast<std::size_t>(cell) >= cells.size())
            return nullptr;
        const CellTerrainFacts& c = cells[static_cast<std::size_t>(cell)];
        // A comparison of known size for equality: the compiler inlines it.
        return std::memcmp(c.terrain.data(), terrain.data(), sizeof terrain) == 0 ? &c : nullptr;
    }
};

TerrainLookup MakeTerrainLookup(const BattleState& b);

} // namespace cb
