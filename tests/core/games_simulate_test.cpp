// "corvane-battles simulate" on a battle file written to a scratch program
// folder: one line per game and a summary, the same games for the same seed,
// the action log, the battle check and the errors a designer can make.

#include "ai/random_battle.h"
#include "app/cli/commands.h"
#include "fixtures.h"
#include "game/battle_file.h"
#include "game/dice.h"
#include "game/file_util.h"
#include "game/saved_game.h"
#include "game/symbol_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace cb {
namespace {

namespace fs = std::filesystem;
using namespace test;

// A program folder with the test symbol sets and one random battle in "scenarios".
class SimulateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("cb_simulate_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "scenarios");
        fs::create_directories(dir_ / "symbol sets");
        battle_ = (dir_ / "scenarios" / "Random.btl").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Writes the sets and a battle; `spoil` may break the battle before it is written.
    void WriteBattle(void (*spoil)(BattleState&) = nullptr)
    {
        BattleState b = MakeTestBattle();
        SeededDice dice(11);
        b.dice = &dice;
        b.baseDir = dir_.string() + "/";
        RandomBattleOptions opt;
        opt.unitsPerSide = 6;
        MakeRandomBattle(b, opt);
        if (spoil)
            spoil(b);
        ASSERT_TRUE(WriteSymbolControlTo(b.terrainSet, SymbolControlPath(b, 1)));
        ASSERT_TRUE(WriteSymbolControlTo(b.unitSet, SymbolControlPath(b, 2)));
        ASSERT_TRUE(WriteTecTo(b.tec, b.terrainSet, TecPath(b)));
        b.battlePath = battle_;
        ASSERT_TRUE(WriteBattleFile(b));
    }

    int Run(const Args& args, std::string& out)
    {
        ::testing::internal::CaptureStdout();
        const int rc = RunSimulate(args);
        out = ::testing::internal::GetCapturedStdout();
        return rc;
    }

    fs::path dir_;
    std::string battle_;
};

int CountLines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

TEST_F(SimulateTest, PlaysGamesAndSumsThemUp)
{
    WriteBattle();
    const std::string log = (dir_ / "games.log").string();
    std::string first, again;
    ASSERT_EQ(Run({battle_, "--games", "4", "--seed", "21", "--check", "--log", log}, first), 0);
    EXPECT_EQ(CountLines(first), 5) << first;
    EXPECT_EQ(first.rfind("game 1 (seed 21): ", 0), 0u) << first;
    EXPECT_NE(first.find("game 4 (seed 24): "), std::string::npos);
    EXPECT_NE(first.find(" turns, captures "), std::string::npos);
    EXPECT_NE(first.find("summary: 4 games; "), std::string::npos) << first;
    EXPECT_NE(first.find("mean turns "), std::string::npos);

    // Wins and draws of the summary add up to the games played.
    int w1 = -1, w2 = -1, draws = -1;
    const std::size_t at = first.find("summary: ");
    std::string summary = first.substr(at);
    for (char& c : summary)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.')
            c = ' ';
    std::istringstream in(summary);
    int games = 0;
    in >> games >> w1 >> w2 >> draws;
    EXPECT_EQ(games, 4);
    EXPECT_EQ(w1 + w2 + draws, 4) << first;

    // The same seed plays the same games; game 2 alone replays with its own seed.
    ASSERT_EQ(Run({battle_, "--games", "4", "--seed", "21"}, again), 0);
    EXPECT_EQ(first, again);
    std::string second;
    ASSERT_EQ(Run({battle_, "--seed", "22"}, second), 0);
    const std::size_t line2 = first.find("game 2 (seed 22): ");
    const std::string game2 = first.substr(line2 + 7, first.find('\n', line2) - line2 - 7);
    EXPECT_NE(second.find(game2), std::string::npos) << game2 << "\n" << second;

    std::ifstream logIn(log);
    std::stringstream logText;
    logText << logIn.rdbuf();
    EXPECT_EQ(logText.str().rfind("=== game 1 (seed 21) ===", 0), 0u);
    EXPECT_NE(logText.str().find(" Turn 1"), std::string::npos);
    EXPECT_NE(logText.str().find("=== game 4 (seed 24) ==="), std::string::npos);
}

// A tournament prints a line per battle and an overall line of A's score,
// the same for the same seed; the sides swap every game, so skill A against
// itself plays exactly the games "simulate" plays.
TEST_F(SimulateTest, TournamentScoresSkillAAgainstSkillB)
{
    WriteBattle();
    auto tournament = [](const Args& args, std::string& out) {
        ::testing::internal::CaptureStdout();
        const int rc = RunTournament(args);
        out = ::testing::internal::GetCapturedStdout();
        return rc;
    };
    std::string first, again, other;
    const Args args{"--a", "easy", "--b", "normal", "--games", "4", "--seed", "3", battle_, battle_};
    ASSERT_EQ(tournament(args, first), 0) << first;
    EXPECT_EQ(CountLines(first), 3) << first;
    const std::size_t last = first.rfind("tournament: easy vs normal: easy scored ");
    ASSERT_NE(last, std::string::npos) << first;
    EXPECT_NE(first.find("% (wins ", last), std::string::npos);
    EXPECT_NE(first.find(") over 8 games\n", last), std::string::npos) << first;
    ASSERT_EQ(tournament(args, again), 0);
    EXPECT_EQ(first, again);

    // Normal against Normal: the games of "simulate", A on side 1 in odd games.
    std::string sim, self;
    ASSERT_EQ(Run({battle_, "--games", "4", "--seed", "3"}, sim), 0);
    ASSERT_EQ(tournament({"--a", "normal", "--b", "normal", "--games", "4", "--seed", "3", battle_}, self), 0);
    int aWins = 0, bWins = 0, draws = 0;
    for (int g = 1; g <= 4; ++g) {
        const std::size_t at = sim.find("game " + std::to_string(g) + " (");
        const std::string line = sim.substr(at, sim.find('\n', at) - at);
        const int aSide = g % 2 == 1 ? 1 : 2;
        if (line.find("draw") != std::string::npos)
            ++draws;
        else if (line.find(aSide == 1 ? "Continental" : "British") != std::string::npos)
            ++aWins;
        else
            ++bWins;
    }
    const std::string counts = "(wins " + std::to_string(aWins) + ", losses " + std::to_string(bWins) +
                               ", draws " + std::to_string(draws) + ") over 4 games";
    EXPECT_NE(self.find(counts), std::string::npos) << sim << self;

    EXPECT_EQ(tournament({"--a", "expert", "--b", "normal", battle_}, other), 2);
    EXPECT_EQ(tournament({"--a", "easy", battle_}, other), 2);
    EXPECT_EQ(tournament({"--a", "easy", "--b", "hard"}, other), 2);
}

// Each game written with its record plays again from the battle file to the
// very game it ended with; a record whose order was changed is caught.
TEST_F(SimulateTest, RecordedGamesReplayAndCheck)
{
    WriteBattle();
    const fs::path games = dir_ / "saved games";
    std::string out;
    ASSERT_EQ(Run({battle_, "--games", "2", "--seed", "5", "--record", games.string()}, out), 0) << out;
    for (int g : {1, 2}) {
        const std::string game = (games / ("Random - game " + std::to_string(g) + ".cgme")).string();
        ASSERT_TRUE(fs::exists(game)) << game;
        // The battle is found beside the saved games' folder, as the game finds it.
        ::testing::internal::CaptureStdout();
        const int rc = RunReplay({game, "--check"});
        const std::string line = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(rc, 0) << line;
        EXPECT_EQ(line.rfind("replay: ", 0), 0u) << line;
        EXPECT_NE(line.find(" orders over "), std::string::npos) << line;
        EXPECT_TRUE(line.size() > 22 && line.compare(line.size() - 22, 22, " turns; state matches\n") == 0) << line;
    }

    // A game in fog, seen only where its units see, in the weather given,
    // says so in its summary and replays from its record as well.
    const fs::path foggy = dir_ / "foggy";
    ASSERT_EQ(Run({battle_, "--games", "1", "--seed", "7", "--fog", "on", "--visibility", "detection", "--weather",
                   "heavy-rain", "--check", "--record", foggy.string()},
                  out),
              0)
        << out;
    EXPECT_NE(out.find("; fog on, visibility detection, weather heavy-rain\n"), std::string::npos) << out;
    {
        ::testing::internal::CaptureStdout();
        const int rc = RunReplay({(foggy / "Random - game 1.cgme").string(), "--check", "--battle", battle_});
        const std::string line = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(rc, 0) << line;
        EXPECT_NE(line.find("state matches"), std::string::npos) << line;
    }

    // The first order is the other side's: the replay stops at order 1.
    const std::string game = (games / "Random - game 1.cgme").string();
    Bytes bytes;
    ASSERT_TRUE(ReadFileBytes(game, bytes));
    BattleState probe;
    probe.baseDir = dir_.string() + "/";
    const std::size_t sideAt = [&] {
        // Section mark, format, start, seed, draws, flag, hash, cut, count, then the entry's kind and side.
        BattleState b = probe;
        b.battlePath = battle_;
        EXPECT_TRUE(ReadBattleFile(b));
        BattleState plain = b;
        EXPECT_TRUE(DecodeSavedGame(bytes, b));
        std::size_t at = 0;
        while (at < b.record.entries.size() && !b.record.entries[at].isOrder())
            ++at;
        EXPECT_EQ(at, 0u) << "the record does not begin with an order";
        plain = b;
        plain.record = BattleRecord();
        return EncodeSavedGame(plain).size() + 2 + 1 + 1 + 8 + 8 + 1 + 4 + 1 + 4 + 1;
    }();
    ASSERT_LT(sideAt, bytes.size());
    bytes[sideAt] ^= 3; // side 1 becomes 2 and 2 becomes 1
    const std::string edited = (games / "edited.cgme").string();
    ASSERT_TRUE(WriteFileAtomically(edited, bytes));
    ::testing::internal::CaptureStdout();
    const int rc = RunReplay({edited, "--check", "--battle", battle_});
    const std::string line = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(rc, 1) << line;
    EXPECT_EQ(line.rfind("replay: order 1 of ", 0), 0u) << line;

    // Without --check, or without a readable game, nothing is played.
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunReplay({game}), 2);
    EXPECT_EQ(RunReplay({(games / "none.cgme").string(), "--check"}), 2);
    ::testing::internal::GetCapturedStderr();
}

TEST_F(SimulateTest, BrokenBattleIsRefusedBeforeAnyGame)
{
    // A cell that does not name the unit standing on it: the reader refuses
    // the file, so no game starts.
    WriteBattle([](BattleState& b) { b.cells[b.units[0].hex].unit = -1; });
    std::string out;
    ::testing::internal::CaptureStderr();
    const int rc = Run({battle_, "--games", "3", "--check"}, out);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(rc, 1);
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(out.find("summary"), std::string::npos);
}

TEST_F(SimulateTest, RefusesBadArgumentsAndMissingFiles)
{
    WriteBattle();
    struct Case {
        Args args;
        int rc;
    } cases[] = {
        {{}, 2},
        {{battle_, "--games"}, 2},
        {{battle_, "--games", "0"}, 2},
        {{battle_, "--games", "many"}, 2},
        {{battle_, "--seed", "-4"}, 2},
        {{battle_, "--fast"}, 2},
        {{battle_, battle_}, 2},
        {{(dir_ / "scenarios" / "Missing.btl").string()}, 1},
        {{battle_, "--log", (dir_ / "no such folder" / "x.log").string()}, 1},
        {{battle_, "--fog", "maybe"}, 2},
        {{battle_, "--visibility", "sometimes"}, 2},
        {{battle_, "--weather", "hail"}, 2},
        {{battle_, "--weather"}, 2},
    };
    for (const Case& c : cases) {
        std::string out;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Run(c.args, out), c.rc) << (c.args.empty() ? "(none)" : c.args.back());
        ::testing::internal::GetCapturedStderr();
    }
    // A file that is not a battle is refused without playing.
    std::ofstream(dir_ / "scenarios" / "Junk.btl") << "not a battle";
    std::string out;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Run({(dir_ / "scenarios" / "Junk.btl").string()}, out), 1);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "");
}

} // namespace
} // namespace cb
