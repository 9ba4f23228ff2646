#pragma once
// Battle files (.btl in `scenarios`): settings, history, units, victory
// hexes, the names of the symbol sets, the map cells, map texts, the battle's
// own terrain effects and its battle groups.

#include "game/battle_state.h"
#include "game/record_io.h"

namespace cb {

constexpr int kBattleFileVersion = 101;

// Reads the file named by `battlePath`: first the terrain effects of the
// named terrain set, then the battle over them. On failure shows which file
// could not be opened and why, and leaves the state exactly as it was.
bool ReadBattleFile(BattleState& b);
// What keeps a file from being read as a battle, as the end of a sentence
// ("it is empty"); "" when it reads as one.
std::string BattleFileProblem(const std::string& path);
std::string BattleBytesProblem(const Bytes& bytes);
// A file name as a message shows it: quoted, control characters as '?'.
std::string QuotedName(const std::string& path);
// Adds one to `battleRevision` and writes the battle to `battlePath`
// (through a temporary file). On failure shows "Could not write battle file.".
bool WriteBattleFile(BattleState& b);

// ---- the same without files or messages ----
// The bytes of the battle as it stands (the revision is written as held).
Bytes EncodeBattle(BattleState& b);
// Reads battle bytes over `b` (which already holds the terrain effects of its
// set) with the rules on reading. False, with `b` half-filled, when the data
// is truncated or exceeds the limits; callers read into a scratch copy.
bool DecodeBattle(const Bytes& bytes, BattleState& b, int* version = nullptr);
// Moves every value a battle file holds from `from` to `to`.
void TakeBattleFields(BattleState& to, BattleState&& from);

} // namespace cb
