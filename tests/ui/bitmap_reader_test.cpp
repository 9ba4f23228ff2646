// The bitmap reader: the same picture as the general image reader for every
// file, and nothing (never a crash or a huge allocation) for damaged ones.

#include "ui/bitmap_reader.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace cb::test {
namespace {

// Each channel comes from the coordinates, so rows and columns can be told apart; pixel (2, 3),
// for example, is qRgb(74, 33, 5).
QImage Pattern(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(x * 37 % 256, y * 11 % 256, (x ^ y) * 5 % 256));
    return img;
}

// Encodes the image with Qt's own BMP writer into memory, giving the reference files the tests
// read back.
QByteArray Bmp(const QImage& img)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "BMP");
    return bytes;
}

void PutI32(QByteArray& b, int at, qint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((quint32(v) >> (8 * i)) & 0xFF);
}

// The same pixels stored top row first (negative height).
QByteArray TopDown(const QImage& img)
{
    QByteArray b = Bmp(img);
    // Bytes 10 and 11, little-endian, give where the pixel rows start.
    const int offset = int(quint8(b[10])) | int(quint8(b[11])) << 8;
    // Three bytes a pixel, rounded up to four: width 13 gives 39, stored as 40.
    const int stride = (img.width() * 3 + 3) & ~3;
    // A copy is taken first because the replacements below overwrite the rows still to be read.
    QByteArray rows = b.mid(offset);
    for (int y = 0; y < img.height(); ++y)
        b.replace(offset + y * stride, stride, rows.mid((img.height() - 1 - y) * stride, stride));
    // The height field at byte 22, made negative, marks the rows as stored top row first.
    PutI32(b, 22, -img.height());
    return b;
}

struct BitmapReaderTest : testing::Test {
    QTemporaryDir dir;
    QString Write(const char* name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
};

TEST_F(BitmapReaderTest, GivesThePictureTheGeneralReaderGives)
{
    const QImage odd = Pattern(13, 7); // rows padded to four bytes
    QImage indexed = Pattern(6, 5).convertToFormat(QImage::Format_Indexed8);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"odd.bmp", Bmp(odd)},
        {"wide.bmp", Bmp(Pattern(300, 2))},
        {"indexed.bmp", Bmp(indexed)},
        {"png.bmp", [] {
             QByteArray b;
             QBuffer buf(&b);
             buf.open(QIODevice::WriteOnly);
             Pattern(4, 4).save(&buf, "PNG");
             return b;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(c.name, c.bytes);
        EXPECT_EQ(ReadBitmapFile(path, 8192, 1 << 26), QImageReader(path).read());
    }
    // Beyond matching the general reader, both row orders must give back the exact source pixels.
    EXPECT_EQ(ReadBitmapFile(Write("odd.bmp", Bmp(odd)), 8192, 1 << 26), odd);
    EXPECT_EQ(ReadBitmapFile(Write("topdown.bmp", TopDown(odd)), 8192, 1 << 26), odd);
}

TEST_F(BitmapReaderTest, RefusesDamagedAndOversizedFiles)
{
    const QByteArray good = Bmp(Pattern(9, 4));
    QByteArray huge = good;
    PutI32(huge, 18, 100000); // width far beyond the file's pixels and the limit
    QByteArray hugeHeight = good;
    // The lowest 32-bit value, whose negation overflows.
    PutI32(hugeHeight, 22, -2147483647 - 1);
    QByteArray farOffset = good;
    // Puts the pixel data far past the file's end.
    PutI32(farOffset, 10, 0x7FFFFFF0);
    QByteArray truncated = good;
    truncated.chop(20);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty.bmp", {}},
        {"truncated.bmp", truncated},
        {"header.bmp", good.left(30)},
        {"huge.bmp", huge},
        {"hugeheight.bmp", hugeHeight},
        {"faroffset.bmp", farOffset},
        {"noise.bmp", QByteArray(200, '\xA5')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(ReadBitmapFile(Write(c.name, c.bytes), 8192, 1 << 26).isNull());
    }
    EXPECT_TRUE(ReadBitmapFile(dir.filePath("missing.bmp"), 8192, 1 << 26).isNull());
    // Within the file but over the caller's limits.
    EXPECT_TRUE(ReadBitmapFile(Write("good.bmp", good), 8, 1 << 26).isNull());
    // The 9 by 4 picture has 36 pixels: 35 refuses it, while 36 with a side limit of 9 accepts it,
    // so the first limit bounds each side and the second the pixel count.
    EXPECT_TRUE(ReadBitmapFile(Write("good.bmp", good), 8192, 35).isNull());
    EXPECT_FALSE(ReadBitmapFile(Write("good.bmp", good), 9, 36).isNull());
}

} // namespace
} // namespace cb::test
