#pragma once
// Ranged fire of infantry, skirmishers and artillery at enemies two or more
// cells away, ammunition use, skirmishers stepping back before they shoot,
// the area order "Ranged Fire" and the skirmisher's aimed shot at a leader
// ("Sharp Shoot").

#include "game/battle_state.h"

#include <string>

namespace cb {

// Range in cells by unit type: infantry and skirmishers 4, artillery 6, others 0.
int FireRange(int unitType);

// 0 not allowed; 1 allowed with a clear line; 2 allowed for artillery over a
// screening unit. Runs the line-of-sight test.
int CanFire(const BattleState& b, int firer, int target);
// True when the special terrain features of the two cells let the firer fire.
bool FireLevelRule(const BattleState& b, int firer, int target);
// Rebuilds the unit's fireTargets and every cell's rngTarget mark; returns the count.
int FindFireTargets(BattleState& b, int unit);
// The same search, rebuilding only the unit's fireTargets: the cells' marks
// stay as they are.
int ListFireTargets(BattleState& b, int unit);
// Resolves one fire (the caller has chosen a valid target). False when either
// unit is not on the map, in which case nothing happens.
bool RangedFire(BattleState& b, int firer, int target, bool sharpshooting);
// May use up one level of ammunition: the new level, or -1 when none was used.
int UseAmmo(BattleState& b, int firer);
// Fires at the nearest target (a skirmisher in contact first steps away).
bool FireAtNearest(BattleState& b, int unit);
// 3 when a skirmisher in contact stepped away (and then fired), else 0.
int SkirmisherEvade(BattleState& b, int unit);
// The area order "Ranged Fire": the number of units that fired, -1 when the
// area has no eligible unit.
int GroupFire(BattleState& b, const std::string& areaCode);

// 1 allowed; -1 too few command points; -2 not a skirmisher; -3 has acted or
// no enemy leader in reach.
int CanSharpshoot(BattleState& b, int unit);
// The same answer with the target search leaving the cells' marks as they are.
// `listed`, when given, is set when the answer came from a search of the
// unit's fire targets, which then stand in its fireTargets as ListFireTargets
// would leave them.
int CanSharpshootUnmarked(BattleState& b, int unit, bool* listed = nullptr);
// Shoots at the best-rated enemy leader in reach; true when the shot was fired.
// The computer ignores leaders rated below 1.
bool Sharpshoot(BattleState& b, int unit, bool computer);

} // namespace cb
