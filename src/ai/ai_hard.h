#pragma once
// The Hard computer opponent. It plays the Normal opponent's segment with
// two decisions of its own. At the start of the segment it weighs plans for
// the early phases (the opening close combat at the style's odds, at any
// odds, only at the best, none, or only the fights worth their risk by the
// exact odds; rallies and reforms for every unit or only for those out of
// contact; or units in danger stepping out of the enemy's reach first, the
// weak or also companies of two steps near the enemy);
// once those phases are played it weighs plans for the army's movement and
// fire (move as the Normal opponent rolls it, stand, advance with the army
// or one area, fall back; standing, fight boldly, only with fire, only at
// the best odds; fight only the close combats worth their risk; or first
// step the units in danger out of reach, and then perhaps aim each unit's
// fire where it is worth most). Each plan is played forward
// several times on copies of the battle, with the Normal opponent's choices
// for both sides for three more segments, and the plan whose play-outs end
// best on average is played; the first plan of each weighing (the Normal
// opponent's own) is left only for a plan that is clearly better.
//
// It never cheats: the play-outs draw from dice of their own, seeded from the
// game's seed and the position, never from the game's dice; the same game
// therefore gives the same decisions on any machine, with any number of
// threads, and whatever the game's dice would roll next. Its effort is a
// number of play-outs, not a time.

#include "ai/ai_driver.h"
#include "ai/ai_plan.h"
#include "game/battle_state.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace cb {

// Play-outs per plan when nothing asks for another number.
constexpr int kHardPlayoutsPerPlan = 16;
// How much better, per play-out, another plan must end than the first one
// weighed for Hard to take it instead (some twelve strength points of men),
// so that the luck of a few play-outs does not lead it away from the Normal
// opponent's own choice.
constexpr long long kHardSwitchMargin = 50;

// How much Hard weighs: play-outs per plan, and the threads they run on
// (0: every core). The choice is the same whatever the threads.
struct HardEffort {
    int playoutsPerPlan = kHardPlayoutsPerPlan;
    int threads = 0;
};
// The effort of every Hard side in this process. A tool that already plays
// one game per core (simulate, tournament) gives each game one thread.
HardEffort DefaultHardEffort();
void SetDefaultHardEffort(const HardEffort& effort);
// Battles of more units than this are weighed with fewer play-outs a plan.
constexpr int kHardLargeBattleUnits = 300;
// Segments each play-out plays after the planned one before it is judged.
constexpr int kHardHorizon = 3;

// The plans Hard weighs for the early phases of its segment and for the
// army's movement and fire, the Normal opponent's own first in each (it wins
// ties and every plan that is not clearly better).
std::vector<SegmentPlan> HardEarlyPlans();
std::vector<SegmentPlan> HardLatePlans();

struct HardChoice {
    int plan = 0;                 // index into the plans weighed
    std::vector<long long> score; // per plan, the sum over its play-outs
    int playouts = 0;             // play-outs played in all
};

// Weighs the early plans for `side`, the side to move of `b`, at the start
// of its segment; and the late plans once the early phases are played
// (`ctx` as they left it). Neither touches `b`.
HardChoice WeighEarlyPlans(const BattleState& b, int side, const HardEffort& effort);
HardChoice WeighLatePlans(const BattleState& b, int side, const SegmentContext& ctx, const HardEffort& effort);

// While Hard weighs on other threads, the thread that asked waits and calls
// this about every 30 ms with the play-outs done and in all, so that a
// window shows the progress and goes on handling its events (a close asked
// for meanwhile is deferred as during any of the computer's segments).
// Without it, or on one thread, the asking thread plays too.
using HardThinking = std::function<void(int done, int total)>;
void SetHardThinking(HardThinking thinking);

// The plans Hard plays, weighed with the default effort.
SegmentPlan ChooseHardEarlyPlan(const BattleState& b, int side);
SegmentPlan ChooseHardLatePlan(const BattleState& b, int side, const SegmentContext& ctx);

// How a play-out ends, seen from `side`: a win or loss outweighs anything
// else; then the captures made towards each army's victory, the men still
// fighting, leaders and objective points.
long long PlayoutValue(BattleState& b, int side, int result);

} // namespace cb
