#pragma once
// Pixels of the symbol sets while they are edited: a plain 32-bit image whose
// memory layout is the window's (0xFFRRGGBB per pixel, rows without padding),
// so a window can paint on it in place. Colours are given as 0xRRGGBB; pure
// black (0) is the transparent colour of every symbol.
//
// The painting operations that are not plain shapes live here: region fill,
// colour switching, the airbrush, flipping, and the hex outlines and masks
// that keep a terrain symbol inside its hex.

#include "game/dice.h"

#include <array>
#include <cstdint>
#include <vector>

namespace cb
{

using Rgb = std::uint32_t; // 0xRRGGBB

constexpr Rgb kBlack = 0x000000;
// Pure black would paint transparency; a picked or imported black becomes this.
constexpr Rgb kNearBlack = 0x050000;

// A colour in Windows order (blue in the high byte), as the settings keep them.
constexpr Rgb RgbFromWinColor(std::uint32_t c)
{
    return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}
constexpr std::uint32_t WinColorFromRgb(Rgb c)
{
    return RgbFromWinColor(c);
}
// The colour a painting tool may use: pure black becomes kNearBlack.
constexpr Rgb PaintableColor(Rgb c)
{
    return (c & 0xFFFFFF) == kBlack ? kNearBlack : (c & 0xFFFFFF);
}

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> px; // 0xFFRRGGBB, row after row

    RgbImage() = default;
    // A w x h image filled with `fill`; sizes below 0 count as 0.
    RgbImage(int w, int h, Rgb fill = kBlack);

    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Rgb rgb(int x, int y) const { return px[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF; }
    void set(int x, int y, Rgb c) { px[static_cast<std::size_t>(y) * width + x] = 0xFF000000u | c; }
    bool operator==(const RgbImage&) const = default;
};

// ---- whole images and rectangles ----

void FillRect(RgbImage& img, int x, int y, int w, int h, Rgb c); // clipped
// The w x h part of `src` at (x, y); pixels outside `src` are black.
RgbImage Crop(const RgbImage& src, int x, int y, int w, int h);
// Copies `src` with its top-left corner at (x, y), clipped to `dst`.
void Blit(RgbImage& dst, const RgbImage& src, int x, int y);
// `img` enlarged to at least w x h, the old picture kept at the top left, the
// new pixels black.
void GrowTo(RgbImage& img, int w, int h);
// Every pixel of colour `from` becomes `to`; returns how many changed.
int ReplaceColor(RgbImage& img, Rgb from, Rgb to);
void FlipVertical(RgbImage& img);     // top to bottom
void MirrorHorizontal(RgbImage& img); // left to right

// ---- painting tools ----

// Fills the 4-connected area of the colour at (x, y) with `c`; returns the
// number of pixels painted (0 outside the image or when the colour is already c).
int FloodFill(RgbImage& img, int x, int y, Rgb c);
// One puff of the airbrush at (x, y): each pixel of the square of side
// 2 * max(1, size / 2) around it is painted when a draw modulo 500 is below
// flow * 10.
void Airbrush(RgbImage& img, int x, int y, int size, int flow, Rgb c, Dice& dice);
// A straight line, both end pixels included, clipped to the image.
void DrawSegment(RgbImage& img, int x0, int y0, int x1, int y1, Rgb c);

// ---- hex outlines and masks ----

struct Segment {
    int x0, y0, x1, y1;
    bool operator==(const Segment&) const = default;
};

// The outline of a hex of w x h pixels for grid type 1 (hexes in columns) or
// 2 (hexes in rows); empty for squares (3) and unknown types.
std::vector<Segment> HexOutline(int gridType, int w, int h);

// 255 on and inside the hex outline, 0 outside.
struct HexMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> inside;
    bool empty() const { return width <= 0 || height <= 0; }
    bool at(int x, int y) const { return inside[static_cast<std::size_t>(y) * width + x] != 0; }
};

// The outline drawn on white, flood-filled from the centre, inverted.
HexMask BuildHexMask(int gridType, int w, int h);
// Pixels of `img` outside the mask (where both overlap) become black.
void AndMask(RgbImage& img, const HexMask& mask);

} // namespace cb
