#pragma once
// Paints the pictures of the terrain set: period-map style ground, woods,
// buildings, roads and water on a hex cell, and the bright map markers.

#include "terrain_catalog.h"

#include <QImage>

namespace cb::gen {

// The symbol `index` of the catalogue at a box of `box` pixels, ready for the
// set's bitmap (pure black where it is transparent).
QImage PaintTerrainSymbol(const TerrainSymbolDef& def, int index, int box);

} // namespace cb::gen
