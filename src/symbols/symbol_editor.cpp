#include "symbols/symbol_editor.h"

#include "game/battle_state.h"
#include "game/file_util.h"
#include "symbols/symbol_widgets.h"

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

namespace
{

struct ToolDef {
    int mode;
    const char* label; // also the mode's name under the tools
    const char* hint;
    const char* name;
    Qt::Key key;
};

constexpr ToolDef kTools[] = {
    {kDrawPixels, "Draw", "Set Draw Mode", "SB_Draw", Qt::Key_D},
    {kGrabColor, "Grab Color", "Grab Color", "SB_Grab", Qt::Key_K},
    {kFilledRect, "Rectangle", "Filled Rectangle", "SB_Rect", Qt::Key_R},
    {kFilledEllipse, "Ellipse", "Filled Ellipse", "SB_Ellipse", Qt::Key_E},
    {kLineMode, "Line", "Set Line Draw Mode", "SB_Line", Qt::Key_L},
    {kFillRegion, "Region Fill", "Fill Region", "SB_Fill", Qt::Key_G},
    {kSwitchColor, "Switch Color", "Switch Color", "SB_Switch", Qt::Key_W},
    {kAirBrush, "AirBrush", "AirBrush", "SB_AirBrush", Qt::Key_A},
    {kSelectRegion, "Select Region", "Select Region", "SB_Select", Qt::Key_S},
    {kPasteImage, "Paste Region", "Paste Image", "SB_Paste", Qt::Key_V},
    {kSymbolText, "Symbol Text", "Add Text To Symbol", "SB_Text", Qt::Key_T},
};

QPushButton* Button(const QString& caption, const char* name, const QString& hint = {})
{
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    b->setAccessibleName(caption);
    if (!hint.isEmpty()) {
        b->setToolTip(hint);
        b->setAccessibleDescription(hint);
    }
    return b;
}

QAction* Item(QMenu* menu, const QString& caption, const char* name, const QKeySequence& key = {})
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!key.isEmpty())
        a->setShortcut(key);
    return a;
}

} // namespace

QString ModeLabel(int mode)
{
    for (const ToolDef& t : kTools)
        if (t.mode == mode)
            return t.label;
    return {};
}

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

    auto* central = new QWidget;
    auto* row = new QHBoxLayout(central);
    row->addWidget(BuildListPanel());

    auto* middle = new QVBoxLayout;
    canvas_ = new SymbolCanvas;
    canvas_->setObjectName("imgDraw");
    canvas_->setAccessibleName("Drawing Area");
    canvas_->emptyPicture = links_.battleIcon;
    canvas_->pressed = [this](int x, int y, Qt::MouseButton b) { CanvasPress(x, y, b); };
    canvas_->moved = [this](int x, int y, Qt::MouseButtons b) { CanvasMove(x, y, b); };
    canvas_->released = [this](int x, int y, Qt::MouseButton b) { CanvasRelease(x, y, b); };
    middle->addWidget(canvas_, 1);
    auto* under = new QHBoxLayout;
    lblSymbol_ = new QLabel;
    lblSymbol_->setObjectName("lblSymbol");
    lblGridCell_ = new QLabel("Grid Cell (0,0)");
    lblGridCell_->setObjectName("lblGridCell");
    lblGridCell_->setMinimumWidth(lblGridCell_->fontMetrics().horizontalAdvance("Grid Cell (000,000)"));
    under->addWidget(lblSymbol_, 1);
    under->addWidget(lblGridCell_);
    middle->addLayout(under);
    row->addLayout(middle, 1);

    paintPanel_ = BuildToolPanel();
    row->addWidget(paintPanel_);
    setCentralWidget(central);
    statusBar()->showMessage("Left button paints with the primary colour, right button with the secondary.");

    connect(&undo_, &QUndoStack::canUndoChanged, this, [this] { UpdateControls(); });
    connect(&undo_, &QUndoStack::canRedoChanged, this, [this] { UpdateControls(); });
    resize(1120, 720);
    SetDrawMode(kDrawPixels);
}

TSymbolEditor::~TSymbolEditor()
{
    delete textFont_;
}

void TSymbolEditor::BuildMenus()
{
    QMenu* file = menuBar()->addMenu("File");
    file->setObjectName("MM_SymFile");
    actSaveSet_ =
        Item(file, "Save Symbol Set", "MM_SaveSymbolSet", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(actSaveSet_, &QAction::triggered, this, [this] { SaveSymbolSetCommand(); });
    file->addSeparator();
    connect(Item(file, "Close", "MM_SymClose", QKeySequence(Qt::CTRL | Qt::Key_W)), &QAction::triggered, this,
            &QWidget::close);

    QMenu* edit = menuBar()->addMenu("Edit");
    edit->setObjectName("MM_SymEdit");
    QAction* undo = Item(edit, "UnDo", "MM_SymUndo", QKeySequence::Undo);
    connect(undo, &QAction::triggered, &undo_, &QUndoStack::undo);
    QAction* redo = Item(edit, "Redo", "MM_SymRedo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    connect(redo, &QAction::triggered, &undo_, &QUndoStack::redo);
    edit->addSeparator();
    connect(Item(edit, "Edit Terrain Symbols", "MM_EditTerrain"), &QAction::triggered, this,
            [this] { EditSet(1); });
    connect(Item(edit, "Edit Unit Symbols", "MM_EditUnits"), &QAction::triggered, this,
            [this] { EditSet(2); });
    edit->addSeparator();
    actFlip_ = Item(edit, "Flip Symbol", "MM_Flip");
    connect(actFlip_, &QAction::triggered, this, &TSymbolEditor::FlipSymbol);
    actMirror_ = Item(edit, "Mirror Symbol", "MM_Mirror");
    connect(actMirror_, &QAction::triggered, this, &TSymbolEditor::MirrorSymbol);
    edit->addSeparator();
    actImportClip_ = Item(edit, "Import Clipboard", "MM_ImportClip", QKeySequence::Paste);
    connect(actImportClip_, &QAction::triggered, this, &TSymbolEditor::ImportClipboard);
    actImportImage_ = Item(edit, "Import Image", "MM_ImportImage", QKeySequence(Qt::CTRL | Qt::Key_I));
    connect(actImportImage_, &QAction::triggered, this, &TSymbolEditor::ImportImage);
    actExport_ = Item(edit, "Export Symbol", "MM_ExportSymbol", QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(actExport_, &QAction::triggered, this, &TSymbolEditor::ExportSymbol);

    QAction* settings = menuBar()->addAction("Settings");
    settings->setObjectName("MM_SymSettings");
    connect(settings, &QAction::triggered, this, &TSymbolEditor::ShowSettings);
}

QWidget* TSymbolEditor::BuildListPanel()
{
    auto* panel = new QWidget;
    panel->setFixedWidth(250);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    lbSymbols_ = new QListWidget;
    lbSymbols_->setObjectName("lbSymbols");
    lbSymbols_->setAccessibleName("Symbols");
    lbSymbols_->setIconSize(QSize(35, 35));
    lbSymbols_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbSymbols_->setTextElideMode(Qt::ElideRight);
    connect(lbSymbols_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (loading_ || row < 0)
            return;
        SelectSymbol(lbSymbols_->item(row)->data(Qt::UserRole).toInt());
    });
    v->addWidget(lbSymbols_, 1);

    auto* nameLabel = new QLabel("Symbol Name");
    edName_ = new QLineEdit;
    edName_->setObjectName("edSymName");
    edName_->setAccessibleName("Symbol Name");
    edName_->setToolTip(
        "The symbol's name; terrain names begin with their category code (01 ground, 02 ...). "
        "Enter saves.");
    nameLabel->setBuddy(edName_);
    connect(edName_, &QLineEdit::textEdited, this, [this] {
        if (!loading_)
            dirty_ = true;
    });
    connect(edName_, &QLineEdit::returnPressed, this, [this] { SaveSymbol(); });
    v->addWidget(nameLabel);
    v->addWidget(edName_);

    auto* grid = new QGridLayout;
    btnNew_ = Button("New", "btnNew", "Add a new symbol to the set");
    btnCopy_ = Button("Copy", "btnCopy", "Add a copy of this symbol to the set");
    btnDelete_ = Button("Delete", "btnDelete", "Symbols are never removed from a set");
    btnUndo_ = Button("UnDo", "btnUndo", "Undo the last painting step (Ctrl+Z)");
    btnRedo_ = Button("Redo", "btnRedo", "Redo the step undone (Ctrl+Shift+Z)");
    btnSave_ = Button("Save", "btnSave", "Save this symbol into the set (Ctrl+S)");
    btnSave_->setShortcut(QKeySequence::Save);
    connect(btnNew_, &QPushButton::clicked, this, &TSymbolEditor::NewSymbol);
    connect(btnCopy_, &QPushButton::clicked, this, &TSymbolEditor::CopySymbolCommand);
    connect(btnDelete_, &QPushButton::clicked, this, &TSymbolEditor::DeleteSymbol);
    connect(btnUndo_, &QPushButton::clicked, &undo_, &QUndoStack::undo);
    connect(btnRedo_, &QPushButton::clicked, &undo_, &QUndoStack::redo);
    connect(btnSave_, &QPushButton::clicked, this, [this] { SaveSymbol(); });
    grid->addWidget(btnNew_, 0, 0);
    grid->addWidget(btnCopy_, 0, 1);
    grid->addWidget(btnDelete_, 0, 2);
    grid->addWidget(btnUndo_, 1, 0);
    grid->addWidget(btnRedo_, 1, 1);
    grid->addWidget(btnSave_, 1, 2);
    v->addLayout(grid);
    return panel;
}

QWidget* TSymbolEditor::BuildToolPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName("pnlPaint");
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);

    auto* toolBox = new QGroupBox("Tools");
    // The tool in use stands out in the highlight colour.
    toolBox->setStyleSheet("QToolButton:checked { background-color: palette(highlight); "
                           "color: palette(highlighted-text); border: 1px solid palette(highlight); "
                           "border-radius: 3px; padding: 3px; }");
    auto* tg = new QGridLayout(toolBox);
    tools_ = new QButtonGroup(this);
    int i = 0;
    for (const ToolDef& t : kTools) {
        auto* b = new QToolButton;
        b->setText(t.label);
        b->setObjectName(t.name);
        b->setAccessibleName(t.label);
        b->setToolTip(QString("%1 (%2)").arg(t.hint, QKeySequence(t.key).toString()));
        b->setCheckable(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        tools_->addButton(b, t.mode);
        tg->addWidget(b, i / 3, i % 3);
        ++i;
        auto* key = new QAction(this);
        key->setShortcut(t.key);
        connect(key, &QAction::triggered, this, [this, m = t.mode] { SetDrawMode(m); });
        addAction(key);
    }
    connect(tools_, &QButtonGroup::idClicked, this, [this](int mode) { SetDrawMode(mode); });
    lblMode_ = new QLabel;
    lblMode_->setObjectName("lblMode");
    tg->addWidget(lblMode_, (i + 2) / 3, 0, 1, 3);
    v->addWidget(toolBox);

    auto* shape = new QHBoxLayout;
    auto* clr = Button("CLR", "btnClear", "Clear to Secondary Color");
    auto* flip = Button("F", "btnFlip", "Flip Image Vertically");
    auto* mirror = Button("M", "btnMirror", "Mirror Image Horizontally");
    auto* hex = Button("Hex Sides", "btnHexSides", "Draw Terrain Hex Side Lines");
    hex->setAccessibleName("Draw Terrain Hex Side Lines");
    for (QPushButton* b : {clr, flip, mirror})
        b->setFixedWidth(44);
    connect(clr, &QPushButton::clicked, this, &TSymbolEditor::ClearToSecondary);
    connect(flip, &QPushButton::clicked, this, &TSymbolEditor::FlipSymbol);
    connect(mirror, &QPushButton::clicked, this, &TSymbolEditor::MirrorSymbol);
    connect(hex, &QPushButton::clicked, this, &TSymbolEditor::DrawHexSideLines);
    shape->addWidget(clr);
    shape->addWidget(flip);
    shape->addWidget(mirror);
    shape->addWidget(hex, 1);
    v->addLayout(shape);

    auto* penRow = new QHBoxLayout;
    auto* penLabel = new QLabel("Pen Width");
    udPenWidth_ = new QSpinBox;
    udPenWidth_->setObjectName("udPenWidth");
    udPenWidth_->setAccessibleName("Pen Width");
    udPenWidth_->setRange(1, 255);
    penLabel->setBuddy(udPenWidth_);
    connect(udPenWidth_, &QSpinBox::valueChanged, this, [this](int w) {
        PaintSettings s = settings_;
        s.penWidth = w;
        ApplySettings(s);
    });
    preview_ = new SymbolPreview;
    preview_->setObjectName("imgPreview");
    preview_->setAccessibleName("Preview");
    preview_->setToolTip("The symbol at its size on the map");
    penRow->addWidget(penLabel);
    penRow->addWidget(udPenWidth_);
    penRow->addStretch(1);
    penRow->addWidget(preview_);
    v->addLayout(penRow);

    v->addWidget(BuildColorPanel());
    v->addStretch(1);
    return panel;
}

QWidget* TSymbolEditor::BuildColorPanel()
{
    auto* box = new QWidget;
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    auto* sw = new QHBoxLayout;
    swPrimary_ = new ColorSwatch("Primary");
    swPrimary_->setObjectName("swPrimary");
    swSecondary_ = new ColorSwatch("Secondary");
    swSecondary_->setObjectName("swSecondary");
    swXColor_ = new ColorSwatch("X - COLOR");
    swXColor_->setObjectName("swXColor");
    swXColor_->setToolTip("The colour that stands for transparency while painting");
    swPrimary_->clicked = [this] { SetPrimary(PickColor(primary_, "Primary Color")); };
    swSecondary_->clicked = [this] { SetSecondary(PickColor(secondary_, "Secondary Color")); };
    swXColor_->clicked = [this] { ShowSettings(); };
    sw->addWidget(swPrimary_);
    sw->addWidget(swSecondary_);
    sw->addStretch(1);
    sw->addWidget(swXColor_);
    v->addLayout(sw);
    palette_ = new PaletteView(links_.palette);
    palette_->setObjectName("imgPalette");
    palette_->picked = [this](Rgb c, Qt::MouseButton b) {
        if (b == Qt::RightButton)
            SetSecondary(c);
        else
            SetPrimary(c);
    };
    v->addWidget(palette_);

    auto* text = new QGroupBox("Symbol Text");
    auto* tg = new QGridLayout(text);
    edText_ = new QLineEdit("TXT");
    edText_->setObjectName("edText");
    edText_->setAccessibleName("Text");
    edText_->setMaxLength(24);
    auto* font = Button("Font", "btnFont", "Font and colour of the text");
    udTextX_ = new QSpinBox;
    udTextX_->setObjectName("udTextX");
    udTextX_->setAccessibleName("Text Left");
    udTextX_->setPrefix("x ");
    udTextY_ = new QSpinBox;
    udTextY_->setObjectName("udTextY");
    udTextY_->setAccessibleName("Text Top");
    udTextY_->setPrefix("y ");
    for (QSpinBox* s : {udTextX_, udTextY_}) {
        s->setRange(-200, 400);
        s->setToolTip("Moves the text one pixel (arrow keys too, in text mode)");
        connect(s, &QSpinBox::valueChanged, this, [this] { DrawText(); });
    }
    connect(edText_, &QLineEdit::textChanged, this, [this] { DrawText(); });
    connect(font, &QPushButton::clicked, this, &TSymbolEditor::ChooseTextFont);
    tg->addWidget(edText_, 0, 0, 1, 2);
    tg->addWidget(font, 0, 2);
    tg->addWidget(udTextX_, 1, 0);
    tg->addWidget(udTextY_, 1, 1);
    v->addWidget(text);
    return box;
}

void TSymbolEditor::UpdateCaption()
{
    const std::string& name = editSet_ == 1 ? b().terrainSetName : b().unitSetName;
    setWindowTitle(QString(editSet_ == 1 ? "Symbol Editor: Terrain " : "Symbol Editor: Units ") +
                   QString::fromStdString(FileNamePart(name)));
}

void TSymbolEditor::UpdateControls()
{
    const SymbolSet& set = SymbolSetOf(b(), editSet_);
    const bool any = set.symCount() > 0 && !bitmaps_[2].empty();
    const bool sym = any && editSym_ >= 0;
    const bool partner = IsPartnerSymbol(editSet_, editSym_);
    lbSymbols_->setEnabled(any);
    paintPanel_->setEnabled(sym);
    canvas_->setEnabled(sym);
    btnNew_->setEnabled(any);
    btnSave_->setEnabled(sym);
    btnCopy_->setEnabled(sym && !partner);
    btnDelete_->setEnabled(sym && !partner && set.symCount() >= 2);
    edName_->setEnabled(sym && !partner);
    btnUndo_->setEnabled(sym && undo_.canUndo());
    btnRedo_->setEnabled(sym && undo_.canRedo());
    for (QAction* a : {actSaveSet_, actImportClip_, actImportImage_, actExport_, actFlip_, actMirror_})
        a->setEnabled(a == actSaveSet_ || a == actImportClip_ || a == actImportImage_ ? any : sym);
    swPrimary_->SetColor(primary_);
    swSecondary_->SetColor(secondary_);
    swXColor_->SetColor(xColor_);
    udPenWidth_->blockSignals(true);
    udPenWidth_->setValue(settings_.penWidth);
    udPenWidth_->blockSignals(false);
}

void TSymbolEditor::RefreshView()
{
    canvas_->image = editSym_ >= 0 ? &work_[editZoom_] : nullptr;
    canvas_->grid = settings_.grid;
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
    if (dirty_ && editSym_ >= 0 && AskSaveWork())
        SaveSymbol();
    editSym_ = -1;
    dirty_ = false;
    undo_.clear();
    e->accept();
}

} // namespace cb
