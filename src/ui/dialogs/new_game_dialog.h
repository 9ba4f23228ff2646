#pragma once
// "Begin New Game": the battles of the scenarios folder, the selected
// battle's icon and history, and who the computer plays (either side,
// "Neither" or "Both").
//
// Main window use ("Start New Game"):
//   if (SavePrompt() == -1) return;
//   newGame->Refill();                    // (exec() refills too)
//   if (newGame->exec() != QDialog::Accepted) return;
//   StartChosenGame(b, newGame->Choice(), [&]{ SetOpMode("GAME"); });   (start_game.h)
// On "Begin" the dialog remembers the battle, the computer's side and the
// weather and plays sound 30; it changes nothing of the open battle, which
// keeps everything until the chosen one has been read (StartChosenGame then
// applies the choices).
// With no battle listed, "Begin" leaves the dialog open.

#include "ui/dialogs/battle_preview.h"
#include "ui/dialogs/start_game.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace cb {

struct BattleState;

// Object names: list "lbBattles", icon "imgBattle", history "memHistory",
// radio buttons "rbSide1", "rbSide2", "rbNeither", "rbBoth", buttons
// "btnBegin" and "btnCancel", information label "lblNoBattles", the
// computer's "Skill" ("cbSkill": Easy, Normal, Hard) and "AI Style"
// ("cbAiStyle": as the battle sets, Balanced, Aggressive, Cautious, Chaotic),
// both remembered from one game to the next; "Fog of War" ("rbFogOn",
// "rbFogOff"), "Visibility" ("cbVisibility": Always, Upon Detection), both
// remembered, and "Weather" ("cbWeather": Clear .. Heavy Snow, set to the
// previewed battle's weather); "Play by e-mail" ("gbEmail", a checkable box)
// with "You command" ("cbEmailSide") and "Password" ("edEmailPassword");
// "Network Host" ("gbNetwork", a checkable box) with "You command"
// ("cbNetSide") and "Port" ("spNetPort").
class TNewGame : public QDialog {
    Q_OBJECT
public:
    TNewGame(BattleState& b, QWidget* parent = nullptr);

    // Lists the battles again and previews the first one.
    void Refill();
    // The battle files listed, in list order (full paths).
    const std::vector<std::string>& BattleFiles() const { return files_; }
    // Full path of the battle chosen with "Begin" (empty before).
    std::string ChosenBattlePath() const { return chosenPath_; }
    // Who the computer plays as the radio buttons stand: 1, 2, 3 neither, 4 both.
    int ComputerChoice() const;
    // What "Begin" chose (an empty path before).
    const NewGameChoice& Choice() const { return chosen_; }

    int exec() override;
    void accept() override; // "Begin"
    void reject() override; // "Cancel", Escape

private:
    void Preview(int row);
    void ChooseComputer(int side);
    void EnableComputerChoices();
    void ShowIcon(const std::string& iconName);

    BattleState& b_;
    QListWidget* lbBattles_ = nullptr;
    QLabel* imgBattle_ = nullptr;
    QPlainTextEdit* memHistory_ = nullptr;
    QRadioButton* rbSide_[2] = {nullptr, nullptr};
    QRadioButton* rbNeither_ = nullptr;
    QRadioButton* rbBoth_ = nullptr;
    QComboBox* cbSkill_ = nullptr;
    QComboBox* cbAiStyle_ = nullptr;
    QRadioButton* rbFogOn_ = nullptr;
    QRadioButton* rbFogOff_ = nullptr;
    QComboBox* cbVisibility_ = nullptr;
    QComboBox* cbWeather_ = nullptr;
    QGroupBox* gbEmail_ = nullptr;
    QComboBox* cbEmailSide_ = nullptr;
    QLineEdit* edEmailPassword_ = nullptr;
    QGroupBox* gbNetwork_ = nullptr;
    QComboBox* cbNetSide_ = nullptr;
    QSpinBox* spNetPort_ = nullptr;
    QPushButton* btnBegin_ = nullptr;
    QLabel* lblNoBattles_ = nullptr;

    std::vector<std::string> files_;
    BattlePreview preview_;   // the battle previewed last
    bool previewed_ = false;
    int choice_ = 0;          // the computer's side as last chosen here; 0 none yet
    Skill skill_ = Skill::Normal; // the skill and style last begun with
    int aiStyle_ = 0;
    int fogOfWar_ = 0;        // the fog and visibility last begun with
    int visibility_ = 0;
    std::string chosenPath_;
    NewGameChoice chosen_;
};

} // namespace cb
