/*
 * Decides where the game's files are read from and where the player's are written. FindGameFolders
 * takes the executable's folder as the data folder when it holds the picture folder. Otherwise, if
 * a share tree lies beside it, that tree becomes the data folder and the player's XDG folder takes
 * every write. For an executable folder, the player's folder is used only when the folder or one
 * of its existing written subfolders cannot be written. The userDir and baseDir a BattleState
 * carries then drive ReadPath, WritePath, ReadFolders and FilesToRead, which look in userDir
 * first, and InProtectedDataFolder. The environment lookup and the write test are passed in as
 * functions so tests can give their own.
 */
#include "game/data_paths.h"

#include "game/battle_state.h"
#include "game/file_util.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace cb {

namespace fs = std::filesystem;

namespace {

// Adds '/' unless the string already ends in one: "game" gives "game/", and an empty string gives
// "/".
std::string WithSlash(std::string dir)
{
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir;
}

bool IsFolder(const fs::path& p)
{
    // The error_code form makes a missing or unreadable path give false instead of throwing.
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// A program folder holds the game's pictures beside the executable.
bool IsProgramFolder(const fs::path& dir) { return IsFolder(dir / kSysImagesDir); }

// The folders the game writes into, below a program folder.
constexpr const char* kWrittenFolders[] = {kSavedGamesDir, kSysDefsDir, kScenariosDir, kSymbolSetsDir};

bool ProgramFolderWritable(const std::string& dir, const WritableTest& writable)
{
    // The folder itself must be writable; a written subfolder that does not exist yet does not
    // count against it.
    if (!writable(dir))
        return false;
    for (const char* sub : kWrittenFolders) {
        const std::string path = JoinPath(dir, sub);
        if (IsFolder(path) && !writable(path))
            return false;
    }
    return true;
}

std::string Canonical(const fs::path& p)
{
    std::error_code ec;
    // Follows links and removes "." and ".." as far as the path exists; when that fails, the path
    // as given is used. Either way the result ends in '/'.
    const fs::path c = fs::weakly_canonical(p, ec);
    return WithSlash((ec ? p : c).string());
}

std::string HomeFolder(const EnvLookup& env)
{
    // HOME counts only when it is absolute; otherwise the password entry of the real user id is
    // used, and /tmp is the last resort.
    const char* home = env("HOME");
    if (home && home[0] == '/')
        return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
        return pw->pw_dir;
    return "/tmp";
}

std::string LowerCase(std::string s)
{
    // Goes through unsigned char so bytes above 127 never reach tolower as negative values.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool StartsWith(const std::string& s, const std::string& prefix)
{
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

// True when `path` is the folder `root` or lies below it, as written (with
// "." and ".." taken out) or with every link followed.
bool Inside(const std::string& root, const std::string& path)
{
    // An empty root or path never counts as inside.
    if (root.empty() || path.empty())
        return false;
    std::error_code ec;
    const fs::path p = fs::absolute(fs::path(path), ec).lexically_normal();
    const fs::path r = fs::absolute(fs::path(root), ec).lexically_normal();
    // Adding '/' to the root keeps "/a/bc" from matching root "/a/b".
    if (StartsWith(p.string(), WithSlash(r.string())))
        return true;
    // The second check follows links, so a path that reaches root through a symbolic link still
    // counts; any error during resolution gives false.
    const fs::path pc = fs::weakly_canonical(p, ec);
    return !ec && StartsWith(pc.string(), Canonical(r));
}

} // namespace

std::string ExecutableFolder()
{
    std::error_code ec;
    // /proc/self/exe links to the running binary; when it cannot be read, the current working
    // folder is used instead.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        return WithSlash(exe.parent_path().string());
    return WithSlash(fs::current_path(ec).string());
}

std::string PlayerDataFolder(const EnvLookup& env)
{
    // Relative paths in the variable are invalid and ignored.
    const char* xdg = env("XDG_DATA_HOME");
    // With XDG_DATA_HOME unset and HOME=/h, the base is "/h/.local/share".
    const std::string base = xdg && xdg[0] == '/' ? std::string(xdg) : HomeFolder(env) + "/.local/share";
    return WithSlash(base) + kDataFolderName + "/";
}

GameFolders FindGameFolders(const std::string& exeDir, const EnvLookup& env, const WritableTest& writable)
{
    GameFolders f;
    const fs::path exe(exeDir);
    // For exeDir "/usr/bin/" this is "/usr/bin/../share/<data folder name>", and Canonical turns
    // it into "/usr/share/<data folder name>/".
    const fs::path installed = exe / ".." / "share" / kDataFolderName;
    // A folder holding the pictures wins over an installed tree, so a portable copy stays portable
    // even when a copy is installed elsewhere.
    if (!IsProgramFolder(exe) && IsFolder(installed)) {
        // An installed tree belongs to the system: the player's files never go there.
        f.dataDir = Canonical(installed);
        f.installed = true;
        f.userDir = PlayerDataFolder(env);
        return f;
    }
    f.dataDir = WithSlash(exeDir);
    // userDir stays empty when everything is writable, so the player's files go into the program
    // folder.
    if (!ProgramFolderWritable(f.dataDir, writable))
        f.userDir = PlayerDataFolder(env);
    return f;
}

GameFolders FindGameFolders(const std::string& exeDir)
{
    // access() with W_OK checks against the real user id.
    return FindGameFolders(
        exeDir, [](const char* name) { return static_cast<const char*>(std::getenv(name)); },
        [](const std::string& dir) { return access(dir.c_str(), W_OK) == 0; });
}

GameFolders FoldersForFile(const std::string& file, const std::string& folder)
{
    // The data folder is found as for a normal start; only userDir is replaced.
    GameFolders f = FindGameFolders(ExecutableFolder());
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(file), ec);
    if (ec)
        p = fs::path(file);
    fs::path dir = p.parent_path();
    // Case is ignored, so "/x/Scenarios/a.btl" with folder "scenarios" gives "/x/"; any other
    // parent folder is kept as it is.
    if (LowerCase(dir.filename().string()) == LowerCase(folder))
        dir = dir.parent_path();
    f.userDir = WithSlash(dir.string());
    return f;
}

// ---------------------------------------------------------------- reading and writing

std::string ReadPath(const BattleState& b, const std::string& folder, const std::string& name)
{
    if (!b.userDir.empty()) {
        const std::string own = JoinPath(b.userDir, folder, name);
        // The player's copy must exist as a regular file; the data-folder path is returned without
        // being checked.
        if (FileExists(own))
            return own;
    }
    return JoinPath(b.baseDir, folder, name);
}

std::string WriteFolder(const BattleState& b, const std::string& folder)
{
    if (b.userDir.empty())
        return JoinPath(b.baseDir, folder); // a program folder comes with its folders
    const std::string dir = JoinPath(b.userDir, folder);
    std::error_code ec;
    // Errors are ignored; the folder path is returned either way.
    fs::create_directories(dir, ec);
    return dir;
}

std::string WritePath(const BattleState& b, const std::string& folder, const std::string& name)
{
    // WriteFolder ends in '/' because JoinPath adds it, so the name is appended directly.
    return WriteFolder(b, folder) + name;
}

std::vector<std::string> ReadFolders(const BattleState& b, const std::string& folder)
{
    std::vector<std::string> out;
    if (!b.userDir.empty())
        out.push_back(JoinPath(b.userDir, folder));
    out.push_back(JoinPath(b.baseDir, folder));
    return out;
}

std::vector<std::string> FilesToRead(const BattleState& b, const std::string& folder, const std::string& ext,
                                     std::size_t cap)
{
    // Keyed by file name: the first folder (the player's) that has a name keeps it.
    std::map<std::string, std::string> byName;
    const std::string want = LowerCase(ext);
    for (const std::string& dir : ReadFolders(b, folder)) {
        std::error_code ec;
        fs::directory_iterator it(dir, ec);
        if (ec)
            continue;
        // The cap counts matching files per folder, and the merged list is cut to it again below.
        std::size_t seen = 0;
        // increment(ec) ends this folder's scan on a read error instead of throwing.
        for (const fs::directory_iterator end; it != end && seen < cap; it.increment(ec)) {
            if (ec)
                break;
            std::error_code fec;
            if (!it->is_regular_file(fec) || LowerCase(it->path().extension().string()) != want)
                continue;
            ++seen;
            // emplace keeps an existing key, and the player's folder is scanned first. Names are
            // compared with case, and the map orders them by byte value.
            byName.emplace(it->path().filename().string(), it->path().string());
        }
    }
    std::vector<std::string> out;
    for (const auto& [name, path] : byName) {
        if (out.size() >= cap)
            break;
        out.push_back(path);
    }
    return out;
}

bool InProtectedDataFolder(const BattleState& b, const std::string& path)
{
    // With no player's folder the data folder is written, so nothing is protected. A path inside
    // the player's folder is never protected, even when that folder lies inside baseDir.
    if (b.userDir.empty() || Inside(b.userDir, path))
        return false;
    return Inside(b.baseDir, path);
}

} // namespace cb
