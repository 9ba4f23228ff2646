#include "app/cli/battle_loading.h"

#include "game/battle_file.h"
#include "game/data_paths.h"
#include "game/file_util.h"
#include "game/symbol_files.h"
#include "map/battle_setup.h"

#include <filesystem>
#include <iostream>

namespace cb {

namespace fs = std::filesystem;

bool ReadBattleForPlay(BattleState& b, const std::string& path, const std::string& command)
{
    std::error_code ec;
    const fs::path battle = fs::absolute(fs::path(path), ec);
    if (ec || !fs::is_regular_file(battle, ec)) {
        std::cerr << command << ": cannot find battle file \"" << path << "\"\n";
        return false;
    }
    // The battle's own program folder first, then the game's data folder.
    const GameFolders folders = FoldersForFile(battle.string(), kScenariosDir);
    b.baseDir = folders.dataDir;
    b.userDir = folders.userDir;
    b.battlePath = battle.string();
    LoadSymbolControls(b);
    const std::string setUsed = b.terrainSetName;
    if (!ReadBattleFile(b))
        return false;
    if (b.terrainSetName != setUsed) {
        // The battle draws on another terrain set: its controls and effects first, then the battle again.
        LoadSymbolControls(b);
        if (!ReadBattleFile(b))
            return false;
    }
    return true;
}

bool LoadBattleForPlay(BattleState& b, const std::string& path, const std::string& command)
{
    if (!ReadBattleForPlay(b, path, command))
        return false;
    SetUpLoadedBattle(b, true);
    return true;
}

} // namespace cb
