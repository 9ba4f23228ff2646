#pragma once
// What each terrain symbol's name code and terrain effects tell the map
// searches and the line of sight, read once. The sets do not change while a
// computer-versus-computer game plays, so such a game reads the facts from
// this table instead of testing names for every layer of every cell it
// looks at; the answers are the same.

#include <array>
#include <cstddef>
#include <cstring>
#include <vector>

namespace cb {

struct BattleState;

struct TerrainSymbolFacts {
    bool hasTec = false;      // the terrain effects table has an entry for it
    bool transition = false;  // "07"
    bool specialised = false; // "08"
    bool ridge = false;       // "04"
    bool upperEdges = false;  // its name names the upper edges ("1-6")
    bool lowerEdges = false;  // ... the lower edges ("3-4")
    bool slope = false;       // "0218"
    bool works = false;       // "0219"
    int moveType = 0;         // the terrain effects, when it has them
    int losBlkPts = 0;
    int elevation = 0;
};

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
    std::vector<TerrainSymbolFacts> symbols; // every symbol with a name or terrain effects
    std::vector<CellTerrainFacts> cells;     // every map cell as the game began

    // The facts of symbol `s`; null for a symbol with neither name nor effects.
    const TerrainSymbolFacts* Of(int s) const
    {
        return s >= 0 && static_cast<std::size_t>(s) < symbols.size() ? &symbols[static_cast<std::size_t>(s)]
                                                                      : nullptr;
    }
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
