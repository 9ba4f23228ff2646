#pragma once
// Objectives (victory hexes) in the Battle Builder: placing one on a cell,
// the values the objective dialog edits, and removal with the renumbering of
// every cell that names a later objective.

#include "game/battle_state.h"

#include <string>

namespace cb {

constexpr int kObjectiveNameMax = 20;   // characters of an objective's name
constexpr int kObjectivePointsMax = 100;

// What the objective dialog edits.
struct ObjectiveValues {
    std::string name = "Objective";
    int symbol = 0;
    int points = 10;

    bool operator==(const ObjectiveValues&) const = default;
};

// The objective on `cell`, -1 none.
int ObjectiveAt(const BattleState& b, int cell);

// The values a new objective on `cell` gets: "Objective", 10 points, and the
// symbol that best names the place among the terrain drawn on the cell (its
// works, bridge or ford, else its church, town or woods, else its ground;
// never the grass or brush drawn over them).
ObjectiveValues NewObjectiveValues(const BattleState& b, int cell);

// Writes `v` into the objective on `cell`, placing one there first when the
// cell has none: the name cut to 20 characters, the points brought into
// 0..100, a symbol outside the terrain set replaced by the cell's own.
// Returns the objective's index, or -1 for no such cell or when the battle
// already holds as many objectives as a battle file can.
int SetObjective(BattleState& b, int cell, const ObjectiveValues& v);

// Removes the objective on `cell` (if any); cells of later objectives are renumbered.
void RemoveObjective(BattleState& b, int cell);

} // namespace cb
