#pragma once
// Saved games (.cgme in `saved games`): the name of the battle file and what a
// game has changed since it began. Reading one reads its battle from
// `scenarios` first and lays the saved values over it.

#include "game/battle_state.h"
#include "game/record_io.h"

#include <string>

namespace cb {

constexpr int kSavedGameVersion = 100;
// Marks the section appended after the last field of the old format: the
// units' strengths.
constexpr int kStrengthSection = 32767;
// Marks the section after the strengths: the battle's log, so that a reopened
// game shows what happened before it was saved.
constexpr int kLogSection = 32759;
// Marks the section after the log: the game's seed and how many values the
// game's and the computer's dice have drawn since (three 64-bit values, most
// significant byte first), so the reopened game draws on as it would have.
constexpr int kDiceSection = 32758;
// Marks the section after the dice: the game's objectives, their count, the
// side holding each (0 nobody) and the side that has won by them (0 none).
// A game saved before it goes straight on to the record.
constexpr int kObjectivesSection = 32756;
// Marks the section after the objectives: the game's Visibility (0 Always,
// 1 Upon Detection) and weather, then for side 1 and side 2 and each unit in
// the battle file's order whether the side sees it and where and in which
// turn it last saw it (cell -1: no marker). A game saved before it is played
// with Visibility "Always" in its battle's weather.
constexpr int kFogSection = 32755;
// Marks the section after the objectives (and the fog): the battle's record, every order
// and segment end of the game so far (game/battle_record.h).
constexpr int kRecordSection = 32757;

bool WriteSavedGame(BattleState& b, const std::string& path);
// On any failure the battle state is left exactly as it was.
bool ReadSavedGame(BattleState& b, const std::string& path);

// ---- without files or messages ----
Bytes EncodeSavedGame(const BattleState& b);
// The same without the selected unit: two games with equal content differ in
// nothing a player would want saved.
Bytes SavedGameContent(const BattleState& b);
// The battle file name a saved game names (its whole file name, as UTF-8;
// `asStored`: the bytes as the file holds them), or "" when the data is too
// short to hold one.
std::string SavedGameBattleName(const Bytes& bytes, bool asStored = false);
// The full path of that battle in `scenarios`; "" when it names none.
std::string SavedGameBattlePath(const BattleState& b, const Bytes& bytes);
// Lays the saved values over `b`, which holds the battle just read. False
// when truncated or when the unit count differs from the battle's.
// A game saved before games kept their record, or whose record is damaged
// (said in `recordProblem`), still opens: its record begins afresh from the
// game as it stands.
bool DecodeSavedGame(const Bytes& bytes, BattleState& b, std::string* recordProblem = nullptr);
// Takes the battle and the saved values of `s` (a battle read from its file
// with a saved game laid over it) into the open battle `b`, as opening a
// saved game does; the window's own state and stand-in dice stay.
void TakeSavedGame(BattleState& b, BattleState&& s);
// The game as a saved game holds it, without its log and its record: where a
// record that begins in the middle of a game starts from.
Bytes SavedGameStart(const BattleState& b);

} // namespace cb
