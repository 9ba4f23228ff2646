// The battle check: a sound battle passes, and each kind of broken battle is
// named in the report; a game on a broken battle stops with that report.

#include "fixtures.h"
#include "game/dice.h"
#include "games/simulation.h"
#include "map/movement.h"
#include "rules/consistency.h"

#include <gtest/gtest.h>

#include <functional>

namespace cb {
namespace {

using namespace test;

// Units 0 and 1 belong to side 1 and unit 2 to side 2, each on its own cell, and the reports below
// expect unit 0 on cell 130 and unit 2 on cell 5. Every test takes a fresh copy, so a fault set in
// one case never carries into the next.
BattleState SoundBattle()
{
    BattleState b = MakeTestBattle();
    AddUnit(b, 1, Infantry, Cell(b, 8, 2));
    AddUnit(b, 1, Artillery, Cell(b, 8, 5));
    AddUnit(b, 2, Skirmisher, Cell(b, 0, 5));
    b.cmndPtsLeft = 3;
    return b;
}

TEST(AiConsistency, SoundBattlePasses)
{
    BattleState b = SoundBattle();
    // An empty report means no fault was found.
    EXPECT_EQ(CheckConsistency(b), "");
    // A unit out of play keeps its record but stands nowhere.
    b.cells[b.units[2].hex].unit = -1;
    // The hex is cleared only after the line above, which uses it to find the unit's cell. Losses
    // of 20 equal the full strength named in the reports, so they are still within range.
    b.units[2].hex = -1;
    b.units[2].status = OutOfPlay;
    b.units[2].losses = 20;
    EXPECT_EQ(CheckConsistency(b), "");
}

TEST(AiConsistency, EachFaultIsReported)
{
    // Each case breaks one thing in a sound battle. The expected text only needs to appear
    // somewhere in the report, so other faults caused by the same change may be reported too.
    struct Case {
        const char* what;
        std::function<void(BattleState&)> breakIt;
        const char* expected; // a part of the report
    } cases[] = {
        {"unit not named by its cell", [](BattleState& b) { b.cells[b.units[0].hex].unit = -1; },
         "unit 0 (Blue 0): stands on cell 130 but that cell names unit -1"},
        {"two units on one cell", [](BattleState& b) { b.units[1].hex = b.units[0].hex; },
         "unit 1 (Blue 1): stands on cell 130 but that cell names unit 0"},
        {"cell names a unit elsewhere", [](BattleState& b) { b.cells[0].unit = 2; },
         "cell 0: names unit 2 (Red 2) which stands on cell 5"},
        {"cell names a unit that does not exist", [](BattleState& b) { b.cells[3].unit = 17; },
         "cell 3: names unit 17 outside the unit table"},
        {"in play off the map", [](BattleState& b) { b.units[0].hex = 999; }, "outside the map"},
        {"out of play on the map", [](BattleState& b) { b.units[2].status = OutOfPlay; },
         "unit 2 (Red 2): out of play but still on cell 5"},
        {"command points below 0", [](BattleState& b) { b.cmndPtsLeft = -1; }, "command points left -1 below 0"},
        {"losses above strength", [](BattleState& b) { b.units[1].losses = 25; },
         "losses 25 outside 0..strength 20"},
        {"negative losses", [](BattleState& b) { b.units[1].losses = -5; }, "losses -5 outside"},
        {"ammunition above 4", [](BattleState& b) { b.units[0].ammo = 5; }, "ammunition 5 outside 0..4"},
        {"ammunition below 0", [](BattleState& b) { b.units[0].ammo = -1; }, "ammunition -1 outside 0..4"},
        {"bad side", [](BattleState& b) { b.units[0].side = 3; }, "side 3 is not 1 or 2"},
        {"bad status", [](BattleState& b) { b.units[0].status = 4; }, "status 4 outside 0..3"},
        {"selected unit", [](BattleState& b) { b.selUnit = 3; }, "selected unit 3 outside"},
        {"selected cell", [](BattleState& b) { b.selHex = 144; }, "selected cell 144 outside"},
        {"target list", [](BattleState& b) { b.units[0].fireTargets = {9}; }, "fire target list names unit 9"},
        {"candidate list", [](BattleState& b) { b.ai.rallyCands = {4}; }, "candidate list names unit 4"},
        {"overlay symbol", [](BattleState& b) { b.cells[7].terrain[2] = 500; }, "terrain layer 2 holds symbol 500"},
        {"cell table", [](BattleState& b) { b.cells.resize(100); }, "cell table holds 100 cells, the map 144"},
    };
    for (const Case& c : cases) {
        BattleState b = SoundBattle();
        c.breakIt(b);
        const std::string report = CheckConsistency(b);
        // On failure the message shows the case's name and the whole report, so a reworded report
        // can be matched against the expected part.
        EXPECT_NE(report.find(c.expected), std::string::npos) << c.what << ":\n" << report;
    }
}

TEST(AiConsistency, LongReportsAreCut)
{
    BattleState b = SoundBattle();
    // Every cell now names unit 2, which stands on only one of them, so one fault arises per
    // remaining cell. That is far more than the report may list.
    for (auto& c : b.cells)
        c.unit = 2;
    const std::string report = CheckConsistency(b);
    // A cut report mentions "more" and stays under 40 lines however many faults there are.
    EXPECT_NE(report.find("more"), std::string::npos);
    EXPECT_LT(std::count(report.begin(), report.end(), '\n'), 40);
}

TEST(AiConsistency, GameOnBrokenBattleStopsWithTheReport)
{
    BattleState b = SoundBattle();
    SeededDice dice(3);
    b.dice = &dice;
    // Losses of 30 exceed the strength of 20, so the check fails before any order is played.
    b.units[0].losses = 30;
    SimulationHost host(nullptr, true);
    try {
        PlayComputerGame(b, host);
        // Reached only if the game ran without throwing.
        FAIL() << "the broken battle was played";
    } catch (const ConsistencyError& e) {
        // The error names the order at which the check failed; here that is the start of the game.
        EXPECT_EQ(e.order, "GameStart");
        EXPECT_NE(e.report.find("losses 30"), std::string::npos);
    }
}

TEST(AiConsistency, UncheckedGameOfSoundBattleEnds)
{
    BattleState b = SoundBattle();
    // Zones of control are computed before play, because SoundBattle only places the units.
    ComputeZonesOfControl(b);
    SeededDice dice(3);
    b.dice = &dice;
    SimulationHost host;
    const GameOutcome out = PlayComputerGame(b, host);
    EXPECT_GE(out.result, 1);
    EXPECT_GE(out.segments, 1);
    // A whole game played from a sound battle must leave the state sound.
    EXPECT_EQ(CheckConsistency(b), "");
}

} // namespace
} // namespace cb
