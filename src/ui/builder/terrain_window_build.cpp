// The terrain window's controls: built once, in the order and with the
// captions the designer knows.
#include "ui/builder/terrain_window.h"

#include "ui/builder/builder_controller.h"
#include "ui/builder/cp1252_text.h"
#include "ui/builder/edit_history.h"
#include "ui/builder/safe_handler.h"
#include "ui/builder/stepper.h"
#include "ui/builder/terrain_window_controls.h"
#include "ui/main_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cb {

using namespace terrain_window;

namespace {

// Creates a check box owned by `parent`, with object name `name` and its caption doubling as the
// accessible name; Button below does the same for push buttons.
QCheckBox* Box(QWidget* parent, const char* name, const char* caption)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    c->setAccessibleName(caption);
    return c;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption)
{
    auto* c = new QPushButton(caption, parent);
    c->setObjectName(name);
    c->setAccessibleName(caption);
    return c;
}

} // namespace

// Qt::Tool keeps the window above its parent. `b_` and `tool_` are references bound once from the
// controller, so the battle and the terrain tool must outlive this window.
TOstTerrain::TOstTerrain(BuilderController& c, QWidget* parent)
    : QWidget(parent, Qt::Tool), c_(c), b_(c.battle()), tool_(c.terrainTool())
{
    setObjectName("TOstTerrain");
    setWindowTitle("Terrain Symbols");
    // 225 of 255, so the window is about 88% opaque and the map shows faintly through it.
    setWindowOpacity(225.0 / 255.0);
    Build();
}

void TOstTerrain::Build()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 8);
    root->setSpacing(6);

    // The current symbol beside the place types and modes.
    auto* top = new QHBoxLayout;
    auto* pic = new QVBoxLayout;
    image1_ = new QLabel(this);
    image1_->setObjectName("Image1");
    image1_->setAccessibleName("Current symbol");
    image1_->setFixedSize(100, 100);
    symNamPan_ = new QLabel(this);
    symNamPan_->setObjectName("SymNamPan");
    symNamPan_->setAlignment(Qt::AlignCenter);
    symNamPan_->setFixedWidth(100);
    symNamPan_->setWordWrap(true);
    pic->addWidget(image1_);
    pic->addWidget(symNamPan_);
    pic->addStretch();
    top->addLayout(pic);

    auto* types = new QGroupBox("Place Type", this);
    types->setObjectName("gbPlaceType");
    auto* tl = new QVBoxLayout(types);
    auto* typeGroup = new QButtonGroup(this);
    // Button ids are the loop index, which follows the PlaceType order of kTypeCaption and
    // kTypeName, so idClicked below can cast the id straight back to a PlaceType; for example, id
    // 2 becomes kTypeLinear.
    for (int t = 0; t < 5; ++t) {
        typeButtons_[t] = new QRadioButton(kTypeCaption[t], types);
        typeButtons_[t]->setObjectName(kTypeName[t]);
        typeButtons_[t]->setAccessibleName(kTypeCaption[t]);
        typeGroup->addButton(typeButtons_[t], t);
        tl->addWidget(typeButtons_[t]);
    }
    // setChecked does not emit idClicked, so PlaceTypeClick is not run for this starting choice.
    typeButtons_[kTypePrimary]->setChecked(true);
    connect(typeGroup, &QButtonGroup::idClicked, this, Safely(this, [this](int t) { PlaceTypeClick(PlaceType(t)); }));
    top->addWidget(types);

    auto* modes = new QGroupBox("Place Mode", this);
    modes->setObjectName("gbPlaceMode");
    auto* ml = new QVBoxLayout(modes);
    auto* modeGroup = new QButtonGroup(this);
    // Captures `modes`, `modeGroup` and `ml` by reference, so it is only usable inside Build; the
    // id given becomes the argument PlaceModeClick receives.
    auto mode = [&](QRadioButton*& rb, const char* name, const char* caption, int id, const char* tip) {
        rb = new QRadioButton(caption, modes);
        rb->setObjectName(name);
        rb->setAccessibleName(caption);
        rb->setToolTip(tip);
        modeGroup->addButton(rb, id);
        ml->addWidget(rb);
    };
    mode(cbSelectSyms_, "cbSelectSyms", "Selected", kPlaceSelected,
         "Place exactly the symbol chosen in the list");
    mode(cbCycleSyms_, "cbCycleSyms", "Cycle", kPlaceCycle,
         "Each click on a cell puts the next variant there");
    mode(cbRandomSyms_, "cbRandomSyms", "Random", kPlaceRandom,
         "Each click puts a variant chosen at random");
    mode(cbFillSyms_, "cbFillSyms", "Fill", kPlaceFill,
         "Fill the area of alike cells around the clicked one");
    // Like the place type, this starting mode is set without a click, so PlaceModeClick is not
    // called for it.
    cbCycleSyms_->setChecked(true);
    ml->addStretch();
    connect(modeGroup, &QButtonGroup::idClicked, this, Safely(this, &TOstTerrain::PlaceModeClick));
    top->addWidget(modes);
    root->addLayout(top);

    lbSyms_ = new QListWidget(this);
    lbSyms_->setObjectName("lbSyms");
    lbSyms_->setAccessibleName("Terrain symbols");
    lbSyms_->setIconSize(QSize(32, 32));
    lbSyms_->setMinimumHeight(160);
    // itemClicked also fires on the row that is already current, so clicking the selected symbol
    // again still calls SelectPosition.
    connect(lbSyms_, &QListWidget::itemClicked, this,
            Safely(this, [this](QListWidgetItem* it) { SelectPosition(lbSyms_->row(it)); }));
    // loading_ keeps rows changed while the list is refilled from counting as a choice, and row -1
    // comes when the list loses its current item.
    connect(lbSyms_, &QListWidget::currentRowChanged, this, Safely(this, [this](int row) {
        // Keyboard moves in the list choose too; clicks were handled above.
        if (!loading_ && row >= 0 && row != pos_)
            SelectPosition(row);
    }));
    // Stretch factor 1 gives the symbol list all extra height when the window is resized.
    root->addWidget(lbSyms_, 1);

    root->addWidget(BuildTec());

    auto* textBox = new QGroupBox("Scenario Display Text", this);
    textBox->setObjectName("gbSymName");
    symName_ = new QLineEdit(textBox);
    symName_->setObjectName("SymName");
    symName_->setAccessibleName("Scenario Display Text");
    symName_->setMaxLength(20);
    // Limits the display text to 20 characters.
    RestrictToCp1252(symName_); // kept as the terrain effects file's bytes
    (new QHBoxLayout(textBox))->addWidget(symName_);
    connect(symName_, &QLineEdit::textChanged, this, Safely(this, &TOstTerrain::SymNameChange));
    // Leaving the field or pressing Enter calls the history's endMerge, after the stream of
    // textChanged edits.
    connect(symName_, &QLineEdit::editingFinished, this, Safely(this, [this] { c_.history().endMerge(); }));
    root->addWidget(textBox);

    auto* tecButtons = new QHBoxLayout;
    btnSavTECDefs_ = Button(this, "btnSavTECDefs", "Save To System TEC");
    btnSavTECDefs_->setToolTip("Write these terrain effects into the terrain set's file");
    btnLoadTECDefs_ = Button(this, "btnLoadTECDefs", "ReLoad System TEC");
    btnLoadTECDefs_->setToolTip("Read the terrain effects again from the terrain set's file");
    tecButtons->addWidget(btnSavTECDefs_);
    tecButtons->addWidget(btnLoadTECDefs_);
    root->addLayout(tecButtons);
    connect(btnSavTECDefs_, &QPushButton::clicked, this, Safely(this, &TOstTerrain::SaveTec));
    connect(btnLoadTECDefs_, &QPushButton::clicked, this, Safely(this, &TOstTerrain::ReloadTec));

    // Delete Terrain, Hide Units and Allow Duplicates fill a three-row grid with the brush and
    // Done; the brush index (0, 1, 2) matches the 1, 2 or 3 cells across named in its items.
    cbXTer_ = Box(this, "cbXTer", "Delete Terrain");
    cbXTer_->setToolTip("Remove every symbol but the primary terrain from the cell");
    checkBox1_ = Box(this, "CheckBox1", "Hide Units");
    cbAllowDupes_ = Box(this, "cbAllowDupes", "Allow Duplicates in Loc");
    // Two columns of choices with Done at the bottom right: a short window.
    auto* choices = new QGridLayout;
    choices->addWidget(cbXTer_, 0, 0);
    choices->addWidget(checkBox1_, 0, 1);
    choices->addWidget(cbAllowDupes_, 1, 0);
    brush_ = new QComboBox(this);
    brush_->setObjectName("cbBrush");
    brush_->setAccessibleName("Brush");
    brush_->addItems({"Brush: 1 cell", "Brush: 2 cells across", "Brush: 3 cells across"});
    brush_->setToolTip("How many cells one click places or deletes terrain on (a fill ignores it)");
    choices->addWidget(brush_, 2, 0);
    root->addLayout(choices);
    // `clicked` fires only on user clicks. The box reads "Hide Units", so a checked box turns
    // showUnits off, and the map is redrawn to show it at once.
    connect(checkBox1_, &QCheckBox::clicked, this, Safely(this, [this](bool on) {
        b_.display.showUnits = !on;
        c_.Redraw();
    }));
    // `toggled` also fires when the box is set from code, so tool_.allowDuplicates follows the box
    // however it changes.
    connect(cbAllowDupes_, &QCheckBox::toggled, this, Safely(this, [this](bool on) { tool_.allowDuplicates = on; }));

    btnDne_ = Button(this, "btnDne", "Done");
    // Esc presses Done, which puts the tool away just as a click would.
    btnDne_->setShortcut(Qt::Key_Escape);
    btnDne_->setToolTip("Put the terrain tool away (Esc)");
    choices->addWidget(btnDne_, 2, 1, Qt::AlignRight);
    connect(btnDne_, &QPushButton::clicked, this, Safely(this, [this] {
        // The main window's editor tool is reset to 0 before the window closes, so map clicks no
        // longer go to the terrain tool.
        c_.window().editorTool = 0;
        close();
    }));
}

QGroupBox* TOstTerrain::BuildTec()
{
    gbTEC_ = new QGroupBox("Terrain Effects", this);
    gbTEC_->setObjectName("gbTEC");
    auto* g = new QGridLayout(gbTEC_);
    g->setHorizontalSpacing(10);
    // Two steppers per row: row = i / 2 and col = (i % 2) * 3, so i = 3 gives row 1 with its
    // caption in column 3, value label in 4 and stepper in 5.
    for (int i = 0; i < 4; ++i) {
        const TecSpec& s = kTec[i];
        auto* caption = new QLabel(s.caption, gbTEC_);
        // Shows "-" until values are filled in.
        udLabel_[i] = new QLabel("-", gbTEC_);
        udLabel_[i]->setObjectName(s.label);
        udLabel_[i]->setMinimumWidth(48);
        udLabel_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Range and step come from kTec; LOS Blk Pts, for example, goes 0 to 100 in steps of 5.
        ud_[i] = new Stepper(s.stepper, s.caption, s.min, s.max, s.step, Qt::Vertical, gbTEC_);
        const int row = i / 2, col = (i % 2) * 3;
        g->addWidget(caption, row, col);
        g->addWidget(udLabel_[i], row, col + 1);
        g->addWidget(ud_[i], row, col + 2);
        // `i` is captured by value so each stepper reports its own row (kAtk to kElev); the
        // stepped value is ignored and only the direction reaches TecStep.
        connect(ud_[i], &Stepper::stepped, this, Safely(this, [this, i](int, bool up) { TecStep(i, up); }));
    }
    return gbTEC_;
}

} // namespace cb
