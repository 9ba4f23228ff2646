// Turn and segment flow: command points, unit preparation, areas, segment
// ends, the computer's segments and the deferred close.

#include "fixtures.h"
#include "recording_host.h"

#include "play/segment_flow.h"
#include "game/dice.h"
#include "map/movement.h"
#include "rules/selection.h"
#include "rules/status_text.h"
#include "rules/turn.h"

#include "test_game.h"

#include <gtest/gtest.h>

using namespace cb;
using namespace cb::test;

namespace {

// Tests the turn and segment flow: command point allocation and unit preparation at the start of a
// segment, unit areas and area lists, and EndSegment handing play to the other side. It also
// covers the computer's segments inside the same call, close requests deferred while busy, the
// status line and resuming saved games. The Game fixture needs 3 captures per side and sets
// computerSide to 3; tests where the computer plays set it to 2 or 4. Tests compare what the
// recording host counted: segment messages, countdowns, sounds, closes, log and info lines.
struct Game : TestGame {
    Game()
    {
        b.computerSide = 3;
        b.capturesNeeded = {0, 3, 3};
    }
};

} // namespace

TEST(TurnTest, CommandPointsByRatingDrawAndAllocationMode)
{
    struct Case {
        int rating;
        unsigned draw;
        bool random;
        int expected;
    };
    // The random draw is taken modulo 6, since 11 and 5 both give 9 at rating 2. Random allocation
    // gives at least 3 at ratings 0 and 1, and up to 5, 7 and 9 at ratings 0, 1 and 2 with a draw
    // of 5. Fixed allocation gives 4, 6 and 8 for ratings 0, 1 and 2 in these cases.
    const Case cases[] = {
        {0, 0, true, 3}, {0, 2, true, 3}, {0, 5, true, 5}, {1, 0, true, 3}, {1, 5, true, 7},
        {2, 0, true, 4}, {2, 5, true, 9}, {2, 11, true, 9}, // 11 % 6 = 5
        {0, 5, false, 4}, {1, 0, false, 6}, {2, 3, false, 8},
    };
    for (const Case& c : cases) {
        Game g;
        g.b.sideCommand[2] = c.rating;
        g.b.randomCmndPts = c.random;
        g.dice.Push(c.draw);
        // False here means not the first segment. The first-segment test passes true.
        AllocateCommandPoints(g.b, 2, false);
        EXPECT_EQ(g.b.cmndPtsLeft, c.expected) << "rating " << c.rating << " draw " << c.draw;
    }
}

TEST(TurnTest, SegmentPreparesOnlyTheSidesUnitsAndClearsTheLog)
{
    Game g;
    g.b.turn = 3;
    const int inf = AddUnit(g.b, 1, Infantry, Cell(g.b, 7, 2));
    const int skr = AddUnit(g.b, 1, Skirmisher, Cell(g.b, 7, 3));
    const int drg = AddUnit(g.b, 1, Dragoon, Cell(g.b, 7, 4));
    const int art = AddUnit(g.b, 1, Artillery, Cell(g.b, 7, 5));
    const int enemy = AddUnit(g.b, 2, Infantry, Cell(g.b, 1, 5));
    for (auto& u : g.b.units) {
        u.actionPoints = 7;
        u.actionPointsLeft = 0;
        u.hasFired = u.hasAttacked = u.reserved24 = 1;
    }
    // Action points are reset by type, not from actionPoints: Infantry and Artillery get 1,
    // Skirmishers 2 and Dragoons 3.
    AllocateCommandPoints(g.b, 1, false);
    EXPECT_EQ(g.b.units[inf].actionPointsLeft, 1);
    EXPECT_EQ(g.b.units[skr].actionPointsLeft, 2);
    EXPECT_EQ(g.b.units[drg].actionPointsLeft, 3);
    EXPECT_EQ(g.b.units[art].actionPointsLeft, 1);
    // The fired, attacked and reserved24 flags are all cleared for the side that moves.
    EXPECT_EQ(g.b.units[inf].hasFired + g.b.units[inf].hasAttacked + g.b.units[inf].reserved24, 0);
    EXPECT_EQ(g.b.units[enemy].actionPointsLeft, 0); // the other side waits for its own segment
    EXPECT_EQ(g.b.units[enemy].hasFired, 1);
    // The log is cleared once and then holds only the side's turn header.
    EXPECT_EQ(g.host.clears, 1);
    ASSERT_EQ(g.host.log.size(), 1u);
    EXPECT_EQ(g.host.log[0], "Continental Army Turn 3");
}

TEST(TurnTest, FirstSegmentDisordersStartingUnitsExceptSkirmishersAndTheFallen)
{
    Game g;
    const int inf = AddUnit(g.b, 1, Infantry, Cell(g.b, 7, 2));
    const int skr = AddUnit(g.b, 1, Skirmisher, Cell(g.b, 7, 3));
    const int red = AddUnit(g.b, 2, Dragoon, Cell(g.b, 1, 3));
    const int gone = AddUnit(g.b, 2, Infantry, Cell(g.b, 1, 4));
    for (int u : {inf, skr, red, gone})
        g.b.units[u].startsDisordered = 1;
    g.b.cells[g.b.units[gone].hex].unit = -1;
    g.b.units[gone].hex = -1;
    g.b.units[gone].status = OutOfPlay;
    g.b.units[inf].startHex = -1;
    // A first segment disorders the units of both sides that start disordered, leaves Skirmishers
    // and units out of play alone, and sets a missing startHex to the unit's current cell.
    AllocateCommandPoints(g.b, 1, true);
    EXPECT_EQ(g.b.units[inf].status, Disordered);
    EXPECT_EQ(g.b.units[skr].status, Ready);
    EXPECT_EQ(g.b.units[red].status, Disordered); // either side
    EXPECT_EQ(g.b.units[gone].status, OutOfPlay);
    EXPECT_EQ(g.b.units[inf].startHex, g.b.units[inf].hex);
}

TEST(TurnTest, AreaOfUnitFollowsFixedColumnsAndArtilleryIsItsOwnArea)
{
    Game g;
    struct Case {
        int type;
        int col;
        const char* area;
    };
    // Columns 0 to 3 are LF, 4 to 11 CN and 12 to 15 RF. Artillery is AR in any column.
    const Case cases[] = {{Infantry, 0, "LF"},  {Infantry, 3, "LF"},  {Dragoon, 4, "CN"},   {Skirmisher, 11, "CN"},
                          {Infantry, 12, "RF"}, {Infantry, 15, "RF"}, {Artillery, 0, "AR"}, {Artillery, 8, "AR"}};
    for (const Case& c : cases) {
        const int u = AddUnit(g.b, 1, c.type, Cell(g.b, 4, c.col));
        EXPECT_EQ(AreaOfUnit(g.b, u), c.area) << c.col;
        g.b.cells[g.b.units[u].hex].unit = -1;
        g.b.units[u].hex = -1; // keep the map free for the next case
        g.b.units[u].status = OutOfPlay;
        // Off the map a unit's area is "X", except Artillery, which stays AR.
        EXPECT_EQ(AreaOfUnit(g.b, u), c.type == Artillery ? "AR" : "X");
    }
}

TEST(TurnTest, AreaUnitsPutsTheBestLeaderFirstAndShufflesTheRest)
{
    Game g;
    const int a = AddUnit(g.b, 1, Infantry, Cell(g.b, 6, 5));
    const int l1 = AddUnit(g.b, 1, Infantry, Cell(g.b, 6, 6));
    const int l2 = AddUnit(g.b, 1, Dragoon, Cell(g.b, 6, 7));
    const int c = AddUnit(g.b, 1, Infantry, Cell(g.b, 6, 8));
    const int art = AddUnit(g.b, 1, Artillery, Cell(g.b, 6, 9));
    const int flank = AddUnit(g.b, 1, Infantry, Cell(g.b, 6, 1));
    const int routed = AddUnit(g.b, 1, Infantry, Cell(g.b, 6, 10));
    const int spent = AddUnit(g.b, 1, Infantry, Cell(g.b, 6, 11));
    AddUnit(g.b, 2, Infantry, Cell(g.b, 1, 6));
    g.b.units[l1].isLeader = g.b.units[l2].isLeader = 1;
    g.b.units[l1].ldrRating = 2;
    g.b.units[l2].ldrRating = 2; // a tie: the first leader wins
    g.b.units[routed].status = Routed;
    g.b.units[spent].actionPointsLeft = 0;

    // Taken in table order: a, l2, c, routed, spent (l1 leads). Draws pick 2, 0, 1, 0, 0.
    for (unsigned v : {2u, 0u, 1u, 0u, 0u})
        g.dice.Push(v);
    IntList list;
    // With the draws above, c is picked from a, l2, c, routed and spent. Then a is picked from a,
    // l2, routed and spent. Then routed from l2, routed and spent, then l2 from l2 and spent, then
    // spent. Leader l1 is returned and heads the list.
    EXPECT_EQ(AreaUnits(g.b, "CN", 1, -1, false, list, g.dice), l1);
    EXPECT_EQ(list, (IntList{l1, c, a, routed, l2, spent}));

    g.dice.fallback = 0;
    // With true the list leaves out Routed units, units with no action points left and Artillery.
    EXPECT_EQ(AreaUnits(g.b, "CN", 1, -1, true, list, g.dice), l1);
    EXPECT_EQ(list, (IntList{l1, a, l2, c})); // no routed, no spent unit, no artillery

    // AL takes every area of the side but still leaves out the Routed and spent units, giving 6.
    AreaUnits(g.b, "AL", 1, -1, true, list, g.dice);
    EXPECT_EQ(list.size(), 6u); // a, l1, l2, c, artillery, flank
    AreaUnits(g.b, "AR", 1, -1, false, list, g.dice);
    EXPECT_EQ(list, (IntList{art}));
    // With no area given, the unit's own area and side are used. No leader is found there, so -1
    // is returned.
    EXPECT_EQ(AreaUnits(g.b, "", 0, flank, false, list, g.dice), -1); // the unit's own area and side
    EXPECT_EQ(list, (IntList{flank}));
    // With neither an area nor a unit, the list is empty.
    EXPECT_EQ(AreaUnits(g.b, "", 1, -1, false, list, g.dice), -1);
    EXPECT_TRUE(list.empty());
}

TEST(TurnTest, PassingWithoutOrdersRenewsTheOtherSideAndCountsTurnsAtTheInitiativeSide)
{
    Game g;
    g.b.initiativeSide = 2;
    g.b.activeSide = 2;
    g.b.turn = 4;
    g.b.maxTurns = 15;
    const int blue = AddUnit(g.b, 1, Infantry, Cell(g.b, 7, 6));
    const int red = AddUnit(g.b, 2, Infantry, Cell(g.b, 1, 6));
    g.b.units[blue].actionPointsLeft = 0;
    g.b.selUnit = red;
    g.b.randomCmndPts = false;
    // Side 2 passes. Side 1 gets its segment, but the turn stays 4, because turns are counted only
    // when play returns to the initiative side.
    EndSegment(g.b);
    EXPECT_EQ(g.b.activeSide, 1);
    EXPECT_EQ(g.b.turn, 4);
    EXPECT_EQ(g.b.cmndPtsLeft, 6);
    // Blue's action point is renewed for the new segment.
    EXPECT_EQ(g.b.units[blue].actionPointsLeft, 1);
    EXPECT_EQ(g.b.selUnit, blue); // the area picks a unit of the side to move
    ASSERT_EQ(g.host.segmentMessages.size(), 1u);
    EXPECT_EQ(g.host.segmentMessages[0], "Initiative: Continental Army\nTurn: 4/15\nCaptures:0/3");
    EXPECT_TRUE(g.b.buttons.endTurn);
    EXPECT_TRUE(g.b.buttons.advanceFirst); // side 1 has its home at the lower edge
    EndSegment(g.b);
    EXPECT_EQ(g.b.activeSide, 2);
    // Back at the initiative side, the turn moves to 5.
    EXPECT_EQ(g.b.turn, 5);
    EXPECT_FALSE(g.b.buttons.advanceFirst);
    // computerSide 3 lets neither side be played by the computer, so no countdown runs.
    EXPECT_EQ(g.host.countdowns, 0);
    EXPECT_EQ(g.b.busyDepth, 0);
}

TEST(TurnTest, SelectionNeverStaysOnTheSideThatPassed)
{
    Game g;
    const int blue = AddUnit(g.b, 1, Infantry, Cell(g.b, 7, 6));
    const int red = AddUnit(g.b, 2, Infantry, Cell(g.b, 1, 6));
    g.b.units[red].status = Routed; // no eligible unit to pick for side 2
    g.b.selUnit = blue;
    // Side 2 has no unit to pick, so the selection is cleared rather than left on side 1's unit.
    EndSegment(g.b);
    EXPECT_EQ(g.b.activeSide, 2);
    EXPECT_EQ(g.b.selUnit, -1);
    for (const auto& c : g.b.cells)
        EXPECT_EQ(c.reachable, 0);
}

TEST(TurnTest, StartGameResetsTheBattleAndBeginsWithTheInitiativeSide)
{
    Game g;
    g.b.initiativeSide = 2;
    g.b.sideSupply = {0, 0, 2};
    g.b.turn = 9;
    g.b.capturesAchieved = {0, 2, 1};
    g.b.battleStats[0][0][1] = 15;
    const int blue = AddUnit(g.b, 1, Infantry, Cell(g.b, 7, 6));
    const int red = AddUnit(g.b, 2, Infantry, Cell(g.b, 1, 6));
    g.b.units[blue].routTested = 1;
    g.b.units[blue].ammo = 0;
    // Starting ammo follows sideSupply here: side 1 with 0 gets 1 and side 2 with 2 gets 3.
    StartGame(g.b);
    EXPECT_EQ(g.b.gameStatus, GameStatus::InProgress);
    EXPECT_EQ(g.b.turn, 1);
    EXPECT_EQ(g.b.activeSide, 2);
    EXPECT_EQ(g.b.capturesAchieved, (PerSide{0, 0, 0}));
    EXPECT_EQ(g.b.battleStats[0][0][1], 0);
    EXPECT_EQ(g.b.units[blue].ammo, 1);
    EXPECT_EQ(g.b.units[red].ammo, 3);
    EXPECT_EQ(g.b.units[blue].routTested, 0);
    // The game begins with side 2 and selects its unit.
    EXPECT_EQ(g.b.selUnit, red);
    EXPECT_EQ(g.host.actionLogShown, 1);
    EXPECT_EQ(g.host.screenUpdatesStarted, 1);
    EXPECT_TRUE(g.host.segmentMessages.empty()); // the first segment has none
    EXPECT_EQ(g.host.log.back(), "British Army Turn 1");
}

TEST(TurnTest, ComputerSegmentEndsInTheLoopAndHandsBackToThePlayer)
{
    Game g;
    g.b.computerSide = 2;
    g.b.maxTurns = 15;
    AddUnit(g.b, 1, Infantry, Cell(g.b, 7, 6));
    AddUnit(g.b, 2, Infantry, Cell(g.b, 1, 6));
    ComputeZonesOfControl(g.b);
    g.b.activeSide = 1;
    // EndSegment plays the computer's whole segment for side 2 inside the call, then hands back to
    // side 1 at turn 2.
    EndSegment(g.b);
    EXPECT_EQ(g.b.activeSide, 1);
    EXPECT_EQ(g.b.turn, 2);
    EXPECT_EQ(g.host.countdowns, 1);
    // One message for each of the two segments begun here.
    EXPECT_EQ(g.host.segmentMessages.size(), 2u);
    EXPECT_TRUE(g.b.ordersEnabled);
    EXPECT_EQ(g.b.busyDepth, 0);
}

TEST(TurnTest, EverySegmentBeginsWithAnEmptyInformationLine)
{
    Game g;
    g.b.computerSide = 2;
    g.b.initiativeSide = 1;
    g.b.maxTurns = 15;
    AddUnit(g.b, 1, Infantry, Cell(g.b, 7, 6));
    AddUnit(g.b, 2, Infantry, Cell(g.b, 1, 6));
    ComputeZonesOfControl(g.b);
    // Text on the info bar before the game starts must be gone once the first segment begins.
    g.host.InfoLine("Loading battle... ");
    StartGame(g.b);
    ASSERT_FALSE(g.host.infoBar.empty());
    EXPECT_EQ(g.host.infoBar.back(), "");
    // What the player's last order said is gone when the player's next
    // segment begins, after the computer's.
    g.host.LogLine("Advancing...", true);
    EndSegment(g.b);
    EXPECT_EQ(g.b.activeSide, 1);
    EXPECT_EQ(g.host.infoBar.back(), "");
}

TEST(TurnTest, ComputerAgainstComputerPlaysToTheEndWithoutCountdown)
{
    Game g;
    g.b.computerSide = 4;
    g.b.maxTurns = 15;
    AddUnit(g.b, 1, Infantry, Cell(g.b, 8, 2));
    AddUnit(g.b, 2, Infantry, Cell(g.b, 0, 13));
    // Neither side attacks, so the game runs to the turn limit and ends as a draw.
    g.b.sideAction = {0, 0, 0}; // both defend: nobody comes to blows
    StartGame(g.b);
    EXPECT_EQ(g.b.gameStatus, GameStatus::Over);
    // The turn counter passes the limit by one when the game ends.
    EXPECT_EQ(g.b.turn, g.b.maxTurns + 1);
    EXPECT_EQ(g.host.countdowns, 0);
    // One report and a final sound of 1 mark the end of the battle.
    EXPECT_EQ(g.host.reports, 1);
    EXPECT_EQ(g.host.sounds.back(), 1);
    EXPECT_FALSE(g.b.buttons.endTurn);
    EXPECT_EQ(g.host.log.back(), "BATTLE OVER:  DRAW");
    EXPECT_EQ(g.b.busyDepth, 0);
}

namespace {

// Asks to close the window at the first segment message.
struct ClosingHost : RecordingHost {
    // Must point at the battle before the first segment message, because RequestClose is called on
    // it.
    BattleState* b = nullptr;
    // True when RequestClose refused to close at once.
    bool refused = false;
    void ShowSegmentMessage(const std::string& text) override
    {
        RecordingHost::ShowSegmentMessage(text);
        // Only the first segment message asks to close, so later messages would show that the loop
        // went on.
        if (segmentMessages.size() == 1)
            refused = !RequestClose(*b);
    }
};

} // namespace

TEST(TurnTest, CloseAskedForDuringComputerPlayStopsTheLoopAndClosesAfterwards)
{
    Game g;
    ClosingHost host;
    host.b = &g.b;
    g.b.host = &host;
    g.b.computerSide = 4;
    AddUnit(g.b, 1, Infantry, Cell(g.b, 8, 2));
    AddUnit(g.b, 2, Infantry, Cell(g.b, 0, 13));
    StartGame(g.b);
    EXPECT_TRUE(host.refused); // busy: deferred
    // The deferred close happens exactly once, after side 2's segment has been played out.
    EXPECT_EQ(host.closes, 1);
    EXPECT_EQ(host.segmentMessages.size(), 1u); // no further segment was begun
    EXPECT_EQ(g.b.activeSide, 2); // its segment was played to the end, then the window closed
    EXPECT_EQ(g.b.turn, 1);
    EXPECT_EQ(g.b.gameStatus, GameStatus::InProgress);
    // The request is cleared once the close has been done.
    EXPECT_FALSE(g.b.closeRequested);
    EXPECT_TRUE(RequestClose(g.b)); // at rest the window may close at once
}

TEST(TurnTest, CloseDuringAnAreaOrderWaitsForThePass)
{
    Game g;
    AddUnit(g.b, 1, Infantry, Cell(g.b, 7, 6));
    AddUnit(g.b, 2, Infantry, Cell(g.b, 1, 6));
    // Turning orders off makes the battle refuse an immediate close.
    SetOrdersEnabled(g.b, false);
    EXPECT_FALSE(RequestClose(g.b));
    SetOrdersEnabled(g.b, true);
    // Turning orders back on does not carry out the waiting close by itself.
    EXPECT_EQ(g.host.closes, 0);
    const int side = g.b.activeSide;
    // Passing ends the segment, begins the next one and then closes, once.
    PassTurnSegment(g.b);
    EXPECT_EQ(g.host.closes, 1);
    // The segment ends and the next one begins; then the window asks to save and closes.
    EXPECT_NE(g.b.activeSide, side);
    EXPECT_EQ(g.host.sounds.front(), 30);
}

TEST(TurnTest, CycleAreaWrapsAndEnablesGroupOrdersOnlyForAreasWithUnits)
{
    Game g;
    AddUnit(g.b, 1, Infantry, Cell(g.b, 7, 6)); // CN
    AddUnit(g.b, 2, Infantry, Cell(g.b, 1, 6));
    g.b.activeSide = 1;
    g.b.selArea = 0;
    // The area steps from 0 up to 4 and wraps back to 0, and each change is shown to the host.
    CycleArea(g.b);
    EXPECT_EQ(g.b.selArea, 1);
    EXPECT_TRUE(g.b.buttons.advance);
    CycleArea(g.b);
    EXPECT_EQ(g.b.selArea, 2); // LF: empty
    // LF holds none of side 1's units, so all four group orders are off.
    EXPECT_FALSE(g.b.buttons.advance || g.b.buttons.retreat || g.b.buttons.rngFire || g.b.buttons.attack);
    CycleArea(g.b);
    CycleArea(g.b);
    CycleArea(g.b);
    EXPECT_EQ(g.b.selArea, 0);
    EXPECT_EQ(g.host.areas, (std::vector<int>{1, 2, 3, 4, 0}));
    g.b.gameStatus = GameStatus::Over;
    // Once the game is over ShowArea shows nothing, and the host's list stays at 5.
    ShowArea(g.b, 3, true);
    EXPECT_EQ(g.host.areas.size(), 5u); // nothing is shown once the battle is over
}

TEST(TurnTest, StatusLineShowsPointsOrXAndTheTurnCappedAtTheLimit)
{
    Game g;
    AddUnit(g.b, 1, Infantry, Cell(g.b, 7, 6));
    AddUnit(g.b, 2, Infantry, Cell(g.b, 1, 6));
    g.b.activeSide = 2;
    g.b.cmndPtsLeft = 5;
    g.b.maxTurns = 30;
    g.b.turn = 12;
    StatusLine s = StatusLineData(g.b);
    EXPECT_EQ(s.text, "British Army Cmnd Pts: 5");
    // The text colour follows the active side, here 255 for side 2.
    EXPECT_EQ(s.color, 255);
    EXPECT_EQ(s.icon, "gb.bmp");
    EXPECT_EQ(s.turnText, "Turn: 12/30");
    g.b.cmndPtsLeft = 0;
    // With no points left, X is shown instead of 0.
    EXPECT_EQ(StatusLineData(g.b).text, "British Army Cmnd Pts: X");
    g.b.turn = 31;
    // Past the limit the turn is shown capped at 30/30, and the line reports a draw.
    s = StatusLineData(g.b);
    EXPECT_EQ(s.turnText, "Turn: 30/30");
    EXPECT_EQ(s.text, "Continental Army/British Army Draw");
    EXPECT_EQ(s.icon, "dr.bmp");
    g.b.turn = 5;
    // Three captures by side 1, the number needed, make the line report its victory.
    g.b.capturesAchieved[1] = 3;
    s = StatusLineData(g.b);
    EXPECT_EQ(s.text, "Continental Army Victory");
    EXPECT_EQ(s.color, 13206307);
}

TEST(TurnTest, RandomAllocationMenuCaption)
{
    Game g;
    EXPECT_EQ(RandomCmndPtsCaption(g.b), "Random Command Point Allocation: On");
    // Toggling flips the setting and returns the new caption.
    EXPECT_EQ(ToggleRandomCmndPts(g.b), "Random Command Point Allocation: Off");
    EXPECT_FALSE(g.b.randomCmndPts);
}

TEST(TurnTest, ResumingASavedGameKeepsItsPointsAndStartsNoComputer)
{
    Game g;
    g.b.computerSide = 1;
    g.b.activeSide = 2;
    g.b.cmndPtsLeft = 2;
    g.b.turn = 6;
    const int red = AddUnit(g.b, 2, Infantry, Cell(g.b, 1, 6));
    AddUnit(g.b, 1, Infantry, Cell(g.b, 7, 6));
    g.b.units[red].actionPointsLeft = 1;
    // Resuming keeps the saved points, turn and side. It selects a unit of the side to move and
    // starts no countdown, because that side is not the computer's.
    ResumeSavedGame(g.b);
    EXPECT_EQ(g.b.cmndPtsLeft, 2);
    EXPECT_EQ(g.b.turn, 6);
    EXPECT_EQ(g.b.activeSide, 2);
    EXPECT_EQ(g.b.selUnit, red);
    EXPECT_EQ(g.host.countdowns, 0);
    EXPECT_EQ(g.host.actionLogShown, 1);
    EXPECT_TRUE(g.b.ordersEnabled);
}

TEST(TurnTest, AFinishedGameReopensOverWithNothingToPass)
{
    Game g;
    g.b.activeSide = 1;
    g.b.turn = g.b.maxTurns + 1;
    AddUnit(g.b, 1, Infantry, Cell(g.b, 7, 6));
    AddUnit(g.b, 2, Infantry, Cell(g.b, 1, 6));
    // A saved game past the turn limit reopens as over, with end turn off and no sound played.
    ResumeSavedGame(g.b);
    EXPECT_EQ(g.b.gameStatus, GameStatus::Over);
    EXPECT_FALSE(g.b.buttons.endTurn);
    EXPECT_TRUE(g.host.sounds.empty());
}

TEST(TurnTest, AiAssistantPlaysForThePlayerAndLeavesTheSegmentOpen)
{
    Game g;
    g.b.activeSide = 1;
    g.b.cmndPtsLeft = 6;
    g.b.ai.aiAttacking = {0, 1, 0};
    const int blue = AddUnit(g.b, 1, Infantry, Cell(g.b, 7, 6));
    AddUnit(g.b, 2, Infantry, Cell(g.b, 0, 6));
    ComputeZonesOfControl(g.b);
    // Every draw is 0, so each advance roll succeeds.
    g.dice.fallback = 0; // every advance roll succeeds
    // The assistant moves side 1's unit for the player and leaves the segment open: no segment
    // message, orders back on, no computer play left marked and nothing busy.
    AiAssist(g.b);
    EXPECT_EQ(g.host.sounds.front(), 30);
    EXPECT_EQ(g.b.activeSide, 1);
    EXPECT_NE(g.b.units[blue].hex, Cell(g.b, 7, 6)); // it advanced for the player
    EXPECT_TRUE(g.host.segmentMessages.empty());
    EXPECT_TRUE(g.b.ordersEnabled);
    EXPECT_FALSE(g.b.computerActing);
    EXPECT_EQ(g.b.busyDepth, 0);
}
