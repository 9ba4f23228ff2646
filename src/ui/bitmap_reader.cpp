/*
 * Decodes images, with a fast path for uncompressed 24-bit BMP files. ReadBitmapFile first lets
 * ReadPlain24 parse the header. Once that header shows the plain layout, its result is final,
 * whether an image or empty. Any other file goes to QImageReader, whose reported size is checked
 * against the same limits before anything is decoded.
 */
#include "ui/bitmap_reader.h"

#include <QFile>
#include <QImageReader>

#include <cstdint>
#include <cstring>

namespace cb {

namespace {

// Little-endian reads, the order the BMP header stores its fields in. The top byte is widened
// before its shift so it cannot overflow a signed int.
std::uint32_t U32(const uchar* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
std::int32_t I32(const uchar* p) { return static_cast<std::int32_t>(U32(p)); }
unsigned U16(const uchar* p) { return p[0] | p[1] << 8; }

// One row of blue-green-red byte triples to opaque 0xAARRGGBB pixels.
void BgrRowToRgb32(const uchar* __restrict src, QRgb* __restrict dst, int width)
{
    for (int x = 0; x < width; ++x)
        dst[x] = 0xFF000000u | std::uint32_t(src[3 * x + 2]) << 16 | std::uint32_t(src[3 * x + 1]) << 8 | src[3 * x];
}

// Uncompressed 24-bit .bmp. `plain` tells whether the file has that layout;
// if not, the general reader decides. A plain file whose pixels are not all
// there, or that is over the limits, gives an empty image.
QImage ReadPlain24(QFile& f, int maxSide, qint64 maxPixels, bool& plain)
{
    plain = false;
    constexpr int kHeader = 14 + 40; // file header + BITMAPINFOHEADER
    uchar h[kHeader];
    if (f.read(reinterpret_cast<char*>(h), kHeader) != kHeader)
        return {};
    if (h[0] != 'B' || h[1] != 'M')
        return {};
    const std::uint32_t dataOffset = U32(h + 10);
    const std::uint32_t infoSize = U32(h + 14);
    const std::int32_t width = I32(h + 18);
    const std::int32_t rawHeight = I32(h + 22);
    // Only one colour plane, 24 bits per pixel and no compression are accepted; any other header
    // leaves plain false for the general reader.
    if (infoSize < 40 || infoSize > 1024 || U16(h + 26) != 1 || U16(h + 28) != 24 || U32(h + 30) != 0)
        return {};
    plain = true;
    // From here on the layout is known, so a bad size gives an empty image and no second attempt.
    if (width <= 0 || rawHeight == 0 || rawHeight < -maxSide || width > maxSide || rawHeight > maxSide)
        return {};
    const bool topDown = rawHeight < 0;
    const int height = topDown ? -rawHeight : rawHeight;
    if (static_cast<qint64>(width) * height > maxPixels)
        return {};
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes, rounded up to 16.
    const qint64 stride = (static_cast<qint64>(width) * 3 + 3) & ~qint64(3);
    const qint64 size = f.size();
    if (dataOffset < 14u + infoSize || dataOffset > size || size - dataOffset < stride * height)
        return {};

    const uchar* data = f.map(dataOffset, stride * height);
    QByteArray buffer;
    // When the file cannot be mapped, the pixel block is read into a buffer instead.
    if (!data) {
        if (!f.seek(dataOffset))
            return {};
        buffer = f.read(stride * height);
        if (buffer.size() != stride * height)
            return {};
        data = reinterpret_cast<const uchar*>(buffer.constData());
    }

    QImage img(width, height, QImage::Format_RGB32);
    if (img.isNull())
        return {};
    for (int y = 0; y < height; ++y)
        BgrRowToRgb32(data + stride * (topDown ? y : height - 1 - y), reinterpret_cast<QRgb*>(img.scanLine(y)), width);
    const std::int32_t dpmX = I32(h + 38), dpmY = I32(h + 42);
    if (dpmX > 0)
        img.setDotsPerMeterX(dpmX);
    if (dpmY > 0)
        img.setDotsPerMeterY(dpmY);
    return img;
}

} // namespace

QImage ReadBitmapFile(const QString& path, int maxSide, qint64 maxPixels)
{
    {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            bool plain = false;
            QImage img = ReadPlain24(f, maxSide, maxPixels, plain);
            if (plain)
                return img;
        }
    }
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > maxSide || size.height() > maxSide ||
        static_cast<qint64>(size.width()) * size.height() > maxPixels)
        return {};
    return reader.read();
}

} // namespace cb
