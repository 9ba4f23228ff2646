// Reads fuzzed bytes as a saved game of a small battle kept in `scenarios`.
// A refused game must leave the state as it was; an accepted one must write
// back into a game that reads the same.

#include "fuzz_util.h"
#include "game/battle_file.h"
#include "game/saved_game.h"

#include <cstdint>

using namespace cb;

namespace {

// A 4 x 3 battle "fuzz.btl" with two units, written once.
void WriteBattleOnce()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    BattleState b;
    b.baseDir = fuzz::ProgramFolder();
    b.mapRows = 3;
    b.mapCols = 4;
    b.cellCount = 12;
    b.cells.resize(12);
    for (auto& c : b.cells)
        c.terrain[0] = 0;
    for (int g = 0; g < 6; ++g) {
        btlgroups_struct grp;
        grp.side = g < 3 ? 1 : 2;
        b.btlGroups.push_back(grp);
    }
    for (int i = 0; i < 2; ++i) {
        unit_struct u;
        u.name = "Unit";
        u.side = i + 1;
        u.hex = i * 11;
        u.btlGroup = i * 3;
        b.units.push_back(u);
        b.cells[u.hex].unit = i;
    }
    b.battlePath = fuzz::PathIn(kScenariosDir, "fuzz.btl");
    fuzz::Check(WriteBattleFile(b), "battle written");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteBattleOnce();
    static const std::string path = fuzz::PathIn(kSavedGamesDir, "fuzz.cgme");
    fuzz::WriteInput(path, data, size);

    BattleState b;
    b.baseDir = fuzz::ProgramFolder();
    b.turn = 77;
    BattleState before = b;
    if (!ReadSavedGame(b, path)) {
        fuzz::Check(EncodeSavedGame(b) == EncodeSavedGame(before) && b.turn == 77 && b.cells.empty(),
                    "state changed");
        return 0;
    }
    const Bytes again = EncodeSavedGame(b);
    fuzz::WriteInput(path, again.data(), again.size());
    BattleState c;
    c.baseDir = fuzz::ProgramFolder();
    fuzz::Check(ReadSavedGame(c, path), "written game does not read back");
    fuzz::Check(EncodeSavedGame(c) == again, "game changed on a second trip");
    return 0;
}
