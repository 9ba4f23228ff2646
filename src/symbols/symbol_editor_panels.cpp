// The Symbol Editor's panels: the symbol list with its buttons, the tools,
// the colours and the text controls.

#include "symbols/symbol_editor.h"
#include "symbols/symbol_widgets.h"
#include "ui/builder/cp1252_text.h"
#include "ui/builder/safe_handler.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace cb
{

namespace
{

// One row per tool. mode is both the button's id and the shortcut's target, label is shown on the
// button and by ModeLabel, name is the object name, and key is the one-key shortcut.
struct ToolDef {
    int mode;
    const char* label; // also the mode's name under the tools
    const char* hint;
    const char* name;
    Qt::Key key;
};

// The order here is the order of the buttons, three to a row. ModeLabel also searches this table.
constexpr ToolDef kTools[] = {
    {kDrawPixels, "Draw", "Set draw mode", "SB_Draw", Qt::Key_D},
    {kGrabColor, "Grab Color", "Grab color", "SB_Grab", Qt::Key_K},
    {kFilledRect, "Rectangle", "Filled rectangle", "SB_Rect", Qt::Key_R},
    {kFilledEllipse, "Ellipse", "Filled ellipse", "SB_Ellipse", Qt::Key_E},
    {kLineMode, "Line", "Set line draw mode", "SB_Line", Qt::Key_L},
    {kFillRegion, "Region Fill", "Fill region", "SB_Fill", Qt::Key_G},
    {kSwitchColor, "Switch Color", "Switch color", "SB_Switch", Qt::Key_W},
    {kAirBrush, "AirBrush", "Airbrush", "SB_AirBrush", Qt::Key_A},
    {kSelectRegion, "Select Region", "Select region", "SB_Select", Qt::Key_S},
    {kPasteImage, "Paste Region", "Paste image", "SB_Paste", Qt::Key_V},
    {kSymbolText, "Symbol Text", "Add text to symbol", "SB_Text", Qt::Key_T},
};

// The caption doubles as the accessible name. A hint, when given, is both tooltip and accessible
// description.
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

} // namespace

// A linear search of kTools. A mode not in the table gives an empty label, so the mode label reads
// just "Mode: ".
QString ModeLabel(int mode)
{
    for (const ToolDef& t : kTools)
        if (t.mode == mode)
            return t.label;
    return {};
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
    // Each row carries its symbol number in Qt::UserRole, so row and symbol number may differ.
    // Changes made while loading_, or the -1 of an emptied list, do not select anything.
    connect(lbSymbols_, &QListWidget::currentRowChanged, this, Safely(this, [this](int row) {
        if (loading_ || row < 0)
            return;
        SelectSymbol(lbSymbols_->item(row)->data(Qt::UserRole).toInt());
    }));
    v->addWidget(lbSymbols_, 1);

    auto* nameLabel = new QLabel("Symbol Name");
    edName_ = new QLineEdit;
    edName_->setObjectName("edSymName");
    edName_->setAccessibleName("Symbol Name");
    RestrictToCp1252(edName_); // the set's file keeps names as Windows-1252
    // Typing stops at the longest name a set keeps; a longer pasted name is
    // cut there, and the status bar says so.
    edName_->setMaxLength(static_cast<int>(kMaxSymbolNameBytes));
    edName_->setToolTip(
        "The symbol's name; terrain names begin with their category code (01 ground, 02 ...). "
        "Enter saves.");
    nameLabel->setBuddy(edName_);
    // textEdited fires only for the user's edits, not setText, so showing a symbol's name does not
    // mark it dirty.
    connect(edName_, &QLineEdit::textEdited, this, Safely(this, [this](const QString& text) {
        if (loading_)
            return;
        dirty_ = true;
        // The message appears once the name reaches the length limit, whether by typing or by a
        // paste that was cut.
        if (text.size() >= edName_->maxLength())
            statusBar()->showMessage(QString("Symbol names are at most %1 characters long.").arg(edName_->maxLength()),
                                     5000);
    }));
    // Enter in the name field saves the symbol, the same as the Save button.
    connect(edName_, &QLineEdit::returnPressed, this, Safely(this, [this] { SaveSymbol(); }));
    v->addWidget(nameLabel);
    v->addWidget(edName_);

    auto* grid = new QGridLayout;
    btnNew_ = Button("New", "btnNew", "Add a new symbol to the set");
    btnCopy_ = Button("Copy", "btnCopy", "Add a copy of this symbol to the set");
    // Only the caption and tooltip are set here; no handler is connected.
    btnDelete_ = Button("Delete", "btnDelete", "Symbols are never removed from a set");
    btnUndo_ = Button("UnDo", "btnUndo", "Undo the last painting step (Ctrl+Z)");
    btnRedo_ = Button("Redo", "btnRedo", "Redo the step undone (Ctrl+Shift+Z)");
    btnSave_ = Button("Save", "btnSave", "Save this symbol into the set (Ctrl+S)");
    btnSave_->setShortcut(QKeySequence::Save);
    connect(btnNew_, &QPushButton::clicked, this, Safely(this, &TSymbolEditor::NewSymbol));
    connect(btnCopy_, &QPushButton::clicked, this, Safely(this, &TSymbolEditor::CopySymbolCommand));
    // Undo and redo go straight to the stack, not through Safely.
    connect(btnUndo_, &QPushButton::clicked, &undo_, &QUndoStack::undo);
    connect(btnRedo_, &QPushButton::clicked, &undo_, &QUndoStack::redo);
    connect(btnSave_, &QPushButton::clicked, this, Safely(this, [this] { SaveSymbol(); }));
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
    // Button ids are the mode numbers, so SetDrawMode finds the button for a mode with
    // tools_->button(mode).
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
        // Row i/3, column i%3. For example, Select Region is the ninth entry (i 8), so it goes to
        // row 2, column 2.
        tg->addWidget(b, i / 3, i % 3);
        ++i;
        // Each tool's key is a window action, so a single key such as R picks Rectangle while the
        // window has focus.
        auto* key = new QAction(this);
        key->setShortcut(t.key);
        connect(key, &QAction::triggered, this, Safely(this, [this, m = t.mode] { SetDrawMode(m); }));
        addAction(key);
    }
    connect(tools_, &QButtonGroup::idClicked, this, Safely(this, [this](int mode) { SetDrawMode(mode); }));
    lblMode_ = new QLabel;
    lblMode_->setObjectName("lblMode");
    // The label goes on the row after the last tool row. With 11 tools, (11+2)/3 = 4, below rows
    // 0..3.
    tg->addWidget(lblMode_, (i + 2) / 3, 0, 1, 3);
    v->addWidget(toolBox);

    auto* shape = new QHBoxLayout;
    auto* clr = Button("CLR", "btnClear", "Clear to secondary color");
    auto* flip = Button("F", "btnFlip", "Flip image vertically");
    auto* mirror = Button("M", "btnMirror", "Mirror image horizontally");
    auto* hex = Button("Hex Sides", "btnHexSides", "Draw terrain hex side lines");
    hex->setAccessibleName("Draw terrain hex side lines");
    // Only the three one-letter buttons get a fixed width; Hex Sides takes the rest of the row.
    for (QPushButton* b : {clr, flip, mirror})
        b->setFixedWidth(44);
    connect(clr, &QPushButton::clicked, this, Safely(this, &TSymbolEditor::ClearToSecondary));
    connect(flip, &QPushButton::clicked, this, Safely(this, &TSymbolEditor::FlipSymbol));
    connect(mirror, &QPushButton::clicked, this, Safely(this, &TSymbolEditor::MirrorSymbol));
    connect(hex, &QPushButton::clicked, this, Safely(this, &TSymbolEditor::DrawHexSideLines));
    shape->addWidget(clr);
    shape->addWidget(flip);
    shape->addWidget(mirror);
    shape->addWidget(hex, 1);
    v->addLayout(shape);
    auto* smaller =
        Button("Make Smaller Sizes", "btnSmaller", "Draws the symbol's two smaller sizes from this drawing");
    connect(smaller, &QPushButton::clicked, this, Safely(this, &TSymbolEditor::MakeSmallerSizes));
    v->addWidget(smaller);

    auto* penRow = new QHBoxLayout;
    auto* penLabel = new QLabel("Pen Width");
    udPenWidth_ = new QSpinBox;
    udPenWidth_->setObjectName("udPenWidth");
    udPenWidth_->setAccessibleName("Pen Width");
    udPenWidth_->setRange(1, 255);
    penLabel->setBuddy(udPenWidth_);
    // A spin-box change goes through ApplySettings, so the pen width gets the same clamping as the
    // settings dialog.
    connect(udPenWidth_, &QSpinBox::valueChanged, this, Safely(this, [this](int w) {
        PaintSettings s = settings_;
        s.penWidth = w;
        ApplySettings(s);
    }));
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

// Primary and Secondary open a colour dialog. The X-colour swatch opens the settings dialog
// instead.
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
    // A right click on the palette sets the secondary colour; any other button sets the primary.
    palette_->picked = [this](Rgb c, Qt::MouseButton b) {
        if (b == Qt::RightButton)
            SetSecondary(c);
        else
            SetPrimary(c);
    };
    v->addWidget(palette_);
    return box;
}

// The text panel's controls feed DrawText. It draws only in Symbol Text mode with a symbol loaded,
// so edits made in other modes show up when that mode is entered.
QWidget* TSymbolEditor::BuildTextPanel()
{
    auto* text = new QGroupBox("Symbol Text");
    auto* tg = new QGridLayout(text);
    edText_ = new QLineEdit("TXT");
    edText_->setObjectName("edText");
    edText_->setAccessibleName("Text");
    // The text is limited to 24 characters.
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
        // The range reaches below zero, so text can start left of or above the picture and be
        // partly cut off.
        s->setRange(-200, 400);
        s->setToolTip("Moves the text one pixel (arrow keys too, in text mode)");
        // Each step of a spin box redraws the text at once, within the same placement and undo
        // step.
        connect(s, &QSpinBox::valueChanged, this, Safely(this, [this] { DrawText(); }));
    }
    connect(edText_, &QLineEdit::textChanged, this, Safely(this, [this] { DrawText(); }));
    connect(font, &QPushButton::clicked, this, Safely(this, &TSymbolEditor::ChooseTextFont));
    tg->addWidget(edText_, 0, 0, 1, 2);
    tg->addWidget(font, 0, 2);
    tg->addWidget(udTextX_, 1, 0);
    tg->addWidget(udTextY_, 1, 1);
    return text;
}

} // namespace cb
