#include "rules/discovery.h"

#include "map/hexgrid.h"
#include "map/movement.h"
#include "map/sight.h"
#include "rules/movement_orders.h"
#include "rules/rules_common.h"

#include <vector>

namespace cb {

namespace {

// The way from the unit's cell to `cell` that the side's search found,
// from the first step to `cell`; empty when the search does not reach it.
IntList WayTo(const BattleState& b, int unit, int cell)
{
    thread_local MapSearch s;
    IntList way;
    FindMoveRange(b, unit, s);
    if (!s.Reached(cell))
        return way;
    const int start = b.units[unit].hex;
    for (int c = cell; c >= 0 && c != start; c = s.parent[static_cast<std::size_t>(c)])
        way.insert(way.begin(), c);
    return way;
}

std::string FoundLine(const BattleState& b, int e)
{
    const std::string cover = CoverName(b, b.units[e].hex);
    return b.units[e].name + " discovered" + (cover.empty() ? std::string() : " in the " + cover);
}

} // namespace

bool MoveWithDiscovery(BattleState& b, int unit, int cell, bool withSound, bool spend)
{
    if (b.visibility == 0 || !OnMap(b, unit))
        return MoveUnit(b, unit, cell, withSound, spend);
    const int side = b.units[unit].side;
    const int enemy = OtherSide(side);
    const int start = b.units[unit].hex;
    const IntList way = WayTo(b, unit, cell);
    int stop = cell;
    int prev = start;
    for (int c : way) {
        if (b.cells[c].unit >= 0) {
            stop = prev; // a hidden unit stands in the way: halt before it
            break;
        }
        if (b.cells[c].zoc[enemy] != 0) {
            stop = c; // entering a zone of control ends any move
            break;
        }
        prev = c;
    }
    if (stop == cell)
        return MoveUnit(b, unit, cell, withSound, spend);

    // The units that stop the move stand next to where it stops: they are
    // named before anything else happens there (a close combat at once).
    for (int e = 0; e < b.units.size(); ++e)
        if (b.units[e].side == enemy && OnMap(b, e) && HiddenFrom(b, side, e) &&
            HexDistance(b, b.units[e].hex, stop) <= 1)
            PostLogLine(b, FoundLine(b, e), true, 0);
    bool moved = true;
    if (stop != start) {
        moved = MoveUnit(b, unit, stop, withSound, spend);
    } else {
        // Found at the first step: the move is spent where the unit stands.
        BusyGuard busy(b);
        b.units[unit].actionPointsLeft = 0;
        if (spend)
            TakeCommandPoints(b, 1);
        SightAfterMove(b, unit);
    }
    return moved;
}

} // namespace cb
