#pragma once
// What "Start New Game" does once the dialog closed with "Begin".

#include <functional>
#include <string>

namespace cb {

struct BattleState;

// Reads the chosen battle (its full path), sets it up with a new turn
// sequence, calls `enterGameMode` (the window switches to "GAME") and starts
// the game; the computer may play its first segment before this returns.
// Returns false when the battle cannot be read: the reader has shown its
// message, and the battle state, `battlePath` included, is as it was.
bool StartChosenGame(BattleState& b, const std::string& battlePath, const std::function<void()>& enterGameMode);

} // namespace cb
