#pragma once
// Reading a battle file for the sub-commands that play on it: its symbol
// sets, the battle and the set-up a new game makes.

#include "game/battle_state.h"

#include <string>

namespace cb {

// Loads `path` into `b` as a game about to begin. False, with a line on
// standard error naming `command`, when the file cannot be found or read.
bool LoadBattleForPlay(BattleState& b, const std::string& path, const std::string& command);
// The same without the set-up: the battle as read from its file, with its
// symbol sets and terrain effects.
bool ReadBattleForPlay(BattleState& b, const std::string& path, const std::string& command);

} // namespace cb
