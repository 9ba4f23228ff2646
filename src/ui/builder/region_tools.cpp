/*
 * Adds the Builder's "Cells" menu and handles the map's mouse and keys for selecting, copying,
 * pasting and mirroring a rectangle of cells. The constructor filters events of both the map view
 * and the main window and sets the view's overlay painter, so eventFilter drives the Shift+drag
 * selection (anchor_, sel_) and the paste placement (pasting_, pasteCell_), and PaintOverlay draws
 * both. A copy is kept in copy_. Each paste and mirror runs inside one EditHistory::apply call
 * with kRegionParts, and every command checks Editing() first.
 */
#include "ui/builder/region_tools.h"

#include "ui/builder/builder_controller.h"
#include "ui/builder/edit_history.h"
#include "ui/builder/safe_handler.h"
#include "ui/game_text.h"
#include "ui/main_window.h"
#include "ui/map_geometry.h"
#include "ui/map_view.h"

#include <QAction>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace cb {

namespace {

// The snapshot parts a paste or mirror records for undo: cells, units, map texts and settings,
// since a region carries what stands on it.
constexpr unsigned kRegionParts = kSnapCells | kSnapUnits | kSnapMapTexts | kSnapSettings;

// The outline of a cell's box on the view, as the layout draws the cell.
QPolygonF CellShape(int grid, const PixelRect& r)
{
    const double x = r.x, y = r.y, w = r.w, h = r.h;
    QPolygonF p;
    // Grid type 2: six corners with points at the top and bottom middle and slanted edges a fifth
    // of the height; a 50 x 50 box at y = 0 gets its side corners at y 10 and 40.
    if (grid == 2) {
        const double k = h / 5.0;
        p << QPointF(x + w / 2, y) << QPointF(x + w, y + k) << QPointF(x + w, y + h - k) << QPointF(x + w / 2, y + h)
          << QPointF(x, y + h - k) << QPointF(x, y + k);
    } else if (grid == 1) {
        // Grid type 1: points at the left and right middle, the top and bottom edges inset by a
        // fifth of the width on each side.
        const double j = w / 5.0;
        p << QPointF(x + j, y) << QPointF(x + w - j, y) << QPointF(x + w, y + h / 2) << QPointF(x + w - j, y + h)
          << QPointF(x + j, y + h) << QPointF(x, y + h / 2);
    } else {
        // Any other grid type outlines the box itself.
        p << QPointF(x, y) << QPointF(x + w, y) << QPointF(x + w, y + h) << QPointF(x, y + h);
    }
    return p;
}

void PaintCells(QPainter& p, const BattleState& b, const std::vector<int>& cells, const QColor& colour, bool dashed)
{
    if (cells.empty())
        return;
    QPainterPath path;
    // Winding fill fills the overlapping cell outlines as one area; with odd-even filling, the
    // overlaps would be left as holes.
    path.setFillRule(Qt::WindingFill);
    for (int cell : cells) {
        const PixelRect r = CellViewBox(b, cell);
        // A cell whose view box has no width adds nothing to the outline.
        if (r.w > 0)
            path.addPolygon(CellShape(b.terrainSet.gridType, r));
    }
    path.closeSubpath();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QColor fill = colour;
    // The fill is the colour at alpha 60 of 255, so the map shows through.
    fill.setAlpha(60);
    p.fillPath(path, fill);
    QPen pen(colour, 2.0, dashed ? Qt::DashLine : Qt::SolidLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // simplified() merges the overlapping cell polygons, so the pen draws the region's outer
    // border rather than every cell's edge.
    p.drawPath(path.simplified());
    p.restore();
}

} // namespace

// Parented to the controller, so it lives as long as the controller does.
RegionTools::RegionTools(BuilderController& c) : QObject(&c), c_(c)
{
    setObjectName("RegionTools");
    MainWindow& w = c_.window();
    QMenu* builder = w.menus().builder;
    menu_ = new QMenu("Cells", builder);
    menu_->setObjectName("MM_Cells");
    menu_->setAccessibleName("Cells");
    menu_->setWindowTitle("Cells");
    menu_->setToolTipsVisible(true);
    // After "Map/Terrain".
    {
        const QList<QAction*> items = builder->actions();
        const int at = static_cast<int>(items.indexOf(w.menus().mapTerrain->menuAction()));
        // The menu goes before the action that follows Map/Terrain; if Map/Terrain isn't found or
        // is last, inserting before nullptr appends the menu at the end.
        builder->insertMenu(at >= 0 && at + 1 < items.size() ? items[at + 1] : nullptr, menu_);
    }
    auto item = [&](const char* caption, const char* name, const QKeySequence& key, const char* tip) {
        QAction* a = menu_->addAction(caption);
        a->setObjectName(name);
        a->setShortcut(key);
        a->setToolTip(tip);
        return a;
    };
    copy_a_ = item("Copy Cells", "MM_CopyCells", QKeySequence::Copy,
                   "Copy the selected cells with what stands on them (select: Shift+drag over the map)");
    paste_a_ = item("Paste Cells", "MM_PasteCells", QKeySequence::Paste,
                    "Put the copied cells down where you click next (Escape: let go)");
    menu_->addSeparator();
    mirrorLR_ = item("Mirror Left to Right", "MM_MirrorLR", QKeySequence(Qt::CTRL | Qt::Key_M),
                     "Turn the selected cells over from left to right");
    mirrorTB_ = item("Mirror Top to Bottom", "MM_MirrorTB", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M),
                     "Turn the selected cells over from top to bottom");
    menu_->addSeparator();
    clear_a_ = item("Clear Selection", "MM_ClearCells", QKeySequence(), "Select no cells");
    connect(copy_a_, &QAction::triggered, this, Safely(this, [this] { CopyCells(); }));
    connect(paste_a_, &QAction::triggered, this, Safely(this, [this] { StartPaste(); }));
    connect(mirrorLR_, &QAction::triggered, this, Safely(this, [this] { Mirror(MirrorAxis::LeftRight); }));
    connect(mirrorTB_, &QAction::triggered, this, Safely(this, [this] { Mirror(MirrorAxis::TopBottom); }));
    connect(clear_a_, &QAction::triggered, this, Safely(this, [this] { ClearSelection(); }));
    // While the menu is open, copy and mirror need an editable battle and a selection, paste needs
    // an editable battle and a copy, and clear needs only a selection.
    connect(menu_, &QMenu::aboutToShow, this, [this] {
        const bool editing = Editing();
        copy_a_->setEnabled(editing && !sel_.empty());
        paste_a_->setEnabled(editing && !copy_.empty());
        mirrorLR_->setEnabled(editing && !sel_.empty());
        mirrorTB_->setEnabled(editing && !sel_.empty());
        clear_a_->setEnabled(!sel_.empty());
    });
    // When the menu hides, every action is enabled again so its shortcut keeps working; CopyCells,
    // StartPaste and Mirror each repeat the Editing check themselves.
    connect(menu_, &QMenu::aboutToHide, this, [this] {
        for (QAction* a : menu_->actions())
            a->setEnabled(true);
    });
    // Another battle: nothing of this one stays selected (the copy stays,
    // to be pasted into the next battle).
    connect(&c_.history(), &EditHistory::cleared, this, [this] {
        CancelPaste();
        ClearSelection();
    });
    // The main window's events bring Escape during a paste; the map view's bring the mouse.
    w.mapView()->installEventFilter(this);
    w.installEventFilter(this);
    w.mapView()->overlay = [this](QPainter& p) { PaintOverlay(p); };
}

bool RegionTools::Editing() const
{
    const BattleState& b = c_.window().battle();
    // Editing needs the EDIT mode, a map with cells and orders that aren't locked.
    return b.opMode == "EDIT" && !b.cells.empty() && !c_.window().OrdersLocked();
}

void RegionTools::Say(const QString& text)
{
    // report_ keeps the text for lastReport() as well as sending it to the prompt.
    report_ = text;
    c_.SetPrompt(text);
}

void RegionTools::SetSelection(const CellRect& r)
{
    sel_ = r;
    c_.window().mapView()->update();
}

void RegionTools::ClearSelection()
{
    // Dropping the anchor also ends a Shift+drag in progress.
    anchor_ = -1;
    SetSelection(CellRect{});
}

void RegionTools::CopyCells()
{
    if (!Editing())
        return;
    BattleState& b = c_.window().battle();
    // With no cells in the selection, the copy is refused and copy_ keeps what it held.
    if (RectCells(b, sel_).empty()) {
        Say("Select the cells to copy first: hold Shift and drag over the map.");
        return;
    }
    copy_ = CopyRegion(b, sel_);
    const int units = static_cast<int>(copy_.units.size());
    // A 3 x 2 copy holding one unit reads "Copied 3 x 2 cells with 1 unit."; with no units the
    // unit part is left out.
    Say(QString("Copied %1 x %2 cells%3. Paste Cells (Ctrl+V), then click where their top left corner goes.")
            .arg(copy_.cols)
            .arg(copy_.rows)
            .arg(units > 0 ? QString(" with %1 unit%2").arg(units).arg(units == 1 ? "" : "s") : QString()));
}

void RegionTools::StartPaste()
{
    if (!Editing())
        return;
    if (copy_.empty()) {
        Say("Nothing has been copied: select cells with Shift+drag and copy them (Ctrl+C) first.");
        return;
    }
    pasting_ = true;
    MapView* view = c_.window().mapView();
    const QPoint at = view->mapFromGlobal(QCursor::pos());
    // If the cursor is already over the view, the outline shows at once; otherwise pasteCell_ is
    // -1 and nothing is drawn until the mouse moves over the map.
    pasteCell_ = view->rect().contains(at) ? PixelToCell(c_.window().battle(), at.x(), at.y()) : -1;
    Say("PASTE: Click the cell for the top left corner of the copied cells (Escape: let go).");
    view->update();
}

void RegionTools::CancelPaste()
{
    if (!pasting_)
        return;
    pasting_ = false;
    pasteCell_ = -1;
    // Puts back the prompt of no tool, replacing the PASTE instruction.
    c_.SetPrompt(kNoToolPrompt);
    c_.window().mapView()->update();
}

void RegionTools::PasteAt(int cell)
{
    BattleState& b = c_.window().battle();
    // Paste mode ends before the checks, so a refused paste also drops the outline; copy_ stays
    // for another paste.
    pasting_ = false;
    pasteCell_ = -1;
    if (!Editing() || !ValidCell(b, cell) || copy_.empty()) {
        c_.window().mapView()->update();
        return;
    }
    RegionReport rep;
    // The whole paste is one undo step; rep collects what the paste reports for the status line.
    c_.history().apply("Paste Cells", kRegionParts, [&] { rep = PasteRegion(b, copy_, cell); });
    // The pasted cells become the selection: ready to be mirrored.
    const CellRect at = PasteRect(b, copy_, cell);
    SetSelection(at);
    c_.Redraw();
    Say(GameText(RegionReportText(rep, false)));
}

void RegionTools::Mirror(MirrorAxis axis)
{
    if (!Editing())
        return;
    BattleState& b = c_.window().battle();
    if (RectCells(b, sel_).empty()) {
        Say("Select the cells to mirror first: hold Shift and drag over the map.");
        return;
    }
    RegionReport rep;
    // The mirror works in place on sel_, and the selection stays as it was.
    c_.history().apply(axis == MirrorAxis::LeftRight ? "Mirror Left to Right" : "Mirror Top to Bottom", kRegionParts,
                       [&] { rep = MirrorRegion(b, sel_, axis); });
    c_.Redraw();
    Say(GameText(RegionReportText(rep, true)));
}

bool RegionTools::eventFilter(QObject* watched, QEvent* e)
{
    MainWindow& w = c_.window();
    const QEvent::Type t = e->type();
    // From the main window only Escape during a paste is taken; every other event goes on.
    if (watched == &w) {
        if (t == QEvent::KeyPress && pasting_ && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            CancelPaste();
            return true;
        }
        return false;
    }
    if (watched != w.mapView())
        return false;
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseMove && t != QEvent::MouseButtonRelease)
        return false;
    auto* m = static_cast<QMouseEvent*>(e);
    BattleState& b = w.battle();
    const QPoint pt = m->position().toPoint();
    // Outside editing, a drag in progress is dropped and the map gets the mouse as usual.
    if (!Editing()) {
        anchor_ = -1;
        return false;
    }
    // The code below treats a negative cell as no cell under the mouse.
    const int cell = PixelToCell(b, pt.x(), pt.y());
    if (pasting_) {
        // Moves during a paste aren't eaten, so the map's hover still follows the mouse; only a
        // change of cell repaints.
        if (t == QEvent::MouseMove) {
            if (cell != pasteCell_) {
                pasteCell_ = cell;
                w.mapView()->update();
            }
            return false;
        }
        if (t == QEvent::MouseButtonPress) {
            // The paste runs through RunHandler because an event filter isn't a Safely-connected
            // slot; an error is reported and the press is still eaten.
            RunHandler(this, [&] {
                if (m->button() == Qt::LeftButton)
                    PasteAt(cell);
                else
                    CancelPaste();
            });
            return true;
        }
        // The release that ends a paste click is eaten too, so the map never gets half a click.
        return t == QEvent::MouseButtonRelease;
    }
    // Shift with a left press starts a one-cell selection; a press off the map is eaten without
    // changing anything.
    if (t == QEvent::MouseButtonPress && m->button() == Qt::LeftButton && (m->modifiers() & Qt::ShiftModifier)) {
        if (cell < 0)
            return true;
        anchor_ = cell;
        SetSelection(RectBetween(b, cell, cell));
        return true;
    }
    if (anchor_ >= 0 && t == QEvent::MouseMove) {
        // The selection follows only while both ends are valid cells.
        if (cell >= 0 && ValidCell(b, anchor_))
            SetSelection(RectBetween(b, anchor_, cell));
        return false; // the hover line follows the mouse as ever
    }
    if (anchor_ >= 0 && t == QEvent::MouseButtonRelease) {
        if (cell >= 0 && ValidCell(b, anchor_))
            SetSelection(RectBetween(b, anchor_, cell));
        // The release ends the drag and reports the size: dragging to the cell two columns right
        // and one row down gives 3 x 2, since RectBetween includes both ends.
        anchor_ = -1;
        Say(QString("Selected %1 x %2 cells: Copy Cells (Ctrl+C), Mirror Left to Right (Ctrl+M) or Top to "
                    "Bottom (Ctrl+Shift+M).")
                .arg(sel_.cols)
                .arg(sel_.rows));
        return true;
    }
    return false;
}

void RegionTools::PaintOverlay(QPainter& p)
{
    const BattleState& b = c_.window().battle();
    // Outside EDIT or without a map nothing is drawn, but the selection is kept.
    if (b.opMode != "EDIT" || b.cells.empty())
        return;
    // The selection is drawn solid blue; the paste outline goes over it in dashed orange.
    PaintCells(p, b, RectCells(b, sel_), QColor(40, 110, 230), false);
    if (pasting_ && ValidCell(b, pasteCell_))
        PaintCells(p, b, PasteCells(b, copy_, pasteCell_), QColor(235, 140, 20), true);
}

} // namespace cb
