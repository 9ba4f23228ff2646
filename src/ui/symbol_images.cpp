#include "ui/symbol_images.h"

#include "game/host.h"
#include "game/symbol_files.h"
#include "ui/bitmap_reader.h"

#include <utility>

namespace cb {

QImage MaskBlack(QImage img)
{
    if (img.isNull())
        return {};
    if (!img.hasAlphaChannel()) {
        // Opaque pictures (every bitmap the game ships): premultiplied and
        // plain ARGB are the same pixels, so convert once -- in place when
        // the picture is not shared -- and clear the pure black ones.
        img.convertTo(QImage::Format_ARGB32_Premultiplied);
        const int w = img.width();
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < w; ++x) {
                if (line[x] == 0xFF000000u)
                    line[x] = 0;
            }
        }
        return img;
    }
    img.convertTo(QImage::Format_ARGB32);
    const int w = img.width();
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            if ((line[x] & 0x00FFFFFFu) == 0)
                line[x] = 0;
        }
    }
    img.convertTo(QImage::Format_ARGB32_Premultiplied);
    return img;
}

QRect SymbolRect(const symDataType_struct& s, int z)
{
    return QRect(s.left[z], s.top[z], s.width(z), s.height(z));
}

namespace {

// Symbol bitmaps come from the program folder and may be anything: refuse
// pictures so large that decoding them would exhaust memory.
constexpr int kMaxBitmapSide = 16384;
constexpr qint64 kMaxBitmapPixels = 64ll * 1024 * 1024;

QImage ReadBitmap(const std::string& path)
{
    return ReadBitmapFile(QString::fromStdString(path), kMaxBitmapSide, kMaxBitmapPixels);
}

} // namespace

bool LoadSymbolBitmaps(const BattleState& b, int which, SymbolImages& images)
{
    const SymbolSet& set = which == 1 ? b.terrainSet : b.unitSet;
    if (set.symCount() == 0)
        return false;
    std::array<QImage, 3> loaded;
    for (int z = 0; z < 3; ++z) {
        QImage raw = ReadBitmap(SymbolBitmapPath(b, which, z));
        if (raw.isNull())
            return false;
        loaded[z] = MaskBlack(std::move(raw));
    }
    (which == 1 ? images.terrain : images.unit) = std::move(loaded);
    return true;
}

bool LoadSymbolSets(BattleState& b, SymbolImages& images)
{
    if (!LoadSymbolControls(b))
        return false;
    if (!LoadSymbolBitmaps(b, 1, images)) {
        b.host->ShowMessage("Halverune Terrain Images Load Error.", "Warning", MsgKind::Warning);
        return false;
    }
    if (!LoadSymbolBitmaps(b, 2, images)) {
        b.host->ShowMessage("Halverune Unit Images Load Error.", "Warning", MsgKind::Warning);
        return false;
    }
    SortTerrainOrder(b);
    return true;
}

} // namespace cb
