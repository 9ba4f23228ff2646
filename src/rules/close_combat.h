#pragma once
// Close combat between adjacent units: targets, the odds column, the rolls of
// both sides, capture of routed units, the willingness to attack that the
// area order and the computer share, and the area order "Attack".

#include "game/battle_state.h"

#include <string>

namespace cb {

struct CombatOddsResult {
    std::string label; // "4:1", "3:1", "2:1", "1:1", "3/4", "2/3", "1/2", "1/3", "1/4"
    float ratio = 1.0f; // attacker steps / defender steps (0.25 in the "1/4" column)
    int column = 1;     // 4, 3, 2, 1, 1, -1, -2, -3, -4
};

// Default minimum odds column of a side's close-combat style
// (Balanced 2, Aggressive 0, Cautious 3).
int StyleMinColumn(const BattleState& b, int side);

// Rebuilds the unit's ccTargets and every cell's ccTarget mark; returns the count.
int FindCloseCombatTargets(BattleState& b, int attacker);
// The same search, rebuilding only the unit's ccTargets: the cells' marks
// stay as they are.
int ListCloseCombatTargets(BattleState& b, int attacker);
// 1 allowed; -1 refused by unit type and special terrain; -2 a slope cell.
int CanAssault(const BattleState& b, int attacker, int defender);
// The odds of attacker against defender; `from` is the attacker's cell or -1
// for the cell it stands on.
CombatOddsResult CombatOdds(const BattleState& b, int attacker, int defender, int from = -1);
// Fights one close combat: 1 when fought (or the defender was captured),
// 0 when not possible.
int CloseCombat(BattleState& b, int attacker, int defender, bool spendCommandPoint);
// Tries to capture a routed defender; true when it was captured.
bool Capture(BattleState& b, int attacker, int defender);
// Whether the attacker is willing to attack the defender (from `from`, or its
// own cell when -1); `score` receives the score.
bool AttackScore(BattleState& b, int attacker, int defender, int from, bool careful, int minCol, int& score);
// The score alone, before the roll that decides; `column`, when given,
// receives the odds column.
int AttackScoreValue(const BattleState& b, int attacker, int defender, int from, bool careful, int* column = nullptr);
// Attacks the best adjacent target, or (mayMove) moves to a cell to attack
// from. 1 when a close combat was fought from where the unit stands, else 0.
// minCol -1 means the default of the side's style.
int AttackWithBest(BattleState& b, int unit, bool spendCommandPoint, bool mayMove, int minCol, bool forced);
// A reachable cell from which to attack, or -1.
int FindAttackPosition(BattleState& b, int unit, int minCol);
// The area order "Attack": number of units that attacked from where they
// stood; 0 without command points; -1 when the area has no eligible unit.
int GroupAttack(BattleState& b, const std::string& areaCode, int minCol);

} // namespace cb
