// Reads fuzzed bytes as a terrain effects file.

#include "fuzz_util.h"
#include "game/symbol_files.h"

#include <cstdint>

using namespace cb;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BattleState b;
    b.baseDir = fuzz::ProgramFolder();
    b.terrainSetName = "fuzz";
    fuzz::WriteInput(TecPath(b), data, size);
    b.tec.resize(2);
    const Table<tecdefs_struct> before = b.tec;
    if (!ReadTec(b)) {
        fuzz::Check(b.tec == before, "table changed");
        return 0;
    }
    // An old file's blocking values may change once written in the new
    // version; from then on the table must stay as it is.
    Table<tecdefs_struct> written = b.tec;
    Table<tecdefs_struct> back;
    fuzz::Check(DecodeTec(EncodeTec(written, SymbolSet{}), back), "written table does not read back");
    const Bytes again = EncodeTec(back, SymbolSet{});
    Table<tecdefs_struct> back2;
    fuzz::Check(DecodeTec(again, back2), "table does not read back a second time");
    fuzz::Check(back2 == back, "table changed on a second trip");
    return 0;
}
