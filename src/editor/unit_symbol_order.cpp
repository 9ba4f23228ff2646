#include "editor/unit_symbol_order.h"

#include <algorithm>

namespace cb {

void RebuildUnitSymOrder(SymbolSet& set)
{
    const int n = set.symCount();
    // Sorting names: partners last of all, portraits after every unit.
    std::vector<std::string> key(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const std::string& name = set.symbols[i].name;
        key[static_cast<std::size_t>(i)] = i % 2 != 0 ? "zzzz" : (!name.empty() && name[0] == '!') ? "zzz" + name : name;
    }
    IntList sorted(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        sorted[static_cast<std::size_t>(i)] = i;
    std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int c) {
        return key[static_cast<std::size_t>(a)] < key[static_cast<std::size_t>(c)];
    });
    set.symOrder.clear();
    for (int s : sorted) {
        if (s % 2 != 0)
            continue;
        set.symOrder.push_back(s);
        if (s + 1 < n) {
            set.symOrder.push_back(s + 1);
            set.symbols[s + 1].name = ".";
        }
    }
}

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

} // namespace cb
