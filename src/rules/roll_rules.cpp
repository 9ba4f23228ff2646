/*
 * Works out what each roll is made of without rolling anything: dice counts, modifiers and
 * thresholds for ranged fire and close combat, the capture and rout-test modifiers, the chance of
 * using up ammunition and the points lost to casualties. Every function takes the battle read-only
 * and returns values. The rout part decides whether a routed unit can leave its cell, either
 * against the zones of control as stored or, through RoutGround, against a supposed board with one
 * cell emptied or taken and one unit's zone left out.
 */
#include "rules/roll_rules.h"

#include "game/weather.h"
#include "map/hexgrid.h"
#include "map/movement.h"
#include "rules/casualties.h"
#include "rules/close_combat.h"
#include "rules/movement_orders.h"
#include "rules/rules_common.h"

#include <cstdlib>

namespace cb {

FireDice FireDiceFor(const BattleState& b, int firer, int target, bool sharp)
{
    const unit_struct& a = b.units[firer];
    const unit_struct& t = b.units[target];
    const bool artillery = a.unitType == Artillery;
    FireDice f;
    // Non-artillery dice are strength steps less one per cell beyond the first: 4 steps at range 3
    // give 2 dice, while at range 6 the result -1 is raised to 1. Artillery always rolls 2.
    f.dice = artillery ? 2 : StrengthSteps(b, firer) - (UnitDistance(b, firer, target) - 1);
    if (f.dice < 1)
        f.dice = 1;
    // Artillery hits only on 11 but disorders on 6 to 10, a wider band than the 7 to 9 of other
    // units.
    f.hitAt = artillery ? 11 : 10;
    f.disorderFrom = artillery ? 6 : 7;
    f.disorderTo = artillery ? 10 : 9;

    // Firing down on the target helps, firing up at it does not.
    const int eA = CellElevation(b, a.hex);
    const int eT = CellElevation(b, t.hex);
    if (eT < eA)
        f.mod += 2;
    else if (eT == eA)
        f.mod += 1;
    if (sharp)
        f.mod += 2;
    if (a.unitClass == Militia)
        f.mod -= 1;
    else if (a.unitClass == Crack)
        f.mod += 1;
    // Only disordered infantry pays -2; other disordered types fire without it.
    if (a.unitType == Infantry && a.status == Disordered)
        f.mod -= 2;
    f.mod += WeatherFireModifier(b.weather, artillery);
    f.targetShrugsDisorder = t.unitType == Skirmisher || t.status == Disordered;
    if (f.targetShrugsDisorder)
        f.mod -= 1;
    return f;
}

int AmmoUseChance(const BattleState& b, int firer)
{
    const int level = b.units[firer].ammo;
    if (level < 1)
        return 0; // nothing left to use up
    // Levels 1, 2 and 3 give 25, 15 and 5, and any level above 3 gives 25. On turn 1 level 1 drops
    // to 0 and is never used up; on turns 2 to 4 level 3 drops to -5.
    int chance = level == 1 ? 25 : level == 2 ? 15 : level == 3 ? 5 : 25;
    if (b.turn == 1)
        chance -= 25;
    else if (b.turn >= 2 && b.turn <= 4)
        chance -= 10;
    return chance;
}

CombatRolls CombatRollsFor(const BattleState& b, int attacker, int defender)
{
    const unit_struct& a = b.units[attacker];
    const unit_struct& d = b.units[defender];
    const int ac = a.hex;
    const int dc = d.hex;
    const int tm = CellAttackModifier(b, dc);
    const int ea = CellElevation(b, ac);
    const int ed = CellElevation(b, dc);
    const int ca = a.unitClass;
    const int cd = d.unitClass;
    const bool fa = HasSpecialFeature(b, ac);
    const bool fd = HasSpecialFeature(b, dc);
    const bool aDis = a.status == Disordered;
    const bool dDis = d.status == Disordered;

    CombatRolls r;
    // Each side starts from its own odds column, computed with itself as the first unit.
    int modA = CombatOdds(b, attacker, defender, -1).column;
    if (tm != 0)
        modA -= std::abs(tm); // any ground the defender holds weakens the attack
    if (ea < ed)
        modA -= 1;
    if (aDis)
        modA -= 1;
    if (dDis)
        modA += 1;
    // Classes compare as integers: the unit with the higher class value gets +1.
    if (ca > cd)
        modA += 1;
    // A defender on special-feature ground the attacker lacks costs the attack 1 and adds 1 to the
    // defence below.
    if (fd && !fa)
        modA -= 1;
    r.attacker = {StrengthSteps(b, attacker), modA};

    int modD = CombatOdds(b, defender, attacker, -1).column;
    // Only defensive ground (a negative modifier) is added to the defender's dice; a positive
    // modifier is ignored.
    if (tm < 0)
        modD += tm;
    if (dDis)
        modD -= 1;
    if (aDis)
        modD += 1;
    // A routed defender strikes back at -4, and dragoons attacking any non-dragoon take 2 more off
    // it.
    if (d.status == Routed)
        modD -= 4;
    if (a.unitType == Dragoon && d.unitType != Dragoon)
        modD -= 2;
    if (cd > ca)
        modD += 1;
    if (fd && !fa)
        modD += 1;
    r.defender = {StrengthSteps(b, defender), modD};
    return r;
}

bool CombatMayDisorder(const unit_struct& u) { return u.status == Ready && u.unitType != Skirmisher; }

int CaptureModifier(const BattleState& b, int attacker, int defender)
{
    const unit_struct& d = b.units[defender];
    int mod = 0;
    if (d.isLeader)
        mod += d.ldrRating; // a routed unit has no other leader to help it
    if (d.unitClass == Militia)
        mod -= 1;
    else if (d.unitClass == Crack)
        mod += 1;
    if (b.units[attacker].unitType == Dragoon && d.unitType == Skirmisher)
        mod -= 1;
    return mod;
}

int RoutTestModifier(const BattleState& b, int unit)
{
    const int leader = NearestLeader(b, unit);
    return leader >= 0 ? b.units[leader].ldrRating : 0;
}

int CasualtyPoints(const unit_struct& u, int steps)
{
    // Available points never go below 0, and the request is computed in long long so a large step
    // count cannot overflow before the cap; strength 20 with losses 12 leaves 8, so 2 steps (10
    // wanted) give 8.
    const int available = u.strength - u.losses > 0 ? u.strength - u.losses : 0;
    const long long wanted = 5LL * steps;
    return wanted < available ? static_cast<int>(wanted) : available;
}

bool RoutTestDue(const unit_struct& u)
{
    // Due at 50 % men or below, once per unit (routTested), and never for artillery.
    return (u.status == Ready || u.status == Disordered) && MenPercent(u) <= 50 && u.routTested == 0 &&
           u.unitType != Artillery;
}

namespace {

// The enemy's zone of control on `cell` as it would be drawn again without
// unit `ignored`: routed units and units out of play hold no ground.
bool ZoneWithout(const BattleState& b, int cell, int enemySide, int ignored)
{
    // A cell no unit may enter holds no zone at all.
    if (CellMoveType(b, cell) <= 0)
        return false;
    const NeighbourArray around = NeighbourCells(b, cell);
    for (int d = 1; d <= 8; ++d) {
        const int c = around[static_cast<std::size_t>(d)];
        if (c < 0)
            continue;
        const int u = b.cells[c].unit;
        if (u < 0 || u == ignored || !ValidUnit(b, u))
            continue;
        const unit_struct& e = b.units[u];
        // The enemy must still stand on that neighbour and be ready or disordered to count.
        if (e.side == enemySide && e.hex == c && (e.status == Ready || e.status == Disordered))
            return true;
    }
    return false;
}

} // namespace

bool RoutMayEnter(const BattleState& b, int unit, int cell, const RoutGround& g)
{
    if (!ValidCell(b, cell))
        return false;
    // occupied is applied after emptied, so a cell named in both counts as taken.
    bool taken = b.cells[cell].unit >= 0;
    if (cell == g.emptied)
        taken = false;
    if (cell == g.occupied)
        taken = true;
    if (taken)
        return false;
    const int enemy = OtherSide(b.units[unit].side);
    // Without an ignored unit the stored zone of the enemy side is read; otherwise the zone is
    // worked out afresh.
    const bool zone = g.ignoredUnit < 0 ? b.cells[cell].zoc[static_cast<std::size_t>(enemy)] != 0
                                        : ZoneWithout(b, cell, enemy, g.ignoredUnit);
    if (zone)
        return false;
    if (CellMoveType(b, cell) < 1)
        return false;
    return CanCrossSpecialTerrain(b, unit, b.units[unit].hex, cell) >= 0;
}

bool RoutCanFlee(const BattleState& b, int unit, const RoutGround& g)
{
    // A unit off the map, on its home edge, or on a cell with attack modifier below -2 does not
    // flee.
    if (!OnMap(b, unit) || OnHomeEdge(b, unit) || CellAttackModifier(b, b.units[unit].hex) < -2)
        return false;
    IntList neighbours;
    NeighbourList(b, b.units[unit].hex, neighbours);
    for (int n : neighbours)
        if (RoutMayEnter(b, unit, n, g))
            return true;
    return false;
}

} // namespace cb
