// Symbol and animation masks: pure black becomes clear, every other pixel
// keeps its colour, whatever format the bitmap was read in.

#include "ui/symbol_images.h"

#include <QImage>
#include <gtest/gtest.h>

namespace cb::test {
namespace {

// The mask by its plain definition, one pixel at a time.
QImage ReferenceMask(const QImage& src)
{
    QImage out(src.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const QRgb p = src.pixel(x, y);
            out.setPixel(x, y, (p & 0x00FFFFFFu) == 0 ? 0u : qPremultiply(p));
        }
    return out;
}

// A small picture with black, near-black, white and coloured pixels (and
// partly clear ones where the format has alpha).
QImage Sample(QImage::Format f)
{
    QImage img(7, 5, QImage::Format_ARGB32);
    const QRgb colours[] = {qRgba(0, 0, 0, 255), qRgba(1, 0, 0, 255), qRgba(255, 255, 255, 255),
                            qRgba(40, 90, 200, 255), qRgba(0, 0, 0, 128), qRgba(200, 10, 10, 60),
                            qRgba(0, 0, 1, 255)};
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, colours[(x + 2 * y) % 7]);
    return img.convertToFormat(f);
}

TEST(MaskBlack, ClearsPureBlackInEveryBitmapFormat)
{
    for (QImage::Format f : {QImage::Format_RGB32, QImage::Format_RGB888, QImage::Format_Indexed8,
                             QImage::Format_ARGB32, QImage::Format_RGB16}) {
        SCOPED_TRACE(int(f));
        const QImage src = Sample(f);
        const QImage copy = src.copy();
        const QImage mask = MaskBlack(src);
        EXPECT_EQ(mask.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(mask, ReferenceMask(src));
        EXPECT_EQ(src, copy); // a shared picture is left as it was
        EXPECT_EQ(mask.pixel(0, 0), 0u);
    }
    EXPECT_TRUE(MaskBlack(QImage()).isNull());
}

} // namespace
} // namespace cb::test
