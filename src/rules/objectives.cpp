/*
 * Tracks which side holds each objective and what the objectives are worth. MoveWay rebuilds the
 * path a move takes from the unit's movement range; that path is then handed to
 * TakeObjectivesOnMove, which flips every objective along it. The point sums feed the
 * end-of-segment check, which records a winner once in objectiveWinner.
 */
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
    // The cell's index must point back to an objective on this same cell. An objective already
    // held by `side` counts as unchanged, so nothing is logged for it.
    if (!ValidObjective(b, v) || b.vpts[v].hex != cell || b.vpts[v].holder == side)
        return false;
    b.vpts[v].holder = side;
    return true;
}

// An army's name as the log writes it after "for": "the British Army", but
// a name that says whose army it is takes no article ("Rall's Brigade",
// "Cornwallis' Army").
std::string ForArmy(const std::string& name)
{
    return name.find('\'') == std::string::npos ? "the " + name : name;
}

} // namespace

IntList MoveWay(const BattleState& b, int unit, int to)
{
    if (b.vpts.empty() || !OnMap(b, unit) || !ValidCell(b, to))
        return {};
    IntList way{to};
    // One search buffer per thread is reused by every call.
    thread_local MapSearch range;
    // When the range search fails or never reaches `to`, the way is just `to`.
    if (FindMoveRange(b, unit, range) <= 0 || !range.Reached(to))
        return way;
    const int from = b.units[unit].hex;
    // Follows parent links back from `to` and stops before the start cell. The step cap of one per
    // cell ends the walk even on a looping chain. Example: from 10 through 11 to 12 gives {12,
    // 11}, reversed to {11, 12}.
    for (int c = to, steps = 0; steps < b.cells.size(); ++steps) {
        const int parent = range.parent[static_cast<std::size_t>(c)];
        if (parent == from || !ValidCell(b, parent))
            break;
        way.push_back(parent);
        c = parent;
    }
    return IntList(way.rbegin(), way.rend());
}

int ObjectiveTotal(const BattleState& b)
{
    int total = 0;
    // Negative point values count as 0.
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

bool KeepsObjective(const BattleState& b, int unit)
{
    if (b.vpts.empty() || !OnMap(b, unit))
        return false;
    const unit_struct& u = b.units[unit];
    const int v = b.cells[u.hex].vptIdx;
    return ValidObjective(b, v) && b.vpts[v].hex == u.hex && b.vpts[v].holder == u.side;
}

void ResetObjectives(BattleState& b)
{
    b.objectiveWinner = 0;
    HoldObjectivesWhereUnitsStand(b);
}

void TakeObjectivesOnMove(BattleState& b, int unit, const IntList& way)
{
    if (b.vpts.empty() || !OnMap(b, unit))
        return;
    const unit_struct& u = b.units[unit];
    // Only sides 1 and 2 can take objectives.
    if (u.side != 1 && u.side != 2)
        return;
    for (int cell : way)
        if (Take(b, cell, u.side))
            PostLogLine(b, u.name + " takes " + b.vpts[b.cells[cell].vptIdx].name + " for " +
                               ForArmy(b.sideName[u.side]) + ".");
}

void ObjectivesAtSegmentEnd(BattleState& b)
{
    const int total = ObjectiveTotal(b);
    // Once a winner is set it is never replaced.
    if (total <= 0 || b.objectiveWinner != 0 || (b.activeSide != 1 && b.activeSide != 2))
        return;
    const int side = OtherSide(b.activeSide);
    // The waiting side wins only when its sideAction is 1 and it holds at least the full total.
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
