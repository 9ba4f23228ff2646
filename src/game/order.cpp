/*
 * Turns orders, refusals and areas into fixed text for reports, logs and messages. Each function
 * is a switch over every enumerator, with a fallback return after it.
 */
#include "game/order.h"

namespace cb {

const char* OrderName(OrderKind kind)
{
    // Several kinds report under a name that differs from their enumerator; for example, Fire
    // reports as "RangedFire" and Move as "MoveUnit".
    switch (kind) {
    case OrderKind::Move: return "MoveUnit";
    case OrderKind::Fire: return "RangedFire";
    case OrderKind::CloseCombat: return "CloseCombat";
    case OrderKind::Advance: return "AdvanceOrder";
    case OrderKind::Retreat: return "RetreatOrder";
    case OrderKind::GroupFire: return "GroupFire";
    case OrderKind::GroupAttack: return "GroupAttack";
    case OrderKind::Rally: return "Rally";
    case OrderKind::Reform: return "Reform";
    case OrderKind::Resupply: return "Resupply";
    case OrderKind::Reinforce: return "Reinforce";
    case OrderKind::Entrench: return "Entrench";
    case OrderKind::Sharpshoot: return "Sharpshoot";
    case OrderKind::Withdraw: return "Withdraw";
    }
    // Reached only by a value outside the enumerators, such as an integer cast to OrderKind. Move
    // starts at 1, so 0 lands here.
    return "Order";
}

const char* OrderCheckText(OrderCheck check)
{
    switch (check) {
    case OrderCheck::Allowed: return "allowed";
    case OrderCheck::NotInProgress: return "the battle is not being played";
    case OrderCheck::NotSideToMove: return "not the side to move";
    case OrderCheck::NoSuchUnit: return "no unit of the side on the map";
    case OrderCheck::NoSuchCell: return "no such cell";
    case OrderCheck::NoCommandPoints: return "too few command points";
    case OrderCheck::NoActionPoints: return "no action points left";
    case OrderCheck::Routed: return "the unit is routed";
    case OrderCheck::NotRouted: return "the unit is not routed";
    case OrderCheck::NotSkirmisher: return "not a skirmisher";
    case OrderCheck::IsSkirmisher: return "skirmishers may not";
    case OrderCheck::NotDisordered: return "the unit is not disordered";
    case OrderCheck::PoorGround: return "the ground does not allow it";
    case OrderCheck::EnemyAdjacent: return "an enemy is adjacent";
    case OrderCheck::SideCannotReinforce: return "the side cannot reinforce";
    case OrderCheck::OutOfPlay: return "the unit is out of play";
    case OrderCheck::TooStrong: return "the unit is too strong";
    case OrderCheck::HasActed: return "the unit has acted";
    case OrderCheck::NoTarget: return "no such target";
    case OrderCheck::NotReachable: return "the cell is out of reach";
    // NotAllowed and any value outside the enumerators share this text.
    case OrderCheck::NotAllowed: return "not allowed";
    }
    return "not allowed";
}

// The five codes follow the enum's numbering, 0 to 4, in the order the command icon cycles.
const char* AreaCodeOf(Area area)
{
    switch (area) {
    case Area::Army: return "AL";
    case Area::Centre: return "CN";
    case Area::LeftFlank: return "LF";
    case Area::RightFlank: return "RF";
    case Area::Artillery: return "AR";
    }
    // A value outside the five areas reports the whole army's code, the same as Area::Army.
    return "AL";
}

} // namespace cb
