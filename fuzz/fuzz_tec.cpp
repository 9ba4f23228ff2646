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
    Table<tecdefs_struct> written = b.tec;
    const Bytes again = EncodeTec(written, SymbolSet{});
    Table<tecdefs_struct> back;
    fuzz::Check(DecodeTec(again, back), "written table does not read back");
    fuzz::Check(back == written, "table changed on a second trip");
    return 0;
}
