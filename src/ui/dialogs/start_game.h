#pragma once
// What "Start New Game" does once the dialog closed with "Begin".

#include "ai/ai_skill.h"

#include <functional>
#include <string>

namespace cb {

// What "Begin" chose in the new-game dialog.
struct NewGameChoice {
    std::string battlePath; // full path of the battle file
    int computerSide = 3;   // 1, 2, 3 neither, 4 both
    int weather = -1;       // the previewed battle's weather; -1 as the file says
    int aiStyle = 0;        // "AI Style": 0 as the battle sets, 1..4 (newGameAiStyle)
    Skill skill = Skill::Normal; // the computer's skill on the sides it commands
    int fogOfWar = 0;       // "Fog of War": 1 On, 0 Off
    int visibility = 0;     // "Visibility": 0 Always, 1 Upon Detection
    // "Play by e-mail": both sides human, this player commanding `emailSide`,
    // with an optional password for it.
    bool email = false;
    int emailSide = 1;
    std::string emailPassword;
    // "Network Host": both sides human, this player commanding `networkSide`
    // and waiting for the other to join on `networkPort`.
    bool networkHost = false;
    int networkSide = 1;
    int networkPort = 0;
};

// Reads the chosen battle, and only once it has been read applies the
// dialog's choices (`selBattleFile`, `computerSide`, the fog of war and
// visibility, a game by e-mail or not (then nobody is the computer), the
// second game option, the weather, the computer's style and
// skill), sets the battle up with a new
// turn sequence, calls `enterGameMode` (the window switches to "GAME") and
// starts the game; the computer may play its first segment before this
// returns. Returns false when the battle cannot be read: the reader has shown
// its message, and the battle state, `battlePath` included, is as it was.
bool StartChosenGame(BattleState& b, const NewGameChoice& choice, const std::function<void()>& enterGameMode);

} // namespace cb
