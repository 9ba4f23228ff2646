#pragma once
// A check of everything that must hold in a battle between two orders: units
// and cells name each other, one unit per cell, command points never below 0,
// losses within strength, out-of-play units off the map, ammunition 0 to 4
// and every index inside its table. Used by the simulator, the soak test and
// anyone who wants to catch a rule that leaves the battle broken.

#include "game/battle_state.h"

#include <string>

namespace cb {

// Empty when every invariant holds; otherwise one line per fault found (at
// most a few dozen lines, then a count of the rest).
std::string CheckConsistency(const BattleState& b);

} // namespace cb
