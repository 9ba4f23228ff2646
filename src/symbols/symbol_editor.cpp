/*
 * Builds and runs the Symbol Editor window: menus, symbol list, drawing canvas with preview, text
 * and paint panels, and the close handling that guards unsaved work. The canvas reports mouse
 * presses, moves and releases back to the editor through callbacks, and the undo stack's can-undo
 * and can-redo signals refresh the controls. State shared across methods is the edited set
 * (editSet_), the selected symbol (editSym_, -1 for none), the zoom with its working image and
 * mask, and the dirty_ and setUnsaved_ flags. UpdateControls derives the enable state of panels,
 * buttons and actions from it, and RefreshView points canvas and preview at the current working
 * image.
 */
#include "symbols/symbol_editor.h"

#include "game/battle_state.h"
#include "game/file_util.h"
#include "symbols/symbol_widgets.h"
#include "ui/builder/safe_handler.h"
#include "ui/builder/window_helpers.h"
#include "ui/dialogs/message_box3.h"
#include "ui/menu_item.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace cb
{

// The dice are seeded from the clock in milliseconds, so each editor gets its own sequence. The
// text font is 12 pixels and unantialiased, so letters placed into a symbol add no blended edge
// pixels.
TSymbolEditor::TSymbolEditor(QWidget* owner, SymbolEditorLinks links)
    : QMainWindow(owner, Qt::Tool), links_(std::move(links)),
      dice_(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()))
{
    setObjectName("TSymbolEditor");
    setWindowTitle("Symbol Editor");
    textFont_ = new QFont(font());
    textFont_->setPixelSize(12);
    textFont_->setStyleStrategy(QFont::NoAntialias);
    BuildMenus();
    NameMenus(this);

    auto* central = new QWidget;
    auto* row = new QHBoxLayout(central);
    row->addWidget(BuildListPanel());

    auto* middle = new QVBoxLayout;
    canvas_ = new SymbolCanvas;
    canvas_->setObjectName("imgDraw");
    canvas_->setAccessibleName("Drawing Area");
    canvas_->emptyPicture = links_.battleIcon;
    // Canvas events reach the editor through these callbacks, with the button that changed on
    // press and release and the held buttons on moves.
    canvas_->pressed = [this](int x, int y, Qt::MouseButton b) { CanvasPress(x, y, b); };
    canvas_->moved = [this](int x, int y, Qt::MouseButtons b) { CanvasMove(x, y, b); };
    canvas_->released = [this](int x, int y, Qt::MouseButton b) { CanvasRelease(x, y, b); };
    middle->addWidget(canvas_, 1);
    auto* under = new QHBoxLayout;
    lblSymbol_ = new QLabel;
    lblSymbol_->setObjectName("lblSymbol");
    lblGridCell_ = new QLabel("Grid Cell (0,0)");
    lblGridCell_->setObjectName("lblGridCell");
    // The label is as wide as three-digit coordinates need, so the layout does not shift as the
    // pointer moves.
    lblGridCell_->setMinimumWidth(lblGridCell_->fontMetrics().horizontalAdvance("Grid Cell (000,000)"));
    under->addWidget(lblSymbol_, 1);
    under->addWidget(lblGridCell_);
    middle->addLayout(under);
    // The text controls sit under the drawing, which keeps the window short
    // enough for a laptop's screen.
    middle->addWidget(BuildTextPanel());
    row->addLayout(middle, 1);

    paintPanel_ = BuildToolPanel();
    row->addWidget(paintPanel_);
    setCentralWidget(central);
    statusBar()->showMessage("Left button paints with the primary colour, right button with the secondary.");

    // The undo and redo buttons and menu items follow the stack through UpdateControls.
    connect(&undo_, &QUndoStack::canUndoChanged, this, Safely(this, [this] { UpdateControls(); }));
    connect(&undo_, &QUndoStack::canRedoChanged, this, Safely(this, [this] { UpdateControls(); }));
    resize(1120, 660);
    SetDrawMode(kDrawPixels);
    // Closing the program asks about unsaved strokes as closing the editor does.
    if (owner)
        owner->installEventFilter(this);
}

bool TSymbolEditor::eventFilter(QObject* watched, QEvent* e)
{
    // Only the owner's close is handled, and only while the editor is shown with a symbol open and
    // changes pending.
    if (watched == parent() && e->type() == QEvent::Close && isVisible() && (dirty_ || setUnsaved_) &&
        editSym_ >= 0) {
        LeaveTextMode();
        const int answer = AskSaveWorkOrCancel();
        if (answer == kMrCancel) {
            e->ignore(); // the program stays open, strokes and all
            // Returning true consumes the close, so the owner's window never receives it.
            return true;
        }
        if (answer == kMrOk)
            SaveSymbol();
        // After Save or Discard the strokes count as handled, and the event goes on to the base
        // filter so the owner closes.
        dirty_ = false;
    }
    return QMainWindow::eventFilter(watched, e);
}

// textFont_ is a plain allocation owned by the editor and freed here.
TSymbolEditor::~TSymbolEditor()
{
    delete textFont_;
}

// Actions that change with the editor's state are kept in members so UpdateControls can enable
// them. Undo and Redo go straight to the undo stack, Close to QWidget::close, and every other
// handler runs through Safely.
void TSymbolEditor::BuildMenus()
{
    QMenu* file = menuBar()->addMenu("File");
    file->setObjectName("MM_SymFile");
    actSaveSet_ =
        MenuItem(file, "Save Symbol Set", "MM_SaveSymbolSet", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(actSaveSet_, &QAction::triggered, this, Safely(this, [this] { SaveSymbolSetCommand(); }));
    file->addSeparator();
    connect(MenuItem(file, "Close", "MM_SymClose", QKeySequence(Qt::CTRL | Qt::Key_W)), &QAction::triggered, this,
            &QWidget::close);

    QMenu* edit = menuBar()->addMenu("Edit");
    edit->setObjectName("MM_SymEdit");
    actUndo_ = MenuItem(edit, "UnDo", "MM_SymUndo", QKeySequence::Undo);
    connect(actUndo_, &QAction::triggered, &undo_, &QUndoStack::undo);
    actRedo_ = MenuItem(edit, "Redo", "MM_SymRedo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    connect(actRedo_, &QAction::triggered, &undo_, &QUndoStack::redo);
    edit->addSeparator();
    connect(MenuItem(edit, "Edit Terrain Symbols", "MM_EditTerrain"), &QAction::triggered, this,
            Safely(this, [this] { EditSet(1); }));
    connect(MenuItem(edit, "Edit Unit Symbols", "MM_EditUnits"), &QAction::triggered, this,
            Safely(this, [this] { EditSet(2); }));
    edit->addSeparator();
    actFlip_ = MenuItem(edit, "Flip Symbol", "MM_Flip");
    connect(actFlip_, &QAction::triggered, this, Safely(this, &TSymbolEditor::FlipSymbol));
    actMirror_ = MenuItem(edit, "Mirror Symbol", "MM_Mirror");
    connect(actMirror_, &QAction::triggered, this, Safely(this, &TSymbolEditor::MirrorSymbol));
    actSmaller_ = MenuItem(edit, "Make Smaller Sizes", "MM_SmallerSizes", QKeySequence(Qt::CTRL | Qt::Key_M));
    actSmaller_->setToolTip("Draws the symbol's two smaller sizes from this drawing");
    connect(actSmaller_, &QAction::triggered, this, Safely(this, &TSymbolEditor::MakeSmallerSizes));
    edit->addSeparator();
    actImportClip_ = MenuItem(edit, "Import Clipboard", "MM_ImportClip", QKeySequence::Paste);
    connect(actImportClip_, &QAction::triggered, this, Safely(this, &TSymbolEditor::ImportClipboard));
    actImportImage_ = MenuItem(edit, "Import Image", "MM_ImportImage", QKeySequence(Qt::CTRL | Qt::Key_I));
    connect(actImportImage_, &QAction::triggered, this, Safely(this, &TSymbolEditor::ImportImage));
    actExport_ = MenuItem(edit, "Export Symbol", "MM_ExportSymbol", QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(actExport_, &QAction::triggered, this, Safely(this, &TSymbolEditor::ExportSymbol));

    QAction* settings = menuBar()->addAction("Settings");
    settings->setObjectName("MM_SymSettings");
    connect(settings, &QAction::triggered, this, Safely(this, &TSymbolEditor::ShowSettings));
}

void TSymbolEditor::UpdateCaption()
{
    // editSet_ 1 is the terrain set; any other value shows the unit set's name, and only its
    // file-name part.
    const std::string& name = editSet_ == 1 ? b().terrainSetName : b().unitSetName;
    // A "*" while the set holds changes its files lack.
    setWindowTitle(QString(editSet_ == 1 ? "Symbol Editor: Terrain " : "Symbol Editor: Units ") +
                   QString::fromStdString(FileNamePart(name)) + (setUnsaved_ ? " *" : ""));
}

void TSymbolEditor::UpdateControls()
{
    const SymbolSet& set = SymbolSetOf(b(), editSet_);
    // `any` needs a set with symbols and loaded bitmaps at index 2; `sym` also needs a selected
    // symbol. Set-wide controls follow `any`, symbol controls follow `sym`.
    const bool any = set.symCount() > 0 && !bitmaps_[2].empty();
    const bool sym = any && editSym_ >= 0;
    // Partner symbols can be painted but neither copied nor renamed.
    const bool partner = IsPartnerSymbol(editSet_, editSym_);
    lbSymbols_->setEnabled(any);
    paintPanel_->setEnabled(sym);
    canvas_->setEnabled(sym);
    btnNew_->setEnabled(any);
    btnSave_->setEnabled(sym);
    btnCopy_->setEnabled(sym && !partner);
    // Maps and battles name symbols by their place in the set, so none is
    // ever removed: "Delete" stays greyed and its hint says why.
    btnDelete_->setEnabled(false);
    const DeleteRefusal refusal = DeleteSymbolRefusal(editSet_, editSet_ == 1 ? b().terrainSetName : b().unitSetName);
    btnDelete_->setToolTip(
        QString::fromStdString(refusal.text.empty() ? "Symbols cannot be removed from a symbol set" : refusal.text) +
        ": paint over one you no longer need");
    edName_->setEnabled(sym && !partner);
    btnUndo_->setEnabled(sym && undo_.canUndo());
    btnRedo_->setEnabled(sym && undo_.canRedo());
    actUndo_->setEnabled(btnUndo_->isEnabled());
    actRedo_->setEnabled(btnRedo_->isEnabled());
    for (QAction* a :
         {actSaveSet_, actImportClip_, actImportImage_, actExport_, actFlip_, actMirror_, actSmaller_})
        a->setEnabled(a == actSaveSet_ || a == actImportClip_ || a == actImportImage_ ? any : sym);
    swPrimary_->SetColor(primary_);
    swSecondary_->SetColor(secondary_);
    swXColor_->SetColor(xColor_);
    // Signals are blocked so showing the stored pen width does not emit valueChanged back into the
    // editor.
    udPenWidth_->blockSignals(true);
    udPenWidth_->setValue(settings_.penWidth);
    udPenWidth_->blockSignals(false);
}

void TSymbolEditor::RefreshView()
{
    // Canvas and preview share the working image of the current zoom, and both show nothing
    // without a selected symbol.
    canvas_->image = editSym_ >= 0 ? &work_[editZoom_] : nullptr;
    canvas_->grid = settings_.grid;
    // The hex outline appears only when a mask exists for this zoom, sized to the working image
    // and the set's grid type.
    canvas_->outline =
        editSym_ >= 0 && !masks_[editZoom_].empty()
            ? HexOutline(SymbolSetOf(b(), editSet_).gridType, work_[editZoom_].width, work_[editZoom_].height)
            : std::vector<Segment>{};
    preview_->image = canvas_->image;
    preview_->mask = &masks_[editZoom_];
    canvas_->update();
    preview_->update();
}

void TSymbolEditor::keyPressEvent(QKeyEvent* e)
{
    // In text mode the arrow keys nudge the text one pixel through the position spin boxes instead
    // of reaching the window; other keys go on to the base class.
    if (drawMode_ == kSymbolText && textActive_) {
        const int dx = e->key() == Qt::Key_Left ? -1 : e->key() == Qt::Key_Right ? 1 : 0;
        const int dy = e->key() == Qt::Key_Up ? -1 : e->key() == Qt::Key_Down ? 1 : 0;
        if (dx || dy) {
            udTextX_->setValue(udTextX_->value() + dx);
            udTextY_->setValue(udTextY_->value() + dy);
            return;
        }
    }
    QMainWindow::keyPressEvent(e);
}

void TSymbolEditor::closeEvent(QCloseEvent* e)
{
    LeaveTextMode();
    if ((dirty_ || setUnsaved_) && editSym_ >= 0) {
        const int answer = AskSaveWorkOrCancel();
        // Cancel returns before any state is touched.
        if (answer == kMrCancel) {
            e->ignore(); // the editor stays open with the strokes unsaved
            return;
        }
        if (answer == kMrOk)
            SaveSymbol();
    }
    // Once the close is accepted the editor is reset: no pending strokes, the set as its files
    // hold it, no symbol selected and an empty undo history, so reopening starts fresh.
    dirty_ = false;
    RevertUnsavedSet(); // a set left unsaved is shown as its files hold it
    editSym_ = -1;
    undo_.clear();
    e->accept();
}

} // namespace cb
