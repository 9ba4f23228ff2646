#pragma once
// Random small battles for tests, benchmarks and fuzzing: random ground and
// overlays drawn from the loaded terrain set, random units of every type and
// class (leaders, weakened and disordered units among them) and random battle
// settings, with either side holding the upper part of the map. All random
// numbers come from the battle's dice, so a seed gives the same battle.

#include "game/battle_state.h"

namespace cb {

struct RandomBattleOptions {
    int rows = 9;
    int cols = 16;
    int unitsPerSide = 6; // at most half the cells of the side's home rows (a third of the map)
    int maxTurns = 15;    // the last turn; 0 keeps the battle's value
};

// Replaces the map, units, battle groups and settings of `b`. The terrain set,
// its terrain effects and the unit set must already be loaded; the dice come
// from `b.dice`. Leaves a battle ready for a game to start (zones of control
// are not computed here).
void MakeRandomBattle(BattleState& b, const RandomBattleOptions& opt = {});

} // namespace cb
