#pragma once
// The messages two programs exchange in a network game, and their bytes.
//
// Every message travels as a frame: its length (32 bits, high byte first),
// then the protocol's version (16 bits), the message's type (a byte) and its
// body, written with the same building blocks as the game's files. The
// other program is a stranger: a frame longer than kMaxFrameBytes is
// refused before anything is allocated for it, every count inside a
// message is checked against both its limit and the bytes that remain, and
// decoding never reads past the frame.
//
// The exchange: the joining program says Hello; the host answers with
// Welcome (the battle, the game so far and the side the joiner plays) or
// Refuse; the joiner sets the game up and answers Ready with its game's
// hash, and the host confirms with its own Ready. Then each sends Entries
// as its player gives orders and ends segments, Chat lines at any time, and
// Bye when it leaves. Differs tells the other that its game was found to
// differ from the sender's after an entry: play stops on both sides, and
// the joiner may go on from the host's game by saying Hello again with no
// entries, which the host answers with a Welcome of its whole game.

#include "game/battle_record.h"
#include "game/record_io.h"
#include "game/sha256.h"
#include "play/peer_entries.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cb {

constexpr int kNetProtocol = 1;
// No message comes near these; anything beyond them is refused.
constexpr std::size_t kMaxFrameBytes = 8u * 1024u * 1024u;
constexpr std::size_t kMaxShortFrameBytes = 64u * 1024u; // all but Welcome
constexpr std::size_t kMaxEntriesPerMessage = 4096;
constexpr std::size_t kMaxChatBytes = 400;
constexpr std::size_t kMaxNetTextBytes = 1000;

enum class NetType {
    Hello = 1,
    Welcome = 2,
    Refuse = 3,
    Ready = 4,
    Entries = 5,
    Chat = 6,
    Bye = 7,
    Differs = 8,
};

struct NetMessage {
    NetType type = NetType::Hello;
    // Hello, Welcome: the program's version ("1.16.2").
    std::string programVersion;
    // Hello: the game the joiner is in (0: none yet), the entries of its
    // record and the hash of the last one, to go on after a dropped
    // connection. Welcome: the game's number.
    std::uint64_t gameId = 0;
    std::uint32_t entriesHeld = 0;
    std::uint32_t lastHash = 0;
    // Welcome: the battle file's name and digest, the battle's title, the
    // side the joiner plays, and the record: where it began and its entries
    // from `first` on (the joiner has the ones before).
    std::string battleFile;
    std::string battleTitle;
    Digest256 battleDigest{};
    int joinerSide = 0;
    std::uint32_t first = 0;
    BattleRecord record;
    // Welcome, Entries: the computer's counsel as the sender's game holds it.
    ComputerCounsel counsel;
    // Ready, Welcome: the game's hash (PlayStateHash); Entries: the game's
    // hash after the last entry, when that entry ends a segment (hasHash).
    bool hasHash = false;
    std::uint64_t stateHash = 0;
    // Entries: the record's entries from index `first` on.
    std::vector<RecordEntry> entries;
    // Refuse, Bye, Chat, Differs: the text.
    std::string text;

    bool operator==(const NetMessage&) const = default;
};

// The whole frame, length first.
Bytes EncodeNetMessage(const NetMessage& m);

enum class NetDecode {
    Ok,
    Damaged,      // not a message of this program, or damaged
    OtherVersion, // a message of another protocol version
};
// Decodes one frame's bytes after its length.
NetDecode DecodeNetMessage(const unsigned char* data, std::size_t size, NetMessage& m);

// Cuts frames out of the bytes a connection delivers, holding at most one
// frame's worth.
class FrameReader {
public:
    // Takes bytes as they arrive.
    void Append(const unsigned char* data, std::size_t size);
    enum class Next { Wait, Frame, TooLong };
    // The next whole frame's bytes (after its length) into `frame`; Wait
    // until one has arrived; TooLong when the length announced is beyond
    // kMaxFrameBytes (the connection is then of no further use).
    Next Take(Bytes& frame);
    std::size_t buffered() const { return buf_.size() - pos_; }

private:
    Bytes buf_;
    std::size_t pos_ = 0;
    bool broken_ = false;
};

} // namespace cb
