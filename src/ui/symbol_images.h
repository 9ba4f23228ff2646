#pragma once
// The pictures of the two symbol sets, one per zoom level, ready to draw:
// pure black is the transparent colour of every symbol, so each picture is
// kept with an alpha channel that is clear exactly where the bitmap is black
// (the "mask", built once when the pictures are loaded).

#include "game/battle_state.h"

#include <QImage>

#include <array>

namespace cb {

struct SymbolImages {
    std::array<QImage, 3> terrain; // zoom levels 0..2
    std::array<QImage, 3> unit;
    const QImage& forSet(int which, int zoom) const { return which == 1 ? terrain[zoom] : unit[zoom]; }
};

// A copy of `src` in premultiplied ARGB with every pure black pixel made clear.
QImage MaskBlack(QImage src);

// Loads the three bitmaps of one set (1 terrain, 2 units) and builds their
// masks. False, with the images left as they were, when the set has no
// symbols or a bitmap is missing or unreadable.
bool LoadSymbolBitmaps(const BattleState& b, int which, SymbolImages& images);

// Loads both sets named by the battle: control files, pictures and the
// terrain list order. Shows the game's message and returns false on failure.
bool LoadSymbolSets(BattleState& b, SymbolImages& images);

// The symbol's source rectangle in the bitmap of zoom level z.
QRect SymbolRect(const symDataType_struct& s, int z);

} // namespace cb
