// Symbol-set control files, terrain effects files, their paths, the name
// order of terrain symbols, and the captures and battle-length rules.

#include "app/cli/json_dump.h"
#include "files_test_helpers.h"
#include "game/record_io.h"
#include "recording_host.h"

#include <gtest/gtest.h>

#include <sstream>

namespace cb::test {
namespace {

// Each case sets both set names and checks the four paths built under "symbol sets" of baseDir. As
// the table shows, folders in either slash style are dropped, a matching extension is kept in its
// own case ("Alt.HTS"), and any other extension is swapped for the kind's own ("odd.txt" becomes
// "odd.hts", "u.hts" becomes "u.hus").
TEST(SymbolFilePaths, NamesFollowTheSetName)
{
    BattleState b;
    b.baseDir = "/game/";
    struct Case {
        std::string terrain, unit, hts, hus, bmp, tec;
    };
    const Case cases[] = {
        {"cvnTer", "cvnSym", "cvnTer.hts", "cvnSym.hus", "cvnTer-t3.bmp", "cvnTer.tec"},
        {"Alt.HTS", "Men.HUS", "Alt.HTS", "Men.HUS", "Alt-t3.bmp", "Alt.tec"},
        {"odd.txt", "u.hts", "odd.hts", "u.hus", "odd-t3.bmp", "odd.tec"},
        {"C:\\sets\\old.hts", "../../u", "old.hts", "u.hus", "old-t3.bmp", "old.tec"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.terrain);
        b.terrainSetName = c.terrain;
        b.unitSetName = c.unit;
        EXPECT_EQ(SymbolControlPath(b, 1), "/game/symbol sets/" + c.hts);
        EXPECT_EQ(SymbolControlPath(b, 2), "/game/symbol sets/" + c.hus);
        // The bitmap suffix follows the set kind and zoom: kind 1 at zoom 2 gives "-t3" here, and
        // kind 2 at zoom 0 gives "-u1" below.
        EXPECT_EQ(SymbolBitmapPath(b, 1, 2), "/game/symbol sets/" + c.bmp);
        EXPECT_EQ(TecPath(b), "/game/symbol sets/" + c.tec);
    }
    b.unitSetName = "cvnSym";
    EXPECT_EQ(SymbolBitmapPath(b, 2, 0), "/game/symbol sets/cvnSym-u1.bmp");
}

// Members are built in declaration order, so the lambda runs after dir and host exist. That lets
// each test's battle point at its own fresh folder and recording host.
class SymbolFileTest : public ::testing::Test {
protected:
    TempGameDir dir;
    RecordingHost host;
    BattleState b = [this] {
        BattleState s = MakeTestBattle();
        s.baseDir = dir.base();
        s.host = &host;
        return s;
    }();
};

TEST_F(SymbolFileTest, ControlFilesRoundTripByteForByte)
{
    b.unitSet.gridType = 7; // a unit set's grid type is only carried
    b.terrainSet.symOrder[0] = 5;
    b.terrainSet.symOrder[5] = 0;
    ASSERT_TRUE(WriteSymbolControl(b, 1));
    ASSERT_TRUE(WriteSymbolControl(b, 2));
    Bytes hts, hus;
    ASSERT_TRUE(ReadFileBytes(SymbolControlPath(b, 1), hts));
    ASSERT_TRUE(ReadFileBytes(SymbolControlPath(b, 2), hus));
    // The header's first two bytes are read high byte first, and the test pins their value at 333.
    EXPECT_EQ(hts[0] * 256 + hts[1], 333);

    // c carries only the folder and host, so LoadSymbolControls must find the files written for b
    // under the default set names.
    BattleState c;
    c.baseDir = dir.base();
    c.host = &host;
    ASSERT_TRUE(LoadSymbolControls(c));
    EXPECT_EQ(c.terrainSet, b.terrainSet);
    EXPECT_EQ(c.unitSet, b.unitSet);
    // The loaded cell widths match the per-zoom terrain sizes 10, 35 and 65 that SetSymbol lays
    // out.
    EXPECT_EQ(c.display.symCellW, (std::array<int, 3>{10, 35, 65}));
    // Re-encoding what was loaded must give the file bytes back exactly, so reading loses and
    // normalises nothing.
    EXPECT_EQ(EncodeSymbolControl(c.terrainSet), hts);
    EXPECT_EQ(EncodeSymbolControl(c.unitSet), hus);
    EXPECT_TRUE(host.messages.empty());
}

// Every malformed file gets the same single message and leaves b.terrainSet unchanged. Checks must
// therefore all pass before the set is replaced.
TEST_F(SymbolFileTest, BadControlFilesAreRefusedAndKeepTheLoadedSet)
{
    const Bytes good = EncodeSymbolControl(b.terrainSet);
    std::vector<Bytes> bad;
    bad.emplace_back(good.begin(), good.end() - 1);   // one byte short
    bad.emplace_back(good.begin(), good.begin() + 5); // cut in the header
    Bytes badOrder = good;
    badOrder[badOrder.size() - 2] = 0x01;             // order names symbol 256+
    bad.push_back(badOrder);
    Bytes negative = good;
    negative[4] = 0xFF;                               // symbol count -256..-1
    bad.push_back(negative);
    Bytes grid = good;
    grid[3] = 9;                                      // terrain grid type 9
    bad.push_back(grid);
    const SymbolSet before = b.terrainSet;
    for (const Bytes& bytes : bad) {
        ASSERT_TRUE(WriteFileAtomically(SymbolControlPath(b, 1), bytes));
        host.messages.clear();
        EXPECT_FALSE(ReadSymbolControl(b, 1));
        EXPECT_EQ(host.messages, std::vector<std::string>{"Could not open symbol control file."});
        EXPECT_EQ(b.terrainSet, before);
    }
    // A set whose control file is missing is a load error of its own.
    BattleState c;
    c.baseDir = dir.base();
    c.host = &host;
    host.messages.clear();
    // The last bad file is still on disk under the default name, so this load fails with the
    // reader's message. Only a set with no file at all gets the separate load-error title below.
    EXPECT_FALSE(LoadSymbolControls(c));
    EXPECT_EQ(host.messages, std::vector<std::string>{"Could not open symbol control file."});
    c.terrainSetName = "nothing";
    host.messages.clear();
    EXPECT_FALSE(LoadSymbolControls(c));
    EXPECT_EQ(host.messages, std::vector<std::string>{"Corvane Battles: Terrain Symbol Set Load Error"});
}

// The game reader and DumpFile must agree on symbol 3 stretched past the side limit. Refused files
// give false, exit code 1, and a text naming the symbol and the 1024-pixel limit. A symbol exactly
// kMaxSymbolSide on both sides is accepted.
TEST_F(SymbolFileTest, OversizedSymbolsAreRefusedByTheGameAndDumpWithTheLimit)
{
    struct Case {
        int which, zoom, wide, high;
        bool accepted;
    };
    for (const Case& k : {Case{1, 2, 60000, 10, false}, Case{2, 0, 5, 60000, false},
                          Case{1, 1, kMaxSymbolSide, kMaxSymbolSide, true}}) {
        // The trace value tells the cases apart, e.g. 60000 * 10 + 1 = 600001 for the first.
        SCOPED_TRACE(k.wide * 10 + k.which);
        BattleState c = b;
        c.host = b.host.get(); // a copy speaks to nobody until told
        symDataType_struct& d = (k.which == 1 ? c.terrainSet : c.unitSet).symbols[3];
        // The extents are inclusive, so right = left + wide - 1 makes the width exactly wide. For
        // terrain symbol 3 at zoom 2, left is 3 * 65 = 195, so right becomes 60194.
        d.right[k.zoom] = d.left[k.zoom] + k.wide - 1;
        d.bottom[k.zoom] = d.top[k.zoom] + k.high - 1;
        ASSERT_TRUE(WriteSymbolControl(c, k.which));
        host.messages.clear();
        EXPECT_EQ(ReadSymbolControl(c, k.which), k.accepted);
        std::ostringstream out, err;
        EXPECT_EQ(DumpFile(SymbolControlPath(c, k.which), out, err), k.accepted ? 0 : 1);
        if (!k.accepted) {
            ASSERT_EQ(host.messages.size(), 1u);
            // The host message and the dump's error stream must each carry all three pieces.
            for (const std::string& said : {host.messages[0], err.str()}) {
                EXPECT_NE(said.find("Could not open symbol control file."), std::string::npos) << said;
                EXPECT_NE(said.find("Symbol 3 is"), std::string::npos) << said;
                EXPECT_NE(said.find("1024 pixels"), std::string::npos) << said;
            }
        }
    }
}

TEST_F(SymbolFileTest, TecWriteRulesAndRoundTrip)
{
    b.tec[kRough].moveType = 12;
    b.tec[kHill2].losBlkPts = 35;
    b.tec[20].name = "stale";
    b.tec[20].elevation = 3; // symbol 20 is a marker; 21 is a free "99" place
    // Slot 21 keeps its free "9900" name in the terrain set, so writing resets its effects. Slot
    // 20, a "98" marker, keeps its stale values.
    b.tec[21] = {"Old terrain", 2, 2, 1, 10, 1};
    // WriteTec applies its rules to b.tec before encoding. It must also leave the busy cursor
    // depth back at zero when it returns.
    ASSERT_TRUE(WriteTec(b));
    EXPECT_EQ(b.tec[kRough].moveType, 0) << "the rule is applied in memory too";
    EXPECT_EQ(b.tec[21], (tecdefs_struct{"-", 0, 0, 0, 0, 0}));
    EXPECT_EQ(b.tec[20].name, "stale");
    EXPECT_EQ(host.busyCursorDepth, 0);

    // Reading the file gives the same table, and encoding that table with the terrain set rebuilds
    // the file byte for byte.
    Table<tecdefs_struct> back;
    ASSERT_TRUE(ReadTecFrom(TecPath(b), back));
    EXPECT_EQ(back.raw(), b.tec.raw());
    Bytes first;
    ASSERT_TRUE(ReadFileBytes(TecPath(b), first));
    EXPECT_EQ(EncodeTec(back, b.terrainSet), first);

    // The cleared copy proves ReadTec finds the file by set name and refills the whole table.
    BattleState c = b;
    c.tec.clear();
    ASSERT_TRUE(ReadTec(c));
    EXPECT_EQ(c.tec.raw(), b.tec.raw());
}

TEST_F(SymbolFileTest, TecReadingRulesByVersion)
{
    // Builds a one-entry file in this order: version, count 1, the name, then elevation, move 2,
    // attack -1 and blocking. A morale of -4 follows only when the version is above 299.
    auto make = [](int version, int elevation, int los) {
        ByteWriter w;
        WriteInt16(w, version);
        WriteInt16(w, 1);
        WriteString(w, "Marsh");
        for (int v : {elevation, 2, -1, los})
            WriteInt16(w, v);
        if (version > 299)
            WriteInt16(w, -4);
        return w.bytes;
    };
    struct Case {
        int version, elevation, los;
        tecdefs_struct expect;
    };
    // Fields run name, elevation, move, attack, blocking, morale. Elevations 7 and 9 become 4 in
    // both versions, and negative blocking becomes 0. With version 300, elevation 7 and blocking
    // 33, blocking becomes 0.
    const Case cases[] = {
        {300, 2, 35, {"Marsh", 2, 2, -1, 35, -4}},
        {300, 7, 33, {"Marsh", 4, 2, -1, 0, -4}},
        {300, 1, -5, {"Marsh", 1, 2, -1, 0, -4}},
        {250, 9, 33, {"Marsh", 4, 2, -1, 33, 0}}, // old files: no morale, blocking as stored
    };
    for (const Case& c : cases) {
        Table<tecdefs_struct> tec;
        ASSERT_TRUE(DecodeTec(make(c.version, c.elevation, c.los), tec));
        ASSERT_EQ(tec.size(), 1);
        EXPECT_EQ(tec[0], c.expect) << c.version << " " << c.elevation << " " << c.los;
    }
    // Short or oversized files leave the table alone; a missing one says so.
    Table<tecdefs_struct> tec(3);
    Bytes cut = make(300, 1, 0);
    cut.pop_back();
    EXPECT_FALSE(DecodeTec(cut, tec));
    EXPECT_FALSE(DecodeTec(Bytes{0x01, 0x2C, 0x7F, 0xFF}, tec));
    EXPECT_EQ(tec.size(), 3);
    b.terrainSetName = "absent";
    EXPECT_FALSE(ReadTec(b));
    EXPECT_EQ(host.messages, std::vector<std::string>{"Corvane Battles Error: Could not open absent.tec"});
}

// SortTerrainOrder orders indices by symbol name, and equal names stay in index order. The result
// is "0101Ash" (3), "0101Clear" (1), "0201Woods" (0 then 2), then "9900" (4). It also grows tec
// from 2 to the 5 symbols.
TEST_F(SymbolFileTest, NameOrderAndTecCoverage)
{
    BattleState s;
    s.baseDir = dir.base();
    s.host = &host;
    s.terrainSet.symbols.resize(5);
    const char* names[] = {"0201Woods", "0101Clear", "0201Woods", "0101Ash", "9900"};
    for (int i = 0; i < 5; ++i)
        s.terrainSet.symbols[i].name = names[i];
    s.tec.resize(2);
    SortTerrainOrder(s);
    EXPECT_EQ(s.terrainSet.symOrder.raw(), (std::vector<int>{3, 1, 0, 2, 4})) << "equal names keep index order";
    EXPECT_EQ(s.tec.size(), 5);
    BuildSortedTerrainSymbols(s);
    EXPECT_EQ(s.sortedTerrainSymbols, (IntList{3, 1, 0, 2, 4}));

    // Growing writes the set's file; a table that already covers the set is not written.
    s.tec.resize(3);
    s.sortedTerrainSymbols.clear();
    EnsureTecCoversSymbols(s);
    EXPECT_EQ(s.tec.size(), 5);
    EXPECT_EQ(s.tec[3], (tecdefs_struct{"?", 0, 0, 0, 0, 0}));
    EXPECT_EQ(s.sortedTerrainSymbols.size(), 5u);
    ASSERT_TRUE(FileExists(TecPath(s)));
    std::filesystem::remove(TecPath(s));
    EnsureTecCoversSymbols(s);
    EXPECT_FALSE(FileExists(TecPath(s)));
}

// Only infantry counts here, so 10 infantry plus 5 artillery at 100% gives 10. With percent -1,
// the stored percentage for side 1 is used: 10 at 80% gives 8.
TEST(Captures, NeededForVictory)
{
    struct Case {
        int enemies, artillery, percent, version, stored, expect, storedAfter;
    };
    const Case cases[] = {
        {10, 0, 70, 101, 50, 6, 50},  // 0.7 in single precision: 6.99 -> 6
        {7, 0, 50, 101, 50, 3, 50},
        {1, 0, 50, 101, 50, 1, 50},   // 0 raised to 1
        {40, 0, 50, 101, 50, 12, 50}, // 20 cut to 12
        {10, 5, 100, 101, 50, 10, 50}, // artillery does not count
        {10, 0, -1, 101, 80, 8, 80},  // the side's own percentage
        {20, 0, -1, 100, 50, 6, 35},  // old files: lowered 45, 40 (8) then 35 (6)
        {20, 0, 50, 100, 50, 10, 50}, // an explicit percentage never lowers
        {300, 0, -1, 100, 50, 1, 0},  // a huge army falls to none: at least one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enemies << " enemies, " << c.percent << "%, v" << c.version);
        BattleState b = MakeTestBattle(30, 30);
        for (int i = 0; i < c.enemies + c.artillery; ++i)
            AddUnit(b, 2, i < c.enemies ? Infantry : Artillery, i);
        // Side 1's artillery sits on cell 899, the last of the 30 by 30 map, clear of enemies
        // placed from cell 0 upward even in the 300-unit case.
        AddUnit(b, 1, Artillery, 899);
        b.capturesPercent = {0, c.stored, 50};
        EXPECT_EQ(CapturesNeeded(b, 1, c.version, c.percent), c.expect);
        // Version-100 files with percent -1 may lower the stored percentage as a side effect. An
        // explicit percentage leaves it as it was.
        EXPECT_EQ(b.capturesPercent[1], c.storedAfter);
    }
}

// Units alternate sides, so 23 units split 12 and 11. The cases pin 25 turns for 23 units and 15
// for 3. A larger capture percentage on either side raises the limit, as in 50 and 45.
TEST(Captures, BattleLength)
{
    struct Case {
        int units, pct1, pct2, old;
        const char* mode;
        int expect;
    };
    const Case cases[] = {
        {23, 50, 50, 0, "EDIT", 25}, {3, 50, 50, 0, "EDIT", 15},  {60, 90, 50, 0, "EDIT", 50},
        {30, 50, 71, 0, "EDIT", 45}, {3, 50, 50, 30, "GAME", 30},
        // A designer's longer limit survives opening the battle in the Builder
        // (the mode is still empty while a battle file is opened).
        {3, 50, 50, 30, "EDIT", 30}, {3, 50, 50, 30, "", 30}, {23, 50, 50, 20, "", 25},
    };
    for (const Case& c : cases) {
        BattleState b = MakeTestBattle(10, 10);
        for (int i = 0; i < c.units; ++i)
            AddUnit(b, i % 2 + 1, Infantry, i);
        b.capturesPercent = {0, c.pct1, c.pct2};
        b.maxTurns = c.old;
        b.opMode = c.mode;
        // An existing limit longer than the computed one survives in every mode tried. A shorter
        // stored 20 is raised to the computed 25.
        RecomputeMaxTurns(b);
        EXPECT_EQ(b.maxTurns, c.expect) << c.units << " units " << c.mode;
    }
}

} // namespace
} // namespace cb::test
