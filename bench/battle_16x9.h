#pragma once
// The battle the speed goals of whole games are set for: 16 x 9 cells and 20
// units a side on random ground, made by `dice` (seeded 5 by every caller, so
// it is the same battle each time); the battle keeps drawing from `dice`.

#include "../tests/core/fixtures.h"
#include "ai/random_battle.h"
#include "game/dice.h"

namespace cb::bench {

inline BattleState Battle16x9With40Units(SeededDice& dice)
{
    BattleState b = test::MakeTestBattle(9, 16);
    b.dice = &dice;
    RandomBattleOptions opt;
    opt.unitsPerSide = 20;
    MakeRandomBattle(b, opt);
    return b;
}

} // namespace cb::bench
