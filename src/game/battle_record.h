#pragma once
// The record of a battle: where the game began and every order of both sides
// (the player's, the computer's, the AI Assistant's) with each segment's end,
// in the order they were given. The game's dice are seeded per game and the
// computer decides with dice of its own, so the orders and the seed alone
// play the battle again draw for draw.
//
// A record begins in one of two ways:
// - at the start of a game: the battle file, the game's seed and where its
//   dice stood, and a fingerprint of the game as it began, which tells a
//   battle file changed since the game was played;
// - in the middle of a game, when a game saved before games kept their
//   record is opened: the game as it stood then, held as the saved game's
//   own bytes (without its log), which a replay lays over the battle file
//   as opening the saved game did.
// After every entry the record keeps the low 32 bits of PlayStateHash, so a
// replay names the first order after which its game differs.

#include "game/order.h"
#include "game/record_io.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cb {

struct BattleState;

// No game comes near these; a record beyond them is refused when read, and
// one that reaches them stops being kept (it can no longer be played again).
constexpr int kMaxRecordEntries = 400000;
constexpr std::size_t kMaxRecordStartBytes = 8u * 1024u * 1024u;

enum class RecordStart {
    None = 0,      // nothing is being recorded (no game begun)
    Battle = 1,    // from the first segment of the battle
    SavedGame = 2, // from a game as a saved game held it
};

enum class EntryKind {
    Order,      // an order was carried out
    SegmentEnd, // the segment under way ended and the next one began
    // The game was saved and opened again here: what a saved game does not
    // hold was set up afresh, as opening a saved game does.
    Resumed,
};

struct RecordEntry {
    EntryKind kind = EntryKind::Order;
    Order order; // an order's
    bool isOrder() const { return kind == EntryKind::Order; }
    // Segment end: whether the next segment's command points were drawn at
    // random ("Random Command Point Allocation" may change during a game).
    bool randomCmndPts = true;
    // PlayStateHash of the game right after the entry, low 32 bits.
    std::uint32_t hash = 0;

    bool operator==(const RecordEntry&) const = default;
};

struct BattleRecord {
    RecordStart start = RecordStart::None;
    // Battle start: the game's dice as the game began, the command-point
    // choice of the first segment, and the game's fingerprint once that
    // segment was allotted (low 32 bits of PlayStateHash).
    std::uint64_t seed = 0;
    std::uint64_t draws = 0;
    bool randomCmndPts = true;
    std::uint32_t startHash = 0;
    // Battle start: the game's fog of war, visibility and weather (all 0 in
    // a game of perfect knowledge in clear weather).
    int fogOfWar = 0;
    int visibility = 0;
    int weather = 0;
    // Saved-game start: the game as the saved game held it.
    Bytes startGame;
    std::vector<RecordEntry> entries;
    // The record was no longer kept from some point on (it ran past
    // kMaxRecordEntries, or dice other than the game's own were drawn).
    bool cut = false;
    // False: the game keeps no record at all (the many games of the balance
    // check, which nobody plays again). A new record keeps this choice.
    bool wanted = true;

    bool recording() const { return start != RecordStart::None && !cut; }
    int orderCount() const;
    bool operator==(const BattleRecord&) const = default;
};

// ---- recording, at the one order path and at segment ends ----
// A new game begins: a record from the battle file and the game's dice,
// taken before the first segment draws from them.
void BeginBattleRecord(BattleState& b);
// The first segment has been allotted: the record notes the game's
// fingerprint as play begins.
void RecordFirstSegmentBegun(BattleState& b);
// A game opened from a saved game that held no record: a record from the
// game as `savedGame` (its saved-game bytes) holds it.
void BeginSavedGameRecord(BattleState& b, Bytes savedGame);
// An order was carried out.
void RecordOrder(BattleState& b, const Order& order);
// The segment under way ended and the next one has been allotted.
void RecordSegmentEnd(BattleState& b);
// A saved game has been opened and its segment resumed.
void RecordResumed(BattleState& b);

// ---- the record as saved games hold it ----
// The record's bytes (after the saved game's section mark).
void WriteBattleRecord(ByteWriter& w, const BattleRecord& record);
// Reads what WriteBattleRecord wrote. False, with `why` naming the fault,
// when the data is damaged, truncated or beyond the limits; `record` is then
// left empty. Never reads past the reader's end nor allocates beyond what
// the data can hold.
bool ReadBattleRecord(ByteReader& r, BattleRecord& record, std::string& why);

// One entry as records (and the network) write it: its kind or order, and
// its hash.
void WriteRecordEntry(ByteWriter& w, const RecordEntry& entry);
enum class EntryRead { Ok, Short, Damaged };
// Reads what WriteRecordEntry wrote; never reads past the reader's end.
EntryRead ReadRecordEntry(ByteReader& r, RecordEntry& entry);
// The fewest bytes an entry takes.
constexpr std::size_t kMinRecordEntryBytes = 6;

// An entry as a player reads it ("turn 3, British Army: Move \"2nd Foot\"
// (unit 12) to cell 40"), given in `turn` with `activeSide` to move; names
// come from `b`.
std::string DescribeEntry(const BattleState& b, const RecordEntry& entry, int turn, int activeSide);

} // namespace cb
