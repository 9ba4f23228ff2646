// The drawing kit and the primary ground symbols.

#include "terrain_art.h"

#include <QPainterPath>

#include <cmath>

namespace cb::gen {

// Centre of the 65-unit design square that every terrain picture is drawn in before
// PaintTerrainSymbol scales it to the pixel box.
QPointF CellCentre() { return {32.5, 32.5}; }

// Corners of the hex cell, numbered clockwise from corner 0 at the top middle (32.5, 0). Corners 1
// and 2 lie on the right side x = 65, corner 3 is at the bottom middle, and corners 4 and 5 lie on
// the left side. The index is taken modulo 6, so Corner(6) is Corner(0).
QPointF Corner(int index)
{
    // The y of corners 1 and 5; corners 2 and 4 sit the same distance above the bottom.
    const double cap = HexCapHeight(65);
    // The x values never change, so they are static; the y values depend on cap and are built on
    // each call.
    static const double xs[6] = {32.5, 65.0, 65.0, 32.5, 0.0, 0.0};
    const double ys[6] = {0.0, cap, 65.0 - cap, 65.0, 65.0 - cap, cap};
    return {xs[index % 6], ys[index % 6]};
}

// Returns the midpoint of edge dir, pushed `beyond` units straight out from the centre; a negative
// value pulls it inwards. Example, dir 2: corners 1 (65, cap) and 2 (65, 65 − cap) give mid (65,
// 32.5). The offset is out (32.5, 0) with length 32.5, so EdgeMid(2, 9) is (74, 32.5) and
// EdgeMid(2, -10) is (55, 32.5).
QPointF EdgeMid(int dir, double beyond)
{
    // Edge of direction d lies between corners d - 1 and d (corner 0 at the top).
    const QPointF a = Corner((dir + 5) % 6);
    // Using dir % 6 and (dir + 5) % 6 lets dir 6 name the same edge as dir 0, the edge between
    // corners 5 and 0.
    const QPointF b = Corner(dir % 6);
    const QPointF mid = (a + b) / 2.0;
    const QPointF out = mid - CellCentre();
    // Normalising out makes `beyond` a distance in design units, whatever the edge.
    const double len = std::hypot(out.x(), out.y());
    return mid + out / len * beyond;
}

// Fills the square with base, lays seven faint random blobs over it and, at boxes of 20 pixels or
// more, adds `speckles` tiny dots. The spread value is the colour jitter of the blobs. Every shape
// takes its colour, size and place from c.rng, so the same seed repeats the same ground.
void FillGround(ArtContext& c, const QColor& base, int speckles, int spread)
{
    // Overfills by one unit on each side, from -1 to 66, so the base colour reaches past the cell
    // edges everywhere.
    c.p.fillRect(QRectF(-1, -1, 67, 67), base);
    // Soft mottling: large faint blobs.
    for (int i = 0; i < 7; ++i) {
        QColor blob = Jitter(base, c.rng, spread);
        // An alpha of 90 out of 255 keeps each blob faint over the base.
        blob.setAlpha(90);
        const double r = c.rng.Uniform(9, 18);
        c.p.setPen(Qt::NoPen);
        c.p.setBrush(blob);
        // Each blob is an ellipse of radius r across and 0.6–1.0 r down.
        c.p.drawEllipse(QPointF(c.rng.Uniform(0, 65), c.rng.Uniform(0, 65)), r, r * c.rng.Uniform(0.6, 1.0));
    }
    // A dot of radius 0.9 in a 19-pixel box is about 0.26 pixels across, so small boxes keep only
    // the blobs.
    if (c.box < 20)
        return;
    // The pen is still Qt::NoPen from the blob loop, which always runs, so the dots have no
    // outline.
    for (int i = 0; i < speckles; ++i) {
        // The shade runs from -0.25 to 0.12, so most dots come out darker than base.
        QColor dot = Shade(base, c.rng.Uniform(-0.25, 0.12));
        c.p.setBrush(dot);
        const double r = c.rng.Uniform(0.4, 0.9);
        c.p.drawEllipse(QPointF(c.rng.Uniform(0, 65), c.rng.Uniform(0, 65)), r, r);
    }
}

// Draws a tree at `at` with a crown of about radius r: a faint shadow, a lumpy outlined crown and
// a small highlight.
void Tree(ArtContext& c, QPointF at, double r, const QColor& body)
{
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(QColor(60, 52, 30, 110));
    // The shadow is offset down and right by 0.35 r and 0.4 r, flattened to 0.8 r tall, and drawn
    // at alpha 110.
    c.p.drawEllipse(at + QPointF(r * 0.35, r * 0.4), r, r * 0.8);
    c.p.setBrush(Jitter(body, c.rng, 8));
    // The outline is the body colour darkened by 0.55. It is 0.9 wide for crowns over 4 units and
    // 0.6 wide for smaller ones.
    c.p.setPen(QPen(Shade(body, -0.55), r > 4 ? 0.9 : 0.6));
    // A lumpy crown: a few overlapping circles.
    QPainterPath crown;
    for (int k = 0; k < 5; ++k) {
        // Five lobes sit about a fifth of a turn apart (1.2566 rad). Each is turned up to 0.5 rad
        // further, so no two crowns match.
        const double a = k * 1.2566 + c.rng.Uniform(0, 0.5);
        const double rr = r * c.rng.Uniform(0.55, 0.7);
        // Lobe centres lie 0.38 r from `at` with radii of 0.55–0.7 r, so the lobes overlap and the
        // crown reaches about r from the centre.
        crown.addEllipse(at + QPointF(std::cos(a), std::sin(a)) * r * 0.38, rr, rr);
    }
    // Winding fill plus simplified() merges the five circles into one outline, so the pen draws
    // only the outer rim and not the arcs where lobes overlap.
    crown.setFillRule(Qt::WindingFill);
    c.p.drawPath(crown.simplified());
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(Shade(body, 0.28));
    // The small lighter patch sits up and to the left, on the same side as the light.
    c.p.drawEllipse(at + QPointF(-r * 0.3, -r * 0.3), r * 0.32, r * 0.26);
}

// Draws five blades fanning up from `at`. Blade k, from -2 to 2, leans k·0.25 h sideways (with
// ±0.4 jitter) and reaches h·(1 − 0.2|k|) up. Example, h 4: the middle blade is 4 tall and the
// outer ones are 2.4 tall, about 2 to each side.
void Tuft(ArtContext& c, QPointF at, double h, const QColor& colour)
{
    c.p.setPen(QPen(colour, 0.8, Qt::SolidLine, Qt::RoundCap));
    for (int k = -2; k <= 2; ++k)
        c.p.drawLine(at, at + QPointF(k * h * 0.25 + c.rng.Uniform(-0.4, 0.4), -h * (1.0 - std::abs(k) * 0.2)));
}

void House(ArtContext& c, QPointF at, double w, double h, const QColor& roof, bool chimney)
{
    // The house body is centred on `at`.
    const QRectF body(at.x() - w / 2, at.y() - h / 2, w, h);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(QColor(60, 50, 30, 120));
    // The shadow is the same rectangle moved 1.8 down and right, at alpha 120.
    c.p.drawRect(body.translated(1.8, 1.8));
    c.p.setPen(QPen(ink::kOutline, 0.8));
    c.p.setBrush(ink::kWall);
    c.p.drawRect(body);
    // Roof: two slopes meeting at a ridge along the long side.
    const bool wide = w >= h;
    QPolygonF left, right;
    if (wide) {
        left << body.topLeft() << body.topRight() << QPointF(body.right(), body.center().y())
             << QPointF(body.left(), body.center().y());
        right << QPointF(body.left(), body.center().y()) << QPointF(body.right(), body.center().y())
              << body.bottomRight() << body.bottomLeft();
    } else {
        left << body.topLeft() << QPointF(body.center().x(), body.top()) << QPointF(body.center().x(), body.bottom())
             << body.bottomLeft();
        right << QPointF(body.center().x(), body.top()) << body.topRight() << body.bottomRight()
              << QPointF(body.center().x(), body.bottom());
    }
    // The first half is lightened by 0.18 and the second darkened by 0.15, both still outlined by
    // the 0.8 pen, so the top or left slope looks lit.
    c.p.setBrush(Shade(roof, 0.18));
    c.p.drawPolygon(left);
    c.p.setBrush(Shade(roof, -0.15));
    c.p.drawPolygon(right);
    if (chimney) {
        c.p.setBrush(QColor(110, 96, 84));
        // The chimney is a 2.2-unit square placed 20% of w in and 15% of h down from the top-left
        // corner.
        c.p.drawRect(QRectF(body.left() + w * 0.2, body.top() + h * 0.15, 2.2, 2.2));
    }
}

// Draws count strokes spread evenly along from→to, each pointing along `down`.
void Hachures(ArtContext& c, QPointF from, QPointF to, QPointF down, double len, int count, const QColor& colour,
              double width)
{
    c.p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < count; ++i) {
        // Strokes sit at the middle of equal slices, so none lands on an end. With count 4, t is
        // 0.125, 0.375, 0.625 and 0.875. A count of 0 draws nothing.
        const double t = (i + 0.5) / count;
        const QPointF a = from + (to - from) * t + QPointF(c.rng.Uniform(-0.4, 0.4), c.rng.Uniform(-0.4, 0.4));
        // Each stroke is 0.7–1.1 times len along `down`. The `down` vector is not normalised, so
        // its length scales the stroke too; (-0.35, 1) is about 1.06 long.
        const double l = len * c.rng.Uniform(0.7, 1.1);
        c.p.drawLine(a, a + down * l);
    }
}

// Draws a line from a to b in `steps` segments, pushing each inner point off the line by up to
// ±wobble. With steps 4 the inner points are at t 0.25, 0.5 and 0.75; with steps of 1 or less the
// line is straight. The caller's pen is used.
void WobblyLine(ArtContext& c, QPointF a, QPointF b, double wobble, int steps)
{
    QPainterPath path(a);
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    // A zero-length line gets a zero normal, so coincident ends draw with no wobble instead of
    // dividing by zero.
    const QPointF n = len > 0 ? QPointF(-d.y(), d.x()) / len : QPointF();
    for (int i = 1; i < steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        path.lineTo(a + d * t + n * c.rng.Uniform(-wobble, wobble));
    }
    path.lineTo(b);
    c.p.setBrush(Qt::NoBrush);
    c.p.drawPath(path);
}

namespace {

// Hill: raised ground, lit from the upper left, with hachures on the lower
// slopes; the higher the hill, the darker and busier.
void HillGround(ArtContext& c, const QColor& base, int level)
{
    // The hill ground uses 30 speckles and a colour spread of 8.
    FillGround(c, base, 30, 8);
    // The gradient runs from upper left to lower right. Warm light fades out by 0.55, and a brown
    // shade then grows to alpha 70 at the far corner.
    QLinearGradient light(QPointF(5, 5), QPointF(60, 62));
    light.setColorAt(0.0, QColor(255, 248, 220, 70));
    light.setColorAt(0.55, QColor(255, 248, 220, 0));
    light.setColorAt(1.0, QColor(60, 40, 20, 70));
    c.p.fillRect(QRectF(0, 0, 65, 65), light);
    // Below a 20-pixel box the hachures and contour are left out, but the light gradient stays.
    if (c.box < 20)
        return;
    // Level 2 gets fewer, shorter (6) and lighter strokes. Any other level gets 13 strokes of
    // length 8 in full ink. Each edge takes strokes / 2 + 1, which is 5 for level 2 and 7
    // otherwise.
    const int strokes = level == 2 ? 9 : 13;
    const QColor h = level == 2 ? Shade(ink::kHachure, 0.25) : ink::kHachure;
    // Along the two lower edges, strokes falling outwards.
    Hachures(c, Corner(4) + QPointF(3, -4), Corner(3) + QPointF(0, -5), QPointF(-0.35, 1), level == 2 ? 6 : 8,
             strokes / 2 + 1, h, 0.8);
    // The call above runs along the lower-left edge (corner 4 to 3) with strokes leaning left.
    // This one runs along the lower-right edge (corner 3 to 2) with strokes leaning right. Both
    // are pulled a few units in from the edge.
    Hachures(c, Corner(3) + QPointF(0, -5), Corner(2) + QPointF(-3, -4), QPointF(0.35, 1), level == 2 ? 6 : 8,
             strokes / 2 + 1, h, 0.8);
    // Contour line.
    c.p.setPen(QPen(Shade(base, -0.35), 0.7, Qt::DotLine));
    // The dotted contour is a HexPath ring whose second argument is 9 for level 2 and 7 otherwise.
    c.p.setBrush(Qt::NoBrush);
    c.p.drawPath(HexPath(65, level == 2 ? 9 : 7));
    // Only level 3 adds a second ring (15) and a row of eight short strokes across y = 38, from x
    // 18 to 47.
    if (level == 3) {
        c.p.drawPath(HexPath(65, 15));
        Hachures(c, QPointF(18, 38), QPointF(47, 38), QPointF(0, 1), 5, 8, h, 0.7);
    }
}

// Draws `rows` wavy lines in a pale pen.
void Waves(ArtContext& c, const QColor& colour, int rows)
{
    c.p.setPen(QPen(colour, 0.8, Qt::SolidLine, Qt::RoundCap));
    c.p.setBrush(Qt::NoBrush);
    for (int r = 0; r < rows; ++r) {
        // Rows are spaced 50 / rows apart from y = 8. With 5 rows they sit near y 8, 18, 28, 38
        // and 48, each moved up to ±1.
        const double y = 8 + r * (50.0 / rows) + c.rng.Uniform(-1, 1);
        const double x0 = c.rng.Uniform(4, 20);
        QPainterPath w(QPointF(x0, y));
        // Each wave has six periods of 5 units, from x0 to x0 + 25. Each period is a crest 1.3 up
        // and a trough 1.3 down, so every wave is 30 units long and starts at x0 between 4 and 20.
        for (double x = x0; x < x0 + 30; x += 5) {
            w.quadTo(QPointF(x + 1.25, y - 1.3), QPointF(x + 2.5, y));
            w.quadTo(QPointF(x + 3.75, y + 1.3), QPointF(x + 5, y));
        }
        c.p.drawPath(w);
    }
}

} // namespace

// Draws the ground picture chosen by def.art. The variant v changes the dot or tuft count, or the
// furrow slant in Ploughed. Any other art draws nothing here.
void PaintGround(ArtContext& c)
{
    const int v = c.def.variant;
    switch (c.def.art) {
    case TerrainArt::Clear:
        // More variant means more speckles: v 2 gives 56.
        FillGround(c, Jitter(ink::kGround, c.rng, 4), 40 + v * 8);
        break;
    case TerrainArt::Pasture:
        FillGround(c, ink::kGrass, 30);
        // Tufts appear only at boxes of 20 pixels or more; v 1 gives 9 tufts.
        if (c.box >= 20)
            for (int i = 0; i < 7 + v * 2; ++i)
                Tuft(c, QPointF(c.rng.Uniform(6, 59), c.rng.Uniform(10, 58)), 3.2, Shade(ink::kGrass, -0.35));
        break;
    case TerrainArt::Hill2:
        HillGround(c, Jitter(ink::kHill, c.rng, 3), 2);
        break;
    case TerrainArt::Hill3:
        HillGround(c, Jitter(ink::kHighHill, c.rng, 3), 3);
        break;
    case TerrainArt::Rough:
        FillGround(c, QColor(192, 180, 136), 60);
        // Nine stones, each an outlined ellipse 1.3 times wider than tall with r from 1 to 2.
        for (int i = 0; i < 9; ++i) {
            c.p.setPen(QPen(ink::kOutline, 0.5));
            c.p.setBrush(Jitter(ink::kStone, c.rng, 12));
            const double r = c.rng.Uniform(1.0, 2.0);
            c.p.drawEllipse(QPointF(c.rng.Uniform(8, 57), c.rng.Uniform(10, 56)), r * 1.3, r);
        }
        for (int i = 0; i < 5; ++i)
            Tuft(c, QPointF(c.rng.Uniform(8, 57), c.rng.Uniform(12, 56)), 3, QColor(110, 112, 70));
        break;
    case TerrainArt::Marsh:
        FillGround(c, QColor(160, 172, 138), 20);
        c.p.setPen(QPen(QColor(96, 132, 140), 1.1, Qt::SolidLine, Qt::RoundCap));
        // Fourteen short horizontal strokes, 5–10 units long.
        for (int i = 0; i < 14; ++i) {
            const QPointF a(c.rng.Uniform(4, 52), c.rng.Uniform(8, 58));
            c.p.drawLine(a, a + QPointF(c.rng.Uniform(5, 10), 0));
        }
        for (int i = 0; i < 8; ++i)
            Tuft(c, QPointF(c.rng.Uniform(6, 59), c.rng.Uniform(12, 58)), 4, QColor(84, 104, 62));
        break;
    case TerrainArt::Water:
        // No speckles and a small spread of 5 keep the water flat under the lighter wave rows and
        // the edge ring.
        FillGround(c, ink::kWater, 0, 5);
        Waves(c, Shade(ink::kWater, 0.35), 5);
        c.p.setPen(QPen(ink::kWaterDark, 1.0));
        c.p.setBrush(Qt::NoBrush);
        c.p.drawPath(HexPath(65, 2.5));
        break;
    case TerrainArt::TownGround:
        FillGround(c, QColor(196, 182, 146), 50);
        c.p.setPen(QPen(QColor(160, 140, 104), 0.6));
        // Ten small 3.5 × 2.5 outlined rectangles are scattered over the middle of the cell.
        for (int i = 0; i < 10; ++i) {
            const QPointF a(c.rng.Uniform(8, 52), c.rng.Uniform(12, 52));
            c.p.drawRect(QRectF(a, QSizeF(3.5, 2.5)));
        }
        break;
    case TerrainArt::Ploughed: {
        FillGround(c, QColor(172, 140, 98), 20, 6);
        c.p.setPen(QPen(QColor(128, 98, 64), 1.0));
        // Variant 0 slants to the right (+0.35); any other variant slants to the left.
        const double slant = v == 0 ? 0.35 : -0.35;
        // Top ends run from x = -30 to 75 in steps of 5, beyond the 0–65 square. By the bottom,
        // each furrow has shifted 65 × 0.35 ≈ 22.75 units sideways.
        for (int i = -6; i < 16; ++i) {
            const double x = i * 5.0;
            c.p.drawLine(QPointF(x, 0), QPointF(x + 65 * slant, 65));
        }
        break;
    }
    case TerrainArt::Rocky:
        FillGround(c, QColor(176, 168, 142), 40);
        // Sixteen stones drawn as six-sided polygons with r from 1.2 to 3.2. Their corners are a
        // sixth of a turn apart (1.047 rad), each radius is jittered by 0.8–1.2, and heights are
        // squashed to 0.75.
        for (int i = 0; i < 16; ++i) {
            c.p.setPen(QPen(ink::kOutline, 0.6));
            c.p.setBrush(Jitter(ink::kStone, c.rng, 14));
            const double r = c.rng.Uniform(1.2, 3.2);
            QPolygonF stone;
            const QPointF at(c.rng.Uniform(6, 59), c.rng.Uniform(9, 57));
            for (int k = 0; k < 6; ++k)
                stone << at + QPointF(std::cos(k * 1.047) * r * c.rng.Uniform(0.8, 1.2),
                                      std::sin(k * 1.047) * r * 0.75 * c.rng.Uniform(0.8, 1.2));
            c.p.drawPolygon(stone);
        }
        break;
    default:
        break;
    }
}

} // namespace cb::gen
