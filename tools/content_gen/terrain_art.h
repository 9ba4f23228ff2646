#pragma once
// Drawing kit for terrain symbols. Every picture is drawn in a 65 x 65 design
// space (the painter is already scaled to the real box) on a transparent
// background; the hex shape clips it afterwards.

#include "gen_common.h"
#include "terrain_catalog.h"

#include <QPainter>
#include <QPointF>

namespace cb::gen {

struct ArtContext {
    QPainter& p;
    Rng& rng;
    const TerrainSymbolDef& def;
    int box; // real pixel size: small boxes get fewer details
};

// Muted period-map colours.
namespace ink {
inline const QColor kGround(203, 196, 150);
inline const QColor kGrass(176, 186, 122);
inline const QColor kHill(198, 170, 112);
inline const QColor kHighHill(178, 142, 92);
inline const QColor kHachure(112, 82, 50);
inline const QColor kWater(128, 166, 182);
inline const QColor kWaterDark(70, 108, 132);
inline const QColor kTree(92, 118, 66);
inline const QColor kTreeDark(52, 74, 42);
inline const QColor kTreeLight(148, 166, 98);
inline const QColor kRoad(222, 204, 156);
inline const QColor kRoadEdge(128, 98, 62);
inline const QColor kRoof(150, 62, 44);
inline const QColor kWall(196, 186, 166);
inline const QColor kStone(150, 146, 134);
inline const QColor kEarth(146, 112, 70);
inline const QColor kOutline(58, 44, 30);
inline const QColor kBlue(40, 80, 170);
inline const QColor kRed(180, 30, 30);
} // namespace ink

// Centre of the cell and the middle of the edge towards hex direction d
// (1 NE, 2 E, 3 SE, 4 SW, 5 W, 6 NW), slightly beyond the edge so that
// neighbouring pieces join.
QPointF CellCentre();
QPointF EdgeMid(int dir, double beyond = 1.5);
// Corner between the edges of direction d and d + 1 (d = 0 is the top point).
QPointF Corner(int index);

// Fills the whole box with a mottled ground colour.
void FillGround(ArtContext& c, const QColor& base, int speckles, int spread = 10);
// A round tree crown with shadow and highlight.
void Tree(ArtContext& c, QPointF at, double r, const QColor& body);
// A short tuft of grass strokes.
void Tuft(ArtContext& c, QPointF at, double h, const QColor& colour);
// A little house seen from above at an angle: walls, roof and shadow.
void House(ArtContext& c, QPointF at, double w, double h, const QColor& roof, bool chimney);
// Hachure strokes filling the area below a line, falling in direction `down`.
void Hachures(ArtContext& c, QPointF from, QPointF to, QPointF down, double len, int count, const QColor& ink,
              double width);
// A slightly wavering line between two points.
void WobblyLine(ArtContext& c, QPointF a, QPointF b, double wobble, int steps);

void PaintGround(ArtContext& c);
void PaintCover(ArtContext& c);
void PaintLinesAndOverlays(ArtContext& c);
void PaintMarker(ArtContext& c);

} // namespace cb::gen
