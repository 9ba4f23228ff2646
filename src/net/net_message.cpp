/*
 * Turns NetMessage values into length-prefixed frames and back, and cuts frames out of a stream of
 * bytes. EncodeNetMessage writes a zero length, the protocol version, the type byte and that
 * type's body, then patches the length in. DecodeNetMessage gets the bytes after that length,
 * checks the version and the type, and reads the body with matching helpers in the same order. It
 * refuses any frame with bytes left over. FrameReader sits in front of the decoder: Append buffers
 * what arrives, and Take hands out one whole frame at a time, refusing an oversize length before
 * the body has arrived.
 */
#include "net/net_message.h"

#include <algorithm>

namespace cb {

namespace {

// Appends n raw bytes with no count before them, so the reader must know n in advance, as it does
// for the fixed-size digest.
void WriteBytes(ByteWriter& w, const unsigned char* p, std::size_t n) { w.bytes.insert(w.bytes.end(), p, p + n); }

// Writes the three flags of side 1 and then of side 2, so index 0 of each array is never written;
// then the two percentages and the draw count. ReadCounsel reads them back in the same order.
void WriteCounsel(ByteWriter& w, const ComputerCounsel& c)
{
    for (int s = 1; s <= 2; ++s) {
        WriteByte(w, c.attacking[s]);
        WriteByte(w, c.withdrawing[s]);
        WriteByte(w, c.advanced[s]);
    }
    WriteByte(w, c.pctFire);
    WriteByte(w, c.pctMelee);
    WriteUint64(w, c.draws);
}

bool ReadCounsel(ByteReader& r, ComputerCounsel& c)
{
    for (int s = 1; s <= 2; ++s) {
        const int a = ReadByte(r);
        const int wd = ReadByte(r);
        const int ad = ReadByte(r);
        // Each side's flags must be 0 or 1; any other value refuses the whole counsel before that
        // side's flags are stored.
        if (a < 0 || a > 1 || wd < 0 || wd > 1 || ad < 0 || ad > 1)
            return false;
        c.attacking[s] = a;
        c.withdrawing[s] = wd;
        c.advanced[s] = ad;
    }
    c.pctFire = ReadByte(r);
    c.pctMelee = ReadByte(r);
    c.draws = ReadUint64(r);
    // The percentages are bounded only after every read, so a frame that ends inside the counsel
    // is caught by ranShort as well as by these bounds.
    return !r.ranShort() && c.pctFire <= 100 && c.pctMelee <= 100;
}

// A string of at most `max` bytes; one that runs on is refused, not cut.
bool ReadText(ByteReader& r, std::string& out, std::size_t max)
{
    out = ReadString(r, max + 1);
    return !r.ranShort() && out.size() <= max;
}

void WriteText(ByteWriter& w, const std::string& text, std::size_t max)
{
    // The sender cuts the text to max bytes, so its own text always passes the reader's size test;
    // the cut counts bytes, not characters.
    std::string t = text.substr(0, std::min(text.size(), max));
    // Everything from the first NUL on is dropped, so the string written never carries an embedded
    // zero byte.
    t.erase(std::find(t.begin(), t.end(), '\0'), t.end());
    WriteString(w, t);
}

void WriteEntries(ByteWriter& w, const std::vector<RecordEntry>& entries)
{
    // The count goes first, as 32 bits, so the reader can bound it before it reads any entry.
    WriteUint32(w, static_cast<std::uint32_t>(entries.size()));
    for (const RecordEntry& e : entries)
        WriteRecordEntry(w, e);
}

bool ReadEntries(ByteReader& r, std::vector<RecordEntry>& out, std::size_t max)
{
    const std::uint32_t n = ReadUint32(r);
    // Besides the caller's limit, n may not exceed what the remaining bytes could hold at
    // kMinRecordEntryBytes each, so a forged count cannot make reserve allocate far beyond the
    // frame. For example, with 100 bytes left and a 10-byte minimum, at most 10 entries pass.
    if (r.ranShort() || n > max || n > r.remaining() / kMinRecordEntryBytes)
        return false;
    out.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        RecordEntry e;
        // The first entry that fails to read ends the list; the entries already pushed stay in
        // out.
        if (ReadRecordEntry(r, e) != EntryRead::Ok)
            return false;
        out.push_back(e);
    }
    return true;
}

// Only sides 1 and 2 are accepted as the joiner's side; 0, 3 or a negative value is refused.
bool ValidSide(int s) { return s == 1 || s == 2; }

} // namespace

Bytes EncodeNetMessage(const NetMessage& m)
{
    ByteWriter w;
    WriteUint32(w, 0); // the length, filled in below
    WriteInt16(w, kNetProtocol);
    // The type byte lands at offset 6 of the frame (4 length bytes, then 2 version bytes), which
    // is where FrameReader::Take looks for it.
    WriteByte(w, static_cast<int>(m.type));
    switch (m.type) {
    case NetType::Hello:
        WriteText(w, m.programVersion, 64);
        WriteUint64(w, m.gameId);
        WriteUint32(w, m.entriesHeld);
        WriteUint32(w, m.lastHash);
        break;
    case NetType::Welcome: {
        WriteText(w, m.programVersion, 64);
        WriteUint64(w, m.gameId);
        WriteText(w, m.battleFile, 255);
        WriteText(w, m.battleTitle, 255);
        // The digest is written raw at its fixed size, and the decoder reads the same number of
        // single bytes back.
        WriteBytes(w, m.battleDigest.data(), m.battleDigest.size());
        WriteByte(w, m.joinerSide);
        WriteUint32(w, m.first);
        // The record's start with no entries, then the entries from `first`.
        BattleRecord start = m.record;
        // Clearing the copy's entries lets WriteBattleRecord carry only the start. The decoder
        // requires those entries to be empty and reads the list separately, under its own limit.
        start.entries.clear();
        WriteBattleRecord(w, start);
        // The entries are written whole here; the session's HandleHello has already cut them to
        // those from first on.
        WriteEntries(w, m.record.entries);
        WriteCounsel(w, m.counsel);
        WriteUint64(w, m.stateHash);
        break;
    }
    case NetType::Ready: WriteUint64(w, m.stateHash); break;
    case NetType::Entries:
        WriteUint32(w, m.first);
        WriteCounsel(w, m.counsel);
        WriteByte(w, m.hasHash ? 1 : 0);
        WriteUint64(w, m.stateHash);
        WriteEntries(w, m.entries);
        break;
    case NetType::Chat: WriteText(w, m.text, kMaxChatBytes); break;
    case NetType::Refuse:
    case NetType::Bye:
    case NetType::Differs: WriteText(w, m.text, kMaxNetTextBytes); break;
    }
    // The length counts everything after its own four bytes. For example, a Ready frame of 2
    // version bytes, 1 type byte and an 8-byte hash gets length 11.
    const std::uint32_t n = static_cast<std::uint32_t>(w.bytes.size() - 4);
    // The length is stored high byte first: i = 0 shifts by 24 and i = 3 by 0, matching how Take
    // reassembles it.
    for (int i = 0; i < 4; ++i)
        w.bytes[static_cast<std::size_t>(i)] = static_cast<unsigned char>(n >> (24 - 8 * i));
    return std::move(w.bytes);
}

NetDecode DecodeNetMessage(const unsigned char* data, std::size_t size, NetMessage& out)
{
    // out is reset first and filled only at the end, so a refused frame never leaves a half-read
    // message in it.
    out = NetMessage();
    // data excludes the four length bytes, so these limits apply to the same n that Take checked.
    if (size > kMaxFrameBytes)
        return NetDecode::Damaged;
    ByteReader r(data, size);
    const int version = ReadInt16(r);
    const int type = ReadByte(r);
    if (r.ranShort())
        return NetDecode::Damaged;
    // The version is checked before the type, so a protocol with other types is reported as
    // OtherVersion rather than as damage.
    if (version != kNetProtocol)
        return NetDecode::OtherVersion;
    // A type outside Hello..Differs (1..8) is damage, so the cast below only ever sees a listed
    // value.
    if (type < static_cast<int>(NetType::Hello) || type > static_cast<int>(NetType::Differs))
        return NetDecode::Damaged;
    NetMessage m;
    m.type = static_cast<NetType>(type);
    // Only Welcome may exceed kMaxShortFrameBytes, the same split that Take makes from the type
    // byte.
    if (m.type != NetType::Welcome && size > kMaxShortFrameBytes)
        return NetDecode::Damaged;
    bool ok = true;
    switch (m.type) {
    case NetType::Hello:
        ok = ReadText(r, m.programVersion, 64);
        m.gameId = ReadUint64(r);
        m.entriesHeld = ReadUint32(r);
        m.lastHash = ReadUint32(r);
        ok = ok && m.entriesHeld <= static_cast<std::uint32_t>(kMaxRecordEntries);
        break;
    case NetType::Welcome: {
        // The comma expression reads the game id between the texts within one chain, so a failed
        // text read stops the chain before any later field is read.
        ok = ReadText(r, m.programVersion, 64) && ((m.gameId = ReadUint64(r)), true) &&
             ReadText(r, m.battleFile, 255) && ReadText(r, m.battleTitle, 255);
        if (!ok)
            break;
        // Each digest byte is read on its own and a negative result is stored as 0; a frame that
        // ends here is caught by ranShort just below.
        for (auto& c : m.battleDigest) {
            const int v = ReadByte(r);
            c = static_cast<unsigned char>(v < 0 ? 0 : v);
        }
        m.joinerSide = ReadByte(r);
        m.first = ReadUint32(r);
        std::string why;
        // The record read here must hold no entries and a real start, because its entries follow
        // separately; the reason left in why is not used.
        ok = !r.ranShort() && ValidSide(m.joinerSide) &&
             m.first <= static_cast<std::uint32_t>(kMaxRecordEntries) && ReadBattleRecord(r, m.record, why) &&
             m.record.entries.empty() && m.record.start != RecordStart::None;
        if (!ok)
            break;
        // The entry limit shrinks by first, so first plus the entries received stays within
        // kMaxRecordEntries. first was already bounded above, so the subtraction cannot wrap.
        ok = ReadEntries(r, m.record.entries, static_cast<std::size_t>(kMaxRecordEntries) - m.first) &&
             ReadCounsel(r, m.counsel);
        m.stateHash = ReadUint64(r);
        break;
    }
    case NetType::Ready: m.stateHash = ReadUint64(r); break;
    case NetType::Entries: {
        m.first = ReadUint32(r);
        ok = m.first <= static_cast<std::uint32_t>(kMaxRecordEntries) && ReadCounsel(r, m.counsel);
        // hasHash and the hash are read even after a failed counsel, and ok carries the failure to
        // the end.
        const int hasHash = ReadByte(r);
        m.hasHash = hasHash == 1;
        m.stateHash = ReadUint64(r);
        // An Entries message must carry entries or a hash; an empty one with no hash is refused.
        ok = ok && hasHash >= 0 && hasHash <= 1 && ReadEntries(r, m.entries, kMaxEntriesPerMessage) &&
             (!m.entries.empty() || m.hasHash);
        break;
    }
    case NetType::Chat: ok = ReadText(r, m.text, kMaxChatBytes); break;
    case NetType::Refuse:
    case NetType::Bye:
    case NetType::Differs: ok = ReadText(r, m.text, kMaxNetTextBytes); break;
    }
    // Every byte of the frame belongs to the message.
    if (!ok || r.ranShort() || !r.atEnd())
        return NetDecode::Damaged;
    out = std::move(m);
    return NetDecode::Ok;
}

void FrameReader::Append(const unsigned char* data, std::size_t size)
{
    if (broken_)
        return;
    // Consumed bytes at the front are dropped only once they make up at least half the buffer,
    // which bounds how often each byte is moved. For example, with 100 bytes buffered and pos_ at
    // 60, those 60 are erased before the new bytes are added.
    if (pos_ > 0 && pos_ >= buf_.size() / 2) {
        buf_.erase(buf_.begin(), buf_.begin() + static_cast<std::ptrdiff_t>(pos_));
        pos_ = 0;
    }
    buf_.insert(buf_.end(), data, data + size);
}

FrameReader::Next FrameReader::Take(Bytes& frame)
{
    // Once broken, the reader keeps answering TooLong, and Append ignores any new bytes.
    if (broken_)
        return Next::TooLong;
    const std::size_t have = buf_.size() - pos_;
    // With fewer than the four length bytes nothing can be decided yet.
    if (have < 4)
        return Next::Wait;
    const unsigned char* p = buf_.data() + pos_;
    const std::uint32_t n = (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
                            std::uint32_t(p[3]);
    // Only the game so far may be long; the type byte tells early.
    const bool longKind = have >= 7 && p[6] == static_cast<int>(NetType::Welcome);
    // Before the type byte has arrived (fewer than 7 bytes), only kMaxFrameBytes applies; the
    // short limit is applied on a later call once the type byte is there. Going past either limit
    // empties the buffer and breaks the reader for good.
    if (n > kMaxFrameBytes || (have >= 7 && !longKind && n > kMaxShortFrameBytes)) {
        broken_ = true;
        buf_.clear();
        pos_ = 0;
        return Next::TooLong;
    }
    // have is at least 4 here, so have - 4 cannot wrap.
    if (have - 4 < n)
        return Next::Wait;
    // frame gets only the body after the length, which is what DecodeNetMessage expects.
    frame.assign(p + 4, p + 4 + n);
    pos_ += 4 + n;
    // When everything buffered has been taken, the buffer is emptied outright instead of waiting
    // for Append's compaction.
    if (pos_ == buf_.size()) {
        buf_.clear();
        pos_ = 0;
    }
    return Next::Frame;
}

} // namespace cb
