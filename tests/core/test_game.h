#pragma once
// A test battle wired to a recording host and scripted dice: the starting
// point of every rules test.

#include "fixtures.h"
#include "game/dice.h"
#include "recording_host.h"

namespace cb::test {

struct TestGame {
    BattleState b = MakeTestBattle();
    RecordingHost host;
    ScriptedDice dice;
    // One script serves the game's, the computer's and the window's dice, so
    // a test scripts every draw in the order the step makes them.
    TestGame()
    {
        b.host = &host;
        b.dice = &dice;
        b.ai.dice = &dice;
        b.windowDice = &dice;
    }
};

} // namespace cb::test
