#include "ui/builder/tool_window_place.h"

#include "ui/main_window.h"
#include "ui/map_geometry.h"
#include "ui/map_view.h"

#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <climits>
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

QRect CellOnScreen(MainWindow& mw, int cell)
{
    const PixelRect box = CellViewBox(mw.battle(), cell);
    if (box.w <= 0 || box.h <= 0 || !mw.mapView())
        return {};
    return QRect(mw.mapView()->mapToGlobal(QPoint(box.x, box.y)), QSize(box.w, box.h));
}

void ShowToolWindow(QWidget* win, const QWidget* owner, const QRect& keepClear)
{
    const QScreen* screen = owner && owner->screen() ? owner->screen() : win->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const bool wasVisible = win->isVisible();
    if (!wasVisible)
        win->adjustSize();
    // The frame is known once the window has been shown; before that the
    // title bar is reckoned at the style's height.
    const QSize frame = win->frameGeometry().size() != win->size()
                            ? win->frameGeometry().size()
                            : win->size() + QSize(0, win->style()->pixelMetric(QStyle::PM_TitleBarHeight));
    if (!area.isEmpty()) {
        if (!wasVisible) {
            win->move(PlaceClearOf(frame, area.center() - QPoint(frame.width() / 2, frame.height() / 2),
                                   keepClear, area));
        } else if (QRect(win->pos(), frame).intersects(keepClear)) {
            win->move(PlaceClearOf(frame, win->pos(), keepClear, area));
        }
    }
    win->show();
    win->raise();
    win->activateWindow();
}

} // namespace cb
