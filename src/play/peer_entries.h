#pragma once
// A game played live against another player's program: both programs play
// the same game from the same battle file and seed, and each sends the
// other its record entries (its orders and its segment ends) as they are
// given. An entry from the other program is a stranger's: it is checked as
// a click is checked (the right army, in its own segment, an order the unit
// may take now) and must leave the game as it left the sender's.
//
// The computer opponent keeps a little of its own between segments (its
// dice, whether each army attacks, gives up or has advanced, and what it
// counted of the last army it looked at) which the
// rules never read; the side that played sends it along, so the computer on
// either machine decides as it would have in a game on one machine.

#include "game/battle_record.h"
#include "game/battle_state.h"

#include <cstdint>
#include <string>

namespace cb {

struct ComputerCounsel {
    PerSide attacking{0, 0, 0};
    PerSide withdrawing{0, 0, 0};
    PerSide advanced{0, 0, 0};
    // The share of the last army it looked at able to fire and in contact
    // (percent), which its next decision to advance reads.
    int pctFire = 0;
    int pctMelee = 0;
    std::uint64_t draws = 0; // values drawn from the computer's dice
    bool operator==(const ComputerCounsel&) const = default;
};
ComputerCounsel TakeCounsel(const BattleState& b);
void PutCounsel(BattleState& b, const ComputerCounsel& c);

enum class PeerFault {
    None,
    NotAnEntry, // an entry no player sends (a saved game reopened)
    WrongSide,  // an order for the receiver's army
    OutOfTurn,  // an order or segment end while the receiver's army moves
    Refused,    // an order the unit may not take now
    Over,       // the battle is over
    Differs,    // the game after the entry is not the sender's
};

struct PeerPlay {
    PeerFault fault = PeerFault::None;
    std::string message; // for the player; empty when the entry was played
    bool ok() const { return fault == PeerFault::None; }
};

// Begins a new game for the network on `b`, a battle set up for play: the
// game's dice from `seed`, and the first segment begun with nobody
// commanding either army yet (the computer plays once both players are
// there). Begins as simulate begins a game of the battle and seed.
void BeginNetworkGame(BattleState& b, std::uint64_t seed);

// Checks the entry the player of `peerSide` sent and plays it on `b`; a
// refused entry changes nothing in the game. A segment end begins the next
// segment without letting the computer play it (PlayComputerSegments does
// that once the batch of entries is played).
PeerPlay PlayPeerEntry(BattleState& b, int peerSide, const RecordEntry& entry);

} // namespace cb
