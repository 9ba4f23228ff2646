#pragma once
// An order as a player or the computer gives it: what is ordered, by which
// side, with which unit, where to and at whom. Every order of a game, from a
// button, a map click or the computer opponent, is one of these values and
// takes the one way into the rules (rules/orders.h), so a game can be
// checked, recorded, sent and played again order by order.

#include <string>

namespace cb {

enum class OrderKind {
    Move = 1,    // a unit into a cell of its movement reach
    Fire,        // a unit fires at a target
    CloseCombat, // a unit attacks an adjacent target
    Advance,     // the area order "Advance"
    Retreat,     // the area order "Retreat"
    GroupFire,   // the area order "Ranged Fire"
    GroupAttack, // the area order "Attack"
    Rally,
    Reform,
    Resupply,
    Reinforce,
    Entrench,   // "Fortify Position"
    Sharpshoot, // "Sharp Shoot"
    Withdraw,   // "Withdraw from Battle"
};

// The areas of an army, in the order the command icon cycles through them.
// Their codes "AL", "CN", "LF", "RF" and "AR" are what the game shows.
enum class Area { Army = 0, Centre = 1, LeftFlank = 2, RightFlank = 3, Artillery = 4 };

struct Order {
    OrderKind what = OrderKind::Move;
    int side = 0;    // the side that gives it: 1 or 2
    int unit = -1;   // the unit that acts (unit orders, moves, fire, close combat)
    int cell = -1;   // where a move goes
    int target = -1; // the enemy unit fired at or attacked
    Area area = Area::Army;
    // Area attack: the least odds column to attack at; -1 the side's default.
    int minColumn = -1;
    // The computer's sharpshooter aims only at leaders rated 1 or better.
    bool computer = false;

    bool operator==(const Order&) const = default;
};

// Why an order may not be given now; Allowed when it may.
enum class OrderCheck {
    Allowed = 0,
    NotInProgress,      // no battle is being played, or it is over
    NotSideToMove,      // the side, or its unit, is not the one to move
    NoSuchUnit,         // not a unit of the side on the map
    NoSuchCell,         // not a cell of the map
    NoCommandPoints,    // too few command points left
    NoActionPoints,     // the unit has no action points left
    Routed,             // a routed unit may not do that
    NotRouted,          // only a routed unit rallies
    NotSkirmisher,      // only skirmishers sharpshoot
    IsSkirmisher,       // skirmishers do not reform
    NotDisordered,      // only a disordered unit reforms
    PoorGround,         // the ground does not allow it
    EnemyAdjacent,      // an enemy stands next to the unit
    SideCannotReinforce,
    OutOfPlay,
    TooStrong,          // the unit is too strong for the order
    HasActed,           // the unit has moved, fired or fought already
    NoTarget,           // no target in reach, or not this one
    NotReachable,       // the cell is outside the unit's movement reach
    NotAllowed,         // the order's own test refuses it
};

// The name under which the order is reported, e.g. "Rally".
const char* OrderName(OrderKind kind);
// A short description of a refusal, for logs and messages.
const char* OrderCheckText(OrderCheck check);

// Code of an area as the game shows it: "AL", "CN", "LF", "RF", "AR".
const char* AreaCodeOf(Area area);

} // namespace cb
