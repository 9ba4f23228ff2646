// Plays what the readers accept: the first byte chooses a battle file (even)
// or a saved game of the small battle "fuzz.btl" (odd), the rest is the file.
// A file that loads is set up as the game sets it up and the computer plays
// a few segments for both sides with the battle checked after every order:
// a file that loads must never crash play or leave the battle broken. Then
// the record is played again from the battle file: a new game's record must
// give the very game it was made by; a saved game's record (whatever the
// file says) must play, or be refused, without breaking the battle.

#include "fuzz_util.h"
#include "fixtures.h"
#include "game/battle_file.h"
#include "game/dice.h"
#include "game/saved_game.h"
#include "game/symbol_files.h"
#include "games/simulation.h"
#include "map/battle_setup.h"
#include "play/record_replay.h"
#include "play/segment_flow.h"
#include "rules/consistency.h"

#include <cstdint>
#include <cstdio>

using namespace cb;

namespace {

constexpr int kSegments = 4;

// The sets and terrain effects every battle is played with (as if the
// battle named them), in a program folder of this process.
BattleState Template()
{
    BattleState b = test::MakeTestBattle(3, 4);
    b.baseDir = fuzz::ProgramFolder();
    b.opMode = "GAME";
    return b;
}

// "fuzz.btl", the battle the saved games name: 4 x 3 cells, a unit a side,
// and the terrain effects file of its set.
void WriteFilesOnce()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    SimulationHost host;
    BattleState b = Template();
    b.host = &host;
    test::AddUnit(b, 1, 1, 0);
    test::AddUnit(b, 2, 1, 11);
    fuzz::Check(WriteTec(b), "terrain effects written");
    b.battlePath = fuzz::PathIn(kScenariosDir, "fuzz.btl");
    fuzz::Check(WriteBattleFile(b), "battle written");
}

[[noreturn]] void Broken(const std::string& what)
{
    std::fprintf(stderr, "play broke the battle: %s\n", what.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    WriteFilesOnce();
    const bool savedGame = data[0] & 1;
    static const std::string battlePath = fuzz::PathIn(kScenariosDir, "in.btl");
    static const std::string gamePath = fuzz::PathIn(kSavedGamesDir, "in.cgme");
    const std::string& path = savedGame ? gamePath : battlePath;
    fuzz::WriteInput(path, data + 1, size - 1);

    SimulationHost host(nullptr, true);
    BattleState b = Template();
    b.host = &host;
    SeedGame(b, size);
    host.Attach(&b);
    // The battle as read from its file, where a record is played again from.
    BattleState read = Template();
    if (savedGame) {
        if (!ReadSavedGame(b, path))
            return 0;
        read.battlePath = b.battlePath;
        if (!ReadBattleFile(read))
            Broken("the saved game's battle reads no more");
        SetUpLoadedBattle(b, false);
        ResumeSavedGame(b);
    } else {
        b.battlePath = path;
        if (!ReadBattleFile(b))
            return 0;
        read = b;
        SetUpLoadedBattle(b, true);
        b.computerSide = 3; // no side: each segment is played by the assistant below
        StartGame(b);
    }
    if (const std::string report = CheckConsistency(b); !report.empty())
        Broken("as loaded: " + report);
    b.computerSide = 3;
    try {
        for (int k = 0; k < kSegments && b.gameStatus == GameStatus::InProgress; ++k) {
            AiAssist(b);
            EndSegment(b);
            if (const std::string report = CheckConsistency(b); !report.empty())
                Broken("after a segment: " + report);
        }
    } catch (const ConsistencyError& e) {
        Broken(e.what() + std::string("\n") + e.report);
    }

    RecordPlayer replay(read, b.record);
    const bool played = replay.Begin() && replay.PlayToEnd();
    if (!savedGame && !played)
        Broken("the game's own record does not play again: " + replay.problem());
    if (const std::string report = CheckConsistency(replay.game()); !report.empty())
        Broken("after the replay: " + report);
    return 0;
}
