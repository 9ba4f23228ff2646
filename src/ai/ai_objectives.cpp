/*
 * Answers the objective questions the rest of the computer opponent asks, and sends units onto
 * objectives its side does not hold. The point comparisons read ObjectivePoints.
 * MoveOntoObjectives walks the objectives in table order, picks the nearest eligible unit whose
 * move range reaches each one, and gives it a move order.
 */
#include "ai/ai_objectives.h"

#include "ai/ai_orders.h"
#include "map/hexgrid.h"
#include "map/movement.h"
#include "rules/objectives.h"
#include "rules/rules_common.h"

namespace cb {

namespace {

// A unit that may be sent onto an objective: in play, not routed, not a
// leader (who would stand alone), with a move left and not keeping another
// objective already.
bool MaySend(const BattleState& b, int u, int side)
{
    const unit_struct& x = b.units[u];
    return x.side == side && OnMap(b, u) && x.status != Routed && !x.isLeader && x.actionPointsLeft >= 1 &&
           !HoldsObjective(b, u);
}

} // namespace

bool HoldsObjective(const BattleState& b, int unit) { return KeepsObjective(b, unit); }

bool BehindOnObjectives(const BattleState& b, int side)
{
    return !b.vpts.empty() && ObjectivePoints(b, OtherSide(side)) > ObjectivePoints(b, side);
}

int ObjectiveAdvanceBonus(const BattleState& b, int side)
{
    const int total = ObjectiveTotal(b);
    // For example, holding 2 of 3 total points gives 25. A battle without objective points gives
    // 0.
    return total > 0 && ObjectivePoints(b, side) < total ? 25 : 0;
}

int MoveOntoObjectives(BattleState& b, int side)
{
    if (b.vpts.empty())
        return 0;
    int moves = 0;
    for (int v = 0; v < b.vpts.size(); ++v) {
        const VPts_struct& o = b.vpts[v];
        // The loop skips objectives already held, worth nothing, off the map, or occupied by any
        // unit.
        if (o.holder == side || o.points <= 0 || !ValidCell(b, o.hex) || b.cells[o.hex].unit >= 0)
            continue;
        // This breaks rather than continues, so no later objective is tried once command points
        // run out.
        if (b.cmndPtsLeft < 1)
            break;
        int best = -1;
        int bestDist = 0;
        for (int u = 0; u < b.units.size(); ++u) {
            if (!MaySend(b, u, side))
                continue;
            const int d = HexDistance(b, b.units[u].hex, o.hex);
            // The cheap distance test runs before the range search. On equal distance the earlier
            // unit in the table wins.
            if (best >= 0 && d >= bestDist)
                continue;
            thread_local MapSearch range;
            if (FindMoveRange(b, u, range) <= 0 || !range.Reached(o.hex))
                continue;
            best = u;
            bestDist = d;
        }
        // A move counts only when the order reports something moved.
        if (best >= 0 && GiveMove(b, side, best, o.hex).count > 0)
            ++moves;
    }
    return moves;
}

} // namespace cb
