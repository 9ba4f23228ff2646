#pragma once
// How an objective looks on the map: its symbol in a ring and a pennant, both
// in the colour of the side that holds it (pale for nobody), and its name
// beneath.

#include "game/battle_state.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

namespace cb {

// The colour of objective `v`'s holder: the side's colour, or a pale grey.
QColor ObjectiveColor(const BattleState& b, int v);

// Draws objective `v` over the cell box at `at` (`boxW` x `boxH` pixels);
// `terrain` is the terrain set's picture at the map's zoom level. With
// `withName` false the name is left out. On a cell where a unit stands the
// mark shrinks to the cell's upper corner and leaves the name out, so that
// the unit stays in sight.
void DrawObjective(QPainter& p, const BattleState& b, const QImage& terrain, int zoom, int v, QPoint at, int boxW,
                   int boxH, bool withName, bool underUnit);

// What DrawObjective covers with the same arguments, with a pixel to spare.
QRect ObjectiveBounds(const BattleState& b, int v, QPoint at, int boxW, int boxH, bool withName, bool underUnit);

} // namespace cb
