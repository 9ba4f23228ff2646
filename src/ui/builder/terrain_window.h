#pragma once
// The terrain window ("Terrain Symbols"): a tool window above the main
// window in which the designer picks a terrain symbol, the kind of placement
// and the placing mode, and edits the terrain effects of the symbols. Map
// clicks while it is open place, fill or delete terrain (MapClick). Every
// change goes through the Builder's undo history.

#include <QWidget>

#include <array>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace cb {

class BuilderController;
class Stepper;
struct BattleState;
struct TerrainTool;

// Place types, in the order of their buttons.
enum PlaceType { kTypePrimary, kTypeSecondary, kTypeLinear, kTypeTransitions, kTypeSpecialized };

class TOstTerrain : public QWidget {
    Q_OBJECT
public:
    TOstTerrain(BuilderController& c, QWidget* parent);

    // A left click on map cell `cell` while the terrain tool is active.
    void MapClick(int cell);
    // Fills the window again from the battle (after undo or redo).
    void Refresh();

    PlaceType placeType() const;
    const std::vector<int>& listedSymbols() const { return listSyms_; }
    int listPosition() const { return pos_; }
    void SelectPosition(int p);
    // The cells one click paints: the clicked one and, with a larger brush,
    // those around it (2 or 3 cells across).
    std::vector<int> BrushCells(int cell) const;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Build();
    QGroupBox* BuildTec();
    void FormShow();
    void PlaceTypeClick(PlaceType t);
    void PlaceModeClick(int mode);
    void ChooseMode(int mode);
    void RebuildList();
    int CurrentPosition() const;
    void ShowValues();
    void PaintSymbol();
    void TecStep(int which, bool up);
    void SymNameChange(const QString& text);
    void SaveTec();
    void ReloadTec();
    bool TecEnabled() const;

    BuilderController& c_;
    BattleState& b_;
    TerrainTool& tool_;
    bool loading_ = false;
    std::vector<int> listSyms_;
    int pos_ = -1;

    QLabel* image1_ = nullptr;
    QLabel* symNamPan_ = nullptr;
    std::array<QRadioButton*, 5> typeButtons_{};
    QRadioButton* cbSelectSyms_ = nullptr;
    QRadioButton* cbCycleSyms_ = nullptr;
    QRadioButton* cbRandomSyms_ = nullptr;
    QRadioButton* cbFillSyms_ = nullptr;
    QListWidget* lbSyms_ = nullptr;
    QGroupBox* gbTEC_ = nullptr;
    // Atk Modifier, LOS Blk Pts, Move Type, Elevation/AGL
    std::array<Stepper*, 4> ud_{};
    std::array<QLabel*, 4> udLabel_{};
    QLineEdit* symName_ = nullptr;
    QPushButton* btnSavTECDefs_ = nullptr;
    QPushButton* btnLoadTECDefs_ = nullptr;
    QCheckBox* cbXTer_ = nullptr;
    QCheckBox* checkBox1_ = nullptr;
    QCheckBox* cbAllowDupes_ = nullptr;
    QComboBox* brush_ = nullptr;
    QPushButton* btnDne_ = nullptr;
};

} // namespace cb
