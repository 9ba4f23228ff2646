// The main window's play: clicks on the map, the order buttons and the
// commands that run rules steps, with the deferred close.
#include "ui/main_window.h"

#include "rules/order_buttons.h"
#include "rules/turn.h"
#include "ui/map_view.h"
#include "ui/top_bars.h"

#include <QTimer>

namespace cb {

void MainWindow::MapMouseDown(int x, int y, Qt::MouseButton button)
{
    if (OrdersLocked() || closing_)
        return;
    if (b_.cells.empty()) {
        StartNewGame();
        return;
    }
    const int cell = PixelToCell(b_, x, y);
    if (cell < 0)
        return;
    const bool right = button == Qt::RightButton;
    if (b_.opMode == "EDIT") {
        const int previous = b_.selHex;
        if (!right) {
            b_.selHex = cell;
            ReDrwMapClick();
        }
        if (hooks_.editClick)
            hooks_.editClick(cell, previous, right, mapView_->mapToGlobal(QPoint(x, y)));
        return;
    }
    if (b_.opMode != "GAME")
        return;
    GameMapClick(b_, cell, right);
    AfterCommand();
}

void MainWindow::ClickOrder(Order o)
{
    if (OrdersLocked() || closing_ || b_.opMode != "GAME")
        return;
    switch (o) {
    case Order::Advance: AdvanceButton(b_); break;
    case Order::Retreat: RetreatButton(b_); break;
    case Order::RangedFire: RangedFireButton(b_); break;
    case Order::Attack: AttackButton(b_); break;
    case Order::Rally: RallyButton(b_); break;
    case Order::Resupply: ResupplyButton(b_); break;
    case Order::Reform: ReformButton(b_); break;
    case Order::Reinforce: ReinforceButton(b_); break;
    case Order::Entrench: EntrenchButton(b_); break;
    case Order::Sharpshoot: SharpshootButton(b_); break;
    case Order::Withdraw: WithdrawButton(b_); break;
    case Order::AiAssist: AiAssist(b_); break;
    case Order::EndTurn: PassTurnSegment(b_); break;
    }
    AfterCommand();
}

// After a rules step: show its result, and carry out a close that was asked
// for while it ran.
void MainWindow::AfterCommand()
{
    if (closing_)
        return;
    ReDrwMapClick();
    RefreshUnitPanel();
    if (b_.closeRequested && !OrdersLocked())
        CloseWhenIdle();
}

void MainWindow::CloseWhenIdle()
{
    closeNow_ = true;
    // Close from the event loop, once the rules step that asked has returned.
    QTimer::singleShot(0, this, [this] { close(); });
}

void MainWindow::BuilderClicked(BuilderButton bt)
{
    if (OrdersLocked())
        return;
    switch (bt) {
    case BuilderButton::Open: OpenBattle(); break;
    case BuilderButton::Save: SaveBattle(); break;
    case BuilderButton::SymbolEditor:
        if (hooks_.symbolEditor)
            hooks_.symbolEditor();
        break;
    case BuilderButton::Settings:
        if (hooks_.battleSettings)
            hooks_.battleSettings();
        break;
    case BuilderButton::Terrain:
        if (hooks_.placeTerrain)
            hooks_.placeTerrain();
        break;
    case BuilderButton::Units:
        if (hooks_.addEditUnits)
            hooks_.addEditUnits();
        break;
    case BuilderButton::Grid: menus_.grid->trigger(); break;
    case BuilderButton::ClearMode:
        if (hooks_.clearEditorMode)
            hooks_.clearEditorMode();
        editorTool = 0;
        b_.selHex = -1;
        SetInfoLine("Battle Active.");
        UpdateMenuStates();
        ReDrwMapClick();
        break;
    }
}

} // namespace cb
