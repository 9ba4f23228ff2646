#include "game/captures.h"

#include <algorithm>

namespace cb {

namespace {

// n x pct %, with the percentage taken as a single-precision fraction first
// (so 70 % of 10 units is 6, not 7), truncated toward zero.
int PercentOf(int n, int pct)
{
    const float p = static_cast<float>(pct * 0.01);
    return static_cast<int>(static_cast<double>(n) * static_cast<double>(p));
}

} // namespace

int CapturesNeeded(BattleState& b, int side, int version, int percent)
{
    if (side != 1 && side != 2)
        return 1;
    const int enemy = OtherSide(side);
    int n = 0;
    for (const unit_struct& u : b.units)
        if (u.side == enemy && u.unitType != Artillery)
            ++n;

    const int pct = percent >= 0 ? percent : b.capturesPercent[side];
    int result = std::clamp(PercentOf(n, pct), 1, 12);

    // Battles of the first file version asked for too many captures: their
    // percentage is lowered in steps of 5 until at most six are needed.
    if (version == 100 && result > 6 && percent < 0) {
        while (result > 6 && b.capturesPercent[side] > 0) {
            b.capturesPercent[side] = std::max(0, b.capturesPercent[side] - 5);
            result = PercentOf(n, b.capturesPercent[side]);
        }
        // A huge army can jump from above six straight to none; a victory
        // always needs at least one capture.
        result = std::clamp(result, 1, 6);
    }
    return result;
}

void RecomputeMaxTurns(BattleState& b)
{
    const int old = b.maxTurns;
    int turns = 5 * (b.units.size() / 5) + 5;
    turns = std::max(turns, 15);
    const int c = std::max(b.capturesPercent[1], b.capturesPercent[2]);
    if (c > 50)
        turns += (c - 50) / 2;
    turns = std::min(turns, 50);
    // The rule only ever lengthens a battle: a longer limit the designer chose
    // stays, whether the battle is played or opened in the Battle Builder (where
    // lowering it would lose the setting at the next save).
    turns = std::max(turns, old);
    b.maxTurns = turns;
}

} // namespace cb
