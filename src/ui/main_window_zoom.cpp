// The map's zoom: "View" menu, Ctrl+wheel, and the scroll bars of a map
// larger than its part of the view.

#include "ui/main_window.h"

#include "ui/map_geometry.h"
#include "ui/map_view.h"

#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace cb {

void MainWindow::SetupZoom()
{
    connect(menus_.zoomIn, &QAction::triggered, this, [this] { RunSafely([this] { ZoomIn(); }); });
    connect(menus_.zoomOut, &QAction::triggered, this, [this] { RunSafely([this] { ZoomOut(); }); });
    connect(menus_.fitToWindow, &QAction::triggered, this, [this] { RunSafely([this] { FitToWindow(); }); });
    connect(menus_.view, &QMenu::aboutToShow, this, [this] {
        const bool map = !b_.cells.empty();
        menus_.zoomIn->setEnabled(map && NextZoomCell(b_.display.viewCellW, 1) > b_.display.viewCellW);
        menus_.zoomOut->setEnabled(map && Zoomed());
        menus_.fitToWindow->setEnabled(map && Zoomed());
    });
    connect(menus_.view, &QMenu::aboutToHide, this, [this] {
        for (QAction* a : menus_.view->actions())
            a->setEnabled(true);
    });
    auto scrolled = [this](QScrollBar* bar, bool across) {
        connect(bar, &QScrollBar::valueChanged, this, [this, across](int v) {
            if (settingScroll_)
                return;
            RunSafely([this, across, v] {
                if (across)
                    canvas_.scroll.setX(v);
                else
                    canvas_.scroll.setY(v);
                ReDrwMapClick();
            });
        });
    };
    scrolled(hScroll_, true);
    scrolled(vScroll_, false);
    connect(mapView_, &MapView::wheeled, this, [this](int delta, Qt::KeyboardModifiers m, int x, int y) {
        RunSafely([=, this] { WheelOverMap(delta, m, x, y); });
    });
}

bool MainWindow::Zoomed() const { return canvas_.zoomCell > 0 && canvas_.zoomCell == b_.display.viewCellW; }

void MainWindow::ZoomIn() { ZoomBy(1); }
void MainWindow::ZoomOut() { ZoomBy(-1); }

void MainWindow::FitToWindow()
{
    if (canvas_.zoomCell == 0)
        return;
    canvas_.zoomCell = 0;
    canvas_.scroll = QPoint();
    ReDrwMapClick();
}

void MainWindow::ZoomBy(int steps, QPoint anchor)
{
    MapDisplayClass& d = b_.display;
    if (b_.cells.empty() || steps == 0 || d.viewCellW <= 0 || (steps < 0 && !Zoomed()))
        return;
    const int now = d.viewCellW;
    const int next = NextZoomCell(now, steps);
    if (next == now)
        return;
    // The map's point under the anchor, in cells from the map's corner.
    const QRect area = canvas_.mapArea.isValid() ? canvas_.mapArea : QRect(QPoint(0, 0), mapView_->size());
    if (!area.contains(anchor))
        anchor = area.center();
    const double mx = static_cast<double>(anchor.x() - d.mapOffsetX) / now;
    const double my = static_cast<double>(anchor.y() - d.mapOffsetY) / now;
    canvas_.zoomCell = next;
    // The same point under the anchor after the zoom (ShowMap keeps the
    // scroll within the map and centres a map smaller than the view).
    canvas_.scroll = QPoint(static_cast<int>(std::lround(area.x() + mx * next - anchor.x())),
                            static_cast<int>(std::lround(area.y() + my * next - anchor.y())));
    ReDrwMapClick();
    // Back at the window's own size or smaller: fitted again.
    if (d.viewCellW != next) {
        canvas_.zoomCell = 0;
        canvas_.scroll = QPoint();
        ReDrwMapClick();
    }
}

bool MainWindow::ScrollToCell(int cell)
{
    if (!Zoomed() || !ValidCell(b_, cell))
        return false;
    const PixelRect box = CellViewBox(b_, cell);
    if (box.w <= 0)
        return false;
    const QRect area = canvas_.mapArea.isValid() ? canvas_.mapArea : QRect(QPoint(0, 0), mapView_->size());
    const MapDisplayClass& d = b_.display;
    canvas_.scroll = QPoint(box.x + box.w / 2 - d.mapOffsetX - area.width() / 2,
                            box.y + box.h / 2 - d.mapOffsetY - area.height() / 2);
    b_.display.viewTopLeftCell = 0;
    ReDrwMapClick();
    return true;
}

QScrollBar* MainWindow::mapScrollBar(Qt::Orientation o) const { return o == Qt::Horizontal ? hScroll_ : vScroll_; }

void MainWindow::UpdateScrollBars()
{
    if (!hScroll_ || !vScroll_)
        return;
    // Kept while an animation is on show: the map under it scrolls as before.
    const QSize range = b_.cells.empty() ? QSize() : canvas_.scrollRange;
    const QRect area = canvas_.mapArea.isValid() ? canvas_.mapArea : QRect(QPoint(0, 0), mapView_->size());
    const int step = std::max(1, b_.display.viewCellW / 2);
    settingScroll_ = true;
    auto set = [&](QScrollBar* bar, int max, int value, int page) {
        bar->setRange(0, max);
        bar->setPageStep(std::max(1, page));
        bar->setSingleStep(step);
        bar->setValue(value);
        bar->setVisible(max > 0);
    };
    set(hScroll_, range.width(), canvas_.scroll.x(), area.width());
    set(vScroll_, range.height(), canvas_.scroll.y(), area.height());
    settingScroll_ = false;
}

void MainWindow::WheelOverMap(int delta, Qt::KeyboardModifiers m, int x, int y)
{
    if (b_.cells.empty() || delta == 0)
        return;
    if (m & Qt::ControlModifier) {
        // One zoom step a notch; a touchpad's small turns add up to one.
        wheelRest_ += delta;
        const int steps = wheelRest_ / 120;
        wheelRest_ %= 120;
        if (steps != 0)
            ZoomBy(steps, QPoint(x, y));
        return;
    }
    // A zoomed map scrolls: up and down, or sideways with Shift.
    QScrollBar* bar = (m & Qt::ShiftModifier) ? hScroll_ : vScroll_;
    if (bar->maximum() > 0)
        bar->setValue(bar->value() - delta * bar->singleStep() / 120 * 3 / 2);
}

} // namespace cb
