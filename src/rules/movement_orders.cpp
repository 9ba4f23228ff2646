/*
 * Moves single units and whole areas of the active side: MoveUnit places one unit, AdvanceTarget
 * and RetreatTarget choose a goal cell, FleeCell and RoutMove handle routed units, and GroupMove
 * carries out the area orders Advance and Retreat. GroupMove gathers an area's units, sorts them
 * strongest first and, in up to two passes, moves each one towards its goal through
 * MoveWithDiscovery while command points last. MoveUnit updates the cell and the unit together,
 * then sight, objectives and command points, may start a forced close combat on arrival, and
 * finally rebuilds zones of control. Goal choices draw on the battle's dice, so results follow the
 * roll sequence.
 */
#include "rules/movement_orders.h"

#include "map/hexgrid.h"
#include "map/movement.h"
#include "map/sight.h"
#include "rules/discovery.h"
#include "rules/battle_account.h"
#include "rules/close_combat.h"
#include "rules/distance_bound.h"
#include "rules/objectives.h"
#include "rules/roll_rules.h"
#include "rules/rules_common.h"
#include "rules/selection.h"
#include "rules/turn.h"

#include <algorithm>
#include <vector>

namespace cb {

namespace {

// Returns row 0 when the map has no columns, which avoids a division by zero.
int RowOf(const BattleState& b, int cell) { return b.mapCols > 0 ? cell / b.mapCols : 0; }

// The side named upperMapSide has row 0 as its home row; the other side has the bottom row.
int HomeRow(const BattleState& b, int side) { return side == b.upperMapSide ? 0 : b.mapRows - 1; }

// Clamped so command points never drop below 0.
void SpendCommandPoints(BattleState& b, int n) { b.cmndPtsLeft = std::max(0, b.cmndPtsLeft - n); }

// The path of FindPath runs backwards from the cell before the target down to
// the start; this gives it from the start towards the target.
IntList Forward(const IntList& path) { return IntList(path.rbegin(), path.rend()); }

// Where a unit that sees no enemy goes looking for one: the nearest cell
// where its side last saw an enemy unit, else the nearest free cell of the
// enemy's home edge; -1 when there is none.
int SearchCell(const BattleState& b, int unit)
{
    const unit_struct& u = b.units[unit];
    int best = -1, bestDist = 0;
    // Goes over the side's last-seen marker for every unit: a marker cell below 0 means none, and
    // the unit's own cell is skipped. On equal distances the first one in table order is kept.
    for (int e = 0; e < b.units.size(); ++e) {
        const int cell = MarkerOf(b, u.side, e).cell;
        if (cell < 0 || cell == u.hex)
            continue;
        const int d = HexDistance(b, u.hex, cell);
        if (best < 0 || d < bestDist) {
            best = cell;
            bestDist = d;
        }
    }
    if (best >= 0)
        return best;
    // Falls back to the home edge of the enemy side, treating any side other than 2 as side 1.
    const int edge = NearestHomeEdgeCell(b, OtherSide(u.side == 2 ? 2 : 1), u.hex);
    return edge >= 0 ? edge : -1;
}

} // namespace

// One step per 5 points of remaining strength, rounded down, with a minimum of 1: strength 23 with
// 4 losses gives 19 / 5 = 3, and strength 4 gives 0, which becomes 1.
int StrengthSteps(const BattleState& b, int unit)
{
    const auto& u = b.units[unit];
    const int steps = (u.strength - u.losses) / 5;
    return steps <= 0 ? 1 : steps;
}

bool OnHomeEdge(const BattleState& b, int unit)
{
    if (!ValidUnit(b, unit) || !ValidCell(b, b.units[unit].hex))
        return false;
    return RowOf(b, b.units[unit].hex) == HomeRow(b, b.units[unit].side);
}

void PlayMoveSound(BattleState& b, int unit)
{
    const int type = b.units[unit].unitType;
    PlaySoundNo(b, type == Dragoon ? 55 : type == Artillery ? 60 : 50);
}

// Returns whether the unit may attack on arrival. Artillery and routed units may not. Infantry and
// dragoons on a cell of move type above 2 may not either, and a Ready one among them becomes
// Disordered and is logged.
bool EnterCellEffects(BattleState& b, int unit)
{
    auto& u = b.units[unit];
    bool may = u.unitType != Artillery;
    if (CellMoveType(b, u.hex) > 2 && (u.unitType == Infantry || u.unitType == Dragoon)) {
        may = false;
        if (u.status == Ready) {
            u.status = Disordered;
            PostLogLine(b, u.name + " DisOrdered");
        }
    }
    if (u.status == Routed)
        may = false;
    return may;
}

bool MoveUnit(BattleState& b, int unit, int cell, bool withSound, bool spend)
{
    if (unit < 0 || !OnMap(b, unit) || !ValidCell(b, cell))
        return false;
    // One unit per cell: a move into a taken cell would lose the unit standing there.
    if (b.cells[cell].unit >= 0 && b.cells[cell].unit != unit)
        return false;
    BusyGuard busy(b);
    if (withSound)
        PlayMoveSound(b, unit);
    auto& u = b.units[unit];
    // Logged before the unit leaves, so the line names its old cell.
    AccountLine(b, u.name + (u.status == Routed ? " flees from " : " moves from ") + CellCode(b, u.hex) + " to " +
                       CellCode(b, cell) + ".");
    // The way is taken while the unit still stands on its start cell; objectives along it are
    // taken after the move.
    const IntList way = MoveWay(b, unit, cell);
    // The old cell is cleared only when it names this unit, so a broken link never erases another
    // unit's entry.
    if (b.cells[u.hex].unit == unit)
        b.cells[u.hex].unit = -1;
    b.cells[cell].unit = unit;
    u.hex = cell;
    SightAfterMove(b, unit);
    TakeObjectivesOnMove(b, unit, way);
    RequestRedraw(b);
    // Every move spends all remaining action points, however short the move.
    u.actionPointsLeft = 0;
    if (spend)
        SpendCommandPoints(b, 1);
    // The forced attack on arrival spends no command point and may not move the unit;
    // FindCloseCombatTargets rebuilds the targets first.
    if (EnterCellEffects(b, unit) && FindCloseCombatTargets(b, unit) > 0)
        AttackWithBest(b, unit, false, false, -1, true);
    // Reset only after any combat, since both the move and the attack may have changed the field.
    ResetSearchMarks(b);
    ComputeZonesOfControl(b);
    return true;
}

// Codes: -1 for a bad or taken cell or a unit off the map, -5 for a cell of move type below 1, -6
// when special terrain refuses the crossing, 1 when entry is allowed. The cell tests come first,
// so a taken cell gives -1 whatever the unit.
int CanEnterCell(const BattleState& b, int unit, int cell)
{
    if (!ValidCell(b, cell) || b.cells[cell].unit >= 0)
        return -1;
    if (CellMoveType(b, cell) < 1)
        return -5;
    if (!ValidUnit(b, unit) || !ValidCell(b, b.units[unit].hex))
        return -1;
    if (CanCrossSpecialTerrain(b, unit, b.units[unit].hex, cell) < 0)
        return -6;
    return 1;
}

int AdvanceTarget(BattleState& b, int unit)
{
    if (!OnMap(b, unit))
        return -1;
    const auto& u = b.units[unit];
    const NearestResult enemy = NearestEnemyUnit(b, u.side, u.hex);
    // An enemy within 2 cells stops the advance.
    if (enemy.index >= 0 && enemy.distance < 3)
        return -1;
    // With no enemy in sight under Visibility "Upon Detection", the army goes
    // looking for him: where he was last seen, else towards his side of the map.
    const int enemyCell = enemy.index >= 0 ? b.units[enemy.index].hex : b.visibility != 0 ? SearchCell(b, unit) : -1;
    if (enemyCell < 0)
        return -1;
    thread_local MapSearch search;
    IntList path;
    const bool usable = FindPath(b, u.hex, enemyCell, path, true, search) && path.size() > 1;
    // This reuses the search that FindPath just used, so the path is already copied; from here on
    // the search holds the unit's reach for this move.
    FindMoveRange(b, unit, search);
    if (!usable) {
        // Starting at -3 makes the function return -3 when no cell is reached; GroupMove treats
        // that as no goal.
        int best = -3;
        int bestDist = 0;
        for (int c = 0; c < b.cells.size(); ++c) {
            if (!search.Reached(c))
                continue;
            const int d = HexDistance(b, c, enemyCell);
            if (best < 0 || d < bestDist) {
                best = c;
                bestDist = d;
            }
        }
        return best;
    }
    const IntList fwd = Forward(path);
    // The step limit is indexed by side, with any side other than 2 treated as 1.
    const int limit = b.ai.aiStepLimit[u.side == 2 ? 2 : 1];
    int choice = -1;
    // From the first aiStepLimit steps of the path, keeps the first reachable one; each later
    // reachable step replaces it when a roll of 100 comes above 50, so the goal tends to lie
    // further along.
    for (int i = 1; i < static_cast<int>(fwd.size()) && i <= limit; ++i) {
        if (!search.Reached(fwd[i]))
            continue;
        if (choice < 0 || Roll(b, 100) > 50)
            choice = fwd[i];
    }
    return choice;
}

// Draws on the battle's own dice.
int RetreatTarget(BattleState& b, int unit) { return RetreatTarget(b, unit, *b.dice); }

int RetreatTarget(BattleState& b, int unit, Dice& dice)
{
    if (!OnMap(b, unit))
        return -1;
    const auto& u = b.units[unit];
    const int t = NearestHomeEdgeCell(b, u.side, u.hex);
    if (t < 0)
        return -1;
    // At distance 0 or 1 from the home-edge cell, that cell is the goal.
    if (HexDistance(b, u.hex, t) < 2)
        return t;
    IntList path;
    // Otherwise the goal is the first step of the path after the start.
    if (FindPath(b, u.hex, t, path, true) && path.size() >= 2)
        return Forward(path)[1];
    // No path: any enterable neighbour nearer to the home edge.
    const int row = RowOf(b, u.hex);
    const bool upper = u.side == b.upperMapSide;
    IntList neighbours, options;
    NeighbourList(b, u.hex, neighbours);
    for (int n : neighbours) {
        const int r = RowOf(b, n);
        // The upper side retreats towards smaller rows and the other side towards larger rows;
        // sideways or backward cells are left out.
        if (CanEnterCell(b, unit, n) >= 1 && (upper ? r < row : r > row))
            options.push_back(n);
    }
    if (options.empty())
        return -1;
    return options[static_cast<std::size_t>(dice.Random(static_cast<int>(options.size())))];
}

int FleeCell(BattleState& b, int unit, Dice& dice)
{
    // Returns -1, so the unit stays put, on its home edge or on a cell whose attack modifier is
    // below -2.
    if (!OnMap(b, unit) || OnHomeEdge(b, unit) || CellAttackModifier(b, b.units[unit].hex) < -2)
        return -1;
    const int t = RetreatTarget(b, unit, dice);
    const int cell = b.units[unit].hex;
    // With no retreat cell, d0 is 999, so every neighbour scores 10 and the choice falls to the
    // dice.
    const int d0 = t >= 0 ? HexDistance(b, cell, t) : 999;
    IntList neighbours;
    NeighbourList(b, cell, neighbours);
    int choice = -1;
    int best = -1;
    for (int n : neighbours) {
        if (!RoutMayEnter(b, unit, n))
            continue;
        // A neighbour nearer the retreat cell scores 15 and any other 10; the first neighbour with
        // the top score is kept, and each later equal one replaces it when a roll of 100 comes
        // above 50.
        const int score = (t >= 0 && HexDistance(b, n, t) < d0) ? 15 : 10;
        if (score > best) {
            best = score;
            choice = n;
        } else if (score == best && dice.Random(100) > 50) {
            choice = n;
        }
    }
    return choice;
}

int RoutMove(BattleState& b, int unit, bool spend)
{
    BusyGuard busy(b);
    const int choice = FleeCell(b, unit, *b.dice);
    if (choice < 0)
        return 0;
    MoveUnit(b, unit, choice, true, spend);
    // Action points are set to zero whether or not MoveUnit moved the unit.
    b.units[unit].actionPointsLeft = 0;
    return 1;
}

// Sorts in place with a selection sort: ByStrength puts the most steps first and gives leaders,
// artillery and routed units key 0, so they go last. Any other key sorts by smallest key first:
// leaders get 999, artillery gets a random 1 to 5, and every other unit gets its distance to the
// nearest enemy the active side sees, or 999 when there is none.
void SortForOrder(BattleState& b, IntList& list, SortKey key)
{
    const int n = static_cast<int>(list.size());
    if (n < 2)
        return;
    std::vector<int> keys(n);
    NearestEnemies enemies;
    if (key == SortKey::ByDistance)
        enemies.Collect(b, b.activeSide);
    for (int i = 0; i < n; ++i) {
        const auto& u = b.units[list[i]];
        if (key == SortKey::ByStrength) {
            keys[i] = (u.isLeader || u.unitType == Artillery || u.status == Routed) ? 0 : StrengthSteps(b, list[i]);
        } else if (u.isLeader) {
            keys[i] = 999;
        } else if (u.unitType == Artillery) {
            keys[i] = Roll(b, 5) + 1;
        } else {
            const int d = ValidCell(b, u.hex) ? enemies.Nearest(b, u.side, u.hex, 99999) : 99999;
            keys[i] = d == 99999 ? 999 : d;
        }
    }
    const bool highest = key == SortKey::ByStrength;
    for (int i = 0; i < n; ++i) {
        int best = i;
        for (int j = i + 1; j < n; ++j)
            if (highest ? keys[j] > keys[best] : keys[j] < keys[best])
                best = j;
        std::swap(list[i], list[best]);
        std::swap(keys[i], keys[best]);
    }
}

namespace {

std::string AreaName(const std::string& code)
{
    if (code == "CN")
        return "centre";
    if (code == "LF")
        return "left";
    if (code == "RF")
        return "right";
    if (code == "AR")
        return "artillery";
    // Any code not listed, such as "AL", is named "army".
    return "army";
}

} // namespace

int GroupMove(BattleState& b, const std::string& areaCode, const std::string& order)
{
    // Returns 0 without command points and -1 when the area has no eligible unit; otherwise it
    // returns the number of units sent to move.
    if (b.cmndPtsLeft < 1)
        return 0;
    BusyGuard busy(b);
    IntList list;
    AreaUnits(b, areaCode, b.activeSide, -1, true, list, *b.dice);
    if (list.empty())
        return -1;
    SortForOrder(b, list, SortKey::ByStrength);
    const bool retreat = order == "RET";
    const int remembered = b.selUnit;
    std::vector<bool> moved(list.size(), false);
    int count = 0;
    struct Cursor {
        Host* host;
        explicit Cursor(Host* h) : host(h) { host->BusyCursor(true); }
        ~Cursor() { host->BusyCursor(false); }
    } cursor(b.host);
    // The second pass gives units that did not move a new try, since a goal taken in the first
    // pass may have been left free by a later mover.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < list.size() && b.cmndPtsLeft >= 1; ++i) {
            const int u = list[i];
            // A unit that has left play or routed since the list was made stays
            // out; the troops holding an objective keep it.
            if (moved[i] || !OnMap(b, u) || b.units[u].status == Routed || KeepsObjective(b, u))
                continue;
            int goal = retreat ? RetreatTarget(b, u) : AdvanceTarget(b, u);
            const auto& unit = b.units[u];
            // The goal is dropped for a unit that has attacked, that has fired (unless it is a
            // skirmisher), that has no action points left, or that is advancing with only one
            // strength step.
            if (unit.hasAttacked || (unit.hasFired && unit.unitType != Skirmisher) || unit.actionPointsLeft < 1 ||
                (!retreat && StrengthSteps(b, u) == 1))
                goal = -1;
            if (!ValidCell(b, goal))
                goal = -1;
            if (goal >= 0 && CanEnterCell(b, u, goal) >= 1) {
                // Each move spends one command point, which is why both loops stop once none are
                // left.
                MoveWithDiscovery(b, u, goal, false, true);
                moved[i] = true;
                ++count;
            }
        }
        if (count == static_cast<int>(list.size()) || b.cmndPtsLeft < 1)
            break;
    }
    if (count > 0) {
        PlaySoundNo(b, 50);
        RequestRedraw(b);
    }
    AccountLine(b, std::string(retreat ? "Retreat" : "Advance") + " of the " + AreaName(areaCode) + ": " +
                       std::to_string(count) + " of " + std::to_string(list.size()) + " units moved.");
    ResetSearchMarks(b);
    SelectUnit(b, remembered, false);
    return count;
}

int AdvanceOrder(BattleState& b, const std::string& areaCode)
{
    BusyGuard busy(b);
    if (areaCode != "AL")
        return GroupMove(b, areaCode, "ADV");
    std::vector<std::string> left{"CN", "LF", "RF"};
    int total = 0;
    bool anyEligible = false;
    while (!left.empty()) {
        // Runs "CN", "LF" and "RF" in random order. Each area spends from the same pool, so areas
        // run later may find no points left.
        const int k = Roll(b, static_cast<int>(left.size()));
        const int r = GroupMove(b, left[k], "ADV");
        left.erase(left.begin() + k);
        if (r >= 0)
            anyEligible = true;
        if (r > 0)
            total += r;
    }
    // -1 only when all three areas returned -1; a result of 0 still counts as eligible.
    return anyEligible ? total : -1;
}

int RetreatOrder(BattleState& b, const std::string& areaCode)
{
    BusyGuard busy(b);
    // There is no "AL" case here; the code goes to GroupMove unchanged.
    return GroupMove(b, areaCode, "RET");
}

} // namespace cb
