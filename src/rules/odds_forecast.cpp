#include "rules/odds_forecast.h"

#include "game/dice.h"
#include "game/host.h"
#include "map/hexgrid.h"
#include "rules/close_combat.h"
#include "rules/movement_orders.h"
#include "rules/ranged_fire.h"
#include "rules/roll_rules.h"
#include "rules/rules_common.h"
#include "rules/turn.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace cb {

namespace {

// A tie between equal choices is settled by a draw of 0..99 above 50.
constexpr double kTieReplaces = 49.0 / 100.0;

// How one die falls: a hit, a disorder or nothing.
struct DieChances {
    double hit = 0;
    double disorder = 0;
    double none = 1;
};

// A die of `lowest`..`lowest`+11 plus `mod`, hit from `hitAt`, disorder
// from `disorderFrom` to `disorderTo`.
DieChances Die(int lowest, int mod, int hitAt, int disorderFrom, int disorderTo)
{
    int hits = 0, disorders = 0;
    for (int x = lowest; x < lowest + 12; ++x) {
        const int r = x + mod;
        if (r >= hitAt)
            ++hits;
        else if (r >= disorderFrom && r <= disorderTo)
            ++disorders;
    }
    return {hits / 12.0, disorders / 12.0, (12 - hits - disorders) / 12.0};
}

// The chance of a roll of 1..12 plus `mod` falling below `below`.
double RollBelow(int mod, int below)
{
    int n = 0;
    for (int x = 1; x <= 12; ++x)
        if (x + mod < below)
            ++n;
    return n / 12.0;
}

// `n` dice thrown together: for each count of hits, its chance, and the
// chance that it comes with at least one disorder among the other dice.
struct DiceThrow {
    std::vector<double> hits;              // hits[h]
    std::vector<double> hitsWithDisorder;  // hits[h] and one disorder or more
};

DiceThrow Throw(int n, const DieChances& d)
{
    n = std::max(n, 1);
    DiceThrow t;
    t.hits.assign(static_cast<std::size_t>(n) + 1, 0.0);
    t.hitsWithDisorder.assign(static_cast<std::size_t>(n) + 1, 0.0);
    double choose = 1; // n over h
    for (int h = 0; h <= n; ++h) {
        if (h > 0)
            choose = choose * (n - h + 1) / h;
        const double hitPart = choose * std::pow(d.hit, h);
        const double missAll = std::pow(1.0 - d.hit, n - h);
        const double noneAll = std::pow(d.none, n - h);
        t.hits[static_cast<std::size_t>(h)] = hitPart * missAll;
        t.hitsWithDisorder[static_cast<std::size_t>(h)] = hitPart * (missAll - noneAll);
    }
    return t;
}

// What `h` hits do to a unit: the points it loses, whether it is destroyed,
// and whether it must then take its rout test.
struct Struck {
    int points = 0;
    bool destroyed = false;
    bool routTest = false;
};

Struck Strike(const unit_struct& unit, int h)
{
    unit_struct u = unit;
    if (u.strength - u.losses <= 0)
        u.losses = u.strength;
    Struck s;
    s.points = CasualtyPoints(u, h);
    u.losses += s.points;
    s.destroyed = u.losses >= u.strength;
    s.routTest = !s.destroyed && RoutTestDue(u);
    return s;
}

// The result of one side's dice on a unit: `hits` from the other side's
// throw, `mayDisorder` whether a disorder result takes hold on it, `routs`
// the chance that it fails a rout test.
CombatSideForecast Suffer(const unit_struct& u, const DiceThrow& t, bool mayDisorder, double routs)
{
    CombatSideForecast f;
    double points = 0;
    for (std::size_t h = 0; h < t.hits.size(); ++h) {
        const double p = t.hits[h];
        const double pDis = mayDisorder ? t.hitsWithDisorder[h] : 0.0;
        if (h == 0) {
            f.disordered += pDis;
            f.noEffect += p - pDis;
            continue;
        }
        const Struck s = Strike(u, static_cast<int>(h));
        f.losses += p;
        points += p * s.points;
        if (s.destroyed) {
            f.destroyed += p;
            continue;
        }
        const double routed = s.routTest ? routs : 0.0;
        f.routed += p * routed;
        f.disordered += pDis * (1.0 - routed);
    }
    f.expectedSteps = points / 5.0;
    return f;
}

// The chance that a routed defender leaves its cell, given what became of
// the attacker before the defender's losses were applied.
double DefenderFlees(const BattleState& b, int attacker, int defender, double attackerDestroyed,
                     double attackerFled)
{
    const int ac = b.units[attacker].hex;
    double stays = 1.0 - attackerDestroyed - attackerFled;
    double p = stays * (RoutCanFlee(b, defender) ? 1.0 : 0.0);
    // A destroyed attacker leaves its cell empty; the zones stay as they were.
    if (attackerDestroyed > 0)
        p += attackerDestroyed * (RoutCanFlee(b, defender, RoutGround{ac, -1, -1}) ? 1.0 : 0.0);
    // An attacker that fled has left its cell for a neighbour and the zones
    // are drawn again without it; its new cell is taken. Each cell it may
    // flee to is counted alike.
    if (attackerFled > 0) {
        IntList cells;
        NeighbourList(b, ac, cells);
        int options = 0, open = 0;
        for (int c : cells) {
            if (!RoutMayEnter(b, attacker, c))
                continue;
            ++options;
            if (RoutCanFlee(b, defender, RoutGround{ac, c, attacker}))
                ++open;
        }
        if (options > 0)
            p += attackerFled * open / options;
    }
    return p;
}

} // namespace

FireForecast ForecastFire(const BattleState& b, int firer, int target, bool sharp)
{
    FireForecast f;
    f.sharpshooting = sharp;
    if (!OnMap(b, firer) || !OnMap(b, target) || firer == target)
        return f;
    const unit_struct& a = b.units[firer];
    const unit_struct& t = b.units[target];
    const FireDice roll = FireDiceFor(b, firer, target, sharp);
    f.dice = roll.dice;
    f.commandPoints = a.unitType == Artillery || sharp ? 2 : 1;
    const DiceThrow thrown = Throw(roll.dice, Die(0, roll.mod, roll.hitAt, roll.disorderFrom, roll.disorderTo));
    const bool mayDisorder = !roll.targetShrugsDisorder && t.status == Ready;
    const double routs = RollBelow(RoutTestModifier(b, target), kHoldsAt);

    f.hit = 1.0 - thrown.hits[0];
    f.disordered = mayDisorder ? thrown.hitsWithDisorder[0] : 0.0;
    f.noEffect = thrown.hits[0] - f.disordered;
    double points = 0;
    for (std::size_t h = 1; h < thrown.hits.size(); ++h) {
        const double p = thrown.hits[h];
        const Struck s = Strike(t, static_cast<int>(h));
        points += p * s.points;
        if (s.destroyed)
            f.destroyed += p;
        else if (s.routTest) {
            f.routCheck += p;
            f.routed += p * routs;
        }
    }
    f.expectedSteps = points / 5.0;

    // UseAmmo draws 1..100 and uses a level when the draw is below the chance.
    const int chance = AmmoUseChance(b, firer);
    f.ammoUsed = chance > 1 ? std::min(chance - 1, 100) / 100.0 : 0.0;
    f.ammoAfter = f.ammoUsed > 0 ? a.ammo - 1 : -1;
    return f;
}

CombatForecast ForecastCombat(const BattleState& b, int attacker, int defender)
{
    CombatForecast f;
    if (!OnMap(b, attacker) || !OnMap(b, defender) || attacker == defender)
        return f;
    const unit_struct& a = b.units[attacker];
    const unit_struct& d = b.units[defender];
    const CombatOddsResult odds = CombatOdds(b, attacker, defender, -1);
    f.oddsLabel = odds.label;
    f.column = odds.column;
    const CombatRolls rolls = CombatRollsFor(b, attacker, defender);
    f.attackerDice = std::max(1, rolls.attacker.dice);
    f.defenderDice = std::max(1, rolls.defender.dice);

    // A routed defender may be taken before anyone fights.
    f.captured = d.status == Routed ? RollBelow(CaptureModifier(b, attacker, defender), kHoldsAt) : 0.0;
    const double fought = 1.0 - f.captured;

    const DiceThrow onDefender =
        Throw(rolls.attacker.dice, Die(1, rolls.attacker.mod, kCombatHitAt, kCombatDisorderFrom, kCombatHitAt - 1));
    const DiceThrow onAttacker =
        Throw(rolls.defender.dice, Die(1, rolls.defender.mod, kCombatHitAt, kCombatDisorderFrom, kCombatHitAt - 1));
    CombatSideForecast att =
        Suffer(a, onAttacker, CombatMayDisorder(a), RollBelow(RoutTestModifier(b, attacker), kHoldsAt));
    CombatSideForecast def =
        Suffer(d, onDefender, CombatMayDisorder(d), RollBelow(RoutTestModifier(b, defender), kHoldsAt));

    // The attacker's losses are applied first: a routed attacker may have
    // fled, or a destroyed one left its cell, before the defender routs.
    const double attackerFled = RoutCanFlee(b, attacker) ? att.routed : 0.0;
    const double flees = def.routed > 0 ? DefenderFlees(b, attacker, defender, att.destroyed, attackerFled) : 0.0;
    f.cellTaken = f.captured + fought * (def.destroyed + def.routed * flees);

    auto scale = [fought](CombatSideForecast& s) {
        s.losses *= fought;
        s.destroyed *= fought;
        s.disordered *= fought;
        s.routed *= fought;
        s.noEffect *= fought;
        s.expectedSteps *= fought;
    };
    scale(att);
    scale(def);
    att.noEffect += f.captured;
    def.expectedSteps += f.captured * CasualtyPoints(d, 99) / 5.0;
    f.attacker = att;
    f.defender = def;
    return f;
}

int SharpshootTarget(const BattleState& b, int unit)
{
    if (!OnMap(b, unit) || b.cmndPtsLeft < 2)
        return -1;
    const unit_struct& u = b.units[unit];
    if (u.unitType != Skirmisher || u.actionPointsLeft != u.actionPoints)
        return -1;
    int leader = -1;
    for (int t : u.fireTargets) {
        if (!ValidUnit(b, t) || !b.units[t].isLeader)
            continue;
        if (leader < 0 || b.units[t].ldrRating > b.units[leader].ldrRating)
            leader = t;
    }
    return leader;
}

namespace {

// A copy of the battle to search on: target lists and the area's units are
// worked out there, with dice of its own, so the battle itself is not touched.
struct Scratch {
    SeededDice dice{1};
    BattleState b;
    explicit Scratch(const BattleState& from) : b(from)
    {
        b.host = &NullHost();
        b.dice = &dice;
    }
};

void AddLine(AreaForecast& f, const AreaOrderLine& line)
{
    f.enemySteps += line.enemySteps;
    f.ownSteps += line.ownSteps;
    f.lines.push_back(line);
}

} // namespace

AreaForecast ForecastAreaFire(const BattleState& from, const std::string& code)
{
    AreaForecast f;
    Scratch s(from);
    BattleState& b = s.b;
    IntList list;
    AreaUnits(b, code, b.activeSide, -1, true, list, *b.dice);
    SortForOrder(b, list, SortKey::ByDistance);
    for (int u : list) {
        const unit_struct& unit = b.units[u];
        // A skirmisher in contact steps back before it fires: where it would
        // stand is not known beforehand.
        if (unit.unitType == Skirmisher && unit.ammo > 0 && b.cmndPtsLeft >= 1 && ListCloseCombatTargets(b, u) > 0)
            continue;
        if (ListFireTargets(b, u) < 1)
            continue;
        // The nearest target; of equal ones a leader always takes the place
        // of the one before, another does so on a draw.
        const IntList targets = b.units[u].fireTargets;
        int nearest = 999;
        for (int t : targets)
            nearest = std::min(nearest, UnitDistance(b, u, t));
        std::vector<std::pair<int, double>> choice;
        for (int t : targets) {
            if (UnitDistance(b, u, t) != nearest)
                continue;
            const double replaces = choice.empty() || b.units[t].isLeader ? 1.0 : kTieReplaces;
            for (auto& c : choice)
                c.second *= 1.0 - replaces;
            choice.emplace_back(t, replaces);
        }
        AreaOrderLine line;
        line.unit = u;
        line.chance = 1.0;
        double best = -1;
        for (const auto& [t, p] : choice) {
            line.enemySteps += p * ForecastFire(b, u, t, false).expectedSteps;
            if (p > best) {
                best = p;
                line.target = t;
            }
        }
        AddLine(f, line);
        TakeCommandPoints(b, unit.unitType == Artillery ? 2 : 1);
    }
    return f;
}

AreaForecast ForecastAreaAttack(const BattleState& from, const std::string& code)
{
    AreaForecast f;
    f.attack = true;
    Scratch s(from);
    BattleState& b = s.b;
    if (b.cmndPtsLeft < 1)
        return f;
    IntList list;
    AreaUnits(b, code, b.activeSide, -1, true, list, *b.dice);
    SortForOrder(b, list, SortKey::ByStrength);
    // Each attack takes a command point: the chances of the points left.
    std::vector<double> pointsLeft(static_cast<std::size_t>(b.cmndPtsLeft) + 1, 0.0);
    pointsLeft.back() = 1.0;
    for (int u : list) {
        const unit_struct& unit = b.units[u];
        if (unit.unitType == Skirmisher && unit.ammo > 0)
            continue; // keeps its fire
        if (ListCloseCombatTargets(b, u) < 1)
            continue;
        const int minCol = StyleMinColumn(b, unit.side);
        const IntList targets = b.units[u].ccTargets;
        const std::size_t n = std::min<std::size_t>(targets.size(), 10);
        std::vector<int> score(n);
        std::vector<double> willing(n);
        for (std::size_t i = 0; i < n; ++i) {
            int col = 0;
            score[i] = AttackScoreValue(b, u, targets[i], -1, false, &col);
            willing[i] = col >= minCol ? 1.0 : std::clamp(score[i] + 1, 0, 100) / 100.0;
        }
        // Every set of willing targets, and among them the best score, a tie
        // going to a later target on a draw.
        std::vector<double> chosen(n, 0.0);
        for (unsigned mask = 0; mask < (1u << n); ++mask) {
            double p = 1.0;
            for (std::size_t i = 0; i < n; ++i)
                p *= (mask >> i) & 1u ? willing[i] : 1.0 - willing[i];
            if (p <= 0)
                continue;
            int best = -1;
            std::vector<double> pick(n, 0.0);
            for (std::size_t i = 0; i < n; ++i) {
                if (!((mask >> i) & 1u))
                    continue;
                if (score[i] > best) {
                    best = score[i];
                    std::fill(pick.begin(), pick.end(), 0.0);
                    pick[i] = 1.0;
                } else if (score[i] == best) {
                    for (double& q : pick)
                        q *= 1.0 - kTieReplaces;
                    pick[i] += kTieReplaces;
                }
            }
            for (std::size_t i = 0; i < n; ++i)
                chosen[i] += p * pick[i];
        }
        double attacks = 0;
        for (double c : chosen)
            attacks += c;
        const double hasPoint = 1.0 - pointsLeft[0];
        AreaOrderLine line;
        line.unit = u;
        line.chance = attacks * hasPoint;
        double best = -1;
        for (std::size_t i = 0; i < n; ++i) {
            if (chosen[i] <= 0)
                continue;
            const CombatForecast c = ForecastCombat(b, u, targets[i]);
            line.enemySteps += chosen[i] * hasPoint * c.defender.expectedSteps;
            line.ownSteps += chosen[i] * hasPoint * c.attacker.expectedSteps;
            if (chosen[i] > best) {
                best = chosen[i];
                line.target = targets[i];
            }
        }
        if (line.target < 0)
            continue;
        AddLine(f, line);
        for (std::size_t k = 1; k < pointsLeft.size(); ++k) {
            pointsLeft[k - 1] += pointsLeft[k] * attacks;
            pointsLeft[k] *= 1.0 - attacks;
        }
    }
    return f;
}

} // namespace cb
