#pragma once
// The Hard opponent's own choice of close combats. Where the Normal
// opponent's army attacks wherever its willingness roll says so, this gives
// each command point to the one close combat that is expected to gain most,
// worked out from the exact odds of the dice: what the enemy loses, the
// units it may destroy, capture or rout, against what the attacker risks.
// A leader is worth more than his few men, so he is sent into close combat
// only when the odds are overwhelming. It reads only the battle as its side
// sees it and draws no dice: the close combats roll as any player's.

#include "game/battle_state.h"

namespace cb {

// Gives close combats, the most promising first, while command points last
// and one is expected to gain more than `margin` steps of enemy losses;
// returns the number fought.
int WeighedAttacks(BattleState& b, int side, double margin);

// What one close combat is expected to gain for the attacker's side, in
// steps of enemy losses (a unit destroyed, captured or routed counts beyond
// its steps; the attacker's own expected losses count against it).
double AttackGain(const BattleState& b, int attacker, int defender);

// Moves the side's units in danger out of the enemy's reach, while command
// points last: a unit of one step of men that an enemy unit could fire at or
// step up to and attack in his next segment, and a leader within two cells
// of the enemy; `wide`, also a company of two steps within two cells of him.
// The most threatened goes first, each to the cell of its move range where
// the fewest enemy units threaten it (of equals, the best ground), when that
// is fewer than where it stands. Returns the number moved.
int ShelterUnits(BattleState& b, int side, bool wide = false);

// Ranged fire unit by unit, the nearest the enemy first, each at the target
// whose expected losses are worth most; returns the number of fires.
int AimedFire(BattleState& b, int side);

} // namespace cb
