#include "ui/builder/designer_aids.h"

#include "editor/battle_check.h"
#include "ui/builder/balance_window.h"
#include "ui/builder/builder_controller.h"
#include "ui/builder/check_battle_window.h"
#include "ui/builder/edit_history.h"
#include "ui/main_window.h"
#include "ui/map_geometry.h"
#include "ui/map_view.h"

#include <QUndoStack>

#include <algorithm>

namespace cb {

namespace {

// Shows a tool window, made on first use, above the main window.
template <class Window>
void ShowTool(MainWindow& w, const char* name, Window* (*make)(MainWindow&))
{
    auto* win = w.findChild<Window*>(name, Qt::FindDirectChildrenOnly);
    if (!win)
        win = make(w);
    win->show();
    win->raise();
    win->activateWindow();
}

CheckBattleWindow* MakeCheckWindow(MainWindow& w)
{
    auto* win = new CheckBattleWindow(w.battle(), &w);
    win->showCell = [&w](int cell) { ShowCellOnMap(w, cell); };
    win->balance = [&w]() -> std::optional<BalanceFinding> {
        const auto* balance = w.findChild<BalanceWindow*>("BalanceCheck", Qt::FindDirectChildrenOnly);
        return balance ? balance->FindingFor(w.battle()) : std::nullopt;
    };
    // Every edit, undo and redo brings the list up to date while it is shown.
    if (BuilderController* builder = w.builder())
        QObject::connect(builder->history().stack(), &QUndoStack::indexChanged, win, [win] {
            if (win->isVisible())
                win->Recheck();
        });
    return win;
}

BalanceWindow* MakeBalanceWindow(MainWindow& w)
{
    auto* win = new BalanceWindow(w.battle(), &w);
    // A finished run may make the battle one-sided in "Check Battle".
    QObject::connect(win, &BalanceWindow::finished, &w, [&w] {
        auto* check = w.findChild<CheckBattleWindow*>("CheckBattle", Qt::FindDirectChildrenOnly);
        if (check && check->isVisible())
            check->Recheck();
    });
    return win;
}

} // namespace

void InstallDesignerAids(MainWindow& w)
{
    MainMenus& m = w.menus();
    // Both look at the battle open in the Battle Builder; nothing runs while a rules step does.
    QObject::connect(m.checkBattle, &QAction::triggered, &w, [&w] {
        if (!w.OrdersLocked() && w.battle().opMode == "EDIT")
            ShowTool<CheckBattleWindow>(w, "CheckBattle", &MakeCheckWindow);
    });
    QObject::connect(m.balanceCheck, &QAction::triggered, &w, [&w] {
        if (!w.OrdersLocked() && w.battle().opMode == "EDIT")
            ShowTool<BalanceWindow>(w, "BalanceCheck", &MakeBalanceWindow);
    });
    m.checkBattle->setToolTip(QObject::tr("List what makes the battle unplayable or surprising"));
    m.balanceCheck->setToolTip(
        QObject::tr("Play computer-versus-computer games of the battle and count the wins"));
}

void CloseDesignerAids(MainWindow& w)
{
    for (QDialog* win :
         {static_cast<QDialog*>(w.findChild<CheckBattleWindow*>("CheckBattle", Qt::FindDirectChildrenOnly)),
          static_cast<QDialog*>(w.findChild<BalanceWindow*>("BalanceCheck", Qt::FindDirectChildrenOnly))})
        if (win && win->isVisible())
            win->close();
}

QString SavedBattleInfo(const BattleState& b)
{
    const int n = static_cast<int>(CheckBattle(b).size());
    if (n == 0)
        return QObject::tr("Battle Saved");
    return QObject::tr("Battle Saved -- \"Check Battle\" finds %1")
        .arg(QString::fromStdString(ProblemCountText(n)));
}

void ShowCellOnMap(MainWindow& w, int cell)
{
    BattleState& b = w.battle();
    if (!ValidCell(b, cell) || b.mapCols <= 0)
        return;
    // A zoomed map scrolls to the cell.
    if (w.ScrollToCell(cell)) {
        b.selHex = cell;
        w.ShowUnitPanel(cell);
        w.ReDrwMapClick();
        return;
    }
    // The view starts on an even row and column (AllocMap keeps it so and
    // inside the map); put the cell near its middle.
    MapDisplayClass& d = b.display;
    const int z = std::clamp(d.zoomLevel, 0, 2);
    const float scale = d.viewScale > 0 ? d.viewScale : 1.0f;
    const int stepX = std::max(1, static_cast<int>(d.cellStepX[z] * scale));
    const int stepY = std::max(1, static_cast<int>(d.cellStepY[z] * scale));
    const int viewCols = std::max(1, w.mapView()->width() / stepX);
    const int viewRows = std::max(1, w.mapView()->height() / stepY);
    const int row = std::max(0, cell / b.mapCols - viewRows / 2);
    const int col = std::max(0, cell % b.mapCols - viewCols / 2);
    d.viewTopLeftCell = row * b.mapCols + col;
    AllocMap(b, w.mapView()->width(), w.mapView()->height());
    b.selHex = cell;
    w.ShowUnitPanel(cell);
    w.ReDrwMapClick();
}

} // namespace cb
