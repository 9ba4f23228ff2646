// The painting tools of the Symbol Editor and their undo steps.

#include "game/battle_state.h"
#include "symbols/pixel_step.h"
#include "symbols/symbol_editor.h"
#include "symbols/symbol_widgets.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QColorDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QStatusBar>
#include <QUndoCommand>

namespace cb
{

namespace
{

// Indexed by settings_.penStyle, which ApplySettings keeps in 0..4. The order follows the names in
// PaintSettings, so index 4, "Clear", is NoPen. DrawShape tests that value to skip the line's end
// pixel.
constexpr Qt::PenStyle kPenStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::NoPen};
// Indexed by settings_.brushStyle, which is clamped to 0..7, in the order of the PaintSettings
// names. For example, 1 ("Clear") gives NoBrush, so a rectangle or ellipse is drawn as an outline
// only.
constexpr Qt::BrushStyle kBrushStyles[] = {Qt::SolidPattern, Qt::NoBrush,      Qt::BDiagPattern,
                                           Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern,
                                           Qt::HorPattern,   Qt::VerPattern};

// True for tools 1 and 3..8. After Grab Color, the editor returns to such a tool. If the tool
// before was Select Region (21), Paste Region (22) or Symbol Text (25), it stays in Grab Color.
bool ReturnsAfterGrab(int mode)
{
    return mode >= kDrawPixels && mode <= kAirBrush && mode != kGrabColor;
}

} // namespace

// Every painting command ends here. The display picture is compared with `before`, and only a real
// change becomes a PixelStep. mergeId is handed on to the step; DrawText passes one id per text
// placement.
void TSymbolEditor::CommitStep(const RgbImage& before, const QString& text, int mergeId)
{
    // A click that changed nothing, such as a fill with the colour already there, adds no undo
    // step and leaves dirty_ unchanged.
    if (before == work_[editZoom_])
        return;
    dirty_ = true;
    undo_.push(new PixelStep(this, editZoom_, before, work_[editZoom_], text, mergeId));
    RefreshView();
    UpdateControls();
}

// Undo and redo bring a picture back here, so it is marked dirty because it may now differ from
// the saved symbol.
void TSymbolEditor::ShowImage(int zoom, const RgbImage& img)
{
    work_[zoom] = img;
    // The picture under any text placement is now stale, so the next DrawText must take a fresh
    // base.
    textActive_ = false;
    dirty_ = true;
    RefreshView();
    UpdateControls();
}

// prevMode_ changes only when the tool really changes, so choosing the same tool twice keeps the
// earlier one for ReturnsAfterGrab.
void TSymbolEditor::SetDrawMode(int mode)
{
    if (mode != kSymbolText)
        LeaveTextMode();
    if (mode != drawMode_)
        prevMode_ = drawMode_;
    drawMode_ = mode;
    // Modes with no button in the group get null here and check nothing.
    if (QAbstractButton* b = tools_->button(mode))
        b->setChecked(true);
    lblMode_->setText("Mode: " + ModeLabel(mode));
    canvas_->selection = {};
    canvas_->update();
    if (mode == kPasteImage && pasteBuffer_.empty())
        statusBar()->showMessage("Nothing to paste yet: select a region or import an image first.", 5000);
    // Entering text mode starts a new placement: text "TXT" at x 0 and half the picture's height.
    // For example, a picture 40 high gives y 20.
    if (mode == kSymbolText && editSym_ >= 0) {
        textActive_ = false;
        // Without the blockers, each setValue/setText would call DrawText with half-set values. It
        // is drawn once below instead.
        const QSignalBlocker bx(udTextX_), by(udTextY_), bt(edText_);
        udTextX_->setValue(0);
        udTextY_->setValue(work_[editZoom_].height / 2);
        edText_->setText("TXT");
        DrawText();
        statusBar()->showMessage("Type the text; click or use the arrow keys to place it.", 5000);
    }
}

// While text is being placed, it is redrawn at once in the new primary colour.
void TSymbolEditor::SetPrimary(Rgb c)
{
    primary_ = PaintableColor(c);
    if (textActive_)
        DrawText();
    UpdateControls();
}

void TSymbolEditor::SetSecondary(Rgb c)
{
    secondary_ = PaintableColor(c);
    UpdateControls();
}

// Only the low 24 bits are kept. The old transparent colour is swapped for the new one in every
// zoom level, so transparent pixels stay transparent.
void TSymbolEditor::SetXColor(Rgb c)
{
    c &= 0xFFFFFF;
    if (c == xColor_)
        return;
    LeaveTextMode();
    for (RgbImage& w : work_)
        ReplaceColor(w, xColor_, c);
    xColor_ = c;
    undo_.clear(); // the old pictures hold the old colour
    RefreshView();
    UpdateControls();
}

// Each field is clamped before use, and grid is copied as it comes. For example, penStyle 9
// becomes 4 and airFlow 0 becomes 1. This keeps kPenStyles and kBrushStyles indexed in range.
void TSymbolEditor::ApplySettings(const PaintSettings& s)
{
    settings_ = s;
    settings_.penWidth = std::clamp(s.penWidth, 1, 255);
    settings_.penStyle = std::clamp(s.penStyle, 0, 4);
    settings_.brushStyle = std::clamp(s.brushStyle, 0, 7);
    settings_.airSize = std::clamp(s.airSize, 1, 64);
    settings_.airFlow = std::clamp(s.airFlow, 1, 50);
    RefreshView();
    UpdateControls();
}

// A cancelled dialog gives an invalid colour, and the current colour is kept.
Rgb TSymbolEditor::PickColor(Rgb current, const QString& title)
{
    const QColor c = QColorDialog::getColor(ToQColor(current), this, title);
    return c.isValid() ? FromQColor(c) : current;
}

// ---- the mouse ----

void TSymbolEditor::CanvasHover(int x, int y)
{
    lblGridCell_->setText(QString("Grid Cell (%1,%2)").arg(x).arg(y));
    // The outline shows where a left click would paste: top-left at the pointer, the size of the
    // buffer.
    if (drawMode_ == kPasteImage && !pasteBuffer_.empty()) {
        canvas_->selection = QRect(x, y, pasteBuffer_.width, pasteBuffer_.height);
        canvas_->update();
    }
}

// Only left and right buttons paint: left with the primary colour, right with the secondary.
// Single-click tools finish inside the switch; the rest fall through and start a stroke.
void TSymbolEditor::CanvasPress(int x, int y, Qt::MouseButton button)
{
    RgbImage& img = work_[editZoom_];
    if (editSym_ < 0 || img.empty() || (button != Qt::LeftButton && button != Qt::RightButton))
        return;
    const bool left = button == Qt::LeftButton;
    const Rgb paint = left ? primary_ : secondary_;
    switch (drawMode_) {
    case kGrabColor:
        if (!img.contains(x, y))
            return;
        (left ? primary_ : secondary_) = PaintableColor(img.rgb(x, y));
        UpdateControls();
        // With Draw as the tool before, a grab switches back to Draw after one click.
        if (ReturnsAfterGrab(prevMode_))
            SetDrawMode(prevMode_);
        return;
    case kFillRegion: {
        const RgbImage before = img;
        FloodFill(img, x, y, paint);
        CommitStep(before, "Region Fill");
        return;
    }
    // The colour to replace is read from the clicked pixel, so a click outside the picture does
    // nothing.
    case kSwitchColor: {
        if (!img.contains(x, y))
            return;
        const RgbImage before = img;
        ReplaceColor(img, img.rgb(x, y), paint);
        CommitStep(before, "Switch Color");
        return;
    }
    case kPasteImage:
        // A right click in paste mode takes back the last undo step, for example a paste just
        // made.
        if (!left) {
            undo_.undo();
        } else if (!pasteBuffer_.empty()) {
            const RgbImage before = img;
            Blit(img, pasteBuffer_, x, y);
            CommitStep(before, "Paste Region");
        }
        return;
    case kSymbolText: {
        // A click moves the text's top-left corner there. The spin boxes are blocked so the text
        // is redrawn once, not twice.
        const QSignalBlocker bx(udTextX_), by(udTextY_);
        udTextX_->setValue(x);
        udTextY_->setValue(y);
        DrawText();
        return;
    }
    default:
        break;
    }
    // The picture before the stroke is kept so the whole drag becomes one undo step on release.
    strokeBase_ = img;
    stroking_ = true;
    strokeButton_ = button;
    pressX_ = lastX_ = x;
    pressY_ = lastY_ = y;
    StrokeAt(x, y, true);
}

void TSymbolEditor::CanvasMove(int x, int y, Qt::MouseButtons)
{
    CanvasHover(x, y);
    // The grid-cell label follows every move, but a move inside the same pixel paints nothing.
    if (!stroking_ || (x == lastX_ && y == lastY_))
        return;
    StrokeAt(x, y, false);
    lastX_ = x;
    lastY_ = y;
}

void TSymbolEditor::CanvasRelease(int x, int y, Qt::MouseButton button)
{
    // A release of the other button, or with no stroke, is ignored. The stroke ends only with its
    // own button.
    if (!stroking_ || button != strokeButton_)
        return;
    stroking_ = false;
    // Select Region commits nothing; the rectangle includes both end pixels. For example, a press
    // at (2,3) and release at (5,1) copies x 2, y 1, 4 wide, 3 high into pasteBuffer_.
    if (drawMode_ == kSelectRegion) {
        // The dragged rectangle, whichever way it was dragged.
        const QRect r = QRect(QPoint(pressX_, pressY_), QPoint(x, y)).normalized();
        pasteBuffer_ = Crop(work_[editZoom_], r.x(), r.y(), r.width(), r.height());
        canvas_->selection = {};
        SetDrawMode(kPasteImage);
        statusBar()->showMessage("Region copied: click where its top-left corner goes.", 5000);
        return;
    }
    // The stroke's label is the tool's name, such as "Draw" or "Line".
    CommitStep(strokeBase_, ModeLabel(drawMode_));
}

// Called for the press (first true) and for each move to a new pixel. The picture is refreshed
// after every call so the stroke shows as it grows.
void TSymbolEditor::StrokeAt(int x, int y, bool first)
{
    RgbImage& img = work_[editZoom_];
    const Rgb pen = strokeButton_ == Qt::LeftButton ? primary_ : secondary_;
    switch (drawMode_) {
    case kDrawPixels:
        // Joined to the last point, so a quick stroke leaves no gaps.
        if (first)
            DrawSegment(img, x, y, x, y, pen);
        else
            DrawSegment(img, lastX_, lastY_, x, y, pen);
        break;
    case kAirBrush:
        // Airbrush is given dice_, so the spray follows that dice's sequence.
        Airbrush(img, x, y, settings_.airSize, settings_.airFlow, pen, dice_);
        break;
    case kSelectRegion:
        canvas_->selection = QRect(QPoint(pressX_, pressY_), QPoint(x, y)).normalized();
        break;
    case kFilledRect:
    case kFilledEllipse:
    case kLineMode:
        // Shapes restart from the picture before the press on each move, so only the latest
        // rectangle, ellipse or line shows.
        img = strokeBase_;
        DrawShape(x, y);
        break;
    default:
        break;
    }
    RefreshView();
}

// The stroke's button picks the colours: left gives a primary pen and secondary fill, right the
// reverse. Pen width and styles come from settings_.
void TSymbolEditor::DrawShape(int x, int y)
{
    RgbImage& img = work_[editZoom_];
    const bool left = strokeButton_ == Qt::LeftButton;
    const Rgb pen = left ? primary_ : secondary_;
    const Rgb brush = left ? secondary_ : primary_;
    QImage view = ImageView(img);
    QPainter p(&view);
    QPen qpen(ToQColor(pen), settings_.penWidth, kPenStyles[settings_.penStyle]);
    qpen.setJoinStyle(Qt::MiterJoin);
    p.setPen(qpen);
    p.setBrush(QBrush(ToQColor(brush), kBrushStyles[settings_.brushStyle]));
    const QRect r = QRect(QPoint(pressX_, pressY_), QPoint(x, y)).normalized();
    // For example, a press at (2,2) and release at (5,4) give r 4x3 and drawn 3x2 from (2,2). A
    // 1-pixel pen then covers x 2..5, y 2..4.
    const QRect drawn(r.x(), r.y(), r.width() - 1, r.height() - 1); // edges on the end pixels
    if (drawMode_ == kFilledRect) {
        p.drawRect(drawn);
    } else if (drawMode_ == kFilledEllipse) {
        p.drawEllipse(drawn);
    } else {
        p.drawLine(pressX_, pressY_, x, y);
        p.end();
        if (settings_.penStyle != 4 && img.contains(x, y))
            img.set(x, y, pen); // the end pixel too
    }
}

// ---- text ----

void TSymbolEditor::DrawText()
{
    // Each call repaints the text from textBase_, the picture under it, so moving or retyping
    // never leaves earlier copies behind. The first call of a placement takes the base and starts
    // a new session.
    if (drawMode_ != kSymbolText || editSym_ < 0)
        return;
    RgbImage& img = work_[editZoom_];
    if (!textActive_) {
        textBase_ = img;
        textActive_ = true;
        ++textSession_;
    }
    img = textBase_;
    QImage view = ImageView(img);
    QPainter p(&view);
    p.setFont(*textFont_);
    p.setPen(ToQColor(primary_));
    // Empty text is drawn as one space.
    const QString text = edText_->text().isEmpty() ? QStringLiteral(" ") : edText_->text();
    // The large rectangle keeps the text from being wrapped or clipped by the rectangle. Only the
    // top-left corner from the spin boxes matters.
    p.drawText(QRect(udTextX_->value(), udTextY_->value(), 4096, 4096), Qt::AlignLeft | Qt::AlignTop, text);
    p.end();
    // One undo step for the whole placement; the step keeps the picture under the text.
    const RgbImage base = textBase_;
    // Pushing the step may run its redo, which can go through ShowImage and clear textActive_.
    // Restoring it keeps later calls in this placement on the same base and session.
    const bool keep = textActive_;
    CommitStep(base, "Symbol Text", 1000 + textSession_);
    textActive_ = keep;
}

// The text already drawn stays in the picture and in its undo step. Only the next DrawText starts
// a new placement with a new base.
void TSymbolEditor::LeaveTextMode()
{
    textActive_ = false;
}

void TSymbolEditor::ChooseTextFont()
{
    bool ok = false;
    QFont f = QFontDialog::getFont(&ok, *textFont_, this, "Font");
    if (!ok)
        return;
    f.setStyleStrategy(QFont::NoAntialias); // only whole pixels of the text colour
    *textFont_ = f;
    // Choosing a font also enters text mode, or redraws the current text in the new font.
    if (drawMode_ != kSymbolText)
        SetDrawMode(kSymbolText);
    else
        DrawText();
}

} // namespace cb
