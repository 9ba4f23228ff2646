#include "ui/map_renderer.h"

#include "game/weather.h"
#include "map/hexgrid.h"
#include "map/sight.h"
#include "rules/casualties.h"
#include "ui/game_text.h"
#include "ui/objective_marks.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

namespace cb {

int UnitSymbolChoice(const BattleState& b, const unit_struct& u)
{
    int sym = u.personality >= 0 ? u.personality : u.symbol;
    if (u.side != b.upperMapSide)
        sym += 1;
    if (sym < 0 || sym >= b.unitSet.symCount())
        sym = kStandInUnitSymbol;
    return sym;
}

// The badge counts quarters of the men the unit began the battle with, so a
// company that was small in history reads "4" until it takes losses; its size
// against a full regiment is the "Men" of the hover text and the unit panel.
// "X" is left for a unit with no men.
static const char* BadgeQuarters(const unit_struct& u)
{
    const int left = u.strength - u.losses;
    if (left <= 0 || u.strength <= 0)
        return "X";
    const int quarters = std::clamp((left * 8 + u.strength) / (2 * u.strength), 1, 4);
    static const char* const kText[] = {"X", "1", "2", "3", "4"};
    return kText[quarters];
}

Badge StrengthBadge(const BattleState& b, const unit_struct& u)
{
    Badge bd;
    bd.text = QString::fromLatin1(BadgeQuarters(u));
    bd.fill = u.side == 1 ? QColor(25, 50, 125) : QColor(115, 20, 20);
    bd.textColor = Qt::white;
    // Under fog of war an enemy shows no figure, only whether it is routed
    // or disordered, which can be seen.
    const int viewer = ViewingSide(b);
    if (b.fogOfWar && viewer != 0 && u.side != viewer) {
        bd.text = "?";
        if (u.status == Routed)
            bd.fill = QColor(255, 0, 0);
        if (u.status == Disordered) {
            bd.fill = QColor(255, 255, 0);
            bd.textColor = Qt::black;
        }
        return bd;
    }
    if (b.opMode == "GAME") {
        if (u.side == b.activeSide) {
            if (u.ammo == 0)
                bd.fill = Qt::black;
            else if (u.actionPointsLeft > 0 && b.cmndPtsLeft > 0)
                bd.fill = QColor(0, 128, 0);
            else
                bd.fill = QColor(128, 128, 128);
        }
        if (bd.text == "X")
            bd.fill = Qt::black;
        if (u.status == Routed)
            bd.fill = QColor(255, 0, 0);
        if (u.status == Disordered) {
            bd.fill = QColor(255, 255, 0);
            bd.textColor = Qt::black;
        }
    } else if (u.startsDisordered) {
        bd.fill = QColor(255, 255, 0);
        bd.textColor = Qt::black;
    }
    return bd;
}

QImage UnitPanelPicture(const BattleState& b, const SymbolImages& sym, const unit_struct& u)
{
    QImage img(65, 65, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(48, 48, 48));
    const int s = UnitSymbolChoice(b, u);
    if (s < 0 || s >= b.unitSet.symCount() || sym.unit[2].isNull())
        return img;
    // Only the symbol's own rectangle, at most 65 x 65: a fixed square from
    // its corner would show slivers of its neighbours in the set's picture.
    const symDataType_struct& d = b.unitSet.symbols[s];
    const QRect src = SymbolRect(d, 2).intersected(QRect(d.left[2], d.top[2], 65, 65));
    if (src.isEmpty())
        return img;
    QPainter p(&img);
    p.drawImage(QPoint((65 - src.width()) / 2, (65 - src.height()) / 2), sym.unit[2], src);
    return img;
}

namespace {

constexpr int kZ = 2; // the map is always composed at zoom level 2

// A running 64-bit FNV-1a hash: what the ground or a view was made from.
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void Add(std::uint64_t v)
    {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (8 * i)) & 0xFF;
            h *= 1099511628211ull;
        }
    }
    void Add(const std::string& s)
    {
        Add(s.size());
        for (unsigned char ch : s) {
            h ^= ch;
            h *= 1099511628211ull;
        }
    }
};

QFont MapTextFont(const mapText_Class& t)
{
    QFont f(t.fontName.empty() ? QStringLiteral("Arial") : GameText(t.fontName));
    f.setPointSize(std::max(1, t.fontSize[2]));
    f.setBold((t.style & 0x10) != 0);
    f.setItalic((t.style & 0x20) != 0);
    f.setUnderline((t.style & 0x40) != 0);
    return f;
}

// The text is centred on the middle of the cell's box and may reach past it.
QRect MapTextBox(QPoint at, int boxW, int boxH)
{
    const QPoint centre(at.x() + boxW / 2, at.y() + boxH / 2);
    return QRect(centre.x() - 2000, centre.y() - 500, 4000, 1000);
}

// Where the text of `cell` is written: centred on its cell, but moved in
// from an edge of the map so that a name beside the edge is read whole.
// Only the map's own edges count: at the edge of a view that shows part of
// the map, the text goes on past it as the map does.
QRect PlacedMapText(const BattleState& b, const MapCanvas& c, const QFontMetrics& fm, int cell, QPoint at,
                    int boxW, int boxH, const QString& text)
{
    QRect r = fm.boundingRect(MapTextBox(at, boxW, boxH), Qt::AlignCenter | Qt::TextDontClip, text);
    const int cols = b.mapCols, col = cell % cols, row = cell / cols;
    int leftCol = col, rightCol = col, topRow = row, bottomRow = row;
    for (int d : c.drawnCells) {
        leftCol = std::min(leftCol, d % cols);
        rightCol = std::max(rightCol, d % cols);
        topRow = std::min(topRow, d / cols);
        bottomRow = std::max(bottomRow, d / cols);
    }
    const QSize area = c.ground.size();
    int dx = 0, dy = 0;
    if (rightCol == cols - 1 && r.right() >= area.width())
        dx = area.width() - 1 - r.right();
    if (leftCol == 0 && r.left() + dx < 0)
        dx = -r.left();
    if (bottomRow == b.mapRows - 1 && r.bottom() >= area.height())
        dy = area.height() - 1 - r.bottom();
    if (topRow == 0 && r.top() + dy < 0)
        dy = -r.top();
    return r.translated(dx, dy);
}

void DrawMapText(QPainter& p, const mapText_Class& t, const QRect& where)
{
    p.setFont(MapTextFont(t));
    const int c = t.color;
    // Colours are stored in the Windows order: red in the low byte.
    p.setPen(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    p.drawText(where, Qt::AlignCenter | Qt::TextDontClip, GameText(t.text));
}

// The circle with the unit's strength; drawn in map pixels (the painter
// scales it for the screen, so it stays sharp at any size).
void PaintBadge(QPainter& p, const MapItem& it)
{
    const QRect r(it.at, QSize(it.size, it.size));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor::fromRgb(it.fill));
    p.drawEllipse(r);
    QFont f("Arial");
    f.setBold(true);
    f.setPixelSize(std::max(8, it.size * 3 / 4));
    p.setFont(f);
    p.setPen(QColor::fromRgb(it.ink));
    p.drawText(r, Qt::AlignCenter, it.text);
    p.setRenderHint(QPainter::Antialiasing, false);
}

void PaintLine(QPainter& p, const MapItem& it)
{
    p.setPen(QPen(QColor(96, 96, 96), 1, Qt::DotLine));
    p.drawLine(it.at, it.to);
}

// The outline of a cell in its box: a hexagon with points up (hexes in
// rows), flat on top (hexes in columns), or the box (squares).
QPolygon CellOutline(int gridType, const QRect& r)
{
    const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
    if (gridType == 2)
        return QPolygon({QPoint(x + w / 2, y), QPoint(x + w, y + h / 4), QPoint(x + w, y + 3 * h / 4),
                         QPoint(x + w / 2, y + h), QPoint(x, y + 3 * h / 4), QPoint(x, y + h / 4)});
    if (gridType == 1)
        return QPolygon({QPoint(x + w / 4, y), QPoint(x + 3 * w / 4, y), QPoint(x + w, y + h / 2),
                         QPoint(x + 3 * w / 4, y + h), QPoint(x + w / 4, y + h), QPoint(x, y + h / 2)});
    return QPolygon(r);
}

// The weather's tint and a hidden cell's shade, in map pixels.
void PaintVeil(QPainter& p, const BattleState& b, const MapItem& it)
{
    const QColor c = QColor::fromRgba(it.fill);
    if (it.kind == MapItem::Tint) {
        p.fillRect(it.bounds, c);
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(CellOutline(b.terrainSet.gridType, it.bounds));
}

// The turn of a last-seen marker, small, under its faded symbol.
void PaintMarkerTurn(QPainter& p, const MapItem& it)
{
    QFont f("Arial");
    f.setBold(true);
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(QColor(40, 40, 40));
    p.drawText(QRect(it.bounds.x(), it.bounds.bottom() - 14, it.bounds.width(), 14), Qt::AlignCenter, it.text);
}

// The weather's light overlay over the map; none in clear weather.
QRgb WeatherTint(int weather)
{
    switch (SafeWeather(weather)) {
    case Rain: return qRgba(70, 90, 120, 40);
    case HeavyRain: return qRgba(60, 75, 105, 70);
    case Fog: return qRgba(225, 225, 230, 95);
    case Snow: return qRgba(245, 248, 255, 60);
    case HeavySnow: return qRgba(245, 248, 255, 100);
    default: return 0;
    }
}

void PaintObjective(QPainter& p, const BattleState& b, const SymbolImages& sym, const MapItem& it, int boxW, int boxH)
{
    DrawObjective(p, b, sym.terrain[kZ], kZ, it.sym, it.at, boxW, boxH, (it.to.y() & 1) != 0, (it.to.y() & 2) != 0);
}

// Makes the list of what lies over the ground, in drawing order.
struct ItemMaker {
    const BattleState& b;
    const MapCanvas& c;
    std::vector<MapItem>& out;
    int boxW, boxH;

    QPoint At(int cell) const { return QPoint(c.cellX[cell], c.cellY[cell] - 8 * CellElevation(b, cell)); }

    void Terrain(int s, QPoint at)
    {
        if (s < 0 || s >= b.terrainSet.symCount())
            return;
        MapItem it;
        it.kind = MapItem::TerrainSymbol;
        it.sym = s;
        it.at = at;
        it.bounds = QRect(at, QSize(boxW, boxH));
        out.push_back(std::move(it));
    }

    void Unit(int s, QPoint at)
    {
        if (s < 0 || s >= b.unitSet.symCount())
            return;
        const symDataType_struct& d = b.unitSet.symbols[s];
        const int w = d.width(kZ), h = d.height(kZ);
        if (w <= 0 || h <= 0)
            return;
        int x = at.x(), y = at.y();
        if (boxW >= w)
            x += (boxW - w) / 2;
        if (boxH >= h)
            y += (boxH - h) / 2;
        MapItem it;
        it.kind = MapItem::UnitSymbol;
        it.sym = s;
        it.at = QPoint(x, y);
        it.bounds = QRect(it.at, QSize(w, h));
        out.push_back(std::move(it));
    }

    void Badge(const unit_struct& u, QPoint at)
    {
        const cb::Badge bd = StrengthBadge(b, u);
        // A badge large enough for its figure to stay legible once the map is scaled down.
        const int w = std::max(boxW / 4, 12);
        const int k = u.side == b.upperMapSide ? 4 : boxW - w - 4;
        MapItem it;
        it.kind = MapItem::StrengthBadge;
        it.at = QPoint(at.x() + k, at.y() + 44 * boxW / 65);
        it.size = w;
        it.text = bd.text;
        it.fill = bd.fill.rgb();
        it.ink = bd.textColor.rgb();
        it.bounds = QRect(it.at, QSize(w, w)).adjusted(-3, -3, 3, 3);
        out.push_back(std::move(it));
    }

    void Veil(MapItem::Kind kind, QRgb fill, const QRect& r)
    {
        MapItem it;
        it.kind = kind;
        it.at = r.topLeft();
        it.to = QPoint(r.width(), r.height());
        it.fill = fill;
        it.bounds = r;
        out.push_back(std::move(it));
    }

    void Marker(int s, QPoint at, int turn)
    {
        const std::size_t before = out.size();
        Unit(s, at);
        if (out.size() == before)
            return;
        MapItem& it = out.back();
        it.kind = MapItem::Marker;
        it.text = QStringLiteral("T%1").arg(turn);
    }

    // Everything that decides an objective's look is in the item, so that a
    // change of holder, name or symbol paints its cell again.
    void Objective(int v, QPoint at, bool withName, bool underUnit)
    {
        const VPts_struct& o = b.vpts[v];
        MapItem it;
        it.kind = MapItem::Objective;
        it.sym = v;
        it.at = at;
        it.to = QPoint(o.symbol, (withName ? 1 : 0) | (underUnit ? 2 : 0));
        it.text = withName ? GameText(o.name) : QString();
        it.fill = ObjectiveColor(b, v).rgb();
        it.bounds = ObjectiveBounds(b, v, at, boxW, boxH, withName, underUnit);
        out.push_back(std::move(it));
    }

    // An upright or level line, cut at the edges of the composed map as
    // drawing on it cut it.
    void Line(QPoint from, QPoint to)
    {
        const QRect map = c.ground.rect();
        auto inside = [&map](QPoint p) {
            return QPoint(std::clamp(p.x(), map.left(), map.right()), std::clamp(p.y(), map.top(), map.bottom()));
        };
        from = inside(from);
        to = inside(to);
        MapItem it;
        it.kind = MapItem::Line;
        it.at = from;
        it.to = to;
        it.bounds = QRect(from, to).normalized().adjusted(-1, -1, 1, 1);
        out.push_back(std::move(it));
    }
};

std::uint64_t ItemHash(const MapItem& it)
{
    Hasher h;
    h.Add(it.kind);
    h.Add(static_cast<std::uint64_t>(it.sym));
    h.Add((static_cast<std::uint64_t>(static_cast<std::uint32_t>(it.at.x())) << 32) |
          static_cast<std::uint32_t>(it.at.y()));
    h.Add((static_cast<std::uint64_t>(static_cast<std::uint32_t>(it.to.x())) << 32) |
          static_cast<std::uint32_t>(it.to.y()));
    h.Add(static_cast<std::uint64_t>(it.size));
    h.Add(it.text.toStdString());
    h.Add((static_cast<std::uint64_t>(it.fill) << 32) | it.ink);
    return h.h;
}

// Composes the terrain (by elevation, low ground first so that hills overlap
// what lies below them) and the names written on the map.
void ComposeGround(const BattleState& b, MapCanvas& c, const SymbolImages& sym, int boxW, int boxH)
{
    c.ground.fill(Qt::transparent);
    QPainter p(&c.ground);
    const int tcount = b.terrainSet.symCount();
    auto terrain = [&](int s, QPoint at) {
        if (s < 0 || s >= tcount)
            return;
        const symDataType_struct& d = b.terrainSet.symbols[s];
        p.drawImage(at, sym.terrain[kZ], QRect(d.left[kZ], d.top[kZ], boxW, boxH));
    };
    const MapDisplayClass& d = b.display;
    for (int level = 1; level <= 3; ++level) {
        for (int cell : c.drawnCells) {
            const int elev = CellElevation(b, cell);
            if (elev != level)
                continue;
            const hextype_struct& h = b.cells[cell];
            const QPoint at(c.cellX[cell], c.cellY[cell] - 8 * elev);
            terrain(h.terrain[0], at);
            for (int layer = 1; layer <= 6; ++layer) {
                const int s = h.terrain[layer];
                if (s < 0)
                    continue;
                if (s >= tcount)
                    break;
                terrain(s, at);
            }
            if (h.debrisSym > 0)
                terrain(h.debrisSym, at);
            if (d.showGrid)
                terrain(kGridOutlineSym, at);
        }
    }
    if (!d.exportingMap && d.showMapText) {
        for (int cell : c.drawnCells) {
            const int t = b.cells[cell].mapText;
            if (!b.mapTexts.valid(t))
                continue;
            const mapText_Class& mt = b.mapTexts[t];
            if (mt.text.empty() || mt.fontSize[2] < 6)
                continue;
            const QFontMetrics fm(MapTextFont(mt), &c.ground);
            DrawMapText(p, mt,
                        PlacedMapText(b, c, fm, cell, QPoint(c.cellX[cell], c.cellY[cell]), boxW, boxH,
                                      GameText(mt.text)));
        }
    }
}

// What the ground is composed from: when this is unchanged the kept ground is right.
std::uint64_t GroundKey(const BattleState& b, const MapCanvas& c, const SymbolImages& sym)
{
    const MapDisplayClass& d = b.display;
    Hasher h;
    h.Add(static_cast<std::uint64_t>(c.ground.width()) << 32 | static_cast<std::uint32_t>(c.ground.height()));
    h.Add(static_cast<std::uint64_t>(sym.terrain[kZ].cacheKey()));
    h.Add(static_cast<std::uint64_t>(d.symCellW[kZ]) << 32 | static_cast<std::uint32_t>(d.symCellH[kZ]));
    h.Add(static_cast<std::uint64_t>(b.terrainSet.symCount()));
    h.Add((d.showGrid ? 1u : 0u) | (d.showMapText ? 2u : 0u) | (d.exportingMap ? 4u : 0u));
    for (int cell : c.drawnCells) {
        const hextype_struct& x = b.cells[cell];
        h.Add(static_cast<std::uint64_t>(cell) << 32 | static_cast<std::uint32_t>(CellElevation(b, cell)));
        h.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.cellX[cell])) << 32 |
              static_cast<std::uint32_t>(c.cellY[cell]));
        for (int layer = 0; layer <= 6; ++layer)
            h.Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(x.terrain[layer])));
        h.Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(x.debrisSym)));
        if (b.mapTexts.valid(x.mapText)) {
            const mapText_Class& t = b.mapTexts[x.mapText];
            h.Add(t.text);
            h.Add(t.fontName);
            h.Add(static_cast<std::uint64_t>(t.fontSize[2]) << 32 | static_cast<std::uint32_t>(t.style));
            h.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(t.color)));
        }
    }
    return h.h;
}

} // namespace

namespace {

// The cells hidden from `side`, worked out again only when a unit has moved,
// fired, left play or the side to view has changed.
const std::vector<std::uint8_t>& HiddenCellsOf(const BattleState& b, MapCanvas& c, int side)
{
    Hasher h;
    h.Add(static_cast<std::uint64_t>(side));
    h.Add(static_cast<std::uint64_t>(b.weather));
    h.Add(static_cast<std::uint64_t>(b.cells.size()));
    for (const unit_struct& u : b.units)
        h.Add((static_cast<std::uint64_t>(static_cast<std::uint32_t>(u.hex)) << 32) |
              static_cast<std::uint64_t>(u.status << 8 | u.hasFired << 4 | u.side));
    if (h.h != c.hiddenKey || c.hiddenCells.size() != static_cast<std::size_t>(b.cells.size())) {
        HiddenCells(b, side, c.hiddenCells);
        c.hiddenKey = h.h;
    }
    return c.hiddenCells;
}

} // namespace

bool DrawMap(BattleState& b, MapCanvas& c, const SymbolImages& sym, const RenderOptions& opt)
{
    if (b.cells.empty() || b.mapCols <= 0 || b.mapRows <= 0)
        return false;
    MapDisplayClass& d = b.display;
    d.zoomLevel = kZ;
    d.elevationDisplay = true;
    const int stepX = d.cellStepX[kZ], stepY = d.cellStepY[kZ];
    const int boxW = d.symCellW[kZ], boxH = d.symCellH[kZ];
    if (stepX <= 0 || stepY <= 0 || boxW <= 0 || boxH <= 0)
        return false;

    const PixelSize size = MapBitmapSize(b);
    if (c.ground.size() != QSize(size.w, size.h))
        c.ground = QImage(size.w, size.h, QImage::Format_ARGB32_Premultiplied);

    // The visible block of cells, row by row.
    const int cols = b.mapCols;
    const int origin = std::clamp(d.viewTopLeftCell, 0, b.cells.size() - 1);
    const int oRow = origin / cols, oCol = origin % cols;
    const int rows = std::min(size.h / stepY, b.mapRows - oRow);
    const int ncols = std::min(size.w / stepX, cols - oCol);
    c.drawnCells.clear();
    c.cellX.assign(static_cast<size_t>(b.cells.size()), -1);
    c.cellY.assign(static_cast<size_t>(b.cells.size()), -1);
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < ncols; ++k) {
            const int cell = (oRow + r) * cols + oCol + k;
            if (!ValidCell(b, cell))
                continue;
            c.drawnCells.push_back(cell);
            const PixelPos pos = CellToPixel(b, cell);
            c.cellX[cell] = pos.x;
            c.cellY[cell] = pos.y;
        }
    }

    const std::uint64_t groundKey = GroundKey(b, c, sym);
    if (groundKey != c.groundKey) {
        ComposeGround(b, c, sym, boxW, boxH);
        c.groundKey = groundKey;
    }

    // Everything over the ground, in the order it is drawn.
    c.items.clear();
    ItemMaker mk{b, c, c.items, boxW, boxH};
    const bool terrainTool = b.opMode == "EDIT" && (opt.editorTool == 1 || opt.editorTool == 2);

    // The weather over the map, then the cells the viewing side cannot see.
    const int viewer = b.opMode == "GAME" ? ViewingSide(b) : 0;
    if (b.opMode == "GAME" && WeatherTint(b.weather) != 0)
        mk.Veil(MapItem::Tint, WeatherTint(b.weather), c.ground.rect());
    if (viewer != 0 && b.visibility != 0) {
        const std::vector<std::uint8_t>& hidden = HiddenCellsOf(b, c, viewer);
        for (int cell : c.drawnCells)
            if (hidden[static_cast<std::size_t>(cell)])
                mk.Veil(MapItem::Shade, qRgba(30, 25, 20, 80), QRect(mk.At(cell), QSize(boxW, boxH)));
    }
    // A unit hidden from the viewing side is not drawn at all.
    auto shown = [&](int unit) { return ValidUnit(b, unit) && !(viewer != 0 && HiddenFrom(b, viewer, unit)); };

    // Units with their badges and the marks over them.
    if (d.showUnits) {
        for (int cell : c.drawnCells) {
            const hextype_struct& h = b.cells[cell];
            if (!shown(h.unit))
                continue;
            const unit_struct& u = b.units[h.unit];
            const QPoint at = mk.At(cell);
            mk.Unit(UnitSymbolChoice(b, u), at);
            mk.Badge(u, at);
            const int mark = h.overUnitSym[1] > 0 ? h.overUnitSym[1] : h.overUnitSym[0];
            if (mark > 0)
                mk.Terrain(mark, at);
        }
        // Where the viewing side last saw the enemy units it no longer sees.
        if (viewer != 0 && b.visibility != 0)
            for (int e = 0; e < b.units.size(); ++e) {
                const LastSeen m = MarkerOf(b, viewer, e);
                if (m.cell >= 0 && c.cellX[static_cast<std::size_t>(m.cell)] >= 0 && !shown(b.cells[m.cell].unit))
                    mk.Marker(UnitSymbolChoice(b, b.units[e]), mk.At(m.cell), m.turn);
            }
    }

    // The objectives, over the units so that a held place still shows who holds it.
    for (int cell : c.drawnCells) {
        const int v = b.cells[cell].vptIdx;
        if (v >= 0 && v < b.vpts.size() && b.vpts[v].hex == cell)
            mk.Objective(v, mk.At(cell), !d.exportingMap && d.showMapText, d.showUnits && shown(b.cells[cell].unit));
    }

    // The selected cell's frame lies over everything in its cell.
    const bool selHexHidden = ValidCell(b, b.selHex) && ValidUnit(b, b.cells[b.selHex].unit) &&
                              !shown(b.cells[b.selHex].unit);
    if (ValidCell(b, b.selHex) && c.cellX[b.selHex] >= 0 && !terrainTool && !selHexHidden) {
        mk.Terrain(kSelectedCellSym, mk.At(b.selHex));
        if (d.showUnits && shown(b.cells[b.selHex].unit))
            mk.Badge(b.units[b.cells[b.selHex].unit], mk.At(b.selHex));
    }

    // The command areas of the army: flanks, centre, and the two halves.
    mk.Line(QPoint(4 * stepX, 0), QPoint(4 * stepX, 10 * stepY));
    mk.Line(QPoint(12 * stepX, 0), QPoint(12 * stepX, 10 * stepY));
    const int hy = 4 * stepY + stepY / 2 + 10;
    mk.Line(QPoint(0, hy), QPoint(16 * stepX, hy));

    // The computer's selection during its segment may be a unit the viewing
    // side does not see: nothing of it is shown.
    const bool unitSelected = shown(b.selUnit);
    if (unitSelected) {
        const int hex = b.units[b.selUnit].hex;
        if (ValidCell(b, hex) && c.cellX[hex] >= 0) {
            mk.Terrain(kSelectedUnitSym, mk.At(hex));
            // The outline goes round the unit; its strength stays readable.
            if (d.showUnits)
                mk.Badge(b.units[b.selUnit], mk.At(hex));
        }
    }

    // Moves and targets are offered only while the battle goes on: once it is
    // over no order is taken.
    if (b.opMode == "GAME" && unitSelected && b.gameStatus != GameStatus::Over) {
        // Where a unit could move is shown only to a player who may move it.
        const bool computerSide = b.computerSide == b.activeSide || b.computerSide == 4;
        if (!b.computerActing && !computerSide) {
            for (int cell : c.drawnCells)
                if (b.cells[cell].reachable)
                    mk.Terrain(kReachableSym, mk.At(cell));
        }
        for (int cell : c.drawnCells) {
            const hextype_struct& h = b.cells[cell];
            if (h.rngTarget && h.ccTarget)
                mk.Terrain(kBothTargetsSym, mk.At(cell));
            else if (h.ccTarget)
                mk.Terrain(kCloseCombatTargetSym, mk.At(cell));
            else if (h.rngTarget && !computerSide)
                mk.Terrain(kFireTargetSym, mk.At(cell));
        }
    }

    if (opt.wholeMap) {
        c.map = c.ground.copy();
        QPainter p(&c.map);
        for (const MapItem& it : c.items) {
            switch (it.kind) {
            case MapItem::TerrainSymbol: {
                const symDataType_struct& s = b.terrainSet.symbols[it.sym];
                p.drawImage(it.at, sym.terrain[kZ], QRect(s.left[kZ], s.top[kZ], boxW, boxH));
                break;
            }
            case MapItem::UnitSymbol:
                p.drawImage(it.at, sym.unit[kZ], SymbolRect(b.unitSet.symbols[it.sym], kZ));
                break;
            case MapItem::StrengthBadge:
                PaintBadge(p, it);
                break;
            case MapItem::Line:
                PaintLine(p, it);
                break;
            case MapItem::Objective:
                PaintObjective(p, b, sym, it, boxW, boxH);
                break;
            case MapItem::Tint:
            case MapItem::Shade:
                PaintVeil(p, b, it);
                break;
            case MapItem::Marker:
                p.setOpacity(0.35);
                p.drawImage(it.at, sym.unit[kZ], SymbolRect(b.unitSet.symbols[it.sym], kZ));
                p.setOpacity(1.0);
                PaintMarkerTurn(p, it);
                break;
            }
        }
    }
    return true;
}

void SetViewGeometry(MapCanvas& c, QSize logicalSize, qreal dpr)
{
    if (dpr <= 0)
        dpr = 1.0;
    if (c.viewSize != logicalSize || c.dpr != dpr)
        c.parchmentCache = QImage();
    c.viewSize = logicalSize;
    c.dpr = dpr;
}

void InvalidateMapView(MapCanvas& c, bool ground)
{
    c.viewComplete = false;
    if (ground) {
        c.groundKey = 0;
        c.groundViewKey = 0;
    }
}

namespace {

QImage NewView(const MapCanvas& c)
{
    const QSize px(std::max(1, qRound(c.viewSize.width() * c.dpr)), std::max(1, qRound(c.viewSize.height() * c.dpr)));
    QImage v(px, QImage::Format_ARGB32_Premultiplied);
    v.setDevicePixelRatio(c.dpr);
    return v;
}

// Where the map's pixels go on the view's device pixels.
struct DeviceMapping {
    double ox = 0, oy = 0, s = 1;
    int X(double x) const { return static_cast<int>(std::lround(ox + x * s)); }
    int Y(double y) const { return static_cast<int>(std::lround(oy + y * s)); }
    QRect Cover(const QRect& r) const
    {
        const int x0 = static_cast<int>(std::floor(ox + r.x() * s)) - 1;
        const int y0 = static_cast<int>(std::floor(oy + r.y() * s)) - 1;
        const int x1 = static_cast<int>(std::ceil(ox + (r.x() + r.width()) * s)) + 1;
        const int y1 = static_cast<int>(std::ceil(oy + (r.y() + r.height()) * s)) + 1;
        return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
    }
};

// A symbol resampled to the screen once per scale, as the ground is.
const QImage& ScaledSymbol(MapCanvas& c, const BattleState& b, const SymbolImages& sym, const MapItem& it)
{
    const bool unit = it.kind == MapItem::UnitSymbol || it.kind == MapItem::Marker;
    const std::uint32_t key = (unit ? 0x80000000u : 0u) | static_cast<std::uint32_t>(it.sym);
    auto found = c.scaledSymbols.find(key);
    if (found != c.scaledSymbols.end())
        return found->second;
    const symDataType_struct& d = unit ? b.unitSet.symbols[it.sym] : b.terrainSet.symbols[it.sym];
    const QRect src = unit ? SymbolRect(d, kZ) : QRect(d.left[kZ], d.top[kZ], it.bounds.width(), it.bounds.height());
    const QImage& sheet = unit ? sym.unit[kZ] : sym.terrain[kZ];
    const int w = std::max(1, static_cast<int>(std::lround(src.width() * c.symbolScale)));
    const int h = std::max(1, static_cast<int>(std::lround(src.height() * c.symbolScale)));
    QImage img = sheet.copy(src).scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (img.format() != QImage::Format_ARGB32_Premultiplied)
        img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return c.scaledSymbols.emplace(key, std::move(img)).first->second;
}

// A strength badge drawn once per look and scale (a handful of them: figure
// and colours), with a margin of two map pixels round its circle.
const QImage& BadgePicture(MapCanvas& c, const MapItem& it)
{
    Hasher h;
    h.Add(static_cast<std::uint64_t>(it.size));
    h.Add(it.text.toStdString());
    h.Add((static_cast<std::uint64_t>(it.fill) << 32) | it.ink);
    const std::uint32_t key = 0x40000000u | static_cast<std::uint32_t>(h.h & 0x3FFFFFFFu);
    auto found = c.scaledSymbols.find(key);
    if (found != c.scaledSymbols.end())
        return found->second;
    const int n = static_cast<int>(std::ceil((it.size + 4) * c.symbolScale));
    QImage img(n, n, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.scale(c.symbolScale, c.symbolScale);
        MapItem at = it;
        at.at = QPoint(2, 2);
        PaintBadge(p, at);
    }
    return c.scaledSymbols.emplace(key, std::move(img)).first->second;
}

void PaintItem(QPainter& p, MapCanvas& c, const BattleState& b, const SymbolImages& sym, const DeviceMapping& m,
               const MapItem& it)
{
    switch (it.kind) {
    case MapItem::TerrainSymbol:
    case MapItem::UnitSymbol:
        p.drawImage(QPoint(m.X(it.at.x()), m.Y(it.at.y())), ScaledSymbol(c, b, sym, it));
        break;
    case MapItem::StrengthBadge:
        p.drawImage(QPoint(m.X(it.at.x() - 2), m.Y(it.at.y() - 2)), BadgePicture(c, it));
        break;
    case MapItem::Marker:
        p.setOpacity(0.35);
        p.drawImage(QPoint(m.X(it.at.x()), m.Y(it.at.y())), ScaledSymbol(c, b, sym, it));
        p.setOpacity(1.0);
        [[fallthrough]];
    case MapItem::Line:
    case MapItem::Objective:
    case MapItem::Tint:
    case MapItem::Shade:
        // Drawn in map pixels through a scaled painter: sharp at any size.
        p.save();
        p.translate(m.ox, m.oy);
        p.scale(m.s, m.s);
        if (it.kind == MapItem::Line) {
            PaintLine(p, it);
        } else if (it.kind == MapItem::Tint || it.kind == MapItem::Shade) {
            p.setClipRect(c.ground.rect(), Qt::IntersectClip);
            PaintVeil(p, b, it);
        } else if (it.kind == MapItem::Marker) {
            PaintMarkerTurn(p, it);
        } else {
            // Cut at the edges of the composed map, as drawing on it cut it.
            p.setClipRect(c.ground.rect(), Qt::IntersectClip);
            PaintObjective(p, b, sym, it, b.display.symCellW[kZ], b.display.symCellH[kZ]);
        }
        p.restore();
        break;
    }
}

// Copies a rectangle of device pixels from one picture of the view's size to another.
void CopyRect(const QImage& from, QImage& to, const QRect& r)
{
    const QRect rr = r.intersected(to.rect()).intersected(from.rect());
    if (rr.isEmpty())
        return;
    const int bytes = rr.width() * 4;
    for (int y = rr.top(); y <= rr.bottom(); ++y)
        std::memcpy(to.scanLine(y) + rr.left() * 4, from.constScanLine(y) + rr.left() * 4, static_cast<size_t>(bytes));
}

// The whole view painted again: the kept ground copied and every item drawn
// over it. A large view is done in two bands, the lower one on a second
// thread; each band is a picture of its own over the rows of `base`, so the
// threads never touch the same pixels, and the pictures of the symbols are
// all made before they start (the threads only read them).
void PaintWholeView(MapCanvas& c, const BattleState& b, const SymbolImages& sym, const DeviceMapping& m)
{
    for (const MapItem& it : c.items) {
        if (it.kind == MapItem::TerrainSymbol || it.kind == MapItem::UnitSymbol || it.kind == MapItem::Marker)
            ScaledSymbol(c, b, sym, it);
        else if (it.kind == MapItem::StrengthBadge)
            BadgePicture(c, it);
    }
    uchar* const bits = c.base.bits();
    const qsizetype bpl = c.base.bytesPerLine();
    const int w = c.base.width(), h = c.base.height();
    // A strip of rows at a time, small enough to stay in the processor's
    // cache between the copy of its ground and the drawing over it.
    const int strip = std::max(8, static_cast<int>(512 * 1024 / std::max<qsizetype>(bpl, 1)));
    auto band = [&](int from, int to) {
        for (int y0 = from; y0 < to; y0 += strip) {
            const int y1 = std::min(to, y0 + strip);
            std::memcpy(bits + y0 * bpl, c.groundView.constScanLine(y0), static_cast<size_t>((y1 - y0) * bpl));
            const QRect inside(0, y0, w, y1 - y0);
            QImage rows(bits + y0 * bpl, w, y1 - y0, bpl, c.base.format());
            QPainter p;
            for (const MapItem& it : c.items) {
                if (!it.device.intersects(inside))
                    continue;
                if (!p.isActive()) {
                    p.begin(&rows);
                    p.translate(0, -y0);
                }
                PaintItem(p, c, b, sym, m, it);
            }
        }
    };
    // A thread is worth starting for a large view only (a few milliseconds of work).
    if (static_cast<qint64>(w) * h < 3'000'000 || std::thread::hardware_concurrency() < 2) {
        band(0, h);
        return;
    }
    const int half = h / 2;
    std::thread lower(band, half, h);
    band(0, half);
    lower.join();
}

} // namespace

void ShowMap(BattleState& b, MapCanvas& c, const QImage& parchment, const QImage* animFrame, const SymbolImages* sym)
{
    MapDisplayClass& d = b.display;
    const int W = c.viewSize.width(), H = c.viewSize.height();
    if (W <= 0 || H <= 0)
        return;
    if (animFrame) {
        // A picture of the whole view with the animations on it; `base`
        // keeps the map without them.
        c.view = *animFrame;
        c.startPicture = QImage();
        c.viewIsBase = false;
        c.changed = QRegion(0, 0, W, H);
        return;
    }
    // The Builder may keep part of the view clear for its tool windows.
    const QRect area = c.mapArea.isValid() && QRect(0, 0, W, H).contains(c.mapArea) ? c.mapArea : QRect(0, 0, W, H);
    const PixelSize groundSize{c.ground.width(), c.ground.height()};
    const ViewScale fitted = ComputeViewScale(b, area.width(), area.height(), groundSize);
    // Zoomed in past the fitted size: the chosen cell size; never smaller.
    const bool zoomed = c.zoomCell > fitted.cellSize && d.symCellW[kZ] > 0;
    const ViewScale vs =
        zoomed ? ViewScale{c.zoomCell, static_cast<float>(c.zoomCell) / static_cast<float>(d.symCellW[kZ])} : fitted;
    if (vs.cellSize <= 0 || c.ground.isNull())
        return;
    d.viewCellW = d.viewCellH = vs.cellSize;
    d.viewScale = vs.scale;
    const int sw = std::max(1, qRound(c.ground.width() * vs.scale * c.dpr));
    const int sh = std::max(1, qRound(c.ground.height() * vs.scale * c.dpr));
    const int lw = qRound(sw / c.dpr), lh = qRound(sh / c.dpr);
    // A map wider or higher than its part of the view is scrolled within it.
    c.scrollRange = QSize(std::max(0, lw - area.width()), std::max(0, lh - area.height()));
    c.scroll = QPoint(std::clamp(c.scroll.x(), 0, c.scrollRange.width()),
                      std::clamp(c.scroll.y(), 0, c.scrollRange.height()));
    d.mapOffsetX = area.x() + (lw < area.width() ? (area.width() - lw) / 2 : -c.scroll.x());
    d.mapOffsetY = area.y() + (lh < area.height() ? (area.height() - lh) / 2 : -c.scroll.y());

    if (c.parchmentCache.isNull()) {
        c.parchmentCache = NewView(c);
        if (parchment.isNull()) {
            c.parchmentCache.fill(QColor(214, 196, 156));
        } else {
            QPainter pp(&c.parchmentCache);
            pp.setRenderHint(QPainter::SmoothPixmapTransform, true);
            pp.drawImage(QRect(0, 0, W, H), parchment);
        }
        c.groundViewKey = 0;
    }

    // The ground on the parchment, resampled once per ground and scale.
    Hasher key;
    key.Add(c.groundKey);
    key.Add(static_cast<std::uint64_t>(sw) << 32 | static_cast<std::uint32_t>(sh));
    key.Add(static_cast<std::uint64_t>(d.mapOffsetX) << 32 | static_cast<std::uint32_t>(d.mapOffsetY));
    key.Add(static_cast<std::uint64_t>(W) << 32 | static_cast<std::uint32_t>(H));
    key.Add(static_cast<std::uint64_t>(std::llround(c.dpr * 1000)));
    key.Add(static_cast<std::uint64_t>(c.parchmentCache.cacheKey()));
    // Zoomed, only the part of the ground on the view is resampled (the whole
    // of a large map at a large zoom would not fit in memory): from a whole
    // cell box before the view's left and top edges, so that the part starts
    // on a whole device pixel as the items do.
    QRect crop = c.ground.rect();
    if (zoomed) {
        const double s = static_cast<double>(vs.scale) * c.dpr;
        const int box = std::max(1, d.symCellW[kZ]);
        const double ox = d.mapOffsetX * c.dpr, oy = d.mapOffsetY * c.dpr;
        const int x0 = std::max(0, static_cast<int>(std::floor(-ox / s)) / box * box);
        const int y0 = std::max(0, static_cast<int>(std::floor(-oy / s)) / box * box);
        const int x1 = std::min(c.ground.width(), static_cast<int>(std::ceil((W * c.dpr - ox) / s)) + 2);
        const int y1 = std::min(c.ground.height(), static_cast<int>(std::ceil((H * c.dpr - oy) / s)) + 2);
        crop = QRect(QPoint(x0, y0), QPoint(std::max(x0, x1 - 1), std::max(y0, y1 - 1)));
        key.Add(static_cast<std::uint64_t>(crop.x()) << 32 | static_cast<std::uint32_t>(crop.y()));
        key.Add(static_cast<std::uint64_t>(crop.width()) << 32 | static_cast<std::uint32_t>(crop.height()));
    }
    if (key.h != c.groundViewKey || c.groundView.isNull()) {
        c.groundView = c.parchmentCache.copy();
        if (!zoomed) {
            c.scaled = c.ground.scaled(sw, sh, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            c.scaled.setDevicePixelRatio(c.dpr);
            c.groundView.setDevicePixelRatio(c.dpr);
            QPainter p(&c.groundView);
            p.drawImage(QPoint(d.mapOffsetX, d.mapOffsetY), c.scaled);
        } else {
            // Placed in device pixels: the edges of the part fall where the
            // whole picture's would.
            const double s = static_cast<double>(vs.scale) * c.dpr;
            const double ox = d.mapOffsetX * c.dpr, oy = d.mapOffsetY * c.dpr;
            const int dx0 = static_cast<int>(std::lround(ox + crop.x() * s));
            const int dy0 = static_cast<int>(std::lround(oy + crop.y() * s));
            const int dx1 = static_cast<int>(std::lround(ox + (crop.x() + crop.width()) * s));
            const int dy1 = static_cast<int>(std::lround(oy + (crop.y() + crop.height()) * s));
            c.scaled = c.ground.copy(crop).scaled(std::max(1, dx1 - dx0), std::max(1, dy1 - dy0),
                                                  Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            c.groundView.setDevicePixelRatio(1.0);
            QPainter p(&c.groundView);
            p.drawImage(QPoint(dx0, dy0), c.scaled);
            p.end();
            c.scaled.setDevicePixelRatio(c.dpr);
            c.groundView.setDevicePixelRatio(c.dpr);
        }
        c.groundCrop = crop;
        c.groundViewKey = key.h;
        c.viewComplete = false;
    }

    if (!sym) {
        // No symbol pictures: the ground alone.
        c.base = c.groundView.copy();
        c.view = c.base;
        c.startPicture = QImage();
        c.viewIsBase = true;
        c.viewComplete = false;
        c.changed = QRegion(0, 0, W, H);
        return;
    }

    // The symbols at the screen's scale.
    const double s = static_cast<double>(vs.scale) * c.dpr;
    const qint64 sheets[2] = {sym->terrain[kZ].cacheKey(), sym->unit[kZ].cacheKey()};
    if (s != c.symbolScale || sheets[0] != c.symbolSheets[0] || sheets[1] != c.symbolSheets[1]) {
        c.scaledSymbols.clear();
        c.symbolScale = s;
        c.symbolSheets[0] = sheets[0];
        c.symbolSheets[1] = sheets[1];
        c.viewComplete = false;
    }
    const DeviceMapping m{d.mapOffsetX * c.dpr, d.mapOffsetY * c.dpr, s};
    for (MapItem& it : c.items)
        it.device = m.Cover(it.bounds);

    // `view` lets go of `base` while it is painted on, so nothing is copied.
    if (c.viewIsBase)
        c.view = QImage();
    // What to paint again: everything, or where an item came, went or changed.
    QRegion dirty;
    if (!c.viewComplete) {
        // Into the picture already there when it has the size: no new memory.
        if (c.base.size() != c.groundView.size() || c.base.format() != c.groundView.format() ||
            c.base.bytesPerLine() != c.groundView.bytesPerLine())
            c.base = QImage(c.groundView.size(), c.groundView.format());
        c.base.setDevicePixelRatio(1.0);
        PaintWholeView(c, b, *sym, m);
        c.base.setDevicePixelRatio(c.dpr);
        dirty = QRegion(c.base.rect());
    } else {
        std::unordered_map<std::uint64_t, int> before;
        before.reserve(c.shown.size());
        std::vector<std::uint64_t> shownHash;
        shownHash.reserve(c.shown.size());
        for (const MapItem& it : c.shown) {
            shownHash.push_back(ItemHash(it));
            ++before[shownHash.back()];
        }
        std::vector<QRect> rects;
        for (const MapItem& it : c.items) {
            auto f = before.find(ItemHash(it));
            if (f != before.end() && f->second > 0)
                --f->second;
            else
                rects.push_back(it.device);
        }
        for (size_t i = 0; i < c.shown.size(); ++i) {
            auto f = before.find(shownHash[i]);
            if (f->second > 0) {
                --f->second;
                rects.push_back(c.shown[i].device);
            }
        }
        for (const QRect& r : rects)
            dirty += r;
        dirty &= QRegion(c.base.rect());
        for (const QRect& r : dirty)
            CopyRect(c.groundView, c.base, r);
    }

    if (!dirty.isEmpty() && c.viewComplete) {
        c.base.setDevicePixelRatio(1.0);
        {
            QPainter p(&c.base);
            p.setClipRegion(dirty);
            for (const MapItem& it : c.items)
                if (dirty.intersects(it.device))
                    PaintItem(p, c, b, *sym, m, it);
        }
        c.base.setDevicePixelRatio(c.dpr);
    }
    c.shown = c.items;
    c.viewComplete = true;

    // The changed part in the view's logical pixels.
    c.changed = QRegion();
    if (!c.viewIsBase)
        dirty = QRegion(c.base.rect());
    c.view = c.base;
    c.startPicture = QImage();
    c.viewIsBase = true;
    for (const QRect& r : dirty) {
        const int x0 = static_cast<int>(std::floor(r.x() / c.dpr));
        const int y0 = static_cast<int>(std::floor(r.y() / c.dpr));
        const int x1 = static_cast<int>(std::ceil((r.x() + r.width()) / c.dpr));
        const int y1 = static_cast<int>(std::ceil((r.y() + r.height()) / c.dpr));
        c.changed += QRect(x0, y0, x1 - x0, y1 - y0);
    }
}

void ShowStartPicture(MapCanvas& c, const QImage& splash)
{
    // The view draws the picture stretched as it is painted, so no copy at the
    // view's size is kept (the start screen is the first thing shown).
    c.view = QImage();
    c.startPicture = splash;
    c.base = QImage();
    c.viewIsBase = false;
    c.viewComplete = false;
    c.changed = QRegion(0, 0, c.viewSize.width(), c.viewSize.height());
}

void PaintStartPicture(QPainter& p, QSize size, const QImage& splash)
{
    p.fillRect(QRect(QPoint(0, 0), size), Qt::black);
    if (splash.isNull())
        return;
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(QRect(QPoint(0, 0), size), splash);
    p.restore();
}

QRect MapTextArea(const BattleState& b, const MapCanvas& c, int cell)
{
    if (!ValidCell(b, cell) || c.ground.isNull() || static_cast<std::size_t>(cell) >= c.cellX.size() ||
        c.cellX[static_cast<std::size_t>(cell)] < 0 || !b.display.showMapText)
        return {};
    const int t = b.cells[cell].mapText;
    if (!b.mapTexts.valid(t) || b.mapTexts[t].text.empty() || b.mapTexts[t].fontSize[2] < 6)
        return {};
    const QPoint at(c.cellX[static_cast<std::size_t>(cell)], c.cellY[static_cast<std::size_t>(cell)]);
    const QFontMetrics fm(MapTextFont(b.mapTexts[t]), &c.ground);
    return PlacedMapText(b, c, fm, cell, at, b.display.symCellW[2], b.display.symCellH[2],
                         GameText(b.mapTexts[t].text));
}

} // namespace cb
