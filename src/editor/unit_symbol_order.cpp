/*
 * Splits the set's `symOrder` into unit symbols and portraits by the first character of each
 * symbol's name, skipping indices the table rejects. An empty name matches no mark, so it counts
 * as a unit symbol.
 */
#include "editor/unit_symbol_order.h"

namespace cb {

namespace {

IntList Choices(const SymbolSet& set, bool portraits)
{
    IntList list;
    for (int s : set.symOrder) {
        if (!set.symbols.valid(s))
            continue;
        const std::string& name = set.symbols[s].name;
        const char c = name.empty() ? '\0' : name[0];
        if (portraits ? c == '!' : (c != '.' && c != 'X' && c != '!' && c != '#'))
            list.push_back(s);
    }
    return list;
}

} // namespace

IntList UnitSymbolChoices(const SymbolSet& set) { return Choices(set, false); }
IntList PortraitChoices(const SymbolSet& set) { return Choices(set, true); }

std::string PortraitDisplayName(const std::string& name)
{
    return !name.empty() && name.front() == '!' ? name.substr(1) : name;
}

} // namespace cb
