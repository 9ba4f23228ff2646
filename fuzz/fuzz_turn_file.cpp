// Turn files of a game by e-mail come from strangers. The input is either a
// whole turn file (first byte even) or, so that the fuzzer reaches the checks
// behind a sound file, changes to a real one (first byte odd: pairs of a
// position and a byte laid over a turn file of a small battle, two segments
// in). Every input is read, checked with and without the player's copy of
// the game, and one that reads must write back to the same parts.

#include "fixtures.h"
#include "fuzz_util.h"
#include "game/battle_file.h"
#include "game/symbol_files.h"
#include "games/simulation.h"
#include "map/battle_setup.h"
#include "play/segment_flow.h"
#include "play/turn_file.h"

#include <cstdint>
#include <cstdio>

using namespace cb;

namespace {

struct Fixture {
    BattleState battle; // as read from its file
    Bytes second;       // the second turn file of a game
    LocalTurnCopy local;
};

const Fixture& Made()
{
    static const Fixture fx = [] {
        Fixture f;
        SimulationHost host;
        BattleState b = test::MakeTestBattle(3, 4);
        b.baseDir = fuzz::ProgramFolder();
        b.host = &host;
        test::AddUnit(b, 1, 1, 0);
        test::AddUnit(b, 2, 1, 11);
        fuzz::Check(WriteTec(b), "terrain effects written");
        b.battlePath = fuzz::PathIn(kScenariosDir, "fuzz.btl");
        fuzz::Check(WriteBattleFile(b), "battle written");
        f.battle = b;
        f.battle.host = nullptr;

        SetUpLoadedBattle(b, true);
        b.computerSide = 3;
        b.emailGame = 1;
        b.opMode = "GAME";
        SeedGame(b, 5);
        StartGame(b);
        std::string why;
        TurnFile first, second;
        const int s1 = b.activeSide;
        AiAssist(b);
        EndSegment(b);
        while (b.gameStatus == GameStatus::InProgress && b.activeSide == s1) {
            AiAssist(b);
            EndSegment(b);
        }
        fuzz::Check(MakeTurnFile(b, nullptr, s1, 77, {}, first, why), "first turn file");
        f.local = LocalTurnCopy{first, s1, true, {}};
        while (b.gameStatus == GameStatus::InProgress && b.activeSide != s1) {
            AiAssist(b);
            EndSegment(b);
        }
        const LocalTurnCopy received{first, 3 - s1, false, {}};
        fuzz::Check(MakeTurnFile(b, &received, 3 - s1, 0, {}, second, why), "second turn file");
        f.second = EncodeTurnFile(second);
        return f;
    }();
    return fx;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const Fixture& fx = Made();
    Bytes bytes;
    if (data[0] & 1) {
        bytes = fx.second;
        for (size_t i = 1; i + 2 < size && !bytes.empty(); i += 3) {
            const size_t at = ((static_cast<size_t>(data[i]) << 8) | data[i + 1]) % bytes.size();
            bytes[at] = data[i + 2];
        }
        if (size % 5 == 0 && !bytes.empty())
            bytes.resize(bytes.size() - (data[size - 1] % bytes.size()));
    } else {
        bytes.assign(data + 1, data + size);
    }

    TurnFile f;
    if (DecodeTurnFile(bytes, f) != TurnFileFault::None)
        return 0;
    TurnFile again;
    fuzz::Check(DecodeTurnFile(EncodeTurnFile(f), again) == TurnFileFault::None && again == f,
                "a turn file does not read back as written");
    const TurnCheck alone = CheckTurnFile(fx.battle, f, nullptr);
    const TurnCheck mine = CheckTurnFile(fx.battle, f, &fx.local);
    fuzz::Check((alone.verdict == TurnVerdict::Accepted) == alone.message.empty(), "verdict without its message");
    fuzz::Check((mine.verdict == TurnVerdict::Accepted) == mine.message.empty(), "verdict without its message");
    LocalTurnCopy copy;
    if (DecodeLocalTurnCopy(bytes, copy))
        fuzz::Check(DecodeLocalTurnCopy(EncodeLocalTurnCopy(copy), copy), "a local copy does not read back");
    return 0;
}
