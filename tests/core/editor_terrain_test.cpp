// The Battle Builder's terrain tool: placing by mode, stacking, deleting,
// pushing, filling and the map-wide random commands, with scripted dice.
#include "editor/terrain_placement.h"
#include "game/symbol_files.h"
#include "test_game.h"

#include <gtest/gtest.h>

namespace cb::test {
namespace {

// A secondary family of three, a second specialized symbol and a primary family of two.
enum { kFenceA = 40, kFenceB = 41, kFenceC = 42, kFord = 43, kHedge = 44 };

struct TerrainToolTest : ::testing::Test {
    TestGame g;
    TerrainTool t;
    BattleState& b = g.b;
    TerrainToolTest()
    {
        SetSymbol(b, kFenceC, "0230030Fence C", 0, 1, 0, 0); // listed out of index order on purpose
        SetSymbol(b, kFenceA, "0230010Fence A", 0, 1, 0, 0);
        SetSymbol(b, kFenceB, "0230020Fence B", 0, 1, 0, 0);
        SetSymbol(b, kFord, "0802010Ford", 0, 1, 0, 0);
        SetSymbol(b, kHedge, "0231010Hedge", 0, 1, 0, 0);
        BuildSortedTerrainSymbols(b);
        b.opMode = "EDIT";
        t.windowShown = true;
    }
    const std::array<int, 7>& Layers(int cell) { return b.cells[cell].terrain; }
};

TEST_F(TerrainToolTest, FamiliesFollowNameOrder)
{
    EXPECT_EQ(symbolFamily(b, kFenceB), (IntList{kFenceA, kFenceB, kFenceC}));
    EXPECT_EQ(familyKey(b, kFenceC), kFenceA);
    EXPECT_EQ(familyKey(b, -1), -1);
    EXPECT_TRUE(symbolFamily(b, -1).empty());
    // A family of two always gives its first member; draws never pick the last.
    for (std::uint32_t v : {0u, 1u, 7u})
        g.dice.Push(v);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(RandomFamilyMember(b, kHill3), kHill2);
    g.dice.Push(1);
    EXPECT_EQ(RandomFamilyMember(b, kFenceA), kFenceB);
    g.dice.Push(5); // 5 mod 2
    EXPECT_EQ(RandomFamilyMember(b, kFenceA), kFenceB);
    EXPECT_EQ(RandomFamilyMember(b, -1), 0);
}

TEST_F(TerrainToolTest, CycleWrapsInTheSameLayer)
{
    t.placeMode = kPlaceCycle;
    t.curTerrainSymbol = kFenceA;
    Paint(b, 5, kWoods, 1);
    const int want[] = {kFenceA, kFenceB, kFenceC, kFenceA};
    for (int s : want) {
        PlaceSecondaryTerrain(b, t, 5);
        EXPECT_EQ(Layers(5)[2], s);
        EXPECT_EQ(Layers(5)[3], -1);
    }
    EXPECT_EQ(Layers(5)[1], kWoods);
}

TEST_F(TerrainToolTest, SelectedOverwritesTheTopLayerWhenFull)
{
    t.placeMode = kPlaceSelected;
    t.curTerrainSymbol = kHedge;
    b.cells[7].terrain = {kClear, kWoods, kTown, kFenceA, kFenceB, kFenceC, kHeavyWoods};
    PlaceSecondaryTerrain(b, t, 7);
    EXPECT_EQ(Layers(7), (std::array<int, 7>{kClear, kWoods, kTown, kFenceA, kFenceB, kFenceC, kHedge}));
}

TEST_F(TerrainToolTest, DuplicatesOnlyWhenAllowed)
{
    t.placeMode = kPlaceSelected;
    t.curTerrainSymbol = kWoods;
    Paint(b, 3, kWoods, 1);
    PlaceSecondaryTerrain(b, t, 3);
    EXPECT_EQ(Layers(3)[2], -1);
    t.allowDuplicates = true;
    PlaceSecondaryTerrain(b, t, 3);
    EXPECT_EQ(Layers(3)[2], kWoods);
    // With the window hidden nothing refuses a duplicate either.
    t.allowDuplicates = false;
    t.windowShown = false;
    PlaceSecondaryTerrain(b, t, 3);
    EXPECT_EQ(Layers(3)[3], kWoods);
}

TEST_F(TerrainToolTest, OneSpecializedSymbolPerCell)
{
    t.placeMode = kPlaceSelected;
    b.cells[9].terrain = {kWater, kWoods, kBridge, -1, -1, -1, -1};
    t.curTerrainSymbol = kFord;
    PlaceSecondaryTerrain(b, t, 9);
    EXPECT_EQ(Layers(9), (std::array<int, 7>{kWater, kWoods, kFord, -1, -1, -1, -1}));
}

TEST_F(TerrainToolTest, DeleteAndPushWorkOnTheStack)
{
    b.cells[4].terrain = {kClear, kWoods, kTown, kFenceA, -1, -1, -1};
    PushTerrain(b, 4);
    EXPECT_EQ(Layers(4), (std::array<int, 7>{kClear, kFenceA, kWoods, kTown, -1, -1, -1}));
    DeleteTopTerrain(b, 4);
    EXPECT_EQ(Layers(4), (std::array<int, 7>{kClear, kFenceA, kWoods, -1, -1, -1, -1}));
    // Primary terrain alone: nothing to pop or push.
    const auto before = Layers(0);
    DeleteTopTerrain(b, 0);
    PushTerrain(b, 0);
    EXPECT_EQ(Layers(0), before);
}

TEST_F(TerrainToolTest, PrimaryPlacementDrawsFromTheFamily)
{
    t.curTerrainSymbol = kHill3;
    PlacePrimaryTerrain(b, t, 12);
    EXPECT_EQ(Layers(12)[0], kHill2);
    EXPECT_EQ(t.curTerrainSymbol, kHill2);
    PlacePrimaryTerrain(b, t, b.cells.size()); // off the map: nothing
}

TEST_F(TerrainToolTest, FillFollowsTheRowColumnGridOnly)
{
    // Two clear cells that touch only diagonally are two regions.
    b.cells.resize(0);
    b.mapRows = b.mapCols = 4;
    b.cells.resize(16);
    for (auto& c : b.cells)
        c.terrain = {kRough, -1, -1, -1, -1, -1, -1};
    Paint(b, Cell(b, 0, 0), kClear);
    Paint(b, Cell(b, 1, 1), kClear); // touches (0,0) only diagonally
    t.curTerrainSymbol = kWater;
    FillTerrain(b, t, Cell(b, 0, 0), 0, {});
    EXPECT_EQ(Layers(Cell(b, 0, 0))[0], kWater);
    EXPECT_EQ(Layers(Cell(b, 1, 1))[0], kClear);
    EXPECT_EQ(Layers(Cell(b, 0, 1))[0], kRough);
    // The rough region is everything else but (1,1), across the rows.
    FillTerrain(b, t, Cell(b, 3, 3), 0, {});
    int water = 0;
    for (auto& c : b.cells)
        water += c.terrain[0] == kWater;
    EXPECT_EQ(water, 15);
}

TEST_F(TerrainToolTest, FillAnsweredNoLeavesEveryCell)
{
    Paint(b, 20, kWoods, 1);
    Paint(b, 21, kWoods, 1);
    const auto before = b.cells;
    t.curTerrainSymbol = kTown;
    bool asked = false;
    FillTerrain(b, t, 20, 1, [&] {
        asked = true;
        EXPECT_EQ(b.cells[21].terrain[1], kTown); // shown before the question
        EXPECT_EQ(b.cells[22].terrain[1], -1);    // a cell without woods is not alike
        return false;
    });
    EXPECT_TRUE(asked);
    EXPECT_EQ(b.cells, before);
}

TEST_F(TerrainToolTest, RandomGrassesSpareTheBorderAndStackedCells)
{
    b.cells[Cell(b, 2, 2)].terrain[1] = kWoods;
    b.cells[Cell(b, 2, 3)].terrain[0] = 6; // never gets grass
    g.dice.fallback = 51;                   // above 50: grass, then 51 mod 5 = 1 -> symbol 152
    PlaceRandomGrasses(b);
    for (int i = 0; i < b.cells.size(); ++i) {
        const int row = i / b.mapCols, col = i % b.mapCols;
        const bool border = row == 0 || col == 0 || row == b.mapRows - 1 || col == b.mapCols - 1;
        const int want = border || i == Cell(b, 2, 3) ? -1 : i == Cell(b, 2, 2) ? kWoods : 152;
        EXPECT_EQ(b.cells[i].terrain[1], want) << "cell " << i;
    }
    // 50 is not above 50: no grass, and no second draw.
    b.cells[Cell(b, 3, 3)].terrain[1] = -1;
    g.dice.fallback = 50;
    g.dice.draws = 0;
    PlaceRandomGrasses(b);
    EXPECT_EQ(b.cells[Cell(b, 3, 3)].terrain[1], -1);
    EXPECT_EQ(g.dice.draws, 1);
}

TEST_F(TerrainToolTest, TerrainEffectsCopyToTheWholeFamily)
{
    b.tec.resize(kFenceB + 1); // kFenceC has no entry yet
    b.tec[kFenceB] = tecdefs_struct{"Rail fence", 1, 2, -1, 15, 3};
    CopyTecToFamily(b, kFenceB);
    ASSERT_GT(b.tec.size(), kFenceC);
    for (int s : {kFenceA, kFenceB, kFenceC})
        EXPECT_EQ(b.tec[s], (tecdefs_struct{"Rail fence", 1, 2, -1, 15, 3}));
    EXPECT_EQ(b.tec.size(), kFenceC + 1); // other families untouched
}

} // namespace
} // namespace cb::test
