#include "ui/map_renderer.h"

#include "map/hexgrid.h"
#include "rules/casualties.h"
#include "ui/game_text.h"
#include "ui/objective_marks.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>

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

Badge StrengthBadge(const BattleState& b, const unit_struct& u)
{
    Badge bd;
    const int men = MenPercent(u);
    bd.text = men == 100 ? "4" : men == 75 ? "3" : men == 50 ? "2" : men == 25 ? "1" : "X";
    bd.fill = u.side == 1 ? QColor(25, 50, 125) : QColor(115, 20, 20);
    bd.textColor = Qt::white;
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

struct Composer {
    BattleState& b;
    MapCanvas& c;
    const SymbolImages& sym;
    QPainter& p;
    int boxW, boxH;

    int Elev(int cell) const { return CellElevation(b, cell); }

    // Box position of a drawn cell, raised by its elevation.
    QPoint At(int cell) const { return QPoint(c.cellX[cell], c.cellY[cell] - 8 * Elev(cell)); }

    void Terrain(int s, QPoint at)
    {
        if (s < 0 || s >= b.terrainSet.symCount())
            return;
        const symDataType_struct& d = b.terrainSet.symbols[s];
        p.drawImage(at, sym.terrain[kZ], QRect(d.left[kZ], d.top[kZ], boxW, boxH));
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
        p.drawImage(QPoint(x, y), sym.unit[kZ], SymbolRect(d, kZ));
    }
};

void DrawBadge(QPainter& p, const BattleState& b, const unit_struct& u, QPoint at, int boxW)
{
    const Badge bd = StrengthBadge(b, u);
    // A badge large enough for its figure to stay legible once the map is scaled down.
    const int w = std::max(boxW / 4, 12);
    const int k = u.side == b.upperMapSide ? 4 : boxW - w - 4;
    const QRect r(at.x() + k, at.y() + 44 * boxW / 65, w, w);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(bd.fill);
    p.drawEllipse(r);
    QFont f("Arial");
    f.setBold(true);
    f.setPixelSize(std::max(8, w * 3 / 4));
    p.setFont(f);
    p.setPen(bd.textColor);
    p.drawText(r, Qt::AlignCenter, bd.text);
    p.setRenderHint(QPainter::Antialiasing, false);
}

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

void DrawMapText(QPainter& p, const mapText_Class& t, QPoint at, int boxW, int boxH)
{
    p.setFont(MapTextFont(t));
    const int c = t.color;
    // Colours are stored in the Windows order: red in the low byte.
    p.setPen(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    p.drawText(MapTextBox(at, boxW, boxH), Qt::AlignCenter | Qt::TextDontClip, GameText(t.text));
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
    if (c.map.size() != QSize(size.w, size.h))
        c.map = QImage(size.w, size.h, QImage::Format_ARGB32_Premultiplied);
    c.map.fill(Qt::transparent);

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

    QPainter p(&c.map);
    Composer cp{b, c, sym, p, boxW, boxH};
    const int tcount = b.terrainSet.symCount();
    const bool terrainTool = b.opMode == "EDIT" && (opt.editorTool == 1 || opt.editorTool == 2);

    // Terrain, low ground first so that hills overlap what lies below them.
    for (int level = 1; level <= 3; ++level) {
        bool drewSelected = false;
        for (int cell : c.drawnCells) {
            if (cp.Elev(cell) != level)
                continue;
            const hextype_struct& h = b.cells[cell];
            const QPoint at = cp.At(cell);
            cp.Terrain(h.terrain[0], at);
            for (int layer = 1; layer <= 6; ++layer) {
                const int s = h.terrain[layer];
                if (s < 0)
                    continue;
                if (s >= tcount)
                    break;
                cp.Terrain(s, at);
            }
            if (h.debrisSym > 0)
                cp.Terrain(h.debrisSym, at);
            if (d.showGrid)
                cp.Terrain(kGridOutlineSym, at);
            if (cell == b.selHex)
                drewSelected = true;
        }
        if (drewSelected && !terrainTool)
            cp.Terrain(kSelectedCellSym, cp.At(b.selHex));
    }

    // Names written on the map.
    if (!d.exportingMap && d.showMapText) {
        for (int cell : c.drawnCells) {
            const int t = b.cells[cell].mapText;
            if (!b.mapTexts.valid(t))
                continue;
            const mapText_Class& mt = b.mapTexts[t];
            if (mt.text.empty() || mt.fontSize[2] < 6)
                continue;
            DrawMapText(p, mt, QPoint(c.cellX[cell], c.cellY[cell]), boxW, boxH);
        }
    }

    // Units with their badges and the marks over them.
    if (d.showUnits) {
        for (int cell : c.drawnCells) {
            const hextype_struct& h = b.cells[cell];
            if (!ValidUnit(b, h.unit))
                continue;
            const unit_struct& u = b.units[h.unit];
            const QPoint at = cp.At(cell);
            cp.Unit(UnitSymbolChoice(b, u), at);
            DrawBadge(p, b, u, at, boxW);
            const int mark = h.overUnitSym[1] > 0 ? h.overUnitSym[1] : h.overUnitSym[0];
            if (mark > 0)
                cp.Terrain(mark, at);
        }
    }

    // The objectives, over the units so that a held place still shows who holds it.
    for (int cell : c.drawnCells) {
        const int v = b.cells[cell].vptIdx;
        if (v >= 0 && v < b.vpts.size() && b.vpts[v].hex == cell)
            DrawObjective(p, b, sym.terrain[kZ], kZ, v, cp.At(cell), boxW, boxH, !d.exportingMap && d.showMapText,
                          d.showUnits && ValidUnit(b, b.cells[cell].unit));
    }

    if (ValidCell(b, b.selHex) && c.cellX[b.selHex] >= 0 && !terrainTool) {
        cp.Terrain(kSelectedCellSym, cp.At(b.selHex));
        if (d.showUnits && ValidUnit(b, b.cells[b.selHex].unit))
            DrawBadge(p, b, b.units[b.cells[b.selHex].unit], cp.At(b.selHex), boxW);
    }

    // The command areas of the army: flanks, centre, and the two halves.
    {
        QPen pen(QColor(96, 96, 96), 1, Qt::DotLine);
        p.setPen(pen);
        p.drawLine(4 * stepX, 0, 4 * stepX, 10 * stepY);
        p.drawLine(12 * stepX, 0, 12 * stepX, 10 * stepY);
        const int hy = 4 * stepY + stepY / 2 + 10;
        p.drawLine(0, hy, 16 * stepX, hy);
    }

    const bool unitSelected = ValidUnit(b, b.selUnit);
    if (unitSelected) {
        const int hex = b.units[b.selUnit].hex;
        if (ValidCell(b, hex) && c.cellX[hex] >= 0) {
            cp.Terrain(kSelectedUnitSym, cp.At(hex));
            // The outline goes round the unit; its strength stays readable.
            if (d.showUnits)
                DrawBadge(p, b, b.units[b.selUnit], cp.At(hex), boxW);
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
                    cp.Terrain(kReachableSym, cp.At(cell));
        }
        for (int cell : c.drawnCells) {
            const hextype_struct& h = b.cells[cell];
            if (h.rngTarget && h.ccTarget)
                cp.Terrain(kBothTargetsSym, cp.At(cell));
            else if (h.ccTarget)
                cp.Terrain(kCloseCombatTargetSym, cp.At(cell));
            else if (h.rngTarget && !computerSide)
                cp.Terrain(kFireTargetSym, cp.At(cell));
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

namespace {

QImage NewView(const MapCanvas& c)
{
    const QSize px(std::max(1, qRound(c.viewSize.width() * c.dpr)), std::max(1, qRound(c.viewSize.height() * c.dpr)));
    QImage v(px, QImage::Format_ARGB32_Premultiplied);
    v.setDevicePixelRatio(c.dpr);
    return v;
}

} // namespace

void ShowMap(BattleState& b, MapCanvas& c, const QImage& parchment, const QImage* animFrame)
{
    MapDisplayClass& d = b.display;
    const int W = c.viewSize.width(), H = c.viewSize.height();
    if (W <= 0 || H <= 0)
        return;
    const QRect area = c.mapArea.isValid() && QRect(0, 0, W, H).contains(c.mapArea) ? c.mapArea : QRect(0, 0, W, H);
    if (!animFrame) {
        const ViewScale vs =
            ComputeViewScale(b, area.width(), area.height(), PixelSize{c.map.width(), c.map.height()});
        if (vs.cellSize <= 0 || c.map.isNull())
            return;
        d.viewCellW = d.viewCellH = vs.cellSize;
        d.viewScale = vs.scale;
        const int sw = std::max(1, qRound(c.map.width() * vs.scale * c.dpr));
        const int sh = std::max(1, qRound(c.map.height() * vs.scale * c.dpr));
        c.scaled = c.map.scaled(sw, sh, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        c.scaled.setDevicePixelRatio(c.dpr);
    }
    const QImage& shown = animFrame ? *animFrame : c.scaled;
    const int sw = qRound(shown.width() / shown.devicePixelRatio());
    const int sh = qRound(shown.height() / shown.devicePixelRatio());
    d.mapOffsetX = area.x() + (sw < area.width() ? (area.width() - sw) / 2 : 0);
    d.mapOffsetY = area.y() + (sh < area.height() ? (area.height() - sh) / 2 : 0);

    if (c.parchmentCache.isNull()) {
        c.parchmentCache = NewView(c);
        if (parchment.isNull()) {
            c.parchmentCache.fill(QColor(214, 196, 156));
        } else {
            QPainter pp(&c.parchmentCache);
            pp.setRenderHint(QPainter::SmoothPixmapTransform, true);
            pp.drawImage(QRect(0, 0, W, H), parchment);
        }
    }
    c.view = c.parchmentCache.copy();
    c.view.setDevicePixelRatio(c.dpr);
    QPainter p(&c.view);
    p.drawImage(QPoint(d.mapOffsetX, d.mapOffsetY), shown);
}

void ShowStartPicture(MapCanvas& c, const QImage& splash)
{
    c.view = NewView(c);
    c.view.fill(Qt::black);
    if (!splash.isNull()) {
        QPainter p(&c.view);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(QRect(QPoint(0, 0), c.viewSize), splash);
    }
}

QRect MapTextArea(const BattleState& b, const MapCanvas& c, int cell)
{
    if (!ValidCell(b, cell) || c.map.isNull() || static_cast<std::size_t>(cell) >= c.cellX.size() ||
        c.cellX[static_cast<std::size_t>(cell)] < 0 || !b.display.showMapText)
        return {};
    const int t = b.cells[cell].mapText;
    if (!b.mapTexts.valid(t) || b.mapTexts[t].text.empty() || b.mapTexts[t].fontSize[2] < 6)
        return {};
    const QPoint at(c.cellX[static_cast<std::size_t>(cell)], c.cellY[static_cast<std::size_t>(cell)]);
    const QFontMetrics fm(MapTextFont(b.mapTexts[t]), &c.map);
    return fm.boundingRect(MapTextBox(at, b.display.symCellW[2], b.display.symCellH[2]),
                           Qt::AlignCenter | Qt::TextDontClip, GameText(b.mapTexts[t].text));
}

} // namespace cb
