#pragma once
// Saving an edited symbol set: its control file and its three colour bitmaps
// are written together or not at all. Every file first goes to a temporary
// file beside it; only when all four were written are they renamed into
// place, bitmaps first: the new bitmaps hold the old picture at the same
// places, so even a set interrupted between two renames still loads.

#include "editor/symbol_set_edit.h"
#include "game/record_io.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace cb
{

// An uncompressed 24-bit bottom-up .bmp of the image.
Bytes EncodeBmp24(const RgbImage& img);
// Reads an uncompressed 24-bit .bmp (either row order); false when the bytes
// are anything else, cut short, or larger than kMaxSymbolBitmapSide.
bool DecodeBmp24(const Bytes& bytes, RgbImage& out);

// Where a set is written.
struct SymbolSetFiles {
    std::string control;
    std::array<std::string, 3> bitmaps; // zoom levels 0..2
};

// The files an edited set is saved to. Every save goes through here.
SymbolSetFiles SymbolSetSaveFiles(const BattleState& b, int which);

// Moves a finished file over the one it replaces (a rename); tests put a
// failing one in its place.
using RenameStep = std::function<bool(const std::string& from, const std::string& to)>;

// Writes every (path, bytes) pair or none of them. Returns -1 when all were
// written, otherwise the index of the file that failed. The files that were
// there before are then put back; `leftAsItWas` tells whether that worked.
// A file that could not be put back keeps its earlier version beside it
// under its name + ".bak".
int WriteFilesTogether(const std::vector<std::pair<std::string, Bytes>>& files, bool* leftAsItWas = nullptr,
                       const RenameStep& rename = {});

// Writes the control file and the three bitmaps; -1 on success, else 0 for
// the control file or 1..3 for the bitmap of zoom level 0..2 that failed.
int SaveSymbolSetTo(const SymbolSet& set, const SetBitmaps& bitmaps, const SymbolSetFiles& files,
                    bool* leftAsItWas = nullptr, const RenameStep& rename = {});

// Saves the set being edited under the battle's set name (nothing is written
// when the name is empty); shows the game's message and returns false when a
// file could not be written or the set has no symbols.
bool SaveSymbolSet(BattleState& b, int which, const SetBitmaps& bitmaps, const RenameStep& rename = {});

} // namespace cb
