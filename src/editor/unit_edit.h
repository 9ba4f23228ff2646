#pragma once
// The Battle Builder's unit operations: a new unit on a cell, the edits the
// unit window applies to the loaded unit at once, "Done" (CommitUnit),
// "Remove", the two-click move, and copy, cut and paste through the battle's
// one-unit copy buffer. Each works on the battle alone; the window only
// collects the designer's choices and calls these.

#include "game/battle_state.h"

namespace cb {

constexpr int kUnitNameMax = 40; // characters of a unit name
constexpr int kMaxLeaderRating = 5;

// Battle group of a unit placed in `col`: the "Left" (columns 0-3), "Center"
// (4-11) or "Right" (12 on) group of its side; side 2's groups follow side 1's.
int GroupForColumn(int side, int col);
// Sets the unit's `btlGroup` from the column of its cell.
void AssignGroupFromColumn(BattleState& b, int unit);

// Appends a unit on `cell` (which must hold none) for the side whose home
// area the cell lies in: a copy of that side's last unit without portrait or
// leadership, or a fresh "New Unit". Returns its index, or -1 when the
// battle already holds as many units as a battle file can (UnitLimitRefusal).
int NewUnit(BattleState& b, int cell);
// Why no unit may be added: "" while there is room, else a message naming the limit.
std::string UnitLimitRefusal(const BattleState& b);

// Arrival marker that belongs under the unit: -1 when it is present from turn 1.
int ArrivalMarkFor(const BattleState& b, const unit_struct& u, int side);

// ---- edits of the loaded unit, each applied at once ----
// `recomputeValue` is false while the window fills itself from the unit.
void SetUnitType(unit_struct& u, int type, bool recomputeValue);
// "Militia", "Veteran", "Crack": the class and its morale.
void SetUnitClass(unit_struct& u, int unitClass);
void ToggleStartsDisordered(unit_struct& u);
// Makes the unit a leader (command range 6, rating 0) or takes it away.
void ToggleLeader(unit_struct& u);
// A leader's rating within -5..5; false (and no change) otherwise.
bool SetLeaderRating(unit_struct& u, int rating);
// What a designer sets about a unit's state when the battle begins.
constexpr int kMaxArrivalTurn = 99; // the longest battle's last turn
// The turn the unit arrives on the map (1: present from the start), kept
// within 1..kMaxArrivalTurn; the unit's cell gets or loses its arrival marker.
void SetArrivalTurn(BattleState& b, int unit, int turn);
// Strength in whole steps of 5 points (5..20, 20 full strength).
void SetUnitStrength(unit_struct& u, int strength);
// Morale 0..100.
void SetUnitMorale(unit_struct& u, int morale);
// Whether the unit's cell holds an entrenchment (it begins the battle dug in).
bool UnitEntrenched(const BattleState& b, int unit);
// Puts an entrenchment into the first free overlay layer of the unit's cell,
// or takes every entrenchment of the cell away; false when nothing changed
// (no free layer, or no cell).
bool SetUnitEntrenched(BattleState& b, int unit, bool on);

// The side buttons: the unit's side and the arrival marker of `cell`.
void SetUnitSide(BattleState& b, int unit, int side, int cell);

// What the unit window holds when "Done" is pressed.
struct UnitCommit {
    std::string name;
    int side = 1;
    int unitType = 0; // 0: no type button checked (unchanged)
    bool leader = false;
    int btlGroup = -1; // the chosen group's index; -1: the side has none (unchanged)
};
// "Done": writes the window's values and makes the unit ready with no
// weapons; sets the arrival marker of `cell` for the unit's side.
void CommitUnit(BattleState& b, int unit, const UnitCommit& c, int cell);

// The battle groups of `side`, in table order.
IntList SideGroups(const BattleState& b, int side);

// "Remove": deletes the unit and clears its cell's arrival marker.
void RemoveUnit(BattleState& b, int unit);

// Moves the unit on cell `from` to the empty cell `to` (the two-click move);
// false when there is nothing to move or `to` is taken.
bool RelocateUnit(BattleState& b, int from, int to);

// "Copy Unit", "Cut Unit", "Paste Unit" on a cell. Copy and cut play sound 30
// and return false on a cell without a unit; paste returns the new unit or -1
// after sound 31 when refused.
bool CopyUnitToBuffer(BattleState& b, int cell);
bool CutUnitToBuffer(BattleState& b, int cell);
int PasteUnitOnCell(BattleState& b, int cell);

} // namespace cb
