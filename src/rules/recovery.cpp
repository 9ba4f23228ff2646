/*
 * Carries out the recovery orders and their button tests. Each CanX function answers whether its
 * button may be enabled. Each action spends its command points under a BusyGuard, rolls where the
 * order needs a roll, and reports through the action log. Rally and Reform roll one twelve-sided
 * die plus modifiers against 7. ReSupply and Reinforce raise ammunition or strength, and Entrench
 * writes the entrenchment symbol into a free terrain layer of the unit's cell. Apart from
 * Reinforce, the actions check little beyond the unit being on the map, so the matching CanX test
 * is meant to run first.
 */
#include "rules/recovery.h"

#include "map/hexgrid.h"
#include "rules/battle_account.h"
#include "rules/casualties.h"
#include "rules/movement_orders.h"
#include "rules/rules_common.h"

namespace cb {

namespace {

// Only sides 1 and 2 index the per-side flags; any other side value reads as not set.
bool SideFlag(const PerSide& flags, int side) { return (side == 1 || side == 2) && flags[side] != 0; }

bool CellHasEntrenchment(const hextype_struct& c)
{
    // Scans every layer, the base one included, so an entrenchment anywhere in the cell counts.
    for (int t : c.terrain)
        if (t == kEntrenchSymbol)
            return true;
    return false;
}

// Only overlay layers 1 to 6 are handed out, never layer 0; -1 marks an empty layer, and -1 is
// also returned when all six are filled.
int FreeOverlayLayer(const hextype_struct& c)
{
    for (int layer = 1; layer <= 6; ++layer)
        if (c.terrain[layer] == -1)
            return layer;
    return -1;
}

} // namespace

// ---- Rally ----

bool CanRally(const BattleState& b, int unit)
{
    return b.cmndPtsLeft > 0 && OnMap(b, unit) && b.units[unit].status == Routed;
}

bool Rally(BattleState& b, int unit)
{
    if (!OnMap(b, unit))
        return false;
    BusyGuard busy(b);
    // Command points and an action point are spent before the roll, so a failed rally still costs
    // them; action points stop at 0.
    TakeCommandPoints(b, 1);
    unit_struct& u = b.units[unit];
    if (u.actionPointsLeft > 0)
        u.actionPointsLeft -= 1;

    // Roll gives 0..11, so face is 1..12; for example face 5 with a leader rated 2 and a crack
    // unit (+1) totals 8 and rallies.
    const int face = Roll(b, 12) + 1;
    Modifiers mods;
    const int leader = NearestLeader(b, unit);
    if (leader >= 0)
        mods.push_back({"leader " + b.units[leader].name, b.units[leader].ldrRating});
    if (u.unitClass == Militia)
        mods.push_back({"militia", -1});
    else if (u.unitClass == Crack)
        mods.push_back({"crack", 1});
    const int r = face + Total(mods);
    AccountLine(b, UnitAt(b, unit) + " tries to rally: rolls " + std::to_string(face) + ", modifier " +
                       ModifiersText(mods) + " = " + std::to_string(r) + " (7+ rallies).");

    if (r >= 7) {
        // Infantry and dragoons come back disordered and still need a Reform; every other type
        // returns ready.
        u.status = (u.unitType == Infantry || u.unitType == Dragoon) ? Disordered : Ready;
        PostUnitLine(b, unit, u.name + " Rally!", true, 1000);
        RequestRedraw(b);
        return true;
    }
    PostUnitLine(b, unit, u.name + " fail to rally", true, 1000);
    RequestRedraw(b);
    // A unit that fails to rally makes a rout move straight away.
    RoutMove(b, unit, false);
    return false;
}

// ---- Reform ----

int CanReform(const BattleState& b, int unit)
{
    if (b.cmndPtsLeft < 2)
        return -1;
    if (!OnMap(b, unit))
        return -4;
    const unit_struct& u = b.units[unit];
    if (u.unitType == Skirmisher)
        return -2;
    // Guns thrown into disorder by fire or combat reform like any other
    // unit; nothing else would ever put them back in order.
    if (u.status != Disordered)
        return -4;
    if (u.actionPointsLeft == 0)
        return -5;
    // A cell whose attack modifier is below -1 forbids reforming there.
    if (CellAttackModifier(b, u.hex) < -1)
        return -6;
    return 1;
}

bool Reform(BattleState& b, int unit)
{
    if (!OnMap(b, unit))
        return false;
    BusyGuard busy(b);
    TakeCommandPoints(b, 2);
    unit_struct& u = b.units[unit];
    // Reforming uses up all the unit's action points whatever the roll.
    u.actionPointsLeft = 0;
    const int face = Roll(b, 12) + 1;
    Modifiers mods;
    if (u.unitClass == Veteran)
        mods.push_back({"veteran", 1});
    else if (u.unitClass == Crack)
        mods.push_back({"crack", 2});
    // Subtracting 1 makes r one less than the total reported, and r below 6 fails, so the reported
    // total needs 7; a veteran rolling 6 gets r = 6, reported 7, and reforms.
    const int r = face - 1 + Total(mods);
    AccountLine(b, UnitAt(b, unit) + " tries to reform: rolls " + std::to_string(face) + ", modifier " +
                       ModifiersText(mods) + " = " + std::to_string(r + 1) + " (7+ reforms).");
    if (r < 6) {
        PostUnitLine(b, unit, u.name + " fail to Reform", true, 1000);
        return false;
    }
    u.status = Ready;
    PostUnitLine(b, unit, u.name + " Reform", true, 1000);
    return true;
}

// ---- ReSupply ----

bool CanResupply(const BattleState& b, int unit)
{
    if (b.cmndPtsLeft < 3 || !OnMap(b, unit))
        return false;
    const unit_struct& u = b.units[unit];
    if (!SideFlag(b.sideCanResupply, u.side))
        return false;
    if (u.ammo != 0 && u.ammo != 1)
        return false;
    if (u.status == Routed)
        return false;
    return !HasAdjacentEnemy(b, unit);
}

bool Resupply(BattleState& b, int unit)
{
    if (!OnMap(b, unit))
        return false;
    BusyGuard busy(b);
    TakeCommandPoints(b, 3);
    unit_struct& u = b.units[unit];
    u.actionPointsLeft = 0;
    // One chance in twelve (a roll of 0) that supplies fail, after the points and action points
    // are already gone.
    if (Roll(b, 12) == 0) {
        PostUnitLine(b, unit, "Supplies fail to reach " + u.name, true, 1000);
        return false;
    }
    u.ammo += 1;
    // With side supply level 2, a second roll of 7 to 11 (5 chances in 12) adds a further level.
    if ((u.side == 1 || u.side == 2) && b.sideSupply[u.side] == 2 && Roll(b, 12) > 6)
        u.ammo += 1;
    PostUnitLine(b, unit, u.name + " ReSupplied", true, 1000);
    return true;
}

// ---- Reinforce ----

int CanReinforce(const BattleState& b, int unit)
{
    // Command points are tested first, so a side short of points gets -1 even for an invalid unit.
    if (b.cmndPtsLeft < 4)
        return -1;
    if (!ValidUnit(b, unit))
        return -4;
    const unit_struct& u = b.units[unit];
    if (!SideFlag(b.sideCanReinforce, u.side))
        return -2;
    if (u.status == Routed)
        return -3;
    if (!OnMap(b, unit))
        return -4;
    // Only a unit above 75 % men is refused; exactly 75 is allowed.
    if (MenPercent(u) > 75)
        return -5;
    IntList enemies;
    if (AdjacentEnemyUnits(b, u.hex, u.side, -1, enemies) > 0)
        return -6;
    return 1;
}

bool Reinforce(BattleState& b, int unit)
{
    // Unlike the other actions this reruns its own test, so a refused call spends nothing.
    if (CanReinforce(b, unit) < 1)
        return false;
    BusyGuard busy(b);
    TakeCommandPoints(b, 4);
    unit_struct& u = b.units[unit];
    // One step is 5 strength points, the same 5 a step that CasualtyPoints removes.
    u.strength += 5;
    PostUnitLine(b, unit, u.name + " Reinforced", true, 1000);
    RequestRedraw(b);
    return true;
}

// ---- Fortify Position ----

bool CanEntrench(const BattleState& b, int unit)
{
    if (b.cmndPtsLeft < 3 || !OnMap(b, unit))
        return false;
    const unit_struct& u = b.units[unit];
    if (u.unitType != Infantry && u.unitType != Skirmisher)
        return false;
    if (u.status != Ready && u.status != Disordered)
        return false;
    // Only a unit still holding its full action points, one that has not acted this turn.
    if (u.actionPointsLeft < u.actionPoints)
        return false;
    const hextype_struct& c = b.cells[u.hex];
    // A cell already entrenched, or with all six overlay layers filled, cannot take another.
    if (CellHasEntrenchment(c) || FreeOverlayLayer(c) < 0)
        return false;
    if (CellAttackModifier(b, u.hex) != 0)
        return false;
    return !HasAdjacentEnemy(b, unit);
}

bool Entrench(BattleState& b, int unit)
{
    if (!OnMap(b, unit))
        return false;
    const int cell = b.units[unit].hex;
    // The action itself checks only for a free layer, not the rest of CanEntrench.
    const int layer = FreeOverlayLayer(b.cells[cell]);
    if (layer < 0)
        return false;
    BusyGuard busy(b);
    TakeCommandPoints(b, 3);
    b.cells[cell].terrain[static_cast<std::size_t>(layer)] = kEntrenchSymbol;
    unit_struct& u = b.units[unit];
    u.actionPointsLeft = 0;
    RequestRedraw(b);
    PostUnitLine(b, unit, u.name + " Entrench", true, 1000);
    RequestRedraw(b);
    return true;
}

} // namespace cb
