#pragma once
// The lines simulate prints: one per game and the summary. Network play
// prints the same for the game it played, so the two can be compared.

#include "game/battle_state.h"
#include "games/balance.h"

#include <string>

namespace cb {

// "game 3 (seed 7): Continental Army victory, 12 turns, captures 5-2"
std::string SimulateGameLine(const BattleState& b, const GameRecord& g);
// "summary: 1 games; Continental Army wins 1, ...; fog off, visibility always, weather clear"
std::string SimulateSummaryLine(const BattleState& b, int games, const BalanceResult& r, int fog, int visibility);
// The outcome of the game `b` holds, as a game of the balance run counts it.
GameOutcome OutcomeOf(const BattleState& b);

} // namespace cb
