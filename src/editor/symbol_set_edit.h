#pragma once
// Editing a symbol set: the set's records (the battle's `terrainSet` or
// `unitSet`) together with its three colour bitmaps. Adding a symbol places
// its rectangles in the bitmaps, copying duplicates pixels, the list order is
// rebuilt after a copy, and the symbol being painted is taken out of the
// bitmaps as three working images and put back on saving.
//
// Unit symbols come in pairs: an even index (the side on the upper map area)
// and the odd index after it, named ".", the same unit for the other side.

#include "editor/symbol_pixels.h"
#include "game/battle_state.h"

#include <array>
#include <string>

namespace cb
{

using SetBitmaps = std::array<RgbImage, 3>; // colour bitmaps, zoom levels 0..2
using HexMasks = std::array<HexMask, 3>;    // empty masks: the set is not masked
using WorkingImages = std::array<RgbImage, 3>;

// New symbols continue the last row of the set until it holds this many.
constexpr int kSymbolsBeforeNewRow = 50;
// The largest bitmap the game reads back; a symbol that would need more is
// not added.
constexpr int kMaxSymbolBitmapSide = 16384;
// The longest symbol name the editor takes, in bytes of Windows-1252 text:
// far above any real name and safely inside what the set's reader takes.
constexpr std::size_t kMaxSymbolNameBytes = 255;
// True when `name` (Windows-1252) can be stored as a symbol's name: no
// longer than kMaxSymbolNameBytes and without the NUL that ends a name.
bool SymbolNameFits(const std::string& name);
// The name of a copy: `name` + " (Cpy)", `name` cut so the whole still fits.
std::string CopyName(const std::string& name);

// The sizes of a new unit symbol at zoom levels 0, 1, 2.
constexpr std::array<int, 3> kUnitSymbolSize = {9, 35, 60};

struct SymbolSizes {
    std::array<int, 3> w{};
    std::array<int, 3> h{};
};

inline SymbolSet& SymbolSetOf(BattleState& b, int which)
{
    return which == 1 ? b.terrainSet : b.unitSet;
}
inline const SymbolSet& SymbolSetOf(const BattleState& b, int which)
{
    return which == 1 ? b.terrainSet : b.unitSet;
}

// The hex masks of a terrain set of grid type 1 or 2 (the size of symbol 0
// at each zoom level); empty masks for the unit set and for squares.
HexMasks BuildSetMasks(const SymbolSet& set, int which);
bool HasMasks(const HexMasks& masks);

// Adds a symbol named `name` of the given sizes at the end of the set and of
// `symOrder`, places it after the last placed symbol (or on a new row),
// enlarges the bitmaps to hold it and fills its rectangles with `xColor`
// (only inside the hex when masks are given, black outside). Returns its index,
// or -1 (nothing changed) when the set is full or a bitmap would grow too large.
int AddSymbol(SymbolSet& set, SetBitmaps& bitmaps, const std::string& name, const SymbolSizes& sizes,
              Rgb xColor, const HexMasks& masks);

// "New": a terrain symbol "Map Sym N" of the map's cell size, or a unit pair
// "Unit Sym N" and "." of the unit sizes (the partner transparent). Returns
// the (first) new index.
int AddNewSymbol(BattleState& b, int which, SetBitmaps& bitmaps, Rgb xColor, const HexMasks& masks);

// "Copy": symbol `s` (with its partner in the unit set) added again under
// its name + " (Cpy)" with the same pixels; `symOrder` rebuilt. Returns the
// copy's index, or -1 when `s` is not a symbol that can be copied.
int CopySymbol(SymbolSet& set, int which, SetBitmaps& bitmaps, int s, Rgb xColor, const HexMasks& masks);

// After terrain symbols were added or named: the set's terrain effects file
// gets an entry for every new symbol (TecForNewSymbol, game/symbol_files.h), an entry still
// waiting for its symbol's name gets it, and every other entry is kept; the
// table in memory is treated the same way and the sorted terrain list is
// rebuilt. The table in memory is not written: before a battle is opened it
// holds only placeholders, and with a battle open it is the battle's.
void CoverNewSymbolsInTec(BattleState& b);

// The list order: terrain symbols sorted by name; unit pairs sorted by the
// name of their even symbol ("!" names last), each followed by its partner,
// every partner renamed ".".
void RebuildTerrainOrder(SymbolSet& set);
void RebuildUnitOrder(SymbolSet& set);

// True for the second half of a unit pair (no name, no copy, no delete).
inline bool IsPartnerSymbol(int which, int s)
{
    return which == 2 && s % 2 == 1;
}

// The symbol's three working images: its rectangles cut from the bitmaps,
// black shown as `xColor`, and outside the hex black again.
WorkingImages LoadWorkingImages(const SymbolSet& set, const SetBitmaps& bitmaps, int s, Rgb xColor,
                                const HexMasks& masks);
// Puts the working images back into the symbol's rectangles, `xColor`
// written as black.
void StoreWorkingImages(const SymbolSet& set, SetBitmaps& bitmaps, int s, const WorkingImages& work,
                        Rgb xColor);

// What "Delete" says for this set ("" when it silently does nothing); the
// editor never removes a symbol.
struct DeleteRefusal {
    std::string text;
    std::string caption;
};
DeleteRefusal DeleteSymbolRefusal(int which, const std::string& setName);

} // namespace cb
