#pragma once
// What each side sees of the enemy under Visibility "Upon Detection". A unit
// sees an enemy unit along its line of sight up to the weather's sight range;
// a unit in cover (a cell whose own terrain blocks the view: woods, orchards,
// buildings, works) is seen only from a cell next to it, or while the smoke
// of its fire gives it away. Where a side last saw a unit it no longer sees,
// it keeps a marker with the turn, until one of its units sees that cell
// again. Under Visibility "Always" every unit is seen and nothing is kept.
//
// The rules keep the sets up to date: after every move (only what that move
// can change), fire and order, and at every segment's start.

#include "game/battle_state.h"

#include <string>

namespace cb {

// True when `side` sees `unit` now: always under Visibility "Always", always
// for its own units; otherwise as the side's set says.
inline bool SeenBy(const BattleState& b, int side, int unit)
{
    if (b.visibility == 0)
        return true;
    if (!ValidUnit(b, unit) || b.units[unit].side == side || side < 1 || side > 2)
        return true;
    const auto& seen = b.sight[static_cast<std::size_t>(side)].seen;
    const std::size_t i = static_cast<std::size_t>(unit);
    return i < seen.size() && seen[i] != 0;
}

// True when `unit` stands hidden from `side` (the opposite of SeenBy).
inline bool HiddenFrom(const BattleState& b, int side, int unit) { return !SeenBy(b, side, unit); }

// True when the terrain of `cell` hides a unit standing in it from afar.
bool InCover(const BattleState& b, int cell);
// The name of the cover of `cell` in small letters ("woods"); "" when none.
std::string CoverName(const BattleState& b, int cell);

// True when some unit of `side` in play sees the cell (a unit standing in it
// would be seen, were it there and not firing).
bool CellSeenBy(const BattleState& b, int side, int cell);

// Recomputes both sides' sets from nothing (a game begins or is read, a
// segment begins, an order has been carried out). Does nothing under Always.
void UpdateSight(BattleState& b);
// After an order or at a segment's start: whether each side still sees the
// units it saw (an observer may have left play, a unit that fired may have
// gone back to its cover). Units it did not see become seen only by a move
// or a fire, which bring the sets up to date themselves.
void RefreshSight(BattleState& b);
// After `unit` moved: what its side sees through it and whether the enemy
// still sees it.
void SightAfterMove(BattleState& b, int unit);
// After `unit` fired: its smoke shows it to the enemy.
void SightAfterFire(BattleState& b, int unit);

// Cells hidden from `side` (1 per cell), for the map's shading; all 0 under Always.
void HiddenCells(const BattleState& b, int side, std::vector<std::uint8_t>& out);

// The side whose view the window shows: the player's own army when the game
// is shared between screens or the army a replay is watched with
// (`seatSide`; -1 both armies), the human's side against the
// computer, the side to move between two players at one screen, 0
// (everything) when the computer plays both sides, in the Battle Builder, or
// with neither fog nor visibility on.
int ViewingSide(const BattleState& b);
// True when the window must not show `unit` to the viewing side (Visibility
// "Upon Detection" and the side does not see it).
bool HiddenInView(const BattleState& b, int unit);
// True when Fog of War hides the numbers of `unit` from the viewing side.
bool NumbersHidden(const BattleState& b, int unit);
// What a side sees of an enemy unit's strength: "about 300 men" (25 men to a
// strength point, to the nearest hundred, at least a hundred).
std::string StrengthBand(const unit_struct& u);

// The marker of `unit` that `side` keeps: the cell where it last saw it and
// the turn, or cell -1 when the side sees it or has no marker.
LastSeen MarkerOf(const BattleState& b, int side, int unit);

} // namespace cb
