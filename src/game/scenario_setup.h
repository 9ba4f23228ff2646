#pragma once
// What a battle needs beyond what its file holds: the cell sizes and grid
// steps of each zoom level, a map cleaned against the loaded symbol sets,
// the fixed marker symbols, and the empty battle the Battle Builder starts.

#include "game/battle_state.h"

namespace cb {

// Ground symbols a new battle's cells are drawn from at random.
inline constexpr int kNewBattleGround[5] = {0, 51, 67, 4, 78};

// Builds an empty battle of mapRows x mapCols cells with random ground, the
// six default battle groups and no units (the settings are set beforehand).
void InitNewBattle(BattleState& b);
// Replaces the battle groups with the six of a new battle: "Left", "Center"
// and "Right" of side 1, then of side 2, with the new-group values.
void MakeDefaultBattleGroups(BattleState& b);
// Cell sizes and grid steps from terrain symbol 0, overlay layers naming
// symbols the set lacks cleared, transitions made impassable.
void DeriveSymbolGeometry(BattleState& b);
// What a battle just read needs before the map can judge it: geometry,
// cleared marks, (with `newSequence`) turn 1 for the side with the
// initiative, and the sorted terrain list. SetUpLoadedBattle (map layer)
// adds the zones of control and is what loaders call.
void PrepareLoadedBattle(BattleState& b, bool newSequence);
// The fixed arrival and stakes marker symbols of each side.
void SetMarkerSymbols(BattleState& b);

} // namespace cb
