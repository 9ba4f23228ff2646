#pragma once
// The one way an order enters the game, whoever gives it: the window builds
// orders from its buttons and map clicks, the computer opponent builds the
// same orders, and a record or a peer hands in orders it has read. Each is
// checked as a click is checked, performed through the rules and reported
// to the host's OrderDone.

#include "game/battle_state.h"
#include "game/order.h"

namespace cb {

// Whether the order may be given now. The tests of fire and close combat
// run the line-of-sight and target searches, and a move's test the unit's
// movement reach, so the map's working marks are left as those searches
// leave them.
OrderCheck CheckOrder(BattleState& b, const Order& order);

struct OrderResult {
    OrderCheck check = OrderCheck::Allowed;
    // Area orders: the units that acted (0 without command points, -1 when
    // the area has no eligible unit). Other orders: 1 when the order had its
    // effect (a sharpshooter's shot fired, a unit moved), else 0.
    int count = 0;
};

// Checks the order and, when allowed, performs it and tells the host.
OrderResult ApplyOrder(BattleState& b, const Order& order);

// The area of selArea 0..4 (anything else: the whole army).
Area AreaOfIndex(int selArea);

} // namespace cb
