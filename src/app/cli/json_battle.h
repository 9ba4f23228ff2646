#pragma once
// Battles, saved games, symbol sets, terrain effects and the games list as
// JSON text, so that they can be read, reviewed and kept as text. Field names
// are the game's own; values per side are [side 1, side 2].
//
// The files hold Windows-1252 text; in JSON it is UTF-8 (game/text_1252.h),
// and every byte survives the trip.

#include "game/battle_state.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace cb {

using Json = nlohmann::ordered_json;

// A JSON document that cannot become a battle; the message names the field.
struct JsonBuildError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Everything a battle file holds. With `gameFields`, also what a saved game
// adds: every unit's game values, debris marks, group reserves and the
// game state.
Json BattleToJson(const BattleState& b, bool gameFields = false);
// Fills `b` (which should be a fresh state) from JSON as BattleToJson writes
// it; missing fields keep the values of a new battle. Throws JsonBuildError.
void BattleFromJson(const Json& j, BattleState& b);
// A new battle's values where a battle document says nothing: a 16 x 9 map
// of symbol 0, three groups per side, no units.
void SetNewBattleDefaults(BattleState& b);

Json SymbolSetToJson(const SymbolSet& set);
// JSON text meant for reading and for line-by-line comparison: short lists
// and small records on one line each (a map cell, a victory hex), larger
// records one field a line.
std::string PrettyJson(const Json& j);
Json TecToJson(const Table<tecdefs_struct>& tec);

} // namespace cb
