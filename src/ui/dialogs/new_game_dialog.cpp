/*
 * Lets the player pick a battle from the scenarios folder and set how it is to be played, then
 * stores the choice for the caller. exec() calls Refill, which lists the battle files and restores
 * the last settings. Changing the selected row calls Preview, which reads the file head and fills
 * the side names, icon, weather and history. accept() copies every control into chosen_ and the
 * remembered members, and only closes when an enabled battle row is current. The e-mail and
 * network groups exclude each other, and EnableComputerChoices keeps the computer controls in step
 * with both groups and the "Computer Is" radios.
 */
#include "ui/dialogs/new_game_dialog.h"

#include "net/net_session.h"

#include "ai/ai_skill.h"
#include "game/battle_file.h"
#include "game/battle_state.h"
#include "game/data_paths.h"
#include "game/file_util.h"
#include "game/history_text.h"
#include "game/weather.h"
#include "game/host.h"
#include "ui/dialogs/dialog_pictures.h"
#include "ui/game_text.h"

#include <QComboBox>
#include <QSpinBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace cb {

namespace {

// Side of the battle icon in pixels; also the size BattleIconPicture scales to.
constexpr int kIconSize = 120;
// Indexed by side number 1 or 2; entry 0 is unused, so sideName[s] and this table share indices.
const char* const kDefaultSideName[3] = {"", "Continental Army", "British Army"};

// A radio caption shows '&' as itself, not as a keyboard mnemonic.
QString Caption(const std::string& s)
{
    // Each '&' is doubled, so "A & B" becomes "A && B" and shows one ampersand without creating a
    // shortcut.
    return GameText(s).replace('&', QStringLiteral("&&"));
}

} // namespace

TNewGame::TNewGame(BattleState& b, QWidget* parent) : QDialog(parent), b_(b)
{
    setWindowTitle(QStringLiteral("Begin New Game"));
    setModal(true);

    lbBattles_ = new QListWidget(this);
    lbBattles_->setObjectName("lbBattles");
    lbBattles_->setToolTip(tr("The battles of the scenarios folder"));
    lbBattles_->setMinimumWidth(220);
    // Eight battles in view at once, however much the settings below take.
    lbBattles_->setMinimumHeight(lbBattles_->fontMetrics().height() * 8 + 2 * lbBattles_->frameWidth() + 8);
    lblNoBattles_ = new QLabel(tr("No battles found in the scenarios folder."), this);
    lblNoBattles_->setObjectName("lblNoBattles");
    lblNoBattles_->setWordWrap(true);
    lblNoBattles_->hide();

    auto* computer = new QGroupBox(tr("Computer Is"), this);
    auto* radios = new QVBoxLayout(computer);
    // Radio i reports choice i + 1, which gives 1 = side 1, 2 = side 2, 3 = neither and 4 = both,
    // the same numbering ComputerChoice returns and Refill restores.
    const char* names[4] = {"rbSide1", "rbSide2", "rbNeither", "rbBoth"};
    QRadioButton* rb[4];
    for (int i = 0; i < 4; ++i) {
        rb[i] = new QRadioButton(computer);
        rb[i]->setObjectName(names[i]);
        radios->addWidget(rb[i]);
        connect(rb[i], &QRadioButton::clicked, this, [this, i] { ChooseComputer(i + 1); });
    }
    rbSide_[0] = rb[0];
    rbSide_[1] = rb[1];
    rbNeither_ = rb[2];
    rbBoth_ = rb[3];
    rbSide_[0]->setText(GameText(kDefaultSideName[1]));
    rbSide_[1]->setText(GameText(kDefaultSideName[2]));
    rbNeither_->setText(tr("Neither"));
    rbBoth_->setText(tr("Both"));
    rbSide_[0]->setToolTip(tr("The computer commands this army"));
    rbSide_[1]->setToolTip(tr("The computer commands this army"));
    rbNeither_->setToolTip(tr("Two players at one machine"));
    rbBoth_->setToolTip(tr("The computer plays both armies"));
    // This is only the starting state; Refill sets the real choice before every show.
    rbNeither_->setChecked(true);

    // How well and in which manner the computer plays.
    auto* how = new QFormLayout;
    cbSkill_ = new QComboBox(this);
    cbSkill_->setObjectName("cbSkill");
    for (Skill s : {Skill::Easy, Skill::Normal, Skill::Hard})
        cbSkill_->addItem(tr(SkillName(s)), static_cast<int>(s));
    // Index 1 is Normal, the second item added above.
    cbSkill_->setCurrentIndex(1);
    cbSkill_->setAccessibleName(tr("Skill"));
    cbSkill_->setToolTip(tr("Easy spares you; Normal is the opponent every battle was made with; "
                            "Hard plans each segment by playing it out"));
    cbAiStyle_ = new QComboBox(this);
    cbAiStyle_->setObjectName("cbAiStyle");
    for (const char* name : kNewGameStyleNames)
        cbAiStyle_->addItem(tr(name));
    cbAiStyle_->setAccessibleName(tr("AI Style"));
    cbAiStyle_->setToolTip(tr("How the computer fights: as the battle sets, or a style of your choosing; "
                              "Chaotic changes style every segment"));
    auto* skillLabel = new QLabel(tr("&Skill"), this);
    skillLabel->setBuddy(cbSkill_);
    auto* styleLabel = new QLabel(tr("AI St&yle"), this);
    styleLabel->setBuddy(cbAiStyle_);
    how->addRow(skillLabel, cbSkill_);
    how->addRow(styleLabel, cbAiStyle_);

    // What each side may know, and the weather the battle is fought in.
    auto* fog = new QGroupBox(tr("Fog of War"), this);
    auto* fogRow = new QHBoxLayout(fog);
    rbFogOn_ = new QRadioButton(tr("On"), fog);
    rbFogOn_->setObjectName("rbFogOn");
    rbFogOn_->setAccessibleName(tr("Fog of War On"));
    rbFogOn_->setToolTip(tr("Enemy units show their type and name, an estimate of their strength and only "
                            "what can be seen of their state"));
    rbFogOff_ = new QRadioButton(tr("Off"), fog);
    rbFogOff_->setObjectName("rbFogOff");
    rbFogOff_->setAccessibleName(tr("Fog of War Off"));
    rbFogOff_->setToolTip(tr("Every enemy unit's strength, morale and ammunition are shown"));
    rbFogOff_->setChecked(true);
    fogRow->addWidget(rbFogOn_);
    fogRow->addWidget(rbFogOff_);
    cbVisibility_ = new QComboBox(this);
    cbVisibility_->setObjectName("cbVisibility");
    cbVisibility_->addItem(tr("Always"));
    cbVisibility_->addItem(tr("Upon Detection"));
    cbVisibility_->setAccessibleName(tr("Visibility"));
    cbVisibility_->setToolTip(tr("Always: every enemy unit is shown. Upon Detection: only the enemy units "
                                 "your units can see; troops in woods, orchards, towns and works are seen "
                                 "only from next to them or when they fire"));
    cbWeather_ = new QComboBox(this);
    cbWeather_->setObjectName("cbWeather");
    // Weather index w in the combo is the weather value w, so SafeWeather's result can be used
    // directly as a combo index.
    for (int w = 0; w < kWeatherCount; ++w)
        cbWeather_->addItem(tr(WeatherName(w)));
    cbWeather_->setAccessibleName(tr("Weather"));
    cbWeather_->setToolTip(tr("The battle's own weather, or another: rain wets the powder, fog shortens "
                              "sight and fire, snow and heavy rain slow movement off the roads"));
    auto* visibilityLabel = new QLabel(tr("&Visibility"), this);
    visibilityLabel->setBuddy(cbVisibility_);
    auto* weatherLabel = new QLabel(tr("&Weather"), this);
    weatherLabel->setBuddy(cbWeather_);
    auto* seeing = new QFormLayout;
    seeing->addRow(fog);
    seeing->addRow(visibilityLabel, cbVisibility_);
    seeing->addRow(weatherLabel, cbWeather_);
    // Play by e-mail: both armies human, on two machines; this player's army
    // and an optional password for it.
    gbEmail_ = new QGroupBox(tr("Play by e-mail"), this);
    gbEmail_->setObjectName("gbEmail");
    gbEmail_->setAccessibleName(tr("Play by e-mail"));
    gbEmail_->setCheckable(true);
    gbEmail_->setChecked(false);
    gbEmail_->setToolTip(tr("Play a friend on another machine: after your segments the game is written into a "
                            "turn file for you to send them"));
    auto* emailForm = new QFormLayout(gbEmail_);
    cbEmailSide_ = new QComboBox(gbEmail_);
    cbEmailSide_->setObjectName("cbEmailSide");
    cbEmailSide_->setAccessibleName(tr("You command"));
    cbEmailSide_->addItem(GameText(kDefaultSideName[1]), 1);
    cbEmailSide_->addItem(GameText(kDefaultSideName[2]), 2);
    edEmailPassword_ = new QLineEdit(gbEmail_);
    edEmailPassword_->setObjectName("edEmailPassword");
    edEmailPassword_->setAccessibleName(tr("Password"));
    edEmailPassword_->setEchoMode(QLineEdit::Password);
    edEmailPassword_->setPlaceholderText(tr("none"));
    edEmailPassword_->setToolTip(tr("Only whoever knows it can play your army's turns"));
    emailForm->addRow(tr("You command"), cbEmailSide_);
    emailForm->addRow(tr("Password"), edEmailPassword_);
    // This lambda runs only on later toggles, after gbNetwork_ has been created further down.
    // Checking either group unchecks the other, so at most one two-player mode is on.
    connect(gbEmail_, &QGroupBox::toggled, this, [this](bool on) {
        if (on)
            gbNetwork_->setChecked(false);
        EnableComputerChoices();
    });
    // Network Host: both armies human, on two machines joined over the
    // network; this player's army and the port the game waits on.
    gbNetwork_ = new QGroupBox(tr("Network Host"), this);
    gbNetwork_->setObjectName("gbNetwork");
    gbNetwork_->setAccessibleName(tr("Network Host"));
    gbNetwork_->setCheckable(true);
    gbNetwork_->setChecked(false);
    gbNetwork_->setToolTip(tr("Play a friend on another machine live: the game waits for them to join it with "
                              "File > Join Network Game"));
    auto* netForm = new QFormLayout(gbNetwork_);
    cbNetSide_ = new QComboBox(gbNetwork_);
    cbNetSide_->setObjectName("cbNetSide");
    cbNetSide_->setAccessibleName(tr("You command"));
    cbNetSide_->addItem(GameText(kDefaultSideName[1]), 1);
    cbNetSide_->addItem(GameText(kDefaultSideName[2]), 2);
    spNetPort_ = new QSpinBox(gbNetwork_);
    spNetPort_->setObjectName("spNetPort");
    spNetPort_->setAccessibleName(tr("Port"));
    // Ports below 1024 cannot be chosen.
    spNetPort_->setRange(1024, 65535);
    spNetPort_->setValue(kDefaultNetPort);
    spNetPort_->setToolTip(tr("The port the other player joins on; %1 unless a firewall wants another").arg(kDefaultNetPort));
    netForm->addRow(tr("You command"), cbNetSide_);
    netForm->addRow(tr("Port"), spNetPort_);
    connect(gbNetwork_, &QGroupBox::toggled, this, [this](bool on) {
        if (on)
            gbEmail_->setChecked(false);
        EnableComputerChoices();
    });

    imgBattle_ = new QLabel(this);
    imgBattle_->setObjectName("imgBattle");
    imgBattle_->setFixedSize(kIconSize, kIconSize);
    imgBattle_->setAlignment(Qt::AlignCenter);

    memHistory_ = new QPlainTextEdit(this);
    memHistory_->setObjectName("memHistory");
    memHistory_->setReadOnly(true);
    memHistory_->setToolTip(tr("The history of the battle"));
    memHistory_->setMinimumSize(320, 220);

    auto* buttons = new QDialogButtonBox(this);
    btnBegin_ = buttons->addButton(tr("Begin"), QDialogButtonBox::AcceptRole);
    btnBegin_->setObjectName("btnBegin");
    btnBegin_->setDefault(true);
    btnBegin_->setToolTip(tr("Begin the selected battle"));
    QPushButton* cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName("btnCancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &TNewGame::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TNewGame::reject);

    // Each change of the current row previews that battle; Refill and reject block these signals
    // while they change rows.
    connect(lbBattles_, &QListWidget::currentRowChanged, this, &TNewGame::Preview);
    // A double click goes through accept(), which ignores rows that are disabled.
    connect(lbBattles_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(tr("Battles"), this));
    left->addWidget(lbBattles_, 1);
    left->addWidget(lblNoBattles_);
    auto* computerRow = new QHBoxLayout;
    computerRow->addWidget(computer);
    computerRow->addLayout(how);
    left->addLayout(computerRow);
    left->addLayout(seeing);
    left->addWidget(gbEmail_);
    left->addWidget(gbNetwork_);
    auto* right = new QVBoxLayout;
    right->addWidget(imgBattle_, 0, Qt::AlignHCenter);
    right->addWidget(memHistory_, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);
    auto* col = new QVBoxLayout(this);
    col->addLayout(body, 1);
    col->addWidget(buttons);
    resize(720, 680);
}

// Every exec() lists the folder again and restores the remembered settings, so new files and the
// last choices show.
int TNewGame::exec()
{
    Refill();
    return QDialog::exec();
}

void TNewGame::Refill()
{
    // The installed battles and the player's own (data_paths.h).
    files_ = FilesToRead(b_, kScenariosDir, ".btl");
    // The last choice is cleared, so a dialog that is cancelled leaves no stale battle path
    // behind.
    chosenPath_.clear();
    chosen_ = NewGameChoice{};
    {
        // Signals are blocked while the list is rebuilt, so clearing and adding rows runs no
        // Preview with files_ and the rows out of step.
        const QSignalBlocker block(lbBattles_);
        lbBattles_->clear();
        for (const std::string& f : files_) {
            const QString file = QString::fromStdString(FileNamePart(f));
            // A file that does not read as a battle is listed by its file
            // name, greyed, with what is wrong with it; it cannot be begun.
            const std::string problem = BattleFileProblem(f);
            // Each file adds exactly one row, so row i stays file files_[i] even for unreadable
            // files.
            if (!problem.empty()) {
                auto* item = new QListWidgetItem(tr("%1 (unreadable)").arg(file), lbBattles_);
                // With no flags the row can be neither selected nor enabled; Preview, accept and
                // the search for the first row all skip it.
                item->setFlags(Qt::NoItemFlags);
                item->setToolTip(tr("%1: %2.").arg(file, QString::fromStdString(problem)));
                continue;
            }
            // A readable file whose name cannot be read is listed with an empty name.
            auto* item = new QListWidgetItem(GameText(ReadBattleName(f).value_or(std::string())), lbBattles_);
            item->setToolTip(file);
        }
    }
    // The first enabled row; it stays -1 when the folder is empty or every file is unreadable, and
    // then Begin is disabled and the "no battles" label shows.
    int first = -1;
    for (int i = 0; i < lbBattles_->count() && first < 0; ++i)
        if (lbBattles_->item(i)->flags() & Qt::ItemIsEnabled)
            first = i;
    const bool any = first >= 0;
    lblNoBattles_->setVisible(!any);
    btnBegin_->setEnabled(any);

    // A game already under way shows its own computer's side; otherwise the
    // side chosen here before, and "Neither" the first time.
    int shown = b_.gameStatus != GameStatus::NoBattle ? b_.computerSide : choice_;
    // Any value outside 1..4, for example a computerSide of 0, falls back to 3, which is
    // "Neither".
    if (shown < 1 || shown > 4)
        shown = 3;
    QRadioButton* rb[4] = {rbSide_[0], rbSide_[1], rbNeither_, rbBoth_};
    rb[shown >= 1 && shown <= 4 ? shown - 1 : 2]->setChecked(true);
    // skill_ is found by its item data, not its position.
    cbSkill_->setCurrentIndex(cbSkill_->findData(static_cast<int>(skill_)));
    cbAiStyle_->setCurrentIndex(aiStyle_);
    (fogOfWar_ ? rbFogOn_ : rbFogOff_)->setChecked(true);
    cbVisibility_->setCurrentIndex(visibility_);
    // The weather is reset here and set again to the battle's own weather by Preview.
    cbWeather_->setCurrentIndex(0);
    EnableComputerChoices();

    // Cleared so Refill can tell whether the setCurrentRow below produced a preview through the
    // signal.
    previewed_ = false;
    memHistory_->clear();
    imgBattle_->clear();
    if (any) {
        // With signals open again, setCurrentRow fires currentRowChanged when the row changes and
        // Preview sets previewed_.
        lbBattles_->setCurrentRow(first); // previews it
        if (!previewed_)
            Preview(first); // the row was current already
    }
    lbBattles_->setFocus();
}

void TNewGame::Preview(int row)
{
    // Guards against -1, rows past files_ and unreadable rows, so files_ is only indexed for a
    // listed readable battle.
    if (row < 0 || row >= static_cast<int>(files_.size()) || !(lbBattles_->item(row)->flags() & Qt::ItemIsEnabled))
        return;
    const std::string& file = files_[static_cast<std::size_t>(row)];
    // On failure the warning names the file problem, or "its beginning is damaged" when
    // BattleFileProblem finds nothing wrong.
    const auto p = ReadBattlePreview(file);
    if (!p) {
        std::string why = BattleFileProblem(file);
        if (why.empty())
            why = "its beginning is damaged";
        b_.host->ShowMessage("Corvane Battles: Could not preview battle file " + QuotedName(file) + ": " + why + ".",
                             "Corvane Battles", MsgKind::Warning);
        return; // the previous preview stays on screen
    }
    // previewed_ is set only on success, so a failed read leaves both the old preview and the flag
    // as they were.
    preview_ = *p;
    previewed_ = true;

    // An empty stored side name falls back to the default army name. Combo item s - 1 holds side
    // s, so only the text changes and the item data 1 and 2 stay the same.
    for (int s = 1; s <= 2; ++s) {
        const std::string& name = preview_.sideName[s].empty() ? kDefaultSideName[s] : preview_.sideName[s];
        rbSide_[s - 1]->setText(Caption(name));
        cbEmailSide_->setItemText(s - 1, GameText(name));
        cbNetSide_->setItemText(s - 1, GameText(name));
    }
    ShowIcon(preview_.battleIcon);
    // SafeWeather turns the stored value into a valid combo index.
    cbWeather_->setCurrentIndex(SafeWeather(preview_.weather));

    // The history as its writer wrote it: the stored lines of a paragraph
    // joined again, and every line break of the writer's own kept.
    QStringList lines;
    // JoinHistoryLines joins the stored lines of each paragraph back together, so the memo's lines
    // are paragraphs rather than stored lines.
    for (const std::string& line : JoinHistoryLines(preview_.history))
        lines << GameText(line);
    memHistory_->setPlainText(lines.join(QLatin1Char('\n')));
    // The history always opens at its top, even when an earlier one was scrolled down.
    memHistory_->verticalScrollBar()->setValue(0);
}

void TNewGame::ShowIcon(const std::string& iconName)
{
    // Only the file-name part is kept. A name without an extension gets ".bmp", so "x" becomes
    // "x.bmp". An empty name stays empty and BattleIconPicture falls back to its default icon.
    std::string name = FileNamePart(iconName);
    if (!name.empty() && FileExtension(name).empty())
        name += ".bmp"; // as the battle reader names it
    imgBattle_->setPixmap(BattleIconPicture(b_, name, kIconSize));
    imgBattle_->setToolTip(GameText(preview_.battleName));
}
void TNewGame::ChooseComputer(int side)
{
    // The click is remembered so Refill can show it next time when no battle is in play.
    choice_ = side;
    EnableComputerChoices();
}

// Skill and style mean something only when the computer commands an army;
// in a game by e-mail it commands neither.
void TNewGame::EnableComputerChoices()
{
    // Either two-player mode disables the "Computer Is" radios, since both armies are then human.
    const bool twoPlayers = gbEmail_->isChecked() || gbNetwork_->isChecked();
    // Skill and style stay enabled only while the radios select a computer side (1, 2 or both) and
    // neither two-player group is checked.
    const bool computer = ComputerChoice() != 3 && !twoPlayers;
    for (QRadioButton* rb : {rbSide_[0], rbSide_[1], rbNeither_, rbBoth_})
        rb->setEnabled(!twoPlayers);
    cbSkill_->setEnabled(computer);
    cbAiStyle_->setEnabled(computer);
}

// Reads the radios rather than choice_; when none of the other three is checked, the answer is 3,
// "Neither".
int TNewGame::ComputerChoice() const
{
    if (rbSide_[0]->isChecked())
        return 1;
    if (rbSide_[1]->isChecked())
        return 2;
    if (rbBoth_->isChecked())
        return 4;
    return 3;
}

void TNewGame::accept()
{
    // Pressing Enter or Begin with no enabled row selected leaves the dialog open.
    const int row = lbBattles_->currentRow();
    if (row < 0 || row >= static_cast<int>(files_.size()) || !(lbBattles_->item(row)->flags() & Qt::ItemIsEnabled))
        return; // nothing to begin: the dialog stays open

    // Copying into the members makes the next Refill show the same settings; only the weather is
    // reset each time.
    chosenPath_ = files_[static_cast<std::size_t>(row)];
    choice_ = ComputerChoice();
    // Applied by StartChosenGame once the battle has been read.
    skill_ = static_cast<Skill>(cbSkill_->currentData().toInt());
    // The style is kept by combo position; Refill restores it with setCurrentIndex.
    aiStyle_ = cbAiStyle_->currentIndex();
    fogOfWar_ = rbFogOn_->isChecked() ? 1 : 0;
    visibility_ = cbVisibility_->currentIndex() == 1 ? 1 : 0;
    // chosen_ is rebuilt from default values so no field of an earlier choice carries over.
    chosen_ = NewGameChoice();
    chosen_.battlePath = chosenPath_;
    chosen_.computerSide = choice_;
    // -1 is passed when no preview has succeeded since Refill, so the combo's index 0 is not taken
    // as a choice.
    chosen_.weather = previewed_ ? cbWeather_->currentIndex() : -1;
    chosen_.aiStyle = aiStyle_;
    chosen_.skill = skill_;
    chosen_.fogOfWar = fogOfWar_;
    chosen_.visibility = visibility_;
    chosen_.email = gbEmail_->isChecked();
    chosen_.emailSide = cbEmailSide_->currentData().toInt();
    chosen_.emailPassword = edEmailPassword_->text().toStdString();
    // The password is taken out of the edit box here, so it is empty the next time the dialog
    // opens.
    edEmailPassword_->clear(); // not kept beyond the game's start
    chosen_.networkHost = gbNetwork_->isChecked();
    chosen_.networkSide = cbNetSide_->currentData().toInt();
    chosen_.networkPort = spNetPort_->value();
    b_.host->PlaySoundNo(30);
    QDialog::accept();
}

void TNewGame::reject()
{
    // Row 0 is set back with signals blocked, so no Preview runs and no warning can appear while
    // the dialog closes.
    const QSignalBlocker block(lbBattles_);
    if (lbBattles_->count() > 0)
        lbBattles_->setCurrentRow(0);
    QDialog::reject();
}

} // namespace cb
