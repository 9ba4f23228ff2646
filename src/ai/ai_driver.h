#pragma once
// The computer opponent's segment: it plays a side's segment with exactly the
// orders a player has, spending the same command points, in a fixed order of
// phases (close combat, weak units falling back, withdrawals, rallies, then
// unless the army has given up sharpshooting, reform, resupply, reinforcement
// and entrenchment, and last movement with fire and close combat).

#include "game/battle_state.h"

#include <string>

namespace cb {

// Start values of the computer opponent for both sides at the beginning of a
// game: attacking copied from each side's action, not withdrawing, not
// advanced, stage 1, step limit 1, average distance 100.
void ResetAiState(BattleState& b);

// The computer plays the rest of the side's segment. It plays ONE segment and
// returns; it never ends the segment itself.
void PlaySegment(BattleState& b, int side);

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
