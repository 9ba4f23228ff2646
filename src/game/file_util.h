#pragma once
// File names and safe writing. Every file of the game lives in a folder below
// the program folder (`baseDir`, which ends in '/'). Names coming from files
// may use either '/' or '\' between folders.

#include "game/record_io.h"

#include <string>

namespace cb {

struct BattleState;

// Folders below the program folder.
inline constexpr const char* kScenariosDir = "scenarios";
inline constexpr const char* kSavedGamesDir = "saved games";
inline constexpr const char* kSymbolSetsDir = "symbol sets";
inline constexpr const char* kSysImagesDir = "sys images";
inline constexpr const char* kSysDefsDir = "sys defs";
inline constexpr const char* kIconsDir = "icons";
inline constexpr const char* kGroupIconsDir = "icons/groups";
inline constexpr const char* kSoundsDir = "sounds";

// The name after the last '/' or '\' (and after a drive "C:"): for names
// written on Windows, as battle files and symbol sets name their sets.
std::string FileNamePart(const std::string& path);
// The name after the last '/': the whole name of a file on this machine,
// which may hold ':' and '\'.
std::string LocalFileName(const std::string& path);
// Everything up to and including the last separator; empty when there is none.
std::string FolderPart(const std::string& path);
// The extension with its dot ("" when the file-name part has none).
std::string FileExtension(const std::string& path);
// `path` with the extension of its file-name part replaced (or added).
std::string ChangeFileExtension(const std::string& path, const std::string& ext);
std::string UpperCase(std::string s);

// `baseDir` + folder + "/" + name; with an empty name, the folder with '/'.
std::string BasePath(const BattleState& b, const std::string& folder, const std::string& name = "");
// The same below an explicit program folder.
std::string JoinPath(const std::string& baseDir, const std::string& folder, const std::string& name = "");

bool FileExists(const std::string& path);

// Reads a whole file of at most `maxBytes` bytes; false when it cannot be
// opened or is larger.
bool ReadFileBytes(const std::string& path, Bytes& out, std::size_t maxBytes = kMaxFileBytes);

// Writes `bytes` to a temporary file in the same folder and renames it over
// `path`, so a failure half-way never destroys the file that was there. The
// temporary file has a name of its own, is on the disk before the rename,
// and takes the permissions of the file it replaces.
bool WriteFileAtomically(const std::string& path, const Bytes& bytes);
// The two halves of it, for files that must be replaced together: writes a
// complete temporary file beside `path` and returns its name ("" on any
// failure, nothing left behind), then renames it over `path`.
std::string WriteTempBeside(const std::string& path, const Bytes& bytes);
bool ReplaceFile(const std::string& temp, const std::string& path);

} // namespace cb
