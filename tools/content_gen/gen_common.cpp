/*
 * Shared drawing helpers: a seeded random source, hex geometry tied to the map's row step, colour
 * mixing, and saving to file. FinishSymbol turns a picture painted with transparency into an RGB
 * symbol where black marks the empty pixels. The result is then written with SaveBmp24 or SavePng.
 */
#include "gen_common.h"

#include <QDir>
#include <QFontDatabase>

#include <algorithm>
#include <cmath>

namespace cb::gen {

std::uint64_t Rng::Next()
{
    // The state moves on by a fixed step on each call, and the sum is scrambled by shift-xors and
    // multiplies, so the same seed always yields the same sequence.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::Uniform(double lo, double hi)
{
    // Keeps the top 53 bits as a fraction in [0, 1), so the result lies in [lo, hi) and never
    // reaches hi.
    const double unit = static_cast<double>(Next() >> 11) / static_cast<double>(1ull << 53);
    return lo + (hi - lo) * unit;
}

double HexCapHeight(int box)
{
    // The row step of the map is box * 4 / 5 - 1; the caps fill the rest.
    const int stepY = box * 4 / 5 - 1;
    // For a 65-pixel box, 65 * 4 / 5 - 1 = 51, so each cap is 14 pixels tall.
    return static_cast<double>(box - stepY);
}

bool InHex(int box, int x, int y)
{
    const double s = box;
    const double cap = HexCapHeight(box);
    // Tests the pixel's centre. Within a cap the allowed half-width grows linearly, plus a 0.45
    // tolerance; in a 65 box, row 0 keeps only x 31 to 33.
    const double px = x + 0.5, py = y + 0.5;
    const double tol = 0.45;
    const double half = s / 2.0;
    const double dx = std::abs(px - half);
    if (py < cap)
        return dx <= half * (py / cap) + tol;
    if (py > s - cap)
        return dx <= half * ((s - py) / cap) + tol;
    return true;
}

QPainterPath HexPath(double box, double inset)
{
    const double s = box;
    const double cap = HexCapHeight(static_cast<int>(box));
    const QPointF corners[6] = {{s / 2.0, 0.0}, {s, cap}, {s, s - cap}, {s / 2.0, s}, {0.0, s - cap}, {0.0, cap}};
    // Shrinking towards the centre keeps the shape; good enough for outlines.
    const double k = (s - 2.0 * inset) / s;
    // Scales about the centre: an inset of 2 on a 65 box scales by 61/65.
    const QPointF c(s / 2.0, s / 2.0);
    QPainterPath p;
    for (int i = 0; i < 6; ++i) {
        const QPointF q = c + (corners[i] - c) * k;
        if (i == 0)
            p.moveTo(q);
        else
            p.lineTo(q);
    }
    p.closeSubpath();
    return p;
}

QColor Mix(const QColor& a, const QColor& b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor Shade(const QColor& c, double amount)
{
    // Negative amounts darken toward a dark brown and positive ones lighten toward a warm white.
    // The target copies c's alpha, so alpha is kept, and Mix clamps any amount beyond 1.
    QColor target = amount < 0 ? QColor(20, 14, 8, c.alpha()) : QColor(255, 250, 235, c.alpha());
    return Mix(c, target, std::abs(amount));
}

QColor Jitter(const QColor& c, Rng& rng, int spread)
{
    // One offset is added to all three channels, so the brightness shifts while the gaps between
    // channels stay the same, except where clamping cuts in.
    const int d = rng.Below(2 * spread + 1) - spread;
    auto ch = [d](int v) { return std::clamp(v + d, 0, 255); };
    return QColor(ch(c.red()), ch(c.green()), ch(c.blue()), c.alpha());
}

QImage FinishSymbol(const QImage& painted, bool hexClip)
{
    const QImage src = painted.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_RGB32);
    // The width is used as the hex box, so hex clipping assumes a square picture.
    const int box = src.width();
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const QRgb p = in[x];
            // Alpha below 128 becomes black, which marks a hole. Opaque pure black is raised to
            // (1, 1, 1) so that it stays visible.
            bool clear = qAlpha(p) < 128;
            if (hexClip && !InHex(box, x, y))
                clear = true;
            if (clear) {
                o[x] = qRgb(0, 0, 0);
                continue;
            }
            int r = qRed(p), g = qGreen(p), b = qBlue(p);
            if (r == 0 && g == 0 && b == 0)
                r = g = b = 1;
            o[x] = qRgb(r, g, b);
        }
    }
    return out;
}

bool SaveBmp24(const QImage& image, const QString& path)
{
    // RGB888 stores three bytes a pixel, so the BMP is 24-bit.
    return image.convertToFormat(QImage::Format_RGB888).save(path, "BMP");
}

bool SavePng(const QImage& image, const QString& path)
{
    // Converting to RGB32 drops any alpha before the save.
    return image.convertToFormat(QImage::Format_RGB32).save(path, "PNG");
}

QString SerifFamily() { return QStringLiteral("DejaVu Serif"); }
QString SansFamily() { return QStringLiteral("Liberation Sans"); }

// mkpath also creates any missing parent folders, and it succeeds when the folder already exists.
bool MakeFolder(const QString& path) { return QDir().mkpath(path); }

} // namespace cb::gen
