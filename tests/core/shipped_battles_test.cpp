// Every battle that ships in the program folder: it loads with the default
// sets, the designer's check finds nothing, each unit stands alone on
// passable ground in the cell that names it, its texts and icon are there,
// and whole games of it with the computer on both sides keep the battle
// consistent after every order and come to an end.

#include "editor/battle_check.h"
#include "game/battle_file.h"
#include "game/dice.h"
#include "game/file_util.h"
#include "game/history_text.h"
#include "game/symbol_files.h"
#include "games/simulation.h"
#include "map/battle_setup.h"
#include "map/hexgrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace cb {
namespace {

namespace fs = std::filesystem;

const std::string kGame = CB_GAME_DIR;

std::vector<std::string> ShippedBattleFiles()
{
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(kGame + "/scenarios", ec))
        if (entry.path().extension() == ".btl")
            files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

// Loads a battle the way the game does before play: sets, battle, set-up.
bool LoadForPlay(BattleState& b, const std::string& file)
{
    b.baseDir = kGame + "/";
    b.battlePath = kGame + "/scenarios/" + file;
    LoadSymbolControls(b);
    if (!ReadBattleFile(b))
        return false;
    SetUpLoadedBattle(b, true);
    return true;
}

class ShippedBattles : public ::testing::Test {
protected:
    void SetUp() override
    {
        files_ = ShippedBattleFiles();
        if (files_.empty())
            GTEST_SKIP() << "no battles in " << kGame << "/scenarios";
    }
    std::vector<std::string> files_;
};

TEST_F(ShippedBattles, TenHistoricalBattlesAndTheTutorialShip)
{
    EXPECT_GE(files_.size(), 11u);
    EXPECT_NE(std::find(files_.begin(), files_.end(), "drill field.btl"), files_.end());
}

TEST_F(ShippedBattles, EveryUnitStandsAloneOnPassableGround)
{
    for (const std::string& file : files_) {
        SCOPED_TRACE(file);
        SimulationHost host;
        SeededDice dice(1);
        BattleState b;
        b.host = &host;
        b.dice = &dice;
        ASSERT_TRUE(LoadForPlay(b, file));
        for (const BattleProblem& p : CheckBattle(b))
            ADD_FAILURE() << p.message;
        ASSERT_EQ(b.cells.size(), b.mapRows * b.mapCols);
        EXPECT_FALSE(b.history[0].empty());
        // The history flows as written: no paragraph stops in mid-sentence
        // where the file's lines were broken.
        for (const std::string& para : JoinHistoryLines(b.history)) {
            if (!para.empty()) {
                EXPECT_NE(std::string(".!?:)\"'").find(para.back()), std::string::npos) << para;
            }
        }
        EXPECT_TRUE(FileExists(kGame + "/icons/" + b.battleIcon)) << b.battleIcon;
        EXPECT_NE(b.upperMapSide, b.advanceSide);
        EXPECT_TRUE(b.sideAction[1] == 1 || b.sideAction[2] == 1) << "two defending armies only draw";
        int perSide[3] = {0, 0, 0};
        for (int u = 0; u < b.units.size(); ++u) {
            const unit_struct& unit = b.units[u];
            SCOPED_TRACE(unit.name);
            ASSERT_TRUE(ValidCell(b, unit.hex));
            EXPECT_EQ(b.cells[unit.hex].unit, u);
            EXPECT_GT(CellMoveType(b, unit.hex), 0);
            EXPECT_TRUE(unit.side == 1 || unit.side == 2);
            EXPECT_EQ(b.btlGroups[unit.btlGroup].side, unit.side);
            EXPECT_EQ(unit.symbol % 2, 0);
            EXPECT_LT(unit.symbol + 1, b.unitSet.symCount());
            if (unit.personality >= 0) {
                // A leader's portrait, never a troop symbol.
                ASSERT_LT(unit.personality, b.unitSet.symCount());
                EXPECT_TRUE(unit.isLeader);
                EXPECT_EQ(b.unitSet.symbols[unit.personality].name.substr(0, 1), "!");
            }
            ++perSide[unit.side];
        }
        EXPECT_GT(perSide[1], 0);
        EXPECT_GT(perSide[2], 0);
        for (int t = 0; t < b.mapTexts.size(); ++t) {
            ASSERT_TRUE(ValidCell(b, b.mapTexts[t].hex)) << b.mapTexts[t].text;
            EXPECT_EQ(b.cells[b.mapTexts[t].hex].mapText, t) << b.mapTexts[t].text;
        }
    }
}

// A few games of each battle with the battle check after every order; each
// ends (in a result or at its last turn) without a fault.
TEST_F(ShippedBattles, ComputerGamesStayConsistentAndEnd)
{
    for (const std::string& file : files_) {
        SCOPED_TRACE(file);
        SimulationHost host(nullptr, true);
        SeededDice dice(1);
        BattleState loaded;
        loaded.host = &host;
        loaded.dice = &dice;
        ASSERT_TRUE(LoadForPlay(loaded, file));
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            auto game = std::make_unique<BattleState>(loaded);
            SeedGame(*game, seed);
            GameOutcome out;
            ASSERT_NO_THROW(out = PlayComputerGame(*game, host)) << "seed " << seed;
            EXPECT_TRUE(out.result >= 1 && out.result <= 3) << "seed " << seed;
        }
    }
}

} // namespace
} // namespace cb
