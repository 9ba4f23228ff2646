/*
 * Plays short sprite animations over the map view. QueueAnimation appends an entry at frame -1
 * with its type's frame count. Each AnimationTick copies the map picture, moves every entry on one
 * frame, paints that frame at its cell scaled and offset like the map, and then drops the finished
 * entries. The tick returns true while anything is left; once the queue empties it sets
 * redrawPending so the plain map replaces the last frame.
 */
#include "ui/animation.h"

#include "map/hexgrid.h"

#include <QPainter>

#include <algorithm>

namespace cb {

bool QueueAnimation(AnimationClass& a, int type, int cell)
{
    // The type indexes framesPerRow, frameCount and the sprite sheets, so anything outside
    // 0..kAnimTypes-1 is refused.
    if (type < 0 || type >= kAnimTypes)
        return false;
    a.queue.push_back({-1, a.frameCount[type], cell, type, true});
    return true;
}

bool AnimationTick(BattleState& b, AnimationClass& a, const MapCanvas& c, const SystemImages& sys)
{
    if (a.queue.empty())
        return false;
    // The frames go over the whole view as it shows the map.
    a.picture = c.base.isNull() ? c.view.copy() : c.base.copy();
    a.picture.setDevicePixelRatio(c.dpr);
    const float scale = b.display.viewScale;
    const int ox = b.display.mapOffsetX, oy = b.display.mapOffsetY;
    {
        QPainter p(&a.picture);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        for (hexAnimationType_struct& an : a.queue) {
            an.frame += 1;
            const int n = an.frame + 1;
            if (n >= an.frameCount) {
                an.active = false;
                continue;
            }
            const QImage& sheet = sys.animSheets[an.animType];
            const int perRow = a.framesPerRow[an.animType];
            if (sheet.isNull() || perRow <= 0 || an.hex < 0 || static_cast<size_t>(an.hex) >= c.cellX.size() ||
                c.cellX[an.hex] < 0)
                continue;
            // Frames are square, f pixels a side and perRow to a row. With perRow 3 and a
            // 192-pixel sheet, f is 64, and n 4 is the frame at (64, 64).
            const int f = sheet.width() / perRow;
            const QRect src((n % perRow) * f, (n / perRow) * f, f, f);
            int x = c.cellX[an.hex];
            int y = c.cellY[an.hex];
            if (b.display.elevationDisplay && ValidCell(b, an.hex))
                y -= 8 * CellElevation(b, an.hex);
            const int s = static_cast<int>(f * scale);
            p.drawImage(QRect(ox + static_cast<int>(x * scale), oy + static_cast<int>(y * scale), s, s), sheet, src);
        }
    }
    // Entries marked inactive in the loop are removed only after painting ends, so the loop never
    // erases while it iterates.
    a.queue.erase(std::remove_if(a.queue.begin(), a.queue.end(),
                                 [](const hexAnimationType_struct& an) { return !an.active; }),
                  a.queue.end());
    if (a.queue.empty()) {
        b.display.redrawPending = true;
        return false;
    }
    return true;
}

} // namespace cb
