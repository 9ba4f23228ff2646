/*
 * Builds the terrain and unit symbol sets. Each symbol is painted at three box sizes into sheet
 * bitmaps, and its rectangle at each size is recorded in a SymbolSet. The control files, and for
 * terrain the effects table, are then written from that set. WriteSheets must finish first,
 * because it fills in the rectangles those files record. The picture each symbol gets at box index
 * 2 is also kept in a SymbolPictures for the review sheets.
 */
#include "symbol_sets_out.h"

#include "gen_common.h"
#include "portraits.h"
#include "terrain_catalog.h"
#include "terrain_paint.h"
#include "unit_set.h"

#include "game/symbol_files.h"

#include <QPainter>

#include <cstdio>

namespace cb::gen {

namespace {

// Places symbol i of a set of n in a sheet of `perRow` columns and returns
// the sheet images of the three zoom levels with the rectangles filled in.
template <typename PaintFn>
bool WriteSheets(SymbolSet& set, int n, const int boxes[3], const QString& folder, const QString& stem,
                 const char* letter, PaintFn paint)
{
    // Rows round up, so a partly filled last row still gets room; its empty slots stay black.
    const int rows = (n + kSymbolsPerRow - 1) / kSymbolsPerRow;
    for (int z = 0; z < 3; ++z) {
        const int box = boxes[z];
        QImage sheet(kSymbolsPerRow * box, rows * box, QImage::Format_RGB32);
        sheet.fill(qRgb(0, 0, 0));
        QPainter p(&sheet);
        for (int i = 0; i < n; ++i) {
            const int x = (i % kSymbolsPerRow) * box;
            const int y = (i / kSymbolsPerRow) * box;
            // The paint callback runs once per symbol per zoom level, in index order.
            p.drawImage(x, y, paint(i, box));
            auto& s = set.symbols[i];
            s.left[z] = x;
            s.top[z] = y;
            // Rectangles are inclusive: a box of width b placed at x covers x to x + b - 1.
            s.right[z] = x + box - 1;
            s.bottom[z] = y + box - 1;
        }
        p.end();
        // This gives names like folder/cvnTer-t1.bmp for zoom index 0, up to -t3.
        const QString path = QStringLiteral("%1/%2-%3%4.bmp").arg(folder, stem, letter).arg(z + 1);
        if (!SaveBmp24(sheet, path)) {
            std::fprintf(stderr, "content_gen: cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

} // namespace

bool WriteTerrainSet(const QString& folder, SymbolPictures& review)
{
    const std::vector<TerrainSymbolDef> defs = TerrainCatalog();
    const int n = static_cast<int>(defs.size());
    SymbolSet set;
    set.gridType = 2;
    set.symbols.resize(n);
    set.symOrder.resize(n);
    Table<tecdefs_struct> tec;
    tec.resize(n);
    for (int i = 0; i < n; ++i) {
        set.symbols[i].name = defs[i].name;
        set.symOrder[i] = i;
        tec[i] = defs[i].tec;
    }
    // The review images are filled by the paint callback while the sheets are drawn, so they stay
    // empty if WriteSheets is not reached.
    review.images.assign(n, QImage());
    review.names.clear();
    for (const auto& d : defs)
        review.names.push_back(QString::fromStdString(d.name));
    auto paint = [&](int i, int box) {
        QImage img = PaintTerrainSymbol(defs[i], i, box);
        // Only the picture painted at the box size of index 2 is kept for review.
        if (box == kTerrainBox[2])
            review.images[i] = img;
        return img;
    };
    if (!WriteSheets(set, n, kTerrainBox, folder, QStringLiteral("cvnTer"), "t", paint))
        return false;
    const std::string base = folder.toStdString() + "/cvnTer";
    // Short-circuiting means the effects file is tried only after the control file is written.
    if (!WriteSymbolControlTo(set, base + ".hts") || !WriteTecTo(tec, set, base + ".tec")) {
        std::fprintf(stderr, "content_gen: cannot write the terrain set files\n");
        return false;
    }
    return true;
}

bool WriteUnitSet(const QString& folder, SymbolPictures& review)
{
    const auto& defs = UnitCatalog();
    const auto& portraits = PortraitCatalog();
    // Troop pairs first (battles name them by index), then the portraits.
    const int troops = static_cast<int>(defs.size()) * 2;
    // Each troop type takes two adjacent slots: the even one carries its name, the odd one is
    // named "." and painted with the alternate flag set. Portraits follow, two slots each, both
    // painted from the same portrait: with 3 troop types, slots 6 and 7 are portrait 0.
    const int n = troops + static_cast<int>(portraits.size()) * 2;
    SymbolSet set;
    set.gridType = 2;
    set.symbols.resize(n);
    set.symOrder.resize(n);
    for (int i = 0; i < n; ++i) {
        const std::string& name = i < troops ? defs[i / 2].name : portraits[(i - troops) / 2].name;
        set.symbols[i].name = (i % 2) ? "." : name;
        set.symOrder[i] = i;
    }
    review.images.assign(n, QImage());
    review.names.clear();
    for (int i = 0; i < n; ++i)
        review.names.push_back(QString::fromStdString(set.symbols[i].name));
    auto paint = [&](int i, int box) {
        QImage img = i < troops ? PaintUnitSymbol(defs[i / 2], i % 2 == 1, box)
                                : PaintPortrait(portraits[(i - troops) / 2], box);
        if (box == kUnitBox[2])
            review.images[i] = img;
        return img;
    };
    if (!WriteSheets(set, n, kUnitBox, folder, QStringLiteral("cvnSym"), "u", paint))
        return false;
    if (!WriteSymbolControlTo(set, folder.toStdString() + "/cvnSym.hus")) {
        std::fprintf(stderr, "content_gen: cannot write the unit set control file\n");
        return false;
    }
    return true;
}

} // namespace cb::gen
