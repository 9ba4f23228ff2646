#pragma once
// A game played by e-mail travels in turn files (.cbt). After a player's
// segment (or the two segments a player plays in a row) the game is written
// into one and sent; the other player opens it, watches the orders and plays
// on. A turn file holds the whole game (a saved game with its record) and a
// chain of digests, one link for every turn file of the game so far, each
// over the link before it and the record as it stood then. Each player keeps
// the last turn file of each of their games (a "local copy"), so a file that
// was changed, a turn played twice, a turn out of order or a file of another
// game is told from the one that was sent; the orders themselves are played
// again from the battle file and checked as clicks are.

#include "game/battle_state.h"
#include "game/record_io.h"
#include "game/sha256.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace cb {

constexpr int kTurnFileFormat = 1;
// No game comes near these; a file beyond them is refused.
constexpr int kMaxTurnLinks = 20000;
constexpr std::size_t kMaxTurnFileBytes = 16u * 1024u * 1024u;

// A side's password, kept as a salted digest: a turn file's next segment is
// handed only to whoever knows it.
struct PasswordLock {
    bool set = false;
    std::array<unsigned char, 16> salt{};
    Digest256 digest{};
    bool operator==(const PasswordLock&) const = default;
};
PasswordLock MakePasswordLock(const std::string& password, const std::array<unsigned char, 16>& salt);
// True when the lock is not set, or `password` is its password.
bool Unlocks(const PasswordLock& lock, const std::string& password);

struct TurnLink {
    int entries = 0;    // record entries when the file was written
    int sideToMove = 0; // whose segment came next
    Digest256 digest{};
    bool operator==(const TurnLink&) const = default;
};

struct TurnFile {
    int format = kTurnFileFormat;
    std::string programVersion; // of the program that wrote it
    std::uint64_t gameId = 0;   // drawn when the game began
    std::string battleTitle;    // for messages
    int turn = 0;
    int sideToMove = 0; // 1 or 2: who plays the next segment
    int senderSide = 0; // who wrote the file
    PasswordLock locks[2];
    std::vector<TurnLink> chain; // its size is the file's number in the game
    Bytes savedGame;             // the game, with its whole record

    int number() const { return static_cast<int>(chain.size()); }
    bool operator==(const TurnFile&) const = default;
};

Bytes EncodeTurnFile(const TurnFile& f);

enum class TurnFileFault { None, NotATurnFile, Newer, Damaged };
// Reads a turn file's parts; says nothing yet of the game inside. Refuses
// what is not a turn file, a newer format and damaged or oversized data
// without reading past the end or allocating beyond what the data holds.
TurnFileFault DecodeTurnFile(const Bytes& bytes, TurnFile& f);

// The link a turn file adds: over the link before (or nothing for the
// first), the game, the file's number and whose segment comes next, and the
// record's first `entries` entries with where the record began.
Digest256 TurnLinkDigest(const Digest256* previous, std::uint64_t gameId, int number, int sideToMove,
                         const BattleRecord& record, int entries);

// What a player keeps of one of their games: the last turn file they wrote
// or opened, and the side they play.
struct LocalTurnCopy {
    TurnFile file;
    int mySide = 0;
    bool sent = false; // the player wrote it (and waits for the reply)
    // The player's own password, set before their first turn file carries it.
    PasswordLock myLock;
    bool operator==(const LocalTurnCopy&) const = default;
};
Bytes EncodeLocalTurnCopy(const LocalTurnCopy& c);
bool DecodeLocalTurnCopy(const Bytes& bytes, LocalTurnCopy& c);

// Writes the turn file for the game `b` holds, whose next segment is
// `b.activeSide`'s (or which is over): the chain goes on from the player's
// local copy (none for the first file of a game, which then takes
// `gameId`); the player's lock goes into the file the first time. False
// (with `why`) when the game cannot go on by e-mail (no whole record).
bool MakeTurnFile(const BattleState& b, const LocalTurnCopy* local, int mySide, std::uint64_t gameId,
                  const PasswordLock& myLock, TurnFile& out, std::string& why);

enum class TurnVerdict {
    Accepted,
    NotATurnFile,
    Newer,
    Changed,       // orders, state or chain differ from what was sent
    AlreadyPlayed, // this turn was opened (or answered) before
    Missing,       // a turn file between the last one and this one is missing
    OwnFile,       // the player's own file, still waiting for the reply
    OtherGame,     // a game this player has no part in
    BattleDiffers, // the player's copy of the battle file is not the sender's
};

struct TurnCheck {
    TurnVerdict verdict = TurnVerdict::NotATurnFile;
    std::string message; // for the player; empty when accepted
    int mySide = 0;      // the side the player plays
    // The record entries the player has seen already: the opponent's new
    // orders follow them.
    int seenEntries = 0;
};

// The message for a verdict (the version named for a newer file).
std::string TurnVerdictText(TurnVerdict v, const TurnFile& f, const LocalTurnCopy* local);

// Checks a decoded turn file against the player's local copy of the game
// (nullptr when the player has none) and plays its record again on
// `battle`, the battle its saved game names, read from the player's own
// file with its symbol sets and terrain effects and not set up for play.
TurnCheck CheckTurnFile(const BattleState& battle, const TurnFile& f, const LocalTurnCopy* local);

// "Cowpens - turn 5 - British Army to move.cbt"; with no side (the battle
// is over) "Cowpens - turn 20 - the end.cbt".
std::string TurnFileName(const std::string& battleTitle, int turn, const std::string& sideName);

} // namespace cb
