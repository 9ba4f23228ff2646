// The messages of a network game come from a stranger. The input is the
// byte stream of a connection, cut into frames as a session cuts it; every
// frame is decoded, a decoded message must write back to the same message,
// and the entries of every Entries message are played on a small game in
// progress as the other player's (each refused or played, never a crash).

#include "fixtures.h"
#include "game/state_hash.h"
#include "games/simulation.h"
#include "map/battle_setup.h"
#include "net/net_message.h"
#include "play/peer_entries.h"
#include "play/segment_flow.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace cb;

namespace {

SimulationHost gHost;

// A small battle with its first segment begun; the other player moves.
const BattleState& Begun()
{
    static const BattleState game = [] {
        BattleState b = test::MakeTestBattle(3, 4);
        test::AddUnit(b, 1, 1, 0);
        test::AddUnit(b, 1, 2, 4);
        test::AddUnit(b, 2, 1, 11);
        test::AddUnit(b, 2, 3, 7);
        SetUpLoadedBattle(b, true);
        b.computerSide = 3;
        b.opMode = "GAME";
        SeedGame(b, 9);
        StartGame(b);
        return b;
    }();
    return game;
}

void Stop(const char* what)
{
    std::fprintf(stderr, "fuzz_net_message: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FrameReader reader;
    // The stream arrives in pieces of the first byte's size.
    const std::size_t piece = size > 0 ? 1 + data[0] % 64 : 1;
    Bytes frame;
    int frames = 0;
    for (std::size_t at = 0; at < size && frames < 64; at += piece) {
        reader.Append(data + at, std::min(piece, size - at));
        for (;;) {
            const FrameReader::Next next = reader.Take(frame);
            if (next == FrameReader::Next::TooLong)
                return 0;
            if (next == FrameReader::Next::Wait)
                break;
            ++frames;
            NetMessage m;
            if (DecodeNetMessage(frame.data(), frame.size(), m) != NetDecode::Ok)
                continue;
            const Bytes again = EncodeNetMessage(m);
            NetMessage back;
            if (DecodeNetMessage(again.data() + 4, again.size() - 4, back) != NetDecode::Ok || !(back == m))
                Stop("a decoded message does not write back to itself");
            if (m.type != NetType::Entries)
                continue;
            BattleState game = Begun();
            game.host = &gHost;
            const int peer = game.activeSide;
            PutCounsel(game, m.counsel);
            for (const RecordEntry& e : m.entries) {
                const std::uint64_t before = PlayStateHash(game);
                const std::size_t count = game.record.entries.size();
                const PeerPlay p = PlayPeerEntry(game, peer, e);
                if (!p.ok() && p.fault != PeerFault::Differs &&
                    (PlayStateHash(game) != before || game.record.entries.size() != count))
                    Stop("a refused entry changed the game");
                if (!p.ok())
                    break;
            }
        }
    }
    return 0;
}
