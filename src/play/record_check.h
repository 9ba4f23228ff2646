#pragma once
// Checks a saved game by its record: plays the record again from the battle
// file with nothing shown and compares the game it ends with against the
// game the saved game holds (every unit, every count of the battle report,
// the cells, the turn, the side to move and the dice).

#include "game/battle_state.h"
#include "game/record_io.h"

#include <string>
#include <vector>

namespace cb {

struct RecordCheck {
    bool matches = false;
    int orders = 0;  // orders in the record
    int turns = 0;   // turns the record covers
    bool over = false; // the battle was over at the record's end
    // One line for the player: "replay: N orders over T turns; state
    // matches", or what went wrong and where.
    std::string summary;
    // What differs between the replayed and the saved game, one per line.
    std::vector<std::string> differences;
};

// `battle`: the battle the saved game names, read from its file with its
// symbol sets and terrain effects, not set up for play. `savedGame`: the
// saved game's bytes.
RecordCheck CheckSavedGameRecord(const BattleState& battle, const Bytes& savedGame);

} // namespace cb
