#pragma once
// A move under Visibility "Upon Detection": the side plans it on what it
// sees, so its way may run into an enemy unit it could not see, or into the
// zone of control of one. The move then stops where the enemy is found,
// spending what it spent so far, and the log names the unit found ("Morgan's
// riflemen discovered in the woods").

#include "game/battle_state.h"

namespace cb {

// Moves `unit` towards `cell` as MoveUnit does; under Visibility "Upon
// Detection" along its way, stopping where a hidden enemy is discovered.
// True when the order had its effect (the unit moved, or was stopped).
bool MoveWithDiscovery(BattleState& b, int unit, int cell, bool withSound, bool spend);

} // namespace cb
