#pragma once
// The turn and segment sequence: counting turns, command points, the areas
// of the army and enabling the command panel. The flow from segment to
// segment, with the computer's segments, is in play/segment_flow.h.
//
// Busy: a rules step may pause (animations, messages) while the window keeps
// running. Every entry point below that changes the battle holds a BusyGuard
// for its whole run; the window must check b.busy() (and b.ordersEnabled)
// before it starts any order, and must ask RequestClose before closing.

#include "game/battle_state.h"

#include <string>

namespace cb {

// Area codes of selArea 0..4, and their icons in "sys images".
constexpr int kAreaCount = 5;
const char* AreaCode(int area);  // "AL", "CN", "LF", "RF", "AR"; "" outside 0..4
int AreaIndex(const std::string& code); // 0..4, -1 for any other code
const char* AreaIconFile(int area);     // "cmnd_grp_army.bmp" ...

// Command points of a segment for `side` and the preparation of its units
// (first: the first segment of a game, with the units that start disordered).
// The computer opponent's statistics of the side are renewed by the segment
// flow right after it.
void AllocateCommandPoints(BattleState& b, int side, bool first);

// The status line changed: tells the host (the window reads StatusLineData).
void UpdateStatusLine(BattleState& b);

// Places and hints of the movement buttons for the active side; enables
// "Pass Turn Segment" and "AI Assistant".
void LayOutMoveButtons(BattleState& b);

// Click on the command icon: sound 30 and the next area.
void CycleArea(BattleState& b);
// Shows the area's icon, with `pick` selects a unit of it, and enables the
// four group orders only when the area has an eligible unit.
void ShowArea(BattleState& b, int area, bool pick);

// Enables or disables the command panel and the "File " and "Battle Builder" menus.
void SetOrdersEnabled(BattleState& b, bool enabled);
// Disables orders for its lifetime and enables them again however the scope
// is left, an error included.
class OrdersDisabled
{
  public:
    explicit OrdersDisabled(BattleState& b) : b_(b) { SetOrdersEnabled(b_, false); }
    ~OrdersDisabled() { SetOrdersEnabled(b_, true); }
    OrdersDisabled(const OrdersDisabled&) = delete;
    OrdersDisabled& operator=(const OrdersDisabled&) = delete;

  private:
    BattleState& b_;
};
// The window asks before closing: true when it may close now; otherwise the
// close is remembered and carried out at the next segment end.
bool RequestClose(BattleState& b);

// Fills `list` with the units of the area (code "" = the area and side of
// `unit`): every unit of the side for "AL", else those whose area is the code;
// artillery only for "AR" and "AL"; with `eligibleOnly` only units with
// action points left that are ready or disordered. The best leader comes
// first, the other units follow in a random order (one draw per position).
// Returns that leader or -1.
int AreaUnits(BattleState& b, const std::string& code, int side, int unit, bool eligibleOnly, IntList& list,
              Dice& dice);
// "AR" for artillery; for other units in play "LF" (columns 0-3), "CN"
// (4-11) or "RF" (12 on); "X" for a unit out of play.
std::string AreaOfUnit(const BattleState& b, int unit);

// Menu "Random Command Point Allocation": toggles and returns the new caption.
std::string ToggleRandomCmndPts(BattleState& b);
std::string RandomCmndPtsCaption(const BattleState& b);

} // namespace cb
