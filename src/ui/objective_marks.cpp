#include "ui/objective_marks.h"

#include "ui/game_text.h"
#include "ui/symbol_images.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainterPath>
#include <QPolygon>

#include <algorithm>

namespace cb {

QColor ObjectiveColor(const BattleState& b, int v)
{
    if (v < 0 || v >= b.vpts.size())
        return QColor(235, 235, 225);
    const int side = b.vpts[v].holder;
    if (side != 1 && side != 2)
        return QColor(235, 235, 225);
    // Colours are stored in the Windows order: red in the low byte.
    const int c = b.sideColor[side];
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

namespace {

int RingDiameter(int boxW, bool underUnit)
{
    return underUnit ? std::max(12, boxW * 3 / 10) : std::max(14, boxW * 2 / 5);
}

QRect RingRect(QPoint at, int boxW, int boxH, bool underUnit)
{
    const int d = RingDiameter(boxW, underUnit);
    return underUnit ? QRect(at.x() + boxW - d - d / 2 - 3, at.y() + 1, d, d)
                     : QRect(at.x() + (boxW - d) / 2, at.y() + boxH / 6, d, d);
}

QFont NameFont(int boxW)
{
    QFont f("Arial");
    f.setBold(true);
    f.setPixelSize(std::max(9, boxW / 7));
    return f;
}

QRect NameRect(const QString& name, const QFont& f, QPoint at, int boxW, const QRect& ring)
{
    const QFontMetrics fm(f);
    const int w = fm.horizontalAdvance(name) + 6;
    return QRect(at.x() + boxW / 2 - w / 2, ring.bottom() + 2, w, fm.height());
}

} // namespace

QRect ObjectiveBounds(const BattleState& b, int v, QPoint at, int boxW, int boxH, bool withName, bool underUnit)
{
    if (v < 0 || v >= b.vpts.size())
        return QRect();
    const int d = RingDiameter(boxW, underUnit);
    const QRect ring = RingRect(at, boxW, boxH, underUnit);
    // The ring's outline and the pennant to its right.
    QRect r = ring.adjusted(-3, -3, d / 2 + 6, d / 4 + 3);
    const VPts_struct& o = b.vpts[v];
    if (withName && !underUnit && !o.name.empty())
        r |= NameRect(GameText(o.name), NameFont(boxW), at, boxW, ring).adjusted(-2, -2, 2, 2);
    return r;
}

void DrawObjective(QPainter& p, const BattleState& b, const QImage& terrain, int zoom, int v, QPoint at, int boxW,
                   int boxH, bool withName, bool underUnit)
{
    if (v < 0 || v >= b.vpts.size())
        return;
    const VPts_struct& o = b.vpts[v];
    const QColor colour = ObjectiveColor(b, v);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);

    // The emblem: the objective's symbol in a ring, in the middle of an empty
    // cell, or small in the upper right corner over a unit (its own flag and
    // strength badges lie elsewhere).
    const int d = RingDiameter(boxW, underUnit);
    const QRect ring = RingRect(at, boxW, boxH, underUnit);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 240));
    p.drawEllipse(ring);
    if (o.symbol >= 0 && o.symbol < b.terrainSet.symCount() && !terrain.isNull()) {
        QPainterPath clip;
        clip.addEllipse(QRectF(ring).adjusted(2, 2, -2, -2));
        p.setClipPath(clip);
        const QRect src = SymbolRect(b.terrainSet.symbols[o.symbol], zoom);
        // The middle of the symbol, where its picture is.
        const QRect mid = src.adjusted(src.width() / 5, src.height() / 5, -src.width() / 5, -src.height() / 5);
        p.drawImage(ring, terrain, mid.isValid() ? mid : src);
        p.setClipping(false);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1));
    p.drawEllipse(QRectF(ring).adjusted(-1.5, -1.5, 1.5, 1.5));
    p.setPen(QPen(colour, 3));
    p.drawEllipse(QRectF(ring).adjusted(0.5, 0.5, -0.5, -0.5));

    // The pennant on its staff, at the ring's right.
    const int staffX = ring.right() + 2;
    const int top = ring.top();
    const int h = d * 3 / 4;
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(staffX, top, staffX, top + h + d / 4);
    const QPolygon flag({QPoint(staffX, top), QPoint(staffX + d / 2, top + h / 4), QPoint(staffX, top + h / 2)});
    p.setBrush(colour);
    p.setPen(QPen(Qt::black, 1));
    p.drawPolygon(flag);

    // The name under the ring, dark on a pale ground so it reads over any terrain.
    if (withName && !underUnit && !o.name.empty()) {
        const QFont f = NameFont(boxW);
        p.setFont(f);
        const QString name = GameText(o.name);
        const QRect box = NameRect(name, f, at, boxW, ring);
        p.setPen(QPen(colour.darker(150), 1));
        p.setBrush(QColor(255, 255, 240, 210));
        p.drawRoundedRect(box, 3, 3);
        p.setPen(Qt::black);
        p.drawText(box, Qt::AlignCenter, name);
    }
    p.restore();
}

} // namespace cb
