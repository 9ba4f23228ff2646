/*
 * Implements the editor's pixel work on RgbImage, a row-major vector of 0xFFRRGGBB words. Writes
 * here go through Opaque or RgbImage::set, so stored pixels carry 0xFF in the top byte, and colour
 * tests OR that byte in before comparing, so a pixel with any other top byte still matches its
 * colour. Crop and GrowTo are both built on Blit, which clips to both images. A hex mask is made
 * by drawing HexOutline with DrawSegment on white, flood-filling from the centre with black, and
 * turning every black pixel into 255.
 */
#include "editor/symbol_pixels.h"

#include <algorithm>
#include <cstdlib>

namespace cb
{

namespace
{

// Keeps only the low 24 bits of c and sets the top byte, so colours with stray high bits are
// stored the same way.
constexpr std::uint32_t Opaque(Rgb c)
{
    return 0xFF000000u | (c & 0xFFFFFF);
}

// A 10-pixel hex for hexes in rows (pointed top): twelve segments that give
// the slopes two steps each, so the small hex still looks round.
constexpr Segment kHex10Rows[12] = {
    {4, 0, 5, 0}, {5, 0, 7, 1}, {7, 1, 9, 2}, {9, 2, 9, 7}, {9, 7, 7, 8}, {7, 8, 5, 9},
    {5, 9, 4, 9}, {4, 9, 2, 8}, {2, 8, 0, 7}, {0, 7, 0, 2}, {0, 2, 2, 1}, {2, 1, 4, 0},
};

// Rows of the ten-pixel outline stretched to a hex `size` pixels high.
int ScaleTo(int v, int size)
{
    // Maps 0..9 onto 0..size-1, rounding down: size 10 returns v unchanged, while size 19 maps 9
    // to 18 and 4 to 8 (4 * 18 / 9).
    return v * (size - 1) / 9;
}

} // namespace

// The size_t casts keep width * height from overflowing int before the vector is allocated.
RgbImage::RgbImage(int w, int h, Rgb fill)
    : width(std::max(0, w)), height(std::max(0, h)),
      px(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Opaque(fill))
{
}

void FillRect(RgbImage& img, int x, int y, int w, int h, Rgb c)
{
    // Clips the rectangle to the image; when it lies wholly off one side, x1 - x0 is negative and
    // the max(0, ...) below fills nothing.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(img.width, x + w), y1 = std::min(img.height, y + h);
    for (int j = y0; j < y1; ++j)
        std::fill_n(img.px.begin() + static_cast<std::ptrdiff_t>(j) * img.width + x0, std::max(0, x1 - x0),
                    Opaque(c));
}

RgbImage Crop(const RgbImage& src, int x, int y, int w, int h)
{
    // The fresh image starts black, so whatever the shifted blit does not reach stays black; a
    // negative w or h gives an empty image.
    RgbImage out(w, h);
    Blit(out, src, -x, -y);
    return out;
}

void Blit(RgbImage& dst, const RgbImage& src, int x, int y)
{
    // Source columns before -x would land left of dst, and those from dst.width - x on would land
    // past its right edge. For example, x = -3 with a source 10 wide and a destination 5 wide
    // gives sx0 = 3 and sx1 = 8, so source columns 3..7 go to destination 0..4.
    const int sx0 = std::max(0, -x), sy0 = std::max(0, -y);
    const int sx1 = std::min(src.width, dst.width - x), sy1 = std::min(src.height, dst.height - y);
    if (sx1 <= sx0)
        return;
    for (int j = sy0; j < sy1; ++j) {
        const auto from = src.px.begin() + static_cast<std::ptrdiff_t>(j) * src.width + sx0;
        std::copy(from, from + (sx1 - sx0),
                  dst.px.begin() + static_cast<std::ptrdiff_t>(j + y) * dst.width + (sx0 + x));
    }
}

void GrowTo(RgbImage& img, int w, int h)
{
    // Never shrinks: a request smaller in one dimension keeps the old size there.
    if (w <= img.width && h <= img.height)
        return;
    RgbImage bigger(std::max(w, img.width), std::max(h, img.height));
    Blit(bigger, img, 0, 0);
    img = std::move(bigger);
}

int ReplaceColor(RgbImage& img, Rgb from, Rgb to)
{
    int n = 0;
    const std::uint32_t f = Opaque(from), t = Opaque(to);
    for (std::uint32_t& p : img.px) {
        // The stored pixel's top byte is forced before comparing, so only the RGB part decides.
        if ((p | 0xFF000000u) == f) {
            p = t;
            ++n;
        }
    }
    return n;
}

void FlipVertical(RgbImage& img)
{
    // Swaps rows pairwise from the outside in; with an odd height the middle row stays.
    for (int top = 0, bottom = img.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(img.px.begin() + static_cast<std::ptrdiff_t>(top) * img.width,
                         img.px.begin() + static_cast<std::ptrdiff_t>(top + 1) * img.width,
                         img.px.begin() + static_cast<std::ptrdiff_t>(bottom) * img.width);
}

void MirrorHorizontal(RgbImage& img)
{
    for (int y = 0; y < img.height; ++y) {
        const auto row = img.px.begin() + static_cast<std::ptrdiff_t>(y) * img.width;
        std::reverse(row, row + img.width);
    }
}

int FloodFill(RgbImage& img, int x, int y, Rgb c)
{
    if (!img.contains(x, y))
        return 0;
    const std::uint32_t old = img.px[static_cast<std::size_t>(y) * img.width + x] | 0xFF000000u;
    const std::uint32_t paint = Opaque(c);
    // Without this check the painted pixels would still match `old`, and their seeds would be
    // pushed again without end.
    if (old == paint)
        return 0;
    // Scanline fill: each span of the old colour is painted whole, and the
    // rows above and below are searched for the spans it touches.
    const int w = img.width;
    auto is = [&](int px, int py) {
        return (img.px[static_cast<std::size_t>(py) * w + px] | 0xFF000000u) == old;
    };
    int painted = 0;
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
        auto [sx, sy] = stack.back();
        stack.pop_back();
        // A seed may already have been painted by another span after it was pushed.
        if (!is(sx, sy))
            continue;
        int l = sx, r = sx;
        while (l > 0 && is(l - 1, sy))
            --l;
        while (r + 1 < w && is(r + 1, sy))
            ++r;
        std::fill_n(img.px.begin() + static_cast<std::ptrdiff_t>(sy) * w + l, r - l + 1, paint);
        painted += r - l + 1;
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= img.height)
                continue;
            for (int i = l; i <= r; ++i) {
                // Pushes one seed per run of the old colour in the neighbouring row: at the span's
                // left end, or where the pixel to its left is not the old colour.
                if (is(i, ny) && (i == l || !is(i - 1, ny)))
                    stack.emplace_back(i, ny);
            }
        }
    }
    return painted;
}

void Airbrush(RgbImage& img, int x, int y, int size, int flow, Rgb c, Dice& dice)
{
    // The square runs from x - e to x + e - 1; for example, size 7 gives e = 3 and a 6 x 6 square,
    // clipped to the image.
    const int e = std::max(1, size / 2);
    for (int i = std::max(0, x - e); i < std::min(img.width, x + e); ++i)
        for (int j = std::max(0, y - e); j < std::min(img.height, y + e); ++j)
            if (dice.Random(500) < flow * 10)
                img.set(i, j, c);
}

void DrawSegment(RgbImage& img, int x0, int y0, int x1, int y1, Rgb c)
{
    // Bresenham's line with one error term, dy kept negative. Points outside the image are still
    // stepped but not plotted, so clipping does not bend the line.
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        if (img.contains(x0, y0))
            img.set(x0, y0, c);
        if (x0 == x1 && y0 == y1)
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

std::vector<Segment> HexOutline(int gridType, int w, int h)
{
    // Any other type, or an empty size, yields no outline, and BuildHexMask then returns an empty
    // mask.
    if ((gridType != 1 && gridType != 2) || w <= 0 || h <= 0)
        return {};
    // The four corner pixels are left out; a 4-connected fill cannot pass the diagonal gaps, so
    // those corners end up outside the mask.
    if (w == 5)
        return {{1, 0, 3, 0}, {1, 4, 3, 4}, {0, 1, 0, 3}, {4, 1, 4, 3}};
    // Width 10 uses the table. For type 2 only the heights are scaled; for type 1 x and y are
    // swapped, so the width stays 10 and the table's x values are scaled to the height.
    if (w == 10) {
        std::vector<Segment> out;
        for (const Segment& s : kHex10Rows) {
            if (gridType == 2)
                out.push_back({s.x0, ScaleTo(s.y0, h), s.x1, ScaleTo(s.y1, h)});
            else // hexes in columns: the same hex turned a quarter
                out.push_back({s.y0, ScaleTo(s.x0, h), s.y1, ScaleTo(s.x1, h)});
        }
        return out;
    }
    if (gridType == 1) {
        // j insets the flat top edge, r is its right end and m the middle row. For example, w = 20
        // and h = 18 give a top from (4,0) to (15,0) and points at (19,9) and (0,9).
        const int j = w / 5, r = w - j - 1, m = h / 2;
        return {{j, 0, r, 0},         {j, h - 1, r, h - 1}, {r, 0, w - 1, m},
                {r, h - 1, w - 1, m}, {j, 0, 0, m},         {j, h - 1, 0, m}};
    }
    // The sides are vertical from row k to row t = h - k, and the apexes sit in column m. For
    // example, h = 20 and w = 18 give sides from 4 to 16 and apexes at column 9.
    const int k = h / 5, t = h - k, m = w / 2;
    return {{0, k, 0, t}, {w - 1, k, w - 1, t}, {m, 0, w - 1, k},
            {m, 0, 0, k}, {m, h - 1, w - 1, t}, {m, h - 1, 0, t}};
}

HexMask BuildHexMask(int gridType, int w, int h)
{
    const std::vector<Segment> outline = HexOutline(gridType, w, h);
    if (outline.empty())
        return {};
    constexpr Rgb kWhite = 0xFFFFFF;
    RgbImage work(w, h, kWhite);
    for (const Segment& s : outline)
        DrawSegment(work, s.x0, s.y0, s.x1, s.y1, kBlack);
    // If the centre pixel lies on the outline, it is already black, nothing is filled, and only
    // the outline is marked inside.
    FloodFill(work, w / 2, h / 2, kBlack);
    HexMask mask{w, h, std::vector<std::uint8_t>(work.px.size())};
    for (std::size_t i = 0; i < work.px.size(); ++i)
        mask.inside[i] = (work.px[i] & 0xFFFFFF) == kBlack ? 255 : 0;
    return mask;
}

void AndMask(RgbImage& img, const HexMask& mask)
{
    // Only the overlapping area is touched; pixels of img beyond the mask keep their colour.
    const int w = std::min(img.width, mask.width), h = std::min(img.height, mask.height);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!mask.at(x, y))
                img.set(x, y, kBlack);
}

} // namespace cb
