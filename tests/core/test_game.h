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
    TestGame()
    {
        b.host = &host;
        b.dice = &dice;
    }
};

} // namespace cb::test
