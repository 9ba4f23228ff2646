#include "ui/dialogs/start_game.h"

#include "game/battle_file.h"
#include "game/battle_state.h"
#include "game/host.h"
#include "game/scenario_setup.h"
#include "rules/turn.h"

namespace cb {

bool StartChosenGame(BattleState& b, const std::string& battlePath, const std::function<void()>& enterGameMode)
{
    if (battlePath.empty())
        return false;
    const std::string previous = b.battlePath;
    b.battlePath = battlePath;
    b.host->InfoLine("Loading battle... ");
    if (!ReadBattleFile(b)) {
        b.battlePath = previous; // the open battle keeps its own file
        return false;
    }
    SetUpLoadedBattle(b, true);
    b.opMode = "GAME";
    if (enterGameMode)
        enterGameMode();
    StartGame(b);
    return true;
}

} // namespace cb
