/*
 * Wires the Builder into the main window. It adds Undo/Redo, Map Size, Battle Groups and Test Play
 * to the Builder menu, fills the window's builder hooks, builds the map-cell pop-up, and watches
 * application events. Each command first checks for an open map in EDIT mode with orders unlocked.
 * It then changes the battle inside one `EditHistory::apply` step, tagged with snapshot flags, and
 * calls `Redraw` afterwards. After an undo or redo, `AfterRestore` refits the map to the view.
 * Tool windows join `tools_` through `addToolWindow`; the event filter then routes undo keys from
 * them and refits the map area when they move. The `run...Dialog` and `launchTestPlay` members,
 * when set, replace the modal dialogs and the process launch.
 */
#include "ui/builder/builder_controller.h"

#include "editor/battle_groups_edit.h"
#include "editor/battle_settings.h"
#include "editor/map_resize.h"
#include "editor/objective_edit.h"
#include "game/battle_file.h"
#include "game/host.h"
#include "game/record_io.h"
#include "game/scenario_setup.h"
#include "ui/builder/battle_groups_dialog.h"
#include "ui/builder/edit_history.h"
#include "ui/builder/map_size_dialog.h"
#include "ui/builder/new_battle_dialog.h"
#include "ui/builder/objective_dialog.h"
#include "ui/builder/region_tools.h"
#include "ui/builder/safe_handler.h"
#include "ui/builder/symbol_editor_link.h"
#include "ui/builder/terrain_window.h"
#include "ui/builder/tool_window_place.h"
#include "ui/builder/unit_tools.h"
#include "ui/builder/window_helpers.h"
#include "ui/dialogs/message_box3.h"
#include "ui/main_window.h"
#include "ui/map_geometry.h"
#include "ui/map_view.h"
#include "ui/top_bars.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace cb {

BuilderController::BuilderController(MainWindow& w) : QObject(&w), w_(w)
{
    setObjectName("BuilderController");
    history_ = new EditHistory(w_.battle(), this);
    // Predicate given to the history: true only in EDIT mode, with a map allocated and orders not
    // locked.
    history_->allowed = [this] {
        const BattleState& b = w_.battle();
        return !w_.OrdersLocked() && b.opMode == "EDIT" && !b.cells.empty();
    };
    connect(history_, &EditHistory::restored, this, Safely(this, &BuilderController::AfterRestore));
    // "Undo" and "Redo" head the "Battle Builder" menu.
    QMenu* menu = w_.menus().builder;
    // On an empty menu `first` is null, and `insertAction(nullptr, ...)` appends, so Undo, Redo
    // and the separator go at the end.
    QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().first();
    menu->insertAction(first, history_->undoAction());
    menu->insertAction(first, history_->redoAction());
    menu->insertSeparator(first);
    // "Map Size..." follows "Battle Settings".
    mapSize_ = new QAction("Map Size...", this);
    mapSize_->setObjectName("MM_MapSize");
    mapSize_->setToolTip("Add or cut columns and rows of the map");
    {
        const QList<QAction*> items = menu->actions();
        // `indexOf` gives -1 when Battle Settings is not in the menu. In that case, or when it is
        // the last item, the new action is inserted before null, that is, appended.
        const int at = static_cast<int>(items.indexOf(w_.menus().editSettings));
        menu->insertAction(at >= 0 && at + 1 < items.size() ? items[at + 1] : nullptr, mapSize_);
    }
    connect(mapSize_, &QAction::triggered, this, Safely(this, [this] { MapSize(); }));
    // "Battle Groups..." follows "Map Size...".
    battleGroups_ = new QAction("Battle Groups...", this);
    battleGroups_->setObjectName("MM_BattleGroups");
    battleGroups_->setToolTip("Name each army's groups");
    {
        const QList<QAction*> items = menu->actions();
        // Map Size was inserted just above, so it is normally found. The same append fallback
        // applies when it is last.
        const int at = static_cast<int>(items.indexOf(mapSize_));
        menu->insertAction(at >= 0 && at + 1 < items.size() ? items[at + 1] : nullptr, battleGroups_);
    }
    connect(battleGroups_, &QAction::triggered, this, Safely(this, [this] { BattleGroups(); }));
    // "Test Play" follows "Check Battle".
    testPlay_ = new QAction("Test Play", this);
    testPlay_->setObjectName("MM_TestPlay");
    testPlay_->setShortcut(QKeySequence(Qt::Key_F5));
    testPlay_->setToolTip("Play the battle as it stands in a second window; the Builder keeps your edits");
    {
        const QList<QAction*> items = menu->actions();
        // If Check Battle is absent or last, Test Play is appended at the end of the menu.
        const int at = static_cast<int>(items.indexOf(w_.menus().checkBattle));
        menu->insertAction(at >= 0 && at + 1 < items.size() ? items[at + 1] : nullptr, testPlay_);
    }
    connect(testPlay_, &QAction::triggered, this, Safely(this, [this] { TestPlay(); }));
    // Both need a battle open in the Builder: the menu shows them greyed
    // without one. Their keys stay live (each command checks for itself).
    connect(menu, &QMenu::aboutToShow, this, [this] {
        const BattleState& b = battle();
        const bool editing = b.opMode == "EDIT" && !b.cells.empty();
        mapSize_->setEnabled(editing);
        battleGroups_->setEnabled(editing);
        testPlay_->setEnabled(editing);
    });
    // Re-enabling on hide is what keeps F5 working, because Qt does not trigger a disabled
    // action's shortcut. That is why each command repeats the EDIT check itself.
    connect(menu, &QMenu::aboutToHide, this, [this] {
        mapSize_->setEnabled(true);
        battleGroups_->setEnabled(true);
        testPlay_->setEnabled(true);
    });
    BuildPopupMenu();
    // Every menu of the window, the map's pop-up with them, is named for screen readers.
    NameMenus(&w_);
    InstallHooks();
    // An application-wide filter sees the events of every widget inside the tool windows, which
    // `eventFilter` needs for the undo keys.
    qApp->installEventFilter(this);
    // The unit, order-of-battle and map text tools plug themselves in.
    new UnitTools(*this);
    region_ = new RegionTools(*this);
    InstallSymbolEditor(w_);
}

BuilderController::~BuilderController() = default;

BattleState& BuilderController::battle() { return w_.battle(); }

void BuilderController::InstallHooks()
{
    // Each hook is a function the main window calls. The menu states are refreshed once all of
    // them are set.
    BuilderHooks& h = w_.builderHooks();
    // Keys for the commands a designer uses most.
    w_.menus().newBattle->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    w_.menus().placeTerrain->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    h.createNewBattle = [this] { CreateNewBattle(); };
    h.battleSettings = [this] { BattleSettings(); };
    h.placeTerrain = [this] { PlaceTerrain(); };
    h.randomGrass = [this] { RandomGrass(); };
    h.randomPrimary = [this] { RandomPrimary(); };
    h.clearEditorMode = [this] { CloseEditorTools(); };
    h.editClick = [this](int cell, int previous, bool right, QPoint pos) {
        EditClick(cell, previous, right, pos);
    };
    w_.UpdateMenuStates();
}

void BuilderController::BuildPopupMenu()
{
    popup_ = new QMenu(&w_);
    popup_->setObjectName("PopupMenu1");
    popup_->setTitle("Map Cell");
    auto item = [this](const char* caption, const char* name) {
        QAction* a = popup_->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    popTerrain_ = item("Pop Terrain", "PopSecondaryTerrain1");
    pushTerrain_ = item("Push Terrain", "PushSecondaryTerrain1");
    popup_->addSeparator();
    addEditUnit_ = item("Add/Edit Unit", "AddEditUnit1");
    copyUnit_ = item("Copy Unit", "CopyUnit1");
    cutUnit_ = item("Cut Unit", "CutUnit1");
    pasteUnit_ = item("Paste Unit", "PasteUnit1");
    popup_->addSeparator();
    addEditMapText_ = item("Add/Edit Map Text", "AddEditMapText1");
    popup_->addSeparator();
    addEditObjective_ = item("Add/Edit Objective...", "AddEditObjective1");
    removeObjective_ = item("Remove Objective", "RemoveObjective1");
    // Wraps a member function that takes a cell. The cell is read from `popupCell` when the item
    // fires (set by `PreparePopup`). Nothing runs for an invalid cell or while orders are locked.
    auto atPopup = [this](void (BuilderController::*act)(int)) {
        return Safely(this, [this, act] {
            const int cell = battle().display.popupCell;
            if (ValidCell(battle(), cell) && !w_.OrdersLocked())
                (this->*act)(cell);
        });
    };
    connect(addEditObjective_, &QAction::triggered, this, atPopup(&BuilderController::EditObjective));
    connect(removeObjective_, &QAction::triggered, this, atPopup(&BuilderController::RemoveObjectiveAt));
    connect(popTerrain_, &QAction::triggered, this, Safely(this, &BuilderController::PopTerrain));
    connect(pushTerrain_, &QAction::triggered, this, Safely(this, &BuilderController::PushTerrainAtPopup));
    // The unit and map-text items call into `popupHooks`, which other tools fill in. An empty hook
    // is skipped when the item fires.
    auto hooked = [this](QAction* a, std::function<void(int)> BuilderPopupHooks::*hook) {
        connect(a, &QAction::triggered, this, Safely(this, [this, hook] {
            const int cell = battle().display.popupCell;
            if ((popupHooks.*hook) && ValidCell(battle(), cell) && !w_.OrdersLocked())
                (popupHooks.*hook)(cell);
        }));
    };
    hooked(addEditUnit_, &BuilderPopupHooks::addEditUnit);
    hooked(copyUnit_, &BuilderPopupHooks::copyUnit);
    hooked(cutUnit_, &BuilderPopupHooks::cutUnit);
    hooked(pasteUnit_, &BuilderPopupHooks::pasteUnit);
    hooked(addEditMapText_, &BuilderPopupHooks::addEditMapText);
}

void BuilderController::PreparePopup(int cell)
{
    BattleState& b = battle();
    b.display.popupCell = cell;
    // Copy and Cut need a unit on the cell (`unit >= 0`). Paste needs a non-empty copy buffer. Any
    // item whose hook is empty stays disabled.
    const bool unitHere = ValidCell(b, cell) && b.cells[cell].unit >= 0;
    addEditUnit_->setEnabled(bool(popupHooks.addEditUnit));
    copyUnit_->setEnabled(unitHere && popupHooks.copyUnit);
    cutUnit_->setEnabled(unitHere && popupHooks.cutUnit);
    pasteUnit_->setEnabled(!b.unitCopyBuffer.empty() && popupHooks.pasteUnit);
    addEditMapText_->setEnabled(bool(popupHooks.addEditMapText));
    addEditObjective_->setEnabled(ValidCell(b, cell));
    // Remove Objective is offered only where an objective already stands.
    removeObjective_->setEnabled(ObjectiveAt(b, cell) >= 0);
}

void BuilderController::EditObjective(int cell)
{
    BattleState& b = battle();
    if (!ValidCell(b, cell) || b.opMode != "EDIT")
        return;
    // An existing objective opens with its own name, symbol and points. A new one starts from
    // `NewObjectiveValues`, and is refused outright once `kMaxVictoryHexes` objectives exist.
    const int existing = ObjectiveAt(b, cell);
    ObjectiveValues v = NewObjectiveValues(b, cell);
    if (existing >= 0)
        v = ObjectiveValues{b.vpts[existing].name, b.vpts[existing].symbol, b.vpts[existing].points};
    else if (b.vpts.size() >= kMaxVictoryHexes)
        return;
    TObjective dialog(b, v, existing >= 0, &w_);
    // A set `runObjectiveDialog` decides acceptance in place of the modal `exec`.
    const bool accepted = runObjectiveDialog ? runObjectiveDialog(dialog) : dialog.exec() == QDialog::Accepted;
    if (!accepted)
        return;
    // Choosing remove in the dialog goes through `RemoveObjectiveAt`, which makes its own "Remove
    // Objective" step.
    if (dialog.removeChosen()) {
        RemoveObjectiveAt(cell);
        return;
    }
    const ObjectiveValues chosen = dialog.values();
    // The flags name the parts of the battle the step snapshots. Both placing and editing record
    // the settings and the cells.
    history_->apply(existing >= 0 ? "Edit Objective" : "Place Objective", kSnapSettings | kSnapCells,
                    [&] { SetObjective(b, cell, chosen); });
    Redraw();
}

void BuilderController::RemoveObjectiveAt(int cell)
{
    BattleState& b = battle();
    // Does nothing when no objective stands on the cell or outside EDIT mode.
    if (ObjectiveAt(b, cell) < 0 || b.opMode != "EDIT")
        return;
    history_->apply("Remove Objective", kSnapSettings | kSnapCells, [&] { RemoveObjective(b, cell); });
    Redraw();
}

// ---------------------------------------------------------------- sub-modes

void BuilderController::addToolWindow(QWidget* w)
{
    // Registered windows are the ones whose keys reach the history, whose moves refit the map, and
    // which `CloseEditorTools` closes.
    tools_.push_back(w);
}

void BuilderController::UpdateMapArea()
{
    // The flag is cleared first, so an event arriving after this pass can queue another one.
    mapAreaQueued_ = false;
    MapView* view = w_.mapView();
    if (!view)
        return;
    // The view's rectangle in screen coordinates. It is used to turn the tool window's frame,
    // which is in screen terms, into view coordinates.
    const QRect viewOnScreen(view->mapToGlobal(QPoint(0, 0)), view->size());
    // The largest part of the view that the terrain window (open the whole
    // time a map is painted) leaves free: left or right of it, above or below.
    // A window over most of the map leaves the map where it is. The unit and
    // map text windows place themselves beside their cell instead.
    QRect area(QPoint(0, 0), view->size());
    if (battle().opMode == "EDIT" && terrain_) {
        for (QWidget* tool : {static_cast<QWidget*>(terrain_)}) {
            if (!tool->isVisible())
                continue;
            // The part of the view hidden by the tool window's frame, clipped to the view. A
            // window entirely off the map covers nothing.
            const QRect cover = tool->frameGeometry().translated(-viewOnScreen.topLeft()).intersected(area);
            if (cover.isEmpty())
                continue;
            // Four candidate strips: left of, right of, above and below the covered part. A strip
            // is invalid when the cover touches that edge; for example, `cover.left() == 0` makes
            // the left strip's right edge -1.
            const QRect sides[4] = {
                QRect(area.topLeft(), QPoint(cover.left() - 1, area.bottom())),
                QRect(QPoint(cover.right() + 1, area.top()), area.bottomRight()),
                QRect(area.topLeft(), QPoint(area.right(), cover.top() - 1)),
                QRect(QPoint(area.left(), cover.bottom() + 1), area.bottomRight()),
            };
            QRect best;
            for (const QRect& r : sides)
                if (r.isValid() && r.width() * r.height() > best.width() * best.height())
                    best = r;
            // A strip is taken only if it keeps at least 40% of both the view's width and height.
            // Example: a 1000x700 view with the window over its right 300 columns leaves a 700x700
            // left strip, which passes (7000 >= 4000 and 7000 >= 2800).
            if (best.width() * 10 >= view->width() * 4 && best.height() * 10 >= view->height() * 4)
                area = best;
        }
    }
    // The whole view is stored as a null rectangle. A redraw happens only when the stored area
    // actually changes.
    const QRect wanted = area == QRect(QPoint(0, 0), view->size()) ? QRect() : area;
    if (w_.canvas().mapArea == wanted)
        return;
    w_.canvas().mapArea = wanted;
    Redraw();
}

// The designer works in the tool windows: Ctrl+Z and Ctrl+Shift+Z reach the
// history from them as from the main window's menu (a text field keeps its
// own undo of what is typed in it).
bool BuilderController::eventFilter(QObject* watched, QEvent* e)
{
    // A tool window moved, shown or hidden, or the main window resized: the
    // map takes the room beside the tool windows (once, after the events).
    const QEvent::Type t = e->type();
    // Many moves and resizes in a row queue a single zero-delay pass, which runs after the pending
    // events.
    if ((t == QEvent::Move || t == QEvent::Resize || t == QEvent::Show || t == QEvent::Hide) && !mapAreaQueued_ &&
        (watched == &w_ || std::find(tools_.begin(), tools_.end(), watched) != tools_.end())) {
        mapAreaQueued_ = true;
        QTimer::singleShot(0, this, [this] { RunHandler(this, [this] { UpdateMapArea(); }); });
    }
    if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only keys aimed at a widget inside a registered tool window are handled. The main window's
    // own keys go through its menu shortcuts.
    if (!widget || std::find(tools_.begin(), tools_.end(), widget->window()) == tools_.end())
        return false;
    // Spin boxes are treated like text fields and keep their own undo.
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
        qobject_cast<QTextEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget))
        return false;
    auto* key = static_cast<QKeyEvent*>(e);
    const bool undo = key->matches(QKeySequence::Undo);
    // Ctrl+Shift+Z counts as redo even where the platform's Redo key is a different combination.
    const bool redo = key->matches(QKeySequence::Redo) ||
                      key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z);
    if (!undo && !redo)
        return false;
    // Accepting the ShortcutOverride stops any shortcut from claiming the key. The KeyPress that
    // follows comes back through this filter and runs the history.
    if (e->type() == QEvent::ShortcutOverride) {
        // Taken as a key press of the window, not as a shortcut of another.
        e->accept();
        return false;
    }
    if (undo)
        history_->undo();
    else
        history_->redo();
    // The key press is consumed, so the focused widget does not see it.
    return true;
}

void BuilderController::CloseEditorTools()
{
    // Only visible windows are closed. They stay in `tools_` and can be shown again.
    for (QWidget* t : tools_)
        if (t->isVisible())
            t->close();
}

void BuilderController::SetPrompt(const QString& text) { w_.SetInfoLine(text); }

void BuilderController::EnterTool(int n, const QString& prompt)
{
    w_.editorTool = n;
    // Entering a tool drops the selected cell.
    battle().selHex = -1;
    SetPrompt(prompt);
    Redraw();
}

void BuilderController::SetEditMode(int n)
{
    CloseEditorTools();
    // Picking the tool already in use turns it off (tool 0) without setting a prompt. In both
    // cases the tool windows are closed first.
    if (w_.editorTool == n) {
        w_.editorTool = 0;
        Redraw();
        return;
    }
    // Tool 4 gets the map-text prompt, tool 5 the units prompt, and any other tool the no-tool
    // prompt.
    EnterTool(n, n == 4 ? kMapTextPrompt : n == 5 ? kUnitsPrompt : kNoToolPrompt);
}

void BuilderController::Redraw()
{
    // Menu states are updated before the map is redrawn.
    w_.UpdateMenuStates();
    w_.ReDrwMapClick();
}

void BuilderController::AfterRestore(unsigned /*parts*/)
{
    BattleState& b = battle();
    // An undone or redone map size: the view fits the map as it is now.
    AllocMap(b, w_.mapView()->width(), w_.mapView()->height());
    // A selection beyond a restored smaller map is dropped.
    if (!ValidCell(b, b.selHex))
        b.selHex = -1;
    w_.RefreshBuilderBar();
    if (terrain_)
        terrain_->Refresh();
    Redraw();
}

int BuilderController::Ask(const QString& title, const QString& text, int buttons)
{
    QtHost& host = w_.host();
    // A set `answerQuestion` hook answers with the question text in place of the message box.
    if (host.answerQuestion)
        return host.answerQuestion(text.toStdString());
    return MessageBox3(&w_, title, text, buttons);
}

bool BuilderController::AskKeepFill()
{
    const QString text = "Keep Terrain Fill Changes?";
    QtHost& host = w_.host();
    // With the hook set, the fill is kept only when it answers `kMrOk`.
    if (host.answerQuestion)
        return host.answerQuestion(text.toStdString()) == kMrOk;
    // Two named choices; closing the box keeps the fill (it is one step on
    // Ctrl+Z), so nothing is thrown away without the designer saying so.
    THvrMsgBox box(&w_, "Terrain Fill", text, kMbYesNo);
    box.setObjectName("TerrainFillBox");
    box.SetCaptions("Keep Fill", "Undo Fill", "");
    box.SetEscapeAnswer(kMrOk);
    box.exec();
    return box.Answer() == kMrOk;
}

// ---------------------------------------------------------------- windows

THvrNewBattle* BuilderController::settingsDialog()
{
    // Created once and reused afterwards. The base directory is the one the battle had at that
    // first call.
    if (!settings_)
        settings_ = new THvrNewBattle(battle(), QString::fromStdString(battle().baseDir), &w_);
    return settings_;
}

TOstTerrain* BuilderController::terrainWindow()
{
    if (!terrain_) {
        // Created on first use and registered as a tool window, so its moves refit the map.
        terrain_ = new TOstTerrain(*this, &w_);
        addToolWindow(terrain_);
    }
    return terrain_;
}

// ---------------------------------------------------------------- commands

void BuilderController::CreateNewBattle()
{
    // A -1 from `SavePrompt` stops the command before the open battle is closed. A cancel in the
    // settings dialog below comes after `CloseBattle`, so the battle stays closed.
    if (w_.SavePrompt() == -1)
        return;
    w_.CloseBattle();
    THvrNewBattle* d = settingsDialog();
    d->FormActivate(kSettingsNewBattle);
    if (d->exec() != QDialog::Accepted)
        return;
    BattleState& b = battle();
    ApplyBattleSettings(b, d->Form(), kSettingsNewBattle);
    CloseEditorTools();
    w_.editorTool = 0;
    SetPrompt("Creating Battle...");
    // The repaint shows "Creating Battle..." before `InitNewBattle` runs.
    w_.repaint();
    // Settings first, then the new battle, then the map sized to the view, and only then EDIT
    // mode.
    InitNewBattle(b);
    AllocMap(b, w_.mapView()->width(), w_.mapView()->height());
    w_.SetOpMode("EDIT");
    SetPrompt(kNoToolPrompt);
    w_.setWindowTitle("Corvane Battles");
    Redraw();
}

void BuilderController::BattleSettings()
{
    BattleState& b = battle();
    if (b.cells.empty() || w_.OrdersLocked())
        return;
    THvrNewBattle* d = settingsDialog();
    // Checked before the history step, so viewing the settings during a game records nothing.
    if (b.opMode == "GAME") {
        // During a game the dialog only shows the settings; its OK changes nothing.
        d->FormActivate(kSettingsOpenBattle);
        d->exec();
        return;
    }
    // In the Builder the settings are one step of the history.
    history_->apply("Battle Settings", kSnapSettings | kSnapUnits, [this, d, &b] {
        d->FormActivate(kSettingsOpenBattle);
        if (d->exec() == QDialog::Accepted)
            ApplyBattleSettings(b, d->Form(), kSettingsOpenBattle);
    });
    w_.RefreshBuilderBar();
    w_.UpdateStatusBar();
    w_.ReDrwMapClick();
}

void BuilderController::MapSize()
{
    BattleState& b = battle();
    if (b.cells.empty() || b.opMode != "EDIT" || w_.OrdersLocked())
        return;
    TMapSize d(b, &w_);
    const bool ok = runMapSizeDialog ? runMapSizeDialog(d) : d.exec() == QDialog::Accepted;
    // The requested size is read even after a cancel, but it is used only when the dialog was
    // accepted.
    const MapResize r = d.resize();
    // Same columns and rows with no offset is a no-op. Example: a 40x30 map asked to be 40x30 with
    // `left` and `top` both 0 returns here.
    if (!ok || (r.cols == b.mapCols && r.rows == b.mapRows && r.left == 0 && r.top == 0))
        return;
    // The tool windows may be open on a cell that is cut.
    CloseEditorTools();
    w_.editorTool = 0;
    // Resizing touches every part of the battle, so the step snapshots all of them.
    history_->apply("Map Size", kSnapAll, [&] { ResizeMap(b, r); });
    SetPrompt(kNoToolPrompt);
    // The view is reallocated for the new column and row counts.
    AllocMap(b, w_.mapView()->width(), w_.mapView()->height());
    w_.RefreshBuilderBar();
    w_.UpdateStatusBar();
    Redraw();
}

void BuilderController::BattleGroups()
{
    BattleState& b = battle();
    if (b.cells.empty() || b.opMode != "EDIT" || w_.OrdersLocked())
        return;
    TBattleGroups d(b, &w_);
    const bool ok = runBattleGroupsDialog ? runBattleGroupsDialog(d) : d.exec() == QDialog::Accepted;
    if (!ok)
        return;
    // Names left as they were push no step.
    history_->apply("Battle Groups", kSnapSettings, [&] { RenameGroups(b, d.names()); });
    w_.RefreshBuilderBar();
    w_.UpdateStatusBar();
    Redraw();
}

void BuilderController::TestPlay()
{
    BattleState& b = battle();
    if (b.cells.empty() || b.opMode != "EDIT" || w_.OrdersLocked())
        return;
    // The temporary directory lives as long as the controller. Each launch writes a new numbered
    // file ("test play 1.btl", "test play 2.btl", ...), so earlier test games keep their own
    // files.
    if (!testDir_)
        testDir_ = std::make_unique<QTemporaryDir>();
    // If the directory could not be made, the file name is empty, nothing is written, and the
    // failure message is shown.
    const QString file = testDir_->isValid()
                             ? testDir_->filePath(QString("test play %1.btl").arg(++testPlays_))
                             : QString();
    // Written as "Save Battle" writes it, but the battle keeps its own file
    // name and revision: nothing of the Builder changes.
    bool written = false;
    if (!file.isEmpty()) {
        // Path, revision and each unit's file index are saved and put back after the write, so
        // whatever the write sets in them does not reach the Builder.
        const std::string path = b.battlePath;
        const int revision = b.battleRevision;
        std::vector<int> fileIndex; // where each unit stands in the battle's own file
        for (const unit_struct& u : b.units)
            fileIndex.push_back(u.fileIndex);
        b.battlePath = file.toStdString();
        written = WriteBattleFile(b);
        b.battlePath = path;
        b.battleRevision = revision;
        for (int i = 0; i < b.units.size(); ++i)
            b.units[i].fileIndex = fileIndex[static_cast<std::size_t>(i)];
    }
    // By default the same executable is started detached with `--test-play` and the file. A set
    // `launchTestPlay` replaces that.
    const auto launch = launchTestPlay ? launchTestPlay : [](const QString& battleFile) {
        return QProcess::startDetached(QCoreApplication::applicationFilePath(), {"--test-play", battleFile});
    };
    // A failed write and a failed launch both end in this one message.
    if (!written || !launch(file))
        b.host->ShowMessage("Corvane Battles: Could not start a test game of this battle.", "Test Play",
                            MsgKind::Info);
}

void BuilderController::PlaceTerrain()
{
    if (battle().cells.empty() || battle().opMode != "EDIT")
        return;
    CloseEditorTools();
    // Whatever tool was active ends; showing the window picks primary or secondary.
    w_.editorTool = 0;
    battle().selHex = -1;
    SetPrompt(kTerrainPrompt);
    TOstTerrain* t = terrainWindow();
    if (!placedTerrain_) {
        // First shown at the right of the main window, over the map's edge,
        // where it hides the least of the cells being painted; the designer
        // may move it, and it stays where it was put. It keeps clear of the
        // Builder bar, whose buttons stay in reach.
        placedTerrain_ = true;
        t->adjustSize();
        const QRect r = w_.geometry();
        const QSize frame = FrameSize(t);
        const QWidget* bar = w_.builderBar();
        // Spans the main window's width, from the higher of the window top and the bar top down to
        // the bar's bottom row.
        const QRect barOnScreen(QPoint(r.left(), std::min(r.top(), bar->mapToGlobal(QPoint(0, 0)).y())),
                                QPoint(r.right(), bar->mapToGlobal(QPoint(0, bar->height() - 1)).y()));
        // Right edge 16 pixels inside the window, centred vertically. Example: a window at x 100,
        // 1200 wide, with a 300-wide frame gives x = 1299 - 300 - 16 = 983.
        const QPoint besideTheMap(r.right() - frame.width() - 16, r.top() + (r.height() - frame.height()) / 2);
        PlaceToolWindow(t, besideTheMap, barOnScreen);
        t->show();
        KeepInSight(t, barOnScreen);
    }
    // Every call shows and raises the window, including the calls after the first placement.
    t->show();
    t->raise();
    Redraw();
}

void BuilderController::RandomGrass()
{
    // One history step of the cells, so the whole random fill undoes at once.
    history_->apply("Place Random Grasses", kSnapCells, [this] { PlaceRandomGrasses(battle()); });
    Redraw();
}

void BuilderController::RandomPrimary()
{
    history_->apply("Randomize Primary Terrain", kSnapCells, [this] { RandomizePrimaryTerrain(battle()); });
    Redraw();
}

void BuilderController::PopTerrain()
{
    // Works on the cell the pop-up was opened on, as recorded by `PreparePopup`.
    const int cell = battle().display.popupCell;
    if (w_.OrdersLocked() || !ValidCell(battle(), cell))
        return;
    history_->apply("Pop Terrain", kSnapCells, [this, cell] { DeleteTopTerrain(battle(), cell); });
    Redraw();
}

void BuilderController::PushTerrainAtPopup()
{
    const int cell = battle().display.popupCell;
    if (w_.OrdersLocked() || !ValidCell(battle(), cell))
        return;
    history_->apply("Push Terrain", kSnapCells, [this, cell] { PushTerrain(battle(), cell); });
    Redraw();
}

void BuilderController::EditClick(int cell, int previous, bool right, QPoint globalPos)
{
    // A right click opens the pop-up for the cell whatever tool is active.
    if (right) {
        PreparePopup(cell);
        popup_->popup(globalPos);
        return;
    }
    // Tools 1 and 2 go to the terrain window (if it was ever created), 0 to the no-tool hook, 4 to
    // map text and 5 to units. Any other tool, or an empty hook, ignores the click.
    switch (w_.editorTool) {
    case 1:
    case 2:
        if (terrain_)
            terrain_->MapClick(cell);
        break;
    case 0:
        if (clickHooks.noTool)
            clickHooks.noTool(cell, previous);
        break;
    case 4:
        if (clickHooks.mapText)
            clickHooks.mapText(cell, previous);
        break;
    case 5:
        if (clickHooks.units)
            clickHooks.units(cell, previous);
        break;
    default: break;
    }
}

} // namespace cb
