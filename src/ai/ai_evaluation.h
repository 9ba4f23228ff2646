#pragma once
// The numbers behind the computer opponent's decisions: whether an attacking
// army advances, how likely a unit is resupplied, reinforced or entrenched,
// which weak units fall back and where a defending army steps to better ground.

#include "game/battle_state.h"

namespace cb {

// The advance score of an attacking side; an advance is ordered when a d100
// falls below score - 5 x (unit orders given so far in the segment).
int AdvanceScore(BattleState& b, int side);

// Percent chances: the unit is resupplied (reinforced) when a d100 falls below them.
int ResupplyChance(const BattleState& b, int unit, bool attacking);
int ReinforceChance(const BattleState& b, int unit, bool attacking);

// The unit entrenches when this score is below a d100.
int EntrenchScore(const BattleState& b, int unit, int stage);

// Weak units near the enemy flee one cell, scanning in table order until the
// first strong, well-placed or distant unit.
void FallBackWeakUnits(BattleState& b, int side);

// A defending army moves units pushed off into poor ground to a neighbouring
// cell of better ground out of contact.
void DefensiveShuffle(BattleState& b, int side);

} // namespace cb
