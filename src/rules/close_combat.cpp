/*
 * Carries out close combat and the AI's choice of it. CollectCloseCombatTargets lists the adjacent
 * enemies an attacker may assault. CloseCombat first tries to capture a routed defender; otherwise
 * both sides roll before any result is applied, and the attacker's result is applied before the
 * defender's. CombatOdds turns strength steps and cell modifiers into an odds column, which
 * AttackScoreValue turns into a score. AttackWithBest attacks the best-scoring adjacent target or,
 * with none, moves to a cell FindAttackPosition picks. GroupAttack runs AttackWithBest over an
 * area's units, passing along whether close-combat marks are known to be clear.
 */
#include "rules/close_combat.h"

#include "map/grid_steps.h"
#include "map/hexgrid.h"
#include "map/movement.h"
#include "map/sight.h"
#include "rules/battle_account.h"
#include "rules/casualties.h"
#include "rules/movement_orders.h"
#include "rules/roll_rules.h"
#include "rules/rules_common.h"
#include "rules/selection.h"
#include "rules/turn.h"

#include <algorithm>
#include <cstdlib>

namespace cb {

namespace {

// Marker symbol set over the defender's cell for the length of the combat.
constexpr int kTargetMarker = 34;
constexpr int kSoundCombat = 20;

// The text of one side's result, applying its losses and disorder.
std::string CombatResult(BattleState& b, int unit, int hits, bool mayDisorder, const char* who)
{
    std::string text;
    // Hits apply casualties first. A unit destroyed by them is then OutOfPlay, so the disorder
    // step below leaves it alone.
    if (hits > 0) {
        const std::string t = ApplyCasualties(b, unit, hits, kLostToFire);
        text = std::string(who) + (t == "KIA" ? " Destroyed" : " Sustains Losses");
        if (t == "ROUT")
            text += " (Routed)";
        else if (t != "KIA" && mayDisorder)
            text += " (DisOrdered)";
    } else if (mayDisorder) {
        text = std::string(who) + " DisOrdered";
    }
    // Only a Ready unit is set Disordered and gets the account line.
    if (mayDisorder && b.units[unit].status == Ready) {
        b.units[unit].status = Disordered;
        AccountLine(b, b.units[unit].name + " is disordered.");
    }
    return text;
}

} // namespace

int StyleMinColumn(const BattleState& b, int side)
{
    // The lowest odds column at which AttackScore accepts an attack regardless of the draw.
    // Because columns skip 0, Aggressive's 0 accepts column 1 and up. Sides other than 1 or 2 get
    // the Balanced value.
    const int style = (side == 1 || side == 2) ? b.aiStyle[side] : 0;
    switch (style) {
    case 1:
        return 0; // Aggressive
    case 2:
        return 3; // Cautious
    default:
        return 2; // Balanced
    }
}

int CanAssault(const BattleState& b, int attacker, int defender)
{
    // Returns -1 for artillery, or for a dragoon whose cell and the defender's differ in having a
    // special feature. Returns -2 when either cell is a slope, and 1 otherwise. Callers treat 1 or
    // more as allowed.
    const unit_struct& a = b.units[attacker];
    const int ca = a.hex;
    const int cd = b.units[defender].hex;
    if (a.unitType == Artillery)
        return -1;
    if (a.unitType == Dragoon && HasSpecialFeature(b, ca) != HasSpecialFeature(b, cd))
        return -1;
    if (IsSlopeCell(b, ca) || IsSlopeCell(b, cd))
        return -2;
    return 1;
}

namespace {

// Rebuilds the attacker's ccTargets; with `mark`, also clears every cell's
// ccTarget mark and sets it on each target's cell. `knownClear` tells that
// no cell has the mark now, so there is nothing to clear.
int CollectCloseCombatTargets(BattleState& b, int attacker, bool mark, bool knownClear = false)
{
    // The list is emptied even when the attacker then proves to be off the map, so an earlier list
    // never survives.
    if (ValidUnit(b, attacker))
        b.units[attacker].ccTargets.clear();
    if (mark && !knownClear)
        for (auto& c : b.cells.raw())
            c.ccTarget = 0;
    if (!OnMap(b, attacker))
        return 0;
    const unit_struct& a = b.units[attacker];
    // Routed units, units that already attacked or fired, and artillery have no targets.
    if (a.status == Routed || a.hasAttacked || a.hasFired || a.unitType == Artillery)
        return 0;
    // On a cell whose attack modifier is below -2, a unit with no action points left cannot
    // attack.
    if (CellAttackModifier(b, a.hex) < -2 && a.actionPointsLeft <= 0)
        return 0;
    const NeighbourArray around = NeighbourCells(b, a.hex);
    // Neighbour directions run 1 to 8; entry 0 of the array is not read, and negative entries lie
    // off the map.
    for (int d = 1; d <= 8; ++d) {
        const int c = around[static_cast<std::size_t>(d)];
        if (c < 0)
            continue;
        // A neighbour whose move type is 0 or less holds no target.
        if (CellMoveType(b, c) <= 0)
            continue;
        const int other = b.cells[c].unit;
        if (!ValidUnit(b, other) || b.units[other].side == b.units[attacker].side)
            continue;
        if (CanAssault(b, attacker, other) >= 1) {
            b.units[attacker].ccTargets.push_back(other);
            if (mark)
                b.cells[c].ccTarget = 1;
        }
    }
    return static_cast<int>(b.units[attacker].ccTargets.size());
}

} // namespace

int FindCloseCombatTargets(BattleState& b, int attacker) { return CollectCloseCombatTargets(b, attacker, true); }

int ListCloseCombatTargets(BattleState& b, int attacker) { return CollectCloseCombatTargets(b, attacker, false); }

CombatOddsResult CombatOdds(const BattleState& b, int attacker, int defender, int from)
{
    if (from < 0)
        from = b.units[attacker].hex;
    // Only negative cell modifiers change the steps, a routed defender counts as 1, and each side
    // is at least 1. For example 6 steps from a -1 cell against 2 gives 5/2 = 2.5: "2:1", column
    // 2. 2 against 3 gives 0.667: "2/3", column -1. "3/4" shares column 1 with 1:1, and anything
    // below 0.33 reports a ratio of 0.25.
    int A = StrengthSteps(b, attacker);
    int D = StrengthSteps(b, defender);
    if (b.units[defender].status == Routed)
        D = 1;
    const int ma = CellAttackModifier(b, from);
    if (ma < 0)
        A += ma;
    const int md = CellAttackModifier(b, b.units[defender].hex);
    if (md < 0)
        D += md;
    if (A < 1)
        A = 1;
    if (D < 1)
        D = 1;
    const float r = static_cast<float>(A) / static_cast<float>(D);
    CombatOddsResult res;
    res.ratio = r;
    if (r >= 4.0f)
        res = {"4:1", r, 4};
    else if (r >= 3.0f)
        res = {"3:1", r, 3};
    else if (r >= 2.0f)
        res = {"2:1", r, 2};
    else if (r >= 1.0f)
        res = {"1:1", r, 1};
    else if (r >= 0.75f)
        res = {"3/4", r, 1};
    else if (r >= 0.66f)
        res = {"2/3", r, -1};
    else if (r >= 0.5f)
        res = {"1/2", r, -2};
    else if (r >= 0.33f)
        res = {"1/3", r, -3};
    else
        res = {"1/4", 0.25f, -4};
    return res;
}

bool Capture(BattleState& b, int attacker, int defender)
{
    if (!OnMap(b, attacker) || !OnMap(b, defender))
        return false;
    const unit_struct& d = b.units[defender];
    // Only a routed defender can be captured. A roll plus CaptureModifier at kHoldsAt or more lets
    // it escape, and the close combat then goes ahead.
    if (d.status != Routed)
        return false;
    BusyGuard busy(b);
    const int cell = d.hex;
    const int face = Roll(b, 12) + 1;
    const int mod = CaptureModifier(b, attacker, defender);
    const int c = face + mod;
    const bool escapes = c >= kHoldsAt;
    AccountLine(b, UnitAt(b, attacker) + " tries to capture the routed " + UnitAt(b, defender) + ": it rolls " +
                       std::to_string(face) + ", modifier " + Signed(mod) + " = " + std::to_string(c) + " (" +
                       std::to_string(kHoldsAt) + "+ escapes): " + (escapes ? "escapes." : "captured!"));
    if (escapes)
        return false;

    PostLogLine(b, d.name + " Captured!", true, 0);
    // Kind kCaptured records the points and the unit as captured, and removes the defender once
    // its losses reach strength.
    ApplyCasualties(b, defender, 99, kCaptured);
    unit_struct& a = b.units[attacker];
    // A capture costs the attacker one action point, never going below 0, and counts as its
    // attack.
    a.actionPointsLeft = a.actionPointsLeft > 1 ? a.actionPointsLeft - 1 : 0;
    a.hasAttacked = 1;
    UpdateCommandButtons(b);
    // Uses the cell saved before ApplyCasualties took the defender off the map.
    b.cells[cell].overUnitSym[0] = 0;
    RequestRedraw(b);
    return true;
}

int CloseCombat(BattleState& b, int attacker, int defender, bool spend)
{
    // Nothing happens (and nothing is spent) when either unit is off the map.
    if (!OnMap(b, attacker) || !OnMap(b, defender) || attacker == defender)
        return 0;
    // Without spend, no command point is checked or taken.
    if (spend && b.cmndPtsLeft < 1)
        return 0;
    BusyGuard busy(b);
    if (spend)
        TakeCommandPoints(b, 1);
    b.selUnit = attacker;
    ClearCellMarks(b);

    const int dc = b.units[defender].hex;
    b.cells[dc].overUnitSym[0] = kTargetMarker;
    RequestRedraw(b);

    // A capture ends the order and returns 1. An escape falls through to a normal combat with the
    // command point already spent.
    if (Capture(b, attacker, defender))
        return 1;

    PostLogLine(b, "Close Combat...", true, 0);
    PlaySoundNo(b, kSoundCombat);
    Pause(b, 1000);

    const unit_struct& a = b.units[attacker];
    const unit_struct& d = b.units[defender];
    // Both sides roll before any result is applied.
    const CombatRolls rolls = CombatRollsFor(b, attacker, defender);
    int hitsOnD = 0, disOnD = 0;
    std::vector<int> rollsA;
    // Each side rolls at least one die, even when its dice count is below 1. A face plus modifier
    // at kCombatHitAt or more is a hit on the enemy; below that, kCombatDisorderFrom or more is a
    // disorder.
    for (int i = 0, n = rolls.attacker.dice; i < (n < 1 ? 1 : n); ++i) {
        const int face = Roll(b, 12) + 1;
        rollsA.push_back(face);
        const int r = face + rolls.attacker.mod;
        if (r >= kCombatHitAt)
            ++hitsOnD;
        else if (r >= kCombatDisorderFrom)
            ++disOnD;
    }
    // Disorder needs at least one disorder die and CombatMayDisorder's consent, judged before any
    // loss is applied.
    const bool mayDisorderD = disOnD > 0 && CombatMayDisorder(d);

    int hitsOnA = 0, disOnA = 0;
    std::vector<int> rollsD;
    for (int i = 0, n = rolls.defender.dice; i < (n < 1 ? 1 : n); ++i) {
        const int face = Roll(b, 12) + 1;
        rollsD.push_back(face);
        const int r = face + rolls.defender.mod;
        if (r >= kCombatHitAt)
            ++hitsOnA;
        else if (r >= kCombatDisorderFrom)
            ++disOnA;
    }
    const bool mayDisorderA = disOnA > 0 && CombatMayDisorder(a);

    auto side = [](const std::vector<int>& faces, int mod, int hits, int dis) {
        return "rolls " + RollsText(faces) + ", modifier " + Signed(mod) + ": " + std::to_string(hits) +
               (hits == 1 ? " hit, " : " hits, ") + std::to_string(dis) + (dis == 1 ? " disorder" : " disorders");
    };
    // The odds shown come from the units as they stand, before either result is applied.
    AccountLine(b, UnitAt(b, attacker) + " attacks " + UnitAt(b, defender) + " at odds " +
                       CombatOdds(b, attacker, defender, -1).label + " (hit on 9+, disorder on 6-8). Attacker " +
                       side(rollsA, rolls.attacker.mod, hitsOnD, disOnD) + ". Defender " +
                       side(rollsD, rolls.defender.mod, hitsOnA, disOnA) +
                       ".");

    // The attacker's losses are applied first, so its removal or rout, and any rout-test roll,
    // come before the defender's.
    const std::string attackerText = CombatResult(b, attacker, hitsOnA, mayDisorderA, "Attacker");
    const std::string defenderText = CombatResult(b, defender, hitsOnD, mayDisorderD, "Defender");
    std::string msg;
    if (attackerText.empty() && defenderText.empty())
        msg = "The Battle Rages...";
    else
        msg = attackerText + (attackerText.empty() ? "" : " ") + defenderText;
    PostLogLine(b, msg, true, 0);

    unit_struct& att = b.units[attacker];
    // Close combat uses up all of the attacker's action points, whatever the outcome.
    att.actionPointsLeft = 0;
    att.hasAttacked = 1;
    UpdateCommandButtons(b);
    Pause(b, 1000);
    b.cells[dc].overUnitSym[0] = 0;
    RequestRedraw(b);
    return 1;
}

int AttackScoreValue(const BattleState& b, int attacker, int defender, int from, bool careful, int* column)
{
    // Column 4 scores +50, 3 +40, 2 +30, 1 +10, -2 -30, -3 -40 and -4 -50; column -1 adds nothing.
    // A careful score below column 2 loses 20 for an attacker with ammunition, plus 20 per point
    // of the defender's positive cell modifier. A leader loses 30 at AI stage 1 and 20 at stage 2.
    // A disordered defender adds 10, so column 2 against one scores 40.
    int score = 0;
    const int col = CombatOdds(b, attacker, defender, from).column;
    if (column)
        *column = col;
    switch (col) {
    case 4: score += 50; break;
    case 3: score += 40; break;
    case 2: score += 30; break;
    case 1: score += 10; break;
    case -2: score -= 30; break;
    case -3: score -= 40; break;
    case -4: score -= 50; break;
    default: break;
    }
    const unit_struct& a = b.units[attacker];
    const unit_struct& d = b.units[defender];
    if (careful && col < 2) {
        if (a.ammo > 0)
            score -= 20;
        const int tm = CellAttackModifier(b, d.hex);
        if (tm > 0)
            score -= 20 * tm;
    }
    if (a.isLeader && (a.side == 1 || a.side == 2)) {
        const int stage = b.ai.aiStage[a.side];
        if (stage == 1)
            score -= 30;
        else if (stage == 2)
            score -= 20;
    }
    if (d.status == Disordered)
        score += 10;
    return score;
}

bool AttackScore(BattleState& b, int attacker, int defender, int from, bool careful, int minCol, int& score)
{
    int col = 0;
    score = AttackScoreValue(b, attacker, defender, from, careful, &col);
    // The draw is taken in every case. The attack is accepted when the draw is at most the score,
    // or when minCol is 0 or more and the column reaches it. For example score 30 with draw 25 is
    // accepted.
    const int draw = Roll(b, 100);
    return draw <= score || (minCol >= 0 && col >= minCol);
}

namespace {

// The cells of the movement range just computed that have an enemy unit
// next to them, in cell order. A unit's range lies within as many rows and
// columns of its cell as it has action points left, so that box is scanned
// first; when it does not hold every reachable cell the search counted, the
// whole map is.
void AttackCells(const BattleState& b, int unit, const MapSearch& range, int reachable, IntList& out)
{
    out.clear();
    const unit_struct& u = b.units[unit];
    const std::vector<hextype_struct>& cells = b.cells.raw();
    IntList enemies;
    int seen = 0;
    auto look = [&](int c) {
        if (!range.Reached(c))
            return;
        ++seen;
        if (AdjacentEnemyUnits(b, c, u.side, -1, enemies) > 0)
            out.push_back(c);
    };
    const grid::Grid g = grid::GridOf(b);
    const int reach = u.actionPointsLeft;
    // The box spans reach rows and columns on each side of the unit, clipped to the map. For
    // example 3 action points at row 10, column 5 give rows 7-13 and columns 2-8.
    if (reach >= 0 && g.valid(u.hex)) {
        const int r0 = u.hex / g.cols;
        const int c0 = u.hex % g.cols;
        const int rFirst = std::max(0, r0 - reach);
        const int rLast = std::min(g.rows - 1, r0 + reach);
        const int cFirst = std::max(0, c0 - reach);
        const int cLast = std::min(g.cols - 1, c0 + reach);
        for (int r = rFirst; r <= rLast; ++r)
            for (int c = cFirst; c <= cLast; ++c)
                look(r * g.cols + c);
        // When the box holds as many reached cells as FindMoveRange counted, none lie outside it.
        // Otherwise the partial result is dropped and the whole map is scanned.
        if (seen == reachable)
            return;
        out.clear();
        seen = 0;
    }
    for (int c = 0; c < static_cast<int>(cells.size()); ++c)
        look(c);
}

} // namespace

int FindAttackPosition(BattleState& b, int unit, int minCol)
{
    if (!OnMap(b, unit))
        return -1;
    // One search object per thread is kept between calls.
    thread_local MapSearch range;
    const int reachable = FindMoveRange(b, unit, range);
    const int side = b.units[unit].side;
    IntList cells;
    AttackCells(b, unit, range, reachable, cells);
    int bestCell = -1;
    int best = 0;
    IntList enemies;
    for (int p : cells) {
        AdjacentEnemyUnits(b, p, side, -1, enemies);
        for (int e : enemies) {
            // An attack is planned only on an enemy the side sees.
            if (CellMoveType(b, b.units[e].hex) == 0 || HiddenFrom(b, side, e))
                continue;
            int s = 0;
            if (!AttackScore(b, unit, e, p, true, minCol, s))
                continue;
            // Best starts at 0, so a cell needs an accepted score above 0, or a score of 0 that
            // wins the tie roll. A later tie replaces the choice when the roll exceeds 50.
            if (s > best) {
                best = s;
                bestCell = p;
            } else if (s == best && Roll(b, 100) > 50) {
                bestCell = p;
            }
        }
    }
    return bestCell;
}

namespace {

// AttackWithBest. `ccMarksClear` tells whether no cell has a close-combat
// mark before the unit searches its targets; it is set on return when that
// still holds (the unit found no one next to it and did not move), so that
// the next unit of an area order need not clear 10,000 cells that are
// already clear.
int AttackWithBestFrom(BattleState& b, int unit, bool spend, bool mayMove, int minCol, bool forced,
                       bool& ccMarksClear)
{
    if (!OnMap(b, unit))
        return 0;
    BusyGuard busy(b);
    const unit_struct& u = b.units[unit];
    // A negative minCol takes the column of the side's AI style.
    if (minCol < 0)
        minCol = StyleMinColumn(b, u.side);
    // A skirmisher with ammunition left does not close unless forced.
    if (u.unitType == Skirmisher && u.ammo > 0 && !forced)
        return 0;
    // The flag is false while targets are being marked; its old value lets the marking skip the
    // full clear.
    const bool wasClear = ccMarksClear;
    ccMarksClear = false;
    if (CollectCloseCombatTargets(b, unit, true, wasClear) > 0) {
        const IntList targets = b.units[unit].ccTargets;
        int choice = -1;
        int best = -1;
        for (int f : targets) {
            int s = 0;
            // With forced, targets the draw rejects still compete. Best starts at -1, so a target
            // scoring below -1 is never chosen.
            const bool willing = AttackScore(b, unit, f, -1, false, minCol, s);
            if (!forced && !willing)
                continue;
            if (s > best) {
                best = s;
                choice = f;
            } else if (s == best && Roll(b, 100) > 50) {
                choice = f;
            }
        }
        if (choice >= 0)
            return CloseCombat(b, unit, choice, spend);
        return 0;
    }
    // Nothing is marked now; looking for a cell to attack from marks only
    // the movement range.
    ccMarksClear = true;
    // Moving up to attack is a move: it needs a command point and a unit that
    // could fight once there.
    const unit_struct& m = b.units[unit];
    if (mayMove && b.cmndPtsLeft >= 1 && m.unitType != Artillery && !m.hasFired && !m.hasAttacked &&
        m.status != Routed) {
        const int p = FindAttackPosition(b, unit, minCol);
        // After moving, the unit does not attack in this call; it returns 0 and the marks are no
        // longer known to be clear.
        if (p >= 0) {
            ccMarksClear = false;
            MoveUnit(b, unit, p, true, true);
        }
    }
    return 0;
}

} // namespace

int AttackWithBest(BattleState& b, int unit, bool spend, bool mayMove, int minCol, bool forced)
{
    // Marks start as not known to be clear, so the search clears every cell.
    bool ccMarksClear = false;
    return AttackWithBestFrom(b, unit, spend, mayMove, minCol, forced, ccMarksClear);
}

int GroupAttack(BattleState& b, const std::string& areaCode, int minCol)
{
    // The order needs a command point to start; each attack then spends its own.
    if (b.cmndPtsLeft < 1)
        return 0;
    BusyGuard busy(b);
    IntList list;
    AreaUnits(b, areaCode, b.activeSide, -1, true, list, *b.dice);
    // Returns -1 when the area holds no unit of the active side, and 0 when none attacked.
    if (list.empty())
        return -1;
    // Units act in the order SortForOrder gives for ByStrength.
    SortForOrder(b, list, SortKey::ByStrength);
    const int remembered = b.selUnit;
    int attacked = 0;
    bool ccMarksClear = false;
    // The marks flag carries from unit to unit. Once command points run out, CloseCombat returns 0
    // and moves are skipped for the rest.
    for (int u : list)
        if (AttackWithBestFrom(b, u, true, true, minCol, false, ccMarksClear) == 1)
            ++attacked;
    // Restores the selection held before the order, since CloseCombat sets selUnit to each
    // attacker.
    SelectUnit(b, remembered, false);
    return attacked;
}

} // namespace cb
