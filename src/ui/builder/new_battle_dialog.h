#pragma once
// The battle settings dialog ("Create New Battle" and "Battle Settings"):
// the battle's name, history and icon and each side's settings. It only
// collects the values; the Builder's controller writes them into the battle
// (ApplyBattleSettings) when the dialog closes with OK.

#include "editor/battle_settings.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace cb {

class Stepper;

class THvrNewBattle : public QDialog {
    Q_OBJECT
public:
    THvrNewBattle(BattleState& b, const QString& baseDir, QWidget* parent = nullptr);

    // Fills the controls for `mode` (FormActivate); call before exec().
    void FormActivate(SettingsDialogMode mode);
    // The values the controls hold now.
    BattleSettingsForm Form() const;
    SettingsDialogMode mode() const { return mode_; }

    // Chooses the icon file instead of the file dialog when set (tests); an
    // empty answer is a cancel.
    std::function<QString()> chooseIcon;
    // Shows OK's refusals instead of the message box when set (tests).
    std::function<void(const QString& text)> showRefusal;

private:
    void Build();
    QGroupBox* BuildSide(int side);
    QGroupBox* BuildBattle();
    void OKClick();
    void btnSetIconClick();
    void ShowIcon(const QString& fileName);
    void WriteCaptureLabels();
    void PairBoxes(QCheckBox* a, QCheckBox* b);

    BattleState& b_;
    QString baseDir_;
    SettingsDialogMode mode_ = kSettingsOpenBattle;
    bool activating_ = false;
    BattleSettingsForm values_; // what the form holds that no control shows
    QString iconFile_;
    QString shownHistory_; // the history text as the dialog was filled with it

    QGroupBox* nameBox_ = nullptr;
    QLineEdit* sNam_ = nullptr;
    QLabel* imgIcn_ = nullptr;
    QPushButton* btnSetIcon_ = nullptr;
    QPlainTextEdit* history_ = nullptr;
    std::array<QLineEdit*, 3> sideName_{};
    std::array<QComboBox*, 3> opMode_{};
    std::array<QCheckBox*, 3> cbIni_{};
    std::array<QCheckBox*, 3> cbUprMap_{};
    std::array<QComboBox*, 3> cmnd_{};
    std::array<QComboBox*, 3> supply_{};
    std::array<QCheckBox*, 3> canRsply_{};
    std::array<QCheckBox*, 3> canReinFrc_{};
    std::array<QComboBox*, 3> aiStyle_{};
    std::array<Stepper*, 3> vcUD_{};
    std::array<QLabel*, 3> vcLbl_{};
    QSpinBox* turns_ = nullptr;
    QComboBox* weather_ = nullptr;
    QSpinBox* mapCols_ = nullptr;
    QSpinBox* mapRows_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLabel* gameNote_ = nullptr; // shown during a game
};

} // namespace cb
