// Zones of control, the crossing rule for slopes and works, a unit's
// movement range and the path search. Both searches are breadth-first in
// neighbour direction order and leave their results in the cells' working
// fields, where the rules, the renderer and the click handling read them.

#include "map/movement.h"

#include "game/host.h"
#include "map/grid_steps.h"
#include "map/hexgrid.h"
#include "map/terrain_codes.h"

#include <vector>

namespace cb {

namespace {

// The search queue: cells enter at most once per search, so a flat list read
// from a moving front is enough. Kept between calls so a search allocates
// nothing once the list has grown to the map.
std::vector<int>& SearchQueue()
{
    thread_local std::vector<int> queue;
    return queue;
}

bool LayerHasPrefix(const BattleState& b, int cell, const char* prefix)
{
    for (int s : b.cells[cell].terrain)
        if (s >= 0 && terrain::NameStarts(b, s, prefix))
            return true;
    return false;
}

bool ValidSide(int side) { return side == 1 || side == 2; }

} // namespace

bool HasSpecialFeature(const BattleState& b, int cell)
{
    return LayerHasPrefix(b, cell, "0218") || LayerHasPrefix(b, cell, "0219");
}

bool HasSpecialFeature19(const BattleState& b, int cell) { return LayerHasPrefix(b, cell, "0219"); }

void ComputeZonesOfControl(BattleState& b)
{
    for (hextype_struct& c : b.cells) {
        c.zoc[1] = 0;
        c.zoc[2] = 0;
    }
    const grid::Grid g = grid::GridOf(b);
    for (const unit_struct& u : b.units) {
        // Routed units and units out of play hold no ground.
        if ((u.status != Ready && u.status != Disordered) || !g.valid(u.hex) || !ValidSide(u.side))
            continue;
        const NeighbourArray n = NeighbourCells(b, u.hex);
        for (int d = 1; d <= 8; ++d)
            if (n[d] >= 0 && CellMoveType(b, n[d]) > 0)
                b.cells[n[d]].zoc[static_cast<std::size_t>(u.side)] = u.side;
    }
}

int CanCrossSpecialTerrain(const BattleState& b, int unit, int from, int to)
{
    const bool f = HasSpecialFeature(b, from);
    const bool t = HasSpecialFeature(b, to);
    if (f == t)
        return 1;
    const int type = b.units[unit].unitType;
    if (type == Artillery)
        return -1; // guns neither climb onto nor come down from it
    if (type == Dragoon && !f)
        return -2; // horse may leave it but not ride into it
    return 1;
}

void ResetSearchMarks(BattleState& b)
{
    for (hextype_struct& c : b.cells) {
        c.searchVisited = -1;
        c.searchParent = -1;
        c.searchCost = -1;
        c.pathMark = 0;
        c.reachable = 0;
        c.spare24 = 0;
    }
}

int ComputeMoveRange(BattleState& b, int unit)
{
    ResetSearchMarks(b);
    const unit_struct& u = b.units[unit];
    const grid::Grid g = grid::GridOf(b);
    if (u.status < 1 || !g.valid(u.hex))
        return 0;
    if (u.actionPoints == 0)
        return -1;

    const int budget = u.actionPointsLeft;
    const std::size_t enemy = static_cast<std::size_t>(EnemySide(b, unit));
    const int start = u.hex;
    const bool startInZoc = b.cells[start].zoc[enemy] != 0;

    std::vector<int>& queue = SearchQueue();
    queue.clear();
    queue.push_back(start);
    b.cells[start].searchCost = 0;
    int count = 0;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int cur = queue[head];
        const int remaining = budget - b.cells[cur].searchCost;
        if (remaining <= 0)
            continue; // the move ends here
        const NeighbourArray n = NeighbourCells(b, cur);
        for (int d = 1; d <= 8; ++d) {
            const int e = n[d];
            if (e < 0 || e == start)
                continue;
            hextype_struct& ce = b.cells[e];
            if (ce.searchVisited >= 0 || ce.unit >= 0)
                continue;
            if (startInZoc && ce.zoc[enemy] != 0)
                continue; // a unit in contact may not slip along the enemy's front
            const int m = CellMoveType(b, e);
            if (m <= 0 || CanCrossSpecialTerrain(b, unit, cur, e) < 1)
                continue;
            queue.push_back(e);
            ce.searchVisited = 1;
            ce.searchParent = cur;
            // Entering an enemy zone ends the move.
            ce.searchCost = ce.zoc[enemy] != 0 ? budget : b.cells[cur].searchCost + m;
            ce.reachable = 1;
            ++count;
        }
    }
    return count;
}

bool FindPath(BattleState& b, int from, int to, IntList& list, bool avoidUnits)
{
    list.clear();
    const grid::Grid g = grid::GridOf(b);
    if (!g.valid(from) || !g.valid(to))
        return false;

    for (hextype_struct& c : b.cells) {
        c.pathMark = 0;
        c.searchVisited = -1;
        c.searchParent = -1;
        c.spare24 = 0;
    }
    b.cells[from].searchVisited = from;
    b.cells[from].searchParent = from;

    std::vector<int>& queue = SearchQueue();
    queue.clear();
    queue.push_back(from);
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int cur = queue[head];
        const NeighbourArray n = NeighbourCells(b, cur);
        for (int d = 1; d <= 8; ++d) {
            const int c = n[d];
            if (c < 0)
                continue;
            hextype_struct& cc = b.cells[c];
            if (cc.searchVisited >= 0)
                continue;
            if (avoidUnits && cc.unit >= 0 && c != to)
                continue;
            if (CellMoveType(b, c) < 1)
                continue;
            queue.push_back(c);
            cc.searchVisited = 1;
            cc.searchParent = cur;
        }
    }

    // A cell is its own path: found, with nothing to walk.
    if (from == to)
        return true;
    if (b.cells[to].searchVisited < 1)
        return false;
    for (int d = to; d != from;) {
        d = b.cells[d].searchParent;
        list.push_back(d);
        b.cells[d].pathMark = 1;
    }
    b.host->RequestRedraw();
    return true;
}

} // namespace cb
