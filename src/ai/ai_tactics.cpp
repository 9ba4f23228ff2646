#include "ai/ai_tactics.h"

#include "ai/ai_objectives.h"
#include "ai/ai_orders.h"
#include "map/hexgrid.h"
#include "map/movement.h"
#include "rules/close_combat.h"
#include "rules/movement_orders.h"
#include "rules/ranged_fire.h"
#include "game/weather.h"
#include "rules/odds_forecast.h"
#include "rules/orders.h"
#include "rules/rules_common.h"

#include <algorithm>
#include <vector>

namespace cb {

namespace {

// What a unit's fate is worth, in steps of its men: a unit destroyed or
// captured counts towards the enemy's victory beyond the men it held; a
// routed unit no longer fights and may be captured; a disordered one fights
// worse.
constexpr double kUnitTaken = 4.0;
constexpr double kRouted = 1.5;
constexpr double kDisordered = 0.3;
// A leader is worth more than his few men: his army fights and rallies on
// his command.
constexpr double kLeaderTaken = 6.0;
constexpr double kLeaderStep = 3.0;

double Fate(const unit_struct& u, const CombatSideForecast& f, double taken)
{
    const double step = u.isLeader ? kLeaderStep : 1.0;
    const double unit = kUnitTaken + (u.isLeader ? kLeaderTaken : 0.0);
    return f.expectedSteps * step + taken * unit + f.routed * kRouted +
           (u.status == Ready ? f.disordered * kDisordered : 0.0);
}

struct Candidate {
    double gain = 0;
    int unit = -1;
    int target = -1;
};

bool Better(const Candidate& a, const Candidate& b)
{
    // Of equal gains the first attacker and target in table order.
    if (a.gain != b.gain)
        return a.gain > b.gain;
    if (a.unit != b.unit)
        return a.unit < b.unit;
    return a.target < b.target;
}

// Whether the attacker may still fight the target as the battle now stands.
bool StillPossible(BattleState& b, const Candidate& c)
{
    if (!OnMap(b, c.unit) || !OnMap(b, c.target) || b.cmndPtsLeft < 1)
        return false;
    ListCloseCombatTargets(b, c.unit);
    const IntList& t = b.units[c.unit].ccTargets;
    return std::find(t.begin(), t.end(), c.target) != t.end();
}

} // namespace

double AttackGain(const BattleState& b, int attacker, int defender)
{
    const CombatForecast f = ForecastCombat(b, attacker, defender);
    return Fate(b.units[defender], f.defender, f.defender.destroyed + f.captured) -
           Fate(b.units[attacker], f.attacker, f.attacker.destroyed);
}

int WeighedAttacks(BattleState& b, int side, double margin)
{
    if (side != b.activeSide)
        return 0;
    std::vector<Candidate> list;
    for (int u = 0; u < b.units.size(); ++u) {
        if (b.units[u].side != side || !OnMap(b, u) || ListCloseCombatTargets(b, u) < 1)
            continue;
        for (int t : b.units[u].ccTargets)
            list.push_back({AttackGain(b, u, t), u, t});
    }
    int fought = 0;
    // The best first; each is worked out again before it is given, since the
    // fights before may have changed it (a weakened enemy, a unit that has
    // fought, a target gone), and goes back among the others when it has.
    while (!list.empty() && b.cmndPtsLeft > 0) {
        const auto best = std::min_element(list.begin(), list.end(), Better);
        Candidate c = *best;
        list.erase(best);
        if (!StillPossible(b, c))
            continue;
        const double now = AttackGain(b, c.unit, c.target);
        if (now != c.gain) {
            c.gain = now;
            list.push_back(c);
            continue;
        }
        if (c.gain <= margin)
            break; // the best left is not worth its risk
        if (GiveTargeted(b, side, OrderKind::CloseCombat, c.unit, c.target).count > 0)
            ++fought;
    }
    return fought;
}

namespace {

// How much the enemy threatens a unit of `side` standing in `cell` in his
// next segment: each enemy unit that can fire at it counts one, each that
// can step next to it and attack two. The line of sight is not traced: what
// may fire is counted.
int Threat(const BattleState& b, int side, int cell)
{
    int threat = 0;
    for (int e = 0; e < b.units.size(); ++e) {
        const unit_struct& x = b.units[e];
        if (x.side == side || !OnMap(b, e) || x.status == Routed)
            continue;
        const int d = HexDistance(b, x.hex, cell);
        if (d <= 2 && x.unitType != Artillery)
            threat += 2;
        if (d >= 2 && x.unitType != Dragoon && x.ammo > 0 && d <= WeatherFireRange(b.weather, FireRange(x.unitType)))
            threat += 1;
    }
    return threat;
}

// A unit whose loss is near: one step of men left, or a leader with the
// enemy close; `wide`, also a company of two steps with the enemy close.
bool Endangered(const BattleState& b, int u, bool wide)
{
    const unit_struct& x = b.units[u];
    const int steps = StrengthSteps(b, u);
    if (x.isLeader || (wide && steps == 2))
        return NearestEnemyUnit(b, x.side, x.hex).distance <= 2;
    return steps == 1;
}

} // namespace

int ShelterUnits(BattleState& b, int side, bool wide)
{
    if (side != b.activeSide)
        return 0;
    struct Candidate {
        int threat;
        int unit;
    };
    std::vector<Candidate> list;
    for (int u = 0; u < b.units.size(); ++u) {
        const unit_struct& x = b.units[u];
        if (x.side != side || !OnMap(b, u) || x.status == Routed || x.actionPointsLeft < 1 || x.hasAttacked ||
            HoldsObjective(b, u) || !Endangered(b, u, wide))
            continue;
        const int threat = Threat(b, side, x.hex);
        if (threat > 0)
            list.push_back({threat, u});
    }
    // The most threatened first.
    std::stable_sort(list.begin(), list.end(),
                     [](const Candidate& a, const Candidate& c) { return a.threat > c.threat; });
    int moved = 0;
    thread_local MapSearch range;
    for (const Candidate& e : list) {
        if (b.cmndPtsLeft < 1)
            break;
        const int u = e.unit;
        if (!OnMap(b, u) || b.units[u].status == Routed || b.units[u].actionPointsLeft < 1 ||
            FindMoveRange(b, u, range) <= 0)
            continue;
        int best = -1;
        int bestThreat = Threat(b, side, b.units[u].hex);
        int bestGround = 0;
        for (int c = 0; c < b.cells.size(); ++c) {
            if (!range.Reached(c) || CanEnterCell(b, u, c) < 1)
                continue;
            const int threat = Threat(b, side, c);
            const int ground = CellAttackModifier(b, c);
            if (threat < bestThreat || (best >= 0 && threat == bestThreat && ground > bestGround)) {
                best = c;
                bestThreat = threat;
                bestGround = ground;
            }
        }
        if (best >= 0 && GiveMove(b, side, u, best).count > 0)
            ++moved;
    }
    return moved;
}

namespace {

double FireValue(const unit_struct& t, const FireForecast& f)
{
    const double step = t.isLeader ? kLeaderStep : 1.0;
    const double unit = kUnitTaken + (t.isLeader ? kLeaderTaken : 0.0);
    return f.expectedSteps * step + f.destroyed * unit + f.routed * kRouted +
           (t.status == Ready ? f.disordered * kDisordered : 0.0);
}

} // namespace

int AimedFire(BattleState& b, int side)
{
    if (side != b.activeSide)
        return 0;
    struct Firer {
        int distance;
        int unit;
    };
    std::vector<Firer> list;
    for (int u = 0; u < b.units.size(); ++u)
        if (b.units[u].side == side && OnMap(b, u))
            list.push_back({NearestEnemyUnit(b, side, b.units[u].hex).distance, u});
    std::stable_sort(list.begin(), list.end(), [](const Firer& a, const Firer& c) { return a.distance < c.distance; });
    int fired = 0;
    for (const Firer& f : list) {
        if (b.cmndPtsLeft < 1)
            break;
        const int u = f.unit;
        if (!OnMap(b, u) || ListFireTargets(b, u) < 1)
            continue;
        int best = -1;
        double bestValue = 0;
        const IntList targets = b.units[u].fireTargets;
        for (int t : targets) {
            const double v = FireValue(b.units[t], ForecastFire(b, u, t, false));
            if (best < 0 || v > bestValue) {
                best = t;
                bestValue = v;
            }
        }
        if (GiveTargeted(b, side, OrderKind::Fire, u, best).count > 0)
            ++fired;
    }
    return fired;
}

} // namespace cb
