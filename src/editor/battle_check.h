#pragma once
// The designer's check of a battle: everything that makes the battle
// unplayable or surprising when a game begins on it -- an army without units,
// units standing where they cannot, a victory no army can reach, a battle
// that can only end in a draw, symbols the sets do not hold, map texts on no
// cell, objectives out of place or out of range, and the placeholder name and history of a new battle. Each problem
// names the cell or unit it concerns so the Battle Builder can show it.

#include "game/battle_state.h"

#include <string>
#include <vector>

namespace cb {

enum class ProblemKind {
    SideWithoutUnits,       // an army has no unit at all
    NoUnitFromFirstTurn,    // an army's units all arrive after turn 1
    SideWithoutLeader,      // an army has units but no Battle Leader among them
    UnitOffMap,             // a unit stands on no cell of the map
    ArrivesAfterLastTurn,   // a unit is due after the battle's last turn
    UnitOnImpassable,       // a unit stands on ground no unit may enter
    UnitCellMismatch,       // a unit's cell does not name it (or names another unit)
    CapturesOutOfReach,     // a side needs more captures than it can reach
    BothDefending,          // neither army attacks: every game is a draw
    UnitSymbolOutsideSet,   // a unit's symbol is not in the unit set
    PortraitOutsideSet,     // a leader's portrait is not in the unit set
    TerrainOutsideSet,      // a cell's terrain names a symbol the terrain set lacks
    UnnamedTerrain,         // a piece of terrain on the map was never named ("?")
    MapTextOnNoCell,        // a map text stands on no cell that names it
    ObjectiveOnNoCell,      // an objective stands on no cell that names it
    ObjectivesShareCell,    // two objectives stand on one cell
    ObjectiveOutOfReach,    // no army can reach an objective's cell to hold it
    ObjectivePoints,        // an objective is worth less than 0 or more than 100 points
    ObjectiveName,          // an objective's name is empty or longer than 20 characters
    ObjectiveSymbol,        // an objective's symbol is not in the terrain set
    DefaultHistory,         // the history is still "Battle Description"
    DefaultName,            // the battle is still called "New Battle"
    OneSided,               // Balance Check: one army won more than 90 % of the games
};

struct BattleProblem {
    ProblemKind kind;
    std::string message;
    int cell = -1; // the cell concerned, -1 none
    int unit = -1; // the unit concerned, -1 none

    bool operator==(const BattleProblem&) const = default;
};

// What "Balance Check" found for the battle as it stands: the games played
// and each army's wins.
struct BalanceFinding {
    int played = 0;
    PerSide wins{0, 0, 0};
};
// One army winning more than this share of the games (in percent) is a problem.
constexpr int kOneSidedPercent = 90;
// Fewer games than this say too little to call a battle one-sided.
constexpr int kOneSidedMinGames = 20;

// Every problem of the battle, grouped much as the kinds above are listed;
// empty when the battle is ready to be played. Reads the battle only.
// `balance`: the last Balance Check of the battle as it stands, if any.
std::vector<BattleProblem> CheckBattle(const BattleState& b, const BalanceFinding* balance = nullptr);

// "1 problem" / "3 problems".
std::string ProblemCountText(int count);

} // namespace cb
