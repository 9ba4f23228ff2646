/*
 * Keeps the recent-games list in a count byte followed by NUL-terminated paths. Reading drops
 * entries beyond the limits and paths whose file is gone. Adding rewrites the whole list and then
 * reads it back, so after a successful add b.recentGames matches the file.
 */
#include "game/recent_games.h"

#include "game/data_paths.h"
#include "game/file_util.h"
#include "game/record_io.h"

namespace cb {

// The list belongs to the player: read and written in the player's folder.
std::string RecentGamesPath(const BattleState& b)
{
    // Falls back to the installed base folder when no player folder is set.
    return JoinPath(b.userDir.empty() ? b.baseDir : b.userDir, kSysDefsDir, "cv_battles.lst");
}

std::vector<std::string> DecodeRecentGames(const Bytes& bytes)
{
    std::vector<std::string> list;
    ByteReader r(bytes);
    // An empty file gives -1, so the loop does not run.
    const int n = ReadByte(r);
    // The list never holds more than five games; a longer list is read no further.
    for (int i = 0; i < n && i < kMaxRecentGames; ++i) {
        const std::string path = ReadString(r);
        if (r.ranShort())
            break;
        // A path that is too long is skipped, but reading goes on with the next entry.
        if (path.size() <= kMaxRecentPathBytes)
            list.push_back(path);
    }
    return list;
}

void ReadRecentGames(BattleState& b)
{
    b.recentGames.clear();
    Bytes bytes;
    // A read that fails, or one over 64 KiB, leaves the list empty.
    if (!ReadFileBytes(RecentGamesPath(b), bytes, 64 * 1024))
        return;
    for (const std::string& path : DecodeRecentGames(bytes))
        if (FileExists(path))
            b.recentGames.push_back(path);
}

bool AddRecentGame(BattleState& b, const std::string& path)
{
    if (path.empty() || path.size() > kMaxRecentPathBytes || path.find('\0') != std::string::npos)
        return false;
    // Works on a copy, so a failed write leaves b.recentGames as it was.
    std::vector<std::string> list = b.recentGames;
    bool present = false;
    for (const std::string& p : list)
        present = present || p == path;
    // A path already listed keeps its place, yet the file is still rewritten.
    if (!present) {
        list.insert(list.begin(), path);
        // Five entries plus a new one make six, and the oldest is dropped.
        if (list.size() > static_cast<std::size_t>(kMaxRecentGames))
            list.resize(kMaxRecentGames);
    }
    ByteWriter w;
    WriteByte(w, static_cast<int>(list.size()));
    for (const std::string& p : list)
        WriteString(w, p);
    WriteFolder(b, kSysDefsDir);
    if (!WriteFileAtomically(RecentGamesPath(b), w.bytes))
        return false;
    // Reading back drops listed games whose file no longer exists.
    ReadRecentGames(b);
    return true;
}

} // namespace cb
