/*
 * Paints the leader portraits listed by PortraitCatalog. PaintPortrait makes a transparent square
 * of the requested side, scales a 60-unit drawing space onto it and lets PaintBust draw the bust.
 * It then passes the result through FinishSymbol without the hex clip, so the empty background
 * becomes the sets' pure black. Each definition sets the coat and facing colours and whether gold
 * lace or a mitre is added.
 */
#include "portraits.h"

#include "gen_common.h"

#include <QPainter>
#include <QPainterPath>

namespace cb::gen {

namespace {

const QColor kDark(22, 18, 14);
const QColor kGold(222, 182, 64);
const QColor kSkin(232, 190, 150);
const QColor kWig(236, 232, 222);

// Draws in a 60 by 60 space that the caller scales to the box. Later shapes cover earlier ones, so
// the order coat, lapels, stock, head, hat decides what shows on top. Everything after the frame
// is clipped to an oval 1.5 units inside it, and clipping is switched off at the end.
void PaintBust(QPainter& p, const PortraitDef& d)
{
    // An oval frame on parchment, as a miniature is painted.
    const QRectF frame(6, 3, 48, 54);
    p.setPen(QPen(QColor(120, 88, 40), 3.0));
    p.setBrush(QColor(214, 198, 160));
    p.drawEllipse(frame);
    QPainterPath clip;
    clip.addEllipse(frame.adjusted(1.5, 1.5, -1.5, -1.5));
    p.setClipPath(clip);

    // Shoulders and coat, with the facings as lapels.
    p.setPen(QPen(kDark, 1.0));
    p.setBrush(d.coat);
    QPainterPath coat;
    coat.moveTo(8, 60);
    coat.cubicTo(10, 44, 20, 40, 30, 40);
    coat.cubicTo(40, 40, 50, 44, 52, 60);
    coat.closeSubpath();
    p.drawPath(coat);
    p.setBrush(d.facing);
    p.drawPolygon(QPolygonF({QPointF(24, 41), QPointF(30, 58), QPointF(21, 58), QPointF(19, 44)}));
    p.drawPolygon(QPolygonF({QPointF(36, 41), QPointF(30, 58), QPointF(39, 58), QPointF(41, 44)}));
    // Stock at the neck.
    p.setBrush(QColor(244, 242, 236));
    p.drawRect(QRectF(27, 37, 6, 5));
    // Generals get gold epaulettes on both shoulders, drawn before the head so the head sits over
    // them.
    if (d.general) {
        p.setBrush(kGold);
        p.drawEllipse(QRectF(11, 44, 10, 5));
        p.drawEllipse(QRectF(39, 44, 10, 5));
    }

    // Head, powdered hair tied at the back.
    p.setBrush(kWig);
    // The wig ellipse is drawn first and is wider than the face (21 to 39 against 23 to 37), so it
    // shows as hair at the sides.
    p.drawEllipse(QRectF(21, 19, 18, 18));
    p.setBrush(kSkin);
    p.drawEllipse(QRectF(23, 18, 14, 19));
    p.setPen(QPen(kDark, 1.0));
    p.drawPoint(QPointF(27.5, 26));
    p.drawPoint(QPointF(32.5, 26));
    p.drawLine(QPointF(28.5, 32), QPointF(31.5, 32));

    // Headwear: a cocked hat, or a grenadier's mitre.
    p.setPen(QPen(kDark, 1.0));
    // The mitre is a trapezium in the facing colour with a gold band at the brow. The cocked hat
    // is a curve closed by a flatter return curve, and for generals it is stroked again in gold
    // with no fill.
    if (d.mitre) {
        p.setBrush(d.facing);
        p.drawPolygon(QPolygonF({QPointF(22, 21), QPointF(38, 21), QPointF(33, 6), QPointF(27, 6)}));
        p.setBrush(kGold);
        p.drawRect(QRectF(23, 18, 14, 3));
    } else {
        p.setBrush(QColor(30, 28, 26));
        QPainterPath hat;
        hat.moveTo(16, 20);
        hat.cubicTo(22, 10, 38, 10, 44, 20);
        hat.cubicTo(36, 17, 24, 17, 16, 20);
        p.drawPath(hat);
        if (d.general) {
            p.setPen(QPen(kGold, 1.4));
            p.setBrush(Qt::NoBrush);
            p.drawPath(hat);
        }
    }
    p.setClipping(false);
}

} // namespace

const std::vector<PortraitDef>& PortraitCatalog()
{
    // Built on the first call and returned by reference from then on. Each entry gives name, coat,
    // facing, general, mitre in that order.
    static const std::vector<PortraitDef> kPortraits = {
        {"!Continental General", QColor(34, 52, 104), QColor(214, 186, 128), true, false},
        {"!Continental Colonel", QColor(34, 52, 104), QColor(196, 40, 36), false, false},
        {"!Militia Colonel", QColor(150, 124, 80), QColor(84, 64, 40), false, false},
        {"!French General", QColor(236, 232, 220), QColor(48, 70, 150), true, false},
        {"!British General", QColor(190, 34, 30), QColor(30, 44, 110), true, false},
        {"!British Colonel", QColor(190, 34, 30), QColor(236, 230, 214), false, false},
        {"!Hessian Colonel", QColor(26, 34, 70), QColor(196, 40, 36), false, true},
        {"!Loyalist Colonel", QColor(40, 88, 52), QColor(236, 230, 214), false, false},
    };
    return kPortraits;
}

QImage PaintPortrait(const PortraitDef& def, int box)
{
    QImage img(box, box, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        // Edges are smoothed only at boxes of 12 pixels or more, so the 9- and 10-pixel zoom boxes
        // are painted with hard edges.
        p.setRenderHint(QPainter::Antialiasing, box >= 12);
        p.scale(box / 60.0, box / 60.0);
        PaintBust(p, def);
    }
    return FinishSymbol(img, false);
}

} // namespace cb::gen
