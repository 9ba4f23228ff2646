/*
 * Runs a computer segment either on the battle itself or, under hidden visibility, on a side's
 * view, whose computer state is copied back afterward.
 */
#include "ai/fog_view.h"

#include "ai/ai_driver.h"
#include "rules/side_view.h"

namespace cb {

namespace {

template <class Play>
void OnView(BattleState& b, int side, Play play)
{
    // A battle already flagged as a view is played as it stands, so no view is ever built from a
    // view.
    if (b.visibility == 0 || b.view.real) {
        play(b);
        return;
    }
    ComputerScope acting(b);
    BattleState view;
    MakeSideView(b, side, view);
    view.view.real = &b;
    play(view);
    // What the computer keeps of its own goes back with it.
    TakeComputerState(b, view);
}

} // namespace

void PlaySideSegmentSeen(BattleState& b, int side)
{
    OnView(b, side, [side](BattleState& s) { PlaySideSegment(s, side); });
}

void PlaySegmentSeen(BattleState& b, int side, Skill skill)
{
    OnView(b, side, [side, skill](BattleState& s) { PlaySegment(s, side, skill); });
}

} // namespace cb
