// Unit moves, the area orders "Advance" and "Retreat", and the flight of
// routed units. Side 2 holds the upper map, so side 1's home edge is row 8.

#include "fixtures.h"
#include "recording_host.h"

#include "game/dice.h"
#include "map/hexgrid.h"
#include "map/movement.h"
#include "rules/movement_orders.h"
#include "rules/selection.h"

#include "test_game.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace cb;
using namespace cb::test;

namespace {

// Shared battle for these tests: side 1 is to play with 6 command points, and capturesNeeded is
// set for each side.
struct Game : TestGame {
    Game()
    {
        b.activeSide = 1;
        b.cmndPtsLeft = 6;
        b.capturesNeeded = {0, 3, 3};
    }
    // Counts the cells that SelectUnit marked reachable for the selected unit.
    int Reachable() const
    {
        return static_cast<int>(std::count_if(b.cells.begin(), b.cells.end(), [](auto& c) { return c.reachable; }));
    }
};

} // namespace

// A dragoon crosses three cells, from (4,4) to (4,7). The move costs one command point and all its
// action points.
TEST(MoveTest, AMoveUsesAllActionPointsAndOneCommandPoint)
{
    Game g;
    const int from = Cell(g.b, 4, 4), to = Cell(g.b, 4, 7);
    const int d = AddUnit(g.b, 1, Dragoon, from);
    // A far enemy gives the battle an opposing side without standing near the path.
    AddUnit(g.b, 2, Infantry, Cell(g.b, 0, 14));
    ComputeZonesOfControl(g.b);
    SelectUnit(g.b, d, false);
    ASSERT_TRUE(g.b.cells[to].reachable);
    EXPECT_TRUE(MoveUnit(g.b, d, to, true, true));
    EXPECT_EQ(g.b.units[d].hex, to);
    EXPECT_EQ(g.b.cells[to].unit, d);
    EXPECT_EQ(g.b.cells[from].unit, -1);
    EXPECT_EQ(g.b.units[d].actionPointsLeft, 0);
    EXPECT_EQ(g.b.cmndPtsLeft, 5);
    // 55 is the dragoon's move sound; the halt-cell cases show 50 for infantry and skirmishers and
    // 60 for artillery.
    EXPECT_EQ(g.host.sounds, (std::vector<int>{55}));
    // (4,8) lies next to the new cell, so side 1's zone there shows the zones were recomputed
    // after the move.
    EXPECT_EQ(g.b.cells[Cell(g.b, 4, 8)].zoc[1], 1); // zones follow the unit
    SelectUnit(g.b, d, false);
    // Once the unit has moved, no cell is reachable in the same segment.
    EXPECT_EQ(g.Reachable(), 0); // no second move in the segment
    EXPECT_EQ(g.b.busyDepth, 0);
}

// Refused moves: an occupied cell, cell -1, cellCount (just past the last cell), unit -1, and a
// unit out of play. None of them changes the cells, the points or the sounds.
TEST(MoveTest, AMoveIntoATakenCellOrOfAUnitOffTheMapDoesNothing)
{
    Game g;
    const int a = AddUnit(g.b, 1, Infantry, Cell(g.b, 4, 4));
    const int b2 = AddUnit(g.b, 1, Infantry, Cell(g.b, 4, 5));
    EXPECT_FALSE(MoveUnit(g.b, a, Cell(g.b, 4, 5), true, true));
    EXPECT_FALSE(MoveUnit(g.b, a, -1, true, true));
    EXPECT_FALSE(MoveUnit(g.b, a, g.b.cellCount, true, true));
    EXPECT_FALSE(MoveUnit(g.b, -1, Cell(g.b, 5, 5), true, true));
    g.b.units[b2].status = OutOfPlay;
    EXPECT_FALSE(MoveUnit(g.b, b2, Cell(g.b, 5, 5), true, true));
    EXPECT_EQ(g.b.cells[Cell(g.b, 4, 5)].unit, b2);
    EXPECT_EQ(g.b.units[a].hex, Cell(g.b, 4, 4));
    EXPECT_EQ(g.b.cmndPtsLeft, 6);
    EXPECT_TRUE(g.host.sounds.empty());
}

// Heavy woods halt the mover. Infantry and dragoons become disordered there and do not attack. A
// skirmisher stays ready and attacks the enemy at (4,7), and artillery does neither.
TEST(MoveTest, EnteringAHaltCellDisordersFootAndHorseAndDecidesTheFollowUpAttack)
{
    struct Case {
        int type;
        int status;      // after the move
        bool disordered; // log line
        bool attacks;
        int sound;
    };
    const Case cases[] = {
        {Infantry, Disordered, true, false, 50},
        {Dragoon, Disordered, true, false, 55},
        {Skirmisher, Ready, false, true, 50},
        {Artillery, Ready, false, false, 60},
    };
    for (const Case& c : cases) {
        Game g;
        const int woods = Cell(g.b, 4, 6);
        Paint(g.b, woods, kHeavyWoods, 1);
        const int u = AddUnit(g.b, 1, c.type, Cell(g.b, 4, 5));
        AddUnit(g.b, 2, Infantry, Cell(g.b, 4, 7)); // next to the woods
        ComputeZonesOfControl(g.b);
        MoveUnit(g.b, u, woods, true, true);
        SCOPED_TRACE(c.type);
        EXPECT_EQ(g.b.units[u].status, c.status);
        EXPECT_EQ(g.host.Logged(g.b.units[u].name + " DisOrdered"), c.disordered);
        EXPECT_EQ(g.host.Logged("Close Combat..."), c.attacks);
        EXPECT_EQ(g.b.units[u].hasAttacked, c.attacks ? 1 : 0);
        EXPECT_EQ(g.b.cmndPtsLeft, 5); // the follow-up combat costs nothing more
        EXPECT_EQ(g.host.sounds.front(), c.sound);
    }
}

// GroupMove returns the number of units moved, or -1 when no unit in the area is eligible. A unit
// with 11 losses does not advance but does retreat. Firing stops infantry but not a skirmisher,
// and an attack stops a skirmisher's retreat.
TEST(MoveTest, AreaOrderEligibilityByUnitState)
{
    struct Case {
        const char* what;
        int type;
        int losses;
        bool fired;
        bool attacked;
        int apLeft;
        const char* order;
        bool moves;
    };
    const Case cases[] = {
        {"full infantry advances", Infantry, 0, false, false, 1, "ADV", true},
        {"full infantry retreats", Infantry, 0, false, false, 1, "RET", true},
        {"one step does not advance", Infantry, 11, false, false, 1, "ADV", false},
        {"one step retreats", Infantry, 11, false, false, 1, "RET", true},
        {"fired infantry stays", Infantry, 0, true, false, 1, "ADV", false},
        {"fired infantry does not retreat", Infantry, 0, true, false, 1, "RET", false},
        {"fired skirmisher advances", Skirmisher, 0, true, false, 2, "ADV", true},
        {"attacked skirmisher stays", Skirmisher, 0, false, true, 2, "RET", false},
        {"no action points", Infantry, 0, false, false, 0, "RET", false},
    };
    for (const Case& c : cases) {
        Game g;
        const int from = Cell(g.b, 5, 6);
        const int u = AddUnit(g.b, 1, c.type, from);
        AddUnit(g.b, 2, Infantry, Cell(g.b, 0, 6));
        g.b.units[u].losses = c.losses;
        g.b.units[u].hasFired = c.fired;
        g.b.units[u].hasAttacked = c.attacked;
        g.b.units[u].actionPointsLeft = c.apLeft;
        ComputeZonesOfControl(g.b);
        const int moved = GroupMove(g.b, "AL", c.order);
        SCOPED_TRACE(c.what);
        if (c.apLeft == 0) {
            EXPECT_EQ(moved, -1); // not eligible at all
            continue;
        }
        EXPECT_EQ(moved, c.moves ? 1 : 0);
        const int row = g.b.units[u].hex / g.b.mapCols;
        // Side 2 holds the upper map, so advancing moves a unit from row 5 to row 4 and retreating
        // moves it to row 6.
        EXPECT_EQ(row, c.moves ? (std::string(c.order) == "ADV" ? 4 : 6) : 5);
        EXPECT_EQ(g.b.cmndPtsLeft, c.moves ? 5 : 6);
    }
}

TEST(MoveTest, AdvanceWithAllLeavesArtilleryAndRetreatTakesIt)
{
    Game g;
    const int inf = AddUnit(g.b, 1, Infantry, Cell(g.b, 6, 6));
    const int art = AddUnit(g.b, 1, Artillery, Cell(g.b, 6, 9));
    AddUnit(g.b, 2, Infantry, Cell(g.b, 0, 7));
    ComputeZonesOfControl(g.b);
    // AdvanceOrder leaves the artillery in place and returns 1, for the infantry alone.
    EXPECT_EQ(AdvanceOrder(g.b, "AL"), 1);
    EXPECT_EQ(g.b.units[inf].hex / g.b.mapCols, 5);
    EXPECT_EQ(g.b.units[art].hex, Cell(g.b, 6, 9));
    EXPECT_EQ(g.host.sounds, (std::vector<int>{50})); // one sound for the order, none per unit

    for (auto& u : g.b.units)
        u.actionPointsLeft = 1;
    // Retreat moves both units, and the points fall from 5 to 3, one per unit.
    EXPECT_EQ(RetreatOrder(g.b, "AL"), 2);
    EXPECT_EQ(g.b.units[art].hex / g.b.mapCols, 7);
    EXPECT_EQ(g.b.cmndPtsLeft, 3);
    EXPECT_EQ(g.host.busyCursorDepth, 0);
}

TEST(MoveTest, AreaAdvanceStopsWhenCommandPointsRunOut)
{
    Game g;
    for (int col : {3 + 2, 7, 9}) // all in the centre
        AddUnit(g.b, 1, Infantry, Cell(g.b, 6, col));
    AddUnit(g.b, 2, Infantry, Cell(g.b, 0, 7));
    ComputeZonesOfControl(g.b);
    g.b.cmndPtsLeft = 2;
    // Each move takes one point, so two points move only two of the three units. The next call
    // returns 0, which differs from the -1 returned for an empty area.
    EXPECT_EQ(GroupMove(g.b, "CN", "ADV"), 2);
    EXPECT_EQ(g.b.cmndPtsLeft, 0);
    EXPECT_EQ(GroupMove(g.b, "CN", "ADV"), 0);
    g.b.cmndPtsLeft = 3;
    EXPECT_EQ(GroupMove(g.b, "LF", "ADV"), -1); // nobody there
}

TEST(MoveTest, AdvanceGoalFollowsThePathWithinTheStepLimit)
{
    // Step limit 3: the first reachable path step is taken, each later one
    // replaces it when the draw is above 50.
    struct Case {
        unsigned d2, d3;
        int entry;
    };
    // With 10 and 10 the goal stays at step 1. With 60 and 10, step 2 replaces it and 10 leaves
    // it. With 10 and 99, step 3 replaces it. With 51 and 51 the goal ends at step 3.
    for (const Case& c : {Case{10, 10, 1}, Case{60, 10, 2}, Case{10, 99, 3}, Case{51, 51, 3}}) {
        Game g;
        const int from = Cell(g.b, 7, 8);
        const int u = AddUnit(g.b, 1, Dragoon, from);
        const int e = AddUnit(g.b, 2, Infantry, Cell(g.b, 0, 8));
        ComputeZonesOfControl(g.b);
        g.b.ai.aiStepLimit[1] = 3;
        IntList path;
        ASSERT_TRUE(FindPath(g.b, from, g.b.units[e].hex, path, true));
        // After the reverse, path[1] is the first step away from the unit's cell.
        std::reverse(path.begin(), path.end());
        g.dice.Push(c.d2);
        g.dice.Push(c.d3);
        EXPECT_EQ(AdvanceTarget(g.b, u), path[c.entry]) << c.d2 << " " << c.d3;
        // One draw is made for each later step, so a limit of 3 makes two draws.
        EXPECT_EQ(g.dice.draws, 2);
    }
}

TEST(MoveTest, AdvanceGoalStopsNearTheEnemyAndFallsBackToTheNearestReachableCell)
{
    Game g;
    const int u = AddUnit(g.b, 1, Infantry, Cell(g.b, 4, 6));
    const int e = AddUnit(g.b, 2, Infantry, Cell(g.b, 2, 6));
    ComputeZonesOfControl(g.b);
    EXPECT_EQ(AdvanceTarget(g.b, u), -1); // two cells away: it holds

    // The enemy walled in by water: no path, so the reachable cell nearest to it.
    Game w;
    const int v = AddUnit(w.b, 1, Infantry, Cell(w.b, 6, 6));
    const int f = AddUnit(w.b, 2, Infantry, Cell(w.b, 1, 6));
    IntList ring;
    NeighbourList(w.b, w.b.units[f].hex, ring);
    for (int c : ring)
        Paint(w.b, c, kWater);
    ComputeZonesOfControl(w.b);
    const int goal = AdvanceTarget(w.b, v);
    ASSERT_GE(goal, 0);
    EXPECT_EQ(goal / w.b.mapCols, 5);
    // The goal lies on row 5, four cells from the walled-in enemy.
    EXPECT_EQ(HexDistance(w.b, goal, w.b.units[f].hex), 4);
    w.b.units[v].actionPointsLeft = 0;
    // -3 means nothing is reachable, unlike -1, which means the unit holds.
    EXPECT_EQ(AdvanceTarget(w.b, v), -3); // nothing reachable
    (void)e;
}

// Side 1's home edge is row 8. A unit on the edge gets -1, a unit next to it gets the edge cell,
// and a unit farther away gets the first step of its path. The side 2 unit moves up from row 2 to
// row 1.
TEST(MoveTest, RetreatGoalIsTheHomeEdgeWhenNextToItElseThePathsFirstStep)
{
    Game g;
    const int onEdge = AddUnit(g.b, 1, Infantry, Cell(g.b, 8, 2));
    const int nextTo = AddUnit(g.b, 1, Infantry, Cell(g.b, 7, 5));
    const int far = AddUnit(g.b, 1, Infantry, Cell(g.b, 5, 10));
    const int red = AddUnit(g.b, 2, Infantry, Cell(g.b, 2, 10));
    EXPECT_EQ(RetreatTarget(g.b, onEdge), -1);
    EXPECT_EQ(RetreatTarget(g.b, nextTo), Cell(g.b, 8, 5));
    EXPECT_EQ(RetreatTarget(g.b, far) / g.b.mapCols, 6);
    EXPECT_EQ(RetreatTarget(g.b, red) / g.b.mapCols, 1); // side 2 goes up
    g.b.units[far].status = OutOfPlay;
    EXPECT_EQ(RetreatTarget(g.b, far), -1);
}

TEST(MoveTest, RoutedUnitFleesTowardsHomeAndNeverIntoAnEnemyZone)
{
    Game g;
    const int u = AddUnit(g.b, 1, Infantry, Cell(g.b, 5, 6));
    AddUnit(g.b, 2, Infantry, Cell(g.b, 0, 12));
    g.b.units[u].status = Routed;
    ComputeZonesOfControl(g.b);
    g.dice.fallback = 99; // equal scores would always replace
    // With false no command point is spent; the call with true below spends one.
    EXPECT_EQ(RoutMove(g.b, u, false), 1);
    EXPECT_EQ(g.b.units[u].hex, Cell(g.b, 6, 6)); // the only step nearer to (8,5)
    EXPECT_EQ(g.b.cmndPtsLeft, 6);
    EXPECT_EQ(g.b.units[u].actionPointsLeft, 0);

    Game z;
    const int r = AddUnit(z.b, 1, Infantry, Cell(z.b, 5, 6));
    AddUnit(z.b, 2, Infantry, Cell(z.b, 7, 5)); // holds (6,6) in its zone
    z.b.units[r].status = Routed;
    ComputeZonesOfControl(z.b);
    EXPECT_EQ(RoutMove(z.b, r, true), 1);
    // The enemy at (7,5) holds (6,6) in its zone, so the routed unit goes elsewhere.
    EXPECT_NE(z.b.units[r].hex, Cell(z.b, 6, 6));
    EXPECT_EQ(z.b.cells[z.b.units[r].hex].zoc[2], 0);
    EXPECT_EQ(z.b.cmndPtsLeft, 5);
}

TEST(MoveTest, RoutedUnitStaysOnItsHomeEdgeOrInVeryBadGround)
{
    Game g;
    // Symbol 40 is defined for this battle only, as the swamp the second unit stands in.
    SetSymbol(g.b, 40, "01090001Swamp", 1, 1, -3, 0);
    const int edge = AddUnit(g.b, 1, Infantry, Cell(g.b, 8, 6));
    const int swamp = AddUnit(g.b, 1, Infantry, Cell(g.b, 4, 6));
    Paint(g.b, Cell(g.b, 4, 6), 40);
    const int gone = AddUnit(g.b, 1, Infantry, Cell(g.b, 4, 10));
    g.b.units[gone].status = OutOfPlay;
    for (int u : {edge, swamp})
        g.b.units[u].status = Routed;
    // A return of 0 means the unit did not move.
    EXPECT_EQ(RoutMove(g.b, edge, true), 0);
    EXPECT_EQ(RoutMove(g.b, swamp, true), 0);
    EXPECT_EQ(RoutMove(g.b, gone, true), 0);
    EXPECT_EQ(g.b.units[swamp].hex, Cell(g.b, 4, 6));
    EXPECT_EQ(g.b.cmndPtsLeft, 6);
}

TEST(MoveTest, SortForOrderSwapsTheStrictlyBestIntoEachPlace)
{
    Game g;
    const int a = AddUnit(g.b, 1, Infantry, Cell(g.b, 5, 1));   // 4 steps
    const int b2 = AddUnit(g.b, 1, Infantry, Cell(g.b, 5, 2));  // 2 steps
    const int l = AddUnit(g.b, 1, Infantry, Cell(g.b, 5, 3));   // leader: 0
    const int r = AddUnit(g.b, 1, Artillery, Cell(g.b, 5, 4));  // artillery: 0
    const int c = AddUnit(g.b, 1, Infantry, Cell(g.b, 5, 5));   // 3 steps
    g.b.units[b2].losses = 10;
    g.b.units[l].isLeader = 1;
    g.b.units[c].losses = 5;
    IntList list{a, b2, l, r, c};
    // Keys: a 4, b2 2, l 0, r 0, c 3. Place 0 keeps a. Place 1 swaps c with b2. Place 2 swaps b2
    // with l. At place 3, r and l both have 0, and without a strictly better key there is no swap,
    // so r stays before l.
    SortForOrder(g.b, list, SortKey::ByStrength);
    EXPECT_EQ(list, (IntList{a, c, b2, r, l}));

    // By distance to the nearest enemy: nearest first, leaders last, artillery drawn 1..5.
    AddUnit(g.b, 2, Infantry, Cell(g.b, 1, 1));
    // Draw 0 gives the artillery key 1, the nearest key, so r sorts first.
    g.dice.Push(0); // artillery key 1
    list = {l, a, r, c};
    SortForOrder(g.b, list, SortKey::ByDistance);
    EXPECT_EQ(list, (IntList{r, a, c, l}));

    IntList one{b2};
    SortForOrder(g.b, one, SortKey::ByDistance);
    EXPECT_EQ(one, (IntList{b2}));
}

TEST(MoveTest, CanEnterCellCodesAndStrengthSteps)
{
    Game g;
    const int art = AddUnit(g.b, 1, Artillery, Cell(g.b, 4, 4));
    AddUnit(g.b, 1, Infantry, Cell(g.b, 4, 5));
    Paint(g.b, Cell(g.b, 3, 4), kWater);
    SetSymbol(g.b, 41, "02180002Steep bank", 1, 1, 0, 0); // a passable special feature
    Paint(g.b, Cell(g.b, 4, 3), 41, 1);
    // CanEnterCell returns 1 for an open cell, -1 for a taken or invalid cell, -5 for water and -6
    // for the passable special feature when the mover is artillery.
    EXPECT_EQ(CanEnterCell(g.b, art, Cell(g.b, 5, 4)), 1);
    EXPECT_EQ(CanEnterCell(g.b, art, Cell(g.b, 4, 5)), -1);
    EXPECT_EQ(CanEnterCell(g.b, art, -1), -1);
    EXPECT_EQ(CanEnterCell(g.b, art, Cell(g.b, 3, 4)), -5);
    EXPECT_EQ(CanEnterCell(g.b, art, Cell(g.b, 4, 3)), -6);

    struct Steps {
        int strength, losses, steps;
    };
    // The cases fit remaining strength divided by five, rounded down and never below one: 20-11=9
    // gives 1, and 20-20 still gives 1.
    for (const Steps& s : {Steps{20, 0, 4}, Steps{20, 5, 3}, Steps{20, 11, 1}, Steps{20, 20, 1}, Steps{15, 0, 3}}) {
        g.b.units[art].strength = s.strength;
        g.b.units[art].losses = s.losses;
        EXPECT_EQ(StrengthSteps(g.b, art), s.steps) << s.strength << "-" << s.losses;
    }
}
