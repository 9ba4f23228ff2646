#pragma once
// Losses from fire, close combat, capture and withdrawal: lowering a unit's
// strength, the battle statistics, the rout test, taking a unit out of play,
// and the order "Withdraw from Battle".

#include "game/battle_state.h"

#include <string>

namespace cb {

// Why a unit loses strength.
enum CasualtyKind { kLostToFire = 1, kCaptured = 2, kWithdrawn = 3 };

// Rows of each battle statistics table (b.battleStats[table][row][side]); the
// three tables always hold the same values.
enum BattleStatRow {
    kStatPointsLost = 0,      // points lost to fire and close combat
    kStatUnitsDestroyed = 1,  // units destroyed by fire and close combat
    kStatPointsCaptured = 2,  // points lost by capture
    kStatUnitsCaptured = 3,   // units captured
    kStatPointsWithdrawn = 4, // points that left the field by withdrawal
    kStatUnitsWithdrawn = 5,  // units withdrawn
};

// Adds `value` to row `row` of side `side` in all three statistics tables.
void AddBattleStat(BattleState& b, int row, int side, int value);
// Reads one statistics value (from the first table).
int BattleStat(const BattleState& b, int row, int side);
// The captures of both sides as the battle statistics count them: every
// enemy unit destroyed or captured (used when a saved game is reopened).
void RecountCaptures(BattleState& b);

// strength - losses; 0 (and losses set to strength) when nothing is left.
// menPct, when given, receives the men in percent (5 x effective strength).
int EffectiveStrength(BattleState& b, int unit, int* menPct = nullptr);
// Men in percent without touching the unit: (strength - losses) x 100 / 20, at least 0.
int MenPercent(const unit_struct& u);

// Takes `steps` steps of 5 points of kind `kind` from the unit. Returns "KIA"
// when the unit left play, "ROUT" when it routed from the loss, else "".
std::string ApplyCasualties(BattleState& b, int unit, int steps, int kind);
// The one loss-triggered rout test of a unit; true when it routed (and fled).
bool RoutTest(BattleState& b, int unit);
// Takes the unit out of play as destroyed (1), captured (2) or withdrawn (3).
void RemoveUnit(BattleState& b, int unit, int kind);

// "Withdraw from Battle": a routed or weak unit on its home edge that has not
// acted, with 2 command points left.
bool CanWithdraw(const BattleState& b, int unit);
void Withdraw(BattleState& b, int unit);
// Every unit of the side that may withdraw does, in table order.
void WithdrawAll(BattleState& b, int side);
// True (with a log line) when the side has no unit left in play.
bool ArmyWithdrawn(BattleState& b, int side);

} // namespace cb
