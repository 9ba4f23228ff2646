/*
 * Paints the order button pictures with QPainter, in one ink colour, on a transparent 64 by 64
 * pixmap, and wraps them in a QIconEngine. Draw holds one switch case per OrderIcon. The engine
 * draws lazily and keeps two cached pixmaps, one in the grey disabled ink and one in the normal
 * ink used for every other mode, then scales a copy to the size asked for. DrawOrderIcon calls
 * Draw directly and caches nothing.
 */
#include "ui/order_icons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <cmath>

namespace cb {

namespace {

// Every coordinate in Draw lies in this square; the engine never scales a picture above it.
constexpr int kSide = 64;

// A block arrow of seven points: the tip at the top or bottom centre, the head spanning x 10 to 54
// at y 32, and the shaft x 24 to 40 reaching the far edge. It is drawn with whatever pen and brush
// the caller has set.
void Arrow(QPainter& p, bool up)
{
    QPainterPath path;
    if (up) {
        path.moveTo(32, 8);
        path.lineTo(54, 32);
        path.lineTo(40, 32);
        path.lineTo(40, 56);
        path.lineTo(24, 56);
        path.lineTo(24, 32);
        path.lineTo(10, 32);
    } else {
        path.moveTo(32, 56);
        path.lineTo(54, 32);
        path.lineTo(40, 32);
        path.lineTo(40, 8);
        path.lineTo(24, 8);
        path.lineTo(24, 32);
        path.lineTo(10, 32);
    }
    path.closeSubpath();
    p.drawPath(path);
}

QPixmap Draw(OrderIcon kind, const QColor& ink)
{
    QPixmap pm(kSide, kSide);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The default stroke is a 5-pixel pen with round caps and no fill. Solid shapes set the ink as
    // brush and drop the pen. Cases that change the width change this local QPen and set it again,
    // because setPen takes a copy.
    QPen pen(ink, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case OrderIcon::Advance:
        p.setBrush(ink);
        p.setPen(Qt::NoPen);
        Arrow(p, true);
        break;
    case OrderIcon::Retreat:
        p.setBrush(ink);
        p.setPen(Qt::NoPen);
        Arrow(p, false);
        break;
    case OrderIcon::RangedFire:
        // A ring of radius 20 with four ticks that run in from near the edge, cross the ring and
        // stop 12 short of the centre.
        p.drawEllipse(QPoint(32, 32), 20, 20);
        p.drawLine(32, 4, 32, 20);
        p.drawLine(32, 44, 32, 60);
        p.drawLine(4, 32, 20, 32);
        p.drawLine(44, 32, 60, 32);
        break;
    case OrderIcon::Attack:
        // Two crossed diagonals, each with a short bar across it near its lower end; for example,
        // the bar from (8,40) to (24,56) crosses the diagonal at (16,48).
        p.drawLine(12, 12, 52, 52);
        p.drawLine(52, 12, 12, 52);
        p.drawLine(8, 40, 24, 56);
        p.drawLine(40, 56, 56, 40);
        break;
    case OrderIcon::Rally:
        p.drawLine(18, 6, 18, 58);
        // The brush is set after the pole is drawn, so only the pennant is filled, and it keeps
        // its pen outline.
        p.setBrush(ink);
        p.drawPolygon(QPolygon({QPoint(18, 8), QPoint(52, 18), QPoint(18, 30)}));
        break;
    case OrderIcon::Resupply:
        p.drawRect(12, 22, 40, 30);
        p.drawLine(12, 22, 22, 10);
        p.drawLine(52, 22, 42, 10);
        p.drawLine(22, 10, 42, 10);
        p.drawLine(32, 30, 32, 44);
        break;
    case OrderIcon::Reform:
        for (int y : {16, 32, 48})
            p.drawLine(12, y, 52, y);
        break;
    case OrderIcon::Reinforce:
        // A wider 9-pixel pen makes the cross bold.
        pen.setWidth(9);
        p.setPen(pen);
        p.drawLine(32, 10, 32, 54);
        p.drawLine(10, 32, 54, 32);
        break;
    case OrderIcon::Entrench:
        // Four stakes leaning 4 pixels right at the top, crossed by one bar at y 40.
        for (int x : {14, 26, 38, 50})
            p.drawLine(x, 54, x + 4, 18);
        p.drawLine(8, 40, 58, 40);
        break;
    case OrderIcon::Sharpshoot:
        p.drawEllipse(QPoint(32, 32), 22, 22);
        p.drawEllipse(QPoint(32, 32), 11, 11);
        p.setBrush(ink);
        p.drawEllipse(QPoint(32, 32), 3, 3);
        break;
    case OrderIcon::Withdraw:
        p.drawRect(10, 10, 24, 44);
        p.drawLine(28, 32, 56, 32);
        p.drawLine(46, 22, 56, 32);
        p.drawLine(46, 42, 56, 32);
        break;
    // The braces are needed because this case declares a local QFont; the text takes the pen's
    // colour and is centred in the rounded box.
    case OrderIcon::AiAssist: {
        QFont f;
        f.setBold(true);
        f.setPixelSize(30);
        p.setFont(f);
        p.drawRoundedRect(6, 10, 52, 44, 8, 8);
        p.drawText(QRect(6, 10, 52, 44), Qt::AlignCenter, "AI");
        break;
    }
    case OrderIcon::EndTurn:
        p.setBrush(ink);
        p.setPen(Qt::NoPen);
        // Two filled triangles pointing right, with a bar from x 54 to 59 closing them off.
        p.drawPolygon(QPolygon({QPoint(8, 12), QPoint(32, 32), QPoint(8, 52)}));
        p.drawPolygon(QPolygon({QPoint(30, 12), QPoint(54, 32), QPoint(30, 52)}));
        p.drawRect(54, 12, 5, 40);
        break;
    case OrderIcon::OpenBattle:
        p.drawRect(8, 18, 48, 36);
        p.drawLine(8, 18, 20, 10);
        p.drawLine(20, 10, 32, 18);
        break;
    case OrderIcon::SaveBattle:
        p.drawRect(10, 10, 44, 44);
        p.drawRect(20, 10, 24, 14);
        p.drawRect(18, 34, 28, 20);
        break;
    case OrderIcon::SymbolEditor:
        p.drawLine(14, 50, 46, 18);
        p.drawLine(46, 18, 52, 12);
        p.drawRect(10, 48, 8, 8);
        break;
    case OrderIcon::Settings:
        p.drawEllipse(QPoint(32, 32), 10, 10);
        // Eight spokes from radius 14 to 24, each drawn along +y after a 45-degree step of
        // rotation about the centre; save and restore undo the translate and rotate before the
        // next spoke.
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(32, 32);
            p.rotate(45 * i);
            p.drawLine(0, 14, 0, 24);
            p.restore();
        }
        break;
    case OrderIcon::Terrain:
        p.setBrush(ink);
        p.drawPolygon(QPolygon({QPoint(6, 54), QPoint(24, 22), QPoint(34, 38), QPoint(42, 28), QPoint(58, 54)}));
        break;
    case OrderIcon::Units:
        p.drawRect(10, 16, 44, 32);
        p.drawLine(10, 16, 54, 48);
        p.drawLine(54, 16, 10, 48);
        break;
    case OrderIcon::Grid: {
        // Four hexagons of radius 13 in a 3-pixel pen, the second row shifted 13 to the right: the
        // centres are (18,20), (44,20), (31,44) and (57,44).
        pen.setWidth(3);
        p.setPen(pen);
        for (int r = 0; r < 2; ++r)
            for (int k = 0; k < 2; ++k) {
                const int cx = 18 + 26 * k + (r % 2) * 13, cy = 20 + 24 * r;
                QPolygon hex;
                for (int i = 0; i < 6; ++i) {
                    // The corners start at 30 degrees and go in 60-degree steps, which gives
                    // hexagons with a corner at top and bottom.
                    const double a = (60.0 * i + 30.0) * 3.14159265 / 180.0;
                    hex << QPoint(cx + static_cast<int>(13 * std::cos(a)), cy + static_cast<int>(13 * std::sin(a)));
                }
                p.drawPolygon(hex);
            }
        break;
    }
    case OrderIcon::ClearMode:
        // A ring with a slash across it.
        p.drawEllipse(QPoint(32, 32), 22, 22);
        p.drawLine(17, 47, 47, 17);
        break;
    }
    return pm;
}

} // namespace

namespace {

// Draws an icon's picture when a button first shows it (most buttons are on
// panels hidden at start-up), once per ink, and scales it like a plain
// pixmap icon would.
class OrderIconEngine : public QIconEngine {
public:
    explicit OrderIconEngine(OrderIcon kind) : kind_(kind) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        // The state argument is ignored. Disabled picks the grey cache and every other mode the
        // normal one; the first call for a cache draws it, and later calls copy it.
        const bool disabled = mode == QIcon::Disabled;
        QPixmap& pm = disabled ? disabled_ : normal_;
        if (pm.isNull())
            pm = Draw(kind_, disabled ? QColor(110, 110, 110) : QColor(232, 220, 190));
        QPixmap out = pm;
        // The wanted size comes from actualSize, so it is at most 64 each way and always square.
        const QSize want = actualSize(size, mode, QIcon::Off);
        if (want != out.size())
            out = out.scaled(want, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // In Selected mode the application's style tints the picture, as it would for a plain
        // pixmap icon.
        if (mode == QIcon::Selected) {
            QStyleOption opt;
            opt.palette = QGuiApplication::palette();
            out = QApplication::style()->generatedIconPixmap(mode, out, &opt);
        }
        return out;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // Shrinks to fit the request but never grows: a request of 32x48 gives 32x32, and 128x128
        // gives 64x64.
        return QSize(kSide, kSide).scaled(size.boundedTo(QSize(kSide, kSide)), Qt::KeepAspectRatio);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The pixmap is asked for in device pixels, so on a 2x screen a 32-point rect gets a
        // 64-pixel picture, which drawPixmap then fits into the rect.
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, pixmap(rect.size() * dpr, mode, state));
    }

    // The clone starts with whatever pictures this engine has already drawn.
    QIconEngine* clone() const override { return new OrderIconEngine(*this); }
    QString key() const override { return QStringLiteral("OrderIconEngine"); }

private:
    OrderIcon kind_;
    QPixmap normal_, disabled_;
};

} // namespace

// The QIcon takes ownership of the engine.
QIcon MakeOrderIcon(OrderIcon kind) { return QIcon(new OrderIconEngine(kind)); }

QPixmap DrawOrderIcon(OrderIcon kind, bool disabled)
{
    // Uses the same two inks as the engine but draws the picture anew on each call.
    return Draw(kind, disabled ? QColor(110, 110, 110) : QColor(232, 220, 190));
}

} // namespace cb
