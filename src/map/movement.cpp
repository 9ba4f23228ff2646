// Zones of control, the crossing rule for slopes and works, a unit's
// movement range and the path search. Both searches are breadth-first in
// neighbour direction order; they only read the battle and leave what they
// find in the caller's MapSearch. The selection alone marks its unit's range
// on the cells, where the renderer and the click handling read it.

#include "map/movement.h"

#include "map/grid_memo.h"
#include "map/grid_steps.h"
#include "map/hexgrid.h"
#include "map/sight.h"
#include "game/weather.h"
#include "map/terrain_codes.h"

#include <algorithm>
#include <vector>

namespace cb {

namespace {

bool ValidSide(int side) { return side == 1 || side == 2; }

// A road, a trail or a bridge in the cell: bad weather does not slow it.
bool OnRoad(const BattleState& b, const hextype_struct& h)
{
    for (int layer = 1; layer <= 6; ++layer) {
        const int s = h.terrain[static_cast<std::size_t>(layer)];
        if (terrain::NameStarts(b, s, "0301") || terrain::NameStarts(b, s, "0302") || terrain::NameStarts(b, s, "0801"))
            return true;
    }
    return false;
}

// Under Visibility "Upon Detection" a side knows only the zones of control
// of the enemy units it sees: 1 per cell in such a zone.
void KnownZones(const BattleState& b, int side, std::vector<std::uint8_t>& known)
{
    known.assign(static_cast<std::size_t>(b.cells.size()), 0);
    const grid::Grid g = grid::GridOf(b);
    NeighbourArray n;
    for (int e = 0; e < b.units.size(); ++e) {
        const unit_struct& u = b.units[e];
        if (u.side == side || (u.status != Ready && u.status != Disordered) || !g.valid(u.hex) || !ValidSide(u.side) ||
            !SeenBy(b, side, e))
            continue;
        n = grid::NeighboursOf(g, u.hex);
        for (int d = 1; d <= 8; ++d)
            if (n[d] >= 0 && terrain::MoveTypeAt(b, n[d], b.cells[n[d]]) > 0)
                known[static_cast<std::size_t>(n[d])] = 1;
    }
}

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

void MapSearch::Reset(int cells)
{
    const std::size_t n = static_cast<std::size_t>(std::max(cells, 0));
    cost.assign(n, -1);
    parent.assign(n, -1);
    queue.clear();
}

void ResetSearchMarks(BattleState& b)
{
    for (hextype_struct& c : b.cells.raw())
        c.reachable = 0;
}

int FindMoveRange(const BattleState& b, int unit, MapSearch& s)
{
    s.Reset(b.cells.size());
    const unit_struct& u = b.units[unit];
    const grid::Grid g = grid::GridOf(b);
    if (u.status < 1 || !g.valid(u.hex))
        return 0;
    if (u.actionPoints == 0)
        return -1;

    const std::vector<hextype_struct>& cells = b.cells.raw();
    const int budget = u.actionPointsLeft;
    const int type = u.unitType;
    const std::size_t enemy = static_cast<std::size_t>(EnemySide(b, unit));
    const int start = u.hex;
    // What the side knows: under Visibility "Upon Detection" a hidden enemy
    // neither fills its cell nor holds a zone of control for this search (a
    // move that runs into one stops where it finds it, rules/discovery.h).
    const bool fog = b.visibility != 0;
    thread_local std::vector<std::uint8_t> known;
    if (fog)
        KnownZones(b, u.side, known);
    auto inZoc = [&](int c) {
        return fog ? known[static_cast<std::size_t>(c)] != 0 : cells[static_cast<std::size_t>(c)].zoc[enemy] != 0;
    };
    const bool slowGround = WeatherSlowsGround(b.weather);
    const bool startInZoc = inZoc(start);

    std::vector<int>& queue = s.queue;
    queue.push_back(start);
    s.cost[static_cast<std::size_t>(start)] = 0;
    int count = 0;
    NeighbourArray n;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int cur = queue[head];
        const hextype_struct& cc = cells[static_cast<std::size_t>(cur)];
        const int curCost = s.cost[static_cast<std::size_t>(cur)];
        if (budget - curCost <= 0)
            continue; // the move ends here
        const bool curFeature = terrain::HasFeatureAt(b, cur, cc, false);
        n = grid::NeighboursOf(g, cur);
        for (int d = 1; d <= 8; ++d) {
            const int e = n[d];
            if (e < 0 || e == start)
                continue;
            const std::size_t ei = static_cast<std::size_t>(e);
            const hextype_struct& ce = cells[ei];
            if (s.parent[ei] >= 0 || (ce.unit >= 0 && (!fog || SeenBy(b, u.side, ce.unit))))
                continue;
            const bool zocHere = inZoc(e);
            if (startInZoc && zocHere)
                continue; // a unit in contact may not slip along the enemy's front
            // One look-up of the cell's facts for both questions, when the game keeps them.
            const CellTerrainFacts* f = terrain::CellFacts(b, e, ce);
            const int m = f ? f->moveType : terrain::MoveTypeOf(b, ce);
            if (m <= 0 || CrossRule(type, curFeature, f ? f->feature : terrain::HasFeature(b, ce, false)) < 1)
                continue;
            queue.push_back(e);
            s.parent[ei] = cur;
            // Entering an enemy zone ends the move; mud and snow make every
            // step off the roads dearer.
            const int step = slowGround && !OnRoad(b, ce) ? m + 1 : m;
            s.cost[ei] = zocHere ? budget : curCost + step;
            ++count;
        }
    }
    return count;
}

int ComputeMoveRange(BattleState& b, int unit)
{
    thread_local MapSearch s; // the selection's search: its room is kept
    const int count = FindMoveRange(b, unit, s);
    std::vector<hextype_struct>& cells = b.cells.raw();
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i].reachable = s.parent[i] >= 0 ? 1 : 0;
    return count;
}

bool FindPath(const BattleState& b, int from, int to, IntList& list, bool avoidUnits)
{
    thread_local MapSearch s; // used only within the call: its room is kept
    return FindPath(b, from, to, list, avoidUnits, s);
}

bool FindPath(const BattleState& b, int from, int to, IntList& list, bool avoidUnits, MapSearch& s)
{
    list.clear();
    const grid::Grid g = grid::GridOf(b);
    if (!g.valid(from) || !g.valid(to))
        return false;

    s.Reset(b.cells.size());
    // A cell is its own path: found, with nothing to walk.
    if (from == to)
        return true;
    const std::vector<hextype_struct>& cells = b.cells.raw();
    // Every cell the search has met has a cost; the first cell's is 0.
    s.cost[static_cast<std::size_t>(from)] = 0;

    std::vector<int>& queue = s.queue;
    queue.push_back(from);
    NeighbourArray n;
    // Breadth first: the way by which the goal is first met is a shortest
    // one, and nothing found later changes it, so the search stops there.
    bool found = false;
    for (std::size_t head = 0; head < queue.size() && !found; ++head) {
        const int cur = queue[head];
        n = grid::NeighboursOf(g, cur);
        for (int d = 1; d <= 8; ++d) {
            const int c = n[d];
            if (c < 0)
                continue;
            const std::size_t ci = static_cast<std::size_t>(c);
            if (s.cost[ci] >= 0)
                continue;
            const hextype_struct& cc = cells[ci];
            if (avoidUnits && cc.unit >= 0 && c != to)
                continue;
            if (terrain::MoveTypeAt(b, c, cc) < 1)
                continue;
            queue.push_back(c);
            s.cost[ci] = s.cost[static_cast<std::size_t>(cur)] + 1;
            s.parent[ci] = cur;
            if (c == to) {
                found = true;
                break;
            }
        }
    }

    if (!found)
        return false;
    for (int d = to; d != from;) {
        d = s.parent[static_cast<std::size_t>(d)];
        list.push_back(d);
    }
    return true;
}

} // namespace cb
