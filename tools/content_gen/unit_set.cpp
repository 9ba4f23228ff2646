/*
 * Builds the unit catalogue and paints its symbols. Each catalogue entry points at a Nation
 * constant (coat, facing and lace colours plus a flag) and names a troop type. PaintUnitSymbol
 * draws an entry facing up or down. Under a 12-pixel box it uses a fixed 9 × 9 pixel block;
 * otherwise PaintTroop draws a 60-unit design scaled to the box. PaintTroop lays down the shadow,
 * facing frame, coat, front wedge, troop glyph and finally the flag, each layer covering the ones
 * before it.
 */
#include "unit_set.h"

#include "gen_common.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace cb::gen {

namespace {

// Dark ink for outlines of flags, glyphs, stars and blocks.
const QColor kDark(22, 18, 14);

// Coat, facings and lace of each army, after the uniforms of the war.
const Nation kContinental{"Continental", QColor(34, 52, 104), QColor(214, 186, 128), QColor(240, 236, 222),
                          Flag::Continental};
const Nation kMilitia{"Militia", QColor(150, 124, 80), QColor(84, 64, 40), QColor(236, 226, 196), Flag::Liberty};
// The French coat is near white, so its lace is dark and the glyph lines drawn in lace still show
// against it.
const Nation kFrench{"French", QColor(236, 232, 220), QColor(48, 70, 150), QColor(58, 52, 46), Flag::French};
const Nation kBritish{"British", QColor(190, 34, 30), QColor(30, 44, 110), QColor(244, 240, 228), Flag::Union};
const Nation kHessian{"Hessian", QColor(26, 34, 70), QColor(196, 40, 36), QColor(226, 190, 80), Flag::Hesse};
// Brunswick's troops with Burgoyne: dark blue coats, yellow facings.
const Nation kBrunswick{"Brunswick", QColor(28, 40, 92), QColor(222, 190, 64), QColor(240, 236, 224),
                        Flag::Brunswick};
// Loyalist facing and lace share one colour.
const Nation kLoyalist{"Loyalist", QColor(40, 88, 52), QColor(236, 230, 214), QColor(236, 230, 214), Flag::Union};
// With Flag::None, DrawFlag returns at once, so Native and Generic units get no flag and no staff.
const Nation kNative{"Native", QColor(166, 116, 72), QColor(170, 40, 28), QColor(238, 214, 140), Flag::None};
const Nation kGeneric{"Generic", QColor(130, 126, 118), QColor(90, 86, 80), QColor(236, 232, 224), Flag::None};

// Draws a staff 16 tall down from `top` and a 15 × 9 cloth starting one unit to the right of it.
// Each case paints its own cloth, then a thin dark border goes round every one.
void DrawFlag(QPainter& p, Flag flag, QPointF top)
{
    if (flag == Flag::None)
        return;
    const QRectF cloth(top.x() + 1, top.y(), 15, 9);
    p.setPen(QPen(QColor(70, 50, 30), 1.2));
    p.drawLine(top, top + QPointF(0, 16));
    p.setPen(Qt::NoPen);
    switch (flag) {
    case Flag::Continental:
        // Five 1.8-unit stripes fill the 9-unit height, red on even i, so the top and bottom
        // stripes are red.
        for (int i = 0; i < 5; ++i) {
            p.setBrush(i % 2 ? QColor(244, 240, 230) : QColor(190, 34, 34));
            p.drawRect(QRectF(cloth.left(), cloth.top() + i * 1.8, cloth.width(), 1.8));
        }
        p.setBrush(QColor(30, 48, 120));
        // The 5.4-unit canton covers exactly the top three stripes.
        p.drawRect(QRectF(cloth.left(), cloth.top(), 6.5, 5.4));
        break;
    case Flag::Liberty:
        p.setBrush(QColor(240, 236, 224));
        p.drawRect(cloth);
        p.setBrush(QColor(40, 110, 50));
        p.drawPolygon(QPolygonF({QPointF(cloth.center().x(), cloth.top() + 1.2),
                                 QPointF(cloth.center().x() - 3.5, cloth.bottom() - 1.5),
                                 QPointF(cloth.center().x() + 3.5, cloth.bottom() - 1.5)}));
        break;
    case Flag::French:
        p.setBrush(QColor(248, 248, 244));
        p.drawRect(cloth);
        p.setBrush(QColor(212, 180, 60));
        p.drawEllipse(cloth.center(), 1.6, 1.6);
        break;
    case Flag::Union:
        p.setBrush(QColor(30, 50, 130));
        p.drawRect(cloth);
        // White diagonals and a white cross go on at 2.6 wide. The red cross then goes on at 1.4
        // along the same centre lines, leaving a white border on each side of it.
        p.setPen(QPen(QColor(250, 250, 250), 2.6));
        p.drawLine(cloth.topLeft(), cloth.bottomRight());
        p.drawLine(cloth.bottomLeft(), cloth.topRight());
        p.drawLine(QPointF(cloth.center().x(), cloth.top()), QPointF(cloth.center().x(), cloth.bottom()));
        p.drawLine(QPointF(cloth.left(), cloth.center().y()), QPointF(cloth.right(), cloth.center().y()));
        p.setPen(QPen(QColor(200, 30, 36), 1.4));
        p.drawLine(QPointF(cloth.center().x(), cloth.top()), QPointF(cloth.center().x(), cloth.bottom()));
        p.drawLine(QPointF(cloth.left(), cloth.center().y()), QPointF(cloth.right(), cloth.center().y()));
        p.setPen(Qt::NoPen);
        break;
    case Flag::Hesse:
        // The barred lion of Hesse on a white colour: a red and white barred
        // shield, so that it never reads as the striped American flag.
        p.setBrush(QColor(246, 244, 236));
        p.drawRect(cloth);
        p.setBrush(QColor(200, 36, 36));
        p.drawEllipse(cloth.center(), 3.6, 3.6);
        // Three bars at −1.4, 0 and 1.4 cross the red disc in the cloth's white.
        p.setPen(QPen(QColor(246, 244, 236), 0.9));
        for (double dy : {-1.4, 0.0, 1.4})
            p.drawLine(cloth.center() + QPointF(-3.0, dy), cloth.center() + QPointF(3.0, dy));
        p.setPen(Qt::NoPen);
        break;
    case Flag::Brunswick:
        // The white horse of Brunswick on yellow, drawn as a white bend.
        p.setBrush(QColor(226, 194, 60));
        p.drawRect(cloth);
        p.setPen(QPen(QColor(250, 250, 246), 2.4));
        // The bend runs from lower left to upper right, pulled 2 units in from each corner along x
        // and 1 along y.
        p.drawLine(cloth.bottomLeft() + QPointF(2, -1), cloth.topRight() + QPointF(-2, 1));
        p.setPen(Qt::NoPen);
        break;
    case Flag::None:
        break;
    }
    // The border has no brush, so it only outlines the finished cloth.
    p.setPen(QPen(kDark, 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(cloth);
}

// Strokes of a glyph: a dark outline under the lace colour reads on any coat.
void GlyphLine(QPainter& p, QPointF a, QPointF b, const QColor& lace, double w)
{
    // The dark stroke is 1.6 wider, leaving a 0.8 rim on each side of the lace.
    p.setPen(QPen(kDark, w + 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
    p.setPen(QPen(lace, w, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
}

void GlyphDot(QPainter& p, QPointF at, double r, const QColor& fill)
{
    p.setPen(QPen(kDark, 0.9));
    p.setBrush(fill);
    p.drawEllipse(at, r, r);
}

// Ten vertices a tenth of a turn apart (0.6283 rad) start straight up at −1.5708 rad and alternate
// between r and 0.42 r, making a five-pointed star.
void Star(QPainter& p, QPointF at, double r, const QColor& fill)
{
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double a = -1.5708 + i * 0.6283;
        const double rr = (i % 2) ? r * 0.42 : r;
        star << at + QPointF(std::cos(a) * rr, std::sin(a) * rr);
    }
    p.setPen(QPen(kDark, 1.0));
    p.setBrush(fill);
    p.drawPolygon(star);
}

// Draws one unit in 60-unit design space. def.nation is dereferenced with no check, so it must
// point at a Nation, as every UnitCatalog entry does.
void PaintTroop(QPainter& p, const UnitSymbolDef& def, bool facingUp)
{
    const Nation& n = *def.nation;
    const bool leader = def.troop == Troop::Leader;
    // A leader block is 34 × 24 at (13, 14); any other is 46 × 28 at (7, 12).
    const QRectF block = leader ? QRectF(13, 14, 34, 24) : QRectF(7, 12, 46, 28);

    // Shadow, then the block in coat colour framed by the facings.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 24, 16, 140));
    p.drawRect(block.translated(2, 2));
    p.setPen(QPen(kDark, 1.0));
    p.setBrush(n.facing);
    p.drawRect(block);
    // The coat panel is set 3 units in, leaving a facing frame 3 wide.
    const QRectF inner = block.adjusted(3, 3, -3, -3);
    p.setPen(Qt::NoPen);
    p.setBrush(n.coat);
    p.drawRect(inner);

    if (def.troop == Troop::Highlanders) {
        // A dark tartan sett on the coat.
        p.setPen(QPen(QColor(30, 70, 46, 200), 1.6));
        // Tartan lines run every 6 units from 3 in. On the non-leader panel (x 10–50, y 15–37)
        // that gives seven vertical lines from x 13 to 49 and four horizontal lines from y 18 to
        // 36.
        for (double x = inner.left() + 3; x < inner.right(); x += 6)
            p.drawLine(QPointF(x, inner.top()), QPointF(x, inner.bottom()));
        for (double y = inner.top() + 3; y < inner.bottom(); y += 6)
            p.drawLine(QPointF(inner.left(), y), QPointF(inner.right(), y));
    }

    // Front of the formation: a wedge on the side it faces.
    const double fx = block.center().x();
    QPolygonF wedge;
    if (facingUp)
        wedge << QPointF(fx - 6, block.top()) << QPointF(fx + 6, block.top()) << QPointF(fx, block.top() - 6);
    else
        wedge << QPointF(fx - 6, block.bottom()) << QPointF(fx + 6, block.bottom()) << QPointF(fx, block.bottom() + 6);
    p.setPen(QPen(kDark, 1.0));
    p.setBrush(n.facing);
    p.drawPolygon(wedge);

    const QColor lace = n.lace;
    // The glyph area is 2 more units in. For a non-leader it spans x 12–48 and y 17–35.
    const QRectF g = inner.adjusted(2, 2, -2, -2);
    switch (def.troop) {
    case Troop::Line:
    case Troop::Highlanders:
        GlyphLine(p, g.topLeft(), g.bottomRight(), lace, 2.2);
        GlyphLine(p, g.bottomLeft(), g.topRight(), lace, 2.2);
        break;
    case Troop::Grenadiers:
        GlyphLine(p, g.topLeft(), g.bottomRight(), lace, 2.2);
        GlyphLine(p, g.bottomLeft(), g.topRight(), lace, 2.2);
        // A dark ball of radius 4 with a short orange stroke from 4 to 7.5 above its centre.
        GlyphDot(p, g.center(), 4.0, QColor(40, 40, 40));
        p.setPen(QPen(QColor(250, 170, 40), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(g.center() + QPointF(0, -4), g.center() + QPointF(0, -7.5));
        break;
    case Troop::Light:
        GlyphLine(p, g.topLeft(), g.bottomRight(), lace, 1.6);
        GlyphLine(p, g.bottomLeft(), g.topRight(), lace, 1.6);
        // Hunting horn of the light companies.
        p.setPen(QPen(kDark, 3.4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(g.center(), 4.2, 4.2);
        p.setPen(QPen(QColor(230, 196, 80), 1.8));
        p.drawEllipse(g.center(), 4.2, 4.2);
        break;
    case Troop::Rifles:
        // Open order: men spread out in loose pairs.
        for (int i = 0; i < 4; ++i)
            GlyphDot(p, QPointF(g.left() + 4 + i * (g.width() - 8) / 3.0, g.top() + 5), 2.2, lace);
        for (int i = 0; i < 3; ++i)
            GlyphDot(p, QPointF(g.left() + 4 + (i + 0.5) * (g.width() - 8) / 3.0, g.bottom() - 5), 2.2, lace);
        break;
    case Troop::Dragoons:
        GlyphLine(p, g.bottomLeft(), g.topRight(), lace, 2.6);
        break;
    case Troop::Artillery:
        GlyphDot(p, g.center(), 5.5, lace);
        break;
    case Troop::Leader:
        Star(p, inner.center(), 8.5, QColor(236, 196, 60));
        break;
    case Troop::Warriors: {
        // An arrow across the block and feathers above it.
        GlyphLine(p, g.bottomLeft(), g.topRight(), lace, 1.8);
        QPolygonF head;
        const QPointF tip = g.topRight();
        // A small triangle marks the top-right end of the diagonal as the arrowhead.
        head << tip << tip + QPointF(-6, 1) << tip + QPointF(-1, 6);
        p.setPen(QPen(kDark, 0.8));
        p.setBrush(lace);
        p.drawPolygon(head);
        break;
    }
    case Troop::Generic:
        GlyphLine(p, g.topLeft(), g.bottomRight(), lace, 1.2);
        GlyphLine(p, g.bottomLeft(), g.topRight(), lace, 1.2);
        break;
    }

    // Three feathers, 4 apart from block.left + 10, stand 9 tall on the block's top edge; the
    // middle one is red.
    if (def.troop == Troop::Warriors) {
        for (int i = 0; i < 3; ++i) {
            const QPointF base(block.left() + 10 + i * 4, block.top());
            p.setPen(QPen(kDark, 0.6));
            p.setBrush(i == 1 ? QColor(180, 40, 30) : QColor(240, 232, 210));
            p.drawEllipse(QRectF(base.x() - 1.4, base.y() - 9, 2.8, 9));
        }
    }
    // Both offsets put the staff top at y = 1: 14 − 13 for a leader and 12 − 11 for the others.
    if (leader) {
        // A mounted officer's pennant instead of the colours.
        DrawFlag(p, n.flag, QPointF(block.left() + 2, block.top() - 13));
    } else {
        DrawFlag(p, n.flag, QPointF(block.left() + 2, block.top() - 11));
    }
}

// The 9-pixel picture: a coat-coloured block with the facings on the front.
QImage TinyUnit(const UnitSymbolDef& def, bool facingUp)
{
    // A 9 × 9 image on a pure black background.
    QImage img(9, 9, QImage::Format_RGB32);
    img.fill(qRgb(0, 0, 0));
    const Nation& n = *def.nation;
    // The block covers rows 2–6 and columns 1–7. Border pixels turn dark, and the front row (row 2
    // facing up, row 6 otherwise) is then repainted in the facing colour, corners included.
    for (int y = 2; y <= 6; ++y)
        for (int x = 1; x <= 7; ++x) {
            QColor c = n.coat;
            if (y == 2 || y == 6 || x == 1 || x == 7)
                c = QColor(30, 24, 18);
            if ((facingUp && y == 2) || (!facingUp && y == 6))
                c = n.facing;
            // Pure black is the background, so a block pixel that would come out (0, 0, 0) is
            // nudged to (1, 1, 1) to stay distinct from it.
            if (c == QColor(0, 0, 0))
                c = QColor(1, 1, 1);
            img.setPixel(x, y, c.rgb());
        }
    // A leader gets one gold pixel at the centre.
    if (def.troop == Troop::Leader)
        img.setPixel(4, 4, qRgb(236, 196, 60));
    return img;
}

} // namespace

// Built once on the first call and returned by reference. Its entries hold pointers to the Nation
// constants above, which live for the whole run.
const std::vector<UnitSymbolDef>& UnitCatalog()
{
    static const std::vector<UnitSymbolDef> kUnits = {
        {"Continental Line", &kContinental, Troop::Line},               // 0
        {"Continental Light Inf", &kContinental, Troop::Light},         // 2
        {"Continental Riflemen", &kContinental, Troop::Rifles},         // 4
        {"Continental Dragoons", &kContinental, Troop::Dragoons},       // 6
        {"Continental Artillery", &kContinental, Troop::Artillery},     // 8
        {"Continental General", &kContinental, Troop::Leader},          // 10
        {"Militia", &kMilitia, Troop::Line},                            // 12
        {"Generic Unit", &kGeneric, Troop::Generic},                    // 14
        {"Militia Riflemen", &kMilitia, Troop::Rifles},                 // 16
        {"Mounted Militia", &kMilitia, Troop::Dragoons},                // 18
        {"Militia Colonel", &kMilitia, Troop::Leader},                  // 20
        {"French Line", &kFrench, Troop::Line},                         // 22
        {"French Chasseurs", &kFrench, Troop::Light},                   // 24
        {"French Hussars", &kFrench, Troop::Dragoons},                  // 26
        {"French Artillery", &kFrench, Troop::Artillery},               // 28
        {"French General", &kFrench, Troop::Leader},                    // 30
        {"British Line", &kBritish, Troop::Line},                       // 32
        {"British Light Inf", &kBritish, Troop::Light},                 // 34
        {"British Grenadiers", &kBritish, Troop::Grenadiers},           // 36
        {"Highlanders", &kBritish, Troop::Highlanders},                 // 38
        {"British Dragoons", &kBritish, Troop::Dragoons},               // 40
        {"Royal Artillery", &kBritish, Troop::Artillery},               // 42
        {"British General", &kBritish, Troop::Leader},                  // 44
        {"Hessian Fusiliers", &kHessian, Troop::Line},                  // 46
        {"Hessian Grenadiers", &kHessian, Troop::Grenadiers},           // 48
        {"Hessian Jaegers", &kHessian, Troop::Rifles},                  // 50
        {"Hessian Artillery", &kHessian, Troop::Artillery},             // 52
        {"Hessian General", &kHessian, Troop::Leader},                  // 54
        {"Loyalist Provincials", &kLoyalist, Troop::Line},              // 56
        {"Loyalist Rangers", &kLoyalist, Troop::Rifles},                // 58
        {"British Legion", &kLoyalist, Troop::Dragoons},                // 60
        {"Loyalist Colonel", &kLoyalist, Troop::Leader},                // 62
        {"Native Warriors", &kNative, Troop::Warriors},                 // 64
        {"Native War Leader", &kNative, Troop::Leader},                 // 66
        {"British Riflemen", &kBritish, Troop::Rifles},                 // 68
        {"Continental Grenadiers", &kContinental, Troop::Grenadiers},   // 70
        {"Brunswick Line", &kBrunswick, Troop::Line},                   // 72
        {"Brunswick Grenadiers", &kBrunswick, Troop::Grenadiers},       // 74
        {"Brunswick General", &kBrunswick, Troop::Leader},              // 76
        {"Brunswick Dragoons", &kBrunswick, Troop::Dragoons},           // 78
    };
    return kUnits;
}

QImage PaintUnitSymbol(const UnitSymbolDef& def, bool facingUp, int box)
{
    // Any box under 12 gets the fixed 9 × 9 bitmap, so a box of 10 still yields 9 pixels. This
    // path does not go through FinishSymbol.
    if (box < 12)
        return TinyUnit(def, facingUp);
    QImage img(box, box, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, true);
        // Scales the 60-unit design to the box; box 30 gives a factor of 0.5.
        p.scale(box / 60.0, box / 60.0);
        // The painter closes at the end of this block, before FinishSymbol reads the image.
        PaintTroop(p, def, facingUp);
    }
    return FinishSymbol(img, false);
}

} // namespace cb::gen
