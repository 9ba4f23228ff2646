// Reads fuzzed bytes with the game's own picture reader, the one every
// picture of the game and of a symbol set goes through: its quick path for
// plain 24-bit bitmaps and the general reader behind it. A picture is
// empty or within the limits asked for, and a plain bitmap read both ways
// gives the same pixels.

#include "fuzz_util.h"
#include "ui/bitmap_reader.h"

#include <QImageReader>

#include <cstdint>

using namespace cb;

namespace {

constexpr int kMaxSide = 2048;
constexpr qint64 kMaxPixels = 1024 * 1024;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = fuzz::PathIn(kSymbolSetsDir, "fuzz.bmp");
    fuzz::WriteInput(path, data, size);
    const QString file = QString::fromStdString(path);
    const QImage img = ReadBitmapFile(file, kMaxSide, kMaxPixels);
    if (img.isNull())
        return 0;
    fuzz::Check(img.width() <= kMaxSide && img.height() <= kMaxSide &&
                    static_cast<qint64>(img.width()) * img.height() <= kMaxPixels,
                "a picture over the limits was read");
    // The quick path must give what the general reader gives.
    if (img.format() == QImage::Format_RGB32 && size >= 30 && data[28] == 24 && data[29] == 0) {
        QImageReader reader(file);
        const QImage general = reader.read();
        if (!general.isNull()) {
            const QImage a = img.convertToFormat(QImage::Format_RGB32);
            const QImage b = general.convertToFormat(QImage::Format_RGB32);
            fuzz::Check(a.size() == b.size(), "the quick path and the general reader differ in size");
            for (int y = 0; y < a.height(); ++y)
                fuzz::Check(std::equal(reinterpret_cast<const QRgb*>(a.constScanLine(y)),
                                       reinterpret_cast<const QRgb*>(a.constScanLine(y)) + a.width(),
                                       reinterpret_cast<const QRgb*>(b.constScanLine(y))),
                            "the quick path and the general reader differ in pixels");
        }
    }
    return 0;
}
