#include "rules/order_buttons.h"

#include "rules/casualties.h"
#include "rules/close_combat.h"
#include "rules/movement_orders.h"
#include "rules/ranged_fire.h"
#include "rules/recovery.h"
#include "rules/rules_common.h"
#include "rules/selection.h"
#include "rules/turn.h"

#include <algorithm>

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

// Runs a group order with the command panel disabled.
template <class Order>
int RunGroupOrder(BattleState& b, Order order)
{
    BusyGuard busy(b);
    int r = 0;
    {
        OrdersDisabled disabled(b);
        r = order(std::string(AreaCode(b.selArea)));
    }
    UpdateStatusLine(b);
    return r;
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
    if (RunGroupOrder(b, [&](const std::string& code) {
            return advance ? AdvanceOrder(b, code) : RetreatOrder(b, code);
        }) < 1)
        PostLogLine(b, advance ? "No units could advance" : "No units could retreat");
}

void Attack(BattleState& b, int attacker, int defender)
{
    const auto& targets = b.units[attacker].ccTargets;
    if (std::find(targets.begin(), targets.end(), defender) == targets.end())
        return;
    CloseCombat(b, attacker, defender, true);
    SelectUnit(b, attacker, true);
}

} // namespace

void AdvanceButton(BattleState& b) { MoveButton(b, true); }
void RetreatButton(BattleState& b) { MoveButton(b, false); }

void RangedFireButton(BattleState& b)
{
    if (!MayStartOrder(b))
        return;
    BusyGuard busy(b);
    if (RunGroupOrder(b, [&](const std::string& code) { return GroupFire(b, code); }) < 1)
        PostLogLine(b, "No targets found");
}

void AttackButton(BattleState& b)
{
    if (!MayStartOrder(b))
        return;
    BusyGuard busy(b);
    if (RunGroupOrder(b, [&](const std::string& code) { return GroupAttack(b, code, -1); }) < 1)
        PostLogLine(b, "No Attacks found/taken");
}

void RallyButton(BattleState& b)
{
    const int u = ActingUnit(b);
    if (!MayStartOrder(b) || u < 0 || !CanRally(b, u))
        return;
    BusyGuard busy(b);
    Rally(b, u);
    SelectUnit(b, u, true);
    UpdateStatusLine(b);
}

void ReformButton(BattleState& b)
{
    const int u = ActingUnit(b);
    if (!MayStartOrder(b) || u < 0 || CanReform(b, u) < 1)
        return;
    BusyGuard busy(b);
    Reform(b, u);
    SelectUnit(b, u, true);
    UpdateStatusLine(b);
}

void ResupplyButton(BattleState& b)
{
    const int u = ActingUnit(b);
    if (!MayStartOrder(b) || u < 0 || !CanResupply(b, u))
        return;
    BusyGuard busy(b);
    Resupply(b, u);
    SelectUnit(b, u, false);
    UpdateStatusLine(b);
}

void ReinforceButton(BattleState& b)
{
    const int u = ActingUnit(b);
    if (!MayStartOrder(b) || u < 0 || CanReinforce(b, u) < 1)
        return;
    BusyGuard busy(b);
    Reinforce(b, u);
    UpdateCommandButtons(b);
    UpdateStatusLine(b);
}

void EntrenchButton(BattleState& b)
{
    const int u = ActingUnit(b);
    if (!MayStartOrder(b) || u < 0 || !CanEntrench(b, u))
        return;
    BusyGuard busy(b);
    Entrench(b, u);
    SelectUnit(b, u, false);
    UpdateStatusLine(b);
}

void SharpshootButton(BattleState& b)
{
    const int u = ActingUnit(b);
    if (!MayStartOrder(b) || u < 0 || CanSharpshoot(b, u) < 1)
        return;
    BusyGuard busy(b);
    Sharpshoot(b, u, false);
    UpdateCommandButtons(b);
    UpdateStatusLine(b);
}

void WithdrawButton(BattleState& b)
{
    const int u = ActingUnit(b);
    if (!MayStartOrder(b) || u < 0 || !CanWithdraw(b, u))
        return;
    BusyGuard busy(b);
    Withdraw(b, u);
    UpdateStatusLine(b);
}

void GameMapClick(BattleState& b, int cell, bool right)
{
    if (b.busy() || !b.ordersEnabled || !ValidCell(b, cell))
        return;
    BusyGuard busy(b);
    // Orders only while the battle goes on; selecting stays possible afterwards.
    const bool orders = b.gameStatus == GameStatus::InProgress;
    const int target = b.cells[cell].unit;
    const int sel = ActingUnit(b);
    const bool isTarget = target >= 0 && ValidUnit(b, target) && b.units[target].side != b.activeSide;
    if (right) {
        if (orders && sel >= 0 && isTarget && b.cells[cell].ccTarget)
            Attack(b, sel, target);
    } else if (target >= 0 && ValidUnit(b, target) && b.units[target].side == b.activeSide) {
        SelectUnit(b, target, true);
    } else if (isTarget && b.cells[cell].rngTarget) {
        // The mark was made at selection; the fire is allowed only if it still is.
        if (orders && sel >= 0 && CanFire(b, sel, target) != 0)
            RangedFire(b, sel, target, false);
    } else if (isTarget && b.cells[cell].ccTarget) {
        if (orders && sel >= 0)
            Attack(b, sel, target);
    } else if (target >= 0) {
        b.selHex = cell;
    } else if (b.cells[cell].reachable) {
        if (orders && sel >= 0 && b.cmndPtsLeft >= 1 && b.units[sel].status != Routed) {
            MoveUnit(b, sel, cell, true, true);
            SelectUnit(b, sel, false);
        }
    }
    UpdateStatusLine(b);
    RequestRedraw(b);
}

} // namespace cb
