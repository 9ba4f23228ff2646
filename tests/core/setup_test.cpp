// Scenario set-up: the grid steps from the terrain set, cleaning a loaded map,
// preparing a loaded battle and building a new, empty one.

#include "fixtures.h"
#include "game/dice.h"
#include "game/record_io.h"
#include "game/scenario_setup.h"
#include "game/symbol_files.h"
#include "map/battle_setup.h"
#include "recording_host.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace cb;
using namespace cb::test;

namespace {

// Sets symbol 0's box for zoom level z to w by h pixels at (4,7). Right and bottom are inclusive,
// so width is right - left + 1.
void SizeSymbol0(BattleState& b, int z, int w, int h)
{
    symDataType_struct& s = b.terrainSet.symbols[0];
    s.left[z] = 4;
    s.top[z] = 7;
    s.right[z] = 4 + w - 1;
    s.bottom[z] = 7 + h - 1;
}

TEST(Setup, GridStepsFollowTheLayout)
{
    struct Case {
        int grid, w, h;
        int stepX, stepY, notSquare;
    };
    const Case cases[] = {
        {1, 65, 65, 51, 63, 0}, // hexes in columns interlock sideways
        {2, 65, 65, 64, 51, 0}, // hexes in rows interlock vertically
        {3, 65, 65, 65, 65, 0},
        {2, 72, 62, 71, 48, 1},
        {1, 4, 4, 2, 2, 0},     // 4*4/5-1 = 2
        {9, 40, 30, 40, 30, 1}, // an unknown layout keeps the box
        {2, 0, -3, 0, -1, 0},   // an empty rectangle still gives a one-pixel box
    };
    for (const Case& t : cases) {
        SCOPED_TRACE("grid " + std::to_string(t.grid) + " " + std::to_string(t.w) + "x" + std::to_string(t.h));
        BattleState b = MakeTestBattle(9, 16, t.grid);
        SizeSymbol0(b, 2, t.w, t.h);
        // Zoom level 0 gets its own size, and the check on symCellW[0] shows each zoom level is
        // derived from its own box.
        SizeSymbol0(b, 0, 10, 10);
        DeriveSymbolGeometry(b);
        EXPECT_EQ(b.display.cellStepX[2], t.stepX);
        EXPECT_EQ(b.display.cellStepY[2], t.stepY);
        EXPECT_EQ(b.display.symNotSquare, t.notSquare);
        EXPECT_EQ(b.display.symCellW[0], 10);
        EXPECT_GE(b.display.symCellW[2], 1);
        EXPECT_GE(b.display.symCellH[2], 1);
    }
}

TEST(Setup, DeriveCleansTheMapAgainstTheSet)
{
    BattleState b = MakeTestBattle(9, 16, 2);
    // The set now holds symbols 0 to 249, so 249 is the highest valid number.
    b.terrainSet.symbols.resize(250);
    // In layers 1 and up, 300, 250 and -7 fall outside the set and must become -1, while 249 and
    // kWoods stay.
    b.cells[5].terrain = {300, 300, 249, 250, -7, kWoods, -1};
    b.cells[6].reachable = 1;
    // These per-cell marks are cleared by the derive step.
    b.cells[6].spare15 = 9;
    b.terrainSet.symbols[40].name = "07020001Shore bend";
    b.tec[40].moveType = 2;
    // Both table entries are set so the test can show the derive step resets them to 0. kWoods
    // keeps the 2 it already had.
    b.tec[kTransition].moveType = 3;
    DeriveSymbolGeometry(b);
    EXPECT_EQ(b.cells[5].terrain, (std::array<int, 7>{300, -1, 249, -1, -1, kWoods, -1})); // layer 0 untouched
    EXPECT_EQ(b.cells[6].reachable, 0);
    EXPECT_EQ(b.cells[6].spare15, 0);
    EXPECT_EQ(b.tec[40].moveType, 0);
    EXPECT_EQ(b.tec[kTransition].moveType, 0);
    EXPECT_EQ(b.tec[kWoods].moveType, 2);
}

TEST(Setup, DeriveSurvivesAnEmptySetAndShortTerrainTable)
{
    BattleState b = MakeTestBattle(9, 16, 2);
    // The terrain effects table is cut to three entries, and then the set is emptied after a first
    // derive. Neither may make the derive step fail.
    b.tec.resize(3);
    DeriveSymbolGeometry(b);
    b.terrainSet.symbols.clear();
    DeriveSymbolGeometry(b);
    EXPECT_EQ(b.display.cellStepX[2], 64); // the last known box stays
    for (const hextype_struct& c : b.cells)
        for (int l = 1; l < 7; ++l)
            EXPECT_EQ(c.terrain[l], -1);
}

TEST(Setup, LoadedBattleIsPrepared)
{
    for (bool newSequence : {true, false}) {
        SCOPED_TRACE(newSequence);
        BattleState b = MakeTestBattle(9, 16, 2);
        RecordingHost host;
        b.host = &host;
        AddUnit(b, 1, Infantry, 71);
        for (hextype_struct& c : b.cells) {
            // Every per-cell mark is filled in, so the test can show that set-up clears them.
            c.rngTarget = c.ccTarget = c.reachable = 1;
            c.overUnitSym = {134, 175};
            c.zoc = {0, 2, 2};
        }
        b.selHex = 40;
        b.turn = 7;
        b.activeSide = 1;
        b.initiativeSide = 2;
        b.sortedTerrainSymbols.clear();
        // A zero row count, which set-up must restore from the battle's 9 rows.
        b.display.mapRows = 0;

        SetUpLoadedBattle(b, newSequence);
        for (int i = 0; i < b.cells.size(); ++i) {
            const hextype_struct& c = b.cells[i];
            EXPECT_EQ(c.rngTarget + c.ccTarget + c.reachable, 0) << i;
            EXPECT_EQ(c.overUnitSym, (std::array<int, 2>{0, 0}));
            EXPECT_EQ(c.zoc[2], 0);
        }
        // The side 1 unit at cell 71 puts a side 1 zone on neighbour 72 but not on its own cell.
        // Side 2 has no units, so its zones are cleared everywhere.
        EXPECT_EQ(b.cells[72].zoc[1], 1);
        EXPECT_EQ(b.cells[71].zoc[1], 0);
        EXPECT_EQ(b.selHex, -1);
        EXPECT_EQ(b.turn, newSequence ? 1 : 7);
        // A new sequence restarts at turn 1, with the initiative side, 2, to act. Otherwise the
        // loaded turn and side are kept.
        EXPECT_EQ(b.activeSide, newSequence ? 2 : 1);
        EXPECT_EQ(b.sortedTerrainSymbols.size(), static_cast<std::size_t>(kSymbolCount));
        EXPECT_EQ(b.display.mapRows, 9);
        EXPECT_EQ(b.display.cellStepY[2], 51);
        // Set-up asks the host for exactly one redraw and one status refresh.
        EXPECT_EQ(host.redraws, 1);
        EXPECT_EQ(host.statusRefreshes, 1);
    }
}

struct NewBattle : ::testing::Test {
    // The folder name carries the run's seed and the test name, so different tests never share
    // files. TearDown deletes the folder.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("cb_setup_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    BattleState b = MakeTestBattle(3, 4, 2);
    RecordingHost host;
    ScriptedDice dice;

    void SetUp() override
    {
        b.host = &host;
        b.dice = &dice;
        b.windowDice = &dice; // a new battle's ground is the editor's draw
        b.baseDir = dir.string() + "/";
        // Leftovers of the battle that was open before.
        b.mapTexts.resize(2);
        b.vpts.resize(1);
        b.bases.resize(1);
        AddUnit(b, 1, Infantry, 3);
        b.selUnit = 0;
        b.selHex = 3;
        b.battleRevision = 12;
        b.display.zoomLevel = 0;
        b.display.viewTopLeftCell = 5;
        b.markers = MarkerSymbols{{-1, 0, 0}, {-1, 0, 0}};
        // The new battle is sized from these rows and columns, 9*16 = 144 cells, not from the 3x4
        // test map.
        b.mapRows = 9;
        b.mapCols = 16;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(NewBattle, EmptyBattleWithRandomGroundAndSixGroups)
{
    // Each of the 144 cells takes one of the values 0 to 143, so the ground pattern repeats every
    // five cells.
    for (std::uint32_t v = 0; v < 144; ++v)
        dice.Push(v);
    Table<tecdefs_struct> written = b.tec;
    // A changed name proves the terrain effects are read from the file at TecPath.
    written[kClear].name = "From the file";
    std::filesystem::create_directories(std::filesystem::path(TecPath(b)).parent_path());
    ASSERT_TRUE(WriteTecTo(written, b.terrainSet, TecPath(b)));

    InitNewBattle(b);
    EXPECT_EQ(b.cellCount, 144);
    ASSERT_EQ(b.cells.size(), 144);
    const int ground[5] = {0, 51, 67, 4, 78};
    for (int i = 0; i < 144; ++i) {
        const hextype_struct& c = b.cells[i];
        EXPECT_EQ(c.terrain[0], ground[i % 5]) << i;
        for (int l = 1; l < 7; ++l)
            EXPECT_EQ(c.terrain[l], -1);
        EXPECT_EQ(c.unit, -1);
        EXPECT_EQ(c.base, -1);
        EXPECT_EQ(c.mapText, -1);
        EXPECT_EQ(c.vptIdx, -1);
        EXPECT_EQ(c.arrivalMark, -1);
        EXPECT_EQ(c.caltropsSym, -1);
        EXPECT_EQ(c.worksSym, -1);
        EXPECT_EQ(c.debrisSym, 0);
    }
    // Three groups per side: Left, Center and Right.
    ASSERT_EQ(b.btlGroups.size(), 6);
    const char* names[3] = {"Left", "Center", "Right"};
    for (int g = 0; g < 6; ++g) {
        const btlgroups_struct& grp = b.btlGroups[g];
        EXPECT_EQ(grp.name, names[g % 3]);
        EXPECT_EQ(grp.side, g < 3 ? 1 : 2);
        EXPECT_EQ(grp.icon, g < 3 ? "rebels.bmp" : "redcoats.bmp");
        EXPECT_EQ(grp.breakPoint, 30);
        EXPECT_EQ(grp.disposition, 1);
        EXPECT_EQ(grp.releasePoint, 15);
        EXPECT_EQ(grp.infFormation, 2);
        EXPECT_EQ(grp.cavFormation, 2);
        EXPECT_EQ(grp.mslFormation, 6);
        EXPECT_EQ(grp.artyFormation, 8);
        EXPECT_EQ(grp.disorganized, 0);
        EXPECT_EQ(grp.randomStrength, 0);
    }
    EXPECT_TRUE(b.units.empty());
    EXPECT_TRUE(b.bases.empty());
    EXPECT_TRUE(b.mapTexts.empty());
    EXPECT_TRUE(b.vpts.empty());
    EXPECT_EQ(b.selUnit, -1);
    EXPECT_EQ(b.selHex, -1);
    EXPECT_EQ(b.battleRevision, 1);
    EXPECT_EQ(b.display.zoomLevel, 2);
    EXPECT_EQ(b.display.viewTopLeftCell, 0);
    EXPECT_EQ(b.display.cellCount, 144);
    EXPECT_EQ(b.display.cellStepX[2], 64);
    EXPECT_EQ(b.tec[kClear].name, "From the file");
    EXPECT_EQ(b.markers.arrival, (PerSide{-1, 29, 28}));
    EXPECT_EQ(b.markers.stakes, (PerSide{-1, 122, 123}));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(NewBattle, MissingTerrainEffectsFileIsReportedAndTheBattleStillBuilt)
{
    Table<tecdefs_struct> before = b.tec;
    before[kTransition].moveType = 0; // transitions are always made impassable
    InitNewBattle(b);
    EXPECT_EQ(b.cells.size(), 144);
    EXPECT_EQ(b.tec, before);
    ASSERT_EQ(host.messages.size(), 1u);
    // The missing file is reported once, and the battle is still built with the earlier table.
    EXPECT_EQ(host.messages[0], "Corvane Battles Error: Could not open cvnTer.tec");
    EXPECT_EQ(b.markers.stakes, (PerSide{-1, 122, 123}));
}

TEST_F(NewBattle, SizeIsKeptWithinWhatAFileCanHold)
{
    // A negative row count gives an empty battle with no cells.
    b.mapRows = -3;
    InitNewBattle(b);
    EXPECT_EQ(b.cellCount, 0);
    EXPECT_TRUE(b.cells.empty());

    b.mapRows = 65000;
    b.mapCols = 65000;
    InitNewBattle(b);
    // Oversized dimensions are cut down to the largest a file can hold.
    EXPECT_EQ(b.mapRows, kMaxMapRows);
    EXPECT_EQ(b.mapCols, kMaxMapCols);
    EXPECT_EQ(b.cells.size(), kMaxMapRows * kMaxMapCols);
}

} // namespace
