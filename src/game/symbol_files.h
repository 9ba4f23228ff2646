#pragma once
// Symbol-set control files (.hts terrain, .hus unit) and terrain effects files
// (.tec) in `symbol sets`. The bitmaps belong to the window: it loads them,
// builds the masks and then calls SortTerrainOrder.

#include "game/battle_state.h"
#include "game/record_io.h"

#include <string>

namespace cb {

constexpr int kSymbolControlVersion = 333;
constexpr int kTecVersion = 300;

// File names of a set's files. `which`: 1 the terrain set, 2 the unit set;
// the colour bitmap of `which` at zoom level 0..2 (files numbered 1..3).
std::string SymbolControlName(const BattleState& b, int which);
std::string SymbolBitmapName(const BattleState& b, int which, int zoom);
std::string TecName(const BattleState& b);
// The files to read: the player's edited copy when there is one, else the
// installed file (data_paths.h).
std::string SymbolControlPath(const BattleState& b, int which);
std::string SymbolBitmapPath(const BattleState& b, int which, int zoom);
std::string TecPath(const BattleState& b);
// The files to write: in the player's folder when the game has one.
std::string SymbolControlWritePath(const BattleState& b, int which);
std::string SymbolBitmapWritePath(const BattleState& b, int which, int zoom);
std::string TecWritePath(const BattleState& b);

// Read or write the control file of a set; messages on failure.
bool ReadSymbolControl(BattleState& b, int which);
bool WriteSymbolControl(BattleState& b, int which);
// Read or write the terrain effects file of the terrain set.
bool ReadTec(BattleState& b);
bool WriteTec(BattleState& b);

// The terrain effects a terrain symbol starts with once its name holds a
// category code and a display text: named after the display text, with the
// values of another member of its family, or else of the first symbol of its
// kind (its first two characters) that has values of its own; a symbol of a
// kind no other symbol has is passable open ground. Before that it gets the
// placeholder.
tecdefs_struct TecForNewSymbol(const SymbolSet& set, const Table<tecdefs_struct>& tec, int s);
// True for the entry a symbol gets before it has a name: "?", every value 0.
bool IsPlaceholderTec(const tecdefs_struct& e);

// Grows `tec` to cover every terrain symbol ("?" entries), rebuilds the
// sorted terrain list and writes the terrain effects file.
void EnsureTecCoversSymbols(BattleState& b);
// Resets the terrain `symOrder`, grows `tec` to the symbol count, then sorts
// the order by symbol name.
void SortTerrainOrder(BattleState& b);
// Rebuilds `sortedTerrainSymbols`: all terrain symbols sorted by name.
void BuildSortedTerrainSymbols(BattleState& b);
// Reads both control files named by the battle (reducing the names to their
// file-name part); the steps of loading the sets that are not about bitmaps.
bool LoadSymbolControls(BattleState& b);

// ---- without messages, for tools and tests ----
Bytes EncodeSymbolControl(const SymbolSet& set);
// False when truncated or beyond the limits (`maxSymbols`, kMaxSymbolSide);
// `set` is then untouched and `fault`, when given, says what is wrong ("" for
// a file that is merely damaged).
bool DecodeSymbolControl(const Bytes& bytes, SymbolSet& set, int maxSymbols = kMaxUnitSymbols,
                         std::string* fault = nullptr);
bool WriteSymbolControlTo(const SymbolSet& set, const std::string& path);
bool ReadSymbolControlFrom(const std::string& path, SymbolSet& set, int maxSymbols = kMaxUnitSymbols,
                           std::string* fault = nullptr);
// The first symbol whose rectangle no set can use (wider or higher than
// kMaxSymbolSide at some zoom level) as a sentence naming the limit; "" when
// every symbol fits.
std::string SymbolSizeFault(const SymbolSet& set);

// Applies the rules on writing to `tec` (free "99" symbols reset, moveType
// above 8 cleared) and returns the file's bytes.
Bytes EncodeTec(Table<tecdefs_struct>& tec, const SymbolSet& terrainSet);
// False when truncated or beyond the limits; `tec` is then untouched.
bool DecodeTec(const Bytes& bytes, Table<tecdefs_struct>& tec);
bool WriteTecTo(Table<tecdefs_struct>& tec, const SymbolSet& terrainSet, const std::string& path);
bool ReadTecFrom(const std::string& path, Table<tecdefs_struct>& tec);

} // namespace cb
