#pragma once
// Moving units: the single move every order makes, what entering a cell does,
// the area orders "Advance" and "Retreat" with the goal of each unit, and the
// flight of routed units.

#include "game/battle_state.h"

#include <string>

namespace cb {

enum class SortKey { ByStrength, ByDistance };

// Strength in steps of 5 points, at least 1 (a full unit has 4).
int StrengthSteps(const BattleState& b, int unit);
// True when the unit stands in its side's home-edge row.
bool OnHomeEdge(const BattleState& b, int unit);

// Plays the unit's movement sound (50 foot, 55 mounted, 60 artillery).
void PlayMoveSound(BattleState& b, int unit);

// Moves the unit into cell `cell`: all its action points are used, with
// `spend` one command point; a unit that may attack from the new cell fights
// its best adjacent target at once, free of command points. A move that is
// not possible (no such unit or cell, the unit not on the map, the cell
// taken) does nothing and returns false.
bool MoveUnit(BattleState& b, int unit, int cell, bool withSound, bool spend);
// Effect of the cell just entered; true when the unit may attack from it.
bool EnterCellEffects(BattleState& b, int unit);

// "Advance" and "Retreat" for an area; the number of units moved (an area
// without an eligible unit gives -1, no command points 0).
int AdvanceOrder(BattleState& b, const std::string& areaCode);
int RetreatOrder(BattleState& b, const std::string& areaCode);
// order "ADV" or "RET": moved units, 0 without command points, -1 when the
// area has no eligible unit.
int GroupMove(BattleState& b, const std::string& areaCode, const std::string& order);

// Cell to advance to, -1 none (-3 when no cell is reachable).
int AdvanceTarget(BattleState& b, int unit);
// Cell to retreat to, or -1. Where no path leads home, a choice between the
// neighbours nearer the home edge is settled with `dice` (the game's when
// none is named; the computer's when it only looks for a cell to fall back to).
int RetreatTarget(BattleState& b, int unit);
int RetreatTarget(BattleState& b, int unit, Dice& dice);
// 1 allowed; -1 no cell or occupied; -5 impassable; -6 crossing refused.
int CanEnterCell(const BattleState& b, int unit, int cell);
// The cell a unit flees to, one cell away from the enemy, or -1; ties between
// equally good cells are settled with `dice`.
int FleeCell(BattleState& b, int unit, Dice& dice);
// The flight of a routed unit by one cell (to FleeCell with the game's
// dice): 1 when it moved, else 0.
int RoutMove(BattleState& b, int unit, bool spend);

// Sorts units in place by selection of the strictly best key: ByStrength
// (steps; leaders, artillery and routed 0; highest first) or ByDistance (to
// the nearest enemy, 999 none; leaders 999; artillery a random 1..5; lowest
// first). Lists of fewer than two units are left alone.
void SortForOrder(BattleState& b, IntList& list, SortKey key);

} // namespace cb
