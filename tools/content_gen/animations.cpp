// Animation strips: square frames of a cell's size laid out row by row,
// black where nothing is drawn. Frame 0 is never shown by the game.

#include "gen_common.h"
#include "sys_pictures.h"

#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>

namespace cb::gen {

namespace {

// Side of each square frame in pixels; frame f sits at column f % perRow and row f / perRow, so a
// strip's width and height are whole multiples of this value.
constexpr int kFrame = 65;

// Draws `count` frames with `paint(painter, frame, t)` (t from 0 to 1) into a
// strip of `perRow` frames a row.
template <typename Fn>
QImage Strip(int perRow, int count, Fn paint)
{
    // Rounds up so a partly filled last row still gets room: 64 frames at 8 a row give 8 rows (a
    // 520 x 520 sheet), and 9 at 3 a row give 3. Unused cells keep the black of the fill below.
    const int rows = (count + perRow - 1) / perRow;
    QImage sheet(perRow * kFrame, rows * kFrame, QImage::Format_RGB32);
    sheet.fill(qRgb(0, 0, 0));
    QPainter out(&sheet);
    for (int f = 0; f < count; ++f) {
        // Each frame is painted on its own transparent canvas, so FinishSymbol can turn whatever
        // was left unpainted into black. No hex clip is applied, so the whole square is kept.
        QImage frame(kFrame, kFrame, QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::transparent);
        {
            QPainter p(&frame);
            p.setRenderHint(QPainter::Antialiasing);
            // t runs evenly over the strip: with 64 frames, frame 32 gets 32/63, about 0.51. A
            // strip of one frame gets 0 rather than dividing by zero.
            paint(p, f, count > 1 ? static_cast<double>(f) / (count - 1) : 0.0);
        }
        out.drawImage((f % perRow) * kFrame, (f / perRow) * kFrame, FinishSymbol(frame, false));
    }
    return sheet;
}

// A soft puff: opaque in the middle, ragged at the edge (no blending on the
// map, so thinning smoke is drawn as fewer, smaller puffs).
void Puff(QPainter& p, QPointF at, double r, const QColor& c)
{
    // The gradient's centre sits up and to the left of the puff and reaches past its edge, so the
    // light falls on the upper left and the rim is darker.
    QRadialGradient g(at - QPointF(r * 0.3, r * 0.3), r * 1.2);
    g.setColorAt(0, Shade(c, 0.25));
    g.setColorAt(0.7, c);
    g.setColorAt(1, Shade(c, -0.2));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(at, r, r);
}

void MusketSmoke(QPainter& p, int f, double t)
{
    // Seeded by f / 4, so flash frames 1 to 3 share one jitter of the flash and frame 4 gets
    // another.
    Rng rng(500 + f / 4);
    if (f >= 1 && f <= 4) {
        // The flash of the volley along the line.
        for (int i = 0; i < 5; ++i) {
            const QPointF at(12 + i * 10, 34 + rng.Uniform(-2, 2));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 200, 60));
            // The outer flash shrinks each frame, from 3.9 x 2.6 at frame 1 to 2.1 x 1.4 at frame
            // 4, while the bright core keeps its size.
            p.drawEllipse(at, 4.5 - f * 0.6, 3.0 - f * 0.4);
            p.setBrush(QColor(255, 250, 210));
            p.drawEllipse(at, 2.0, 1.4);
        }
    }
    // The bank of smoke grows, drifts and thins.
    const double grow = std::min(1.0, t * 4.0);
    // The formula gives 15 until t passes 0.45, but the loop stops at 14. After that the count
    // falls to one at t = 1; for example, t = 0.725 gives 14 x 0.5 + 1 = 8 puffs.
    const int puffs = static_cast<int>(14 * (1.0 - std::max(0.0, t - 0.45) / 0.55)) + 1;
    // The fixed seed and the fixed order of the four draws make puff i the same puff in every
    // frame, so only t moves, grows and greys it. grow reaches full size at t = 0.25.
    Rng place(77);
    for (int i = 0; i < 14 && i < puffs; ++i) {
        const QPointF base(10 + place.Uniform(0, 45), 30 + place.Uniform(-6, 6));
        const QPointF drift(t * 14.0 + place.Uniform(-2, 2), -t * 10.0 * place.Uniform(0.5, 1.0));
        const double r = (4 + place.Uniform(2, 6) * grow) * (1.0 - 0.35 * t);
        const int grey = 226 - static_cast<int>(40 * t);
        Puff(p, base + drift, r, QColor(grey, grey, grey - 8));
    }
}

void Explosion(QPainter& p, int f, double t)
{
    const QPointF c(32.5, 36);
    Rng rng(900 + f);
    // The fireball shows only while t < 0.3. In the 36-frame strip t = f / 35, so it covers frames
    // 0 to 10, with its radius growing from 6 toward 26.
    if (t < 0.3) {
        const double k = t / 0.3;
        const double r = 6 + 20 * k;
        QRadialGradient g(c, r);
        g.setColorAt(0, QColor(255, 250, 200));
        g.setColorAt(0.4, QColor(255, 190, 60));
        g.setColorAt(1, QColor(200, 60, 20));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(c, r, r * 0.85);
    }
    // Earth and smoke thrown up, then settling.
    const int puffs = t < 0.3 ? 6 : static_cast<int>(12 * (1.0 - t)) + 1;
    Rng place(31);
    for (int i = 0; i < puffs; ++i) {
        const double a = place.Uniform(0, 6.283);
        const double d = (8 + 14 * t) * place.Uniform(0.4, 1.0);
        const QPointF at = c + QPointF(std::cos(a) * d, std::sin(a) * d * 0.7 - t * 10);
        const int g = 90 + static_cast<int>(60 * t);
        Puff(p, at, 5 + 6 * t * place.Uniform(0.5, 1.0), QColor(g + 20, g + 10, g));
    }
    if (t > 0.05 && t < 0.6)
        for (int i = 0; i < 10; ++i) {
            // The clods take their angles from rng, which is seeded per frame, so they scatter
            // differently in each frame. They show from frame 2 (t about 0.057) to frame 20 (t
            // about 0.571).
            const double a = rng.Uniform(0, 6.283);
            const double d = 10 + 40 * t;
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(92, 70, 44));
            p.drawEllipse(c + QPointF(std::cos(a) * d, std::sin(a) * d * 0.8), 1.3, 1.3);
        }
}

void Blood(QPainter& p, int f, double t)
{
    // The same nine drops appear in every frame. They spread out with 0.3 + t, shrink by up to
    // 40%, and lose 4 red steps a frame, from 130 at frame 0 to 98 at frame 8.
    Rng place(4);
    for (int i = 0; i < 9; ++i) {
        const double a = place.Uniform(0, 6.283);
        const double d = place.Uniform(2, 18) * (0.3 + t);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(130 - f * 4, 16, 14));
        p.drawEllipse(QPointF(32.5, 40) + QPointF(std::cos(a) * d, std::sin(a) * d * 0.6), 2.2 * (1 - t * 0.4),
                      1.6 * (1 - t * 0.4));
    }
}

// The colours of a beaten unit going down: the staff tilts from upright to
// the ground and the flag droops.
void FallingFlag(QPainter& p, double t, bool side1)
{
    const QPointF foot(18, 58);
    // With y pointing down, -90 degrees is straight up. Squaring t makes the fall start slowly and
    // speed up: -70 degrees at t = 0.5 and -10 at t = 1.
    const double angle = -90.0 + 80.0 * t * t; // degrees from the x axis
    const double rad = angle * 3.14159265 / 180.0;
    const QPointF dir(std::cos(rad), std::sin(rad));
    const QPointF top = foot + dir * 30.0;
    p.setPen(QPen(QColor(96, 70, 40), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(foot, top);
    p.setPen(QPen(QColor(200, 170, 70), 1));
    p.setBrush(QColor(200, 170, 70));
    p.drawEllipse(top, 1.8, 1.8);
    const QPointF along = dir;
    // across is dir turned a quarter turn, so an upright staff has its cloth on the right. The
    // free edge hangs lower by droop, 4 pixels at first and 12 at the end.
    const QPointF across(-dir.y(), dir.x());
    QPolygonF cloth;
    const double droop = 4 + 8 * t;
    cloth << top - along * 1.5 << top - along * 1.5 + across * 18 + QPointF(0, droop) << top - along * 14 + across * 18 +
                                                                                           QPointF(0, droop)
          << top - along * 14;
    p.setPen(QPen(QColor(30, 24, 18), 0.8));
    if (side1) {
        p.setBrush(QColor(186, 32, 34));
        p.drawPolygon(cloth);
        QPolygonF canton;
        // The canton spans 45% of the way from the staff to the free edge and 55% of the way down
        // the staff. The three stripes at 0.66, 0.77 and 0.88 start just past its edge (0.47).
        canton << cloth[0] << cloth[0] + (cloth[1] - cloth[0]) * 0.45 << cloth[0] + (cloth[1] - cloth[0]) * 0.45 +
                                                                             (cloth[3] - cloth[0]) * 0.55
               << cloth[0] + (cloth[3] - cloth[0]) * 0.55;
        p.setBrush(QColor(30, 56, 128));
        p.drawPolygon(canton);
        p.setPen(QPen(QColor(244, 240, 228), 1.0));
        for (int s = 1; s < 4; ++s) {
            const double k = 0.55 + s * 0.11;
            p.drawLine(cloth[0] + (cloth[3] - cloth[0]) * k + (cloth[1] - cloth[0]) * 0.47,
                       cloth[0] + (cloth[3] - cloth[0]) * k + (cloth[1] - cloth[0]));
        }
    } else {
        p.setBrush(QColor(28, 46, 118));
        p.drawPolygon(cloth);
        p.setPen(QPen(QColor(244, 242, 236), 3.0));
        // Wide light lines join opposite corners, then thinner red lines join the midpoints of
        // opposite sides.
        p.drawLine(cloth[0], cloth[2]);
        p.drawLine(cloth[1], cloth[3]);
        p.setPen(QPen(QColor(196, 30, 40), 1.6));
        p.drawLine((cloth[0] + cloth[1]) / 2, (cloth[3] + cloth[2]) / 2);
        p.drawLine((cloth[0] + cloth[3]) / 2, (cloth[1] + cloth[2]) / 2);
    }
}

bool Save(const QImage& img, const QString& path)
{
    if (SaveBmp24(img, path))
        return true;
    std::fprintf(stderr, "content_gen: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

bool WriteAnimationStrips(const QString& folder)
{
    // Each later Save comes before && ok, so every strip is still written after an earlier one
    // fails; the result is false if any of them failed.
    bool ok = Save(Strip(8, 64, MusketSmoke), folder + "/smoke.bmp");
    ok = Save(Strip(8, 36, Explosion), folder + "/explosion.bmp") && ok;
    ok = Save(Strip(3, 9, Blood), folder + "/blood.bmp") && ok;
    ok = Save(Strip(6, 18, [](QPainter& p, int, double t) { FallingFlag(p, t, true); }), folder + "/bflags.bmp") && ok;
    ok = Save(Strip(6, 18, [](QPainter& p, int, double t) { FallingFlag(p, t, false); }), folder + "/rflags.bmp") && ok;
    return ok;
}

} // namespace cb::gen
