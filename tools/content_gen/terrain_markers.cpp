// Map markers: bright and sparse, so that the terrain and the unit under
// them stay visible (a marker is drawn opaque, there is no blending).

#include "terrain_art.h"

#include <QPainterPath>

#include <cmath>

namespace cb::gen {

namespace {

// Marker colours shared by the selection, target, flag and stake drawings below.
const QColor kMarkYellow(250, 214, 60);
const QColor kMarkRed(222, 40, 32);
const QColor kMarkDark(24, 18, 10);

void CrossedSwords(ArtContext& c, QPointF at, double size)
{
    for (int s : {-1, 1}) {
        const QPointF tip = at + QPointF(s * size, -size);
        const QPointF hilt = at + QPointF(-s * size * 0.7, size * 0.7);
        c.p.setPen(QPen(kMarkDark, 3.0, Qt::SolidLine, Qt::RoundCap));
        c.p.drawLine(tip, hilt);
        c.p.setPen(QPen(QColor(230, 232, 236), 1.6, Qt::SolidLine, Qt::RoundCap));
        c.p.drawLine(tip, hilt);
        const QPointF guard(s * 2.2, s * 2.2);
        c.p.setPen(QPen(QColor(200, 160, 40), 1.6, Qt::SolidLine, Qt::RoundCap));
        c.p.drawLine(hilt + (tip - hilt) * 0.22 - QPointF(guard.y(), -guard.x()) * 0.7,
                     hilt + (tip - hilt) * 0.22 + QPointF(guard.y(), -guard.x()) * 0.7);
    }
}

void Crosshair(ArtContext& c, QPointF at, double r)
{
    c.p.setBrush(Qt::NoBrush);
    c.p.setPen(QPen(kMarkDark, 3.2));
    c.p.drawEllipse(at, r, r);
    c.p.setPen(QPen(kMarkRed, 1.8));
    c.p.drawEllipse(at, r, r);
    for (int k = 0; k < 4; ++k) {
        const QPointF d(std::cos(k * 1.5708), std::sin(k * 1.5708));
        c.p.setPen(QPen(kMarkDark, 3.0, Qt::SolidLine, Qt::FlatCap));
        c.p.drawLine(at + d * (r - 2.5), at + d * (r + 3.0));
        c.p.setPen(QPen(kMarkRed, 1.6, Qt::SolidLine, Qt::FlatCap));
        c.p.drawLine(at + d * (r - 2.5), at + d * (r + 3.0));
    }
}

// Draws a hex outline from HexPath; flat caps and mitre joins keep its corners sharp. Calling it
// twice at the same inset, first with a wide dark pen and then a narrower coloured one, gives a
// coloured line with a dark rim.
void Outline(ArtContext& c, double inset, const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine)
{
    c.p.setBrush(Qt::NoBrush);
    c.p.setPen(QPen(colour, width, style, Qt::FlatCap, Qt::MiterJoin));
    c.p.drawPath(HexPath(65, inset));
}

void Flag(ArtContext& c, QPointF foot, const QColor& colour)
{
    c.p.setPen(QPen(QColor(60, 40, 20), 1.4));
    // The staff rises 20 units from the foot.
    c.p.drawLine(foot, foot + QPointF(0, -20));
    QPolygonF cloth;
    // The triangular cloth runs from the staff top down to 11 above the foot, and its point
    // reaches 14 to the right, 16 above the foot.
    cloth << foot + QPointF(0.7, -20) << foot + QPointF(14, -16) << foot + QPointF(0.7, -11);
    c.p.setPen(QPen(kMarkDark, 0.8));
    c.p.setBrush(colour);
    c.p.drawPolygon(cloth);
}

// Side 1 gives blue; every other side value gives red.
QColor SideColour(int side) { return side == 1 ? QColor(40, 84, 176) : QColor(196, 36, 30); }

} // namespace

void PaintMarker(ArtContext& c)
{
    switch (c.def.art) {
    case TerrainArt::GridOutline:
        Outline(c, 0.5, QColor(104, 92, 70), 0.9);
        break;
    case TerrainArt::SelectedCell:
        // A dark 4.0 pen under a yellow 2.2 pen on the same path leaves a 0.9 dark rim on each
        // side of the yellow.
        Outline(c, 2.2, kMarkDark, 4.0);
        Outline(c, 2.2, kMarkYellow, 2.2);
        break;
    case TerrainArt::Reachable: {
        // Qt counts dash lengths in pen widths, so {2, 2} on a 2.0 pen is 4 units on and 4 off.
        // This pen goes on second, over a solid dark-green 3.4 line on the same path.
        QPen pen(QColor(236, 246, 210), 2.0, Qt::CustomDashLine, Qt::FlatCap);
        pen.setDashPattern({2.0, 2.0});
        c.p.setBrush(Qt::NoBrush);
        c.p.setPen(QPen(QColor(40, 80, 30), 3.4));
        c.p.drawPath(HexPath(65, 5.0));
        c.p.setPen(pen);
        c.p.drawPath(HexPath(65, 5.0));
        break;
    }
    case TerrainArt::SelectedUnit: {
        // Four corner brackets round the unit.
        const QRectF r(6, 8, 53, 49);
        for (int k = 0; k < 4; ++k) {
            const QPointF corner = k == 0 ? r.topLeft() : k == 1 ? r.topRight() : k == 2 ? r.bottomRight() : r.bottomLeft();
            // The signs sx and sy point each bracket's 9-unit arms inwards. Left corners (k 0 and
            // 3) point right, and top corners (k 0 and 1) point down.
            const double sx = (k == 0 || k == 3) ? 1 : -1;
            const double sy = (k < 2) ? 1 : -1;
            QPolygonF br;
            br << corner + QPointF(sx * 9, 0) << corner << corner + QPointF(0, sy * 9);
            c.p.setBrush(Qt::NoBrush);
            c.p.setPen(QPen(kMarkDark, 4.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            c.p.drawPolyline(br);
            c.p.setPen(QPen(kMarkYellow, 2.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            c.p.drawPolyline(br);
        }
        break;
    }
    case TerrainArt::UnderFire: {
        // A starburst of musket flashes at the corners of the unit.
        for (int k = 0; k < 4; ++k) {
            // For k from 0 to 3, the flashes sit at (11, 16), (54, 16), (11, 50) and (54, 50).
            const QPointF at(k % 2 ? 54 : 11, k < 2 ? 16 : 50);
            QPolygonF star;
            for (int i = 0; i < 12; ++i) {
                const double a = i * 0.5236;
                // Twelve vertices a twelfth of a turn apart (0.5236 rad) alternate between radius
                // 6 and 2.5, so each flash has six points.
                const double r = (i % 2) ? 2.5 : 6.0;
                star << at + QPointF(std::cos(a) * r, std::sin(a) * r);
            }
            c.p.setPen(QPen(QColor(150, 30, 10), 0.8));
            c.p.setBrush(QColor(255, 170, 40));
            c.p.drawPolygon(star);
        }
        break;
    }
    case TerrainArt::CloseTarget:
        // All three target markers use the same dark-rimmed outline at inset 3 and differ only in
        // colour and the icon across the top.
        Outline(c, 3.0, kMarkDark, 3.6);
        Outline(c, 3.0, QColor(255, 140, 30), 2.0);
        CrossedSwords(c, QPointF(32.5, 12), 5.0);
        break;
    case TerrainArt::FireAndCloseTarget:
        Outline(c, 3.0, kMarkDark, 3.6);
        Outline(c, 3.0, QColor(255, 90, 200), 2.0);
        // Both icons sit side by side, each a little smaller than when drawn alone.
        Crosshair(c, QPointF(22, 13), 4.0);
        CrossedSwords(c, QPointF(43, 13), 4.5);
        break;
    case TerrainArt::FireTarget:
        Outline(c, 3.0, kMarkDark, 3.6);
        Outline(c, 3.0, kMarkRed, 2.0);
        Crosshair(c, QPointF(32.5, 13), 4.5);
        break;
    case TerrainArt::Arrival:
        // The flag takes the side's colour. The pale arrow beside it points right: its shaft spans
        // y 40–46 from x 34, and its head spans y 36–50, ending at (52, 43).
        Flag(c, QPointF(26, 50), SideColour(c.def.side));
        c.p.setPen(QPen(kMarkDark, 0.8));
        c.p.setBrush(QColor(240, 230, 200));
        c.p.drawPolygon(QPolygonF({QPointF(34, 40), QPointF(44, 40), QPointF(44, 36), QPointF(52, 43),
                                   QPointF(44, 50), QPointF(44, 46), QPointF(34, 46)}));
        break;
    case TerrainArt::Stakes: {
        const QColor tip = SideColour(c.def.side);
        // Six stakes are spaced 8.2 apart, from x 12 to 53. Each leans 4 right over 10 up, and the
        // short last stroke at its top takes the side colour.
        for (int i = 0; i < 6; ++i) {
            const QPointF base(12 + i * 8.2, 52);
            const QPointF top = base + QPointF(4, -10);
            c.p.setPen(QPen(QColor(90, 64, 36), 2.2, Qt::SolidLine, Qt::RoundCap));
            c.p.drawLine(base, top);
            c.p.setPen(QPen(tip, 1.6, Qt::SolidLine, Qt::RoundCap));
            c.p.drawLine(top - QPointF(1.2, -3), top);
        }
        break;
    }
    case TerrainArt::DebrisWagon:
        c.p.setPen(QPen(QColor(60, 42, 24), 1.0));
        c.p.setBrush(QColor(140, 100, 60));
        // Save, translate and rotate draw the wagon box around its own centre at (30, 44), tilted
        // by 18 degrees. Restore then returns to the plain frame, so the wheel after it is drawn
        // untilted.
        c.p.save();
        c.p.translate(30, 44);
        c.p.rotate(-18);
        c.p.drawRect(QRectF(-11, -4, 22, 8));
        c.p.restore();
        c.p.setBrush(Qt::NoBrush);
        c.p.setPen(QPen(QColor(70, 50, 30), 1.5));
        // The wheel has radius 4.5 and two crossing spokes.
        c.p.drawEllipse(QPointF(44, 50), 4.5, 4.5);
        c.p.drawLine(QPointF(39.5, 50), QPointF(48.5, 50));
        c.p.drawLine(QPointF(44, 45.5), QPointF(44, 54.5));
        break;
    case TerrainArt::DebrisCannon:
        c.p.setPen(QPen(QColor(40, 40, 40), 1.0));
        c.p.setBrush(QColor(80, 82, 84));
        // The barrel is drawn the same way, around (32, 46) and turned 12 degrees, then restored.
        c.p.save();
        c.p.translate(32, 46);
        c.p.rotate(12);
        c.p.drawRoundedRect(QRectF(-13, -2.5, 26, 5), 2, 2);
        c.p.restore();
        c.p.setPen(QPen(QColor(96, 70, 40), 1.6));
        c.p.setBrush(Qt::NoBrush);
        // Qt's drawArc takes angles in sixteenths of a degree, so this draws a 220-degree open arc
        // starting at 30 degrees.
        c.p.drawArc(QRectF(17, 45, 10, 10), 30 * 16, 220 * 16);
        break;
    case TerrainArt::DebrisFallen:
        // A broken musket and a lost hat.
        c.p.setPen(QPen(QColor(70, 50, 30), 1.8, Qt::SolidLine, Qt::RoundCap));
        // A gap between (34, 42) and (37, 44) splits the musket into two lengths; the dark
        // triangle below them is the hat.
        c.p.drawLine(QPointF(18, 50), QPointF(34, 42));
        c.p.drawLine(QPointF(37, 44), QPointF(48, 52));
        c.p.setPen(QPen(QColor(30, 26, 22), 0.8));
        c.p.setBrush(QColor(46, 40, 36));
        c.p.drawPolygon(QPolygonF({QPointF(26, 54), QPointF(36, 54), QPointF(31, 49)}));
        break;
    default:
        break;
    }
}

} // namespace cb::gen
