#pragma once
// The battle's objectives (its victory hexes) in play: who holds each, the
// points each side holds, and the win an attacking side earns by holding
// all of them.
//
// An objective is held by the last side to stand on it or pass through it;
// at the start of a game only an objective with a unit on it is held, by
// that unit's side. An attacking side that holds objectives worth every
// objective point of the battle when the enemy's segment ends wins. A battle
// that ends otherwise without a winner (its last turn passed, an army left
// without units) goes to the side holding more objective points. A battle
// without objectives is not touched by any of this.

#include "game/battle_state.h"

namespace cb {

// Every objective point of the battle: the total an attacking side must hold.
int ObjectiveTotal(const BattleState& b);
// The points of the objectives side `side` holds now.
int ObjectivePoints(const BattleState& b, int side);

// True when unit `unit` stands on an objective its own side holds: the
// troops keeping a place, whom an area order ("Advance", "Retreat") leaves
// where they stand.
bool KeepsObjective(const BattleState& b, int unit);

// A game begins: each objective is held by the side of the unit standing on
// it, or by nobody; no side has won by them.
void ResetObjectives(BattleState& b);

// The cells unit `unit` passes through on a move to `to`, in order and `to`
// last: the path its movement range takes there, or only `to` when its range
// does not reach it (a flight, a step after combat). Empty for a battle
// without objectives. Asked before the move.
IntList MoveWay(const BattleState& b, int unit, int to);
// Unit `unit` has just moved along `way` (MoveWay): it takes every objective
// on it and each one taken is reported.
void TakeObjectivesOnMove(BattleState& b, int unit, const IntList& way);

// The segment of the active side ends: the other side wins when it attacks
// and holds every objective point.
void ObjectivesAtSegmentEnd(BattleState& b);

// The holder of objective `v` as the map names it ("" for nobody).
std::string ObjectiveHolderName(const BattleState& b, int v);

} // namespace cb
