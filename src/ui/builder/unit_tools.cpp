/*
 * Connects the Battle Builder's unit and map text actions to the controller. At construction it
 * stores lambdas in the main window's builder hooks and in the controller's click and pop-up hook
 * tables. Each handler reads the controller's battle state and guards against invalid cells or
 * modes. Any change to units or cells runs inside a named edit-history step taking unit and cell
 * snapshots, and a redraw follows. The unit, map text and order-of-battle windows are built on
 * first request and reused afterwards.
 */
#include "ui/builder/unit_tools.h"

#include "editor/order_of_battle.h"
#include "editor/unit_edit.h"
#include "game/host.h"
#include "map/hexgrid.h"
#include "ui/builder/add_location_window.h"
#include "ui/builder/add_unit_window.h"
#include "ui/builder/builder_controller.h"
#include "ui/builder/edit_history.h"
#include "ui/builder/faction_ob_window.h"
#include "ui/dialogs/message_box3.h"
#include "ui/main_window.h"

namespace cb {

// The controller is the QObject parent, so it owns this object. Install runs here, so every hook
// is in place as soon as construction returns.
UnitTools::UnitTools(BuilderController& c) : QObject(&c), c_(c)
{
    setObjectName("UnitTools");
    Install();
}

TAddUnit* UnitTools::unitWindow()
{
    // Built on the first call only and handed to the controller as a tool window; later calls
    // return the same window.
    if (!unitWin_) {
        unitWin_ = new TAddUnit(c_.window(), c_.history());
        c_.addToolWindow(unitWin_);
    }
    return unitWin_;
}

TAddLocation* UnitTools::mapTextWindow()
{
    if (!textWin_) {
        textWin_ = new TAddLocation(c_.window(), c_.history());
        c_.addToolWindow(textWin_);
        // When map text editing ends, the editor tool is reset to 0, the no-tool prompt comes back
        // and the map is redrawn, leaving no tool active.
        textWin_->onDone = [this] {
            c_.window().editorTool = 0;
            c_.SetPrompt(kNoToolPrompt);
            c_.Redraw();
        };
    }
    return textWin_;
}

TFactionOB* UnitTools::orderOfBattleWindow()
{
    // Unlike the other two windows, this one is parented to the main window but not passed to
    // addToolWindow.
    if (!obWin_)
        obWin_ = new TFactionOB(c_.window());
    return obWin_;
}

void UnitTools::Install()
{
    // Every hook just forwards to a member function. The unit and map text click hooks drop their
    // second argument, the previous cell.
    BuilderHooks& h = c_.window().builderHooks();
    h.addEditUnits = [this] { AddEditUnits(); };
    h.orderOfBattle = [this](int side) { OrderOfBattle(side); };
    c_.clickHooks.noTool = [this](int cell, int previous) { NoToolClick(cell, previous); };
    c_.clickHooks.units = [this](int cell, int) { UnitToolClick(cell); };
    c_.clickHooks.mapText = [this](int cell, int) { MapTextToolClick(cell); };
    c_.popupHooks.addEditUnit = [this](int cell) { AddEditUnit(cell); };
    c_.popupHooks.copyUnit = [this](int cell) { CopyUnit(cell); };
    c_.popupHooks.cutUnit = [this](int cell) { CutUnit(cell); };
    c_.popupHooks.pasteUnit = [this](int cell) { PasteUnit(cell); };
    c_.popupHooks.addEditMapText = [this](int cell) { AddEditMapText(cell); };
    c_.window().UpdateMenuStates();
}

void UnitTools::AddEditUnits()
{
    BattleState& b = c_.battle();
    // Acts only in "EDIT" mode on a battle that has cells; otherwise it returns silently.
    if (b.opMode != "EDIT" || b.cells.empty())
        return;
    c_.CloseEditorTools();
    c_.EnterTool(5, kUnitsPrompt);
}

void UnitTools::UnitToolClick(int cell) { unitWindow()->OpenUnitEditor(cell); }

void UnitTools::NoToolClick(int cell, int previous)
{
    BattleState& b = c_.battle();
    // A move needs two valid, different cells, a unit on the previous cell (unit != -1) and none
    // on the clicked one. For example, previous 12 holding unit 3 and clicked 13 empty moves the
    // unit and selects 13. Any other click pair is ignored.
    if (!ValidCell(b, previous) || previous == cell || !ValidCell(b, cell) || b.cells[cell].unit != -1 ||
        b.cells[previous].unit == -1)
        return;
    // The relocation runs inside the history step, so undo restores both the unit and cell
    // snapshots as one "Move Unit".
    c_.history().apply("Move Unit", kSnapUnits | kSnapCells, [&] { RelocateUnit(b, previous, cell); });
    b.selHex = cell;
    c_.Redraw();
}

void UnitTools::AddEditUnit(int cell)
{
    MainWindow& w = c_.window();
    c_.CloseEditorTools();
    // The active tool is cleared and the menus refreshed before the cell is selected and the
    // editor opens on it.
    w.editorTool = 0;
    w.UpdateMenuStates();
    c_.battle().selHex = cell;
    c_.Redraw();
    unitWindow()->OpenUnitEditor(cell);
}

void UnitTools::CopyUnit(int cell)
{
    // Copying fills the buffer without a history step; only a redraw follows.
    CopyUnitToBuffer(c_.battle(), cell);
    c_.Redraw();
}

void UnitTools::CutUnit(int cell)
{
    BattleState& b = c_.battle();
    c_.history().apply("Cut Unit", kSnapUnits | kSnapCells, [&] { CutUnitToBuffer(b, cell); });
    c_.Redraw();
}

void UnitTools::PasteUnit(int cell)
{
    BattleState& b = c_.battle();
    // Refusals are checked in order: unit limit reached (non-empty refusal text), cell already
    // occupied, then cell marked for a later arrival. Each one shows an info message and leaves
    // the battle and history untouched.
    if (const std::string full = UnitLimitRefusal(b); !full.empty()) {
        b.host->ShowMessage(full, "Corvane Battles", MsgKind::Info);
        return;
    }
    // Say why a paste does nothing rather than leave the designer guessing.
    if (ValidCell(b, cell) && b.cells[cell].unit >= 0) {
        b.host->ShowMessage("Corvane Battles: This cell already holds a unit. Paste the unit onto an empty cell.",
                            "Corvane Battles", MsgKind::Info);
        return;
    }
    // Only the first buffered unit's arrival turn is checked. A turn-1 unit is refused on any cell
    // whose arrivalMark is not -1.
    if (ValidCell(b, cell) && b.cells[cell].arrivalMark != -1 && !b.unitCopyBuffer.empty() &&
        b.unitCopyBuffer[0].arrivalTurn == 1) {
        b.host->ShowMessage("Corvane Battles: This cell is marked for a unit arriving later. Paste the unit onto "
                            "another cell.",
                            "Corvane Battles", MsgKind::Info);
        return;
    }
    c_.history().apply("Paste Unit", kSnapUnits | kSnapCells, [&] { PasteUnitOnCell(b, cell); });
    c_.Redraw();
}

void UnitTools::MapTextToolClick(int cell) { mapTextWindow()->OpenMapText(cell); }

void UnitTools::AddEditMapText(int cell)
{
    // Edit mode 4 is set before the other tools close and the map text window opens on the cell.
    c_.SetEditMode(4);
    c_.CloseEditorTools();
    mapTextWindow()->OpenMapText(cell);
}

void UnitTools::OrderOfBattle(int side)
{
    MainWindow& w = c_.window();
    BattleState& b = c_.battle();
    // Does nothing without a map or while the main window reports orders locked. A side with no
    // units gets an OK-only notice instead of the window.
    if (b.cells.empty() || w.OrdersLocked())
        return;
    if (!SideHasUnits(b, side)) {
        c_.Ask("Order of Battle", "Faction units have not been defined", kMbOk);
        return;
    }
    // The window lists the units by area; the battle itself is left as it is.
    const int unit = orderOfBattleWindow()->Run(side);
    c_.Redraw();
    // Run's result is used as a unit index. Only in "EDIT" mode, and only if ValidUnit accepts it,
    // does the unit editor open on that unit's hex.
    if (b.opMode == "EDIT" && ValidUnit(b, unit)) {
        c_.CloseEditorTools();
        unitWindow()->OpenUnitEditor(b.units[unit].hex);
    }
}

} // namespace cb
