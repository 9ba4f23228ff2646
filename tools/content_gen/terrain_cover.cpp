// Secondary symbols: woods, fields, buildings, walls and works drawn over
// the ground, with the ground showing through wherever they leave it bare.

#include "terrain_art.h"

#include <QPainterPath>

#include <cmath>

namespace cb::gen {

namespace {

// Points spread over the cell without crowding (a jittered grid).
std::vector<QPointF> Scatter(ArtContext& c, int count, double margin)
{
    std::vector<QPointF> pts;
    // Lays an n x n grid, with n = ceil(sqrt(count)), over the box less the margin on each side.
    // For count 8 and margin 7 that gives n = 3 and a step of 17.
    const int n = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const double step = (65.0 - 2 * margin) / n;
    for (int gy = 0; gy < n && static_cast<int>(pts.size()) < count + n; ++gy)
        for (int gx = 0; gx < n; ++gx) {
            // Odd rows are shifted by 0.3 of a step, and every point is jittered by up to 0.3 of a
            // step in each axis, so the trees or houses do not line up.
            QPointF q(margin + (gx + 0.5 + (gy % 2) * 0.3) * step + c.rng.Uniform(-step * 0.3, step * 0.3),
                      margin + (gy + 0.5) * step + c.rng.Uniform(-step * 0.3, step * 0.3));
            // A point is kept only if InHex accepts it both 3 units above and 3 units below.
            // Rejected points can leave fewer than count.
            if (InHex(65, static_cast<int>(q.x()), static_cast<int>(q.y() - 3)) &&
                InHex(65, static_cast<int>(q.x()), static_cast<int>(q.y() + 3)))
                pts.push_back(q);
        }
    // Surplus points are removed at random rather than from the end, so the kept set does not
    // favour the top rows.
    while (static_cast<int>(pts.size()) > count)
        pts.erase(pts.begin() + c.rng.Below(static_cast<int>(pts.size())));
    return pts;
}

// A patch of field: an irregular quadrilateral inside the cell.
QPolygonF FieldPatch(ArtContext& c, double inset)
{
    QPolygonF poly;
    for (int k = 0; k < 6; ++k) {
        const QPointF corner = Corner(k);
        const QPointF toCentre = CellCentre() - corner;
        // Each of the six corners moves towards the centre by (inset ± 2) / 32.5 of the way. With
        // inset 7 that is about 15 % to 28 %, giving a wobbly hexagon inside the cell.
        poly << corner + toCentre * ((inset + c.rng.Uniform(-2, 2)) / 32.5);
    }
    return poly;
}

// The line a wall or fence follows: 0 along the upper edges, 1 along the
// lower edges, 2 straight across the middle.
QPolygonF BarrierLine(int variant)
{
    QPolygonF line;
    // Variant 0 runs through corners 5, 0 and 1 (the top point and its neighbours) nudged inwards.
    // Variant 1 runs through corners 4, 3 and 2. Any other variant is a horizontal line at y 33.
    if (variant == 0)
        line << Corner(5) + QPointF(4, 4) << Corner(0) + QPointF(0, 5) << Corner(1) + QPointF(-4, 4);
    else if (variant == 1)
        line << Corner(4) + QPointF(4, -4) << Corner(3) + QPointF(0, -5) << Corner(2) + QPointF(-4, -4);
    else
        line << QPointF(2, 33) << QPointF(63, 33);
    return line;
}

void Woods(ArtContext& c, bool heavy)
{
    // Heavy woods first fill the whole hex path with a dark green, so the gaps between crowns
    // still read as forest. Light woods leave the ground visible.
    if (heavy) {
        c.p.setPen(Qt::NoPen);
        c.p.setBrush(QColor(88, 104, 62));
        c.p.drawPath(HexPath(65, 1.0));
    }
    // Heavy woods scatter 22 larger, shaded trees with a 4-unit margin. Light woods scatter 8 to
    // 11 trees (variants 0 to 3) with a 7-unit margin.
    const int count = heavy ? 22 : 8 + c.def.variant;
    auto pts = Scatter(c, count, heavy ? 4 : 7);
    for (const auto& q : pts)
        Tree(c, q, heavy ? c.rng.Uniform(6.0, 7.5) : c.rng.Uniform(5.0, 6.5),
             heavy ? Shade(ink::kTree, -0.25) : ink::kTree);
}

void Church(ArtContext& c, bool meetingHouse)
{
    const QPointF at(32.5, 36);
    // Variant 1 is the meeting house: it gets a browner roof and no cross.
    House(c, at, 26, 13, meetingHouse ? QColor(120, 100, 84) : QColor(110, 104, 100), false);
    // Tower at the west end with a steeple.
    const QRectF tower(at.x() - 18, at.y() - 5, 9, 10);
    c.p.setPen(QPen(ink::kOutline, 0.8));
    c.p.setBrush(QColor(214, 206, 190));
    c.p.drawRect(tower);
    QPolygonF spire;
    // The spire is a triangle from the tower's top corners to a point 12 units above its centre.
    spire << QPointF(tower.center().x(), tower.top() - 12) << tower.topLeft() << tower.topRight();
    c.p.setBrush(QColor(96, 90, 86));
    c.p.drawPolygon(spire);
    if (!meetingHouse) {
        c.p.setPen(QPen(ink::kOutline, 1.0));
        // The cross stands over the spire tip: an upright from 17 to 11 units above the tower and
        // a 4-unit bar at 15.
        c.p.drawLine(QPointF(tower.center().x(), tower.top() - 17), QPointF(tower.center().x(), tower.top() - 11));
        c.p.drawLine(QPointF(tower.center().x() - 2, tower.top() - 15), QPointF(tower.center().x() + 2, tower.top() - 15));
    }
}

} // namespace

void PaintCover(ArtContext& c)
{
    const int v = c.def.variant;
    // Each case draws over the ground already painted. Every random value comes from c.rng in call
    // order, so adding or reordering draws changes the pictures made after it from the same
    // generator.
    switch (c.def.art) {
    case TerrainArt::LightWoods:
        Woods(c, false);
        break;
    case TerrainArt::HeavyWoods:
        Woods(c, true);
        break;
    case TerrainArt::ScatteredTrees: {
        auto pts = Scatter(c, 2 + v, 12);
        for (const auto& q : pts)
            Tree(c, q, c.rng.Uniform(5.0, 6.5), ink::kTree);
        break;
    }
    case TerrainArt::Grass:
        // Draws 6 + 2 × variant tufts, so the five Grass variants carry 6 to 14.
        for (int i = 0; i < 6 + v * 2; ++i)
            Tuft(c, QPointF(c.rng.Uniform(8, 57), c.rng.Uniform(14, 56)), c.rng.Uniform(2.5, 4.0),
                 Jitter(QColor(104, 122, 64), c.rng, 10));
        break;
    case TerrainArt::Orchard: {
        // Variant 1 shifts the middle row 4 units sideways into a staggered planting; variant 0 is
        // a square grid.
        const double off = v == 0 ? 0 : 4;
        for (int gy = 0; gy < 3; ++gy)
            for (int gx = 0; gx < 3; ++gx)
                Tree(c, QPointF(16 + gx * 16.5 + (gy % 2) * off, 17 + gy * 15.5), 4.2, QColor(118, 142, 74));
        break;
    }
    case TerrainArt::Crops: {
        const QPolygonF patch = FieldPatch(c, 7);
        c.p.setPen(QPen(QColor(132, 110, 54), 0.8));
        c.p.setBrush(Jitter(QColor(214, 186, 96), c.rng, 8));
        c.p.drawPolygon(patch);
        // The 60 stalk strokes are only drawn in boxes of 20 pixels or more and are clipped to the
        // patch.
        if (c.box >= 20) {
            c.p.setClipPath([&] { QPainterPath pp; pp.addPolygon(patch); return pp; }());
            c.p.setPen(QPen(QColor(160, 130, 52), 0.7));
            for (int i = 0; i < 60; ++i) {
                const QPointF a(c.rng.Uniform(4, 61), c.rng.Uniform(6, 60));
                c.p.drawLine(a, a + QPointF(0.6, -2.4));
            }
            // Clipping is switched off again so that later drawing is not confined to the patch.
            c.p.setClipping(false);
        }
        break;
    }
    case TerrainArt::Fields: {
        const QPolygonF patch = FieldPatch(c, 6);
        static const QColor tones[3] = {QColor(188, 178, 110), QColor(160, 170, 100), QColor(190, 160, 112)};
        c.p.setPen(QPen(QColor(100, 110, 60), 1.2));
        // The variant picks one of three field tones, and the furrow pen is that tone passed
        // through Shade.
        c.p.setBrush(tones[v % 3]);
        c.p.drawPolygon(patch);
        QPainterPath clip;
        clip.addPolygon(patch);
        c.p.setClipPath(clip);
        c.p.setPen(QPen(Shade(tones[v % 3], -0.22), 0.8));
        // Offsets run from -36 to 76.5, so even lines slanting 18 across, or dropping 20, still
        // cover the whole clipped patch.
        for (int i = -8; i < 18; ++i) {
            const double x = i * 4.5;
            // Variant 1 has furrows falling gently from left to right; variant 0 slants one way
            // and variant 2 the other.
            if (v == 1)
                c.p.drawLine(QPointF(0, x), QPointF(65, x + 20));
            else
                c.p.drawLine(QPointF(x, 0), QPointF(x + (v == 0 ? 18 : -18), 65));
        }
        c.p.setClipping(false);
        break;
    }
    case TerrainArt::Farm:
        // Variant 0 is a house with a chimney and an outbuilding, variant 1 a barn with a silo,
        // and any other variant a yard of three buildings.
        if (v == 0) {
            House(c, QPointF(25, 28), 24, 15, ink::kRoof, true);
            House(c, QPointF(44, 44), 17, 11, QColor(120, 96, 70), false);
        } else if (v == 1) {
            House(c, QPointF(30, 32), 30, 18, QColor(128, 84, 56), false); // barn
            c.p.setPen(QPen(ink::kOutline, 0.6));
            c.p.setBrush(QColor(210, 200, 170));
            c.p.drawEllipse(QPointF(50, 47), 4.5, 4.5); // silo
        } else {
            House(c, QPointF(21, 25), 19, 13, ink::kRoof, true);
            House(c, QPointF(44, 27), 13, 19, QColor(120, 96, 70), false);
            House(c, QPointF(30, 46), 21, 11, QColor(140, 110, 80), false);
        }
        break;
    case TerrainArt::Town: {
        // Variants 0 to 3 give 4 to 7 houses. Each house takes two rng draws: one makes it wide or
        // tall, the other decides its chimney.
        const int houses = 4 + v;
        auto pts = Scatter(c, houses, 13);
        for (const auto& q : pts) {
            const bool wide = c.rng.Below(2) == 0;
            House(c, q, wide ? 16 : 11, wide ? 11 : 15, Jitter(ink::kRoof, c.rng, 18), c.rng.Below(2) == 0);
        }
        break;
    }
    case TerrainArt::Church:
        Church(c, v == 1);
        break;
    case TerrainArt::StoneWall: {
        const QPolygonF line = BarrierLine(v);
        // A thick dark stroke under a thinner light one leaves a dark rim along both sides of the
        // wall.
        c.p.setPen(QPen(QColor(90, 86, 78), 4.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        c.p.drawPolyline(line);
        c.p.setPen(QPen(QColor(186, 180, 166), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        c.p.drawPolyline(line);
        if (c.box >= 20) {
            c.p.setPen(QPen(QColor(110, 104, 96), 0.6));
            // At t = 0.1, 0.22, … 0.94, each segment gets eight short vertical ticks that mark the
            // stones.
            for (int i = 0; i + 1 < line.size(); ++i)
                for (double t = 0.1; t < 1.0; t += 0.12) {
                    const QPointF q = line[i] + (line[i + 1] - line[i]) * t;
                    c.p.drawLine(q + QPointF(0, -1.1), q + QPointF(0, 1.1));
                }
        }
        break;
    }
    case TerrainArt::RailFence: {
        const QPolygonF line = BarrierLine(v);
        QPolygonF zig;
        for (int i = 0; i + 1 < line.size(); ++i) {
            const QPointF d = line[i + 1] - line[i];
            const double len = std::hypot(d.x(), d.y());
            const QPointF n(-d.y() / len, d.x() / len);
            // Each 4.5 units gives one tooth, and the points alternate 1.6 to either side along
            // the unit normal n. The straight variant-2 line is 61 units long, so it gets 13 teeth
            // and 14 points.
            const int teeth = static_cast<int>(len / 4.5);
            for (int k = 0; k <= teeth; ++k)
                zig << line[i] + d * (static_cast<double>(k) / teeth) + n * ((k % 2) ? 1.6 : -1.6);
        }
        // Dark, then light, as with the stone wall, so the rails get an outline.
        c.p.setPen(QPen(QColor(70, 50, 30), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        c.p.drawPolyline(zig);
        c.p.setPen(QPen(QColor(164, 124, 80), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        c.p.drawPolyline(zig);
        break;
    }
    case TerrainArt::Brush:
        // Draws 7 + 2 × variant bushes, each made of two overlapping ellipses.
        for (const auto& q : Scatter(c, 7 + v * 2, 9)) {
            c.p.setPen(QPen(QColor(70, 80, 44), 0.6));
            c.p.setBrush(Jitter(QColor(128, 138, 78), c.rng, 10));
            c.p.drawEllipse(q, 3.6, 2.6);
            c.p.drawEllipse(q + QPointF(2.5, 1), 2.6, 2.0);
        }
        break;
    case TerrainArt::Reeds:
        // Each clump is three strokes from one foot point, leaning left, right and straight up.
        for (int i = 0; i < 12 + v * 3; ++i) {
            const QPointF a(c.rng.Uniform(8, 57), c.rng.Uniform(14, 58));
            c.p.setPen(QPen(QColor(70, 104, 84), 0.8, Qt::SolidLine, Qt::RoundCap));
            c.p.drawLine(a, a + QPointF(-1.2, -5));
            c.p.drawLine(a, a + QPointF(1.4, -4.4));
            c.p.drawLine(a, a + QPointF(0, -6));
        }
        break;
    case TerrainArt::Rocks:
        // Draws 5 + 2 × variant stones, each a 1.2:1 ellipse with a pale highlight offset up and
        // to the left.
        for (const auto& q : Scatter(c, 5 + v * 2, 10)) {
            c.p.setPen(QPen(ink::kOutline, 0.7));
            c.p.setBrush(Jitter(QColor(160, 156, 146), c.rng, 12));
            const double r = c.rng.Uniform(3.0, 5.0);
            c.p.drawEllipse(q, r * 1.2, r);
            c.p.setPen(Qt::NoPen);
            c.p.setBrush(QColor(220, 216, 206));
            c.p.drawEllipse(q + QPointF(-r * 0.4, -r * 0.35), r * 0.4, r * 0.3);
        }
        break;
    case TerrainArt::Abatis:
        for (int i = 0; i < 6; ++i) {
            // Six stakes 9 units apart from x 10, with bases jittered up to 4 units vertically.
            // Each rises 16 units and has a pair of branches at each quarter point.
            const QPointF base(10 + i * 9, 40 + c.rng.Uniform(-4, 4));
            const QPointF tip = base + QPointF(c.rng.Uniform(-3, 3), -16);
            c.p.setPen(QPen(QColor(92, 66, 40), 2.0, Qt::SolidLine, Qt::RoundCap));
            c.p.drawLine(base, tip);
            c.p.setPen(QPen(QColor(120, 90, 56), 1.0, Qt::SolidLine, Qt::RoundCap));
            for (int k = 1; k < 4; ++k) {
                const QPointF on = base + (tip - base) * (k / 4.0);
                c.p.drawLine(on, on + QPointF(-3.5, -2.5));
                c.p.drawLine(on, on + QPointF(3.5, -2.5));
            }
        }
        break;
    case TerrainArt::Mill:
        // The pond is drawn first so that the house and the wheel overlap it.
        c.p.setPen(QPen(ink::kWaterDark, 0.8));
        c.p.setBrush(ink::kWater);
        c.p.drawEllipse(QPointF(44, 44), 11, 7);
        House(c, QPointF(26, 30), 18, 13, QColor(116, 100, 86), false);
        c.p.setPen(QPen(QColor(70, 50, 30), 1.2));
        c.p.setBrush(QColor(150, 112, 70));
        c.p.drawEllipse(QPointF(37, 31), 3.5, 6.5);
        break;
    case TerrainArt::Camp:
        for (int row = 0; row < 2; ++row)
            for (int k = 0; k < 3 + v; ++k) {
                // A spacing of 34 / (2 + v) puts the first and last tents of a row 34 units apart
                // (x 16 and 50 in the front row). Variant 0 gives three tents a row, variant 1
                // four. The second row sits 15 lower and 3 to the right.
                const QPointF at(16 + k * (34.0 / (2 + v)) + row * 3, 26 + row * 15);
                QPolygonF tent;
                tent << at + QPointF(0, -5) << at + QPointF(-4.5, 3.5) << at + QPointF(4.5, 3.5);
                c.p.setPen(QPen(QColor(110, 100, 80), 0.7));
                c.p.setBrush(QColor(236, 230, 212));
                c.p.drawPolygon(tent);
                c.p.setPen(QPen(QColor(140, 130, 110), 0.6));
                c.p.drawLine(at + QPointF(0, -5), at + QPointF(0, 3.5));
            }
        break;
    case TerrainArt::Cemetery:
        c.p.setPen(QPen(QColor(120, 116, 104), 1.4));
        c.p.setBrush(Qt::NoBrush);
        // A walled plot holds 4 × 3 crosses, spaced 8 units apart.
        c.p.drawRect(QRectF(15, 18, 35, 29));
        c.p.setPen(QPen(QColor(90, 88, 82), 1.0));
        for (int gy = 0; gy < 3; ++gy)
            for (int gx = 0; gx < 4; ++gx) {
                const QPointF at(21 + gx * 8, 24 + gy * 8);
                c.p.drawLine(at + QPointF(0, -2.5), at + QPointF(0, 2.5));
                c.p.drawLine(at + QPointF(-1.5, -1), at + QPointF(1.5, -1));
            }
        break;
    case TerrainArt::Slope: {
        // Hachures falling towards the lower edges, upper edges, east or west.
        const QColor h(116, 86, 52);
        // The variants follow the catalogue's ways S, N, E, W. The strokes hang from a line at y
        // 24 downwards, from y 42 upwards, from x 26 to the right, and from x 40 to the left.
        if (v == 0) {
            Hachures(c, QPointF(6, 24), QPointF(59, 24), QPointF(0, 1), 14, 14, h, 0.9);
        } else if (v == 1) {
            Hachures(c, QPointF(6, 42), QPointF(59, 42), QPointF(0, -1), 14, 14, h, 0.9);
        } else if (v == 2) {
            Hachures(c, QPointF(26, 12), QPointF(26, 54), QPointF(1, 0), 16, 12, h, 0.9);
        } else {
            Hachures(c, QPointF(40, 12), QPointF(40, 54), QPointF(-1, 0), 16, 12, h, 0.9);
        }
        break;
    }
    case TerrainArt::Works: {
        // Earthworks: 0 redoubt, 1 breastwork, 2 fleche, 3 battery.
        QPolygonF wall;
        // The redoubt repeats its first point to close the square. The variant order matches the
        // catalogue's Redoubt, Breastwork S, Fleche S, Battery S.
        if (v == 0)
            wall << QPointF(16, 18) << QPointF(49, 18) << QPointF(49, 47) << QPointF(16, 47) << QPointF(16, 18);
        else if (v == 1)
            wall << QPointF(6, 38) << QPointF(59, 38);
        else if (v == 2)
            wall << QPointF(12, 26) << QPointF(32.5, 46) << QPointF(53, 26);
        else
            wall << QPointF(8, 36) << QPointF(57, 36);
        // An 8-unit dark stroke under a 5-unit light one, with flat caps and mitred joins, gives
        // the parapet square ends and sharp corners.
        c.p.setPen(QPen(QColor(96, 72, 44), 8.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        c.p.drawPolyline(wall);
        c.p.setPen(QPen(QColor(168, 132, 84), 5.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        c.p.drawPolyline(wall);
        if (c.box >= 20) {
            c.p.setPen(QPen(QColor(120, 92, 56), 0.7));
            // Ten small dots per segment, from t = 0.05 in steps of 0.1, texture the earth in
            // boxes of 20 pixels or more.
            for (int i = 0; i + 1 < wall.size(); ++i)
                for (double t = 0.05; t < 1.0; t += 0.1) {
                    const QPointF q = wall[i] + (wall[i + 1] - wall[i]) * t;
                    c.p.drawEllipse(q, 0.9, 0.9);
                }
        }
        if (v == 3) {
            c.p.setPen(QPen(QColor(70, 50, 30), 2.0));
            // Three gun lines cross the battery wall at y 36, running from 33 to 39.
            for (double x : {18.0, 32.5, 47.0})
                c.p.drawLine(QPointF(x, 33), QPointF(x, 39));
        }
        break;
    }
    // Arts without a case here, such as the ground, linear and marker arts, draw nothing.
    default:
        break;
    }
}

} // namespace cb::gen
