/*
 * Edits the settings of a new or an open battle. Build lays out the widgets once, FormActivate
 * loads a BattleSettingsForm into them, and Form reads them back over the loaded copy in values_.
 * As a result, fields the dialog does not show, and list values it cannot display, keep their
 * loaded values. OKClick closes the dialog only when CheckSettingsForm finds nothing to refuse. In
 * GAME mode the settings controls are disabled and OK just closes. When the showRefusal and
 * chooseIcon hooks are set, they replace the message box and the file dialog.
 */
#include "ui/builder/new_battle_dialog.h"

#include "game/record_io.h"
#include "ui/bitmap_reader.h"
#include "ui/builder/cp1252_text.h"
#include "ui/builder/safe_handler.h"
#include "ui/builder/stepper.h"
#include "ui/dialogs/message_box3.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace cb {

namespace {

// Combo box carrying an object name, an accessible name and its items in index order.
QComboBox* List(QWidget* parent, const char* name, const QString& label, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setAccessibleName(label);
    c->addItems(items);
    return c;
}

QCheckBox* Box(QWidget* parent, const char* name, const QString& caption)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    c->setAccessibleName(caption);
    return c;
}

// The bytes are read as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }

} // namespace

// b_ is held by reference. Build runs once here; the widgets hold no battle's values until
// FormActivate runs.
THvrNewBattle::THvrNewBattle(BattleState& b, const QString& baseDir, QWidget* parent)
    : QDialog(parent), b_(b), baseDir_(baseDir)
{
    setObjectName("THvrNewBattle");
    setWindowTitle("Battle Settings");
    setModal(true);
    Build();
}

void THvrNewBattle::Build()
{
    auto* root = new QVBoxLayout(this);

    nameBox_ = new QGroupBox("Battle Name", this);
    nameBox_->setObjectName("NameBox");
    sNam_ = new QLineEdit(nameBox_);
    sNam_->setObjectName("SNam");
    sNam_->setAccessibleName("Battle Name");
    // 50 characters at most.
    sNam_->setMaxLength(50);
    RestrictToCp1252(sNam_);
    (new QHBoxLayout(nameBox_))->addWidget(sNam_);
    // The battle's name and, beside it, its length, weather and map size.
    auto* top = new QHBoxLayout;
    top->addWidget(nameBox_, 1);
    top->addWidget(BuildBattle());
    root->addLayout(top);

    auto* boxHistory = new QGroupBox("History", this);
    boxHistory->setObjectName("boxHistory");
    auto* hl = new QHBoxLayout(boxHistory);
    auto* iconCol = new QVBoxLayout;
    imgIcn_ = new QLabel(boxHistory);
    imgIcn_->setObjectName("imgIcn");
    imgIcn_->setAccessibleName("Battle Icon");
    imgIcn_->setFixedSize(120, 120);
    imgIcn_->setAlignment(Qt::AlignCenter);
    imgIcn_->setFrameShape(QFrame::StyledPanel);
    btnSetIcon_ = new QPushButton("Select Icon", boxHistory);
    btnSetIcon_->setObjectName("btnSetIcon");
    btnSetIcon_->setAccessibleName("Select Icon");
    btnSetIcon_->setToolTip("Choose the battle's picture from the icons folder");
    iconCol->addWidget(imgIcn_);
    iconCol->addWidget(btnSetIcon_);
    iconCol->addStretch();
    history_ = new QPlainTextEdit(boxHistory);
    history_->setObjectName("History");
    history_->setAccessibleName("History");
    history_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    history_->setMinimumSize(380, 150);
    hl->addLayout(iconCol);
    hl->addWidget(history_, 1);
    root->addWidget(boxHistory, 1);

    auto* settings = new QGroupBox("Settings", this);
    settings->setObjectName("gbSettings");
    auto* sl = new QHBoxLayout(settings);
    sl->addWidget(BuildSide(1));
    sl->addWidget(BuildSide(2));
    root->addWidget(settings);

    // Initiative and Upper Map Area each belong to one side, so PairBoxes keeps each pair of boxes
    // opposite.
    PairBoxes(cbIni_[1], cbIni_[2]);
    PairBoxes(cbUprMap_[1], cbUprMap_[2]);

    auto* buttons = new QHBoxLayout;
    // Hidden until FormActivate shows it for a game in progress.
    gameNote_ = new QLabel("A game in progress keeps its settings: they are shown here and cannot be changed.", this);
    gameNote_->setObjectName("lblGameNote");
    gameNote_->setWordWrap(true);
    gameNote_->hide();
    buttons->addWidget(gameNote_, 1);
    buttons->addStretch();
    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("OK");
    ok_->setAccessibleName("OK");
    ok_->setDefault(true);
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setObjectName("Cancel");
    cancel_->setAccessibleName("Cancel");
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    root->addLayout(buttons);

    connect(ok_, &QPushButton::clicked, this, Safely(this, &THvrNewBattle::OKClick));
    // Cancel closes the dialog without any check.
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnSetIcon_, &QPushButton::clicked, this, Safely(this, &THvrNewBattle::btnSetIconClick));
}

// The battle as a whole: how long it lasts, its weather and, for a new
// battle, the size of its map.
QGroupBox* THvrNewBattle::BuildBattle()
{
    auto* g = new QGroupBox("Battle", this);
    g->setObjectName("gbBattle");
    auto* row = new QHBoxLayout(g);
    // Each spin box gets a label buddy beside it, and its inner line edit gets the same accessible
    // name.
    auto spin = [g, row](const char* name, const QString& caption, int lo, int hi, const QString& tip) {
        auto* s = new QSpinBox(g);
        s->setObjectName(name);
        s->setAccessibleName(caption);
        if (auto* edit = s->findChild<QLineEdit*>())
            edit->setAccessibleName(caption);
        s->setRange(lo, hi);
        s->setToolTip(tip);
        auto* l = new QLabel(caption + ":", g);
        l->setBuddy(s);
        row->addWidget(l);
        row->addWidget(s);
        return s;
    };
    turns_ = spin("udTurns", "Turns", kMinTurns, kMaxTurns,
                  "The last turn: a battle still undecided after it ends in a draw");
    // The index in this list is the weather value Form stores.
    weather_ = List(g, "cbWeather", "Weather", {"Clear", "Rain", "Heavy Rain", "Fog", "Snow", "Heavy Snow"});
    auto* wl = new QLabel("Weather:", g);
    wl->setBuddy(weather_);
    row->addWidget(wl);
    row->addWidget(weather_);
    row->addSpacing(16);
    mapCols_ = spin("udMapCols", "Columns", kMinMapSide, kMaxMapCols, "Cells across the map of the new battle");
    mapRows_ = spin("udMapRows", "Rows", kMinMapSide, kMaxMapRows, "Cells down the map of the new battle");
    return g;
}

// Builds the panel for side s, which must be 1 or 2, and fills slot s of each widget array.
QGroupBox* THvrNewBattle::BuildSide(int s)
{
    const bool one = s == 1;
    auto* g = new QGroupBox(one ? "Continental Army" : "British Army", this);
    g->setObjectName(one ? "Com1" : "Com2");
    auto* f = new QFormLayout(g);
    const QString side = one ? "Side 1 " : "Side 2 ";

    sideName_[s] = new QLineEdit(g);
    sideName_[s]->setObjectName(one ? "SideUpr" : "SideLwr");
    sideName_[s]->setAccessibleName(side + "Display Name:");
    sideName_[s]->setMaxLength(20);
    RestrictToCp1252(sideName_[s]);
    f->addRow("Display Name:", sideName_[s]);
    // The index is stored as sideAction: 0 for Defending, 1 for Attacking.
    opMode_[s] = List(g, one ? "Fac1OpMode" : "Fac2OpMode", side + "Action:", {"Defending", "Attacking"});
    f->addRow("Action:", opMode_[s]);
    cbIni_[s] = Box(g, one ? "cbIni1" : "cbIni2", "Initiative");
    cbIni_[s]->setAccessibleName(side + "Initiative");
    cbIni_[s]->setToolTip("This side moves first in every turn");
    cbUprMap_[s] = Box(g, one ? "cbUprMap1" : "cbUprMap2", "Upper Map Area");
    cbUprMap_[s]->setAccessibleName(side + "Upper Map Area");
    cbUprMap_[s]->setToolTip("This side's army stands in the upper part of the map");
    auto* pair = new QHBoxLayout;
    pair->addWidget(cbIni_[s]);
    pair->addWidget(cbUprMap_[s]);
    f->addRow(pair);
    cmnd_[s] = List(g, one ? "Fac1_Cmnd" : "Fac2_Cmnd", side + "Command :", {"Poor", "Average", "High"});
    f->addRow("Command :", cmnd_[s]);
    supply_[s] = List(g, one ? "Fac1_Supply" : "Fac2_Supply", side + "Supply:", {"Low", "Moderate", "Good"});
    f->addRow("Supply:", supply_[s]);
    canRsply_[s] = Box(g, one ? "Fac1_CanRsply" : "Fac2_CanRsply", "Can ReSupply");
    canRsply_[s]->setAccessibleName(side + "Can ReSupply");
    canReinFrc_[s] = Box(g, one ? "Fac1_CanReinFrc" : "Fac2_CanReinFrc", "Can ReInforce");
    canReinFrc_[s]->setAccessibleName(side + "Can ReInforce");
    auto* can = new QHBoxLayout;
    can->addWidget(canRsply_[s]);
    can->addWidget(canReinFrc_[s]);
    f->addRow(can);
    aiStyle_[s] =
        List(g, one ? "AIStyle1" : "AIStyle2", side + "AI/Adjutant:", {"Balanced", "Aggressive", "Cautious"});
    f->addRow("AI/Adjutant:", aiStyle_[s]);
    vcLbl_[s] = new QLabel(g);
    vcLbl_[s]->setObjectName(one ? "vc1Lbl" : "vc2Lbl");
    vcUD_[s] =
        new Stepper(one ? "vcUD1" : "vcUD2", side + "Captures for Victory", 10, 100, 5, Qt::Horizontal, g);
    vcUD_[s]->setToolTip("Share of the enemy's units this side must destroy or capture to win");
    auto* vc = new QHBoxLayout;
    vc->addWidget(vcLbl_[s], 1);
    vc->addWidget(vcUD_[s]);
    f->addRow(vc);

    // While FormActivate is loading, any value from 10 to 100 is allowed so the stored share
    // appears as it is. Otherwise CaptureStepAllowed decides from the battle, the side, the value
    // and the direction of the step.
    vcUD_[s]->allowChange = [this, s](int value, bool down) {
        if (activating_)
            return value >= 10 && value <= 100;
        return CaptureStepAllowed(b_, s, value, down);
    };
    // Each step stores the value in values_ and rewrites the labels of both sides.
    connect(vcUD_[s], &Stepper::stepped, this, Safely(this, [this, s](int value) {
        values_.capturesPercent[s] = value;
        WriteCaptureLabels();
    }));
    return g;
}

// Exactly one of two boxes is checked: clicking one sets the other to its opposite.
void THvrNewBattle::PairBoxes(QCheckBox* a, QCheckBox* b)
{
    // Uses clicked, not toggled: setChecked does not emit clicked, so the two handlers cannot
    // trigger each other. For example, unchecking the first box checks the second.
    connect(a, &QCheckBox::clicked, this, Safely(this, [a, b] { b->setChecked(!a->isChecked()); }));
    connect(b, &QCheckBox::clicked, this, Safely(this, [a, b] { a->setChecked(!b->isChecked()); }));
}

void THvrNewBattle::FormActivate(SettingsDialogMode mode)
{
    // activating_ stays true until the end so the steppers accept the loaded values; nothing in
    // between returns early.
    activating_ = true;
    mode_ = mode;
    // A new battle starts from NewBattleForm; any other mode starts from OpenBattleForm. Both are
    // built from b_.
    values_ = mode == kSettingsNewBattle ? NewBattleForm(b_) : OpenBattleForm(b_);
    const BattleSettingsForm& f = values_;
    setWindowTitle(mode == kSettingsNewBattle ? "Create New Battle" : "Battle Settings");
    sNam_->setText(FromCp1252(f.battleName));
    for (int s = 1; s <= 2; ++s) {
        sideName_[s]->setText(FromCp1252(f.sideName[s]));
        // A side number other than 1 or 2 leaves both boxes unchecked.
        cbIni_[s]->setChecked(f.initiativeSide == s);
        cbUprMap_[s]->setChecked(f.upperMapSide == s);
        opMode_[s]->setCurrentIndex(f.sideAction[s]);
        supply_[s]->setCurrentIndex(f.sideSupply[s]);
        cmnd_[s]->setCurrentIndex(f.sideCommand[s]);
        canRsply_[s]->setChecked(f.canResupply[s] != 0);
        canReinFrc_[s]->setChecked(f.canReinforce[s] != 0);
        aiStyle_[s]->setCurrentIndex(f.aiStyle[s]);
        vcUD_[s]->setValue(f.capturesPercent[s]);
    }
    // The record's lines joined back into the text as it was written.
    QStringList lines;
    for (const std::string& line : JoinHistoryLines(f.history))
        lines << FromCp1252(line);
    history_->setPlainText(lines.join('\n'));
    // shownHistory_ is read back from the widget, so Form compares the widget's text with what the
    // widget itself showed. An untouched text then keeps f.history.
    shownHistory_ = history_->toPlainText();
    turns_->setValue(f.maxTurns);
    weather_->setCurrentIndex(f.weather);
    mapCols_->setValue(f.mapCols);
    mapRows_->setValue(f.mapRows);
    iconFile_ = Q(f.icon);
    ShowIcon(iconFile_);
    WriteCaptureLabels();

    // A game in progress keeps the settings it began with: the dialog shows
    // them and changes nothing, so a lowered capture share cannot decide the
    // battle and OK cannot refill the armies' ammunition.
    const bool game = b_.opMode == "GAME";
    // The name box is disabled as a whole, line edit included.
    nameBox_->setEnabled(!game);
    btnSetIcon_->setEnabled(!game);
    history_->setReadOnly(game);
    turns_->setEnabled(!game);
    weather_->setEnabled(!game);
    // The map's size is chosen when the battle is made.
    mapCols_->setEnabled(mode == kSettingsNewBattle);
    mapRows_->setEnabled(mode == kSettingsNewBattle);
    for (int s = 1; s <= 2; ++s) {
        for (QWidget* c : std::initializer_list<QWidget*>{cbIni_[s], opMode_[s], sideName_[s], cmnd_[s], supply_[s],
                                                          canRsply_[s], canReinFrc_[s], aiStyle_[s], vcUD_[s]})
            c->setEnabled(!game);
        // Upper Map Area can change only while the battle has no units.
        cbUprMap_[s]->setEnabled(!game && b_.units.empty());
    }
    gameNote_->setVisible(game);
    // In a game only OK is offered; OKClick still checks the form before closing.
    cancel_->setVisible(!game);
    ok_->setToolTip(game ? "Close: the settings of a game in progress cannot be changed" : QString());
    if (game)
        ok_->setFocus();
    else
        sNam_->setFocus();
    activating_ = false;
}

// Starts from values_ so that fields the dialog does not show keep their loaded values.
BattleSettingsForm THvrNewBattle::Form() const
{
    BattleSettingsForm f = values_;
    // Names and history are kept as the battle file's Windows-1252 bytes.
    f.battleName = ToCp1252Lossless(sNam_->text());
    // A text left as it was keeps its stored lines byte for byte.
    if (history_->toPlainText() != shownHistory_) {
        std::vector<std::string> typed;
        for (const QString& line : history_->toPlainText().split('\n'))
            typed.push_back(ToCp1252Lossless(line));
        // Edited text is split at newlines, converted line by line and refitted by
        // FitHistoryLines.
        f.history = FitHistoryLines(typed);
    }
    f.icon = iconFile_.toStdString();
    f.maxTurns = turns_->value();
    // An empty weather choice keeps the loaded value, by the same rule as pick below.
    f.weather = weather_->currentIndex() < 0 ? f.weather : weather_->currentIndex();
    f.mapCols = mapCols_->value();
    f.mapRows = mapRows_->value();
    // The pairing keeps exactly one box checked, so side 2 is chosen whenever box 1 is unchecked.
    f.initiativeSide = cbIni_[1]->isChecked() ? 1 : 2;
    f.upperMapSide = cbUprMap_[1]->isChecked() ? 1 : 2;
    // A value a list does not hold (from an odd file) shows no choice and is kept as it was.
    auto pick = [](const QComboBox* c, int was) { return c->currentIndex() < 0 ? was : c->currentIndex(); };
    for (int s = 1; s <= 2; ++s) {
        f.sideName[s] = ToCp1252Lossless(sideName_[s]->text());
        f.sideAction[s] = pick(opMode_[s], f.sideAction[s]);
        f.sideSupply[s] = pick(supply_[s], f.sideSupply[s]);
        f.sideCommand[s] = pick(cmnd_[s], f.sideCommand[s]);
        f.canResupply[s] = canRsply_[s]->isChecked() ? 1 : 0;
        f.canReinforce[s] = canReinFrc_[s]->isChecked() ? 1 : 0;
        f.aiStyle[s] = pick(aiStyle_[s], f.aiStyle[s]);
        f.capturesPercent[s] = vcUD_[s]->value();
    }
    return f;
}

void THvrNewBattle::OKClick()
{
    // A non-empty string is the refusal message, and the dialog stays open.
    const std::string refusal = CheckSettingsForm(Form());
    if (!refusal.empty()) {
        // A set showRefusal hook receives the message instead of a message box.
        if (showRefusal)
            showRefusal(Q(refusal));
        else
            MessageBox3(this, "New Battle", Q(refusal), kMbOk);
        return;
    }
    accept();
}

void THvrNewBattle::btnSetIconClick()
{
    // Battle icons live in the program's "icons" folder.
    const QString file = chooseIcon ? chooseIcon()
                                    : QFileDialog::getOpenFileName(this, "Open Image", baseDir_ + "icons",
                                                                   "Image Files (*.bmp)");
    if (file.isEmpty())
        return;
    // Only the file name is kept, so a file picked outside icons is later looked up under icons by
    // that name.
    iconFile_ = QFileInfo(file).fileName();
    ShowIcon(iconFile_);
}

// Adds .bmp to a name without a suffix, so "fort" becomes icons/fort.bmp. An empty name or a
// missing file falls back to icons/battle.bmp.
void THvrNewBattle::ShowIcon(const QString& fileName)
{
    // Only the file name counts: the picture always comes from "icons".
    QString name = QFileInfo(fileName).fileName();
    if (QFileInfo(name).suffix().isEmpty())
        name += ".bmp";
    QString path = baseDir_ + "icons/" + name;
    if (name == ".bmp" || !QFileInfo::exists(path))
        path = baseDir_ + "icons/battle.bmp";
    const QImage img = ReadBitmapFile(path, 2048, 2048 * 2048);
    // A null image leaves the label empty. Otherwise the image is scaled smoothly to fit 120x120
    // with its aspect ratio kept.
    imgIcn_->setPixmap(img.isNull() ? QPixmap()
                                    : QPixmap::fromImage(img.scaled(120, 120, Qt::KeepAspectRatio,
                                                                    Qt::SmoothTransformation)));
    // The tooltip shows the name asked for, even when the fallback picture is shown.
    imgIcn_->setToolTip(name);
}

// Both labels are rebuilt by CaptureLabel from the steppers' current values.
void THvrNewBattle::WriteCaptureLabels()
{
    for (int s = 1; s <= 2; ++s)
        vcLbl_[s]->setText(Q(CaptureLabel(b_, s, vcUD_[s]->value())));
}

} // namespace cb
