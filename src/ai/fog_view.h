#pragma once
// The computer obeys the fog. Under Visibility "Upon Detection" it plays its
// segment on a view of the battle: a copy in which the enemy units its side
// cannot see are not on the map at all. Its orders pass from the view to the
// battle (rules/orders.h), where they are checked and carried out like a
// player's, and the view is made afresh from the battle after each one. So
// nothing it decides can depend on a unit it does not see (rules/side_view.h).

#include "ai/ai_skill.h"
#include "game/battle_state.h"

namespace cb {

// The segment of a side the computer commands (PlaySideSegment), on the
// side's view under Visibility "Upon Detection".
void PlaySideSegmentSeen(BattleState& b, int side);
// The same for PlaySegment at a skill (the AI Assistant).
void PlaySegmentSeen(BattleState& b, int side, Skill skill);

} // namespace cb
