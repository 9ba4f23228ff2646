#include "ui/builder/tool_window_place.h"

#include "ui/main_window.h"
#include "ui/map_geometry.h"
#include "ui/map_renderer.h"
#include "ui/map_view.h"

#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace cb
{

namespace
{

constexpr int kGap = 8; // room left between a window and what it keeps clear of

QPoint OntoScreen(QPoint p, QSize size, const QRect& screen)
{
    const int x =
        std::clamp(p.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - size.width()));
    const int y =
        std::clamp(p.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height()));
    return QPoint(x, y);
}

} // namespace

QPoint PlaceClearOf(QSize size, QPoint preferred, const QRect& keepClear, const QRect& screen)
{
    const QPoint start = OntoScreen(preferred, size, screen);
    if (keepClear.isEmpty() || !QRect(start, size).intersects(keepClear))
        return start;
    // Beside the box, each keeping the other coordinate as near as it may.
    const QPoint beside[4] = {
        {keepClear.right() + 1 + kGap, start.y()},
        {keepClear.left() - kGap - size.width(), start.y()},
        {start.x(), keepClear.bottom() + 1 + kGap},
        {start.x(), keepClear.top() - kGap - size.height()},
    };
    QPoint best = start;
    int bestDistance = INT_MAX;
    for (QPoint p : beside) {
        // Slide along the box's side until the window is on the screen.
        const QPoint q = OntoScreen(p, size, screen);
        const QRect r(q, size);
        if (!screen.contains(r) || r.intersects(keepClear))
            continue;
        const int distance = std::abs(q.x() - start.x()) + std::abs(q.y() - start.y());
        if (distance < bestDistance) {
            bestDistance = distance;
            best = q;
        }
    }
    return best;
}

namespace {

// A rectangle of the map view in global coordinates.
QRect OnScreen(MainWindow& mw, const PixelRect& box)
{
    if (box.w <= 0 || box.h <= 0 || !mw.mapView())
        return {};
    return QRect(mw.mapView()->mapToGlobal(QPoint(box.x, box.y)), QSize(box.w, box.h));
}

} // namespace

QRect CellOnScreen(MainWindow& mw, int cell) { return OnScreen(mw, CellViewBox(mw.battle(), cell)); }

QRect MapTextOnScreen(MainWindow& mw, int cell)
{
    const QRect r = MapTextArea(mw.battle(), mw.canvas(), cell);
    if (r.isEmpty())
        return {};
    return OnScreen(mw, MapToView(mw.battle(), {r.x(), r.y(), r.width(), r.height()}));
}

QSize FrameSize(const QWidget* win)
{
    // The frame is known once the window has been shown; before that the
    // title bar is reckoned at the style's height.
    const QSize frame = win->frameGeometry().size();
    return frame != win->size()
               ? frame
               : win->size() + QSize(0, win->style()->pixelMetric(QStyle::PM_TitleBarHeight));
}

QRect ScreenArea(const QWidget* win)
{
    const QWidget* owner = win->parentWidget() ? win->parentWidget()->window() : win;
    const QScreen* screen = owner->screen();
    if (!screen)
        return {};
    const QRect available = screen->availableGeometry();
    // Inside the main window where the tool window fits there, so that it
    // never hangs past the window's edge; otherwise anywhere on the screen.
    if (owner != win) {
        const QRect inside = owner->frameGeometry().intersected(available);
        const QSize size = FrameSize(win);
        if (inside.width() >= size.width() && inside.height() >= size.height())
            return inside;
    }
    return available;
}

void PlaceToolWindow(QWidget* win, QPoint preferred, const QRect& keepClear)
{
    const QRect area = ScreenArea(win);
    win->move(area.isEmpty() ? preferred : PlaceClearOf(FrameSize(win), preferred, keepClear, area));
}

void KeepInSight(QWidget* win, const QRect& keepClear)
{
    const QRect area = ScreenArea(win);
    const QRect frame(win->pos(), FrameSize(win));
    if (!area.isEmpty() && (frame.intersects(keepClear) || !area.contains(frame)))
        win->move(PlaceClearOf(frame.size(), frame.topLeft(), keepClear, area));
}

void ShowToolWindow(QWidget* win, const QRect& keepClear)
{
    if (!win->isVisible()) {
        win->adjustSize();
        const QSize frame = FrameSize(win);
        // The first time in the middle; after that where it was last, which is
        // where the designer put it unless it had to make way for a cell.
        const bool placedBefore = win->property("cbPlacedBefore").toBool();
        const QPoint at = placedBefore ? win->pos()
                                       : ScreenArea(win).center() - QPoint(frame.width() / 2, frame.height() / 2);
        PlaceToolWindow(win, at, keepClear);
        win->setProperty("cbPlacedBefore", true);
    }
    win->show();
    KeepInSight(win, keepClear);
    win->raise();
    win->activateWindow();
}

} // namespace cb
