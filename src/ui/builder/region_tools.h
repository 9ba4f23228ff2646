#pragma once
// The Battle Builder's region of cells: Shift+drag over the map selects a
// rectangle of cells, "Copy Cells" (Ctrl+C) keeps them with what stands on
// them, "Paste Cells" (Ctrl+V) shows the outline of the copy under the mouse
// until a click puts it down (Escape or a right click lets go), and "Mirror
// Left to Right" / "Mirror Top to Bottom" turn the selection over in place.
// Every paste and mirror is one undo step; the status line says what was
// done and what was left out.

#include "editor/map_region.h"

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QPainter;

namespace cb {

class BuilderController;

class RegionTools : public QObject {
    Q_OBJECT
public:
    explicit RegionTools(BuilderController& c);

    void CopyCells();
    void StartPaste();
    void CancelPaste();
    void PasteAt(int cell);
    void Mirror(MirrorAxis axis);
    void ClearSelection();

    const CellRect& selection() const { return sel_; }
    void SetSelection(const CellRect& r);
    bool pasting() const { return pasting_; }
    const RegionCopy& copied() const { return copy_; }
    QMenu* menu() const { return menu_; }
    // What the last command said on the status line.
    const QString& lastReport() const { return report_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void PaintOverlay(QPainter& p);
    void Say(const QString& text);
    bool Editing() const;

    BuilderController& c_;
    QMenu* menu_ = nullptr;
    QAction* copy_a_ = nullptr;
    QAction* paste_a_ = nullptr;
    QAction* mirrorLR_ = nullptr;
    QAction* mirrorTB_ = nullptr;
    QAction* clear_a_ = nullptr;
    CellRect sel_;
    int anchor_ = -1;        // cell where the Shift+drag began; -1 not dragging
    bool pasting_ = false;
    int pasteCell_ = -1;     // cell under the mouse while pasting
    RegionCopy copy_;
    QString report_;
};

} // namespace cb
