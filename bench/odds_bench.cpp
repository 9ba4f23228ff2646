// Speed of the odds forecast: one pair of units (it follows the pointer, so
// it should take at most 100 us) and a whole area's "Ranged Fire" or
// "Attack" (at most 2 ms), on the standard 16 x 9 battle of 40 units once
// the armies have met.

#include "battle_16x9.h"
#include "ai/ai_driver.h"
#include "map/battle_setup.h"
#include "play/segment_flow.h"
#include "rules/close_combat.h"
#include "rules/odds_forecast.h"
#include "rules/ranged_fire.h"
#include "rules/turn.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace cb {
namespace {

struct Met {
    std::unique_ptr<BattleState> b;
    int fireFrom = -1, fireAt = -1;
    int attacker = -1, defender = -1;
};

// The battle played by hand until a unit of the side to move may fire and
// one may attack.
const Met& MetBattle()
{
    static SeededDice dice(5);
    static const Met met = [] {
        Met m;
        m.b = std::make_unique<BattleState>(bench::Battle16x9With40Units(dice));
        BattleState& b = *m.b;
        for (int s = 1; s <= 2; ++s)
            b.sideAction[s] = 1; // both attack, so they close in
        SetUpLoadedBattle(b, true);
        b.computerSide = 3;
        StartGame(b);
        for (int i = 0; i < 30 && b.gameStatus == GameStatus::InProgress; ++i) {
            BattleState look = b;
            for (int u = 0; u < look.units.size(); ++u) {
                if (look.units[u].side != look.activeSide)
                    continue;
                if (m.attacker < 0 && ListCloseCombatTargets(look, u) > 0) {
                    m.attacker = u;
                    m.defender = look.units[u].ccTargets.front();
                }
                if (m.fireFrom < 0 && ListFireTargets(look, u) > 0) {
                    m.fireFrom = u;
                    m.fireAt = look.units[u].fireTargets.front();
                }
            }
            if (m.attacker >= 0 && m.fireFrom >= 0)
                break;
            m.attacker = m.fireFrom = -1;
            PlaySegment(b, b.activeSide);
            EndSegment(b);
        }
        return m;
    }();
    return met;
}

void BM_OddsCombatPair(benchmark::State& state)
{
    const Met& m = MetBattle();
    if (m.attacker < 0) {
        state.SkipWithError("no close combat in the battle");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ForecastCombat(*m.b, m.attacker, m.defender));
}
BENCHMARK(BM_OddsCombatPair)->Unit(benchmark::kMicrosecond);

void BM_OddsFirePair(benchmark::State& state)
{
    const Met& m = MetBattle();
    if (m.fireFrom < 0) {
        state.SkipWithError("no fire in the battle");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ForecastFire(*m.b, m.fireFrom, m.fireAt, false));
}
BENCHMARK(BM_OddsFirePair)->Unit(benchmark::kMicrosecond);

void BM_OddsAreaFire(benchmark::State& state)
{
    const Met& m = MetBattle();
    for (auto _ : state)
        benchmark::DoNotOptimize(ForecastAreaFire(*m.b, "AL"));
}
BENCHMARK(BM_OddsAreaFire)->Unit(benchmark::kMicrosecond);

void BM_OddsAreaAttack(benchmark::State& state)
{
    const Met& m = MetBattle();
    for (auto _ : state)
        benchmark::DoNotOptimize(ForecastAreaAttack(*m.b, "AL"));
}
BENCHMARK(BM_OddsAreaAttack)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace cb
