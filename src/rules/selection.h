#pragma once
// Selecting a unit, the marks it leaves on the map, and which buttons of the
// command panel may be used now (b.buttons; the window only shows them).

#include "game/battle_state.h"

namespace cb {

// Selects a unit: clears the search marks; stops when `unit` is not a unit in
// play. Otherwise selHex and selUnit follow the unit, the unit panel is
// refreshed and, with `followArea`, the unit's area becomes the selected one
// (shown without picking another unit). While command points are left the
// unit's movement range (none when routed), close-combat targets and fire
// targets are marked; with none left the target marks are cleared so that a
// stale mark can never order a fire or an attack. Then the buttons are
// refreshed and a redraw requested.
void SelectUnit(BattleState& b, int unit, bool followArea);

// Recomputes b.buttons (all but "Pass Turn Segment"): nothing while no command
// points are left or the battle is over; otherwise the four group orders and
// "AI Assistant", and for a selected unit in play each unit order whose test
// holds. Notifies the host.
void UpdateCommandButtons(BattleState& b);

// Clears the fire and close-combat target marks, the movement reach and both
// markers drawn over units on every cell, and sets selHex to -1.
void ClearCellMarks(BattleState& b);

} // namespace cb
