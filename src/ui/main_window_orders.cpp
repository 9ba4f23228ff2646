// The main window's play: clicks on the map, the order buttons and the
// commands that run rules steps, with the deferred close.
#include "play/segment_flow.h"
#include "play/order_buttons.h"
#include "rules/turn.h"
#include "ui/main_window.h"

#include "net/net_session.h"
#include "ui/map_view.h"
#include "ui/top_bars.h"

#include <QTimer>
#include <cstdio>
#include <exception>
#include <optional>

namespace cb {

// Marks a human player's own order while it runs: a close asked for
// meanwhile waits for it and then asks to save as any other close does.
struct MainWindow::PlayerOrderScope {
    explicit PlayerOrderScope(MainWindow& w) : w_(w), was_(w.playerOrder_) { w_.playerOrder_ = true; }
    ~PlayerOrderScope() { w_.playerOrder_ = was_; }
    PlayerOrderScope(const PlayerOrderScope&) = delete;
    PlayerOrderScope& operator=(const PlayerOrderScope&) = delete;

  private:
    MainWindow& w_;
    bool was_;
};

void MainWindow::MapMouseDown(int x, int y, Qt::MouseButton button)
{
    // The order changes what the forecast said; the next move shows it afresh.
    HideOdds();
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
    if (b_.opMode != "GAME" || WaitingForOther())
        return;
    {
        // Grey while the order runs; AfterCommand shows the panel as it is.
        panel_->SetOrdersEnabled(false);
        PlayerOrderScope order(*this);
        GameMapClick(b_, cell, right);
    }
    AfterCommand();
}

void MainWindow::ClickOrder(OrderButton o)
{
    if (OrdersLocked() || closing_ || b_.opMode != "GAME" || WaitingForOther())
        return;
    // Passing the segment and the assistant hand play to the computer; every
    // other button is the player's own order.
    std::optional<PlayerOrderScope> order;
    if (o != OrderButton::EndTurn && o != OrderButton::AiAssist)
        order.emplace(*this);
    // Grey while the order runs; AfterCommand shows the panel as it is.
    panel_->SetOrdersEnabled(false);
    switch (o) {
    case OrderButton::Advance: AdvanceButton(b_); break;
    case OrderButton::Retreat: RetreatButton(b_); break;
    case OrderButton::RangedFire: RangedFireButton(b_); break;
    case OrderButton::Attack: AttackButton(b_); break;
    case OrderButton::Rally: RallyButton(b_); break;
    case OrderButton::Resupply: ResupplyButton(b_); break;
    case OrderButton::Reform: ReformButton(b_); break;
    case OrderButton::Reinforce: ReinforceButton(b_); break;
    case OrderButton::Entrench: EntrenchButton(b_); break;
    case OrderButton::Sharpshoot: SharpshootButton(b_); break;
    case OrderButton::Withdraw: WithdrawButton(b_); break;
    case OrderButton::AiAssist: AiAssist(b_, assistSkill_); break;
    case OrderButton::EndTurn: PassTurnSegment(b_); break;
    }
    order.reset();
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
    RefreshOrderLock();
    if (b_.closeRequested && !OrdersLocked())
        CloseWhenIdle();
    else
        CheckEmailTurn();
    if (net_)
        net_->Flush();
}

void MainWindow::RunSafely(const std::function<void()>& handler)
{
    QString what;
    try {
        handler();
        return;
    } catch (const std::exception& e) {
        what = QString::fromLocal8Bit(e.what());
    } catch (...) {
        what = QStringLiteral("unknown error");
    }
    std::fprintf(stderr, "corvane-battles: an action stopped: %s\n", what.toLocal8Bit().constData());
    // The guards of the step have restored its flags; show the window as
    // they left it, then tell the player.
    playerOrder_ = false;
    if (!closing_) {
        OrdersEnabledChanged(b_.ordersEnabled);
        ApplyCommandButtons();
        ReDrwMapClick();
    }
    host_.ShowMessage("Corvane Battles: an internal error stopped this action.\n" + what.toStdString(),
                      "Corvane Battles", MsgKind::Error);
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
