// The dump and build tools: every file kind as JSON, and battles kept as
// JSON text that builds back into the same file.

#include "app/cli/json_battle.h"
#include "app/cli/json_dump.h"
#include "files_test_helpers.h"
#include "game/recent_games.h"
#include "game/record_io.h"
#include "game/saved_game.h"
#include "game/text_1252.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace cb::test {
namespace {

// Each test gets a fresh TempGameDir. Dump and Build keep the tool's text in out and err, so later
// assertions can read it and failure messages can print it.
class DumpBuildTest : public ::testing::Test {
protected:
    TempGameDir dir;

    // Runs dump; returns its exit code and fills out/err.
    int Dump(const std::string& path)
    {
        std::ostringstream o, e;
        // DumpFile writes the JSON to o and any message to e. The tests expect 0 on success and 1
        // on any refusal.
        const int rc = DumpFile(path, o, e);
        out = o.str();
        err = e.str();
        return rc;
    }
    int Build(const std::string& json, const std::string& outPath)
    {
        // The JSON always goes to scenarios/in.json and overwrites the last one.
        // BadInputGivesOneLineAndExitOne later dumps that leftover file as a kind dump refuses.
        const std::string jp = dir.path(kScenariosDir, "in.json");
        std::ofstream(jp, std::ios::binary) << json;
        std::ostringstream e;
        const int rc = BuildBattle(jp, outPath, e);
        err = e.str();
        return rc;
    }
    std::string SavedBattle(const std::string& name = "ford.btl")
    {
        BattleState b = MakeRichBattle(dir.base());
        // The name holds Windows-1252 bytes, so dump must convert them. The first test checks the
        // UTF-8 it should produce.
        b.battleName = "Bataille de l'\xE9t\xE9 \x96 \x93" "Cowpens\x94"; // Windows-1252 text
        // WriteSetTec comes before the battle file is written.
        // BattleWithoutItsTerrainEffectsFileStillDumps deletes cvnTer.tec from the symbol sets
        // folder after this.
        WriteSetTec(b);
        b.battlePath = dir.path(kScenariosDir, name);
        EXPECT_TRUE(WriteBattleFile(b));
        return b.battlePath;
    }
    // OneLine is true only when the sole newline is the last character. "x\n" passes. "x" fails
    // because npos is not 0. "a\nb\n" fails because its first newline is at 1, not 3.
    static bool OneLine(const std::string& s) { return !s.empty() && s.find('\n') == s.size() - 1; }

    std::string out, err;
};

TEST_F(DumpBuildTest, DumpBuildDumpIsStableButTheRevision)
{
    const std::string btl = SavedBattle();
    ASSERT_EQ(Dump(btl), 0) << err;
    const Json first = Json::parse(out);
    EXPECT_EQ(first["battleName"], "Bataille de l'\u00e9t\u00e9 \u2013 \u201cCowpens\u201d");
    EXPECT_EQ(first["units"].size(), 10u);
    EXPECT_EQ(first["cells"].size(), 144u);
    EXPECT_EQ(first["tec"].size(), static_cast<std::size_t>(kSymbolCount));
    // The history must keep all 100 lines, so a blank last line must not be dropped or added.
    EXPECT_EQ(first["history"].size(), 100u) << "the last line is not empty";
    EXPECT_EQ(first["sideName"], Json::array({"Green Mountain Boys", "Hessians"}));

    const std::string rebuilt = dir.path(kScenariosDir, "rebuilt.btl");
    ASSERT_EQ(Build(out, rebuilt), 0) << err;
    ASSERT_EQ(Dump(rebuilt), 0) << err;
    Json second = Json::parse(out);
    // Build raises the revision by one, so the dumped value is checked and then copied back before
    // the whole JSON is compared.
    EXPECT_EQ(second["battleRevision"], first["battleRevision"].get<int>() + 1);
    second["battleRevision"] = first["battleRevision"];
    EXPECT_EQ(second, first);

    // The rebuilt file is the original, byte for byte, but for its revision.
    Bytes a, b;
    ASSERT_TRUE(ReadFileBytes(btl, a));
    ASSERT_TRUE(ReadFileBytes(rebuilt, b));
    ASSERT_EQ(a.size(), b.size());
    // Byte 3 is the only byte allowed to differ. StoredBattleMatchesItsText shows it is one higher
    // after a build.
    b[3] = a[3];
    EXPECT_EQ(a, b);
}

TEST_F(DumpBuildTest, ADamagedFileIsReportedWithoutItsRawBytes)
{
    // A saved game naming a battle whose name carries terminal controls.
    ByteWriter w;
    WriteInt16(w, 100);
    // The battle name carries an ESC byte and a 0x9B byte. The error must report the failure
    // without echoing either.
    WriteString(w, "evil\x1b[2J\x9b.btl");
    const std::string game = dir.path(kSavedGamesDir, "evil.cgme");
    ASSERT_TRUE(WriteFileAtomically(game, w.bytes));
    // The build fails because the named battle is not in the scenarios folder. The message must
    // still be one line.
    EXPECT_EQ(Dump(game), 1);
    EXPECT_TRUE(OneLine(err)) << err;
    EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
    EXPECT_NE(err.find("is not in the scenarios folder"), std::string::npos) << err;
}

TEST_F(DumpBuildTest, BattleWithoutItsTerrainEffectsFileStillDumps)
{
    const std::string btl = SavedBattle();
    // Without the terrain effects file, dump still gives a tec table of kSymbolCount entries.
    std::filesystem::remove(dir.path(kSymbolSetsDir, "cvnTer.tec"));
    ASSERT_EQ(Dump(btl), 0) << err;
    EXPECT_EQ(Json::parse(out)["tec"].size(), static_cast<std::size_t>(kSymbolCount));
    // Outside a `scenarios` folder the file's own folder is the program folder.
    const std::string loose = dir.path(kSavedGamesDir, "loose.btl");
    // The copy is in the saved games folder, not scenarios, and dump must still accept it.
    std::filesystem::copy_file(btl, loose);
    ASSERT_EQ(Dump(loose), 0) << err;
}

TEST_F(DumpBuildTest, MissingFieldsTakeNewBattleValues)
{
    const std::string outPath = dir.path(kScenariosDir, "new.btl");
    // Only three fields are given; every other field must take its new-battle value.
    ASSERT_EQ(Build(R"({"battleName": "Skirmish", "history": ["One line."],
                        "units": [{"name": "Rangers", "side": 2, "btlGroup": 4}]})",
                    outPath),
              0)
        << err;
    ASSERT_EQ(Dump(outPath), 0) << err;
    const Json j = Json::parse(out);
    EXPECT_EQ(j["battleName"], "Skirmish");
    EXPECT_EQ(j["battleRevision"], 2);
    // The default 9 by 16 map has 9 * 16 = 144 cells, so index 143 is the last one checked.
    EXPECT_EQ(j["mapRows"], 9);
    EXPECT_EQ(j["mapCols"], 16);
    // A new cell holds symbol 0 in its first terrain slot and -1 in the six others.
    EXPECT_EQ(j["cells"][143]["terrain"], Json::array({0, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(j["cells"][143]["unit"], -1);
    EXPECT_EQ(j["btlGroups"].size(), 6u);
    EXPECT_EQ(j["btlGroups"][3]["icon"], "redcoats.bmp");
    EXPECT_EQ(j["capturesPercent"], Json::array({50, 50}));
    EXPECT_EQ(j["sideName"], Json::array({"Continental Army", "British Army"}));
    EXPECT_EQ(j["history"], Json::array({"One line."}));
    ASSERT_EQ(j["units"].size(), 1u);
    EXPECT_EQ(j["units"][0]["name"], "Rangers");
    EXPECT_EQ(j["units"][0]["morale"], 80);
    EXPECT_EQ(j["units"][0]["hex"], -1);
    EXPECT_EQ(j["units"][0]["status"], 0); // off the map: out of play, not ready

    // A map of another size without cells gets cells of symbol 0.
    ASSERT_EQ(Build(R"({"mapRows": 2, "mapCols": 3})", outPath), 0) << err;
    ASSERT_EQ(Dump(outPath), 0) << err;
    EXPECT_EQ(Json::parse(out)["cells"].size(), 6u);
}

TEST_F(DumpBuildTest, BadInputGivesOneLineAndExitOne)
{
    const std::string outPath = dir.path(kScenariosDir, "bad.btl");
    // Each entry is refused. They cover text that is not JSON, a top-level array, a number where a
    // name is expected, numbers the builder rejects, and cell, side or array sizes that do not
    // match the battle.
    const char* bad[] = {
        "not json",
        "[1, 2]",
        R"({"battleName": 5})",
        R"({"maxTurns": 70000})",
        R"({"mapRows": 0})",
        R"({"mapRows": 2, "cells": [{}]})",
        R"({"sideAction": [1]})",
        R"({"units": [{"hex": 500}]})",
        R"({"units": [{"side": 3}]})",
        R"({"mapTexts": [{"fontSize": [10, 18, 300]}]})",
    };
    for (const char* json : bad) {
        SCOPED_TRACE(json);
        EXPECT_EQ(Build(json, outPath), 1);
        EXPECT_TRUE(OneLine(err)) << err;
        // A refused build must leave no output file, not even a partial one.
        EXPECT_FALSE(std::filesystem::exists(outPath));
    }
    // A JSON file far larger than any battle is refused before it is read.
    const std::string huge = dir.path(kScenariosDir, "huge.json");
    std::ofstream(huge, std::ios::binary) << "{}";
    // resize_file pads with zero bytes to one byte over the limit. The size message, not a parse
    // error, shows the size check runs before parsing.
    std::filesystem::resize_file(huge, kMaxBuildJsonBytes + 1);
    std::ostringstream said;
    EXPECT_EQ(BuildBattle(huge, outPath, said), 1);
    EXPECT_TRUE(OneLine(said.str())) << said.str();
    EXPECT_NE(said.str().find("larger than 16 MB"), std::string::npos) << said.str();
    EXPECT_FALSE(std::filesystem::exists(outPath));

    // Files that cannot be read: missing, cut short, unknown kind.
    const std::string btl = SavedBattle();
    Bytes bytes;
    ASSERT_TRUE(ReadFileBytes(btl, bytes));
    // Halving the saved battle gives a file that is cut short.
    bytes.resize(bytes.size() / 2);
    const std::string cut = dir.path(kScenariosDir, "cut.btl");
    ASSERT_TRUE(WriteFileAtomically(cut, bytes));
    // The five paths are a missing battle, the halved one, the leftover in.json, a missing saved
    // game and a missing terrain effects file. Each must give empty output and a one-line error.
    for (const std::string& p : {dir.path(kScenariosDir, "none.btl"), cut, dir.path(kScenariosDir, "in.json"),
                                 dir.path(kSavedGamesDir, "none.cgme"), dir.path(kSymbolSetsDir, "none.tec")}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(Dump(p), 1);
        EXPECT_TRUE(out.empty());
        EXPECT_TRUE(OneLine(err)) << err;
    }
}

TEST_F(DumpBuildTest, OtherFileKinds)
{
    BattleState b = MakeRichBattle(dir.base());
    b.battlePath = SavedBattle();
    b.turn = 4;
    b.battleStats[1][2][0] = 9;
    // The log line holds Windows-1252 bytes, which must come out as UTF-8 in battleLog.
    b.battleLog = {"British Army Turn 4", "\t33rd Foot moves from 0907 to 0808 \x96 caf\xE9."};
    const std::string game = dir.path(kSavedGamesDir, "g.cgme");
    ASSERT_TRUE(WriteSavedGame(b, game));
    ASSERT_EQ(Dump(game), 0) << err;
    Json j = Json::parse(out);
    EXPECT_EQ(j["turn"], 4);
    EXPECT_EQ(j["battleStats"][1][2][0], 9);
    EXPECT_EQ(j["battleLog"], Json::array({"British Army Turn 4", "\t33rd Foot moves from 0907 to 0808 \u2013 caf\u00e9."}));
    // battlePath came from SavedBattle, so it names scenarios/ford.btl.
    EXPECT_EQ(j["battlePath"], dir.path(kScenariosDir, "ford.btl"));
    EXPECT_TRUE(j["units"][0].contains("lossesTotal"));

    ASSERT_TRUE(WriteSymbolControlTo(b.unitSet, dir.path(kSymbolSetsDir, "men.hus")));
    ASSERT_EQ(Dump(dir.path(kSymbolSetsDir, "men.hus")), 0) << err;
    j = Json::parse(out);
    EXPECT_EQ(j["symCount"], 40);
    EXPECT_EQ(j["symbols"][2]["right"], Json::array({26, 104, 179}));

    ASSERT_EQ(Dump(dir.path(kSymbolSetsDir, "cvnTer.tec")), 0) << err;
    EXPECT_EQ(Json::parse(out)["tec"][kWoods]["moraleMod"], -3);

    BattleState l;
    l.baseDir = dir.base();
    ByteWriter w;
    // The list begins with a count byte of 2, then two paths. gone.cgme never exists, so only the
    // first appears in recentGames, while listed shows both.
    WriteByte(w, 2);
    WriteString(w, game);
    WriteString(w, dir.path(kSavedGamesDir, "gone.cgme"));
    ASSERT_TRUE(WriteFileAtomically(RecentGamesPath(l), w.bytes));
    ASSERT_EQ(Dump(RecentGamesPath(l)), 0) << err;
    j = Json::parse(out);
    EXPECT_EQ(j["recentGames"], Json::array({game}));
    EXPECT_EQ(j["listed"], Json::array({game, dir.path(kSavedGamesDir, "gone.cgme")}));
}

// A battle file kept beside its JSON text: the format must not drift.
TEST_F(DumpBuildTest, StoredBattleMatchesItsText)
{
    // small.btl and small.json are kept side by side. The dump must match the stored text exactly,
    // and building that text must give the file back with byte 3 raised by one.
    const std::string btl = std::string(CB_TEST_DATA) + "/files/small.btl";
    std::ifstream text(std::string(CB_TEST_DATA) + "/files/small.json", std::ios::binary);
    const std::string expected((std::istreambuf_iterator<char>(text)), std::istreambuf_iterator<char>());
    ASSERT_EQ(Dump(btl), 0) << err;
    EXPECT_EQ(out, expected);

    const std::string rebuilt = dir.path(kScenariosDir, "small.btl");
    ASSERT_EQ(Build(expected, rebuilt), 0) << err;
    Bytes a, b;
    ASSERT_TRUE(ReadFileBytes(btl, a));
    ASSERT_TRUE(ReadFileBytes(rebuilt, b));
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(b[3], a[3] + 1);
    b[3] = a[3];
    EXPECT_EQ(a, b);
}

TEST(GameText, Windows1252BothWaysAndEveryByteSurvives)
{
    std::string all;
    // The loop covers every byte from 1 to 255, so each must survive the trip to UTF-8 and back.
    for (int c = 1; c < 256; ++c)
        all.push_back(static_cast<char>(c));
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
    const struct {
        std::string bytes, utf8;
    } cases[] = {
        {"R\xe9giment", "R\u00e9giment"}, {"\x80", "\u20ac"}, {"\x93Hessians\x94", "\u201cHessians\u201d"},
        {"\x8a\x9c", "\u0160\u0153"},     {"\x81", "\u0081"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp1252ToUtf8(c.bytes), c.utf8) << c.bytes;
        bool exact = true;
        // Every listed pair converts exactly, so exact must stay true.
        EXPECT_EQ(Utf8ToCp1252(c.utf8, &exact), c.bytes) << c.bytes;
        EXPECT_TRUE(exact);
    }
    bool exact = true;
    // A Cyrillic letter and a lone 0xFF byte, which is not valid UTF-8, each become '?'. That
    // clears exact.
    EXPECT_EQ(Utf8ToCp1252("\u0416 \xff", &exact), "? ?"); // Cyrillic, a stray byte
    EXPECT_FALSE(exact);
}

} // namespace
} // namespace cb::test
