#pragma once
// A fingerprint of the game in progress: every unit's state, what the cells
// hold, who holds the objectives, the battle statistics, the turn, the
// segment, the command points and where the game's and the computer's dice
// stand. Equal games give equal
// hashes on every machine (values are fed in as little-endian bytes, never
// pointers or padding), so a record, a network peer or a test can tell at
// once whether two games are still the same.

#include "game/battle_state.h"

#include <cstdint>

namespace cb {

std::uint64_t GameStateHash(const BattleState& b);

// The same without the computer opponent's own counsel (its course, its
// fall-back and advance flags and its dice) and without the end test's
// verdict: the game exactly as the orders and the game's dice make it.
// A replay, which applies the computer's orders without running the
// computer, reaches the same value after every order as the game did.
std::uint64_t PlayStateHash(const BattleState& b);

} // namespace cb
