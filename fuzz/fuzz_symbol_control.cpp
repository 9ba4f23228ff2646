// Reads fuzzed bytes as a terrain and as a unit symbol-set control file.

#include "fuzz_util.h"
#include "game/symbol_files.h"

#include <cstdint>

using namespace cb;

// Writes the same fuzzed bytes as both the terrain (1) and the unit (2) symbol-set control file,
// then reads each one. A refused file must leave its set equal to the copy taken before the read.
// An accepted set must encode and decode back to an equal set. When the terrain set has any
// symbols, sorting the terrain order and building the sorted symbols must leave the terrain
// effects table with at least one entry per symbol.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BattleState b;
    b.baseDir = fuzz::ProgramFolder();
    b.terrainSetName = "fuzz";
    b.unitSetName = "fuzz";
    fuzz::WriteInput(SymbolControlPath(b, 1), data, size);
    fuzz::WriteInput(SymbolControlPath(b, 2), data, size);
    for (int which : {1, 2}) {
        const SymbolSet before = which == 1 ? b.terrainSet : b.unitSet;
        if (!ReadSymbolControl(b, which)) {
            fuzz::Check((which == 1 ? b.terrainSet : b.unitSet) == before, "set changed");
            continue;
        }
        const SymbolSet& set = which == 1 ? b.terrainSet : b.unitSet;
        const Bytes again = EncodeSymbolControl(set);
        SymbolSet back;
        fuzz::Check(DecodeSymbolControl(again, back), "written set does not read back");
        fuzz::Check(back == set, "set changed on a second trip");
    }
    if (b.terrainSet.symCount() > 0) {
        SortTerrainOrder(b);
        BuildSortedTerrainSymbols(b);
        fuzz::Check(b.tec.size() >= b.terrainSet.symCount(), "terrain effects cover the set");
    }
    return 0;
}
