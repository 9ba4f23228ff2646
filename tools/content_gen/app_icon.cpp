/*
 * Draws the desktop icon as stacked hexes: a dark outer hex, a gold ring, and an inner hex that
 * clips a two-colour field with a shading gradient. Two crossed sabres are drawn on top.
 * WriteAppIcons renders the icon at each listed size and saves it as a PNG in a folder for that
 * size.
 */
#include "app_icon.h"

#include "gen_common.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace cb::gen {

namespace {

const QColor kInk(52, 36, 22);
const QColor kBlue(30, 56, 128);
const QColor kRed(176, 30, 30);
const QColor kGold(214, 170, 62);
constexpr double kPi = 3.14159265358979323846;

// A pointed-top hex filling a box of side `s` at `at`, its flat sides upright.
QPainterPath Hex(QPointF at, double s)
{
    const double r = s / 2.0;
    QPainterPath p;
    for (int i = 0; i < 6; ++i) {
        const double a = -kPi / 2.0 + i * kPi / 3.0;
        // i = 0 gives a = -pi/2, the top point; the x radius is 2% narrower than the y radius.
        const QPointF q = at + QPointF(r, r) + QPointF(std::cos(a) * r * 0.98, std::sin(a) * r);
        if (i == 0)
            p.moveTo(q);
        else
            p.lineTo(q);
    }
    p.closeSubpath();
    return p;
}

void Sabre(QPainter& p, QPointF tip, QPointF hilt, double w)
{
    p.setPen(QPen(kInk, w * 1.7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(tip, hilt);
    p.setPen(QPen(QColor(226, 230, 236), w, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(tip, hilt);
    // The guard across the blade near the hilt, and the grip beyond it.
    const QPointF d = tip - hilt;
    // The guard crosses the blade 20% of the way from hilt to tip and reaches 16% of the blade's
    // length to each side. The grip runs from the hilt up to the guard.
    const QPointF g = hilt + d * 0.2;
    const QPointF n(-d.y() * 0.16, d.x() * 0.16);
    p.setPen(QPen(kInk, w * 1.9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(g - n, g + n);
    p.setPen(QPen(kGold, w * 1.1, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(g - n, g + n);
    p.setPen(QPen(QColor(92, 58, 30), w * 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(hilt, g);
}

} // namespace

QImage AppIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    // The ring widths scale with the icon: at 48 pixels border is 2, so the gold hex is inset 1.2
    // and the clipping hex 3.2. Below 24 pixels border stays at 1.
    const double border = std::max(1.0, s / 24.0);
    const QPainterPath outer = Hex(QPointF(0, 0), s);
    const QPainterPath inner = Hex(QPointF(border * 1.6, border * 1.6), s - border * 3.2);

    p.fillPath(outer, kInk);
    p.fillPath(Hex(QPointF(border * 0.6, border * 0.6), s - border * 1.2), kGold);
    // The field: blue on the left, red on the right, parted on the diagonal.
    p.save();
    p.setClipPath(inner);
    QPolygonF left{{0, 0}, {s * 0.62, 0}, {s * 0.38, s}, {0, s}};
    p.fillRect(QRectF(0, 0, s, s), kRed);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPolygon(left);
    QLinearGradient light(0, 0, 0, s);
    light.setColorAt(0, QColor(255, 255, 255, 70));
    light.setColorAt(1, QColor(0, 0, 0, 60));
    p.fillRect(QRectF(0, 0, s, s), light);
    // Restoring drops the clip, so the sabres below can extend over the ring.
    p.restore();

    // At least 1.2, so 16 pixels gives 1.2 and 64 gives 4.
    const double w = std::max(1.2, s / 16.0);
    const double m = s * 0.24;
    Sabre(p, QPointF(m, m), QPointF(s - m, s - m * 0.9), w);
    Sabre(p, QPointF(s - m, m), QPointF(m, s - m * 0.9), w);
    p.end();
    return img;
}

bool WriteAppIcons(const QString& dir)
{
    bool ok = true;
    for (int n : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        // Both %2 take n, giving DIR/48x48/apps for n = 48. A size that fails is reported, and the
        // loop goes on to the next size.
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(dir).arg(n);
        const QString path = folder + "/corvane-battles.png";
        if (!MakeFolder(folder) || !AppIcon(n).save(path, "PNG")) {
            std::fprintf(stderr, "content_gen: cannot write %s\n", qPrintable(path));
            ok = false;
        }
    }
    return ok;
}

} // namespace cb::gen
