/*
 * Encodes and decodes uncompressed 24-bit BMP images, and saves a symbol set's three zoom bitmaps
 * and its control file as one all-or-nothing group. WriteFilesTogether works in three passes: it
 * writes every payload to a temporary file beside its target, gives each existing target a second
 * ".bak" name, then renames the temporaries over the targets in list order. If a rename fails, the
 * targets already replaced are put back from their backups, or deleted when they did not exist
 * before. SaveSymbolSetTo lists the bitmaps before the control file and maps the failing index to
 * the header's numbering. SaveSymbolSet turns that number into the game's message, and a
 * RenameStep argument can replace the rename used in the last pass.
 */
#include "editor/symbol_set_save.h"

#include "game/file_util.h"
#include "game/host.h"
#include "game/symbol_files.h"

#include <filesystem>
#include <fstream>

namespace cb
{

namespace fs = std::filesystem;

namespace
{

// Appends the low 16 bits little-endian, low byte first: 0x1234 gives 0x34 then 0x12. Higher bits
// are dropped.
void Put16(Bytes& b, unsigned v)
{
    b.push_back(static_cast<unsigned char>(v & 0xFF));
    b.push_back(static_cast<unsigned char>(v >> 8 & 0xFF));
}

// Two little-endian halves, so 54 is written as 36 00 00 00.
void Put32(Bytes& b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

std::uint32_t Get32(const Bytes& b, std::size_t at)
{
    // The top byte is widened to unsigned 32 bits before its 24-bit shift, so a byte of 0x80 or
    // more does not shift through signed int. The caller must guarantee at + 3 is in range.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

unsigned Get16(const Bytes& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8;
}

// Files being replaced keep a second name (a hard link, or a copy where links
// are not possible) until every new file is in place.
bool KeepOld(const std::string& path, const std::string& backup, bool& existed)
{
    std::error_code ec;
    // Any earlier backup goes first, because create_hard_link fails when its target already
    // exists.
    fs::remove(backup, ec);
    // A path that does not exist needs no backup and counts as kept.
    existed = fs::exists(path, ec);
    if (!existed)
        return true;
    fs::create_hard_link(path, backup, ec);
    if (!ec)
        return true;
    // Where no hard link can be made, a full copy is used instead. Success needs both a true
    // result and no error code.
    return fs::copy_file(path, backup, fs::copy_options::overwrite_existing, ec) && !ec;
}

bool RenameFile(const std::string& from, const std::string& to)
{
    // Adapts ReplaceFile to the RenameStep signature, so it can serve as the default step.
    return ReplaceFile(from, to);
}

} // namespace

Bytes EncodeBmp24(const RgbImage& img)
{
    // Each row is padded to a multiple of 4 bytes. For width 5, 15 bytes round up to 16.
    const std::uint32_t stride = (static_cast<std::uint32_t>(img.width) * 3 + 3) & ~3u;
    const std::uint32_t dataSize = stride * static_cast<std::uint32_t>(img.height);
    Bytes b;
    // 54 is the 14-byte file header plus the 40-byte info header, and it is also the pixel offset
    // written below.
    b.reserve(54 + dataSize);
    b.push_back('B');
    b.push_back('M');
    Put32(b, 54 + dataSize);
    Put32(b, 0);
    Put32(b, 54);
    Put32(b, 40);
    Put32(b, static_cast<std::uint32_t>(img.width));
    // The positive height marks the rows as bottom-up.
    Put32(b, static_cast<std::uint32_t>(img.height));
    Put16(b, 1);
    Put16(b, 24);
    Put32(b, 0);
    Put32(b, dataSize);
    Put32(b, 2835); // 72 dots per inch
    Put32(b, 2835);
    Put32(b, 0);
    Put32(b, 0);
    const std::size_t start = b.size();
    // The zero fill leaves the row padding bytes at 0.
    b.resize(start + dataSize, 0);
    for (int y = 0; y < img.height; ++y) {
        // Image row y is stored at file row height-1-y, because the file is bottom-up.
        unsigned char* row = b.data() + start + static_cast<std::size_t>(img.height - 1 - y) * stride;
        const std::uint32_t* src = img.px.data() + static_cast<std::size_t>(y) * img.width;
        for (int x = 0; x < img.width; ++x) {
            // Bytes go out blue, green, red, taking the pixel's low byte first. DecodeBmp24
            // reassembles them in the same layout.
            row[3 * x] = static_cast<unsigned char>(src[x] & 0xFF);
            row[3 * x + 1] = static_cast<unsigned char>(src[x] >> 8 & 0xFF);
            row[3 * x + 2] = static_cast<unsigned char>(src[x] >> 16 & 0xFF);
        }
    }
    return b;
}

bool DecodeBmp24(const Bytes& bytes, RgbImage& out)
{
    // Both headers must be present before any field below is read.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    const std::uint32_t offset = Get32(bytes, 10), info = Get32(bytes, 14);
    const auto width = static_cast<std::int32_t>(Get32(bytes, 18));
    const auto rawHeight = static_cast<std::int32_t>(Get32(bytes, 22));
    // Info headers longer than 40 bytes are accepted, because the pixels are found through the
    // offset and not after the header.
    if (info < 40 || Get16(bytes, 26) != 1 || Get16(bytes, 28) != 24 || Get32(bytes, 30) != 0)
        return false;
    // A negative height means the rows are stored top-down, so both signs are allowed up to the
    // side limit.
    if (width <= 0 || width > kMaxSymbolBitmapSide || rawHeight == 0 || rawHeight > kMaxSymbolBitmapSide ||
        rawHeight < -kMaxSymbolBitmapSide)
        return false;
    const int height = rawHeight < 0 ? -rawHeight : rawHeight;
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t(3);
    // The offset is checked against the size before the subtraction, so the subtraction cannot
    // wrap.
    if (offset < 54 || offset > bytes.size() || bytes.size() - offset < stride * height)
        return false;
    RgbImage img(width, height);
    for (int y = 0; y < height; ++y) {
        // Top-down files keep row y at y. Bottom-up files hold it at height-1-y.
        const unsigned char* row = bytes.data() + offset + stride * (rawHeight < 0 ? y : height - 1 - y);
        for (int x = 0; x < width; ++x)
            img.set(x, y, Rgb(row[3 * x + 2]) << 16 | Rgb(row[3 * x + 1]) << 8 | row[3 * x]);
    }
    // On every false return, out is left untouched.
    out = std::move(img);
    return true;
}

SymbolSetFiles SymbolSetSaveFiles(const BattleState& b, int which)
{
    SymbolSetFiles f;
    // An edited set is the player's: it goes to the player's folder when the
    // game has one, and is read from there in place of the installed set.
    f.control = SymbolControlWritePath(b, which);
    for (int z = 0; z < 3; ++z)
        f.bitmaps[z] = SymbolBitmapWritePath(b, which, z);
    return f;
}

int WriteFilesTogether(const std::vector<std::pair<std::string, Bytes>>& files, bool* leftAsItWas,
                       const RenameStep& rename)
{
    // An empty step falls back to RenameFile.
    const RenameStep& move = rename ? rename : RenameStep(RenameFile);
    // Set to true before anything else, because each early return below leaves every target as it
    // was.
    if (leftAsItWas)
        *leftAsItWas = true;
    std::error_code ec;
    std::vector<std::string> temps;
    auto dropTemps = [&] {
        for (const std::string& t : temps)
            fs::remove(t, ec);
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        // An empty path counts as a failed write at its index, just like an empty result from
        // WriteTempBeside.
        temps.push_back(files[i].first.empty() ? std::string() : WriteTempBeside(files[i].first, files[i].second));
        if (temps.back().empty()) {
            dropTemps();
            return static_cast<int>(i);
        }
    }
    std::vector<bool> existed(files.size(), false);
    auto backup = [&](std::size_t i) { return files[i].first + ".bak"; };
    for (std::size_t i = 0; i < files.size(); ++i) {
        bool had = false;
        // If a backup fails, the backups made up to and including this index are removed, so no
        // ".bak" is left behind.
        if (!KeepOld(files[i].first, backup(i), had)) {
            for (std::size_t j = 0; j <= i; ++j)
                fs::remove(backup(j), ec);
            dropTemps();
            return static_cast<int>(i);
        }
        existed[i] = had;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Targets are replaced in list order. For a four-file list where the third rename fails,
        // the result is 2.
        if (move(temps[i], files[i].first))
            continue;
        // Put back the files already replaced; the rest were never touched.
        // A backup is dropped only once its file is back: one that could not
        // be put back stays beside the file it belongs to.
        bool restored = true;
        for (std::size_t j = 0; j < i; ++j) {
            std::error_code gone;
            // A target that existed is moved back from its backup. One that did not exist is
            // deleted, and a remove that reports no error counts as already gone.
            if (existed[j] ? move(backup(j), files[j].first) : fs::remove(files[j].first, gone) || !gone)
                continue;
            restored = false;
        }
        // Target i and the later targets were never replaced, so their backups are not needed.
        for (std::size_t j = i; j < files.size(); ++j)
            fs::remove(backup(j), ec);
        // Temporaries before i were consumed by their renames. Only the rest still exist.
        for (std::size_t j = i; j < files.size(); ++j)
            fs::remove(temps[j], ec);
        if (leftAsItWas)
            *leftAsItWas = restored;
        return static_cast<int>(i);
    }
    for (std::size_t i = 0; i < files.size(); ++i)
        fs::remove(backup(i), ec);
    return -1;
}

int SaveSymbolSetTo(const SymbolSet& set, const SetBitmaps& bitmaps, const SymbolSetFiles& files,
                    bool* leftAsItWas, const RenameStep& rename)
{
    // Bitmaps first, the control file last (see the header).
    std::vector<std::pair<std::string, Bytes>> out;
    for (int z = 0; z < 3; ++z)
        out.emplace_back(files.bitmaps[z], EncodeBmp24(bitmaps[z]));
    out.emplace_back(files.control, EncodeSymbolControl(set));
    const int failed = WriteFilesTogether(out, leftAsItWas, rename);
    // The control file is index 3 in the list and becomes 0. Bitmap index z becomes z + 1, so a
    // failure at index 1 (zoom 1) returns 2.
    return failed < 0 ? -1 : (failed == 3 ? 0 : failed + 1);
}

bool SaveSymbolSet(BattleState& b, int which, const SetBitmaps& bitmaps, const RenameStep& rename)
{
    // A which of 1 means the terrain set, and any other value means the unit set.
    const std::string& name = which == 1 ? b.terrainSetName : b.unitSetName;
    if (name.empty())
        return true;
    const SymbolSet& set = SymbolSetOf(b, which);
    // A set with no symbols is refused without a message.
    if (set.symCount() == 0)
        return false;
    const SymbolSetFiles files = SymbolSetSaveFiles(b, which);
    bool leftAsItWas = true;
    const int failed = SaveSymbolSetTo(set, bitmaps, files, &leftAsItWas, rename);
    if (failed < 0)
        return true;
    const std::string what = failed == 0 ? "control file " + FileNamePart(files.control)
                                         : "symbol picture " + FileNamePart(files.bitmaps[failed - 1]);
    // The rollback left some file changed, so the message points the player to the ".bak" copies.
    if (!leftAsItWas) {
        b.host->ShowMessage("Corvane Battles: Could not save the " + what +
                                ", and some files of the set could not be put back as they were: each keeps "
                                "its earlier version beside it, named as the file with \".bak\" added.",
                            "Corvane Battles", MsgKind::Warning);
    } else if (failed == 0) {
        b.host->ShowMessage("Corvane Battles: Could not open symbol set control file for save.",
                            "Corvane Battles", MsgKind::Info);
    } else {
        b.host->ShowMessage("Corvane Battles: Could not save the " + what + ". The set was left as it was.",
                            "Corvane Battles", MsgKind::Warning);
    }
    return false;
}

} // namespace cb
