#pragma once
// Where the game reads its files and where it writes the player's own.
//
// The game's data (battles, symbol sets, pictures, sounds, the manual) lies in
// the data folder `baseDir`: the program folder beside the executable (the
// build's `game` folder, a portable copy), or else the installed tree
// `../share/corvane-battles` seen from the executable.
//
// The player's files -- saved games, the recent-games list, battles saved from
// the Battle Builder, edited symbol sets and terrain effects -- go to the
// player's folder `userDir` (`$XDG_DATA_HOME/corvane-battles/`) whenever the
// data folder is not to be written: always for an installed tree, and for a
// program folder the user may not write. An empty `userDir` means the program
// folder takes the player's files as well, as a portable copy does.
//
// Reading looks at the player's folder first, so a player's battle, symbol set
// or terrain effects file is used in place of the installed one of the same name.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace cb {

struct BattleState;

inline constexpr const char* kDataFolderName = "corvane-battles";

struct GameFolders {
    std::string dataDir; // ends in '/'
    std::string userDir; // ends in '/'; empty: the player's files go into dataDir
    bool installed = false; // dataDir is an installed tree, never written
};

// Looks up an environment variable (nullptr when unset).
using EnvLookup = std::function<const char*(const char*)>;
// Whether the program may write into a folder.
using WritableTest = std::function<bool(const std::string& dir)>;

// The folder of the running executable, ending in '/'.
std::string ExecutableFolder();

// The data folder and the player's folder for an executable in `exeDir`.
GameFolders FindGameFolders(const std::string& exeDir);
// The same with the environment and the write test given (tests).
GameFolders FindGameFolders(const std::string& exeDir, const EnvLookup& env, const WritableTest& writable);

// The folders for a file named on the command line that is kept in `folder`
// ("scenarios", "saved games"): the data folder of the running program, and as
// the player's folder the folder above `folder` when the file lies in one,
// else the file's own folder; files found there are used first.
GameFolders FoldersForFile(const std::string& file, const std::string& folder);

// `$XDG_DATA_HOME/corvane-battles/` (`~/.local/share/corvane-battles/` when
// the variable is unset or not an absolute path), ending in '/'.
std::string PlayerDataFolder(const EnvLookup& env);

// ---- for everything that reads or writes a file of the game ----

// The file to read: the player's copy when there is one, else the data folder's.
std::string ReadPath(const BattleState& b, const std::string& folder, const std::string& name);
// The file to write: in the player's folder when there is one (its folders
// are made when missing), else in the data folder.
std::string WritePath(const BattleState& b, const std::string& folder, const std::string& name);
// The folder the player's files of this kind go to, ending in '/' (made when
// missing in the player's folder); the save and open dialogs start here.
std::string WriteFolder(const BattleState& b, const std::string& folder);
// The folders a file of this kind is read from, the player's first.
std::vector<std::string> ReadFolders(const BattleState& b, const std::string& folder);
// Every file with extension `ext` (".btl", compared without case) in the
// folders to read; a player's file hides the data folder's file of the same
// name. Sorted by file name; at most `cap` files.
std::vector<std::string> FilesToRead(const BattleState& b, const std::string& folder, const std::string& ext,
                                     std::size_t cap = 5000);
// True when `path` lies inside a data folder the program never writes (an
// installed tree, or a program folder whose files go to the player's folder).
bool InProtectedDataFolder(const BattleState& b, const std::string& path);

} // namespace cb
