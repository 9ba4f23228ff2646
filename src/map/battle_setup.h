#pragma once
// The last step of opening a battle or a saved game: the scenario set-up,
// then the zones of control that only the map can work out, then a redraw.

#include "game/battle_state.h"

namespace cb {

// Prepares a battle just read: geometry, cleared marks, zones of control,
// (with `newSequence`) turn 1 for the side with the initiative, the sorted
// terrain list, then asks the window to redraw and refresh its status.
void SetUpLoadedBattle(BattleState& b, bool newSequence);

} // namespace cb
