#pragma once
// How the computer opponent gives its orders: as values, through the same
// ApplyOrder a player's buttons and clicks use.

#include "rules/orders.h"

namespace cb {

inline OrderResult GiveOrder(BattleState& b, int side, OrderKind what, int unit = -1)
{
    Order o;
    o.what = what;
    o.side = side;
    o.unit = unit;
    o.computer = true;
    return ApplyOrder(b, o);
}

inline OrderResult GiveMove(BattleState& b, int side, int unit, int cell)
{
    Order o;
    o.what = OrderKind::Move;
    o.side = side;
    o.unit = unit;
    o.cell = cell;
    o.computer = true;
    return ApplyOrder(b, o);
}

// A fire or close combat of one unit at one enemy unit.
inline OrderResult GiveTargeted(BattleState& b, int side, OrderKind what, int unit, int target)
{
    Order o;
    o.what = what;
    o.side = side;
    o.unit = unit;
    o.target = target;
    o.computer = true;
    return ApplyOrder(b, o);
}

inline OrderResult GiveGroupAttack(BattleState& b, int side, int minColumn)
{
    Order o;
    o.what = OrderKind::GroupAttack;
    o.side = side;
    o.minColumn = minColumn;
    o.computer = true;
    return ApplyOrder(b, o);
}

} // namespace cb
