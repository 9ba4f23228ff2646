#pragma once
// The Symbol Editor's own controls: the enlarged drawing area, the 1:1
// preview, colour swatches and the palette, and the bridge between the
// core's pixel images and QImage.

#include "editor/symbol_pixels.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

namespace cb
{

// A QImage that paints straight into `img` (valid while `img` is unchanged in size).
QImage ImageView(RgbImage& img);
// A copy of `img` as a QImage, and back (any QImage; alpha is dropped).
QImage ToQImage(const RgbImage& img);
RgbImage FromQImage(const QImage& img);
// A picture imported into the paste buffer: black made kNearBlack so it
// stays visible, and every pixel more than half transparent made
// `transparent` (the colour that stands for transparency while editing).
RgbImage ImportedPicture(const QImage& img, Rgb transparent);
QColor ToQColor(Rgb c);
Rgb FromQColor(const QColor& c);

// The symbol enlarged so it fills the area, with a pixel grid and the hex
// outline over it. Mouse positions go out as image pixels.
class SymbolCanvas : public QWidget
{
    Q_OBJECT
  public:
    explicit SymbolCanvas(QWidget* parent = nullptr);

    const RgbImage* image = nullptr;
    bool grid = true;
    std::vector<Segment> outline; // the hex of the set, in image pixels
    QImage emptyPicture;          // shown when there is nothing to edit
    QRect selection;              // a region being selected or pasted, in image pixels
    std::function<void(int x, int y, Qt::MouseButton b)> pressed;
    std::function<void(int x, int y, Qt::MouseButtons b)> moved;
    std::function<void(int x, int y, Qt::MouseButton b)> released;

    // The largest whole magnification at which the image fits.
    int Scale() const;
    // Image pixel under a widget position (may lie outside the image).
    QPoint PixelAt(QPoint pos) const;
    // Widget position of the centre of an image pixel.
    QPoint PointOf(int x, int y) const;

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    QPoint Origin() const;
    void Enlarge(int s);
    QImage enlarged_;
};

// The symbol at its real size, outside the hex shown transparent (black).
class SymbolPreview : public QWidget
{
    Q_OBJECT
  public:
    explicit SymbolPreview(QWidget* parent = nullptr);
    const RgbImage* image = nullptr;
    const HexMask* mask = nullptr;

  protected:
    void paintEvent(QPaintEvent* e) override;
};

// A colour field; a click asks for a new colour.
class ColorSwatch : public QWidget
{
    Q_OBJECT
  public:
    ColorSwatch(const QString& caption, QWidget* parent = nullptr);
    void SetColor(Rgb c);
    std::function<void()> clicked;

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

  private:
    QString caption_;
    Rgb color_ = 0;
};

// The palette picture, one colour per cell; left click picks the primary
// colour, right click the secondary.
class PaletteView : public QWidget
{
    Q_OBJECT
  public:
    PaletteView(const QImage& palette, QWidget* parent = nullptr);
    std::function<void(Rgb c, Qt::MouseButton b)> picked;
    static constexpr int kCell = 2;

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

  private:
    QImage palette_;
};

} // namespace cb
