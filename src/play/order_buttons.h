#pragma once
// What the order buttons of the command panel and clicks on the map do: each
// builds an order and gives it through ApplyOrder. Each takes a BusyGuard;
// the window calls them only while !b.busy() and b.ordersEnabled.

#include "game/battle_state.h"

namespace cb {

// Group orders on the selected area: orders are disabled while they run.
// "Ranged Fire" posts "No targets found" and "Attack" "No Attacks found/taken"
// when no unit acted.
void AdvanceButton(BattleState& b); // SB_Advance
void RetreatButton(BattleState& b); // SB_Retreat
void RangedFireButton(BattleState& b); // SB_RngFire
void AttackButton(BattleState& b);  // SB_Attack

// Unit orders on the selected unit; each does nothing unless its test holds.
void RallyButton(BattleState& b);      // SB_RALLY
void ReformButton(BattleState& b);     // SB_REFORM
void ResupplyButton(BattleState& b);   // SB_SUPPLY
void ReinforceButton(BattleState& b);  // SB_REINFORCE
void EntrenchButton(BattleState& b);   // SB_ENTRENCH
void SharpshootButton(BattleState& b); // SB_SHARPSHOOT
void WithdrawButton(BattleState& b);   // SB_WITHDRAW

// A click on the map in "GAME" mode on `cell` (-1: outside the map); `right`
// for the right mouse button.
void GameMapClick(BattleState& b, int cell, bool right);

} // namespace cb
