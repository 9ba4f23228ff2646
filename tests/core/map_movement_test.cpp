// Zones of control, the movement range with its zone and crossing rules, and
// the breadth-first path search.

#include "fixtures.h"
#include "map/hexgrid.h"
#include "map/movement.h"
#include "recording_host.h"

#include <gtest/gtest.h>

#include <set>

using namespace cb;
using namespace cb::test;

namespace {

// Gathers the indices of every cell whose reachable mark is set, so a test can compare the marked
// range as a set, whatever order the marks were made in.
std::set<int> Reachable(const BattleState& b)
{
    std::set<int> out;
    for (int i = 0; i < b.cells.size(); ++i)
        if (b.cells[i].reachable)
            out.insert(i);
    return out;
}

// A zone mark is stored per side and must hold the side's own number: a nonzero mark of any other
// value fails the test here as well as being counted.
std::set<int> ZoneOf(const BattleState& b, int side)
{
    std::set<int> out;
    for (int i = 0; i < b.cells.size(); ++i)
        if (b.cells[i].zoc[static_cast<std::size_t>(side)] != 0) {
            EXPECT_EQ(b.cells[i].zoc[static_cast<std::size_t>(side)], side);
            out.insert(i);
        }
    return out;
}

// Hex rows, 9 x 16: the centre cell (4,7) = 71 has neighbours 55, 72, 87, 86, 70, 54.
constexpr int kCentre = 71;

// Unit (4,10) sits at cell 74, so its six neighbours are 58, 75, 90, 89, 73 and 57, found with the
// same offsets as the centre's: -16, +1, +16, +15, -1, -17.
TEST(MapZones, ReadyAndDisorderedUnitsMarkPassableNeighbours)
{
    BattleState b = MakeTestBattle(9, 16, 2);
    AddUnit(b, 1, Infantry, kCentre);
    Paint(b, 54, kWater);
    const int red = AddUnit(b, 2, Infantry, Cell(b, 4, 10));
    b.units[red].status = Disordered;
    const int routed = AddUnit(b, 2, Infantry, Cell(b, 1, 1));
    b.units[routed].status = Routed;
    const int gone = AddUnit(b, 1, Infantry, Cell(b, 7, 7));
    b.units[gone].status = OutOfPlay;
    // Cell 5 is next to no unit, so its absence afterwards shows the computation clears old marks
    // before making new ones.
    b.cells[5].zoc[1] = 1; // stale marks are cleared

    // Side 1 loses only the water at 54; the disordered unit still marks all six cells; the routed
    // and out-of-play units mark nothing.
    ComputeZonesOfControl(b);
    EXPECT_EQ(ZoneOf(b, 1), (std::set<int>{55, 72, 87, 86, 70}));
    EXPECT_EQ(ZoneOf(b, 2), (std::set<int>{58, 75, 90, 89, 73, 57}));
}

TEST(MapZones, UnitsWithBadSidesOrCellsAreIgnored)
{
    BattleState b = MakeTestBattle(9, 16, 2);
    const int u = AddUnit(b, 1, Infantry, kCentre);
    // Side 7 is neither side 1 nor side 2, and hex 5000 is past the 144 cells; both units are
    // skipped rather than marking anything.
    b.units[u].side = 7;
    const int v = AddUnit(b, 2, Infantry, 3);
    b.units[v].hex = 5000;
    ComputeZonesOfControl(b);
    EXPECT_TRUE(ZoneOf(b, 1).empty());
    EXPECT_TRUE(ZoneOf(b, 2).empty());
}

TEST(MapMoveRange, OneActionPointReachesEveryPassableNeighbour)
{
    BattleState b = MakeTestBattle(9, 16, 2);
    const int u = AddUnit(b, 1, Infantry, kCentre);
    // Heavy woods cost 3, yet a unit with a single point may still step in.
    Paint(b, 72, kHeavyWoods, 1); // halt: costs 3, still enterable with 1 point
    Paint(b, 54, kWater);
    AddUnit(b, 1, Infantry, 86); // friends block too
    // The result is the count of marked cells: the six neighbours less the water at 54 and the
    // friend on 86.
    EXPECT_EQ(ComputeMoveRange(b, u), 4);
    EXPECT_EQ(Reachable(b), (std::set<int>{55, 72, 87, 70}));
    // The unit's own cell is never marked.
    EXPECT_EQ(b.cells[kCentre].reachable, 0);
    // The search itself leaves the battle as it was.
    const auto cells = b.cells;
    // The separate search keeps costs and parents in its own tables, so it can be run without
    // touching the battle's marks.
    MapSearch s;
    EXPECT_EQ(FindMoveRange(b, u, s), 4);
    EXPECT_EQ(b.cells, cells);
    EXPECT_EQ(s.Cost(72), 3);
    EXPECT_EQ(s.Cost(55), 1);
    EXPECT_EQ(s.parent[55], kCentre);
    // The start has cost 0 but does not count as reached.
    EXPECT_EQ(s.Cost(kCentre), 0);
    EXPECT_FALSE(s.Reached(kCentre));
}

TEST(MapMoveRange, DragoonReachesThreeStepsOnOpenGround)
{
    BattleState b = MakeTestBattle(9, 16, 2);
    const int u = AddUnit(b, 1, Dragoon, kCentre);
    // 36 is 6 + 12 + 18, the cells one, two and three steps from the centre, each costing one
    // point per step on open ground.
    EXPECT_EQ(ComputeMoveRange(b, u), 36);
    MapSearch s;
    FindMoveRange(b, u, s);
    for (int i = 0; i < b.cells.size(); ++i) {
        const int d = HexDistance(b, kCentre, i);
        EXPECT_EQ(b.cells[i].reachable, d >= 1 && d <= 3 ? 1 : 0) << i;
        EXPECT_EQ(s.Reached(i), d >= 1 && d <= 3) << i;
        if (s.Reached(i)) {
            EXPECT_EQ(s.Cost(i), d) << i;
        }
    }
}

// The enemy at 73 puts 72 in its zone: entering it costs the dragoon's whole move (3), and no cell
// lists 72 as its parent, so the search never goes on from it.
TEST(MapMoveRange, EnteringAnEnemyZoneEndsTheMove)
{
    BattleState b = MakeTestBattle(9, 16, 2);
    const int u = AddUnit(b, 1, Dragoon, kCentre);
    AddUnit(b, 2, Infantry, Cell(b, 4, 9)); // its zone takes in 72, next to the dragoon
    ComputeZonesOfControl(b);
    MapSearch s;
    FindMoveRange(b, u, s);
    EXPECT_TRUE(s.Reached(72));
    EXPECT_EQ(s.Cost(72), 3);
    for (int i = 0; i < b.cells.size(); ++i)
        EXPECT_NE(s.parent[static_cast<std::size_t>(i)], 72) << i;
    EXPECT_FALSE(s.Reached(Cell(b, 4, 9)));
}

// The enemy on 72 is in contact, so 55, which lies in that enemy's zone, and 69, in the far
// enemy's zone, are both closed, while the free cell 70 stays open.
TEST(MapMoveRange, UnitInContactMayNotEnterTheEnemyZoneAnywhere)
{
    BattleState b = MakeTestBattle(9, 16, 2);
    const int u = AddUnit(b, 1, Skirmisher, kCentre); // 2 points
    const int contact = AddUnit(b, 2, Infantry, 72);
    AddUnit(b, 2, Infantry, Cell(b, 4, 4)); // its zone holds 69, two steps away through 70
    ComputeZonesOfControl(b);
    ComputeMoveRange(b, u);
    EXPECT_EQ(b.cells[70].reachable, 1);
    EXPECT_EQ(b.cells[69].reachable, 0);
    EXPECT_EQ(b.cells[55].reachable, 0);

    // Out of contact the same cell can be entered, and it uses up the move.
    b.cells[72].unit = -1;
    b.units[contact].hex = -1;
    b.units[contact].status = OutOfPlay;
    ComputeZonesOfControl(b);
    MapSearch s;
    FindMoveRange(b, u, s);
    // One step to 70 and then into the zone at 69 costs 2, all the skirmisher has.
    EXPECT_TRUE(s.Reached(69));
    EXPECT_EQ(s.Cost(69), 2);
}

TEST(MapMoveRange, NoRangeOffTheMapOrWithoutPoints)
{
    BattleState b = MakeTestBattle(9, 16, 2);
    const int u = AddUnit(b, 1, Dragoon, kCentre);
    ASSERT_GT(ComputeMoveRange(b, u), 0);

    b.units[u].actionPointsLeft = 0;
    // No points left gives 0, while a unit whose allowance is itself 0 gives -1.
    EXPECT_EQ(ComputeMoveRange(b, u), 0);
    EXPECT_TRUE(Reachable(b).empty());

    b.units[u].actionPoints = 0;
    EXPECT_EQ(ComputeMoveRange(b, u), -1);
    EXPECT_TRUE(Reachable(b).empty());

    b.units[u].actionPoints = 3;
    b.units[u].actionPointsLeft = 3;
    b.units[u].status = OutOfPlay;
    EXPECT_EQ(ComputeMoveRange(b, u), 0);
    EXPECT_TRUE(Reachable(b).empty());
    MapSearch s;
    // An out-of-play unit leaves every cost at -1.
    EXPECT_EQ(FindMoveRange(b, u, s), 0);
    for (int i = 0; i < b.cells.size(); ++i) {
        EXPECT_EQ(s.Cost(i), -1);
        EXPECT_FALSE(s.Reached(i));
    }
}

TEST(MapMoveRange, CrossingRule)
{
    struct Case {
        int type;
        bool from, to;
        int expect;
    };
    // Guns may neither enter nor leave a feature cell (-1), though they may pass between two such
    // cells. Dragoons are kept out (-2) but may leave. Infantry and skirmishers cross either way.
    const Case cases[] = {
        {Artillery, false, true, -1}, {Artillery, true, false, -1}, {Artillery, true, true, 1},
        {Artillery, false, false, 1}, {Dragoon, false, true, -2},   {Dragoon, true, false, 1},
        {Infantry, false, true, 1},   {Skirmisher, true, false, 1},
    };
    for (int feature : {kSlope, kWorks}) {
        for (const Case& t : cases) {
            SCOPED_TRACE("feature " + std::to_string(feature) + " type " + std::to_string(t.type));
            BattleState b = MakeTestBattle(9, 16, 2);
            const int u = AddUnit(b, 1, t.type, 0);
            if (t.from)
                Paint(b, 40, feature, 3);
            if (t.to)
                Paint(b, 41, feature, 6);
            EXPECT_EQ(HasSpecialFeature(b, 40), t.from);
            EXPECT_EQ(CanCrossSpecialTerrain(b, u, 40, 41), t.expect);
        }
    }
    BattleState b = MakeTestBattle(9, 16, 2);
    Paint(b, 40, kSlope, 2);
    Paint(b, 41, kWorks, 1);
    // A slope and works painted this way differ on this test even though both are special features
    // above.
    EXPECT_FALSE(HasSpecialFeature19(b, 40));
    EXPECT_TRUE(HasSpecialFeature19(b, 41));
}

TEST(MapMoveRange, SlopesKeepGunsAndHorseOut)
{
    BattleState b = MakeTestBattle(9, 16, 2);
    b.tec[kSlope].moveType = 1;
    Paint(b, 72, kSlope, 1);
    const int gun = AddUnit(b, 1, Artillery, kCentre);
    // With slopes given move type 1, the gun reaches five of its six neighbours. A dragoon with
    // one point is likewise kept off 72, and infantry reach all six.
    EXPECT_EQ(ComputeMoveRange(b, gun), 5);
    EXPECT_EQ(b.cells[72].reachable, 0);

    b.units[gun].unitType = Dragoon;
    b.units[gun].actionPointsLeft = 1;
    EXPECT_EQ(ComputeMoveRange(b, gun), 5);
    EXPECT_EQ(b.cells[72].reachable, 0);

    b.units[gun].unitType = Infantry;
    EXPECT_EQ(ComputeMoveRange(b, gun), 6);

    // A dragoon on the slope may ride off it; a gun there is stuck.
    b.cells[kCentre].unit = -1;
    b.units[gun].hex = 72;
    b.cells[72].unit = gun;
    b.units[gun].unitType = Dragoon;
    EXPECT_EQ(ComputeMoveRange(b, gun), 6);
    b.units[gun].unitType = Artillery;
    // Every neighbour of 72 lies off the slope, so the gun, which may not leave a slope cell, has
    // no move at all.
    EXPECT_EQ(ComputeMoveRange(b, gun), 0);
}

TEST(MapPath, ShortestPathRunsBackwardsFromTheTarget)
{
    BattleState b = MakeTestBattle(9, 16, 2);
    IntList list{5};

    EXPECT_TRUE(FindPath(b, 71, 72, list, false)); // neighbours
    // The path is listed from the cell before the target back to the start, target left out.
    EXPECT_EQ(list, (IntList{71}));

    Paint(b, 69, kWater); // around the water: the first way in direction order
    const auto cells = b.cells;
    EXPECT_TRUE(FindPath(b, 68, 70, list, false));
    // Around the water the way goes 68, 52, 53, 70, listed backwards; 53 is the first of 70's
    // neighbours found in direction order.
    EXPECT_EQ(list, (IntList{53, 52, 68}));
    EXPECT_EQ(b.cells, cells); // a search only reads the map

    // Cell 0 as start or target must not be mistaken for an empty parent.
    EXPECT_TRUE(FindPath(b, 0, 2, list, false)); // the first cell of the map as start
    EXPECT_EQ(list, (IntList{1, 0}));
    EXPECT_TRUE(FindPath(b, 2, 0, list, false)); // and as target
    EXPECT_EQ(list, (IntList{1, 2}));
}

TEST(MapPath, UnitsAvoidedOnTheWayButNotAtTheEnd)
{
    BattleState b = MakeTestBattle(9, 16, 2);
    AddUnit(b, 2, Infantry, 69);
    AddUnit(b, 2, Infantry, 70);
    IntList list;
    // With unit avoidance on, 69 is avoided but the occupied target 70 is still allowed; with it
    // off, the path goes straight through.
    EXPECT_TRUE(FindPath(b, 68, 70, list, true));
    EXPECT_EQ(list, (IntList{53, 52, 68}));
    EXPECT_TRUE(FindPath(b, 68, 70, list, false));
    EXPECT_EQ(list, (IntList{69, 68}));
    // Cost, zones and the crossing rule play no part.
    Paint(b, 69, kHeavyWoods, 1);
    ComputeZonesOfControl(b);
    EXPECT_TRUE(FindPath(b, 68, 70, list, false));
    EXPECT_EQ(list, (IntList{69, 68}));
}

TEST(MapPath, NoPath)
{
    BattleState b = MakeTestBattle(9, 16, 2);
    IntList list{9};
    for (int n : {55, 72, 87, 86, 70, 54})
        Paint(b, n, kWater);
    EXPECT_FALSE(FindPath(b, 0, 71, list, false));
    // With 71 walled off by water the call fails and the list is emptied, not left holding 9.
    EXPECT_TRUE(list.empty());

    // Cells off the map: refused with nothing changed.
    const auto before = b.cells;
    list = {9};
    EXPECT_FALSE(FindPath(b, -1, 3, list, false));
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(FindPath(b, 3, -1, list, true));
    EXPECT_FALSE(FindPath(b, 3, 144, list, true));
    // Off-map ends fail, empty the list, and leave the map untouched.
    EXPECT_EQ(b.cells, before);
}

TEST(MapPath, ACellReachesItselfWithAnEmptyPath)
{
    BattleState b = MakeTestBattle(9, 16, 2);
    IntList list{9};
    for (int cell : {0, 71}) {
        EXPECT_TRUE(FindPath(b, cell, cell, list, true)) << cell;
        // The start equals the target, so the call succeeds with no steps listed.
        EXPECT_TRUE(list.empty());
    }
}

TEST(MapPath, ResetSearchMarksClearsTheSelectionsRange)
{
    BattleState b = MakeTestBattle(9, 16, 2);
    const int u = AddUnit(b, 1, Dragoon, kCentre);
    ASSERT_GT(ComputeMoveRange(b, u), 0);
    // Clears the reachable marks that the move range left on the map.
    ResetSearchMarks(b);
    EXPECT_TRUE(Reachable(b).empty());
}

} // namespace
