#pragma once
// The numbers that follow from the settings: how many enemy units a side must
// capture to win, and how long the battle lasts.

#include "game/battle_state.h"

namespace cb {

// Captures `side` needs: `percent` (or, when negative, the side's
// `capturesPercent`) of the enemy's non-artillery units, 1..12. For an old
// version-100 battle file the stored percentage is lowered until at most six
// are needed.
int CapturesNeeded(BattleState& b, int side, int version, int percent);
// Sets `maxTurns` from the unit count and the capture percentages; never
// shortens the limit the battle already has.
void RecomputeMaxTurns(BattleState& b);

} // namespace cb
