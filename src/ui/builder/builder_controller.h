#pragma once
// The Battle Builder's side of the main window: it owns the one undo history,
// the Builder's windows and the map's pop-up menu, installs the main window's
// Builder hooks, and dispatches map clicks in "EDIT" to the tool that is
// active (`MainWindow::editorTool`: 1 and 2 terrain, 4 map text, 5 units).
//
// The main window creates it once (MainWindow::builder()). A Builder window
//  - makes every change to the battle through history().apply(...)
//    (see edit_history.h) and refills itself on history().restored;
//  - registers itself with addToolWindow() so that "Clear Current Editor
//    Mode" and the other tools hide it, and Ctrl+Z reaches the history from it;
//  - takes its map clicks and pop-up menu items from the hooks below.

#include "editor/terrain_placement.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QWidget;

class QTemporaryDir;

namespace cb {

class EditHistory;
class MainWindow;
class RegionTools;
class TBattleGroups;
class THvrNewBattle;
class TMapSize;
class TObjective;
class TOstTerrain;
struct BattleState;

// Map clicks in "EDIT" by sub-mode. `previous` is the cell selected before
// the click (-1 none); selHex is already the clicked cell.
struct BuilderClickHooks {
    std::function<void(int cell, int previous)> noTool;  // sub-mode 0 (moving a unit by two clicks)
    std::function<void(int cell, int previous)> mapText; // sub-mode 4
    std::function<void(int cell, int previous)> units;   // sub-mode 5
};

// Items of the map's pop-up menu that act on the cell it was opened on
// (`display.popupCell`). An empty function leaves its item disabled.
struct BuilderPopupHooks {
    std::function<void(int cell)> addEditUnit;
    std::function<void(int cell)> copyUnit;
    std::function<void(int cell)> cutUnit;
    std::function<void(int cell)> pasteUnit;
    std::function<void(int cell)> addEditMapText;
};

// Sub-mode prompts of the information line.
inline constexpr const char* kTerrainPrompt = "TERRAIN: Select Loc for terrain placement.";
inline constexpr const char* kMapTextPrompt = "TEXT: Select loc to Add/Edit map text.";
inline constexpr const char* kUnitsPrompt = "UNITS: Select Loc to Add/Edit Unit.";
inline constexpr const char* kNoToolPrompt = "Battle Active.";

class BuilderController : public QObject {
    Q_OBJECT
public:
    explicit BuilderController(MainWindow& w);
    ~BuilderController() override;

    EditHistory& history() { return *history_; }
    MainWindow& window() { return w_; }
    BattleState& battle();
    TerrainTool& terrainTool() { return tool_; }

    BuilderClickHooks clickHooks;
    BuilderPopupHooks popupHooks;

    // ---- tools and sub-modes ----
    void addToolWindow(QWidget* w);
    // Hides every registered tool window that is visible.
    void CloseEditorTools();
    // Toggles sub-mode n (4 map text): the same mode again ends it.
    void SetEditMode(int n);
    // Enters sub-mode n with its prompt (selection cleared, "Clear Current Editor Mode" on).
    void EnterTool(int n, const QString& prompt);
    void SetPrompt(const QString& text);
    // Redraws the map and refreshes the Builder's menus and bar.
    void Redraw();

    // ---- Builder commands ----
    void CreateNewBattle();   // "Create New Battle"
    void BattleSettings();    // "Battle Settings" (both menus and the bar)
    // "Map Size...": the map's columns and rows, one undo step. Tests answer
    // the dialog through `runMapSizeDialog` (true: OK).
    void MapSize();
    // "Test Play": the battle as it stands now is written to a file of its
    // own and played in a second window of the game (the computer commands
    // side 2); the Builder, its edits and its undo history stay as they are.
    // `launchTestPlay` starts that window (tests answer it); false: it could not.
    void TestPlay();
    std::function<bool(const QString& battleFile)> launchTestPlay;
    QAction* testPlayAction() const { return testPlay_; }
    std::function<bool(TMapSize&)> runMapSizeDialog;
    QAction* mapSizeAction() const { return mapSize_; }
    // "Battle Groups...": the names of each army's groups, one undo step.
    // Tests answer the dialog through `runBattleGroupsDialog` (true: OK).
    void BattleGroups();
    std::function<bool(TBattleGroups&)> runBattleGroupsDialog;
    QAction* battleGroupsAction() const { return battleGroups_; }
    void PlaceTerrain();      // "Place Terrain" and the bar's "Terrain"
    void RandomGrass();
    void RandomPrimary();
    void PopTerrain();
    void PushTerrainAtPopup();
    void EditClick(int cell, int previous, bool right, QPoint globalPos);
    // Enables the pop-up menu's items for the cell (before it is shown).
    void PreparePopup(int cell);
    // "Add/Edit Objective...": the objective dialog for the cell; its answer
    // is one undo step (placing, editing or removing the objective).
    void EditObjective(int cell);
    // "Remove Objective": removes the cell's objective as one undo step.
    void RemoveObjectiveAt(int cell);
    // Runs the objective dialog; true when it was accepted. Tests answer it here.
    std::function<bool(TObjective&)> runObjectiveDialog;

    // Questions of the Builder (the message box, or the host's test answers).
    int Ask(const QString& title, const QString& text, int buttons);
    // "Terrain Fill": "Keep Fill" or "Undo Fill"; true keeps it.
    bool AskKeepFill();

    QMenu* popupMenu() const { return popup_; }
    // Shift+drag selection, copy, paste and mirror of cells.
    RegionTools* regionTools() const { return region_; }
    // The Builder's windows, made when first asked for.
    THvrNewBattle* settingsDialog();
    TOstTerrain* terrainWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void InstallHooks();
    void BuildPopupMenu();
    void AfterRestore(unsigned parts);
    // Fits the map beside the tool windows that cover part of it.
    void UpdateMapArea();

    MainWindow& w_;
    EditHistory* history_ = nullptr;
    TerrainTool tool_;
    std::vector<QWidget*> tools_;
    QMenu* popup_ = nullptr;
    QAction* popTerrain_ = nullptr;
    QAction* pushTerrain_ = nullptr;
    QAction* addEditUnit_ = nullptr;
    QAction* copyUnit_ = nullptr;
    QAction* cutUnit_ = nullptr;
    QAction* pasteUnit_ = nullptr;
    QAction* addEditMapText_ = nullptr;
    QAction* addEditObjective_ = nullptr;
    QAction* removeObjective_ = nullptr;
    QAction* mapSize_ = nullptr;
    QAction* battleGroups_ = nullptr;
    QAction* testPlay_ = nullptr;
    std::unique_ptr<QTemporaryDir> testDir_; // the battles of "Test Play"
    int testPlays_ = 0;
    RegionTools* region_ = nullptr;
    THvrNewBattle* settings_ = nullptr;
    TOstTerrain* terrain_ = nullptr;
    bool placedTerrain_ = false;
    bool mapAreaQueued_ = false;
};

} // namespace cb
