// Linear symbols (a road, trail, stream or river from the cell centre to one
// edge), hexside relief, transitions, bridges, fords and the entrenchment.

#include "terrain_art.h"

#include <QPainterPath>

#include <cmath>

namespace cb::gen {

namespace {

// Half of a road or river: from the centre out past the edge of direction d.
QPainterPath HalfLine(ArtContext& c, int dir, double wobble)
{
    const QPointF a = CellCentre();
    // Well past the edge: the cell shape trims it, so neighbouring pieces meet
    // without a seam.
    const QPointF b = EdgeMid(dir, 9.0);
    const QPointF d = b - a;
    const QPointF n(-d.y() / 35.0, d.x() / 35.0);
    QPainterPath path(a);
    // A gentle bend, the same at both ends so that pieces meet cleanly.
    const double bend = wobble * (c.rng.Below(2) ? 1.0 : -1.0);
    path.cubicTo(a + d * 0.35 + n * bend, a + d * 0.7 - n * bend, b);
    return path;
}

void Band(ArtContext& c, const QPainterPath& path, const QColor& edge, double outer, const QColor& fill,
          double inner)
{
    // The edge ends flat at the centre: a round end there would draw its rim
    // across the other half of a road or river in the same cell.
    c.p.setBrush(Qt::NoBrush);
    c.p.setPen(QPen(edge, outer, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    c.p.drawPath(path);
    c.p.setPen(QPen(fill, inner, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    c.p.drawPath(path);
}

// The two edges of the upper (1-6) or lower (3-4) side of the cell.
QPolygonF ReliefEdges(int which, double inset)
{
    QPolygonF line;
    const QPointF centre = CellCentre();
    auto in = [&](QPointF q) { return q + (centre - q) * (inset / 32.5); };
    if (which == 1)
        line << in(Corner(5)) << in(Corner(0)) << in(Corner(1));
    else
        line << in(Corner(4)) << in(Corner(3)) << in(Corner(2));
    return line;
}

void Relief(ArtContext& c, int which, double width, int strokes, double len, const QColor& colour)
{
    const QPolygonF line = ReliefEdges(which, 3.0);
    c.p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    c.p.setBrush(Qt::NoBrush);
    c.p.drawPolyline(line);
    // Hachures fall away from the crest line, into the cell.
    const QPointF down = which == 1 ? QPointF(0, 1) : QPointF(0, -1);
    Hachures(c, line[0], line[1], down, len, strokes, colour, 0.8);
    Hachures(c, line[1], line[2], down, len, strokes, colour, 0.8);
}

// Axis of a bridge or ford: 0 east-west, 1 north-east to south-west,
// 2 north-west to south-east.
std::pair<QPointF, QPointF> Axis(int variant)
{
    if (variant == 0)
        return {EdgeMid(5, -10), EdgeMid(2, -10)};
    if (variant == 1)
        return {EdgeMid(1, -8), EdgeMid(4, -8)};
    return {EdgeMid(6, -8), EdgeMid(3, -8)};
}

} // namespace

void PaintLinesAndOverlays(ArtContext& c)
{
    const int dir = c.def.dir;
    switch (c.def.art) {
    case TerrainArt::Road:
        Band(c, HalfLine(c, dir, 2.0), ink::kRoadEdge, 7.0, ink::kRoad, 4.8);
        break;
    case TerrainArt::Trail: {
        c.p.setBrush(Qt::NoBrush);
        QPen pen(QColor(120, 92, 58), 2.0, Qt::DashLine, Qt::RoundCap);
        pen.setDashPattern({2.0, 1.5});
        c.p.setPen(pen);
        c.p.drawPath(HalfLine(c, dir, 3.0));
        break;
    }
    case TerrainArt::Stream:
        Band(c, HalfLine(c, dir, 3.5), ink::kWaterDark, 4.2, QColor(120, 160, 184), 2.6);
        break;
    case TerrainArt::River: {
        const QPainterPath path = HalfLine(c, dir, 1.5);
        c.p.setBrush(Qt::NoBrush);
        c.p.setPen(QPen(QColor(96, 84, 56), 17.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        c.p.drawPath(path);
        c.p.setPen(QPen(ink::kWaterDark, 15.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        c.p.drawPath(path);
        c.p.setPen(QPen(ink::kWater, 13.0, Qt::SolidLine, Qt::RoundCap));
        c.p.drawPath(path);
        if (c.box >= 20) {
            c.p.setPen(QPen(Shade(ink::kWater, 0.35), 0.8, Qt::DashLine, Qt::FlatCap));
            c.p.drawPath(path);
        }
        break;
    }
    case TerrainArt::Ridge:
        Relief(c, dir, 2.0, 7, 5.0, QColor(120, 88, 52));
        break;
    case TerrainArt::Crest:
        Relief(c, dir, 3.0, 10, 8.0, QColor(96, 66, 38));
        break;
    case TerrainArt::Bank:
        Relief(c, dir, 1.4, 6, 3.0, QColor(136, 108, 70));
        break;
    case TerrainArt::Shore: {
        // Pale water lapping in from one edge.
        const QPointF mid = EdgeMid(dir, 0.0);
        const QPointF in = CellCentre() - mid;
        c.p.setPen(Qt::NoPen);
        c.p.setBrush(ink::kWater);
        c.p.drawEllipse(mid - in * 0.1, 22, 22);
        c.p.setBrush(QColor(212, 200, 156));
        c.p.setPen(QPen(QColor(170, 150, 110), 0.8));
        c.p.setBrush(Qt::NoBrush);
        c.p.drawEllipse(mid - in * 0.1, 23.5, 23.5);
        break;
    }
    case TerrainArt::WoodsFringe: {
        const QPointF mid = EdgeMid(dir, -4.0);
        const QPointF along = EdgeMid(dir % 6 + 1, 0.0) - EdgeMid((dir + 4) % 6 + 1, 0.0);
        const double len = std::hypot(along.x(), along.y());
        for (int k = -1; k <= 1; ++k)
            Tree(c, mid + along / len * (k * 10.0) + QPointF(c.rng.Uniform(-1, 1), c.rng.Uniform(-1, 1)),
                 c.rng.Uniform(4.0, 5.5), ink::kTree);
        break;
    }
    case TerrainArt::Bridge: {
        const auto [a, b] = Axis(c.def.variant);
        c.p.setPen(QPen(QColor(70, 50, 32), 10.0, Qt::SolidLine, Qt::FlatCap));
        c.p.drawLine(a, b);
        c.p.setPen(QPen(QColor(170, 130, 84), 7.5, Qt::SolidLine, Qt::FlatCap));
        c.p.drawLine(a, b);
        // Planks across the deck.
        c.p.setPen(QPen(QColor(110, 80, 50), 0.7));
        const QPointF d = b - a;
        const double len = std::hypot(d.x(), d.y());
        const QPointF n(-d.y() / len * 3.6, d.x() / len * 3.6);
        for (double t = 0.04; t < 1.0; t += 0.08)
            c.p.drawLine(a + d * t - n, a + d * t + n);
        break;
    }
    case TerrainArt::Ford: {
        const auto [a, b] = Axis(c.def.variant);
        const QPointF d = b - a;
        c.p.setPen(QPen(QColor(190, 196, 176), 9.0, Qt::SolidLine, Qt::RoundCap));
        c.p.drawLine(a, b);
        c.p.setPen(QPen(QColor(120, 116, 100), 0.7));
        c.p.setBrush(QColor(176, 170, 150));
        for (double t = 0.1; t < 1.0; t += 0.16)
            c.p.drawEllipse(a + d * t + QPointF(c.rng.Uniform(-1.5, 1.5), c.rng.Uniform(-1.5, 1.5)), 2.0, 1.5);
        break;
    }
    case TerrainArt::Entrenchment: {
        // A ring of earth thrown up round the cell centre, open to the rear.
        QPainterPath arc;
        arc.arcMoveTo(QRectF(10, 12, 45, 42), 200);
        arc.arcTo(QRectF(10, 12, 45, 42), 200, 320);
        c.p.setBrush(Qt::NoBrush);
        c.p.setPen(QPen(QColor(84, 62, 38), 7.0, Qt::SolidLine, Qt::FlatCap));
        c.p.drawPath(arc);
        c.p.setPen(QPen(QColor(160, 124, 78), 4.5, Qt::SolidLine, Qt::FlatCap));
        c.p.drawPath(arc);
        c.p.setPen(QPen(QColor(110, 84, 52), 0.8, Qt::DotLine));
        c.p.drawEllipse(QRectF(14, 16, 37, 34));
        break;
    }
    default:
        break;
    }
}

} // namespace cb::gen
