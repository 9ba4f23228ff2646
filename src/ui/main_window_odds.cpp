// The odds forecast in the window: the panel that follows the pointer over an
// enemy the selected unit may fire at or attack, the area forecast over the
// "Ranged Fire" and "Attack" buttons, and the Prefs switch that turns both off.
#include "ui/main_window.h"

#include "ui/map_view.h"
#include "ui/odds_panel.h"
#include "ui/odds_text.h"

#include <QHelpEvent>
#include <QToolButton>
#include <QToolTip>

namespace cb {

void MainWindow::ConnectOdds()
{
    odds_ = new OddsPanel(mapView_);
    connect(menus_.odds, &QAction::triggered, this, [this] {
        SetOddsShown(!oddsOn_);
        KeepPrefs();
    });
    connect(mapView_, &MapView::left, this, &MainWindow::HideOdds);
    // Their tooltips come to ShowAreaOdds through the window's event filter.
    panel_->button(OrderButton::RangedFire)->installEventFilter(this);
    panel_->button(OrderButton::Attack)->installEventFilter(this);
}

void MainWindow::SetOddsShown(bool on)
{
    oddsOn_ = on;
    menus_.odds->setText(on ? "Odds Forecast is: On" : "Odds Forecast is: Off");
    if (!on)
        HideOdds();
    else if (hoverX_ >= 0 && hoverY_ >= 0)
        HoverCell(hoverX_, hoverY_);
}

void MainWindow::HideOdds()
{
    if (odds_)
        odds_->hide();
}

void MainWindow::ShowOdds(int cell, int x, int y)
{
    if (!odds_)
        return;
    const int sel = b_.selUnit;
    const bool inPlay = b_.opMode == "GAME" && b_.gameStatus == GameStatus::InProgress && !OrdersLocked();
    const int target = ValidCell(b_, cell) ? b_.cells[cell].unit : -1;
    if (!oddsOn_ || !inPlay || !ValidUnit(b_, sel) || !ValidUnit(b_, target) ||
        b_.units[target].side == b_.units[sel].side) {
        HideOdds();
        return;
    }
    odds_->ShowBeside(QPoint(x, y), OddsPanelHtml(b_, sel, target));
}

bool MainWindow::ShowAreaOdds(QObject* button, const QPoint& globalPos)
{
    const bool fire = button == panel_->button(OrderButton::RangedFire);
    const bool attack = button == panel_->button(OrderButton::Attack);
    // A button that cannot be pressed keeps its own tooltip: no forecast of
    // an order that cannot be given.
    if ((!fire && !attack) || !oddsOn_ || OrdersLocked() || !static_cast<QWidget*>(button)->isEnabled())
        return false;
    const QString html = AreaOddsHtml(b_, attack);
    if (html.isEmpty())
        return false;
    auto* w = static_cast<QWidget*>(button);
    QToolTip::showText(globalPos, html, w, w->rect());
    return true;
}

} // namespace cb
