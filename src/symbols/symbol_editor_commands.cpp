// The Symbol Editor's commands on the whole symbol: clear, flip, mirror, the
// hex side lines and the smaller sizes drawn from the large one.

#include "game/battle_state.h"
#include "symbols/pixel_step.h"
#include "symbols/symbol_editor.h"

#include <QImage>
#include <QStatusBar>

namespace cb
{

void TSymbolEditor::ClearToSecondary()
{
    if (editSym_ < 0)
        return;
    LeaveTextMode();
    const RgbImage before = work_[editZoom_];
    FillRect(work_[editZoom_], 0, 0, before.width, before.height, secondary_);
    CommitStep(before, "Clear");
}

void TSymbolEditor::FlipSymbol()
{
    if (editSym_ < 0)
        return;
    LeaveTextMode();
    const RgbImage before = work_[editZoom_];
    FlipVertical(work_[editZoom_]);
    CommitStep(before, "Flip Symbol");
}

void TSymbolEditor::MirrorSymbol()
{
    if (editSym_ < 0)
        return;
    LeaveTextMode();
    const RgbImage before = work_[editZoom_];
    MirrorHorizontal(work_[editZoom_]);
    CommitStep(before, "Mirror Symbol");
}

void TSymbolEditor::MakeSmallerSizes()
{
    if (editSym_ < 0)
        return;
    LeaveTextMode();
    // The drawing with its transparent pixels clear, scaled smoothly; what
    // comes out mostly clear is transparent again.
    const RgbImage& big = work_[editZoom_];
    QImage src(big.width, big.height, QImage::Format_ARGB32);
    for (int y = 0; y < big.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(src.scanLine(y));
        for (int x = 0; x < big.width; ++x) {
            const Rgb c = big.rgb(x, y);
            line[x] = c == xColor_ || c == kBlack ? 0u : 0xFF000000u | c;
        }
    }
    auto* step = new QUndoCommand("Smaller Sizes");
    for (int z = 0; z < editZoom_; ++z) {
        RgbImage& small = work_[z];
        if (small.empty())
            continue;
        const QImage scaled =
            src.scaled(small.width, small.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_ARGB32);
        RgbImage out(small.width, small.height);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) {
                const QRgb p = scaled.pixel(x, y);
                out.set(x, y, qAlpha(p) < 128 ? xColor_ : PaintableColor(p & 0xFFFFFF));
            }
        if (!masks_[z].empty())
            AndMask(out, masks_[z]);
        new PixelStep(this, z, small, out, "Smaller Sizes", -1, step);
        small = std::move(out);
    }
    dirty_ = true;
    undo_.push(step); // its steps' first redo is skipped: the pictures are already in place
    RefreshView();
    UpdateControls();
    statusBar()->showMessage("The two smaller sizes were drawn from this drawing; Save keeps them.", 5000);
}

void TSymbolEditor::DrawHexSideLines()
{
    if (editSym_ < 0)
        return;
    LeaveTextMode();
    RgbImage& img = work_[editZoom_];
    const RgbImage before = img;
    for (const Segment& s : HexOutline(SymbolSetOf(b(), editSet_).gridType, img.width, img.height))
        DrawSegment(img, s.x0, s.y0, s.x1, s.y1, primary_);
    CommitStep(before, "Hex Side Lines");
}

} // namespace cb
