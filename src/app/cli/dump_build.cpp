// corvane-battles dump FILE / build JSON OUT.btl
#include "app/cli/commands.h"
#include "app/cli/json_battle.h"
#include "app/cli/json_dump.h"
#include "game/battle_file.h"
#include "game/data_paths.h"
#include "game/file_util.h"
#include "game/host.h"
#include "game/recent_games.h"
#include "game/saved_game.h"
#include "game/symbol_files.h"
#include "game/text_1252.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace cb {

// Printed on standard error when dump or build gets the wrong number of arguments or a help flag.
const char* const kDumpBuildUsage =
    "usage: corvane-battles dump FILE\n"
    "       corvane-battles build JSON OUT.btl\n"
    "\n"
    "dump prints a battle (.btl), saved game (.cgme), symbol set (.hts, .hus),\n"
    "terrain effects file (.tec) or recent-games list (.lst) as JSON, as the game\n"
    "holds it after reading the file.\n"
    "\n"
    "A battle is read on its own: its program folder is the folder above\n"
    "`scenarios` when the file lies in one, else the file's own folder. The\n"
    "terrain effects of its terrain set (symbol sets/NAME.tec there) come first\n"
    "and the battle's own entries go over them; without that file only the\n"
    "battle's own entries are shown. A saved game reads its battle from the\n"
    "`scenarios` folder of its program folder (the folder above `saved games`,\n"
    "else the game's own folder) and also shows the game state.\n"
    "\n"
    "build writes a battle file from the JSON dump prints for a battle. Fields\n"
    "left out take a new battle's values (16 x 9 cells of terrain symbol 0, three\n"
    "battle groups per side, no units). The revision is counted up as on every\n"
    "save.\n";

namespace {

// The folders for a file kept in `folder`: its own program folder is read
// first, then the game's data folder.
void UseFoldersFor(BattleState& s, const std::string& file, const std::string& folder)
{
    const GameFolders f = FoldersForFile(file, folder);
    s.baseDir = f.dataDir;
    s.userDir = f.userDir;
}

// A message may carry a name read from a damaged file: control characters
// are shown as '?' so that nothing of the file reaches the terminal raw.
std::string Printable(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A C1 control character (U+0080 to U+009F) is encoded in UTF-8 as 0xC2 followed by a byte
        // below 0xA0; such a pair is caught here.
        const bool c1 = c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if (c < 0x20 || c == 0x7F || c1) {
            out.push_back('?');
            // Both bytes of a C1 pair become a single '?', so the index skips the second byte.
            i += c1 ? 1 : 0;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

int Fail(std::ostream& err, const std::string& message)
{
    err << "dump: " << Printable(message) << '\n';
    return 1;
}

// Reads battle bytes with the terrain effects of the battle's own set under
// the folders of `s`. False when the battle does not read.
bool ReadStandaloneBattle(const Bytes& bytes, BattleState& s)
{
    // The battle is decoded twice: first into a throwaway state only to learn its terrain set
    // name, which TecPath needs, then into s over that set's terrain effects.
    BattleState probe;
    if (!DecodeBattle(bytes, probe))
        return false;
    s.terrainSetName = probe.terrainSetName;
    // Cleared first so that, when the set's file does not read, only the battle's own entries
    // remain.
    s.tec.clear();
    Table<tecdefs_struct> tec;
    if (ReadTecFrom(TecPath(s), tec))
        s.tec = std::move(tec);
    return DecodeBattle(bytes, s);
}

void Print(std::ostream& out, const Json& j) { out << PrettyJson(j) << '\n'; }

int DumpBattle(const std::string& path, std::ostream& out, std::ostream& err)
{
    BattleState s;
    UseFoldersFor(s, path, kScenariosDir);
    s.battlePath = path;
    Bytes bytes;
    if (!ReadFileBytes(path, bytes) || !ReadStandaloneBattle(bytes, s)) {
        std::string why = BattleFileProblem(path);
        // BattleFileProblem may have no reason to give; a generic one keeps the message a complete
        // sentence.
        if (why.empty())
            why = "it is not a battle file, or it is damaged";
        return Fail(err, "Corvane Battles: Could not open battle file (" + path + "): " + why + ".");
    }
    Print(out, BattleToJson(s));
    return 0;
}

int DumpSavedGame(const std::string& path, std::ostream& out, std::ostream& err)
{
    BattleState s;
    UseFoldersFor(s, path, kSavedGamesDir);
    Bytes game;
    const std::string cannot = "Corvane Battles: Could not open saved game (" + path + "): ";
    const std::string damaged = "it is not a saved game, or it is damaged.";
    if (!ReadFileBytes(path, game))
        return Fail(err, cannot + "it cannot be read.");
    // The saved game names its battle; an empty path means the game bytes did not yield one.
    s.battlePath = SavedGameBattlePath(s, game);
    if (s.battlePath.empty())
        return Fail(err, cannot + damaged);
    const std::string its = "its battle " + QuotedName(s.battlePath);
    if (!FileExists(s.battlePath))
        return Fail(err, cannot + its + " is not in the scenarios folder.");
    Bytes battle;
    if (!ReadFileBytes(s.battlePath, battle) || !ReadStandaloneBattle(battle, s))
        return Fail(err, cannot + its + " cannot be read: " + BattleFileProblem(s.battlePath) + ".");
    // The game state is decoded only after its battle, into the same state that already holds that
    // battle.
    if (!DecodeSavedGame(game, s))
        return Fail(err, cannot + damaged);
    Print(out, BattleToJson(s, true));
    return 0;
}

} // namespace

int DumpFile(const std::string& path, std::ostream& out, std::ostream& err)
{
    // Upper-casing the extension makes ".btl" and ".BTL" choose the same reader.
    const std::string ext = UpperCase(FileExtension(path));
    if (ext == ".BTL")
        return DumpBattle(path, out, err);
    if (ext == ".CGME")
        return DumpSavedGame(path, out, err);
    Bytes bytes;
    // The file is read once for the remaining kinds; each branch checks `read` itself, so an
    // unreadable file gets that kind's own message.
    const bool read = ReadFileBytes(path, bytes);
    if (ext == ".HTS" || ext == ".HUS") {
        SymbolSet set;
        std::string fault;
        // The symbol limit follows the extension: the terrain limit for .hts, the unit limit for
        // .hus.
        if (!read ||
            !DecodeSymbolControl(bytes, set, ext == ".HTS" ? kMaxTerrainSymbols : kMaxUnitSymbols, &fault))
            return Fail(err, "Could not open symbol control file. (" + path + ")" + (fault.empty() ? "" : " " + fault));
        Print(out, SymbolSetToJson(set));
        return 0;
    }
    if (ext == ".TEC") {
        Table<tecdefs_struct> tec;
        if (!read || !DecodeTec(bytes, tec))
            return Fail(err, "Corvane Battles Error: Could not open " + path);
        Print(out, Json{{"tec", TecToJson(tec)}});
        return 0;
    }
    if (ext == ".LST") {
        if (!read)
            return Fail(err, "could not read " + path);
        Json listed = Json::array(), existing = Json::array();
        // Every listed path goes into `listed`; only those FileExists finds also go into
        // `existing`. Both are converted from code page 1252 to UTF-8.
        for (const std::string& p : DecodeRecentGames(bytes)) {
            listed.push_back(Cp1252ToUtf8(p));
            if (FileExists(p))
                existing.push_back(Cp1252ToUtf8(p));
        }
        // `recentGames` is the list the game shows: the listed games still there.
        Print(out, Json{{"recentGames", existing}, {"listed", listed}});
        return 0;
    }
    // Reaching here means the extension matched none of the kinds above; the bytes read are not
    // used.
    return Fail(err, "unknown kind of file (not .btl, .cgme, .hts, .hus, .tec or .lst): " + path);
}

int BuildBattle(const std::string& jsonPath, const std::string& outPath, std::ostream& err)
{
    // The largest battle the game reads is a few megabytes as JSON; anything
    // larger is refused before it is read.
    const std::string tooLarge = "build: " + jsonPath + " is larger than " +
                                 std::to_string(kMaxBuildJsonBytes / (1024 * 1024)) +
                                 " MB, more than any battle needs; nothing was written\n";
    std::error_code ec;
    // A size that cannot be read leaves ec set and skips this check; the bounded read below then
    // enforces the same limit.
    const auto size = std::filesystem::file_size(jsonPath, ec);
    if (!ec && size > kMaxBuildJsonBytes) {
        err << tooLarge;
        return 1;
    }
    Bytes text;
    if (!ReadFileBytes(jsonPath, text, kMaxBuildJsonBytes)) {
        // A failed bounded read of a file that exists is taken as too large; otherwise the file
        // could not be read.
        if (FileExists(jsonPath))
            err << tooLarge;
        else
            err << "build: could not read " << jsonPath << '\n';
        return 1;
    }
    BattleState b;
    try {
        // Malformed JSON raises Json::exception and BattleFromJson raises its own JsonBuildError;
        // both end the build with nothing written.
        const Json j = Json::parse(text.begin(), text.end());
        BattleFromJson(j, b);
    } catch (const Json::exception& e) {
        err << "build: " << jsonPath << ": bad JSON: " << e.what() << '\n';
        return 1;
    } catch (const JsonBuildError& e) {
        err << "build: " << jsonPath << ": " << e.what() << '\n';
        return 1;
    }
    // The file must read back as the game reads it; refuse to write one that would not.
    BattleState check;
    BattleState copy = b;
    // Only the copy goes through the encoder, so b reaches WriteBattleFile as built; the round
    // trip into `check` must succeed before anything is written.
    if (!DecodeBattle(EncodeBattle(copy), check)) {
        err << "build: " << jsonPath
            << ": the battle would not read back (a unit, cell, text or victory hex refers to something that "
               "is not there, or a side is not 1 or 2)\n";
        return 1;
    }
    // The output path goes into b because WriteBattleFile takes its destination from battlePath.
    b.battlePath = outPath;
    if (!WriteBattleFile(b)) {
        err << "build: Could not write battle file. (" << outPath << ")\n";
        return 1;
    }
    return 0;
}

int RunDump(const Args& args)
{
    if (args.size() != 1 || args[0] == "--help" || args[0] == "-h") {
        std::cerr << kDumpBuildUsage;
        // Exactly one argument that is a help flag exits 0; a wrong argument count exits 2.
        return args.size() == 1 ? 0 : 2;
    }
    // Any single argument other than a help flag is taken as the file to dump; DumpFile picks the
    // reader by its extension.
    return DumpFile(args[0], std::cout, std::cerr);
}

int RunBuild(const Args& args)
{
    if (args.size() != 2) {
        std::cerr << kDumpBuildUsage;
        // build with a single help flag prints the usage and exits 0; any other wrong count exits
        // 2.
        return (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) ? 0 : 2;
    }
    return BuildBattle(args[0], args[1], std::cerr);
}

} // namespace cb
