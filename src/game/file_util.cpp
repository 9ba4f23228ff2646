/*
 * Splits path strings into folder, name and extension, and joins folder paths. It also reads whole
 * files up to a size limit and writes files through a temporary file that is renamed over the
 * target. WriteFileAtomically runs WriteTempBeside and then ReplaceFile. Files that must change
 * together use these two halves directly, so all their temporary files can be written before any
 * rename.
 */
#include "game/file_util.h"

#include "game/battle_state.h"

#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <system_error>

namespace cb {

namespace fs = std::filesystem;

static std::size_t NameStart(const std::string& path)
{
    // For "C:\sets\a.sym" this gives 8, so the name is "a.sym" and the folder "C:\sets\".
    const std::size_t p = path.find_last_of("/\\:");
    return p == std::string::npos ? 0 : p + 1;
}

std::string FileNamePart(const std::string& path) { return path.substr(NameStart(path)); }

std::string LocalFileName(const std::string& path)
{
    // Only '/' separates, so "a\b" stays a whole name.
    const std::size_t p = path.find_last_of('/');
    return p == std::string::npos ? path : path.substr(p + 1);
}

std::string FolderPart(const std::string& path) { return path.substr(0, NameStart(path)); }

std::string FileExtension(const std::string& path)
{
    const std::string name = FileNamePart(path);
    // The dot is searched for only in the name part, so "v1.2/file" has no extension and gives "".
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string ChangeFileExtension(const std::string& path, const std::string& ext)
{
    const std::size_t start = NameStart(path);
    const std::size_t dot = path.find_last_of('.');
    // A dot before the name belongs to a folder: "a.b/c" with ".x" gives "a.b/c.x".
    if (dot == std::string::npos || dot < start)
        return path + ext;
    return path.substr(0, dot) + ext;
}

std::string UpperCase(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string JoinPath(const std::string& baseDir, const std::string& folder, const std::string& name)
{
    // ("/g", "scenarios", "a.btl") gives "/g/scenarios/a.btl"; an empty name gives
    // "/g/scenarios/".
    std::string p = baseDir;
    if (!p.empty() && p.back() != '/')
        p += '/';
    p += folder;
    p += '/';
    p += name;
    return p;
}

std::string BasePath(const BattleState& b, const std::string& folder, const std::string& name)
{
    return JoinPath(b.baseDir, folder, name);
}

bool FileExists(const std::string& path)
{
    if (path.empty())
        return false;
    std::error_code ec;
    return fs::is_regular_file(fs::path(path), ec);
}

bool ReadFileBytes(const std::string& path, Bytes& out, std::size_t maxBytes)
{
    // Folders and missing files give false before anything is opened.
    if (!FileExists(path))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    Bytes data;
    char buf[65536];
    while (in) {
        in.read(buf, sizeof buf);
        const std::streamsize got = in.gcount();
        if (got <= 0)
            break;
        // Checked before appending, so a file of exactly maxBytes is read but one byte more fails.
        // `out` is left untouched on every failure.
        if (data.size() + static_cast<std::size_t>(got) > maxBytes)
            return false;
        data.insert(data.end(), buf, buf + got);
    }
    // bad() tells a read error apart from the normal end of the file.
    if (in.bad())
        return false;
    out = std::move(data);
    return true;
}

namespace {

bool WriteAll(int fd, const Bytes& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked for, so the loop continues from `done`. EINTR is
        // retried, and 0 or any other error gives false.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The permissions a new file gets: what a plain create would give under the
// process's umask.
mode_t NewFileMode()
{
    // umask can only be read by setting it, so it is set to 0 and restored at once. A mask of 022
    // gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Everything up to and including the last '/'.
std::string LocalFolder(const std::string& path)
{
    const std::size_t p = path.find_last_of('/');
    return p == std::string::npos ? std::string() : path.substr(0, p + 1);
}

// Makes a rename in `folder` last through a power cut.
void SyncFolder(const std::string& folder)
{
    // Calling fsync on the folder makes the renamed entry itself durable.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

std::string WriteTempBeside(const std::string& path, const Bytes& bytes)
{
    // An empty path, or one ending in '/', names no file.
    if (path.empty() || path.back() == '/')
        return std::string();
    // A name no one else uses, made and opened in one step: a second save
    // or a link left at a fixed name can never be written through.
    // (The name is cut so a long one still leaves room for the suffix.)
    std::string temp = LocalFolder(path) + "." + LocalFileName(path).substr(0, 200) + ".XXXXXX";
    // mkstemp replaces the six X characters and creates the file exclusively, with mode 0600.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return std::string();
    struct stat old {};
    // The permission bits of the file being replaced are kept, including setuid, setgid and
    // sticky; a new file gets the umask default.
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode();
    bool ok = ::fchmod(fd, mode) == 0;
    ok = ok && WriteAll(fd, bytes);
    ok = ok && ::fsync(fd) == 0;
    // close runs even after an earlier failure, so the descriptor never leaks, and its own failure
    // also fails the write.
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(temp.c_str());
        return std::string();
    }
    return temp;
}

bool ReplaceFile(const std::string& temp, const std::string& path)
{
    // The temporary file is in the same folder, so rename swaps the target in one step.
    if (::rename(temp.c_str(), path.c_str()) != 0)
        return false;
    SyncFolder(LocalFolder(path));
    return true;
}

bool WriteFileAtomically(const std::string& path, const Bytes& bytes)
{
    const std::string temp = WriteTempBeside(path, bytes);
    if (temp.empty())
        return false;
    // The complete temporary file is removed when it cannot take the target's place.
    if (!ReplaceFile(temp, path)) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

} // namespace cb
