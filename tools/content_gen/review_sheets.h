#pragma once
// Pictures for reviewing the content, written beside the build (never into
// the program folder): a contact sheet of every symbol and sample maps.

#include "symbol_sets_out.h"

#include <QString>

#include <array>
#include <vector>

namespace cb::gen {

bool WriteContactSheet(const SymbolPictures& terrain, const SymbolPictures& units, const QString& path);

// A 16 x 9 map drawn the way the game draws it: terrain cells level by level
// (raised 8 pixels per level), then units centred in their cells.
struct SampleMap {
    int rows = 9;
    int cols = 16;
    std::vector<std::array<int, 7>> terrain;   // per cell, -1 = empty layer
    std::vector<int> unitSymbol;               // per cell, -1 = none
};
// The map drawn as the game draws it, on parchment.
QImage RenderMap(const SymbolPictures& terrain, const SymbolPictures& units, const SampleMap& map);
bool WriteSampleMap(const SymbolPictures& terrain, const SymbolPictures& units, const SampleMap& map,
                    const QString& path);

// Every picture of `sys images` and `icons` on one sheet.
bool WritePictureSheet(const QString& gameDir, const QString& path);

// Every battle kept as JSON in `battlesDir`, drawn to the review folder.
bool WriteBattleMaps(const SymbolPictures& terrain, const SymbolPictures& units, const QString& battlesDir,
                     const QString& reviewDir);

// The built-in showcase map.
SampleMap ShowcaseMap();

} // namespace cb::gen
