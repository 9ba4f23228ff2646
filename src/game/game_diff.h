#pragma once
// What tells two games apart, field by field, over everything a saved game
// holds of a game: every unit, every cell's unit and symbols, the battle
// report's counts, the battle groups, the turn, the side to move, the
// command points left and where the game's dice stand.

#include "game/battle_state.h"

#include <string>
#include <vector>

namespace cb {

// The differences of `a` from `b` ("unit 12 \"2nd Foot\": hex 57 in the
// replay, 58 in the saved game"), at most `limit` of them, in the order of
// the saved game's fields; `aName` and `bName` name the two games. Empty
// when they agree. Both games are of the same battle (equal table sizes);
// games of different battles differ in their first line.
std::vector<std::string> GameDifferences(const BattleState& a, const BattleState& b, const std::string& aName,
                                         const std::string& bName, int limit = 10);

} // namespace cb
