/*
 * Paints the game's fixed pictures with QPainter and saves them as 24-bit bitmaps: army and group
 * icons, capture flags, the editor palette, command-area icons, a blank portrait, the start
 * picture and an icon per battle. Small helpers for stars, the two flags, crossed swords and an
 * inked frame are shared by several pictures. Parchment supplies the seeded aged-paper background
 * of most of them and is also exported. WriteSystemPictures writes everything into `sys images`,
 * `icons` and `icons/groups` under the game folder, reporting each failed save and carrying on.
 * Seeds are fixed, so every run draws the same pixels.
 */
#include "sys_pictures.h"

#include "gen_common.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>

namespace cb::gen {

namespace {

const QColor kInk(52, 36, 22);
const QColor kBlue1(30, 56, 128);
const QColor kRed2(176, 30, 30);

// Reports a failed save on stderr; callers only combine the results.
bool Save(const QImage& img, const QString& path)
{
    if (SaveBmp24(img, path))
        return true;
    std::fprintf(stderr, "content_gen: cannot write %s\n", qPrintable(path));
    return false;
}

// Places `count` stars evenly on a ring of radius ringR, the first straight above the centre
// (-1.5708 is minus a quarter turn in radians). Each star is a ten-point polygon alternating the
// full radius and 42% of it, with points 36 degrees apart. Leaves the pen off and the brush set.
void Stars(QPainter& p, QPointF centre, double ringR, double starR, int count, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (int i = 0; i < count; ++i) {
        const double a = -1.5708 + i * 6.2832 / count;
        const QPointF at = centre + QPointF(std::cos(a), std::sin(a)) * ringR;
        QPolygonF star;
        for (int k = 0; k < 10; ++k) {
            const double b = -1.5708 + k * 0.6283;
            const double r = (k % 2) ? starR * 0.42 : starR;
            star << at + QPointF(std::cos(b), std::sin(b)) * r;
        }
        p.drawPolygon(star);
    }
}

// The Stars and Stripes of the day, in a rectangle.
void ContinentalFlag(QPainter& p, const QRectF& r)
{
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 13; ++i) {
        // Thirteen stripes, red first. Each is drawn 0.3 px taller than its share so neighbours
        // overlap and no seam of background shows.
        p.setBrush(i % 2 ? QColor(244, 240, 228) : QColor(186, 32, 34));
        p.drawRect(QRectF(r.left(), r.top() + i * r.height() / 13.0, r.width(), r.height() / 13.0 + 0.3));
    }
    // The canton spans 42% of the width and the top seven stripes.
    const QRectF canton(r.left(), r.top(), r.width() * 0.42, r.height() * 7.0 / 13.0);
    p.setBrush(kBlue1);
    p.drawRect(canton);
    Stars(p, canton.center(), canton.height() * 0.32, canton.height() * 0.08, 13, QColor(244, 240, 228));
}

void UnionFlag(QPainter& p, const QRectF& r)
{
    // The clip keeps the thick strokes inside r, and save/restore hand the clip and pens back
    // unchanged.
    p.save();
    p.setClipRect(r);
    p.fillRect(r, QColor(28, 46, 118));
    // Stroke widths scale with height: for a 19 px flag the white diagonals are 3.8 px, the red
    // ones 1.52 px, the white cross 5.7 px and the red cross 3.42 px.
    const double w = r.height() * 0.2;
    p.setPen(QPen(QColor(244, 242, 236), w));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topRight());
    p.setPen(QPen(QColor(196, 30, 40), w * 0.4));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topRight());
    p.setPen(QPen(QColor(244, 242, 236), w * 1.5));
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    p.setPen(QPen(QColor(196, 30, 40), w * 0.9));
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    p.restore();
}

void CrossedSwords(QPainter& p, QPointF c, double s, const QColor& blade)
{
    // Two mirrored blades run from a tip above the centre to a hilt below on the opposite side.
    for (int k : {-1, 1}) {
        const QPointF tip = c + QPointF(k * s, -s);
        const QPointF hilt = c + QPointF(-k * s * 0.8, s * 0.8);
        // A wider ink stroke goes down first with the blade colour on top, leaving a dark outline.
        p.setPen(QPen(kInk, s * 0.2 + 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(tip, hilt);
        p.setPen(QPen(blade, s * 0.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(tip, hilt);
        // The guard sits 22% of the way from hilt to tip, drawn across the blade along its
        // perpendicular n, reaching 14% of the blade length to each side.
        const QPointF g = (tip - hilt) * 0.22 + hilt;
        const QPointF n(-(tip - hilt).y(), (tip - hilt).x());
        p.setPen(QPen(QColor(190, 150, 50), s * 0.16, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(g - n * 0.14, g + n * 0.14);
    }
}

void Frame(QPainter& p, const QRectF& r, double width)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, width));
    // Inset by half the pen width so the whole stroke lies inside r.
    p.drawRect(r.adjusted(width / 2, width / 2, -width / 2, -width / 2));
}

// ---- the pictures ----

QImage ArmyIcon(int which)
{
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(QColor(20, 16, 12));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shield;
    shield.moveTo(4, 4);
    shield.lineTo(36, 4);
    shield.lineTo(36, 20);
    shield.quadTo(36, 33, 20, 38);
    shield.quadTo(4, 33, 4, 20);
    shield.closeSubpath();
    // Everything up to the outline is clipped to the shield. `which` 1 draws stars on blue, 2 the
    // union flag, and any other value crossed swords on grey.
    p.setClipPath(shield);
    if (which == 1) {
        p.fillRect(img.rect(), kBlue1);
        Stars(p, QPointF(20, 19), 10, 2.6, 13, QColor(244, 240, 228));
    } else if (which == 2) {
        UnionFlag(p, QRectF(0, 0, 40, 40));
    } else {
        p.fillRect(img.rect(), QColor(150, 140, 120));
        CrossedSwords(p, QPointF(20, 20), 10, QColor(230, 230, 226));
    }
    // Clipping is switched off before the outline so the border stroke is not cut in half.
    p.setClipping(false);
    p.setPen(QPen(QColor(200, 170, 80), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shield);
    return img;
}

// Captures images: 0 open slot, 1 side 1's flag, 2 side 2's flag, 3 closed.
QImage CaptureImage(int which)
{
    QImage img(30, 24, QImage::Format_RGB32);
    img.fill(QColor(44, 38, 32));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The cloth hangs beside a staff at x 5. The slot value picks a dotted empty outline, either
    // flag, or a grey cloth crossed out.
    const QRectF cloth(6, 3, 21, 14);
    p.setPen(QPen(QColor(150, 120, 70), 1.6));
    p.drawLine(QPointF(5, 2), QPointF(5, 22));
    if (which == 0) {
        p.setPen(QPen(QColor(150, 140, 120), 1.0, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(cloth);
    } else if (which == 1) {
        ContinentalFlag(p, cloth);
    } else if (which == 2) {
        UnionFlag(p, cloth);
    } else {
        p.fillRect(cloth, QColor(70, 64, 58));
        p.setPen(QPen(QColor(120, 110, 100), 1.4));
        p.drawLine(cloth.topLeft(), cloth.bottomRight());
        p.drawLine(cloth.bottomLeft(), cloth.topRight());
    }
    return img;
}

// Colour palette of the symbol editor: hues across, light to dark down, and
// a grey ramp (white to pure black) in the last columns and rows.
QImage Palette()
{
    QImage img(165, 88, QImage::Format_RGB32);
    for (int y = 0; y < 88; ++y)
        for (int x = 0; x < 165; ++x) {
            QColor c;
            // The checks run in order, so the bottom-right corner (x at least 150, y at least 80)
            // belongs to the grey column.
            if (x >= 150) {
                // The grey column runs from white at row 0 to black at row 87.
                const int v = 255 - y * 255 / 87;
                c = QColor(v, v, v);
            } else if (y >= 80) {
                const int v = 255 - x * 255 / 149;
                // The bottom eight rows are a grey ramp across 150 columns. Each row is 4 steps
                // warmer than the one above (red raised, blue lowered), up to 28 in row 87.
                const int warm = (y - 80) * 4;
                c = QColor(std::min(255, v + warm), v, std::max(0, v - warm));
            } else {
                // Lightness runs from 0.95 at row 0 to 0.07 at row 79, and the hue goes once round
                // the colour wheel across the 150 columns.
                const double light = 0.95 - 0.88 * y / 79.0;
                const double sat = light > 0.5 ? 0.9 : 0.75;
                c = QColor::fromHslF(static_cast<float>(x / 150.0), static_cast<float>(sat),
                                     static_cast<float>(light));
            }
            img.setPixel(x, y, c.rgb());
        }
    return img;
}

// Area icons: a sketch of the battle line with the ordered area picked out.
QImage AreaIcon(int area)
{
    // The seed depends on the area, so each icon's paper differs; -1 returns just the framed
    // paper.
    QImage img = Parchment(100, 100, 40 + area);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Frame(p, QRectF(0, 0, 100, 100), 3);
    if (area < 0)
        return img;
    const QColor lit(176, 36, 30), dim(150, 136, 110);
    // Three sections of the line: left (columns 0-3), centre (4-11), right (12-15).
    const QRectF sections[3] = {QRectF(10, 40, 18, 14), QRectF(30, 40, 40, 14), QRectF(72, 40, 18, 14)};
    // Rows by area: 0 lights every section, 1 the centre, 2 the left, 3 the right and 4 none,
    // since area 4 lights the guns instead. Area must be in -1..4 because it indexes this table
    // and the labels.
    const bool on[5][3] = {{true, true, true}, {false, true, false}, {true, false, false}, {false, false, true},
                           {false, false, false}};
    for (int s = 0; s < 3; ++s) {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(on[area][s] ? lit : dim);
        p.drawRect(sections[s]);
        p.setPen(QPen(QColor(240, 230, 210), 1.2));
        p.drawLine(sections[s].topLeft() + QPointF(3, 3), sections[s].bottomRight() - QPointF(3, 3));
        p.drawLine(sections[s].bottomLeft() + QPointF(3, -3), sections[s].topRight() - QPointF(3, -3));
    }
    // The guns behind the line.
    const bool guns = area == 0 || area == 4;
    // Two guns, each a barrel tilted 20 degrees over a wheel, lit only for areas 0 and 4.
    for (int g = 0; g < 2; ++g) {
        const QPointF at(38 + g * 24, 72);
        p.setPen(QPen(kInk, 1.0));
        p.setBrush(guns ? QColor(60, 60, 64) : dim);
        p.save();
        p.translate(at);
        p.rotate(-20);
        p.drawRoundedRect(QRectF(-2, -12, 5, 16), 2, 2);
        p.restore();
        p.setBrush(guns ? QColor(130, 90, 50) : dim);
        p.drawEllipse(at + QPointF(0, 4), 5, 5);
    }
    static const char* labels[5] = {"ARMY", "CENTRE", "LEFT", "RIGHT", "GUNS"};
    p.setPen(kInk);
    p.setFont(QFont(SerifFamily(), 10, QFont::Bold));
    p.drawText(QRectF(0, 8, 100, 24), Qt::AlignCenter, QString::fromLatin1(labels[area]));
    return img;
}

QImage BlankPortrait()
{
    QImage img(65, 65, QImage::Format_RGB32);
    img.fill(QColor(48, 48, 48));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 110, 90), 1.5));
    p.setBrush(QColor(72, 68, 62));
    p.drawEllipse(QRectF(6, 3, 53, 59));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(104, 98, 88));
    p.drawEllipse(QRectF(22, 14, 21, 24));
    // Angles are in sixteenths of a degree, so 0 to 180*16 is the upper half of the ellipse,
    // forming shoulders below the head.
    p.drawChord(QRectF(12, 38, 41, 40), 0, 180 * 16);
    return img;
}

// "Join, or Die": the colonies as the pieces of a cut snake.
QImage JoinOrDie()
{
    QImage img = Parchment(120, 120, 7);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    static const char* names[8] = {"S.C.", "N.C.", "V.", "M.", "P.", "N.J.", "N.Y.", "N.E."};
    p.setFont(QFont(SerifFamily(), 6));
    for (int i = 0; i < 8; ++i) {
        // Eight segments 13 px apart, their heights following a sine of the index so the snake
        // winds across the middle.
        const double x0 = 8 + i * 13.0;
        const double y = 60 + std::sin(i * 1.1) * 10;
        QPainterPath seg;
        seg.moveTo(x0, y);
        seg.cubicTo(x0 + 4, y - 6, x0 + 7, y + 6, x0 + 11, y);
        // A thick ink stroke with a thinner brown one on top gives each segment an outlined body.
        p.setPen(QPen(kInk, 5.5, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(seg);
        p.setPen(QPen(QColor(120, 100, 70), 2.5, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(seg);
        p.setPen(kInk);
        p.drawText(QRectF(x0 - 3, y + 8, 17, 10), Qt::AlignCenter, QString::fromLatin1(names[i]));
    }
    // The head.
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(120, 100, 70));
    p.drawEllipse(QPointF(113, 56), 5, 3.5);
    p.setFont(QFont(SerifFamily(), 11, QFont::Bold));
    p.setPen(kInk);
    p.drawText(QRectF(0, 86, 120, 26), Qt::AlignCenter, QStringLiteral("JOIN, or DIE."));
    Frame(p, QRectF(0, 0, 120, 120), 3);
    return img;
}

QImage Icon1776()
{
    QImage img(120, 120, QImage::Format_RGB32);
    img.fill(kBlue1);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Stars(p, QPointF(60, 60), 44, 5, 13, QColor(244, 240, 228));
    p.setPen(QColor(244, 240, 228));
    p.setFont(QFont(SerifFamily(), 24, QFont::Bold));
    p.drawText(QRectF(0, 40, 120, 40), Qt::AlignCenter, QStringLiteral("1776"));
    p.setPen(QPen(QColor(200, 170, 80), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 1.5, 117, 117));
    return img;
}

QImage BattleIcon(const QString& title, const QString& year, int seed)
{
    QImage img = Parchment(120, 120, seed);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    CrossedSwords(p, QPointF(60, 52), 26, QColor(220, 220, 214));
    ContinentalFlag(p, QRectF(10, 12, 30, 19));
    UnionFlag(p, QRectF(80, 12, 30, 19));
    p.setPen(kInk);
    // The largest size up to `points` at which the text fits inside the frame.
    auto fitted = [](const QString& text, int points, QFont::Weight weight) {
        QFont font(SerifFamily(), points, weight);
        // Steps down one point at a time until the text is at most 110 px wide, leaving a margin
        // inside the 120 px icon, but never below 6 points.
        while (points > 6 && QFontMetricsF(font).horizontalAdvance(text) > 110) {
            --points;
            font.setPointSize(points);
        }
        return font;
    };
    // Titles longer than nine characters start at 9 points instead of 11.
    p.setFont(fitted(title, title.size() > 9 ? 9 : 11, QFont::Bold));
    p.drawText(QRectF(0, 82, 120, 18), Qt::AlignCenter, title);
    p.setFont(fitted(year, 9, QFont::Normal));
    p.drawText(QRectF(0, 98, 120, 16), Qt::AlignCenter, year);
    Frame(p, QRectF(0, 0, 120, 120), 3);
    return img;
}

QImage GroupIcon(bool rebels)
{
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(QColor(20, 16, 12));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A soldier's tricorne over a coat of the army's colour.
    const QColor coat = rebels ? QColor(34, 52, 104) : QColor(190, 34, 30);
    const QColor facing = rebels ? QColor(214, 186, 128) : QColor(30, 44, 110);
    p.setPen(QPen(QColor(10, 8, 6), 1));
    p.setBrush(coat);
    p.drawRoundedRect(QRectF(8, 20, 24, 18), 4, 4);
    p.setBrush(facing);
    p.drawRect(QRectF(17, 20, 6, 18));
    p.setBrush(QColor(226, 196, 160));
    p.drawEllipse(QRectF(14, 9, 12, 12));
    p.setBrush(QColor(36, 32, 30));
    p.drawPolygon(QPolygonF({QPointF(9, 11), QPointF(31, 11), QPointF(20, 4)}));
    return img;
}

// The start picture: a battle map on parchment under the title.
QImage Splash(const QImage& map)
{
    const int w = 1024, h = 640;
    QImage img = Parchment(w, h, 1776);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The map is 900 px wide and keeps its aspect ratio: a 1024 x 576 map becomes 900 x 506.25.
    const QRectF mapRect(62, 200, 900, 900.0 * map.height() / map.width());
    p.setOpacity(0.92);
    p.drawImage(mapRect, map);
    p.setOpacity(1.0);
    // Fade the map's edges into the paper.
    const QColor paper(226, 212, 172);
    // The paper colour matches the Parchment fill, so the top 60 px of the map fade into the page;
    // the other edges are not faded.
    QLinearGradient top(QPointF(0, mapRect.top()), QPointF(0, mapRect.top() + 60));
    top.setColorAt(0, paper);
    top.setColorAt(1, QColor(226, 212, 172, 0));
    p.fillRect(QRectF(mapRect.left(), mapRect.top(), mapRect.width(), 60), top);
    // Cartouche with the title.
    const QRectF cart(212, 34, 600, 140);
    p.setPen(QPen(kInk, 3));
    p.setBrush(QColor(236, 224, 190));
    p.drawRoundedRect(cart, 18, 18);
    p.setPen(QPen(kInk, 1));
    p.drawRoundedRect(cart.adjusted(7, 7, -7, -7), 13, 13);
    p.setPen(QColor(60, 30, 20));
    p.setFont(QFont(SerifFamily(), 44, QFont::Bold));
    p.drawText(cart.adjusted(0, 10, 0, -48), Qt::AlignCenter, QStringLiteral("Corvane Battles"));
    // 15 point italic with the default weight.
    p.setFont(QFont(SerifFamily(), 15, -1, true));
    p.setPen(kInk);
    p.drawText(cart.adjusted(0, 84, 0, -12), Qt::AlignCenter,
               QStringLiteral("Battles of the American War of Independence, 1775 \u2013 1783"));
    ContinentalFlag(p, QRectF(100, 70, 84, 54));
    UnionFlag(p, QRectF(840, 70, 84, 54));
    p.setFont(QFont(SerifFamily(), 11));
    p.drawText(QRectF(0, h - 34, w - 24, 24), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Version 1.16.2"));
    Frame(p, QRectF(0, 0, w, h), 6);
    return img;
}

} // namespace

QImage Parchment(int w, int h, int seed)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(226, 212, 172));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The same seed always gives the same paper.
    Rng rng(static_cast<std::uint64_t>(seed) + 99);
    // Stain sizes scale with the larger side against 400 px, so a 1024 x 768 sheet gets stains
    // 2.56 times as wide.
    const double scale = std::max(w, h) / 400.0;
    // Stains and uneven ageing.
    for (int i = 0; i < 40; ++i) {
        const QPointF at(rng.Uniform(0, w), rng.Uniform(0, h));
        const double r = rng.Uniform(20, 90) * scale;
        QRadialGradient g(at, r);
        // A stain is dark brown unless Below(3) returns 0, when it is a light patch; either fades
        // to transparent at radius r.
        const bool dark = rng.Below(3) != 0;
        g.setColorAt(0, dark ? QColor(170, 140, 90, 26) : QColor(250, 242, 214, 30));
        g.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r), g);
    }
    // Fibres of the paper.
    for (int i = 0; i < w * h / 900; ++i) {
        // One fibre per 900 square pixels: 873 for a 1024 x 768 sheet.
        const QPointF a(rng.Uniform(0, w), rng.Uniform(0, h));
        p.setPen(QPen(QColor(160, 136, 96, 40), 0.7));
        p.drawLine(a, a + QPointF(rng.Uniform(-6, 6), rng.Uniform(-2, 2)));
    }
    // Darker, burnt edges.
    QRadialGradient edge(QPointF(w / 2.0, h / 2.0), std::hypot(w, h) / 2.0);
    // Darkening starts at 65% of half the diagonal, so the middle stays clear and the corners get
    // darkest.
    edge.setColorAt(0.65, QColor(0, 0, 0, 0));
    edge.setColorAt(1.0, QColor(110, 74, 36, 120));
    p.fillRect(QRectF(0, 0, w, h), edge);
    return img;
}

bool WriteSystemPictures(const QString& gameDir, const QImage& mapPicture)
{
    const QString sys = gameDir + "/sys images/";
    bool ok = true;
    // Each Save sits left of `&& ok`, so every picture is attempted even after a failure.
    ok = Save(ArmyIcon(1), sys + "ca.bmp") && ok;
    ok = Save(ArmyIcon(2), sys + "gb.bmp") && ok;
    ok = Save(ArmyIcon(0), sys + "dr.bmp") && ok;
    ok = Save(CaptureImage(0), sys + "gflag.bmp") && ok;
    ok = Save(CaptureImage(1), sys + "bflag.bmp") && ok;
    ok = Save(CaptureImage(2), sys + "rflag.bmp") && ok;
    ok = Save(CaptureImage(3), sys + "xflag.bmp") && ok;
    ok = Save(Palette(), sys + "xpal.bmp") && ok;
    ok = Save(Parchment(1024, 768, 3), sys + "cvParchment.bmp") && ok;
    // The splash embeds the map picture passed in by the caller.
    ok = Save(Splash(mapPicture), sys + "cvsplash.bmp") && ok;
    ok = Save(AreaIcon(-1), sys + "cmnd_grp_back.bmp") && ok;
    // The file suffix for each command area, in the order of AreaIcon's area numbers 0 to 4.
    static const char* areas[5] = {"army", "cntr", "flnkl", "flnkr", "arty"};
    for (int a = 0; a < 5; ++a)
        ok = Save(AreaIcon(a), sys + "cmnd_grp_" + areas[a] + ".bmp") && ok;
    ok = Save(BlankPortrait(), sys + "blank personality.bmp") && ok;

    const QString icons = gameDir + "/icons/";
    ok = Save(JoinOrDie(), icons + "join or die.bmp") && ok;
    ok = Save(Icon1776(), icons + "1776.bmp") && ok;
    // The generic battle icon is drawn with an empty year line.
    ok = Save(BattleIcon(QStringLiteral("Battle"), QString(), 11), icons + "battle.bmp") && ok;
    ok = Save(BattleIcon(QStringLiteral("Cowpens"), QStringLiteral("17 January 1781"), 12), icons + "cowpens.bmp") && ok;
    ok = Save(BattleIcon(QStringLiteral("Drill Field"), QStringLiteral("A first battle"), 13), icons + "drill field.bmp") && ok;
    // The historical battles: name and day of each, in the order of the war.
    struct IconText {
        const char* title;
        const char* day;
        const char* file;
    };
    static const IconText kBattles[] = {
        {"Bunker Hill", "17 June 1775", "bunker hill.bmp"},
        {"Long Island", "27 August 1776", "long island.bmp"},
        {"Trenton", "26 December 1776", "trenton.bmp"},
        {"Princeton", "3 January 1777", "princeton.bmp"},
        {"Brandywine", "11 September 1777", "brandywine.bmp"},
        {"Freeman's Farm", "19 September 1777", "freemans farm.bmp"},
        {"Monmouth", "28 June 1778", "monmouth.bmp"},
        {"Camden", "16 August 1780", "camden.bmp"},
        {"Guilford", "15 March 1781", "guilford.bmp"},
        {"Yorktown", "14 October 1781", "yorktown.bmp"},
        // Added after the first ten; kept last so that the pictures above stay as they were.
        {"King's Mountain", "7 October 1780", "kings mountain.bmp"},
        {"Eutaw Springs", "8 September 1781", "eutaw springs.bmp"},
    };
    // Seeds run on from 20 in list order, so Bunker Hill uses 20 and Eutaw Springs 31. Moving an
    // entry changes the paper of every icon after it.
    int seed = 20;
    for (const IconText& t : kBattles)
        ok = Save(BattleIcon(QString::fromUtf8(t.title), QString::fromUtf8(t.day), seed++), icons + t.file) && ok;
    ok = Save(GroupIcon(true), icons + "groups/rebels.bmp") && ok;
    ok = Save(GroupIcon(false), icons + "groups/redcoats.bmp") && ok;
    return ok;
}

} // namespace cb::gen
