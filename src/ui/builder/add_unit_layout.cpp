// The unit window's controls, their names and their layout.
#include "ui/builder/add_unit_window.h"

#include "editor/unit_edit.h"
#include "ui/builder/cp1252_text.h"
#include "ui/builder/edit_history.h"
#include "ui/builder/safe_handler.h"
#include "ui/builder/stepper.h"
#include "ui/builder/window_helpers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

namespace cb {

namespace {

// A list that opens no taller than its minimum: the window starts compact
// and the lists grow when the designer enlarges it.
class CompactList : public QListWidget {
public:
    using QListWidget::QListWidget;
    // The hint is the minimum size raised to at least 200 by 60, so the layout starts each list
    // small and hands it spare space only as the window grows.
    QSize sizeHint() const override { return minimumSize().expandedTo(QSize(200, 60)); }
};

} // namespace

// Creates every control and names each one with Named (object name and accessible name). It lays
// them out in two columns above a row of buttons and connects each control to its handler through
// Safely. It sets no unit's values; the only value set here is the rating's starting 0.
void TAddUnit::BuildControls()
{
    frmLbl_ = Named(new QLabel("Units", this), "FrmLbl", "Units");
    QFont title = frmLbl_->font();
    // The title is 1.4 times the label's default size, and bold.
    title.setPointSizeF(title.pointSizeF() * 1.4);
    title.setBold(true);
    frmLbl_->setFont(title);
    hint_ = Named(new QLabel(this), "lblHint", "Hint");
    hint_->setWordWrap(true);

    // Symbol: picture, name and the list of unit symbols with their pictures.
    symBox_ = Named(new QGroupBox("Symbol", this), "SymBox", "Symbol");
    image1_ = Named(new QLabel(symBox_), "Image1", "Symbol picture");
    // A fixed kPicture square with a dark background, so an empty picture still keeps its place.
    image1_->setFixedSize(kPicture, kPicture);
    image1_->setStyleSheet("background: #3a3a3a;");
    symNamPan_ = Named(new QLabel(symBox_), "SymNamPan", "Symbol name");
    symNamPan_->setWordWrap(true);
    lbSyms_ = Named(new CompactList(symBox_), "lbSyms", "Unit symbols");
    lbSyms_->setIconSize(QSize(32, 32));
    // At least 200 by 170, so the list opens with several 32-pixel symbols in view.
    lbSyms_->setMinimumSize(200, 170);
    auto* symTop = new QHBoxLayout;
    symTop->addWidget(image1_);
    symTop->addWidget(symNamPan_, 1);
    auto* symLay = new QVBoxLayout(symBox_);
    symLay->addLayout(symTop);
    symLay->addWidget(lbSyms_, 1);

    factionGroup_ = Named(new QGroupBox("Factions", this), "FactionGroup", "Factions");
    aSideBtn_ = Named(new QRadioButton(factionGroup_), "ASideBtn", "Side 1");
    bSideBtn_ = Named(new QRadioButton(factionGroup_), "BSideBtn", "Side 2");
    aSideBtn_->setEnabled(false);
    bSideBtn_->setEnabled(false);
    auto* facLay = new QHBoxLayout(factionGroup_);
    facLay->addWidget(aSideBtn_);
    facLay->addWidget(bSideBtn_);

    nameGroup_ = Named(new QGroupBox("Name", this), "NameGroup", "Name");
    symName_ = Named(new QLineEdit(nameGroup_), "SymName", "Name");
    // Limited to kUnitNameMax characters.
    symName_->setMaxLength(kUnitNameMax);
    RestrictToCp1252(symName_);
    (new QVBoxLayout(nameGroup_))->addWidget(symName_);

    typeGroup_ = Named(new QGroupBox("Type", this), "TypeGroup", "Type");
    types_ = new QButtonGroup(this);
    auto* typeLay = new QGridLayout(typeGroup_);
    // Each pair is an object name then a caption, in the order of the button ids.
    const std::pair<const char*, const char*> kTypes[] = {
        {"UTInfantry", "Infantry"}, {"UTSkirm", "Skirmisher"}, {"UTDragoon", "Dragoon / Mounted"},
        {"UTArty", "Artillery"}};
    for (int t = 0; t < 4; ++t) {
        auto* rb = Named(new QRadioButton(kTypes[t].second, typeGroup_), kTypes[t].first, kTypes[t].second);
        // Ids run from 1 to 4, and idClicked hands the id to TypeClick. t/2 and t%2 fill a
        // two-by-two grid: Artillery, t 3, sits in row 1, column 1.
        types_->addButton(rb, t + 1);
        typeLay->addWidget(rb, t / 2, t % 2);
    }

    rankGroup_ = Named(new QGroupBox("Stats", this), "RankGroup", "Stats");
    unitRank_ = Named(new QComboBox(rankGroup_), "UnitRank", "Class");
    unitRank_->addItems({"Militia", "Veteran", "Crack"});
    startsDsrpt_ = Named(new QCheckBox("Starts DisOrdered", rankGroup_), "StartsDsrpt", "Starts DisOrdered");
    auto* rankLay = new QHBoxLayout(rankGroup_);
    rankLay->addWidget(unitRank_);
    rankLay->addWidget(startsDsrpt_);

    commandGroup_ = Named(new QGroupBox("Command", this), "CommandGroup", "Command");
    wingLdrBtn_ = Named(new QCheckBox("Battle Leader", commandGroup_), "WingLdrBtn", "Battle Leader");
    // The label shows the rating; the stepper beside it only steps it.
    rateUD_ = new Stepper("RateUD", "Effectiveness Rating", -kMaxLeaderRating, kMaxLeaderRating, 1,
                          Qt::Vertical, commandGroup_);
    rateUD_->setToolTip("Effectiveness rating");
    // Starts at 0 to match the label's "Rating: 0".
    rateUD_->setValue(0);
    rateLbl_ = Named(new QLabel("Rating: 0", commandGroup_), "RateLbl", "Rating");
    // Wide enough for every rating, so that no value moves the controls.
    const QFontMetrics fm = rateLbl_->fontMetrics();
    // The width of the longest text, a minus sign and kMaxLeaderRating's digits, plus one average
    // character of slack.
    rateLbl_->setFixedWidth(fm.horizontalAdvance(QString("Rating: -%1").arg(kMaxLeaderRating)) +
                            fm.averageCharWidth());
    // Right-aligned, so the number stays against the stepper.
    rateLbl_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* cmdLay = new QHBoxLayout(commandGroup_);
    cmdLay->addWidget(wingLdrBtn_);
    cmdLay->addStretch(1);
    cmdLay->addWidget(rateLbl_);
    cmdLay->addWidget(rateUD_);

    groupBox_ = Named(new QGroupBox("Battle Group", this), "GroupBox", "Battle Group");
    cbGroup_ = Named(new QComboBox(groupBox_), "cbGroup", "Battle Group");
    (new QVBoxLayout(groupBox_))->addWidget(cbGroup_);

    // The unit's state when the battle begins, and the turn it is due (a
    // later turn marks its cell).
    startGroup_ = Named(new QGroupBox("At the Start", this), "StartGroup", "At the Start");
    udArrival_ = Named(new QSpinBox(startGroup_), "udArrival", "Arrives on Turn");
    // Turns run from 1 to kMaxArrivalTurn.
    udArrival_->setRange(1, kMaxArrivalTurn);
    udArrival_->setToolTip("The turn the unit is due; a later turn marks its cell on the map. "
                           "A game puts every unit on the map from turn 1.");
    udMorale_ = Named(new QSpinBox(startGroup_), "udMorale", "Morale");
    udMorale_->setRange(0, 100);
    // Morale moves in steps of 5 over 0 to 100.
    udMorale_->setSingleStep(5);
    udMorale_->setToolTip("Morale (the class sets 50, 70 or 80)");
    cbStrength_ = Named(new QComboBox(startGroup_), "cbStrength", "Strength");
    cbStrength_->addItems({"Full", "Reduced", "Partial", "Low"});
    cbEntrenched_ = Named(new QCheckBox("Entrenched", startGroup_), "cbEntrenched", "Entrenched");
    cbEntrenched_->setToolTip("The unit's cell holds an entrenchment when the battle begins");
    auto* startLay = new QGridLayout(startGroup_);
    // Puts a caption in column col and its control in col+1, with the label made the control's
    // buddy. "Morale:" at column 2 puts udMorale_ in column 3.
    auto addPair = [&](const QString& caption, QWidget* control, int row, int col) {
        auto* l = new QLabel(caption, startGroup_);
        l->setBuddy(control);
        startLay->addWidget(l, row, col);
        startLay->addWidget(control, row, col + 1);
    };
    addPair("Due on turn:", udArrival_, 0, 0);
    addPair("Morale:", udMorale_, 0, 2);
    addPair("Strength:", cbStrength_, 1, 0);
    // The check box spans columns 2 and 3, under the morale pair.
    startLay->addWidget(cbEntrenched_, 1, 2, 1, 2);

    persGroup_ = Named(new QGroupBox("Personality", this), "PersGroup", "Personality");
    image2_ = Named(new QLabel(persGroup_), "Image2", "Portrait");
    image2_->setFixedSize(kPicture, kPicture);
    image2_->setStyleSheet("background: #3a3a3a;");
    pnlPerNam_ = Named(new QLabel("-", persGroup_), "pnlPerNam", "Portrait name");
    // A long name wraps rather than widening the column.
    pnlPerNam_->setWordWrap(true);
    // The Ignored horizontal policy lets the label shrink below its text's width, so its width
    // never sets the column's.
    pnlPerNam_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    btnClrPerson_ = Named(new QPushButton("Clear", persGroup_), "btnClrPerson", "Clear");
    btnClrPerson_->setToolTip("The unit has no portrait");
    lbPers_ = Named(new CompactList(persGroup_), "lbPers", "Portraits");
    lbPers_->setIconSize(QSize(32, 32));
    // The portrait list is at least 100 high.
    lbPers_->setMinimumHeight(100);
    auto* persTop = new QHBoxLayout;
    persTop->addWidget(image2_);
    persTop->addWidget(pnlPerNam_, 1);
    persTop->addWidget(btnClrPerson_);
    auto* persLay = new QVBoxLayout(persGroup_);
    persLay->addLayout(persTop);
    persLay->addWidget(lbPers_, 1);

    remBtn_ = Named(new QPushButton("Remove", this), "RemBtn", "Remove");
    remBtn_->setToolTip("Remove this unit from the map");
    btnAddNew_ = Named(new QPushButton("Add New", this), "btnAddNew", "Add New");
    btnAddNew_->setToolTip("Add a unit on this cell");
    exitBtn_ = Named(new QPushButton("Done", this), "ExitBtn", "Done");
    exitBtn_->setDefault(true);

    // The two lists of pictures share the left column, the unit's settings
    // the right one: the window stays short enough for a laptop's screen.
    auto* left = new QVBoxLayout;
    // Spare height in the left column goes 3 to 2 between symbols and portraits.
    left->addWidget(symBox_, 3);
    left->addWidget(persGroup_, 2);
    auto* right = new QVBoxLayout;
    right->addWidget(factionGroup_);
    right->addWidget(nameGroup_);
    right->addWidget(typeGroup_);
    right->addWidget(rankGroup_);
    right->addWidget(commandGroup_);
    right->addWidget(groupBox_);
    right->addWidget(startGroup_);
    // A closing stretch keeps the settings packed at the top instead of spread apart.
    right->addStretch(1);
    auto* body = new QHBoxLayout;
    // The two columns share spare width equally.
    body->addLayout(left, 1);
    body->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(remBtn_);
    buttons->addStretch(1);
    buttons->addWidget(btnAddNew_);
    buttons->addWidget(exitBtn_);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(frmLbl_);
    lay->addWidget(hint_);
    // Only the body grows with the window; the title, hint and buttons keep their height.
    lay->addLayout(body, 1);
    lay->addLayout(buttons);

    // A click always applies the symbol, even one already selected, since no row change is needed.
    connect(lbSyms_, &QListWidget::itemClicked, this, Safely(this, [this] { lbSymsClick(); }));
    // Moving the current row, as the keyboard does, applies it too, except while loading_ is set,
    // so rows selected by code apply nothing.
    connect(lbSyms_, &QListWidget::currentRowChanged, this, Safely(this, [this] {
        if (!loading_)
            lbSymsClick();
    }));
    connect(symName_, &QLineEdit::textEdited, this, Safely(this, &TAddUnit::SymNameChange));
    // Leaving the name field ends the run of typed edits, so the next change starts a new undo
    // step.
    connect(symName_, &QLineEdit::editingFinished, &history_, &EditHistory::endMerge);
    // The button id, 1 to 4, goes to TypeClick.
    connect(types_, &QButtonGroup::idClicked, this, Safely(this, &TAddUnit::TypeClick));
    connect(unitRank_, &QComboBox::activated, this, Safely(this, &TAddUnit::UnitRankChange));
    connect(startsDsrpt_, &QCheckBox::clicked, this, Safely(this, &TAddUnit::StartsDsrptClick));
    connect(wingLdrBtn_, &QCheckBox::clicked, this, Safely(this, &TAddUnit::WingLdrBtnClick));
    // Only a Battle Leader has a rating to step.
    rateUD_->allowChange = [this](int, bool) {
        // The step is refused while loading, without a valid unit, or when the unit's isLeader is
        // 0 or less.
        return !loading_ && ValidUnit(b_, unit_) && b_.units[unit_].isLeader > 0;
    };
    // Only the value reaches RateUDChange; the stepper's second argument is dropped.
    connect(rateUD_, &Stepper::stepped, this, Safely(this, [this](int value, bool) { RateUDChange(value); }));
    connect(cbGroup_, &QComboBox::activated, this, Safely(this, &TAddUnit::GroupChange));
    connect(udArrival_, &QSpinBox::valueChanged, this, Safely(this, &TAddUnit::ArrivalChange));
    // As with the name, leaving a spin box ends its run of edits.
    connect(udArrival_, &QSpinBox::editingFinished, &history_, &EditHistory::endMerge);
    connect(udMorale_, &QSpinBox::valueChanged, this, Safely(this, &TAddUnit::MoraleChange));
    connect(udMorale_, &QSpinBox::editingFinished, &history_, &EditHistory::endMerge);
    connect(cbStrength_, &QComboBox::activated, this, Safely(this, &TAddUnit::StrengthChange));
    connect(cbEntrenched_, &QCheckBox::clicked, this, Safely(this, &TAddUnit::EntrenchedClick));
    // Only a click picks a portrait: unlike the symbol list, moving the current row applies
    // nothing.
    connect(lbPers_, &QListWidget::itemClicked, this, Safely(this, [this] { lbPersClick(); }));
    connect(btnClrPerson_, &QPushButton::clicked, this, Safely(this, &TAddUnit::btnClrPersonClick));
    connect(btnAddNew_, &QPushButton::clicked, this, Safely(this, &TAddUnit::btnAddNewClick));
    connect(remBtn_, &QPushButton::clicked, this, Safely(this, &TAddUnit::RemBtnClick));
    connect(exitBtn_, &QPushButton::clicked, this, Safely(this, &TAddUnit::ExitBtnClick));
    // Escape closes the window as its close box does: the edits made stay.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

} // namespace cb
