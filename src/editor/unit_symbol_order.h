#pragma once
// The unit window's two lists of the unit symbol set, in its `symOrder`
// (RebuildUnitOrder of editor/symbol_set_edit.h): unit symbols come in pairs,
// an even symbol with a name and the odd one after it (named ".", the unit's
// second picture); portraits are the symbols named "!...".

#include "game/battle_state.h"

#include <string>

namespace cb {

// The unit symbols a designer may give a unit, in `symOrder` order: every
// name not beginning with ".", "X", "!" or "#".
IntList UnitSymbolChoices(const SymbolSet& set);
// The portraits, in `symOrder` order.
IntList PortraitChoices(const SymbolSet& set);
// A portrait's name as the designer reads it: without the "!" that marks
// portraits in the set.
std::string PortraitDisplayName(const std::string& name);

} // namespace cb
