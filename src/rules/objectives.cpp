#include "rules/objectives.h"

#include "rules/rules_common.h"

#include <algorithm>

namespace cb {

namespace {

bool ValidObjective(const BattleState& b, int v) { return v >= 0 && v < b.vpts.size(); }

// Marks the objective in `cell` (if any) as held by `side`; true when it changed hands.
bool Take(BattleState& b, int cell, int side)
{
    if (!ValidCell(b, cell))
        return false;
    const int v = b.cells[cell].vptIdx;
    if (!ValidObjective(b, v) || b.vpts[v].hex != cell || b.vpts[v].holder == side)
        return false;
    b.vpts[v].holder = side;
    return true;
}

// The cells a move from `from` to `to` passed through, `to` first: the
// parents of the movement range when they lead back to `from`; otherwise
// only `to` (the range was searched for another move).
IntList PathCells(const BattleState& b, int from, int to)
{
    IntList cells{to};
    IntList way;
    int c = to;
    for (int steps = 0; steps < b.cells.size(); ++steps) {
        if (!b.cells[c].reachable)
            return cells;
        const int parent = b.cells[c].searchParent;
        if (parent == from) {
            cells.insert(cells.end(), way.begin(), way.end());
            return cells;
        }
        if (!ValidCell(b, parent))
            return cells;
        way.push_back(parent);
        c = parent;
    }
    return cells;
}

} // namespace

int ObjectiveTotal(const BattleState& b)
{
    int total = 0;
    for (const VPts_struct& v : b.vpts)
        total += std::max(0, v.points);
    return total;
}

int ObjectivePoints(const BattleState& b, int side)
{
    int points = 0;
    for (const VPts_struct& v : b.vpts)
        if (v.holder == side)
            points += std::max(0, v.points);
    return points;
}

void ResetObjectives(BattleState& b)
{
    b.objectiveWinner = 0;
    HoldObjectivesWhereUnitsStand(b);
}

void TakeObjectivesOnMove(BattleState& b, int unit, int from)
{
    if (b.vpts.empty() || !OnMap(b, unit))
        return;
    const unit_struct& u = b.units[unit];
    if (u.side != 1 && u.side != 2)
        return;
    const IntList cells = PathCells(b, from, u.hex);
    // Reported in the order the unit came to them.
    for (auto it = cells.rbegin(); it != cells.rend(); ++it)
        if (Take(b, *it, u.side))
            PostLogLine(b, u.name + " takes " + b.vpts[b.cells[*it].vptIdx].name + " for the " + b.sideName[u.side] +
                               ".");
}

void ObjectivesAtSegmentEnd(BattleState& b)
{
    const int total = ObjectiveTotal(b);
    if (total <= 0 || b.objectiveWinner != 0 || (b.activeSide != 1 && b.activeSide != 2))
        return;
    const int side = OtherSide(b.activeSide);
    if (b.sideAction[side] == 1 && ObjectivePoints(b, side) >= total) {
        b.objectiveWinner = side;
        PostLogLine(b, b.sideName[side] + " holds every objective.");
    }
}

std::string ObjectiveHolderName(const BattleState& b, int v)
{
    if (!ValidObjective(b, v))
        return "";
    const int side = b.vpts[v].holder;
    return side == 1 || side == 2 ? b.sideName[side] : "";
}

} // namespace cb
