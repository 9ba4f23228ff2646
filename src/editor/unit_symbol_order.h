#pragma once
// The order in which the unit symbol set is listed. Unit symbols come in
// pairs: an even symbol with a name and the odd one after it (named ".", the
// unit's second picture). Portraits are the symbols named "!...".

#include "game/battle_state.h"

namespace cb {

// Rebuilds `symOrder`: each even symbol in name order followed by its
// partner, the portraits last; every partner is named ".".
void RebuildUnitSymOrder(SymbolSet& set);

// The unit symbols a designer may give a unit, in `symOrder` order: every
// name not beginning with ".", "X", "!" or "#".
IntList UnitSymbolChoices(const SymbolSet& set);
// The portraits, in `symOrder` order.
IntList PortraitChoices(const SymbolSet& set);

} // namespace cb
