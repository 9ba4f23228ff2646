// What a cell's terrain means to the rules, who stands next to whom, and the
// nearest-object searches.

#include "fixtures.h"
#include "map/hexgrid.h"

#include <gtest/gtest.h>

using namespace cb;
using namespace cb::test;

namespace {

// One row of the terrain table: the seven layer symbols written into a cell and what every cell
// query must answer for them.
struct TerrainCase {
    const char* what;
    // Layer slots with -1 for an empty slot; a symbol in a higher slot covers a lower one, so the
    // town in slot 3 beats the woods in slot 1.
    std::array<int, 7> layers;
    int base;
    // The overlay symbol and the slot it was found in, both -1 when the cell has none; a bridge in
    // slot 4 reports layer 4.
    int overlay, overlayLayer;
    // In these rows heavy woods has movement type 3 and adding a bridge makes it 4, while a cell
    // with no ground answers 0 everywhere.
    int elevation, moveType, attack;
};

// The bridge is an overlay and never the base, and a transition symbol or an unknown symbol in an
// upper slot is skipped in favour of the ground below it.
TEST(MapTerrain, CellQueries)
{
    const TerrainCase cases[] = {
        {"clear", {kClear, -1, -1, -1, -1, -1, -1}, kClear, -1, -1, 1, 1, 0},
        {"woods over clear", {kClear, kWoods, -1, -1, -1, -1, -1}, kWoods, -1, -1, 1, 2, 1},
        {"topmost layer wins", {kClear, kWoods, -1, kTown, -1, -1, -1}, kTown, -1, -1, 1, 1, 2},
        {"transition is not ground", {kClear, -1, -1, -1, -1, -1, kTransition}, kClear, -1, -1, 1, 1, 0},
        {"bridge over water", {kWater, kBridge, -1, -1, -1, -1, -1}, kWater, kBridge, 1, 1, 1, 0},
        {"bridge on a high layer", {kClear, -1, -1, -1, kBridge, -1, -1}, kClear, kBridge, 4, 1, 2, 0},
        {"hill", {kHill2, -1, -1, -1, -1, -1, -1}, kHill2, -1, -1, 2, 1, 1},
        {"woods on a hill keep its level", {kHill3, kWoods, -1, -1, -1, -1, -1}, kWoods, -1, -1, 3, 2, 1},
        {"heavy woods: halt", {kClear, kHeavyWoods, -1, -1, -1, -1, -1}, kHeavyWoods, -1, -1, 1, 3, 2},
        {"heavy woods plus a bridge: 4", {kClear, kHeavyWoods, kBridge, -1, -1, -1, -1}, kHeavyWoods, kBridge, 2,
         1, 4, 2},
        {"no ground", {-1, -1, -1, -1, -1, -1, -1}, -1, -1, -1, 0, 0, 0},
        {"unknown symbols are skipped", {kClear, 999, -1, -1, -1, -1, -1}, kClear, -1, -1, 1, 1, 0},
        {"ground beyond the table", {999, -1, -1, -1, -1, -1, -1}, -1, -1, -1, 0, 0, 0},
    };
    // Every case starts from a fresh 9-row, 16-column battle, so nothing written into cell 20 by
    // one row reaches the next.
    for (const TerrainCase& t : cases) {
        SCOPED_TRACE(t.what);
        BattleState b = MakeTestBattle(9, 16, 2);
        b.cells[20].terrain = t.layers;
        EXPECT_EQ(BaseTerrainSymbol(b, 20), t.base);
        const OverlayHit ov = OverlaySymbol(b, 20);
        EXPECT_EQ(ov.symbol, t.overlay);
        EXPECT_EQ(ov.layer, t.overlayLayer);
        EXPECT_EQ(CellElevation(b, 20), t.elevation);
        EXPECT_EQ(CellMoveType(b, 20), t.moveType);
        EXPECT_EQ(CellAttackModifier(b, 20), t.attack);
    }
}

// Sums the movement types of the ground and an overlay on it, and any total above four gives 0;
// here heavy woods' 3 plus a bridge made to cost 2 gives 5.
TEST(MapTerrain, MoveTypeSumAboveFourIsImpassable)
{
    BattleState b = MakeTestBattle(9, 16, 2);
    b.tec[kBridge].moveType = 2;
    b.tec[kBridge].atkMod = 3;
    b.cells[20].terrain = {kClear, kHeavyWoods, kBridge, -1, -1, -1, -1};
    EXPECT_EQ(CellMoveType(b, 20), 0);       // 3 + 2
    EXPECT_EQ(CellAttackModifier(b, 20), 5); // no bound on the modifier
    // Over water the bridge's own movement type stands in place of the water's, so raising it to 2
    // makes the cell 2 rather than a sum.
    b.cells[21].terrain = {kWater, kBridge, -1, -1, -1, -1, -1};
    EXPECT_EQ(CellMoveType(b, 21), 2);
}

TEST(MapTerrain, OffMapCellsHaveNoElevationOrMovement)
{
    BattleState b = MakeTestBattle(9, 16, 2);
    // 144 is 9 times 16, the first index past the last cell, so both ends of the range and a far
    // value are checked.
    for (int cell : {-1, 144, 100000}) {
        EXPECT_EQ(CellElevation(b, cell), 0);
        EXPECT_EQ(CellMoveType(b, cell), 0);
    }
}

// A symbol's code comes from its name, so renaming rough to "0" gives the code "0", which does not
// match the category "01"; no symbol or one beyond the table gives an empty code and no category.
TEST(MapTerrain, SymbolCategories)
{
    BattleState b = MakeTestBattle(9, 16, 2);
    EXPECT_EQ(SymbolCode(b, kWoods), "02");
    EXPECT_EQ(SymbolCode(b, -1), "");
    EXPECT_EQ(SymbolCode(b, 999), "");
    b.terrainSet.symbols[kRough].name = "0";
    EXPECT_EQ(SymbolCode(b, kRough), "0");
    EXPECT_FALSE(SymbolHasCategory(b, kRough, "01"));
    EXPECT_TRUE(SymbolHasCategory(b, kBridge, "08"));
    EXPECT_FALSE(SymbolHasCategory(b, 999, "08"));
}

// The unit stands in cell 17, row 1 column 1 of the 16-column grid; the comments give the
// direction each neighbour lies in.
TEST(MapUnits, Adjacency)
{
    BattleState b = MakeTestBattle(9, 16, 2);
    const int me = AddUnit(b, 1, Infantry, 17);
    EXPECT_FALSE(HasAdjacentEnemy(b, me));
    const int friendRouted = AddUnit(b, 1, Infantry, 2);    // direction 1
    const int enemyA = AddUnit(b, 2, Infantry, 34);         // direction 3
    const int enemyB = AddUnit(b, 2, Dragoon, 16);          // direction 5
    const int far = AddUnit(b, 2, Infantry, 50);
    const int friendReady = AddUnit(b, 1, Infantry, 1);     // direction 6
    b.units[friendRouted].status = Routed;
    b.units[enemyB].btlGroup = 5;
    (void)far;

    EXPECT_TRUE(HasAdjacentEnemy(b, me));
    // The list starts non-empty to show that the call replaces its contents instead of appending.
    IntList list{42};
    // Neighbours are listed in direction order, enemyA in direction 3 before enemyB in direction
    // 5; a battle group of -1 takes any group, while 5 keeps only enemyB.
    EXPECT_EQ(AdjacentEnemyUnits(b, 17, 1, -1, list), 2);
    EXPECT_EQ(list, (IntList{enemyA, enemyB}));
    EXPECT_EQ(AdjacentEnemyUnits(b, 17, 1, 5, list), 1);
    EXPECT_EQ(list, (IntList{enemyB}));
    EXPECT_EQ(AdjacentEnemyUnits(b, 17, 2, -1, list), 2); // seen from side 2 the blue units are the enemy
    EXPECT_EQ(list, (IntList{friendRouted, friendReady}));
    // The friendly search returns the first friend in direction order, so out of play the routed
    // friend in direction 1 gives way to the one in direction 6; cell 66 has no friends, hence -1.
    EXPECT_EQ(AdjacentFriendlyUnit(b, 17, 1), friendRouted); // routed still counts (status 1..3)
    b.units[friendRouted].status = OutOfPlay;
    EXPECT_EQ(AdjacentFriendlyUnit(b, 17, 1), friendReady);
    EXPECT_EQ(AdjacentFriendlyUnit(b, 66, 1), -1);

    // The enemy side is the other of sides 1 and 2.
    EXPECT_EQ(EnemySide(b, me), 2);
    EXPECT_EQ(EnemySide(b, enemyA), 1);

    // A unit that has left the map has no neighbours.
    b.cells[17].unit = -1;
    b.units[me].hex = -1;
    EXPECT_FALSE(HasAdjacentEnemy(b, me));
}

// On grid type 3 only directions 1 to 6 are searched, so enemies in directions 7 and 8 are not
// neighbours but one in direction 6 is.
TEST(MapUnits, SquareGridLooksAtSixDirectionsOnly)
{
    BattleState b = MakeTestBattle(9, 16, 3);
    const int me = AddUnit(b, 1, Infantry, 17);
    AddUnit(b, 2, Infantry, 16); // west: direction 7
    AddUnit(b, 2, Infantry, 0);  // north-west: direction 8
    EXPECT_FALSE(HasAdjacentEnemy(b, me));
    IntList list;
    EXPECT_EQ(AdjacentEnemyUnits(b, 17, 1, -1, list), 0);
    AddUnit(b, 2, Infantry, 32); // south-west: direction 6
    EXPECT_TRUE(HasAdjacentEnemy(b, me));
}

// With no enemy the unit search reports distance 99999 and the cell search 999, both with index
// -1.
TEST(MapUnits, NearestEnemy)
{
    BattleState b = MakeTestBattle(9, 16, 2);
    const int me = AddUnit(b, 1, Infantry, Cell(b, 4, 4));
    EXPECT_EQ(NearestEnemyUnit(b, 1, Cell(b, 4, 4)).distance, 99999);
    EXPECT_EQ(NearestEnemyUnit(b, 1, Cell(b, 4, 4)).index, -1);
    EXPECT_EQ(NearestEnemyCell(b, me).distance, 999);
    EXPECT_EQ(NearestEnemyCell(b, me).index, -1);

    const int gone = AddUnit(b, 2, Infantry, Cell(b, 4, 5));
    b.units[gone].status = OutOfPlay;
    const int a = AddUnit(b, 2, Infantry, Cell(b, 4, 7)); // 3 away
    // a and c are both 3 away and a was added first; only a strictly nearer enemy replaces the one
    // found, so a stays, and the friend and the out-of-play enemy nearer still are ignored.
    const int c = AddUnit(b, 2, Infantry, Cell(b, 4, 1)); // 3 away, later: loses the tie
    AddUnit(b, 1, Infantry, Cell(b, 4, 6));               // a friend nearer still
    (void)c;
    EXPECT_EQ(NearestEnemyUnit(b, 1, Cell(b, 4, 4)).distance, 3);
    EXPECT_EQ(NearestEnemyUnit(b, 1, Cell(b, 4, 4)).index, a);
    EXPECT_EQ(NearestEnemyCell(b, me).distance, 3);
    EXPECT_EQ(NearestEnemyCell(b, me).index, Cell(b, 4, 7));
    EXPECT_EQ(NearestEnemyUnit(b, 1, -1).index, -1);
}

// With upperMapSide set to 1, side 1's home edge is row 0 and side 2's is row 8; a unit already on
// its edge gets -1.
TEST(MapUnits, NearestHomeEdgeCell)
{
    BattleState b = MakeTestBattle(9, 16, 2);
    b.upperMapSide = 1;
    EXPECT_EQ(NearestHomeEdgeCell(b, 1, Cell(b, 0, 5)), -1);  // already on its edge
    EXPECT_EQ(NearestHomeEdgeCell(b, 2, Cell(b, 8, 5)), -1);
    EXPECT_EQ(NearestHomeEdgeCell(b, 1, Cell(b, 2, 5)), Cell(b, 0, 4)); // first of the nearest wins
    AddUnit(b, 2, Infantry, Cell(b, 0, 4));
    Paint(b, Cell(b, 0, 5), kWater);
    // An edge cell holding an enemy or painted with water is passed over, so the next nearest,
    // column 6, is chosen.
    EXPECT_EQ(NearestHomeEdgeCell(b, 1, Cell(b, 2, 5)), Cell(b, 0, 6));
    for (int c = 0; c < 16; ++c)
        Paint(b, Cell(b, 0, c), kWater);
    // -2 means no usable cell on the whole edge, unlike -1 for a unit already there.
    EXPECT_EQ(NearestHomeEdgeCell(b, 1, Cell(b, 2, 5)), -2);
    EXPECT_EQ(NearestHomeEdgeCell(b, 2, Cell(b, 2, 5)), Cell(b, 8, 2));
}

// Enemy leaders and leaders out of play are never chosen, even when nearer.
TEST(MapUnits, NearestLeader)
{
    BattleState b = MakeTestBattle(9, 16, 2);
    const int me = AddUnit(b, 1, Infantry, Cell(b, 4, 4));
    EXPECT_EQ(NearestLeader(b, me), -1);
    const int weak = AddUnit(b, 1, Infantry, Cell(b, 4, 6));
    const int strong = AddUnit(b, 1, Infantry, Cell(b, 4, 2));
    const int nearDead = AddUnit(b, 1, Infantry, Cell(b, 4, 5));
    const int enemy = AddUnit(b, 2, Infantry, Cell(b, 3, 4));
    for (int l : {weak, strong, nearDead, enemy})
        b.units[l].isLeader = 1;
    b.units[weak].ldrRating = 1;
    b.units[strong].ldrRating = 2;
    b.units[nearDead].status = OutOfPlay;
    // weak and strong are both two rows away, and the tie goes to the higher ldrRating.
    EXPECT_EQ(NearestLeader(b, me), strong); // equally near: the better leader
    EXPECT_EQ(NearestLeader(b, weak), weak); // a leader leads itself
    b.units[me].status = Disordered;
    EXPECT_EQ(NearestLeader(b, me), strong);
    // A disordered unit still finds a leader, but a routed one gets -1.
    b.units[me].status = Routed;
    EXPECT_EQ(NearestLeader(b, me), -1);
}

// Counts include units out of play, so side 2 still counts 2 with one of them OutOfPlay.
TEST(MapUnits, SideCountsIncludeEveryStatus)
{
    BattleState b = MakeTestBattle(9, 16, 2);
    EXPECT_FALSE(SideHasUnits(b, 1));
    EXPECT_EQ(CountSideUnits(b, 2), 0);
    AddUnit(b, 1, Infantry, 3);
    const int r = AddUnit(b, 2, Infantry, 40);
    AddUnit(b, 2, Infantry, 41);
    b.units[r].status = OutOfPlay;
    EXPECT_TRUE(SideHasUnits(b, 1));
    EXPECT_EQ(CountSideUnits(b, 1), 1);
    EXPECT_EQ(CountSideUnits(b, 2), 2);
}

} // namespace
