/*
 * Draws review pictures of the generated content: a contact sheet of both symbol sets, map
 * renderings built from the symbol pictures, a sheet of the written system pictures, and
 * renderings of battle maps read from JSON. Symbol pictures mark empty pixels with pure black, so
 * each drawing first turns those transparent through WithTransparency. ShowcaseMap and
 * WriteBattleMaps each fill a SampleMap with seven terrain layers and one unit symbol per cell.
 * RenderMap then lays those cells out in offset hex rows. Every writer returns false when its PNG
 * cannot be saved.
 */
#include "review_sheets.h"

#include "gen_common.h"
#include "terrain_catalog.h"

#include <QFont>
#include <QPainter>

#include <cstdio>
#include <string>

namespace cb::gen {

namespace {

const QColor kParchment(226, 212, 172);

// Symbol pictures use pure black for "nothing here".
QImage WithTransparency(const QImage& symbol)
{
    // Any pixel whose RGB part is zero becomes 0 in all four channels, whatever its alpha; every
    // other pixel is kept. For example, 0xFF000000 becomes 0, while 0xFF010000 stays.
    QImage img = symbol.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] & 0x00FFFFFF) == 0)
                line[x] = 0;
    }
    return img;
}

// Lays a set out in kSymbolsPerRow columns under a title. Each cell is cellW by cellH less a
// 4-pixel gap, with the picture centred at its top and "index name" wrapped 68 pixels down. For
// example, with cellW 84, symbol i sits at x = 10 + (i % kSymbolsPerRow) * 84. The set's names
// must hold at least as many entries as its images.
void Sheet(QPainter& p, const SymbolPictures& set, int top, int cellW, int cellH, const QString& title)
{
    p.setPen(QColor(40, 30, 20));
    p.setFont(QFont(SerifFamily(), 14, QFont::Bold));
    p.drawText(QPointF(10, top + 22), title);
    p.setFont(QFont(SansFamily(), 7));
    for (int i = 0; i < static_cast<int>(set.images.size()); ++i) {
        const int x = 10 + (i % kSymbolsPerRow) * cellW;
        const int y = top + 32 + (i / kSymbolsPerRow) * cellH;
        p.fillRect(QRect(x, y, cellW - 4, cellH - 4), kParchment);
        p.drawImage(x + (cellW - 4 - set.images[i].width()) / 2, y + 2, WithTransparency(set.images[i]));
        p.setPen(QColor(40, 30, 20));
        p.drawText(QRectF(x + 1, y + 68, cellW - 6, 24), Qt::AlignHCenter | Qt::TextWordWrap,
                   QString::number(i) + " " + set.names[i]);
    }
}

// Codes are matched as name prefixes, so the first definition in catalog order whose name starts
// with the code wins. Returns -1 when none does.
int SymbolByCode(const std::vector<TerrainSymbolDef>& defs, const std::string& code)
{
    for (int i = 0; i < static_cast<int>(defs.size()); ++i)
        if (defs[i].name.compare(0, code.size(), code) == 0)
            return i;
    return -1;
}

} // namespace

bool WriteContactSheet(const SymbolPictures& terrain, const SymbolPictures& units, const QString& path)
{
    const int cellW = 84, cellH = 96;
    // Ceiling division, so a partly filled last row still counts: 25 pictures at 12 per row take
    // (25 + 11) / 12 = 3 rows.
    const int tRows = (static_cast<int>(terrain.images.size()) + kSymbolsPerRow - 1) / kSymbolsPerRow;
    const int uRows = (static_cast<int>(units.images.size()) + kSymbolsPerRow - 1) / kSymbolsPerRow;
    // Each sheet puts its title at top + 22 and its cells from top + 32, so 40 pixels per sheet
    // leave room for the heading.
    const int unitTop = 40 + tRows * cellH;
    QImage img(20 + kSymbolsPerRow * cellW, unitTop + 40 + uRows * cellH, QImage::Format_RGB32);
    img.fill(QColor(200, 190, 160));
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    Sheet(p, terrain, 0, cellW, cellH, QStringLiteral("Terrain set cvnTer"));
    Sheet(p, units, unitTop, cellW, cellH, QStringLiteral("Unit set cvnSym"));
    p.end();
    return SavePng(img, path);
}

QImage RenderMap(const SymbolPictures& terrain, const SymbolPictures& units, const SampleMap& map)
{
    const auto defs = TerrainCatalog();
    // Cells are 65 pixels, the largest terrain box. With a step of 64, neighbours share one pixel.
    // Rows step 65 * 4 / 5 - 1 = 51 pixels, so they overlap by the pointed caps.
    const int box = 65, stepX = box - 1, stepY = box * 4 / 5 - 1;
    const int w = map.cols * stepX + stepX / 2;
    const int h = static_cast<int>(map.rows * stepY + 0.28 * stepY) + 10;
    QImage img(w + 40, h + 40, QImage::Format_RGB32);
    img.fill(kParchment);
    QPainter p(&img);
    p.translate(20, 20);
    // Cell i is row i / cols, column i % cols, and odd rows shift half a step right. With 16
    // columns, cell 17 is row 1, column 1, at (64 + 32, 51 + 10) = (96, 61).
    auto cellPos = [&](int i) {
        const int r = i / map.cols, c = i % map.cols;
        return QPoint(c * stepX + (r % 2 ? stepX / 2 : 0), r * stepY + 10);
    };
    // A cell's level is the elevation of its ground symbol in layer 0, or 0 when that layer is
    // empty.
    auto level = [&](int i) {
        const int s = map.terrain[i][0];
        return s >= 0 ? defs[s].tec.elevation : 0;
    };
    std::vector<QImage> tPics, uPics;
    for (const auto& im : terrain.images)
        tPics.push_back(WithTransparency(im));
    for (const auto& im : units.images)
        uPics.push_back(WithTransparency(im));
    const int cells = map.rows * map.cols;
    // Terrain is drawn level by level from 1 to 3, each cell lifted 8 pixels per level, so higher
    // ground is painted after and over lower ground. Within a cell the seven layers go in order,
    // skipping -1 or out-of-range indices, and terrain picture 7 is drawn over each cell drawn.
    for (int lvl = 1; lvl <= 3; ++lvl)
        for (int i = 0; i < cells; ++i) {
            if (level(i) != lvl)
                continue;
            const QPoint at = cellPos(i) - QPoint(0, 8 * lvl);
            for (int layer = 0; layer < 7; ++layer) {
                const int s = map.terrain[i][layer];
                if (s >= 0 && s < static_cast<int>(tPics.size()))
                    p.drawImage(at, tPics[s]);
            }
            p.drawImage(at, tPics[7]);
        }
    // Units come after all terrain, so no terrain covers them. Each rides its cell's lift and is
    // inset (65 - 60) / 2 = 2 pixels to centre a 60-pixel unit picture.
    for (int i = 0; i < cells; ++i) {
        const int u = map.unitSymbol[i];
        if (u < 0 || u >= static_cast<int>(uPics.size()))
            continue;
        const QPoint at = cellPos(i) - QPoint(0, 8 * level(i)) + QPoint((box - 60) / 2, (box - 60) / 2);
        p.drawImage(at, uPics[u]);
    }
    p.end();
    return img;
}

bool WriteSampleMap(const SymbolPictures& terrain, const SymbolPictures& units, const SampleMap& map,
                    const QString& path)
{
    const QImage img = RenderMap(terrain, units, map);
    // A close look at the north-west corner, three times larger.
    QString zoomPath = path;
    // Every ".png" in the path is replaced, not only the ending.
    zoomPath.replace(QStringLiteral(".png"), QStringLiteral("-zoom.png"));
    // Skips the 20-pixel margin and scales the corner exactly threefold with fast transformation,
    // keeping pixels blocky. The zoom is not saved when the full map fails, because && stops
    // early.
    const QImage corner = img.copy(QRect(20, 20, 330, 190)).scaled(990, 570, Qt::IgnoreAspectRatio,
                                                                     Qt::FastTransformation);
    return SavePng(img, path) && SavePng(corner, zoomPath);
}

SampleMap ShowcaseMap()
{
    const auto defs = TerrainCatalog();
    SampleMap m;
    const int cells = m.rows * m.cols;
    // Rows and columns come from SampleMap's own defaults.
    m.terrain.assign(cells, {-1, -1, -1, -1, -1, -1, -1});
    m.unitSymbol.assign(cells, -1);
    auto S = [&](const std::string& code) { return SymbolByCode(defs, code); };
    auto at = [&](int r, int c) -> std::array<int, 7>& { return m.terrain[r * m.cols + c]; };
    // Puts a symbol in the first free slot among layers 1 to 6; when all six are taken it is
    // dropped. Layer 0 holds the ground and is set only through at.
    auto add = [&](int r, int c, const std::string& code) {
        auto& t = at(r, c);
        for (int k = 1; k < 7; ++k)
            if (t[k] < 0) {
                t[k] = S(code);
                return;
            }
    };
    // Every cell starts on one of these five ground symbols drawn from a source seeded with 1777,
    // so the map is the same each run. Adding a draw anywhere before the final scatter loop
    // changes everything drawn after it.
    const int ground[5] = {0, 4, 51, 67, 78};
    Rng rng(1777);
    for (int i = 0; i < cells; ++i)
        m.terrain[i][0] = ground[rng.Below(5)];
    // Hills in the north-east with a redoubt on the summit.
    for (auto [r, c] : {std::pair{1, 10}, {1, 11}, {1, 12}, {2, 10}, {2, 13}, {3, 11}, {3, 12}, {1, 13}})
        at(r, c)[0] = S("010301");
    for (auto [r, c] : {std::pair{2, 11}, {2, 12}})
        at(r, c)[0] = S("010401");
    add(2, 12, "021901");
    add(3, 11, "040102");
    add(3, 12, "040102");
    // Woods in the north-west and west.
    for (auto [r, c] : {std::pair{0, 2}, {0, 3}, {1, 2}, {1, 3}, {0, 4}})
        add(r, c, "020201");
    for (auto [r, c] : {std::pair{4, 1}, {4, 2}, {5, 1}, {5, 2}, {3, 2}})
        add(r, c, "020101");
    // A farm with its fields, a village with its church.
    add(1, 6, "020701");
    add(1, 5, "020601");
    add(2, 5, "020602");
    add(2, 6, "020501");
    add(0, 6, "020603");
    at(3, 7)[0] = S("010801");
    add(3, 7, "020801");
    add(3, 8, "020802");
    add(4, 8, "020901");
    add(4, 10, "020401");
    add(5, 9, "021003");
    add(5, 10, "021103");
    add(5, 11, "021103");
    // A road from north to south across the river by a bridge.
    for (int r = 0; r < m.rows; ++r) {
        const bool even = r % 2 == 0;
        if (r > 0)
            add(r, 7, even ? "030101" : "030106");
        if (r < m.rows - 1)
            add(r, 7, even ? "030103" : "030104");
    }
    // The river along row 6, west to east.
    for (int c = 0; c < m.cols; ++c) {
        if (c > 0)
            add(6, c, "030405");
        if (c < m.cols - 1)
            add(6, c, "030402");
    }
    // Added after the river and road pieces, so these land in later layers of their cells.
    add(6, 7, "080102");
    add(6, 12, "080201");
    // A stream from the north-east into the river.
    for (int r = 0; r < 6; ++r) {
        const bool even = r % 2 == 0;
        if (r > 0)
            add(r, 14, even ? "030301" : "030306");
        add(r, 14, even ? "030303" : "030304");
    }
    // Marsh and a pond in the south.
    at(7, 2)[0] = S("010601");
    at(8, 3)[0] = S("010602");
    add(7, 2, "021301");
    at(8, 13)[0] = S("010701");
    at(8, 14)[0] = S("010702");
    add(7, 4, "022101");
    add(8, 10, "021701");
    // The draw is made only for cells whose layer 1 is free and whose ground differs from
    // S("010601"). Values 51 to 99 pass, 49 in 100, and such cells get one of five listed terrain
    // indices in layer 1.
    for (int i = 0; i < cells; ++i)
        if (m.terrain[i][1] < 0 && m.terrain[i][0] != S("010601") && rng.Below(100) > 50)
            m.terrain[i][1] = std::array{143, 152, 153, 154, 155}[rng.Below(5)];
    // The armies: the upper side faces down (even symbols), the lower side up.
    auto unit = [&](int r, int c, int sym) { m.unitSymbol[r * m.cols + c] = sym; };
    // Values are indices into the unit set. A later call on the same cell would replace the
    // earlier one.
    unit(2, 7, 32);
    unit(2, 9, 38);
    unit(1, 8, 48);
    unit(2, 11, 42);
    unit(0, 10, 40);
    unit(1, 9, 44);
    unit(3, 4, 56);
    unit(3, 2, 50);
    unit(4, 2, 64);
    unit(7, 5, 1);
    unit(7, 9, 3);
    unit(5, 4, 5);
    unit(8, 6, 13);
    unit(7, 11, 23);
    unit(8, 8, 29);
    unit(8, 12, 7);
    unit(8, 7, 11);
    unit(7, 14, 17);
    return m;
}

} // namespace cb::gen

namespace cb::gen {

// Files that cannot be read are skipped without a message. Wider pictures are scaled to 600
// pixels. A row wraps when the next picture would pass x = 1090, and the new row starts 24 pixels
// below the tallest picture, which leaves room for the name drawn 12 below each picture.
bool WritePictureSheet(const QString& gameDir, const QString& path)
{
    QStringList files;
    for (const char* f : {"sys images/ca.bmp", "sys images/gb.bmp", "sys images/dr.bmp", "sys images/gflag.bmp",
                          "sys images/bflag.bmp", "sys images/rflag.bmp", "sys images/xflag.bmp",
                          "sys images/xpal.bmp", "sys images/blank personality.bmp", "icons/groups/rebels.bmp",
                          "icons/groups/redcoats.bmp", "sys images/cmnd_grp_back.bmp", "sys images/cmnd_grp_army.bmp",
                          "sys images/cmnd_grp_cntr.bmp", "sys images/cmnd_grp_flnkl.bmp",
                          "sys images/cmnd_grp_flnkr.bmp", "sys images/cmnd_grp_arty.bmp", "icons/join or die.bmp",
                          "icons/1776.bmp", "icons/battle.bmp", "icons/cowpens.bmp", "icons/drill field.bmp",
                          "icons/bunker hill.bmp", "icons/long island.bmp", "icons/trenton.bmp",
                          "icons/princeton.bmp", "icons/brandywine.bmp", "icons/freemans farm.bmp",
                          "icons/monmouth.bmp", "icons/camden.bmp", "icons/guilford.bmp", "icons/yorktown.bmp",
                          "icons/kings mountain.bmp", "icons/eutaw springs.bmp",
                          "sys images/smoke.bmp", "sys images/explosion.bmp", "sys images/blood.bmp",
                          "sys images/bflags.bmp", "sys images/rflags.bmp", "sys images/cvsplash.bmp"})
        files << QString::fromLatin1(f);
    QImage sheet(1100, 1900, QImage::Format_RGB32);
    sheet.fill(QColor(90, 90, 96));
    QPainter p(&sheet);
    p.setFont(QFont(SansFamily(), 8));
    int x = 10, y = 10, rowH = 0;
    for (const QString& f : files) {
        QImage img(gameDir + "/" + f);
        if (img.isNull())
            continue;
        if (img.width() > 600)
            img = img.scaledToWidth(600, Qt::SmoothTransformation);
        if (x + img.width() > 1090) {
            x = 10;
            y += rowH + 24;
            rowH = 0;
        }
        p.drawImage(x, y, img);
        p.setPen(Qt::white);
        p.drawText(QPointF(x, y + img.height() + 12), f.section('/', -1));
        x += img.width() + 14;
        rowH = std::max(rowH, img.height());
    }
    p.end();
    // The fixed canvas is cut to the height used, the last row plus 30 pixels.
    return SavePng(sheet.copy(0, 0, 1100, y + rowH + 30), path);
}

} // namespace cb::gen

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace cb::gen {

bool WriteBattleMaps(const SymbolPictures& terrain, const SymbolPictures& units, const QString& battlesDir,
                     const QString& reviewDir)
{
    bool ok = true;
    const QDir dir(battlesDir);
    // Renders each .json file in the folder in name order. A file that cannot be opened, or whose
    // cells do not number exactly mapRows × mapCols (defaults 9 and 16), marks the result false
    // and is skipped. JSON that does not parse yields no cells and fails that test.
    for (const QString& file : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly)) {
            ok = false;
            continue;
        }
        const QJsonObject b = QJsonDocument::fromJson(f.readAll()).object();
        SampleMap m;
        m.rows = b.value("mapRows").toInt(9);
        m.cols = b.value("mapCols").toInt(16);
        const QJsonArray cells = b.value("cells").toArray();
        if (cells.size() != m.rows * m.cols) {
            std::fprintf(stderr, "content_gen: %s: cells do not fill the map\n", qPrintable(file));
            ok = false;
            continue;
        }
        m.terrain.assign(cells.size(), {-1, -1, -1, -1, -1, -1, -1});
        m.unitSymbol.assign(cells.size(), -1);
        for (int i = 0; i < cells.size(); ++i) {
            const QJsonArray t = cells[i].toObject().value("terrain").toArray();
            // Takes up to seven terrain indices per cell; extra entries are ignored and missing or
            // non-numeric ones stay -1.
            for (int k = 0; k < 7 && k < t.size(); ++k)
                m.terrain[i][k] = t[k].toInt(-1);
        }
        // Units of the upper side (default 2) keep their symbol, and every other side takes the
        // next index: symbol 40 on side 1 becomes 41. Units with a missing or out-of-range hex are
        // dropped, and a later unit on a hex replaces an earlier one.
        const int upper = b.value("upperMapSide").toInt(2);
        for (const QJsonValue& v : b.value("units").toArray()) {
            const QJsonObject u = v.toObject();
            const int hex = u.value("hex").toInt(-1);
            if (hex >= 0 && hex < cells.size())
                m.unitSymbol[hex] = u.value("symbol").toInt() + (u.value("side").toInt() != upper ? 1 : 0);
        }
        QString stem = file;
        // Drops the five characters of the extension matched by the filter.
        stem.chop(5);
        // Putting ok after && lets every remaining file still render after a failure.
        ok = SavePng(RenderMap(terrain, units, m), reviewDir + "/battle-" + stem + ".png") && ok;
    }
    return ok;
}

} // namespace cb::gen
