/*
 * Converts between the core's RgbImage pixels and QImage, and implements the editor's own widgets.
 * SymbolCanvas shows the image its image field points to at the largest whole magnification that
 * fits, with a grid and the hex outline over it, and turns mouse events into image-pixel
 * coordinates for its pressed, moved and released callbacks. SymbolPreview draws an image at real
 * size through an optional mask, ColorSwatch reports left clicks through clicked, and PaletteView
 * reports the clicked colour and button through picked. The widgets hold pointers to images they
 * do not own and only read them.
 */
#include "symbols/symbol_widgets.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace cb
{

// The QImage shares img's pixel buffer with a stride of four bytes per pixel, so drawing on it
// changes img; it stays valid only while that buffer is neither freed nor reallocated.
QImage ImageView(RgbImage& img)
{
    if (img.empty())
        return {};
    return QImage(reinterpret_cast<uchar*>(img.px.data()), img.width, img.height, img.width * 4,
                  QImage::Format_RGB32);
}

// Copies row by row into QImage's own scan lines, giving an image independent of img.
QImage ToQImage(const RgbImage& img)
{
    if (img.empty())
        return {};
    QImage out(img.width, img.height, QImage::Format_RGB32);
    for (int y = 0; y < img.height; ++y)
        std::memcpy(out.scanLine(y), img.px.data() + static_cast<std::size_t>(y) * img.width,
                    static_cast<std::size_t>(img.width) * 4);
    return out;
}

RgbImage FromQImage(const QImage& src)
{
    if (src.isNull())
        return {};
    // Converted to RGB32 first so every row can be read as QRgb values; the alpha byte is masked
    // off.
    const QImage img = src.convertToFormat(QImage::Format_RGB32);
    RgbImage out(img.width(), img.height());
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            out.set(x, y, line[x] & 0xFFFFFF);
    }
    return out;
}

RgbImage ImportedPicture(const QImage& src, Rgb transparent)
{
    if (src.isNull())
        return {};
    // Converted to ARGB32 so each pixel's alpha can be tested. Example: a pixel with alpha 100
    // becomes transparent, one with alpha 200 keeps its colour through PaintableColor.
    const QImage img = src.convertToFormat(QImage::Format_ARGB32);
    RgbImage out(img.width(), img.height());
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            out.set(x, y, qAlpha(line[x]) < 128 ? transparent : PaintableColor(line[x] & 0xFFFFFF));
    }
    return out;
}

QColor ToQColor(Rgb c)
{
    // The Rgb value gets a full alpha byte; FromQColor drops it again.
    return QColor::fromRgb(0xFF000000u | c);
}
Rgb FromQColor(const QColor& c)
{
    return c.rgb() & 0xFFFFFF;
}

// ---- drawing area ----

SymbolCanvas::SymbolCanvas(QWidget* parent) : QWidget(parent)
{
    // Mouse tracking sends moves with no button held too, so moved also sees hovering.
    setMouseTracking(true);
    setMinimumSize(330, 330);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::CrossCursor);
}

int SymbolCanvas::Scale() const
{
    // Without an image the scale is 1 and the origin the widget's top-left corner.
    if (!image || image->empty())
        return 1;
    // Example: a 330x330 area and a 72x72 image give min(4, 4) = 4; an image larger than the area
    // still gets 1.
    return std::max(1, std::min(width() / image->width, height() / image->height));
}

QPoint SymbolCanvas::Origin() const
{
    if (!image || image->empty())
        return {};
    const int s = Scale();
    // The enlarged image is centred; the offset turns negative when it is larger than the widget.
    return {(width() - image->width * s) / 2, (height() - image->height * s) / 2};
}

QPoint SymbolCanvas::PixelAt(QPoint pos) const
{
    const QPoint o = Origin();
    const int s = Scale();
    // Rounds toward minus infinity so positions left of or above the image give negative pixels.
    // Example with s = 4: offset -1 gives (-1 - 4 + 1) / 4 = -1, where plain division would give
    // 0.
    auto div = [](int a, int b) { return a >= 0 ? a / b : (a - b + 1) / b; };
    return {div(pos.x() - o.x(), s), div(pos.y() - o.y(), s)};
}

QPoint SymbolCanvas::PointOf(int x, int y) const
{
    const QPoint o = Origin();
    const int s = Scale();
    // Adding half a block puts outline segment ends on pixel centres.
    return {o.x() + x * s + s / 2, o.y() + y * s + s / 2};
}

// The image enlarged `s` times, each pixel a block, with the pixel grid
// darkened in: one pass over the picture, drawn 1:1 afterwards.
void SymbolCanvas::Enlarge(int s)
{
    const int w = image->width * s, h = image->height * s;
    // The buffer is reallocated only when the enlarged size changes.
    if (enlarged_.size() != QSize(w, h))
        enlarged_ = QImage(w, h, QImage::Format_RGB32);
    // Grid lines are drawn only at 4x or more.
    const bool lines = grid && s >= 4;
    // Halves each colour channel and sets full alpha. Example: 0xC0C0C0 becomes 0x606060.
    auto dark = [](std::uint32_t c) { return 0xFF000000u | ((c >> 1) & 0x7F7F7Fu); };
    for (int y = 0; y < image->height; ++y) {
        auto* first = reinterpret_cast<std::uint32_t*>(enlarged_.scanLine(y * s));
        const std::uint32_t* src = image->px.data() + static_cast<std::size_t>(y) * image->width;
        for (int x = 0; x < image->width; ++x) {
            const std::uint32_t c = src[x] | 0xFF000000u;
            // Each pixel fills s entries of its block's top row, the first of them darkened as the
            // vertical grid line.
            std::fill_n(first + x * s, s, c);
            if (lines)
                first[x * s] = dark(c);
        }
        // The other s-1 rows are copied before the top row is darkened, so only that top row
        // carries the horizontal line.
        for (int r = 1; r < s; ++r)
            std::memcpy(enlarged_.scanLine(y * s + r), first, static_cast<std::size_t>(w) * 4);
        if (lines)
            for (int x = 0; x < w; ++x)
                first[x] = dark(first[x]);
    }
}

void SymbolCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(192, 192, 192)); // silver around the symbol
    if (!image || image->empty()) {
        if (!emptyPicture.isNull())
            p.drawImage((width() - emptyPicture.width()) / 2, (height() - emptyPicture.height()) / 2,
                        emptyPicture);
        return;
    }
    const int s = Scale();
    const QPoint o = Origin();
    const QRect area(o, QSize(image->width * s, image->height * s));
    Enlarge(s);
    p.drawImage(o, enlarged_);
    // The hex outline is a dashed, antialiased light blue line joining pixel centres.
    if (!outline.empty()) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 170, 255, 220), 1, Qt::DashLine));
        for (const Segment& g : outline)
            p.drawLine(PointOf(g.x0, g.y0), PointOf(g.x1, g.y1));
    }
    if (!selection.isEmpty()) {
        p.setRenderHint(QPainter::Antialiasing, false);
        // The selection is drawn solid white, then dashed black over it, so it shows on any
        // colour; shrinking by one pixel keeps the border inside the selected blocks.
        const QRect r(area.left() + selection.x() * s, area.top() + selection.y() * s, selection.width() * s,
                      selection.height() * s);
        p.setPen(QPen(Qt::white, 1, Qt::SolidLine));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

void SymbolCanvas::mousePressEvent(QMouseEvent* e)
{
    const QPoint px = PixelAt(e->position().toPoint());
    // Positions outside the image are passed on as they are. Press and release report the button
    // that changed, moves the set of buttons held.
    if (pressed)
        pressed(px.x(), px.y(), e->button());
}

void SymbolCanvas::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint px = PixelAt(e->position().toPoint());
    if (moved)
        moved(px.x(), px.y(), e->buttons());
}

void SymbolCanvas::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint px = PixelAt(e->position().toPoint());
    if (released)
        released(px.x(), px.y(), e->button());
}

// ---- preview ----

SymbolPreview::SymbolPreview(QWidget* parent) : QWidget(parent)
{
    setFixedSize(72, 72);
}

void SymbolPreview::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(192, 192, 192));
    if (!image || image->empty())
        return;
    // The mask is applied to a copy, so the image pointed to stays unmasked.
    RgbImage shown = *image;
    if (mask && !mask->empty())
        AndMask(shown, *mask);
    // Centred in the fixed 72x72 field; a larger image is cut by the widget's edges.
    p.drawImage((width() - shown.width) / 2, (height() - shown.height) / 2, ToQImage(shown));
}

// ---- swatches and palette ----

ColorSwatch::ColorSwatch(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption)
{
    setFixedSize(64, 40);
    setAccessibleName(caption);
    setToolTip(caption);
    setCursor(Qt::PointingHandCursor);
}

void ColorSwatch::SetColor(Rgb c)
{
    color_ = c;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor c = ToQColor(color_);
    p.fillRect(rect(), c);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 0.8);
    p.setFont(f);
    // The caption is black on light colours and white on dark ones, at 80 percent of the widget's
    // font size.
    p.setPen(c.lightness() > 128 ? Qt::black : Qt::white);
    p.drawText(rect().adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap, caption_);
}

void ColorSwatch::mousePressEvent(QMouseEvent* e)
{
    // Only a left click calls clicked, and only when it is set.
    if (e->button() == Qt::LeftButton && clicked)
        clicked();
}

PaletteView::PaletteView(const QImage& palette, QWidget* parent)
    : QWidget(parent), palette_(palette.isNull() ? QImage() : palette.convertToFormat(QImage::Format_RGB32))
{
    // Each palette pixel is a kCell-square cell; without a palette the widget keeps a 165x88-cell
    // size, painted dark grey, and ignores clicks.
    const QSize s = palette_.isNull() ? QSize(165, 88) : palette_.size();
    setFixedSize(s * kCell);
    setAccessibleName("Palette");
    setToolTip("Left click: primary colour, right click: secondary colour");
    setCursor(Qt::PointingHandCursor);
}

void PaletteView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (palette_.isNull()) {
        p.fillRect(rect(), Qt::darkGray);
        return;
    }
    p.drawImage(rect(), palette_);
}

void PaletteView::mousePressEvent(QMouseEvent* e)
{
    if (palette_.isNull() || !picked)
        return;
    // The click is scaled back to a palette pixel; clicks beyond the picture are ignored, and the
    // colour goes out without its alpha byte together with the pressed button.
    const QPoint pt = e->position().toPoint() / kCell;
    if (!palette_.rect().contains(pt))
        return;
    picked(palette_.pixel(pt) & 0xFFFFFF, e->button());
}

} // namespace cb
