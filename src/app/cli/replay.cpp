// replay GAME.cgme --check [--battle BATTLE.btl]
//
// Plays a saved game's record again from its battle file with nothing shown
// and compares the game it ends with against the saved game: prints
// "replay: N orders over T turns; state matches" and exits 0, or names the
// first order after which the games differ (or what in the end state
// differs) and exits 1. A file that cannot be read exits 2.

#include "app/cli/commands.h"

#include "app/cli/battle_loading.h"
#include "game/data_paths.h"
#include "game/file_util.h"
#include "game/saved_game.h"
#include "games/simulation.h"
#include "play/record_check.h"

#include <iostream>

namespace cb {

namespace {

struct ReplayOptions {
    std::string game;
    std::string battle; // "": the battle the saved game names
    bool check = false;
};

void ReplayUsage() { std::cerr << "usage: corvane-battles replay GAME.cgme --check [--battle BATTLE.btl]\n"; }

bool ParseArgs(const Args& args, ReplayOptions& o)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--check") {
            o.check = true;
        } else if (a == "--battle" && i + 1 < args.size()) {
            o.battle = args[++i];
        } else if (!a.empty() && a[0] != '-' && o.game.empty()) {
            o.game = a;
        } else {
            std::cerr << "replay: unexpected argument \"" << a << "\"\n";
            return false;
        }
    }
    if (o.game.empty()) {
        std::cerr << "replay: no saved game given\n";
        return false;
    }
    if (!o.check) {
        std::cerr << "replay: without a window a record can only be checked (--check)\n";
        return false;
    }
    return true;
}

} // namespace

int RunReplay(const Args& args)
{
    ReplayOptions o;
    if (!ParseArgs(args, o)) {
        ReplayUsage();
        return 2;
    }
    Bytes bytes;
    if (!ReadFileBytes(o.game, bytes)) {
        std::cerr << "replay: cannot read the saved game \"" << o.game << "\"\n";
        return 2;
    }
    std::string battlePath = o.battle;
    if (battlePath.empty()) {
        BattleState names;
        const GameFolders folders = FoldersForFile(o.game, kSavedGamesDir);
        names.baseDir = folders.dataDir;
        names.userDir = folders.userDir;
        battlePath = SavedGameBattlePath(names, bytes);
        if (battlePath.empty()) {
            std::cerr << "replay: \"" << o.game << "\" is not a saved game, or it is damaged\n";
            return 2;
        }
    }
    SimulationHost host; // says on standard error why a battle does not read
    BattleState battle;
    battle.host = &host;
    if (!ReadBattleForPlay(battle, battlePath, "replay"))
        return 2;
    const RecordCheck r = CheckSavedGameRecord(battle, bytes);
    std::cout << r.summary << "\n";
    for (const std::string& line : r.differences)
        std::cout << "  " << line << "\n";
    return r.matches ? 0 : 1;
}

} // namespace cb
