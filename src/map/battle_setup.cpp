/*
 * Finishes setting up a battle just read, then asks the host to redraw and refresh its status.
 */
#include "map/battle_setup.h"

#include "game/host.h"
#include "game/scenario_setup.h"
#include "map/movement.h"

namespace cb {

void SetUpLoadedBattle(BattleState& b, bool newSequence)
{
    PrepareLoadedBattle(b, newSequence);
    ComputeZonesOfControl(b);
    b.host->RequestRedraw();
    b.host->RefreshStatus();
}

} // namespace cb
