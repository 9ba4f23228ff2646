/*
 * Writes and reads the turn files of a game played by e-mail, and checks an arriving file before
 * the game goes on from it. A file carries the saved game, a password lock per side and a chain of
 * links. Each link hashes the previous link's digest, the game id, its number, the side to move
 * and the record cut to its entry count. MakeTurnFile adds a link and the saved game.
 * CheckTurnFile sets the file's chain against the player's local copy, hashes every link again
 * over the saved game's own record, and then replays that record through CheckSavedGameRecord. A
 * LocalTurnCopy wraps the last file the player holds with their side, their lock and whether they
 * sent it.
 */
#include "play/turn_file.h"

#include "game/battle_record.h"
#include "game/saved_game.h"
#include "play/record_check.h"

#include <algorithm>

#ifndef CB_PROGRAM_VERSION
// Without a version from the build, files carry "0".
#define CB_PROGRAM_VERSION "0"
#endif

namespace cb {

namespace {

constexpr char kMagic[] = "CVNTURN"; // and its NUL: eight bytes
// It is as long as kMagic, so the first eight bytes tell the two kinds of file apart.
constexpr char kLocalMagic[] = "CVNMINE";
// Rounds of the password digest: slow enough that guessing a password from a
// stolen turn file costs something, quick enough not to be noticed.
constexpr int kPasswordRounds = 20000;

// Appends raw bytes with no length before them; the reader must know the count.
void WriteBytes(ByteWriter& w, const unsigned char* p, std::size_t n) { w.bytes.insert(w.bytes.end(), p, p + n); }

// Fills all N bytes and fails at the first byte ReadByte cannot give (a negative value), leaving
// `out` partly filled.
template <std::size_t N>
bool ReadBytes(ByteReader& r, std::array<unsigned char, N>& out)
{
    for (auto& c : out) {
        const int v = ReadByte(r);
        if (v < 0)
            return false;
        c = static_cast<unsigned char>(v);
    }
    return true;
}

// One flag byte, then the salt and digest only for a set lock, so an unset lock takes a single
// byte.
void WriteLock(ByteWriter& w, const PasswordLock& l)
{
    WriteByte(w, l.set ? 1 : 0);
    if (l.set) {
        WriteBytes(w, l.salt.data(), l.salt.size());
        WriteBytes(w, l.digest.data(), l.digest.size());
    }
}

bool ReadLock(ByteReader& r, PasswordLock& l)
{
    const int set = ReadByte(r);
    // A flag other than 0 or 1 makes the file damaged.
    if (set != 0 && set != 1)
        return false;
    // The lock is reset first, so an unset lock keeps nothing from before.
    l = PasswordLock();
    l.set = set == 1;
    return !l.set || (ReadBytes(r, l.salt) && ReadBytes(r, l.digest));
}

bool ValidSide(int s) { return s == 1 || s == 2; }

// Replaces slashes, backslashes, colons and control characters with '-', so a title cannot lead
// the name into another folder. For example, "A/B: C" gives "A-B- C".
std::string SafeFilePart(const std::string& s)
{
    std::string out;
    for (char c : s)
        out += (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32) ? '-' : c;
    return out;
}

} // namespace

// The first hash covers salt and password. Each later round hashes the last digest and then the
// salt, kPasswordRounds hashes in all. The same salt and password always give the same digest, and
// Unlocks relies on that.
PasswordLock MakePasswordLock(const std::string& password, const std::array<unsigned char, 16>& salt)
{
    PasswordLock l;
    l.set = true;
    l.salt = salt;
    Sha256 first;
    first.Add(salt.data(), salt.size());
    first.Add(password);
    Digest256 d = first.Finish();
    for (int i = 1; i < kPasswordRounds; ++i) {
        Sha256 s;
        s.Add(d.data(), d.size());
        s.Add(salt.data(), salt.size());
        d = s.Finish();
    }
    l.digest = d;
    return l;
}

// An unset lock opens with any password.
bool Unlocks(const PasswordLock& lock, const std::string& password)
{
    if (!lock.set)
        return true;
    const PasswordLock tried = MakePasswordLock(password, lock.salt);
    // Every byte difference is ORed together instead of stopping at the first difference, so the
    // loop always runs over the whole digest.
    unsigned char diff = 0;
    for (std::size_t i = 0; i < tried.digest.size(); ++i)
        diff |= static_cast<unsigned char>(tried.digest[i] ^ lock.digest[i]);
    return diff == 0;
}

// The layout is: magic, format, version, game id, title, turn, side to move, sender, both locks,
// then the link count and each link (entries, side, 32-byte digest), and last the saved game's
// length and bytes. DecodeTurnFile reads in this same order.
Bytes EncodeTurnFile(const TurnFile& f)
{
    ByteWriter w;
    WriteBytes(w, reinterpret_cast<const unsigned char*>(kMagic), sizeof kMagic);
    WriteInt16(w, f.format);
    WriteString(w, f.programVersion);
    WriteUint64(w, f.gameId);
    WriteString(w, f.battleTitle);
    WriteInt16(w, f.turn);
    WriteByte(w, f.sideToMove);
    WriteByte(w, f.senderSide);
    WriteLock(w, f.locks[0]);
    WriteLock(w, f.locks[1]);
    WriteUint32(w, static_cast<std::uint32_t>(f.chain.size()));
    for (const TurnLink& l : f.chain) {
        WriteUint32(w, static_cast<std::uint32_t>(l.entries));
        WriteByte(w, l.sideToMove);
        WriteBytes(w, l.digest.data(), l.digest.size());
    }
    WriteUint32(w, static_cast<std::uint32_t>(f.savedGame.size()));
    WriteBytes(w, f.savedGame.data(), f.savedGame.size());
    return std::move(w.bytes);
}

TurnFileFault DecodeTurnFile(const Bytes& bytes, TurnFile& out)
{
    // out is reset first, so on any fault the caller sees an empty file. The exception is Newer,
    // which fills in the format and version.
    out = TurnFile();
    if (bytes.size() < sizeof kMagic || !std::equal(kMagic, kMagic + sizeof kMagic, bytes.begin()))
        return TurnFileFault::NotATurnFile;
    // The size limit is checked after the magic, so a file of another kind reports NotATurnFile
    // whatever its size.
    if (bytes.size() > kMaxTurnFileBytes)
        return TurnFileFault::Damaged;
    ByteReader r(bytes.data() + sizeof kMagic, bytes.size() - sizeof kMagic);
    TurnFile f;
    f.format = ReadInt16(r);
    f.programVersion = ReadString(r, 64);
    if (r.ranShort() || f.format < 1)
        return TurnFileFault::Damaged;
    // A later format may lay its parts out otherwise: nothing after the
    // version is read.
    if (f.format > kTurnFileFormat) {
        out.format = f.format;
        out.programVersion = f.programVersion;
        return TurnFileFault::Newer;
    }
    f.gameId = ReadUint64(r);
    f.battleTitle = ReadString(r, 200);
    f.turn = ReadInt16(r);
    f.sideToMove = ReadByte(r);
    f.senderSide = ReadByte(r);
    if (!ReadLock(r, f.locks[0]) || !ReadLock(r, f.locks[1]))
        return TurnFileFault::Damaged;
    const std::uint32_t links = ReadUint32(r);
    // Each link takes 37 bytes: the count cannot promise more than is there.
    if (r.ranShort() || links < 1 || links > kMaxTurnLinks || links > r.remaining() / 37)
        return TurnFileFault::Damaged;
    f.chain.resize(links);
    for (TurnLink& l : f.chain) {
        const std::uint32_t entries = ReadUint32(r);
        if (entries > static_cast<std::uint32_t>(kMaxRecordEntries))
            return TurnFileFault::Damaged;
        l.entries = static_cast<int>(entries);
        l.sideToMove = ReadByte(r);
        if (!ReadBytes(r, l.digest))
            return TurnFileFault::Damaged;
    }
    const std::uint32_t size = ReadUint32(r);
    // The saved game must fill exactly the rest of the file: a missing or extra byte means damage.
    // So it starts `size` bytes from the end.
    if (r.ranShort() || size != r.remaining())
        return TurnFileFault::Damaged;
    const std::size_t at = bytes.size() - size;
    f.savedGame.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
    // The turn and both sides are checked only after everything has been read.
    if (f.turn < 0 || !ValidSide(f.sideToMove) || !ValidSide(f.senderSide))
        return TurnFileFault::Damaged;
    out = std::move(f);
    return TurnFileFault::None;
}

// Because each link hashes the digest before it, a change to an earlier link, or to the record it
// covers, changes every later digest. The record is cut to `entries`, clamped to its size. For
// example, 50 of a 40-entry record hashes all 40.
Digest256 TurnLinkDigest(const Digest256* previous, std::uint64_t gameId, int number, int sideToMove,
                         const BattleRecord& record, int entries)
{
    Sha256 s;
    s.Add(std::string("Corvane Battles turn link"));
    if (previous)
        s.Add(previous->data(), previous->size());
    s.AddUint64(gameId);
    s.AddUint64(static_cast<std::uint64_t>(number));
    s.AddUint64(static_cast<std::uint64_t>(sideToMove));
    BattleRecord part = record;
    part.entries.resize(static_cast<std::size_t>(std::clamp(entries, 0, static_cast<int>(record.entries.size()))));
    ByteWriter w;
    WriteBattleRecord(w, part);
    s.Add(w.bytes.data(), w.bytes.size());
    return s.Finish();
}

// The local copy is its own magic, the player's side, the sent flag and their lock, then the whole
// turn file as EncodeTurnFile writes it.
Bytes EncodeLocalTurnCopy(const LocalTurnCopy& c)
{
    ByteWriter w;
    WriteBytes(w, reinterpret_cast<const unsigned char*>(kLocalMagic), sizeof kLocalMagic);
    WriteByte(w, c.mySide);
    WriteByte(w, c.sent ? 1 : 0);
    WriteLock(w, c.myLock);
    const Bytes file = EncodeTurnFile(c.file);
    WriteBytes(w, file.data(), file.size());
    return std::move(w.bytes);
}

bool DecodeLocalTurnCopy(const Bytes& bytes, LocalTurnCopy& c)
{
    c = LocalTurnCopy();
    if (bytes.size() < sizeof kLocalMagic || !std::equal(kLocalMagic, kLocalMagic + sizeof kLocalMagic, bytes.begin()))
        return false;
    ByteReader rd(bytes.data() + sizeof kLocalMagic, bytes.size() - sizeof kLocalMagic);
    LocalTurnCopy r;
    r.mySide = ReadByte(rd);
    // Any byte other than 1 reads as not sent rather than as damage.
    r.sent = ReadByte(rd) == 1;
    if (!ValidSide(r.mySide) || !ReadLock(rd, r.myLock) || rd.ranShort())
        return false;
    // Everything not yet read is the turn file.
    const Bytes file(bytes.end() - static_cast<std::ptrdiff_t>(rd.remaining()), bytes.end());
    if (DecodeTurnFile(file, r.file) != TurnFileFault::None)
        return false;
    c = std::move(r);
    return true;
}

bool MakeTurnFile(const BattleState& b, const LocalTurnCopy* local, int mySide, std::uint64_t gameId,
                  const PasswordLock& myLock, TurnFile& out, std::string& why)
{
    if (!b.record.recording()) {
        why = "The game's record was not kept whole, so the game cannot go on by e-mail.";
        return false;
    }
    if (!ValidSide(mySide) || !ValidSide(b.activeSide)) {
        why = "The game has no side to move.";
        return false;
    }
    TurnFile f;
    // Going on from the local copy keeps its game id, its locks and its chain. Without a local
    // copy this is the first file, under `gameId`.
    if (local) {
        f = local->file;
    } else {
        f.gameId = gameId;
    }
    f.format = kTurnFileFormat;
    f.programVersion = CB_PROGRAM_VERSION;
    f.battleTitle = b.battleName;
    f.turn = b.turn;
    f.sideToMove = b.activeSide;
    f.senderSide = mySide;
    // The sender's lock is stored only into an empty slot, so a lock already in the file is never
    // replaced.
    if (!f.locks[mySide - 1].set)
        f.locks[mySide - 1] = myLock;
    const int entries = static_cast<int>(b.record.entries.size());
    // The new link is numbered one past the file's number, and it covers the whole record as it
    // now stands.
    const int number = f.number() + 1;
    if (number > kMaxTurnLinks) {
        why = "The game has reached the most turn files a game can have.";
        return false;
    }
    TurnLink link;
    link.entries = entries;
    link.sideToMove = b.activeSide;
    link.digest = TurnLinkDigest(f.chain.empty() ? nullptr : &f.chain.back().digest, f.gameId, number,
                                 b.activeSide, b.record, entries);
    f.chain.push_back(link);
    f.savedGame = EncodeSavedGame(b);
    out = std::move(f);
    return true;
}

std::string TurnVerdictText(TurnVerdict v, const TurnFile& f, const LocalTurnCopy* local)
{
    switch (v) {
    case TurnVerdict::Accepted: return std::string();
    case TurnVerdict::NotATurnFile: return "This file is not a turn file of Corvane Battles, or it is damaged.";
    case TurnVerdict::Newer:
        // When the version string is empty, the format number stands in its place.
        return "This turn file was written by a newer version of Corvane Battles (" +
               (f.programVersion.empty() ? std::string("format ") + std::to_string(f.format) : f.programVersion) +
               ") than this one (" CB_PROGRAM_VERSION "). Update the game to open it.";
    case TurnVerdict::Changed: return "This turn file was changed after it was sent.";
    case TurnVerdict::AlreadyPlayed:
        return "This turn has already been played: turn file " + std::to_string(f.number()) +
               " of this game was opened before.";
    case TurnVerdict::Missing:
        return "A turn file is missing: this is turn file " + std::to_string(f.number()) +
               " of the game, and the last one you have is turn file " +
               std::to_string(local ? local->file.number() : 0) + ". Ask your opponent for the ones in between.";
    case TurnVerdict::OwnFile: return "This is the turn file you sent. Wait for your opponent's reply.";
    case TurnVerdict::OtherGame:
        return "This turn file is from another game: you have no part in this game of " + f.battleTitle + ".";
    case TurnVerdict::BattleDiffers:
        return "Your copy of the battle " + f.battleTitle +
               " differs from your opponent's, so the game cannot be played on from this turn file.";
    }
    return std::string();
}

TurnCheck CheckTurnFile(const BattleState& battle, const TurnFile& f, const LocalTurnCopy* local)
{
    TurnCheck out;
    // Sets the verdict and its message and returns a copy of out.
    auto verdict = [&](TurnVerdict v) {
        out.verdict = v;
        out.message = TurnVerdictText(v, f, local);
        return out;
    };
    if (local && local->file.gameId != f.gameId)
        return verdict(TurnVerdict::OtherGame);
    const int n = f.number();
    if (local) {
        const LocalTurnCopy& l = *local;
        const int m = l.file.number();
        const auto& mine = l.file.chain;
        // When the file is no newer (n <= m), all its links but the last must equal the local
        // ones. When it is newer, the local chain must begin the file's. For example, with m = 3
        // and n = 4, the file's first three links must be the local three.
        const bool samePast = n <= m ? std::equal(f.chain.begin(), f.chain.end() - 1, mine.begin())
                                     : std::equal(mine.begin(), mine.end(), f.chain.begin());
        if (!samePast)
            return verdict(TurnVerdict::Changed);
        // The same last link, with the player to move and no reply sent: the player is reopening
        // it, so it goes on to the checks below. The same link already answered is the player's
        // own file. Any other older or equal file was played before, and a file more than one
        // ahead means files are missing. Otherwise only n == m + 1 goes on.
        if (n == m && f.chain.back() == mine.back() && f.sideToMove == l.mySide && !l.sent) {
            // The file the player opened and has not answered yet: opened again.
        } else if (n == m && f.chain.back() == mine.back() && l.sent) {
            return verdict(TurnVerdict::OwnFile);
        } else if (n <= m) {
            return verdict(TurnVerdict::AlreadyPlayed);
        } else if (n > m + 1) {
            return verdict(TurnVerdict::Missing);
        }
        // Written by the opponent (for this player's segment, unless the
        // battle is over: that is seen in the game below).
        if (f.senderSide == l.mySide)
            return verdict(TurnVerdict::Changed);
        // Neither side's password may change once set; the player's own is
        // the one they keep.
        for (int s = 0; s < 2; ++s)
            if ((l.file.locks[s].set || s == l.mySide - 1) && !(f.locks[s] == l.file.locks[s]))
                return verdict(TurnVerdict::Changed);
        out.mySide = l.mySide;
        // The entries the player has already seen, as the last link they hold covers them.
        out.seenEntries = mine.back().entries;
    } else {
        // Only the first turn file of a game opens a game the player has no
        // copy of: it makes them the side it hands the segment to.
        if (n != 1)
            return verdict(TurnVerdict::OtherGame);
        // A first file must not lock the receiver's side, and it cannot come from the side it
        // hands the segment to.
        if (f.locks[f.sideToMove - 1].set || f.senderSide == f.sideToMove)
            return verdict(TurnVerdict::Changed);
        out.mySide = f.sideToMove;
        out.seenEntries = 0;
    }

    // The game inside: an e-mail game of this battle, with the next segment
    // the one the file names, and a chain over its own record.
    BattleState saved = battle;
    std::string recordProblem;
    // The saved game must decode with a whole record.
    if (!DecodeSavedGame(f.savedGame, saved, &recordProblem) || !recordProblem.empty())
        return verdict(TurnVerdict::Changed);
    const BattleRecord& record = saved.record;
    // It must be an e-mail game at the file's turn and side, with a record begun from the battle
    // and still being kept.
    if (saved.emailGame != 1 || saved.activeSide != f.sideToMove || saved.turn != f.turn ||
        record.start != RecordStart::Battle || !record.recording())
        return verdict(TurnVerdict::Changed);
    const int total = static_cast<int>(record.entries.size());
    int before = 0;
    // Each link is hashed again over the saved game's own record. Entry counts may never fall nor
    // pass the total, as with links at 12, 30 and 45 over 45 entries.
    for (int i = 0; i < n; ++i) {
        const TurnLink& l = f.chain[static_cast<std::size_t>(i)];
        if (l.entries < before || l.entries > total || !ValidSide(l.sideToMove) ||
            l.digest != TurnLinkDigest(i == 0 ? nullptr : &f.chain[static_cast<std::size_t>(i - 1)].digest, f.gameId,
                                       i + 1, l.sideToMove, record, l.entries))
            return verdict(TurnVerdict::Changed);
        before = l.entries;
    }
    // The last link covers the whole record with the file's side to move.
    if (f.chain.back().entries != total || f.chain.back().sideToMove != f.sideToMove)
        return verdict(TurnVerdict::Changed);
    if (out.seenEntries > total)
        return verdict(TurnVerdict::Changed);

    // Every order played again from the battle file, checked as a click is,
    // ending in the very game the file holds.
    const RecordCheck check = CheckSavedGameRecord(battle, f.savedGame);
    if (!check.matches) {
        // Only RecordPlayer::Begin's start-hash failure carries this phrase, since the record must
        // begin from the battle.
        if (check.summary.find("battle file has changed") != std::string::npos)
            return verdict(TurnVerdict::BattleDiffers);
        return verdict(TurnVerdict::Changed);
    }
    // A battle still being fought goes on with this player's segment.
    if (!check.over && f.sideToMove != out.mySide)
        return verdict(TurnVerdict::Changed);
    out.verdict = TurnVerdict::Accepted;
    out.message.clear();
    return out;
}

// For example, "Hill 2/3", turn 4 and "North" give "Hill 2-3 - turn 4 - North to move.cbt". An
// empty side name gives "the end".
std::string TurnFileName(const std::string& battleTitle, int turn, const std::string& sideName)
{
    const std::string what = sideName.empty() ? std::string("the end") : SafeFilePart(sideName) + " to move";
    return SafeFilePart(battleTitle) + " - turn " + std::to_string(turn) + " - " + what + ".cbt";
}

} // namespace cb
