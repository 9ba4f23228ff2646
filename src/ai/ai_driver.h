#pragma once
// The computer opponent's segment: it plays a side's segment with exactly the
// orders a player has, spending the same command points, in a fixed order of
// phases (close combat, weak units falling back, withdrawals, rallies, then
// unless the army has given up sharpshooting, reform, resupply, reinforcement
// and entrenchment, and last movement with fire and close combat).

#include "ai/ai_plan.h"
#include "ai/ai_skill.h"
#include "game/battle_state.h"

#include <string>

namespace cb {

// Start values of the computer opponent for both sides at the beginning of a
// game: attacking copied from each side's action, not withdrawing, not
// advanced, stage 1, step limit 1, average distance 100.
void ResetAiState(BattleState& b);

// The new game's "AI Style" that draws a style for each of the computer's
// segments (newGameAiStyle 1..3 are Balanced, Aggressive and Cautious).
constexpr int kChaoticStyle = 4;

// The computer plays the rest of the side's segment as the Normal opponent.
// It plays ONE segment and returns; it never ends the segment itself.
void PlaySegment(BattleState& b, int side);
// The same at a skill.
void PlaySegment(BattleState& b, int side, Skill skill);
// The same with the choices of a plan (SegmentPlan{} is the Normal opponent).
void PlaySegmentWith(BattleState& b, int side, const SegmentPlan& plan);
// The segment of a side the computer commands: at the side's skill, in the
// game's style (a chaotic computer first draws this segment's style from
// its own dice).
void PlaySideSegment(BattleState& b, int side);
// A new game begins: the style the player chose for the computer replaces
// the battle's own on the sides the computer commands (a chaotic computer
// keeps the battle's until its first segment draws one).
void ApplyNewGameStyle(BattleState& b);
// A segment in two halves, as Hard plays it: the early phases (close
// combat, falling back, the unit orders, objectives), then the army's
// movement with fire and close combat. `ctx` carries what the first half
// found to the second. Both must run inside a ComputerScope.
struct SegmentContext {
    bool attacking = false;
    bool withdrawing = false;
    int count = 0; // unit orders given in the early phases
    int advanceScore = 0;
    int own = 0;   // the strengths of the side and of the enemy at the start
    int enemy = 0;
};
void PlayEarlyPhases(BattleState& b, int side, const SegmentPlan& plan, SegmentContext& ctx);
void PlayLatePhases(BattleState& b, int side, const SegmentPlan& plan, const SegmentContext& ctx);

// Keeps the battle busy, the computer acting and the orders disabled for its
// lifetime, whatever happens inside.
class ComputerScope {
public:
    explicit ComputerScope(BattleState& b);
    ~ComputerScope();
    ComputerScope(const ComputerScope&) = delete;
    ComputerScope& operator=(const ComputerScope&) = delete;

private:
    BattleState& b_;
};

// The plan Easy and Normal play every segment with.
SegmentPlan SkillPlan(Skill skill);

// Run at the start of every segment for the side whose segment begins:
// renews the side's average distance to the enemy, game stage and step limit.
void SegmentStatistics(BattleState& b, int side);

// Rebuilds the candidate lists and the fire and contact percentages of the side.
void CandidateStatistics(BattleState& b, int side);

// The fire and close-combat phase: CloseCombatOnly attacks only; otherwise a
// withdrawing army only fires, and any other fires and attacks in the order
// its style prefers.
enum class FireMode { Any, CloseCombatOnly };
void FireAndAttack(BattleState& b, int side, FireMode mode, bool withdrawing);

// Losses of the side as a percentage of its strength, over all its units in
// play or not; 0 when the side has no strength.
int LossPercent(const BattleState& b, int side);

// Sum of the effective strength of the side's units.
int SideStrength(BattleState& b, int side);

} // namespace cb
