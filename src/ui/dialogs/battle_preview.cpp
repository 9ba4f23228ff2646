/*
 * Reads only the first bytes of battle files, so the battle list and preview never load a whole
 * file. ReadHead bounds each read. ReadBattleName and DecodeBattlePreview then walk the fields in
 * file order, skipping the ones a preview does not need, so the read order here must match the
 * file layout. ListBattleFiles collects the ".btl" files of a folder.
 */
#include "ui/dialogs/battle_preview.h"

#include "game/battle_state.h"
#include "game/record_io.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace cb {

namespace {

// The head of a file, at most `maxBytes`; false when it cannot be opened.
bool ReadHead(const std::string& path, std::size_t maxBytes, Bytes& out)
{
    // The error_code overloads report failures through ec instead of throwing, so any filesystem
    // error becomes false.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    const auto size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in)
        return false;
    out.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(size, maxBytes)));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // Trimmed to the bytes actually read, so a read that stops early leaves a shorter buffer
    // instead of zero padding.
    out.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
    return true;
}

// Everything up to the end of the history text fits in this many bytes.
constexpr std::size_t kHeadBytes = 4 + (3 + kHistoryLines) * (kMaxStringBytes + 1) + 64;

} // namespace

std::optional<std::string> ReadBattleName(const std::string& path)
{
    Bytes head;
    // Only the 4 bytes of version and revision plus the bound of one string are needed for the
    // name.
    if (!ReadHead(path, 4 + kMaxStringBytes + 1, head))
        return std::nullopt;
    ByteReader r(head);
    ReadInt16(r); // version
    ReadInt16(r); // revision
    return ReadString(r);
}

std::optional<BattlePreview> ReadBattlePreview(const std::string& path)
{
    Bytes head;
    if (!ReadHead(path, kHeadBytes, head))
        return std::nullopt;
    return DecodeBattlePreview(head);
}

std::optional<BattlePreview> DecodeBattlePreview(const Bytes& head)
{
    ByteReader r(head);
    BattlePreview p;
    ReadInt16(r); // version
    ReadInt16(r); // revision
    p.battleName = ReadString(r);
    p.battleIcon = ReadString(r);
    for (int i = 0; i < 16; ++i) // battle length, the three counts, map sides and the per-side settings
        ReadInt16(r);
    p.initiativeSide = ReadInt16(r);
    p.weather = ReadInt16(r);
    for (int s = 1; s <= 2; ++s)
        p.armyBreakPoint[s] = ReadInt16(r);
    for (int s = 1; s <= 2; ++s)
        p.capturesNeeded[s] = ReadInt16(r);
    for (int s = 1; s <= 2; ++s)
        p.sideName[s] = ReadString(r);
    p.history.reserve(kHistoryLines);
    for (int i = 0; i < kHistoryLines; ++i) {
        std::string line = ReadString(r);
        // Each history line is cut to kHistoryLineMax characters.
        if (line.size() > static_cast<std::size_t>(kHistoryLineMax))
            line.resize(kHistoryLineMax);
        p.history.push_back(std::move(line));
    }
    // A head that ran out of bytes anywhere above yields no preview.
    if (r.ranShort())
        return std::nullopt;
    return p;
}

std::vector<std::string> ListBattleFiles(const std::string& folder, std::size_t cap)
{
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return out;
    // Collection stops after cap matches, before sorting. With more files than cap, the
    // directory's iteration order decides which ones are kept.
    for (const fs::directory_iterator end; it != end && out.size() < cap; it.increment(ec)) {
        if (ec)
            break;
        std::error_code fec;
        if (!it->is_regular_file(fec))
            continue;
        std::string ext = it->path().extension().string();
        // The extension is lowercased, so ".BTL" and ".Btl" match as well.
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext == ".btl")
            out.push_back(it->path().string());
    }
    // Paths are returned in plain lexical order.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace cb
