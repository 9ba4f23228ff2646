#include "map/sight.h"
#include "play/order_buttons.h"

#include "rules/orders.h"
#include "rules/rules_common.h"
#include "rules/selection.h"
#include "rules/turn.h"

namespace cb {

namespace {

bool MayStartOrder(const BattleState& b)
{
    return !b.busy() && b.ordersEnabled && b.gameStatus == GameStatus::InProgress;
}

// The selected unit when it is a unit of the side to move that is on the map; else -1.
int ActingUnit(const BattleState& b)
{
    const int u = b.selUnit;
    if (!ValidUnit(b, u) || b.units[u].side != b.activeSide || b.units[u].status < 1 || !ValidCell(b, b.units[u].hex))
        return -1;
    return u;
}

Order UnitOrder(const BattleState& b, OrderKind what, int unit)
{
    Order o;
    o.what = what;
    o.side = b.activeSide;
    o.unit = unit;
    return o;
}

// Gives an area order for the selected area with the command panel disabled;
// the number of units that acted.
int GiveGroupOrder(BattleState& b, OrderKind what)
{
    BusyGuard busy(b);
    Order o;
    o.what = what;
    o.side = b.activeSide;
    o.area = AreaOfIndex(b.selArea);
    int r = 0;
    {
        OrdersDisabled disabled(b);
        r = ApplyOrder(b, o).count;
    }
    UpdateStatusLine(b);
    return r;
}

// What the panel shows after a unit order.
enum class After { SelectWithArea, Select, Buttons, Nothing };

void GiveUnitOrder(BattleState& b, OrderKind what, After after)
{
    const int u = ActingUnit(b);
    if (!MayStartOrder(b) || u < 0)
        return;
    BusyGuard busy(b);
    if (ApplyOrder(b, UnitOrder(b, what, u)).check != OrderCheck::Allowed)
        return;
    switch (after) {
    case After::SelectWithArea: SelectUnit(b, u, true); break;
    case After::Select: SelectUnit(b, u, false); break;
    case After::Buttons: UpdateCommandButtons(b); break;
    case After::Nothing: break;
    }
    UpdateStatusLine(b);
}

// The area order that the movement buttons give: SB_Advance points up the
// map and SB_Retreat down, so the side whose home is the upper edge has them
// the other way round (the window captions them to match).
void MoveButton(BattleState& b, bool advanceButton)
{
    if (!MayStartOrder(b))
        return;
    const bool upper = b.activeSide == b.upperMapSide;
    const bool advance = advanceButton ? !upper : upper;
    // As with fire and attack, an order that moves nobody says so in the log,
    // so a click is never left without an answer.
    if (GiveGroupOrder(b, advance ? OrderKind::Advance : OrderKind::Retreat) < 1)
        PostLogLine(b, advance ? "No units could advance" : "No units could retreat");
}

// Close combat against the clicked unit; the attacker is selected again with its area.
void Attack(BattleState& b, int attacker, int defender)
{
    Order o = UnitOrder(b, OrderKind::CloseCombat, attacker);
    o.target = defender;
    if (ApplyOrder(b, o).check == OrderCheck::Allowed)
        SelectUnit(b, attacker, true);
}

} // namespace

void AdvanceButton(BattleState& b) { MoveButton(b, true); }
void RetreatButton(BattleState& b) { MoveButton(b, false); }

void RangedFireButton(BattleState& b)
{
    if (!MayStartOrder(b))
        return;
    if (GiveGroupOrder(b, OrderKind::GroupFire) < 1)
        PostLogLine(b, "No targets found");
}

void AttackButton(BattleState& b)
{
    if (!MayStartOrder(b))
        return;
    if (GiveGroupOrder(b, OrderKind::GroupAttack) < 1)
        PostLogLine(b, "No Attacks found/taken");
}

void RallyButton(BattleState& b) { GiveUnitOrder(b, OrderKind::Rally, After::SelectWithArea); }
void ReformButton(BattleState& b) { GiveUnitOrder(b, OrderKind::Reform, After::SelectWithArea); }
void ResupplyButton(BattleState& b) { GiveUnitOrder(b, OrderKind::Resupply, After::Select); }
void ReinforceButton(BattleState& b) { GiveUnitOrder(b, OrderKind::Reinforce, After::Buttons); }
void EntrenchButton(BattleState& b) { GiveUnitOrder(b, OrderKind::Entrench, After::Select); }
void SharpshootButton(BattleState& b) { GiveUnitOrder(b, OrderKind::Sharpshoot, After::Buttons); }
void WithdrawButton(BattleState& b) { GiveUnitOrder(b, OrderKind::Withdraw, After::Nothing); }

void GameMapClick(BattleState& b, int cell, bool right)
{
    if (b.busy() || !b.ordersEnabled || !ValidCell(b, cell))
        return;
    BusyGuard busy(b);
    // Orders only while the battle goes on; selecting stays possible afterwards.
    // The marks of the last selection only tell what a click means; the
    // order is checked afresh when it is given.
    const bool orders = b.gameStatus == GameStatus::InProgress;
    // A unit the side to move cannot see is not there for its player: the
    // cell is empty ground to him (a move into it stops on discovery).
    int target = b.cells[cell].unit;
    if (target >= 0 && HiddenFrom(b, b.activeSide, target))
        target = -1;
    const int sel = ActingUnit(b);
    const bool isTarget = target >= 0 && ValidUnit(b, target) && b.units[target].side != b.activeSide;
    if (right) {
        if (orders && sel >= 0 && isTarget && b.cells[cell].ccTarget)
            Attack(b, sel, target);
    } else if (target >= 0 && ValidUnit(b, target) && b.units[target].side == b.activeSide) {
        SelectUnit(b, target, true);
    } else if (isTarget && b.cells[cell].rngTarget) {
        if (orders && sel >= 0) {
            Order o = UnitOrder(b, OrderKind::Fire, sel);
            o.target = target;
            ApplyOrder(b, o);
        }
    } else if (isTarget && b.cells[cell].ccTarget) {
        if (orders && sel >= 0)
            Attack(b, sel, target);
    } else if (target >= 0) {
        b.selHex = cell;
    } else if (b.cells[cell].reachable) {
        if (orders && sel >= 0) {
            Order o = UnitOrder(b, OrderKind::Move, sel);
            o.cell = cell;
            if (ApplyOrder(b, o).check == OrderCheck::Allowed)
                SelectUnit(b, sel, false);
        }
    }
    UpdateStatusLine(b);
    RequestRedraw(b);
}

} // namespace cb
