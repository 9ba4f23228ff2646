#include "rules/orders.h"

#include "map/movement.h"
#include "map/sight.h"
#include "rules/discovery.h"
#include "rules/side_view.h"
#include "rules/casualties.h"
#include "rules/close_combat.h"
#include "rules/movement_orders.h"
#include "rules/ranged_fire.h"
#include "rules/recovery.h"
#include "rules/rules_common.h"

#include <algorithm>

namespace cb {

namespace {

bool UnitOrder(OrderKind k)
{
    switch (k) {
    case OrderKind::Advance:
    case OrderKind::Retreat:
    case OrderKind::GroupFire:
    case OrderKind::GroupAttack: return false;
    default: return true;
    }
}

OrderCheck ReformCheck(int code)
{
    switch (code) {
    case -1: return OrderCheck::NoCommandPoints;
    case -2: return OrderCheck::IsSkirmisher;
    case -4: return OrderCheck::NotDisordered;
    case -5: return OrderCheck::NoActionPoints;
    case -6: return OrderCheck::PoorGround;
    default: return code > 0 ? OrderCheck::Allowed : OrderCheck::NotAllowed;
    }
}

OrderCheck ReinforceCheck(int code)
{
    switch (code) {
    case -1: return OrderCheck::NoCommandPoints;
    case -2: return OrderCheck::SideCannotReinforce;
    case -3: return OrderCheck::Routed;
    case -4: return OrderCheck::OutOfPlay;
    case -5: return OrderCheck::TooStrong;
    case -6: return OrderCheck::EnemyAdjacent;
    default: return code > 0 ? OrderCheck::Allowed : OrderCheck::NotAllowed;
    }
}

OrderCheck SharpshootCheck(int code)
{
    switch (code) {
    case -1: return OrderCheck::NoCommandPoints;
    case -2: return OrderCheck::NotSkirmisher;
    case -3: return OrderCheck::NoTarget;
    default: return code > 0 ? OrderCheck::Allowed : OrderCheck::NotAllowed;
    }
}

// A unit order that has only a yes-or-no test: too few command points is
// told apart from the rest.
OrderCheck YesNo(const BattleState& b, bool allowed, int points)
{
    if (allowed)
        return OrderCheck::Allowed;
    return b.cmndPtsLeft < points ? OrderCheck::NoCommandPoints : OrderCheck::NotAllowed;
}

OrderCheck MoveCheck(BattleState& b, const Order& o)
{
    const unit_struct& u = b.units[o.unit];
    if (u.status == Routed)
        return OrderCheck::Routed;
    if (b.cmndPtsLeft < 1)
        return OrderCheck::NoCommandPoints;
    if (!ValidCell(b, o.cell))
        return OrderCheck::NoSuchCell;
    if (u.actionPointsLeft < 1)
        return OrderCheck::NoActionPoints;
    // The reach is worked out afresh, never taken from marks an earlier
    // selection may have left; checking changes nothing in the battle.
    thread_local MapSearch reach;
    FindMoveRange(b, o.unit, reach);
    // A cell that holds an enemy unit the side cannot see looks empty to it:
    // the move goes, and stops where that unit is found.
    const int there = b.cells[o.cell].unit;
    if (!reach.Reached(o.cell) || (there >= 0 && SeenBy(b, o.side, there)))
        return OrderCheck::NotReachable;
    return OrderCheck::Allowed;
}

OrderCheck CloseCombatCheck(BattleState& b, const Order& o)
{
    if (b.cmndPtsLeft < 1)
        return OrderCheck::NoCommandPoints;
    if (!OnMap(b, o.target))
        return OrderCheck::NoTarget;
    ListCloseCombatTargets(b, o.unit);
    const IntList& targets = b.units[o.unit].ccTargets;
    if (std::find(targets.begin(), targets.end(), o.target) == targets.end())
        return OrderCheck::NoTarget;
    return OrderCheck::Allowed;
}

} // namespace

Area AreaOfIndex(int selArea)
{
    return selArea >= 0 && selArea <= 4 ? static_cast<Area>(selArea) : Area::Army;
}

OrderCheck CheckOrder(BattleState& b, const Order& o)
{
    // Whether the battle still goes on is not asked here: the end is told at
    // a segment's end, and the computer plays its segment to the end.
    if (o.side != b.activeSide)
        return OrderCheck::NotSideToMove;
    if (!UnitOrder(o.what))
        return OrderCheck::Allowed; // the area orders find their own units
    if (!OnMap(b, o.unit))
        return OrderCheck::NoSuchUnit;
    if (b.units[o.unit].side != o.side)
        return OrderCheck::NotSideToMove;
    const int u = o.unit;
    switch (o.what) {
    case OrderKind::Move: return MoveCheck(b, o);
    case OrderKind::Fire:
        if (b.cmndPtsLeft < 1)
            return OrderCheck::NoCommandPoints;
        return CanFire(b, u, o.target) != 0 ? OrderCheck::Allowed : OrderCheck::NoTarget;
    case OrderKind::CloseCombat: return CloseCombatCheck(b, o);
    case OrderKind::Rally:
        if (b.units[u].status != Routed)
            return OrderCheck::NotRouted;
        return YesNo(b, CanRally(b, u), 1);
    case OrderKind::Reform: return ReformCheck(CanReform(b, u));
    case OrderKind::Resupply: return YesNo(b, CanResupply(b, u), 3);
    case OrderKind::Reinforce: return ReinforceCheck(CanReinforce(b, u));
    case OrderKind::Entrench: return YesNo(b, CanEntrench(b, u), 3);
    case OrderKind::Sharpshoot: return SharpshootCheck(CanSharpshoot(b, u));
    case OrderKind::Withdraw: return YesNo(b, CanWithdraw(b, u), 2);
    default: return OrderCheck::NotAllowed;
    }
}

OrderResult ApplyOrder(BattleState& b, const Order& o)
{
    if (BattleState* real = b.view.real) {
        // An order given on a side's view is the battle's: what the computer
        // keeps of its own goes with it, and the view is made afresh.
        TakeComputerState(*real, b);
        const OrderResult r = ApplyOrder(*real, o);
        MakeSideView(*real, o.side, b);
        return r;
    }
    BusyGuard busy(b);
    OrderResult r;
    r.check = CheckOrder(b, o);
    if (r.check != OrderCheck::Allowed)
        return r;
    const std::string area = AreaCodeOf(o.area);
    switch (o.what) {
    case OrderKind::Move: r.count = MoveWithDiscovery(b, o.unit, o.cell, true, true) ? 1 : 0; break;
    case OrderKind::Fire: r.count = RangedFire(b, o.unit, o.target, false) ? 1 : 0; break;
    case OrderKind::CloseCombat: r.count = CloseCombat(b, o.unit, o.target, true); break;
    case OrderKind::Advance: r.count = AdvanceOrder(b, area); break;
    case OrderKind::Retreat: r.count = RetreatOrder(b, area); break;
    case OrderKind::GroupFire: r.count = GroupFire(b, area); break;
    case OrderKind::GroupAttack: r.count = GroupAttack(b, area, o.minColumn); break;
    case OrderKind::Rally: Rally(b, o.unit); r.count = 1; break;
    case OrderKind::Reform: Reform(b, o.unit); r.count = 1; break;
    case OrderKind::Resupply: Resupply(b, o.unit); r.count = 1; break;
    case OrderKind::Reinforce: Reinforce(b, o.unit); r.count = 1; break;
    case OrderKind::Entrench: Entrench(b, o.unit); r.count = 1; break;
    case OrderKind::Sharpshoot: r.count = Sharpshoot(b, o.unit, o.computer) ? 1 : 0; break;
    case OrderKind::Withdraw: Withdraw(b, o.unit); r.count = 1; break;
    }
    RefreshSight(b); // what a fight, a rout or a withdrawal changed
    RecordOrder(b, o);
    b.host->OrderDone(OrderName(o.what));
    return r;
}

} // namespace cb
