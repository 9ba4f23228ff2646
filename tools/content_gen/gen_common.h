#pragma once
// Shared helpers of the content generator: a seeded random source (the same
// bytes every build), the hex cell shape of the terrain set, colour helpers
// and the writers for 24-bit bitmaps.

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QString>

#include <cstdint>

namespace cb::gen {

// SplitMix64: small, fast and identical on every machine.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
    std::uint64_t Next();
    // 0 <= value < n
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    // lo <= value < hi
    double Uniform(double lo = 0.0, double hi = 1.0);

private:
    std::uint64_t state_;
};

// Side of the terrain cell box at zoom levels 0, 1, 2 and of the unit box.
inline constexpr int kTerrainBox[3] = {10, 35, 65};
inline constexpr int kUnitBox[3] = {9, 35, 60};

// The terrain cell is a hex with a point at the top and bottom (hexes in
// rows). Rows overlap by the height of the pointed caps.
double HexCapHeight(int box);
// True when pixel (x, y) of a box of side `box` lies in the cell.
bool InHex(int box, int x, int y);
// The cell's outline in a box of side `box`, inset by `inset` pixels.
QPainterPath HexPath(double box, double inset = 0.0);

// Mixes two colours; t = 0 gives a, 1 gives b.
QColor Mix(const QColor& a, const QColor& b, double t);
// Moves a colour by `amount` (-1..1) towards black or white.
QColor Shade(const QColor& c, double amount);
// Adds a little noise to a colour.
QColor Jitter(const QColor& c, Rng& rng, int spread);

// Turns a picture painted on a transparent background into a symbol picture:
// pixels mostly transparent become pure black (the transparent colour of the
// sets), every other pixel is opaque and never pure black. With `hexClip`,
// everything outside the cell shape becomes black too.
QImage FinishSymbol(const QImage& painted, bool hexClip);

// Writes an image as a 24-bit Windows bitmap. False on failure.
bool SaveBmp24(const QImage& image, const QString& path);
// Writes an opaque image as PNG (review sheets).
bool SavePng(const QImage& image, const QString& path);

// Fonts shipped with the system (DejaVu, Liberation).
QString SerifFamily();
QString SansFamily();

// Makes a folder (and its parents); false on failure.
bool MakeFolder(const QString& path);

} // namespace cb::gen
