#pragma once
// The unit window ("Units", class TAddUnit): a tool window above the main
// window that adds, edits and removes the unit of one cell. Every change is
// applied to the unit at once as one step of the Builder's undo history
// (typing a name is one step); "Done" writes the window's values back.

#include "game/battle_state.h"

#include <QWidget>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace cb {

class EditHistory;
class MainWindow;
class Stepper;

class TAddUnit : public QWidget {
    Q_OBJECT
public:
    TAddUnit(MainWindow& mw, EditHistory& history);

    // Fills the window for `cell` (its unit, or none) and shows it.
    void OpenUnitEditor(int cell);
    int unitIndex() const { return unit_; }
    int editCell() const { return editCell_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void BuildControls();
    void Fill(int cell);
    void LoadUnit();
    void SideClick(int side);
    // The symbol the loaded unit is shown with (the map's stand-in for one the set lacks).
    int ShownSymbol() const;
    void ShowSymbol(int sym);
    void ShowPortrait(int sym);
    void FillGroups(int select);
    void SetRateLabel(int rating);
    void EnableGroups(bool on);
    // Applies `edit` to the loaded unit as one undo step.
    bool EditUnit(const QString& caption, const std::function<void(unit_struct&)>& edit, int mergeId = -1);
    bool Edit(const QString& caption, unsigned parts, const std::function<void()>& edit, int mergeId = -1);
    void Refresh(unsigned parts);

    void lbSymsClick();
    void SymNameChange(const QString& text);
    void TypeClick(int type);
    void UnitRankChange(int index);
    void StartsDsrptClick();
    void WingLdrBtnClick();
    void RateUDChange(int value);
    void GroupChange(int index);
    // The unit's state when the battle begins.
    void FillStart();
    void ArrivalChange(int turn);
    void StrengthChange(int index);
    void MoraleChange(int morale);
    void EntrenchedClick();
    void lbPersClick();
    void btnClrPersonClick();
    void btnAddNewClick();
    void RemBtnClick();
    void ExitBtnClick();

    static constexpr int kPicture = 50; // symbol and portrait previews

    MainWindow& mw_;
    BattleState& b_;
    EditHistory& history_;
    int unit_ = -1;
    int side_ = 1;
    int editCell_ = -1;
    bool loading_ = false;
    bool refilling_ = false; // after undo or redo
    IntList syms_, pers_, groups_;

    QLabel* frmLbl_ = nullptr;
    QLabel* hint_ = nullptr;
    QGroupBox *symBox_ = nullptr, *factionGroup_ = nullptr, *nameGroup_ = nullptr, *typeGroup_ = nullptr,
              *rankGroup_ = nullptr, *commandGroup_ = nullptr, *groupBox_ = nullptr, *persGroup_ = nullptr,
              *startGroup_ = nullptr;
    QLabel *image1_ = nullptr, *symNamPan_ = nullptr, *image2_ = nullptr, *pnlPerNam_ = nullptr,
           *rateLbl_ = nullptr;
    QListWidget *lbSyms_ = nullptr, *lbPers_ = nullptr;
    QRadioButton *aSideBtn_ = nullptr, *bSideBtn_ = nullptr;
    QLineEdit* symName_ = nullptr;
    QButtonGroup* types_ = nullptr;
    QComboBox *unitRank_ = nullptr, *cbGroup_ = nullptr;
    QCheckBox *startsDsrpt_ = nullptr, *wingLdrBtn_ = nullptr;
    Stepper* rateUD_ = nullptr;
    QSpinBox *udArrival_ = nullptr, *udMorale_ = nullptr;
    QComboBox* cbStrength_ = nullptr;
    QCheckBox* cbEntrenched_ = nullptr;
    QPushButton *btnClrPerson_ = nullptr, *remBtn_ = nullptr, *btnAddNew_ = nullptr, *exitBtn_ = nullptr;
};

} // namespace cb
