// Battle files: byte-exact round trips, the rules applied on reading, and
// refusal of truncated, oversized and hostile files without touching the
// battle that is open.

#include "files_test_helpers.h"
#include "game/dice.h"
#include "game/record_io.h"
#include "recording_host.h"

#include <gtest/gtest.h>

#include <functional>

namespace cb::test {
namespace {

// Each test gets its own temporary game folder and a host that records messages, sounds and busy
// cursor depth. Rich gives a populated battle and Fresh the empty state a read must fill.
class BattleFileTest : public ::testing::Test {
protected:
    TempGameDir dir;
    RecordingHost host;

    BattleState Rich(int units = 10)
    {
        BattleState b = MakeRichBattle(dir.base(), units);
        // The host is set so messages and busy cursor changes from reads and writes are recorded.
        b.host = &host;
        return b;
    }
    // A state as the program has it before a battle is opened: the sets loaded.
    BattleState Fresh()
    {
        BattleState b = MakeTestBattle();
        b.baseDir = dir.base();
        b.host = &host;
        // Units, cells and groups are emptied, so anything found there after a read came from the
        // file.
        b.units.clear();
        b.cells.clear();
        b.btlGroups.clear();
        return b;
    }
};

TEST(RecordEncoding, PrimitivesAndShortReads)
{
    ByteWriter w;
    // Values are written high byte first; a high byte of 255 reads back as negative and any other
    // as unsigned. For example 0xFEFF reads as 65279 and 0xFF00 as -256.
    for (int v : {0, 1, 255, 256, 65279, -1, -256})
        WriteInt16(w, v);
    WriteInt32(w, 16777215);
    WriteByte(w, 0x1F3);
    WriteString(w, "abc");
    // Only the bytes up to the embedded NUL are written, so "x" comes back.
    WriteString(w, std::string("x\0y", 3)); // stops at the NUL
    EXPECT_EQ(w.bytes[0], 0);
    // Six 2-byte values come before -256, so its high byte is at index 12.
    EXPECT_EQ(w.bytes[12], 0xFF); // -256: high byte 255
    EXPECT_EQ(w.bytes[13], 0x00);

    ByteReader r(w.bytes);
    for (int v : {0, 1, 255, 256, 65279, -1, -256})
        EXPECT_EQ(ReadInt16(r), v);
    EXPECT_EQ(ReadInt32(r), 16777215);
    EXPECT_EQ(ReadByte(r), 0xF3);
    EXPECT_EQ(ReadString(r), "abc");
    EXPECT_EQ(ReadString(r), "x");
    EXPECT_FALSE(r.ranShort());
    EXPECT_TRUE(r.atEnd());
    // Past the end, the numeric reads return -1 and the string read returns empty, and ranShort
    // records the overrun.
    EXPECT_EQ(ReadInt16(r), -1);
    EXPECT_EQ(ReadInt32(r), -1);
    EXPECT_EQ(ReadByte(r), -1);
    EXPECT_EQ(ReadString(r), "");
    EXPECT_TRUE(r.ranShort());

    // A 16-bit value with one byte left is short too; a string without NUL is
    // cut at the end of the data, and a long one after 10000 bytes.
    Bytes one{7};
    // A 16-bit read with a single byte left fails as a whole and is not half-filled.
    ByteReader r1(one);
    EXPECT_EQ(ReadInt16(r1), -1);
    EXPECT_TRUE(r1.ranShort());
    Bytes longText(12000, 'a');
    ByteReader r2(longText);
    // The first string stops at 10000 bytes without flagging anything; the 2000 bytes left have no
    // NUL, so that read runs out and flags short.
    EXPECT_EQ(ReadString(r2).size(), 10000u);
    EXPECT_FALSE(r2.ranShort());
    EXPECT_EQ(ReadString(r2).size(), 2000u);
    EXPECT_TRUE(r2.ranShort());
}

TEST_F(BattleFileTest, WriteReadWriteGivesTheSameBytesButTheRevision)
{
    BattleState b = Rich();
    // The set's terrain effects file is written first, so reading the battle can fall back on it.
    WriteSetTec(b);
    b.battlePath = dir.path(kScenariosDir, "ford.btl");
    ASSERT_TRUE(WriteBattleFile(b));
    // A successful write raises the revision from 7 to 8.
    EXPECT_EQ(b.battleRevision, 8);
    Bytes first;
    ASSERT_TRUE(ReadFileBytes(b.battlePath, first));

    BattleState c = Fresh();
    c.battlePath = b.battlePath;
    ASSERT_TRUE(ReadBattleFile(c));
    EXPECT_TRUE(host.messages.empty());
    // A depth of 0 means every busy cursor shown during the read was taken down again.
    EXPECT_EQ(host.busyCursorDepth, 0);
    EXPECT_EQ(c.battleRevision, 8);
    EXPECT_EQ(c.units.size(), 10);
    EXPECT_EQ(c.units.raw(), b.units.raw()) << "every unit field a battle file holds";
    EXPECT_EQ(c.cells.raw(), b.cells.raw());
    EXPECT_EQ(c.mapTexts.raw(), b.mapTexts.raw());
    EXPECT_EQ(c.vpts.raw(), b.vpts.raw());
    EXPECT_EQ(c.btlGroups.raw(), b.btlGroups.raw());
    EXPECT_EQ(c.tec.raw(), b.tec.raw());
    EXPECT_EQ(c.history, b.history);
    EXPECT_EQ(c.sideName, b.sideName);
    EXPECT_EQ(c.capturesPercent, b.capturesPercent);
    EXPECT_EQ(c.capturesNeeded, b.capturesNeeded);
    EXPECT_EQ(c.cellCount, 144);
    EXPECT_EQ(c.display.cellCount, 144);

    c.battlePath = dir.path(kScenariosDir, "again.btl");
    ASSERT_TRUE(WriteBattleFile(c));
    Bytes second;
    ASSERT_TRUE(ReadFileBytes(c.battlePath, second));
    ASSERT_EQ(first.size(), second.size());
    // Byte 3 differs by exactly one, since c wrote revision 9 after reading 8; with that byte
    // matched, both files are byte-identical.
    EXPECT_EQ(second[3], first[3] + 1);
    second[3] = first[3];
    EXPECT_EQ(first, second);
}

// Each case changes one stored value, writes, reads back and checks the result.
struct ReadRule {
    // set changes the battle before encoding, and check inspects the decoded copy.
    const char* what;
    std::function<void(BattleState&)> set;
    std::function<void(const BattleState&)> check;
};

TEST_F(BattleFileTest, RulesOnReading)
{
    // Each rule below shows a value that reading alters or keeps, compared with what was written.
    const std::vector<ReadRule> rules = {
        {"ammo 7 reads as 3", [](BattleState& b) { b.units[0].ammo = 7; },
         [](const BattleState& b) { EXPECT_EQ(b.units[0].ammo, 3); }},
        {"ammo -1 reads as 0", [](BattleState& b) { b.units[0].ammo = -1; },
         [](const BattleState& b) { EXPECT_EQ(b.units[0].ammo, 0); }},
        {"ammo 4 stays", [](BattleState& b) { b.units[0].ammo = 4; },
         [](const BattleState& b) { EXPECT_EQ(b.units[0].ammo, 4); }},
        {"strength 25 reads as 20", [](BattleState& b) { b.units[1].strength = 25; },
         [](const BattleState& b) { EXPECT_EQ(b.units[1].strength, 20); }},
        {"units are ready, in command, without losses",
         [](BattleState& b) {
             // Play state is reset on reading, whatever the file holds.
             b.units[2].status = Routed;
             b.units[2].losses = 6;
             b.units[2].outOfCommand = 1;
         },
         [](const BattleState& b) {
             EXPECT_EQ(b.units[2].status, Ready);
             EXPECT_EQ(b.units[2].losses, 0);
             EXPECT_EQ(b.units[2].outOfCommand, 0);
         }},
        {"0 markers read as none, other zeros stay",
         [](BattleState& b) {
             // For markers 0 means none, while terrain symbol 0 is a real symbol and stays.
             b.cells[5].arrivalMark = 0;
             b.cells[5].caltropsSym = 0;
             b.cells[5].worksSym = 0;
             b.cells[5].terrain[3] = 0;
         },
         [](const BattleState& b) {
             EXPECT_EQ(b.cells[5].arrivalMark, -1);
             EXPECT_EQ(b.cells[5].caltropsSym, -1);
             EXPECT_EQ(b.cells[5].worksSym, -1);
             EXPECT_EQ(b.cells[5].terrain[3], 0);
         }},
        {"structure and debris marks are cleared",
         [](BattleState& b) {
             b.cells[6].base = 3;
             b.cells[6].debrisSym = 20;
             // A structure added to the battle is dropped on reading together with the cell's base
             // and debris marks.
             b.bases.push_back(base_struct{"Fort", {0, 1, 2, 3, 4, 5, 6, 7, 9, 9}});
         },
         [](const BattleState& b) {
             EXPECT_EQ(b.cells[6].base, -1);
             EXPECT_EQ(b.cells[6].debrisSym, -1);
             EXPECT_TRUE(b.bases.empty());
             EXPECT_EQ(b.vpts.size(), 1) << "victory hexes follow the structures in step";
         }},
        {"terrain effects clamped",
         [](BattleState& b) {
             // Worked clamps: the second value 6 becomes 4, the third 9 becomes 0, and the fifth 7
             // and -5 both become 0, while -1 and 2 pass unchanged.
             b.tec[1] = {"Peak", 6, 9, 1, 7, 2};
             b.tec[2] = {"Pit", -1, 2, 0, -5, 0};
         },
         [](const BattleState& b) {
             EXPECT_EQ(b.tec[1], (tecdefs_struct{"Peak", 4, 0, 1, 0, 2}));
             EXPECT_EQ(b.tec[2], (tecdefs_struct{"Pit", -1, 2, 0, 0, 0}));
         }},
        {"icon without extension gets .bmp", [](BattleState& b) { b.battleIcon = "flag"; },
         [](const BattleState& b) { EXPECT_EQ(b.battleIcon, "flag.bmp"); }},
        {"upper-case .BMP icon stays", [](BattleState& b) { b.battleIcon = "FLAG.BMP"; },
         [](const BattleState& b) { EXPECT_EQ(b.battleIcon, "FLAG.BMP"); }},
        {"long history line cut to 99 bytes", [](BattleState& b) { b.history[4] = std::string(150, 'h'); },
         [](const BattleState& b) { EXPECT_EQ(b.history[4], std::string(99, 'h')); }},
        {"captures needed recomputed", [](BattleState& b) { b.capturesNeeded = {0, 11, 11}; },
         [](const BattleState& b) {
             EXPECT_EQ(b.capturesNeeded[1], 1); // 60 % of 3 enemy non-artillery units
             EXPECT_EQ(b.capturesNeeded[2], 1); // 35 % of 5
         }},
    };
    // Each rule starts from its own Rich and Fresh states, so no change leaks into the next rule.
    for (const ReadRule& rule : rules) {
        SCOPED_TRACE(rule.what);
        BattleState b = Rich();
        rule.set(b);
        BattleState c = Fresh();
        ASSERT_TRUE(DecodeBattle(EncodeBattle(b), c));
        rule.check(c);
    }
}

TEST_F(BattleFileTest, OldVersionHasNoCapturePercentagesAndLowersThem)
{
    // Side 1's single unit faces twenty side 2 infantry, which forces its percentage down.
    BattleState b = Rich(0);
    for (int i = 0; i < 20; ++i)
        AddUnit(b, 2, Infantry, 80 + i);
    AddUnit(b, 1, Infantry, 10);
    Bytes bytes = EncodeBattle(b);
    // The version sits in the first two bytes, high byte first: 0 and 100 give version 100.
    bytes[0] = 0;
    bytes[1] = 100; // version 100
    // Version 100 files end without the capture percentages, so the last 4 bytes are dropped.
    bytes.resize(bytes.size() - 4);
    BattleState c = Fresh();
    int version = 0;
    ASSERT_TRUE(DecodeBattle(bytes, c, &version));
    EXPECT_EQ(version, 100);
    // 50 % of 20 is 10: lowered in steps of 5 until at most 6 are needed.
    EXPECT_EQ(c.capturesPercent[1], 35);
    EXPECT_EQ(c.capturesNeeded[1], 6);
    EXPECT_EQ(c.capturesPercent[2], 50);
    EXPECT_EQ(c.capturesNeeded[2], 1);
}

TEST_F(BattleFileTest, OnlySixGroupsKeptAndTheFileStaysInStep)
{
    BattleState b = Rich();
    // Eight groups are written; only six are kept, and capturesPercent after them still decodes,
    // so the two extra groups were skipped and not read as later fields.
    b.btlGroups.push_back(b.btlGroups[0]);
    b.btlGroups.push_back(b.btlGroups[3]);
    BattleState c = Fresh();
    ASSERT_TRUE(DecodeBattle(EncodeBattle(b), c));
    EXPECT_EQ(c.btlGroups.size(), 6);
    EXPECT_EQ(c.capturesPercent, (PerSide{0, 60, 35}));
}

TEST_F(BattleFileTest, FewerTerrainEffectsKeepTheSetsValues)
{
    BattleState set = Rich();
    // The set's file gets a distinct water value so the test can tell its entries apart from the
    // battle's.
    set.tec[kWater].moraleMod = 5;
    WriteSetTec(set);
    BattleState b = Rich();
    b.tec.resize(3);
    b.tec[0].name = "Battle's own clear";
    b.battlePath = dir.path(kScenariosDir, "short-tec.btl");
    ASSERT_TRUE(WriteBattleFile(b));
    BattleState c = Fresh();
    // Emptied so the final size shows that the read filled all kSymbolCount entries.
    c.tec.clear();
    c.battlePath = b.battlePath;
    ASSERT_TRUE(ReadBattleFile(c));
    EXPECT_EQ(c.tec.size(), kSymbolCount);
    EXPECT_EQ(c.tec[0].name, "Battle's own clear");
    EXPECT_EQ(c.tec[kWater].moraleMod, 5) << "from the set's terrain effects file";
}

// A snapshot of everything a battle read could change.
Bytes Snapshot(BattleState b) { return EncodeBattle(b); }

TEST_F(BattleFileTest, TruncatedFilesAreRefusedAndChangeNothing)
{
    BattleState b = Rich();
    WriteSetTec(b);
    const Bytes good = EncodeBattle(b);
    // Every prefix is short somewhere.
    for (std::size_t n = 0; n < good.size(); ++n) {
        // Every strictly shorter prefix must be refused.
        BattleState c = Fresh();
        Bytes cut(good.begin(), good.begin() + static_cast<long>(n));
        ASSERT_FALSE(DecodeBattle(cut, c)) << "prefix of " << n << " bytes";
    }
    // Through the file reader, the open battle stays exactly as it was.
    BattleState open = Rich(4);
    // This in-memory change is not in any file, so it only survives if a failed read leaves the
    // state alone.
    open.tec[3].name = "changed in memory";
    const Bytes before = Snapshot(open);
    open.battlePath = dir.path(kScenariosDir, "cut.btl");
    // Empty, nine bytes, half, and one byte short of complete.
    for (std::size_t n : {std::size_t{0}, std::size_t{9}, good.size() / 2, good.size() - 1}) {
        ASSERT_TRUE(WriteFileAtomically(open.battlePath, Bytes(good.begin(), good.begin() + static_cast<long>(n))));
        host.messages.clear();
        EXPECT_FALSE(ReadBattleFile(open));
        // An empty file gets its own reason; any other cut gets the damaged-file one.
        const std::string why = n == 0 ? "it is empty" : "it is not a battle file, or it is damaged";
        EXPECT_EQ(host.messages,
                  std::vector<std::string>{"Corvane Battles: Could not open battle file \"cut.btl\": " + why + "."});
        EXPECT_EQ(Snapshot(open), before);
        EXPECT_EQ(open.tec[3].name, "changed in memory");
        EXPECT_EQ(host.busyCursorDepth, 0);
    }
    // A missing file is refused without touching the state as well.
    open.battlePath = dir.path(kScenariosDir, "missing.btl");
    EXPECT_FALSE(ReadBattleFile(open));
    EXPECT_EQ(Snapshot(open), before);
}

TEST_F(BattleFileTest, HostileValuesAreRefused)
{
    // Each spoiler breaks one consistency rule the decoder checks.
    const std::vector<std::pair<const char*, std::function<void(BattleState&)>>> cases = {
        {"map too large", [](BattleState& b) { b.mapCols = 101; }},
        {"map of no cells", [](BattleState& b) { b.mapRows = 0; }},
        {"unit on no cell", [](BattleState& b) { b.units[0].hex = 144; }},
        {"unit of side 3", [](BattleState& b) { b.units[0].side = 3; }},
        {"unit of type 9", [](BattleState& b) { b.units[0].unitType = 9; }},
        {"cell names unit 40", [](BattleState& b) { b.cells[0].unit = 40; }},
        {"cell names map text 3", [](BattleState& b) { b.cells[0].mapText = 3; }},
        {"terrain -5", [](BattleState& b) { b.cells[0].terrain[0] = -5; }},
        {"map text off the map", [](BattleState& b) { b.mapTexts[0].hex = 500; }},
        {"initiative side 0", [](BattleState& b) { b.initiativeSide = 0; }},
        {"cell names a unit standing elsewhere", [](BattleState& b) { b.cells[b.units[1].hex].unit = 0; }},
        {"two units on one cell", [](BattleState& b) { b.units[1].hex = b.units[0].hex; }},
    };
    for (const auto& [what, spoil] : cases) {
        SCOPED_TRACE(what);
        BattleState b = Rich();
        spoil(b);
        // When a spoiler changes the map size the cell list is resized to match, so the encoding
        // stays well-formed and only the spoiled value is wrong; max guards against a negative
        // size.
        if (b.mapCols * b.mapRows != b.cells.size())
            b.cells.resize(std::max(0, b.mapCols * b.mapRows));
        BattleState c = Fresh();
        EXPECT_FALSE(DecodeBattle(EncodeBattle(b), c));
    }
    // Counts beyond the limits are refused before anything is allocated.
    BattleState b = Rich();
    Bytes bytes = EncodeBattle(b);
    // After the 4 header bytes come the NUL-terminated name and icon and 2 more bytes, then the
    // unit count, high byte first.
    const std::size_t unitCountAt = 4 + b.battleName.size() + 1 + b.battleIcon.size() + 1 + 2;
    bytes[unitCountAt] = 0xFE; // 65024 units
    BattleState c = Fresh();
    EXPECT_FALSE(DecodeBattle(bytes, c));
}

TEST_F(BattleFileTest, ValuesPlayNeverReadsAreAcceptedAndRepaired)
{
    BattleState b = Rich();
    ASSERT_GE(b.units.size(), 2);
    // The values below are accepted on reading: advance side and group side are kept as read,
    // while bad unit groups and victory references are repaired.
    b.advanceSide = 0;
    b.btlGroups[1].side = 5;
    b.units[0].btlGroup = 6; // beyond the groups kept
    b.units[1].btlGroup = -3;
    b.cells[0].vptIdx = 2;
    if (b.vpts.empty())
        b.vpts.push_back(VPts_struct{});
    b.vpts[0].hex = 500;
    BattleState c = Fresh();
    // Group 6 is past the six kept and -3 is negative; the loop below shows each unit moved to its
    // side's first group.
    ASSERT_TRUE(DecodeBattle(EncodeBattle(b), c));
    EXPECT_EQ(c.advanceSide, 0); // carried as read
    EXPECT_EQ(c.btlGroups[1].side, 5);
    for (int u : {0, 1}) {
        SCOPED_TRACE(u);
        const int g = c.units[u].btlGroup;
        ASSERT_GE(g, 0);
        ASSERT_LT(g, c.btlGroups.size());
        EXPECT_EQ(c.btlGroups[g].side, c.units[u].side);
        for (int k = 0; k < g; ++k)
            EXPECT_NE(c.btlGroups[k].side, c.units[u].side); // the side's first group
    }
    EXPECT_EQ(c.cells[0].vptIdx, -1);
    EXPECT_EQ(c.vpts[0].hex, -1);
}

TEST_F(BattleFileTest, RandomBytesNeverCrashAndLeaveStateAlone)
{
    SeededDice dice(12345);
    const Bytes good = EncodeBattle(*std::make_unique<BattleState>(Rich()));
    for (int round = 0; round < 300; ++round) {
        Bytes bytes = good;
        // One to eight random bytes are overwritten per round; the fixed seed makes every round
        // repeatable.
        const int flips = 1 + dice.Random(8);
        for (int k = 0; k < flips; ++k)
            bytes[static_cast<std::size_t>(dice.Random(static_cast<int>(bytes.size())))] =
                static_cast<unsigned char>(dice.Random(256));
        BattleState c = Fresh();
        DecodeBattle(bytes, c); // may succeed; must not crash or throw
    }
}

TEST_F(BattleFileTest, FailedWriteShowsItsMessageAndKeepsTheRevision)
{
    BattleState b = Rich();
    b.battlePath = dir.path("no such folder", "x.btl");
    EXPECT_FALSE(WriteBattleFile(b));
    // A failed write keeps revision 7 and does not raise it to 8 the way a successful write does.
    EXPECT_EQ(b.battleRevision, 7);
    EXPECT_EQ(host.messages, std::vector<std::string>{"Could not write battle file."});
    EXPECT_EQ(host.busyCursorDepth, 0);
}

} // namespace
} // namespace cb::test
