#pragma once
// Reading the game's bitmaps. Nearly all of them are plain uncompressed
// 24-bit .bmp files, and the general image reader decodes those a pixel at a
// time -- most of the start-up time went there. ReadBitmapFile decodes that
// one layout itself, a row at a time, and hands every other file (other
// depths, compression, anything odd or damaged) to the general reader, so
// the result is always the same picture the general reader would give.

#include <QImage>
#include <QString>

namespace cb {

// The picture in `path`, or an empty image when the file is missing,
// unreadable, or wider or taller than `maxSide` or larger than `maxPixels`.
QImage ReadBitmapFile(const QString& path, int maxSide, qint64 maxPixels);

} // namespace cb
