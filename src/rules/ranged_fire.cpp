#include "rules/ranged_fire.h"

#include "map/hexgrid.h"
#include "map/line_of_sight.h"
#include "map/movement.h"
#include "map/sight.h"
#include "game/weather.h"
#include "rules/battle_account.h"
#include "rules/casualties.h"
#include "rules/close_combat.h"
#include "rules/distance_bound.h"
#include "rules/movement_orders.h"
#include "rules/roll_rules.h"
#include "rules/rules_common.h"
#include "rules/selection.h"
#include "rules/turn.h"

namespace cb {

namespace {

constexpr int kTargetMarker = 34;
constexpr int kSoundArtilleryFire = 10;
constexpr int kSoundMusketFire = 11;
constexpr int kAnimFire = 0;
constexpr int kAnimImpact = 1;

std::string FireMessageStart(int unitType, bool sharp)
{
    switch (unitType) {
    case Infantry:
        return "Infantry Ranged Fire...";
    case Skirmisher:
        return sharp ? "Skirmisher Sharp Shooting..." : "Skirmisher Ranged Fire...";
    case Artillery:
        return "Artillery Ranged Fire...";
    default:
        return "Ranged Fire...";
    }
}

} // namespace

int FireRange(int unitType)
{
    switch (unitType) {
    case Infantry:
    case Skirmisher:
        return 4;
    case Artillery:
        return 6;
    default:
        return 0;
    }
}

bool FireLevelRule(const BattleState& b, int firer, int target)
{
    const int ca = b.units[firer].hex;
    const int cb = b.units[target].hex;
    if (HasSpecialFeature(b, ca) == HasSpecialFeature(b, cb))
        return true;
    return !IsSlopeCell(b, ca) && !IsSlopeCell(b, cb);
}

namespace {

// What a fire decision needs to know of the firer, taken once for all the
// targets it is tested against.
struct Firer {
    int unit = -1;
    int side = 0;
    int type = 0;
    int hex = -1;
    int range = 0;
    GridPos pos;
    bool feature = false; // its cell has the special feature
    bool slope = false;   // ... without works: a slope
};

// The tests of the firer alone: it has not fought or fired, is a unit that
// fires and has the action points, ammunition and command points for it, is
// not in contact, and does not stand in ground that forbids firing. The
// firer must be on the map.
bool FirerMayFire(const BattleState& b, int firer, Firer& f)
{
    const unit_struct& a = b.units[firer];
    if (a.hasAttacked || a.hasFired)
        return false;
    if (a.unitType == Dragoon)
        return false;
    if ((a.unitType == Infantry || a.unitType == Artillery) && a.actionPointsLeft <= 0)
        return false;
    if (a.status == Routed || a.ammo < 1)
        return false;
    if (b.cmndPtsLeft < (a.unitType == Artillery ? 2 : 1))
        return false;
    if (HasAdjacentEnemy(b, firer))
        return false;
    if (CellAttackModifier(b, a.hex) < -2)
        return false;
    f.unit = firer;
    f.side = a.side;
    f.type = a.unitType;
    f.hex = a.hex;
    f.range = WeatherFireRange(b.weather, FireRange(a.unitType));
    f.pos = PosOf(grid::GridOf(b), a.hex);
    f.feature = HasSpecialFeature(b, a.hex);
    f.slope = f.feature && !HasSpecialFeature19(b, a.hex);
    return true;
}

// The tests between a firer that may fire and an enemy target on the map:
// the slope rule, the artillery's own fight, the range and the line of
// sight. A target beyond any possible range is passed over before anything
// is measured; the line of sight is traced only for a target in range, as
// the full rule does.
int FireAtTarget(const BattleState& b, const Firer& f, int target, const GridPos& targetPos, losInfo_struct& los)
{
    if (DistanceFloor(f.pos, targetPos) > f.range)
        return 0;
    // Nobody fires at what his side cannot see.
    if (HiddenFrom(b, f.side, target))
        return 0;
    const int th = b.units[target].hex;
    const bool tFeature = HasSpecialFeature(b, th);
    if (f.feature != tFeature && (f.slope || (tFeature && !HasSpecialFeature19(b, th))))
        return 0;
    // Artillery does not fire into a fight its own side is in.
    if (f.type == Artillery && AdjacentFriendlyUnit(b, th, f.side) >= 0)
        return 0;
    const int d = HexDistance(b, f.hex, th);
    if (d < 2 || d > f.range)
        return 0;
    if (!CheckLineOfSight(b, f.unit, target, -1, los))
        return 0;
    if (los.screenHex < 0)
        return 1;
    if (f.type == Artillery && d >= FireRange(Artillery) / 2)
        return 2;
    return 0;
}

} // namespace

int CanFire(const BattleState& b, int firer, int target)
{
    if (!OnMap(b, firer) || !OnMap(b, target) || firer == target)
        return 0;
    if (b.units[firer].side == b.units[target].side)
        return 0;
    Firer f;
    if (!FirerMayFire(b, firer, f))
        return 0;
    losInfo_struct los;
    return FireAtTarget(b, f, target, PosOf(grid::GridOf(b), b.units[target].hex), los);
}

namespace {

// Rebuilds the unit's fireTargets; with `mark`, also clears every cell's
// rngTarget mark and sets it on each target's cell. `knownClear` tells that
// no cell has the mark now, so there is nothing to clear.
int CollectFireTargets(BattleState& b, int unit, bool mark, bool knownClear = false)
{
    if (ValidUnit(b, unit))
        b.units[unit].fireTargets.clear();
    if (mark && !knownClear)
        for (auto& c : b.cells.raw())
            c.rngTarget = 0;
    if (!OnMap(b, unit))
        return 0;
    Firer f;
    if (!FirerMayFire(b, unit, f))
        return 0;
    const grid::Grid g = grid::GridOf(b);
    IntList& targets = b.units[unit].fireTargets;
    losInfo_struct los; // one path's room for every line traced
    for (int i = 0; i < b.units.size(); ++i) {
        const unit_struct& t = b.units[i];
        if (t.side == f.side || !OnMap(b, i))
            continue;
        if (FireAtTarget(b, f, i, PosOf(g, t.hex), los) != 0) {
            targets.push_back(i);
            if (mark)
                b.cells[t.hex].rngTarget = 1;
        }
    }
    return static_cast<int>(targets.size());
}

} // namespace

int FindFireTargets(BattleState& b, int unit) { return CollectFireTargets(b, unit, true); }

int ListFireTargets(BattleState& b, int unit) { return CollectFireTargets(b, unit, false); }

int UseAmmo(BattleState& b, int firer)
{
    unit_struct& a = b.units[firer];
    const int level = a.ammo;
    if (level < 1)
        return -1; // nothing left to use up
    const int chance = AmmoUseChance(b, firer);
    const int draw = Roll(b, 100) + 1;
    if (draw < chance) {
        a.ammo = level - 1;
        return level - 1;
    }
    return -1;
}

bool RangedFire(BattleState& b, int firer, int target, bool sharp)
{
    if (!OnMap(b, firer) || !OnMap(b, target) || firer == target)
        return false;
    BusyGuard busy(b);
    const bool artillery = b.units[firer].unitType == Artillery;
    const int firerCell = b.units[firer].hex;
    const int targetCell = b.units[target].hex;

    b.selUnit = firer;
    TakeCommandPoints(b, artillery || sharp ? 2 : 1);

    ClearCellMarks(b);
    b.cells[targetCell].overUnitSym[0] = kTargetMarker;
    RequestRedraw(b);

    PlaySoundNo(b, artillery ? kSoundArtilleryFire : kSoundMusketFire);
    QueueAnimation(b, kAnimFire, firerCell);
    if (artillery) {
        Pause(b, 100);
        QueueAnimation(b, kAnimImpact, targetCell);
    }
    // The length of the pause is the window's: it never moves the game's dice.
    Pause(b, 750 + b.windowDice.Random(751));

    const FireDice roll = FireDiceFor(b, firer, target, sharp);
    const unit_struct& a = b.units[firer];
    std::string msg = FireMessageStart(a.unitType, sharp);
    const bool targetHardToDisorder = roll.targetShrugsDisorder;

    int hits = 0;
    int disorders = 0;
    std::vector<int> faces;
    for (int i = 0; i < roll.dice; ++i) {
        const int die = Roll(b, 12);
        faces.push_back(die + 1);
        const int r = die + roll.mod;
        if (r >= roll.hitAt)
            ++hits;
        else if (r >= roll.disorderFrom && r <= roll.disorderTo)
            ++disorders;
    }
    // The account gives the dice as the faces of a twelve-sided die (1-12).
    AccountLine(b, UnitAt(b, firer) + (sharp ? " sharpshoots at " : " fires at ") + UnitAt(b, target) + ", range " +
                       std::to_string(UnitDistance(b, firer, target)) + ": " + std::to_string(roll.dice) +
                       (roll.dice == 1 ? " die" : " dice") + ", modifier " + Signed(roll.mod) + "; rolls " +
                       RollsText(faces) + " (hit on " + std::to_string(roll.hitAt + 1) + "+, disorder on " +
                       std::to_string(roll.disorderFrom + 1) + "-" + std::to_string(roll.disorderTo + 1) + "): " +
                       std::to_string(hits) + (hits == 1 ? " hit." : " hits."));

    if (hits > 0) {
        msg += " Target sustains losses.";
        PostLogLine(b, msg, true, 0);
        ApplyCasualties(b, target, hits, kLostToFire);
    } else {
        // Only a unit in good order can be thrown into disorder; skirmishers,
        // units already disordered and routed units shrug it off.
        if (targetHardToDisorder || b.units[target].status != Ready)
            disorders = 0;
        if (disorders > 0) {
            b.units[target].status = Disordered;
            msg += "Target DisOrdered";
            AccountLine(b, b.units[target].name + " is disordered.");
        } else {
            msg += "No effect.";
        }
        PostLogLine(b, msg, true, 0);
    }

    const int left = UseAmmo(b, firer);
    if (left == 0)
        PostUnitLine(b, firer, b.units[firer].name + " is OUT of Ammo!", false, 0, true);
    else if (left == 1)
        PostUnitLine(b, firer, b.units[firer].name + " is LOW on Ammo!", false, 0, true);

    unit_struct& f = b.units[firer];
    f.actionPointsLeft = sharp ? 0 : (f.actionPointsLeft > 1 ? f.actionPointsLeft - 1 : 0);
    f.hasFired = 1;
    SightAfterFire(b, firer); // the smoke gives the firer away

    Pause(b, 500);
    UpdateCommandButtons(b);
    b.cells[targetCell].overUnitSym[0] = 0;
    if (b.computerActing)
        SelectUnit(b, firer, true);
    return true;
}

int SkirmisherEvade(BattleState& b, int unit)
{
    if (!OnMap(b, unit))
        return 0;
    const unit_struct& u = b.units[unit];
    if (u.unitType != Skirmisher || u.ammo <= 0)
        return 0;
    // Stepping away is a move and costs a command point.
    if (b.cmndPtsLeft < 1)
        return 0;
    if (FindCloseCombatTargets(b, unit) < 1)
        return 0;
    const int enemy = EnemySide(b, unit);
    thread_local MapSearch reach;
    FindMoveRange(b, unit, reach);
    IntList cells;
    for (int c = 0; c < b.cells.size(); ++c) {
        if (reach.Reached(c) && reach.Cost(c) < 3 && b.cells[c].zoc[enemy] == 0)
            cells.push_back(c);
    }
    if (cells.empty())
        return 0;
    const int pick = cells[static_cast<std::size_t>(Roll(b, static_cast<int>(cells.size())))];
    if (!MoveUnit(b, unit, pick, true, true))
        return 0;
    FireAtNearest(b, unit);
    return 3;
}

namespace {

// FireAtNearest. `fireMarksClear` tells whether no cell has a fire mark
// before the unit searches its targets; it is set on return when that still
// holds (the unit found nothing to fire at), so that the next unit of an
// area order need not clear 10,000 cells that are already clear.
bool FireAtNearestFrom(BattleState& b, int unit, bool& fireMarksClear)
{
    const bool wasClear = fireMarksClear;
    fireMarksClear = false;
    if (!OnMap(b, unit))
        return false;
    BusyGuard busy(b);
    // A skirmisher that does not step away has touched no fire mark: its
    // close-combat search and movement range keep marks of their own.
    if (SkirmisherEvade(b, unit) != 0)
        return true;
    if (CollectFireTargets(b, unit, true, wasClear) < 1) {
        fireMarksClear = true;
        return false;
    }
    const IntList targets = b.units[unit].fireTargets;
    int best = -1;
    int bestDist = 0;
    for (int t : targets) {
        const int d = UnitDistance(b, unit, t);
        if (best < 0 || d < bestDist) {
            best = t;
            bestDist = d;
        } else if (d == bestDist) {
            if (b.units[t].isLeader || Roll(b, 100) > 50)
                best = t;
        }
    }
    RangedFire(b, unit, best, false);
    return true;
}

} // namespace

bool FireAtNearest(BattleState& b, int unit)
{
    bool fireMarksClear = false;
    return FireAtNearestFrom(b, unit, fireMarksClear);
}

int GroupFire(BattleState& b, const std::string& areaCode)
{
    BusyGuard busy(b);
    IntList list;
    AreaUnits(b, areaCode, b.activeSide, -1, true, list, *b.dice);
    if (list.empty())
        return -1;
    SortForOrder(b, list, SortKey::ByDistance);
    const int remembered = b.selUnit;
    int fired = 0;
    bool fireMarksClear = false;
    for (int u : list)
        if (FireAtNearestFrom(b, u, fireMarksClear))
            ++fired;
    SelectUnit(b, remembered, false);
    return fired;
}

namespace {

// CanSharpshoot; with `mark` its target search marks the map as well.
int SharpshootCheck(BattleState& b, int unit, bool mark, bool* listed = nullptr)
{
    if (listed)
        *listed = false;
    if (b.cmndPtsLeft < 2)
        return -1;
    if (!ValidUnit(b, unit) || b.units[unit].unitType != Skirmisher)
        return -2;
    const unit_struct& u = b.units[unit];
    if (u.actionPointsLeft != u.actionPoints)
        return -3;
    CollectFireTargets(b, unit, mark);
    if (listed)
        *listed = true;
    for (int t : b.units[unit].fireTargets)
        if (b.units[t].isLeader)
            return 1;
    return -3;
}

} // namespace

int CanSharpshoot(BattleState& b, int unit) { return SharpshootCheck(b, unit, true); }

int CanSharpshootUnmarked(BattleState& b, int unit, bool* listed)
{
    return SharpshootCheck(b, unit, false, listed);
}

bool Sharpshoot(BattleState& b, int unit, bool computer)
{
    if (!OnMap(b, unit))
        return false;
    BusyGuard busy(b);
    FindFireTargets(b, unit);
    int leader = -1;
    for (int t : b.units[unit].fireTargets) {
        if (!b.units[t].isLeader)
            continue;
        if (leader < 0 || b.units[t].ldrRating > b.units[leader].ldrRating)
            leader = t;
    }
    if (leader < 0)
        return false;
    if (computer && b.units[leader].ldrRating < 1)
        return false;
    return RangedFire(b, unit, leader, true);
}

} // namespace cb
