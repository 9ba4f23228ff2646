#include "game/file_util.h"

#include "game/battle_state.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace cb {

namespace fs = std::filesystem;

static std::size_t NameStart(const std::string& path)
{
    const std::size_t p = path.find_last_of("/\\:");
    return p == std::string::npos ? 0 : p + 1;
}

std::string FileNamePart(const std::string& path) { return path.substr(NameStart(path)); }

std::string FolderPart(const std::string& path) { return path.substr(0, NameStart(path)); }

std::string FileExtension(const std::string& path)
{
    const std::string name = FileNamePart(path);
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string ChangeFileExtension(const std::string& path, const std::string& ext)
{
    const std::size_t start = NameStart(path);
    const std::size_t dot = path.find_last_of('.');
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
        if (data.size() + static_cast<std::size_t>(got) > maxBytes)
            return false;
        data.insert(data.end(), buf, buf + got);
    }
    if (in.bad())
        return false;
    out = std::move(data);
    return true;
}

bool WriteFileAtomically(const std::string& path, const Bytes& bytes)
{
    if (path.empty())
        return false;
    const std::string temp = path + ".tmp";
    std::error_code ec;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    return true;
}

} // namespace cb
