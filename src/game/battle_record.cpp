/*
 * Keeps a replayable record of a game. The record holds a start, either the dice seed and draw
 * count of a fresh battle or the bytes of a saved game. One entry follows per order, segment end
 * or resumed game, each carrying a 32-bit play-state hash taken when it is pushed.
 * BeginBattleRecord or BeginSavedGameRecord resets the record first, RecordFirstSegmentBegun fills
 * the start hash, and the Record functions append while recording() holds. WriteBattleRecord and
 * ReadBattleRecord store the record as bytes, and DescribeEntry turns an entry into a line of
 * text.
 */
#include "game/battle_record.h"

#include "game/battle_state.h"
#include "game/state_hash.h"
#include "game/text_1252.h"

#include <algorithm>

namespace cb {

namespace {

constexpr int kRecordFormat = 1;
// The same with the fog of war, visibility and weather of the game after the
// start's hash (written only for a game that has any of them).
constexpr int kRecordFormatWithWeather = 2;
// The bytes of the smallest entry (a segment end): kind, flag, hash.
constexpr std::size_t kMinEntryBytes = 6;
// The first byte of an entry: an order's kind (1..14) or one of these.
constexpr int kSegmentEndByte = 0;
constexpr int kResumedByte = 255;

// Keeps the play-state hash modulo 2^32, the width the record stores.
std::uint32_t Hash32(const BattleState& b) { return static_cast<std::uint32_t>(PlayStateHash(b)); }

void Push(BattleState& b, RecordEntry e)
{
    BattleRecord& r = b.record;
    // Dice standing in for the game's (a test's) draw what no seed deals
    // again: from here on the record could not be played again.
    if (static_cast<int>(r.entries.size()) >= kMaxRecordEntries || b.dice.standIn()) {
        // Reaching kMaxRecordEntries marks the record cut and drops this entry; every later push
        // meets the same full table and is dropped too.
        r.cut = true;
        return;
    }
    // The hash is taken at the moment of pushing, so it reflects the state the caller has reached
    // when the entry is recorded.
    e.hash = Hash32(b);
    r.entries.push_back(e);
}

// The rest of an order whose kind byte has been read.
bool ReadOrder(ByteReader& r, int what, Order& o)
{
    const int side = ReadByte(r);
    const int unit = ReadInt16(r);
    const int cell = ReadInt16(r);
    const int target = ReadInt16(r);
    const int area = ReadByte(r);
    const int minColumn = ReadInt16(r);
    const int computer = ReadByte(r);
    // All fields are read before any is checked, so a damaged order is still consumed whole. Only
    // kind, side, area and the computer flag are checked here; unit, cell, target and minColumn
    // pass on as read.
    if (r.ranShort() || what < static_cast<int>(OrderKind::Move) || what > static_cast<int>(OrderKind::Withdraw) ||
        (side != 1 && side != 2) || area < 0 || area > 4 || computer < 0 || computer > 1)
        return false;
    o.what = static_cast<OrderKind>(what);
    o.side = side;
    o.unit = unit;
    o.cell = cell;
    o.target = target;
    o.area = static_cast<Area>(area);
    o.minColumn = minColumn;
    o.computer = computer == 1;
    return true;
}

void WriteOrder(ByteWriter& w, const Order& o)
{
    // An order takes 12 bytes: kind, side, area and computer flag one byte each, and unit, cell,
    // target and minColumn two each. With the 4-byte hash, an order entry is 16 bytes.
    WriteByte(w, static_cast<int>(o.what));
    WriteByte(w, o.side);
    WriteInt16(w, o.unit);
    WriteInt16(w, o.cell);
    WriteInt16(w, o.target);
    WriteByte(w, static_cast<int>(o.area));
    WriteInt16(w, o.minColumn);
    WriteByte(w, o.computer ? 1 : 0);
}

std::string UnitName(const BattleState& b, int u)
{
    // An index outside the units gives plain "unit 7". A valid one gives the name converted from
    // code page 1252 to UTF-8, as in "Guard" (unit 7).
    if (!ValidUnit(b, u))
        return "unit " + std::to_string(u);
    return "\"" + Cp1252ToUtf8(b.units[u].name) + "\" (unit " + std::to_string(u) + ")";
}

// The order as the command panel names it.
const char* Caption(OrderKind k)
{
    // Single and group fire share one caption, as do close combat and group attack. A value
    // outside the enum falls through to "Order".
    switch (k) {
    case OrderKind::Move: return "Move";
    case OrderKind::Fire: return "Ranged Fire";
    case OrderKind::CloseCombat: return "Attack";
    case OrderKind::Advance: return "Advance";
    case OrderKind::Retreat: return "Retreat";
    case OrderKind::GroupFire: return "Ranged Fire";
    case OrderKind::GroupAttack: return "Attack";
    case OrderKind::Rally: return "Rally";
    case OrderKind::Reform: return "Reform";
    case OrderKind::Resupply: return "ReSupply";
    case OrderKind::Reinforce: return "Reinforce";
    case OrderKind::Entrench: return "Fortify Position";
    case OrderKind::Sharpshoot: return "Sharp Shoot";
    case OrderKind::Withdraw: return "Withdraw from Battle";
    }
    return "Order";
}

} // namespace

int BattleRecord::orderCount() const
{
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [](const RecordEntry& e) { return e.isOrder(); }));
}

void BeginBattleRecord(BattleState& b)
{
    // Everything but `wanted` is reset, so a record never carries entries or a start over from an
    // earlier game.
    BattleRecord& r = b.record;
    const bool wanted = r.wanted;
    r = BattleRecord();
    r.wanted = wanted;
    // Dice a test has put in the game's place cannot be dealt again from a
    // seed: such a game keeps no record.
    if (!wanted || b.dice.standIn())
        return;
    r.start = RecordStart::Battle;
    // The seed and the number of draws already taken fix the dice state at the start, from which
    // the same sequence can be dealt again.
    r.seed = b.dice.own().seed();
    r.draws = b.dice.own().draws();
    r.randomCmndPts = b.randomCmndPts;
    r.fogOfWar = b.fogOfWar;
    r.visibility = b.visibility;
    r.weather = b.weather;
}

void RecordFirstSegmentBegun(BattleState& b)
{
    BattleRecord& r = b.record;
    // Only a call made before any entry is pushed sets startHash, and only for a record that
    // starts from a battle.
    if (r.recording() && r.start == RecordStart::Battle && r.entries.empty())
        r.startHash = Hash32(b);
}

void BeginSavedGameRecord(BattleState& b, Bytes savedGame)
{
    BattleRecord& r = b.record;
    const bool wanted = r.wanted;
    r = BattleRecord();
    r.wanted = wanted;
    // A saved game larger than kMaxRecordStartBytes leaves the record reset, with no start.
    if (!wanted || savedGame.size() > kMaxRecordStartBytes)
        return;
    r.start = RecordStart::SavedGame;
    r.startGame = std::move(savedGame);
}

void RecordOrder(BattleState& b, const Order& order)
{
    if (!b.record.recording())
        return;
    RecordEntry e;
    e.order = order;
    Push(b, e);
}

void RecordSegmentEnd(BattleState& b)
{
    if (!b.record.recording())
        return;
    RecordEntry e;
    e.kind = EntryKind::SegmentEnd;
    // The segment end keeps the random-command-points setting in force at that moment.
    e.randomCmndPts = b.randomCmndPts;
    Push(b, e);
}

void RecordResumed(BattleState& b)
{
    if (!b.record.recording())
        return;
    RecordEntry e;
    e.kind = EntryKind::Resumed;
    Push(b, e);
}

void WriteBattleRecord(ByteWriter& w, const BattleRecord& record)
{
    // Format 2 is chosen only for a battle start with fog, visibility or weather non-zero.
    // Otherwise format 1 is written, and a reader leaves those three at their defaults.
    const bool weather = record.start == RecordStart::Battle &&
                         (record.fogOfWar != 0 || record.visibility != 0 || record.weather != 0);
    WriteByte(w, weather ? kRecordFormatWithWeather : kRecordFormat);
    WriteByte(w, static_cast<int>(record.start));
    // A battle start is laid out as seed 8 bytes, draws 8, random flag 1 and start hash 4, then
    // the three weather bytes in format 2. A saved-game start is a 4-byte length followed by the
    // game's bytes.
    if (record.start == RecordStart::Battle) {
        WriteUint64(w, record.seed);
        WriteUint64(w, record.draws);
        WriteByte(w, record.randomCmndPts ? 1 : 0);
        WriteUint32(w, record.startHash);
        if (weather)
            for (int v : {record.fogOfWar, record.visibility, record.weather})
                WriteByte(w, v);
    } else if (record.start == RecordStart::SavedGame) {
        WriteUint32(w, static_cast<std::uint32_t>(record.startGame.size()));
        w.bytes.insert(w.bytes.end(), record.startGame.begin(), record.startGame.end());
    }
    WriteByte(w, record.cut ? 1 : 0);
    WriteUint32(w, static_cast<std::uint32_t>(record.entries.size()));
    for (const RecordEntry& e : record.entries)
        WriteRecordEntry(w, e);
}

void WriteRecordEntry(ByteWriter& w, const RecordEntry& e)
{
    // Segment ends and resumed marks use the first-byte values 0 and 255, outside the order kinds,
    // followed by a flag byte. With the hash, each takes the 6 bytes of kMinEntryBytes.
    switch (e.kind) {
    case EntryKind::SegmentEnd:
        WriteByte(w, kSegmentEndByte);
        WriteByte(w, e.randomCmndPts ? 1 : 0);
        break;
    case EntryKind::Resumed:
        WriteByte(w, kResumedByte);
        WriteByte(w, 0);
        break;
    case EntryKind::Order: WriteOrder(w, e.order); break;
    }
    WriteUint32(w, e.hash);
}

EntryRead ReadRecordEntry(ByteReader& r, RecordEntry& e)
{
    e = RecordEntry();
    const int kind = ReadByte(r);
    if (r.ranShort())
        return EntryRead::Short;
    if (kind == kSegmentEndByte || kind == kResumedByte) {
        e.kind = kind == kSegmentEndByte ? EntryKind::SegmentEnd : EntryKind::Resumed;
        const int flag = ReadByte(r);
        if (r.ranShort())
            return EntryRead::Short;
        // A segment end's flag must be 0 or 1 and a resumed mark's must be 0. Any other value
        // makes the entry damaged rather than short.
        if (flag > 1 || (e.kind == EntryKind::Resumed && flag != 0))
            return EntryRead::Damaged;
        e.randomCmndPts = flag == 1;
    } else if (!ReadOrder(r, kind, e.order)) {
        // An order that fails to read is short when the data ran out, and damaged otherwise.
        return r.ranShort() ? EntryRead::Short : EntryRead::Damaged;
    }
    e.hash = ReadUint32(r);
    return r.ranShort() ? EntryRead::Short : EntryRead::Ok;
}

bool ReadBattleRecord(ByteReader& r, BattleRecord& record, std::string& why)
{
    // The output record is cleared at once and filled from `in` only at the end, so any failure
    // leaves an empty record and a reason in `why`.
    record = BattleRecord();
    auto fail = [&](const std::string& text) {
        record = BattleRecord();
        why = text;
        return false;
    };
    const int format = ReadByte(r);
    if (r.ranShort())
        return fail("the record is cut short");
    if (format != kRecordFormat && format != kRecordFormatWithWeather)
        return fail("the record was written by another version of the game (record format " +
                    std::to_string(format) + ")");
    BattleRecord in;
    const int start = ReadByte(r);
    if (start == static_cast<int>(RecordStart::Battle)) {
        in.start = RecordStart::Battle;
        in.seed = ReadUint64(r);
        in.draws = ReadUint64(r);
        const int random = ReadByte(r);
        in.startHash = ReadUint32(r);
        if (r.ranShort())
            return fail("the record is cut short");
        if (random > 1)
            return fail("the record's start is damaged");
        in.randomCmndPts = random == 1;
        if (format == kRecordFormatWithWeather) {
            in.fogOfWar = ReadByte(r);
            in.visibility = ReadByte(r);
            in.weather = ReadByte(r);
            if (r.ranShort())
                return fail("the record is cut short");
            // Fog and visibility must be 0 or 1, and weather at most 5.
            if (in.fogOfWar > 1 || in.visibility > 1 || in.weather > 5)
                return fail("the record's start is damaged");
        }
    } else if (start == static_cast<int>(RecordStart::SavedGame)) {
        in.start = RecordStart::SavedGame;
        const std::uint32_t size = ReadUint32(r);
        // The length is checked against both the limit and the bytes left before anything is
        // reserved.
        if (r.ranShort() || size > kMaxRecordStartBytes || size > r.remaining())
            return fail("the record's starting game is damaged");
        in.startGame.reserve(size);
        for (std::uint32_t i = 0; i < size; ++i)
            in.startGame.push_back(static_cast<unsigned char>(r.Next()));
    } else {
        return fail("the record's start is damaged");
    }
    const int cut = ReadByte(r);
    const std::uint32_t count = ReadUint32(r);
    if (r.ranShort() || cut > 1)
        return fail("the record is cut short");
    // Each entry takes at least 6 bytes, so with 600 bytes left a count above 100 cannot be true
    // and is refused before anything is reserved.
    if (count > static_cast<std::uint32_t>(kMaxRecordEntries) || count > r.remaining() / kMinEntryBytes)
        return fail("the record claims " + std::to_string(count) + " entries, more than it holds");
    in.cut = cut == 1;
    in.entries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        RecordEntry e;
        switch (ReadRecordEntry(r, e)) {
        case EntryRead::Ok: break;
        case EntryRead::Short: return fail("the record is cut short");
        case EntryRead::Damaged: return fail("entry " + std::to_string(i + 1) + " of the record is damaged");
        }
        in.entries.push_back(e);
    }
    record = std::move(in);
    return true;
}

std::string DescribeEntry(const BattleState& b, const RecordEntry& e, int turn, int activeSide)
{
    const std::string when = "turn " + std::to_string(turn) + ", ";
    if (e.kind == EntryKind::SegmentEnd) {
        // A segment end stores no side, so the caller's active side names it; any side other than
        // 2 is read as 1.
        const int side = activeSide == 2 ? 2 : 1;
        return when + "end of the " + Cp1252ToUtf8(b.sideName[side]) + " segment";
    }
    if (e.kind == EntryKind::Resumed)
        return when + "the saved game opened again";
    const Order& o = e.order;
    const int side = o.side == 2 ? 2 : 1;
    std::string text = when + Cp1252ToUtf8(b.sideName[side]) + ": " + Caption(o.what);
    // Area orders name their area code, a move names the destination cell, and fire and close
    // combat name the target unit. All other orders name only the acting unit.
    switch (o.what) {
    case OrderKind::Advance:
    case OrderKind::Retreat:
    case OrderKind::GroupFire:
    case OrderKind::GroupAttack: return text + " " + AreaCodeOf(o.area);
    case OrderKind::Move: return text + " " + UnitName(b, o.unit) + " to cell " + std::to_string(o.cell);
    case OrderKind::Fire:
    case OrderKind::CloseCombat: return text + " " + UnitName(b, o.unit) + " at " + UnitName(b, o.target);
    default: return text + " " + UnitName(b, o.unit);
    }
}

} // namespace cb
