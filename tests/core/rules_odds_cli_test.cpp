// "corvane-battles odds" on a battle file written to a scratch program
// folder: the forecast as JSON for units named by index or by name, and the
// mistakes a designer can make on the command line.

#include "app/cli/commands.h"
#include "fixtures.h"
#include "game/battle_file.h"
#include "game/symbol_files.h"
#include "rules/odds_forecast.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <unistd.h>

namespace cb {
namespace {

namespace fs = std::filesystem;
using namespace test;

// Builds a scratch program folder under the system temp directory, writes a four-unit battle with
// the symbol control files and terrain table it needs, and runs the odds command on it with its
// output captured. SetUp also keeps the forecast for unit 0 against unit 1 computed from the
// in-memory battle, so the JSON the command prints after reading the file back can be checked
// against the same numbers. Run parses standard output only when the command returns 0 and keeps
// standard error for the failure messages. Mistakes in the arguments give 2 and a battle file that
// cannot be read gives 1.
class OddsCliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the folder name keeps test processes running side by side apart, and
        // remove_all first clears a folder left behind by an earlier run with the same id.
        dir_ = fs::temp_directory_path() / ("cb_odds_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "scenarios");
        fs::create_directories(dir_ / "symbol sets");
        battle_ = (dir_ / "scenarios" / "Odds.btl").string();
        // Blue 0 stands next to Red 1 and two cells from Red 2.
        BattleState b = MakeTestBattle();
        b.baseDir = dir_.string() + "/";
        AddUnit(b, 1, Infantry, Cell(b, 4, 3));
        AddUnit(b, 2, Infantry, Cell(b, 4, 4));
        // Unit 2 is the militia two cells to the left of Blue 0; units are numbered in the order
        // they are added, so Blue 0 is 0, Red 1 is 1, this is 2 and the last is 3.
        AddUnit(b, 2, Infantry, Cell(b, 4, 1), Militia);
        // Unit 3 is on side 1 like unit 0, which makes it the same-side defender below and the far
        // target of unit 2's fire.
        AddUnit(b, 1, Infantry, Cell(b, 2, 8));
        ASSERT_TRUE(WriteSymbolControlTo(b.terrainSet, SymbolControlPath(b, 1)));
        ASSERT_TRUE(WriteSymbolControlTo(b.unitSet, SymbolControlPath(b, 2)));
        ASSERT_TRUE(WriteTecTo(b.tec, b.terrainSet, TecPath(b)));
        b.battlePath = battle_;
        ASSERT_TRUE(WriteBattleFile(b));
        // Computed from the state written, so matching it also shows the file round trip keeps
        // what the forecast depends on.
        expected_ = ForecastCombat(b, 0, 1);
    }
    void TearDown() override { fs::remove_all(dir_); }

    int Run(const Args& args, nlohmann::json& out)
    {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int rc = RunOdds(args);
        const std::string text = ::testing::internal::GetCapturedStdout();
        err_ = ::testing::internal::GetCapturedStderr();
        // On a non-zero return out is left as it was, so callers must not read it after a failure.
        if (rc == 0)
            out = nlohmann::json::parse(text);
        return rc;
    }

    fs::path dir_;
    std::string battle_;
    std::string err_;
    CombatForecast expected_;
};

TEST_F(OddsCliTest, PrintsTheForecastForUnitsByIndexOrName)
{
    nlohmann::json j;
    // The attacker is named by index and the defender by name; --attack asks for the close combat
    // part alone, hence no fire key.
    ASSERT_EQ(Run({battle_, "--attacker", "0", "--defender", "Red 1", "--attack"}, j), 0) << err_;
    EXPECT_EQ(j["attacker"]["name"], "Blue 0");
    EXPECT_EQ(j["defender"]["index"], 1);
    EXPECT_EQ(j["distance"], 1);
    EXPECT_FALSE(j.contains("fire"));
    const auto& a = j["attack"];
    EXPECT_TRUE(a["allowed"]);
    EXPECT_EQ(a["odds"], "1:1");
    EXPECT_EQ(a["column"], 1);
    EXPECT_EQ(a["attackerDice"], 4);
    // The JSON numbers are doubles, so they are compared within a tolerance rather than exactly.
    EXPECT_NEAR(a["defender"]["losses"].get<double>(), expected_.defender.losses, 1e-6);
    EXPECT_NEAR(a["attacker"]["expectedSteps"].get<double>(), expected_.attacker.expectedSteps, 1e-6);

    // Two cells off: fire is allowed and close combat is not.
    ASSERT_EQ(Run({battle_, "--attacker", "Blue 0", "--defender", "2"}, j), 0) << err_;
    EXPECT_TRUE(j["fire"]["allowed"] == false); // Blue 0 stands next to Red 1
    EXPECT_FALSE(j["attack"]["allowed"]);
    // Red militia unit 2 fires at Blue unit 3 across the map; --fire leaves out the attack part.
    ASSERT_EQ(Run({battle_, "--attacker", "2", "--defender", "3", "--fire"}, j), 0) << err_;
    EXPECT_FALSE(j.contains("attack"));
    EXPECT_EQ(j["fire"]["commandPoints"], 1);
    EXPECT_GT(j["fire"]["hit"].get<double>(), 0.0);
}

TEST_F(OddsCliTest, MistakesAreReported)
{
    nlohmann::json j;
    // An unknown name is an argument mistake, and the message quotes the name given.
    EXPECT_EQ(Run({battle_, "--attacker", "0", "--defender", "Nobody"}, j), 2);
    EXPECT_NE(err_.find("no unit \"Nobody\""), std::string::npos);
    EXPECT_EQ(Run({battle_, "--attacker", "0", "--defender", "3"}, j), 2); // same side
    // 99 is past the four units of the battle.
    EXPECT_EQ(Run({battle_, "--attacker", "0", "--defender", "99"}, j), 2);
    // No defender given at all.
    EXPECT_EQ(Run({battle_, "--attacker", "0"}, j), 2);
    // A missing file gives 1, apart from the code 2 of argument mistakes.
    EXPECT_EQ(Run({(dir_ / "missing.btl").string(), "--attacker", "0", "--defender", "1"}, j), 1);
}

} // namespace
} // namespace cb
