// Zones of control, the crossing rule for slopes and works, a unit's
// movement range and the path search. Both searches are breadth-first in
// neighbour direction order and leave their results in the cells' working
// fields, where the rules, the renderer and the click handling read them.

#include "map/movement.h"

#include "game/host.h"
#include "map/grid_memo.h"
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

bool ValidSide(int side) { return side == 1 || side == 2; }

} // namespace

bool HasSpecialFeature(const BattleState& b, int cell)
{
    return terrain::HasFeatureAt(b, cell, b.cells[cell], false);
}

bool HasSpecialFeature19(const BattleState& b, int cell)
{
    return terrain::HasFeatureAt(b, cell, b.cells[cell], true);
}

void ComputeZonesOfControl(BattleState& b)
{
    std::vector<hextype_struct>& cells = b.cells.raw();
    for (hextype_struct& c : cells) {
        c.zoc[1] = 0;
        c.zoc[2] = 0;
    }
    const grid::Grid g = grid::GridOf(b);
    NeighbourArray n;
    for (const unit_struct& u : b.units) {
        // Routed units and units out of play hold no ground.
        if ((u.status != Ready && u.status != Disordered) || !g.valid(u.hex) || !ValidSide(u.side))
            continue;
        n = grid::NeighboursOf(g, u.hex);
        for (int d = 1; d <= 8; ++d) {
            if (n[d] < 0)
                continue;
            hextype_struct& c = cells[static_cast<std::size_t>(n[d])];
            if (terrain::MoveTypeAt(b, n[d], c) > 0)
                c.zoc[static_cast<std::size_t>(u.side)] = u.side;
        }
    }
}

namespace {

int CrossRule(int unitType, bool f, bool t)
{
    if (f == t)
        return 1;
    if (unitType == Artillery)
        return -1; // guns neither climb onto nor come down from it
    if (unitType == Dragoon && !f)
        return -2; // horse may leave it but not ride into it
    return 1;
}

} // namespace

int CanCrossSpecialTerrain(const BattleState& b, int unit, int from, int to)
{
    return CrossRule(b.units[unit].unitType, HasSpecialFeature(b, from), HasSpecialFeature(b, to));
}

void ResetSearchMarks(BattleState& b)
{
    for (hextype_struct& c : b.cells.raw()) {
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

    std::vector<hextype_struct>& cells = b.cells.raw();
    const int budget = u.actionPointsLeft;
    const int type = u.unitType;
    const std::size_t enemy = static_cast<std::size_t>(EnemySide(b, unit));
    const int start = u.hex;
    const bool startInZoc = cells[static_cast<std::size_t>(start)].zoc[enemy] != 0;

    std::vector<int>& queue = SearchQueue();
    queue.clear();
    queue.push_back(start);
    cells[static_cast<std::size_t>(start)].searchCost = 0;
    int count = 0;
    NeighbourArray n;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int cur = queue[head];
        const hextype_struct& cc = cells[static_cast<std::size_t>(cur)];
        const int curCost = cc.searchCost;
        if (budget - curCost <= 0)
            continue; // the move ends here
        const bool curFeature = terrain::HasFeatureAt(b, cur, cc, false);
        n = grid::NeighboursOf(g, cur);
        for (int d = 1; d <= 8; ++d) {
            const int e = n[d];
            if (e < 0 || e == start)
                continue;
            hextype_struct& ce = cells[static_cast<std::size_t>(e)];
            if (ce.searchVisited >= 0 || ce.unit >= 0)
                continue;
            if (startInZoc && ce.zoc[enemy] != 0)
                continue; // a unit in contact may not slip along the enemy's front
            // One look-up of the cell's facts for both questions, when the game keeps them.
            const CellTerrainFacts* f = terrain::CellFacts(b, e, ce);
            const int m = f ? f->moveType : terrain::MoveTypeOf(b, ce);
            if (m <= 0 || CrossRule(type, curFeature, f ? f->feature : terrain::HasFeature(b, ce, false)) < 1)
                continue;
            queue.push_back(e);
            ce.searchVisited = 1;
            ce.searchParent = cur;
            // Entering an enemy zone ends the move.
            ce.searchCost = ce.zoc[enemy] != 0 ? budget : curCost + m;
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

    std::vector<hextype_struct>& cells = b.cells.raw();
    for (hextype_struct& c : cells) {
        c.pathMark = 0;
        c.searchVisited = -1;
        c.searchParent = -1;
        c.spare24 = 0;
    }
    cells[static_cast<std::size_t>(from)].searchVisited = from;
    cells[static_cast<std::size_t>(from)].searchParent = from;

    std::vector<int>& queue = SearchQueue();
    queue.clear();
    queue.push_back(from);
    NeighbourArray n;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int cur = queue[head];
        n = grid::NeighboursOf(g, cur);
        for (int d = 1; d <= 8; ++d) {
            const int c = n[d];
            if (c < 0)
                continue;
            hextype_struct& cc = cells[static_cast<std::size_t>(c)];
            if (cc.searchVisited >= 0)
                continue;
            if (avoidUnits && cc.unit >= 0 && c != to)
                continue;
            if (terrain::MoveTypeAt(b, c, cc) < 1)
                continue;
            queue.push_back(c);
            cc.searchVisited = 1;
            cc.searchParent = cur;
        }
    }

    // A cell is its own path: found, with nothing to walk.
    if (from == to)
        return true;
    if (cells[static_cast<std::size_t>(to)].searchVisited < 1)
        return false;
    for (int d = to; d != from;) {
        d = cells[static_cast<std::size_t>(d)].searchParent;
        list.push_back(d);
        cells[static_cast<std::size_t>(d)].pathMark = 1;
    }
    b.host->RequestRedraw();
    return true;
}

} // namespace cb
