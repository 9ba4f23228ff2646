#include "rules/side_view.h"

#include "map/movement.h"
#include "map/sight.h"

#include <utility>

namespace cb {

void MakeSideView(BattleState& real, int side, BattleState& view)
{
    // The log and the record are the battle's; the view does without them
    // (moved aside for the copy rather than copied, and put back).
    std::deque<std::string> log;
    BattleRecord record;
    std::swap(log, real.battleLog);
    std::swap(record, real.record);
    BattleState* link = view.view.real;
    view = real;
    std::swap(log, real.battleLog);
    std::swap(record, real.record);
    view.view.real = link;
    view.host = real.host.get();
    // The computer's dice are the battle's own: what it draws on the view
    // is drawn from them.
    view.ai.dice = real.ai.dice.operator->();

    for (int e = 0; e < view.units.size(); ++e) {
        unit_struct& u = view.units[e];
        if (u.side == side || SeenBy(real, side, e) || !ValidCell(view, u.hex))
            continue;
        if (view.cells[u.hex].unit == e)
            view.cells[u.hex].unit = -1;
        // Off the map, and nothing of its state but what the order of
        // battle says: its losses, order, morale and ammunition are unknown.
        u.hex = -1;
        u.status = Ready;
        u.losses = 0;
        u.morale = 80;
        u.ammo = 3;
        u.routTested = 0;
        u.hasFired = 0;
        u.hasAttacked = 0;
        u.actionPointsLeft = u.actionPoints;
        u.defenceWorks = 0;
    }
    view.visibility = 0;
    for (SideSight& s : view.sight)
        s = SideSight{};
    ComputeZonesOfControl(view);
}

void TakeComputerState(BattleState& to, const BattleState& from)
{
    OwnedDice dice = std::move(to.ai.dice);
    to.ai = from.ai;
    to.ai.dice = std::move(dice);
    to.aiStyle = from.aiStyle;
}

} // namespace cb
