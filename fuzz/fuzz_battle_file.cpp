// Reads fuzzed bytes as a battle file. A refused file must leave the battle
// state as it was; an accepted one must write back into a file that reads the
// same.

#include "fuzz_util.h"
#include "game/battle_file.h"

#include <cstdint>

using namespace cb;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = fuzz::PathIn(kScenariosDir, "fuzz.btl");
    fuzz::WriteInput(path, data, size);

    BattleState b;
    b.baseDir = fuzz::ProgramFolder();
    b.battlePath = path;
    b.battleName = "before";
    b.tec.resize(3);
    BattleState before = b;
    if (!ReadBattleFile(b)) {
        fuzz::Check(EncodeBattle(b) == EncodeBattle(before) && b.battleName == "before", "state changed");
        return 0;
    }
    const Bytes again = EncodeBattle(b);
    BattleState c;
    fuzz::Check(DecodeBattle(again, c), "written battle does not read back");
    fuzz::Check(EncodeBattle(c) == again, "battle changed on a second trip");
    return 0;
}
