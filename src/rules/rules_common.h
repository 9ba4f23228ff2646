#pragma once
// Small wrappers through which every rule speaks to the outside world: the
// action log, pauses, sounds, animations and redraw requests.

#include "game/battle_state.h"
#include "game/dice.h"
#include "game/host.h"
#include "map/movement.h"
#include "map/sight.h"

#include <string>

namespace cb {

// Appends a line to the action log (an empty text is ignored); optionally
// shows it on the information bar too, then pauses for `pauseMs` when above 0.
inline void PostLogLine(BattleState& b, const std::string& text, bool infoBar = false, int pauseMs = 0)
{
    if (text.empty())
        return;
    if (b.view.real) { // the computer's view speaks through the battle it sees
        PostLogLine(*b.view.real, text, infoBar, pauseMs);
        return;
    }
    KeepLogLine(b, text);
    b.host->LogLine(text, infoBar);
    if (pauseMs > 0)
        b.host->Pause(pauseMs);
}

inline void Pause(BattleState& b, int ms) { b.host->Pause(ms); }
inline void PlaySoundNo(BattleState& b, int n) { b.host->PlaySoundNo(n); }
inline void QueueAnimation(BattleState& b, int kind, int cell) { b.host->QueueAnimation(kind, cell); }
inline void RequestRedraw(BattleState& b) { b.host->RequestRedraw(); }
// Spends n command points; the points left never fall below 0.
inline void TakeCommandPoints(BattleState& b, int n) { b.cmndPtsLeft = b.cmndPtsLeft > n ? b.cmndPtsLeft - n : 0; }

// A unit in play that stands on a cell of the map.
inline bool OnMap(const BattleState& b, int unit)
{
    return ValidUnit(b, unit) && b.units[unit].status > OutOfPlay && ValidCell(b, b.units[unit].hex);
}

// A slope: a cell with the special feature but without fortified works.
inline bool IsSlopeCell(const BattleState& b, int cell) { return HasSpecialFeature(b, cell) && !HasSpecialFeature19(b, cell); }

// A line about what `unit` did, for the action log: under fog the window's
// player does not read of a unit his side cannot see (nor of the enemy's
// ammunition under fog of war, `numbers`); the line then goes nowhere.
inline void PostUnitLine(BattleState& b, int unit, const std::string& text, bool infoBar = false, int pauseMs = 0,
                         bool numbers = false)
{
    if (HiddenInView(b, unit) || (numbers && NumbersHidden(b, unit)))
        return;
    PostLogLine(b, text, infoBar, pauseMs);
}

// A die roll: a number from 0 to n-1.
inline int Roll(BattleState& b, int n) { return b.dice->Random(n); }
// A draw of the computer opponent's own dice, for its decisions.
inline int AiRoll(BattleState& b, int n) { return b.ai.dice->Random(n); }

} // namespace cb
