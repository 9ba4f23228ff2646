#pragma once
// The flow of a game from segment to segment: beginning a game, ending a
// segment and beginning the next, and handing a segment to the computer
// opponent when it commands the side to move. This sits above the rules and
// the computer opponent and joins the two.
//
// Busy: every entry point below holds a BusyGuard for its whole run, the
// computer's segments included; the window must check b.busy() (and
// b.ordersEnabled) before it starts any of them.
//
// Computer segments run in a loop inside BeginFirstSegment and EndSegment:
// the segment the computer plays is never ended by a nested EndSegment. The
// loop stops when a human side is to move, when the battle is over, or when a
// close was asked for (then the host is told to close the main window).

#include "game/battle_state.h"

namespace cb {

// Begins a new game once a battle has been loaded for play.
void StartGame(BattleState& b);
// Starts play with a segment of the initiative side; battleStart resets the
// turn, ammunition and rout tests.
void BeginFirstSegment(BattleState& b, bool battleStart);
// Ends the active side's segment; starts the next one or ends the battle.
void EndSegment(BattleState& b);
// Goes on with a saved game that has just been read and set up, in its saved
// segment: no command points are allotted and the computer is not started.
void ResumeSavedGame(BattleState& b);

// Lets the computer play now if it commands the side to move (as the
// segment flow does when a segment begins): for a game whose segment began
// while nobody commanded it, e.g. a network game once both players are there.
void PlayComputerSegments(BattleState& b);

// "Pass Turn Segment": sound 30, then EndSegment.
void PassTurnSegment(BattleState& b);
// "AI Assistant": sound 30, then the computer plays the rest of the active
// side's segment for the human player at `skill`; the segment stays open.
enum class Skill; // ai/ai_skill.h
void AiAssist(BattleState& b);
void AiAssist(BattleState& b, Skill skill);

// True when the computer commands the side to move.
bool ComputerToMove(const BattleState& b);

} // namespace cb
