#include "ui/dialogs/start_game.h"

#include "game/battle_file.h"
#include "game/battle_state.h"
#include "game/file_util.h"
#include "game/host.h"
#include "map/battle_setup.h"
#include "play/segment_flow.h"
#include "rules/turn.h"

namespace cb {

bool StartChosenGame(BattleState& b, const NewGameChoice& choice, const std::function<void()>& enterGameMode)
{
    if (choice.battlePath.empty())
        return false;
    const std::string previous = b.battlePath;
    b.battlePath = choice.battlePath;
    b.host->InfoLine("Loading battle... ");
    if (!ReadBattleFile(b)) {
        b.battlePath = previous; // the open battle keeps its own file
        return false;
    }
    b.selBattleFile = LocalFileName(choice.battlePath);
    // In a game by e-mail or over the network the computer commands neither army.
    b.computerSide = choice.email || choice.networkHost ? 3 : choice.computerSide;
    b.fogOfWar = choice.fogOfWar == 1 ? 1 : 0;
    b.visibility = choice.visibility == 1 ? 1 : 0;
    b.emailGame = choice.email ? 1 : 0;
    b.gameOptions[1] = 1;
    b.newGameAiStyle = choice.aiStyle >= 0 && choice.aiStyle <= 4 ? choice.aiStyle : 0;
    for (int side : {1, 2})
        SetSideSkill(b, side, choice.computerSide == side || choice.computerSide == 4 ? choice.skill : Skill::Normal);
    if (choice.weather >= 0)
        b.weather = choice.weather;
    SetUpLoadedBattle(b, true);
    // Each screen of a game by e-mail keeps to its own army's view.
    b.seatSide = choice.email       ? (choice.emailSide == 2 ? 2 : 1)
                 : choice.networkHost ? (choice.networkSide == 2 ? 2 : 1)
                                      : 0;
    b.opMode = "GAME";
    if (enterGameMode)
        enterGameMode();
    // Every new game is dealt fresh dice; its seed goes into its saved games.
    SeedGame(b, FreshSeed());
    StartGame(b);
    return true;
}

} // namespace cb
