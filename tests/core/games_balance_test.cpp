// The balance check: games on several workers come out exactly as the same
// games played one after another and as "corvane-battles simulate" reports
// them for the same seeds, on every battle that comes with the game; the
// open battle is untouched; a cancel stops the games before they are done.

#include "ai/random_battle.h"
#include "app/cli/commands.h"
#include "editor/battle_check.h"
#include "fixtures.h"
#include "game/battle_file.h"
#include "game/dice.h"
#include "game/symbol_files.h"
#include "games/balance.h"
#include "map/battle_setup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace cb {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> ShippedBattles()
{
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(std::string(CB_GAME_DIR) + "/scenarios"))
        if (e.path().extension() == ".btl")
            files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// Opens a battle the way the Battle Builder does.
bool OpenInBuilder(BattleState& b, const std::string& path)
{
    b.baseDir = std::string(CB_GAME_DIR) + "/";
    b.battlePath = path;
    if (!LoadSymbolControls(b) || !ReadBattleFile(b))
        return false;
    SetUpLoadedBattle(b, true);
    b.opMode = "EDIT";
    return true;
}

bool Same(const BattleState& a, const BattleState& b)
{
    return a.units == b.units && a.cells == b.cells && a.tec == b.tec && a.btlGroups == b.btlGroups &&
           a.mapTexts == b.mapTexts && a.battleName == b.battleName && a.battleRevision == b.battleRevision &&
           a.capturesNeeded == b.capturesNeeded && a.maxTurns == b.maxTurns && a.turn == b.turn &&
           a.opMode == b.opMode && a.battleStats == b.battleStats && a.gameStatus == b.gameStatus;
}

// Game lines "game i (seed s): ..." of simulate's output, parsed back into results.
struct SimLine {
    int result = 0;
    int turns = 0;
    int captures1 = 0, captures2 = 0;
};

std::vector<SimLine> ParseSimulate(const std::string& out, const BattleState& b)
{
    std::vector<SimLine> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("game ", 0) != 0)
            continue;
        SimLine s;
        const std::string what = line.substr(line.find("): ") + 3);
        s.result = what.rfind(b.sideName[1] + " victory", 0) == 0   ? 1
                   : what.rfind(b.sideName[2] + " victory", 0) == 0 ? 2
                   : what.rfind("draw", 0) == 0                     ? 3
                                                                    : 0;
        std::sscanf(what.c_str() + what.find(", ") + 2, "%d turns, captures %d-%d", &s.turns, &s.captures1,
                    &s.captures2);
        lines.push_back(s);
    }
    return lines;
}

TEST(Balance, ShippedBattlesGiveWhatSimulateGives)
{
    const std::vector<std::string> battles = ShippedBattles();
    ASSERT_FALSE(battles.empty());
    for (const std::string& path : battles) {
        SCOPED_TRACE(path);
        BattleState open;
        ASSERT_TRUE(OpenInBuilder(open, path));
        const BattleState before = open;
        const std::unique_ptr<BattleState> prepared = PrepareBattleForPlay(open);
        ASSERT_TRUE(prepared);

        BalanceOptions opt;
        opt.games = 8;
        opt.seed = 40;
        opt.workers = 3;
        std::vector<GameRecord> games;
        int lastProgress = 0;
        const BalanceResult r = RunBalance(*prepared, opt, nullptr, [&](int done, int total) {
            EXPECT_EQ(done, lastProgress + 1);
            EXPECT_EQ(total, 8);
            lastProgress = done;
        }, [&](const GameRecord& g) { games.push_back(g); });
        EXPECT_EQ(r.played, 8);
        EXPECT_FALSE(r.cancelled);
        EXPECT_EQ(r.failure, BalanceFailure::None) << r.error;
        EXPECT_EQ(r.wins[1] + r.wins[2] + r.draws + r.notEnded, 8);
        EXPECT_TRUE(Same(open, before)) << "the open battle is untouched";

        // Game by game as "simulate" reports it for the same seeds.
        std::string out;
        ::testing::internal::CaptureStdout();
        ASSERT_EQ(RunSimulate({path, "--games", "8", "--seed", "40"}), 0);
        out = ::testing::internal::GetCapturedStdout();
        const std::vector<SimLine> sim = ParseSimulate(out, open);
        ASSERT_EQ(sim.size(), 8u) << out;
        ASSERT_EQ(games.size(), 8u);
        int ended = 0;
        for (std::size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(games[i].game, static_cast<int>(i) + 1);
            EXPECT_EQ(games[i].seed, 40 + i);
            EXPECT_EQ(games[i].outcome.result, sim[i].result) << "game " << i + 1;
            EXPECT_EQ(games[i].outcome.turns, sim[i].turns) << "game " << i + 1;
            EXPECT_EQ(games[i].outcome.captures[1], sim[i].captures1);
            EXPECT_EQ(games[i].outcome.captures[2], sim[i].captures2);
            ended += r.EndedIn(games[i].outcome.turns) > 0;
        }
        EXPECT_EQ(ended, 8);
        std::ostringstream summary;
        summary << "wins " << r.wins[1] << ", " << open.sideName[2] << " wins " << r.wins[2] << ", draws "
                << r.draws << "; mean turns ";
        EXPECT_NE(out.find(summary.str()), std::string::npos) << out;

        // And as the same games played one after another, each on its own copy.
        SimulationHost host;
        for (std::size_t i = 0; i < 8; ++i) {
            BattleState game = *prepared;
            SeedGame(game, 40 + i);
            const GameOutcome o = PlayComputerGame(game, host);
            EXPECT_EQ(o.result, games[i].outcome.result) << "game " << i + 1;
            EXPECT_EQ(o.turns, games[i].outcome.turns) << "game " << i + 1;
        }
    }
}

// A random 16 x 9 battle with many units, as the balance benchmark plays.
std::unique_ptr<BattleState> RandomPrepared(int unitsPerSide)
{
    BattleState b = test::MakeTestBattle();
    SeededDice dice(7);
    b.dice = &dice;
    RandomBattleOptions opt;
    opt.unitsPerSide = unitsPerSide;
    MakeRandomBattle(b, opt);
    SetUpLoadedBattle(b, true);
    b.dice = nullptr; // the state's own dice again
    return std::make_unique<BattleState>(b);
}

TEST(Balance, CancelStopsBeforeTheGamesAreDone)
{
    const std::unique_ptr<BattleState> battle = RandomPrepared(20);
    BalanceOptions opt;
    opt.games = 100000;
    opt.seed = 3;
    opt.workers = 2;
    std::atomic<bool> cancel{false};
    const BalanceResult r = RunBalance(*battle, opt, &cancel, [&](int done, int) {
        if (done >= 5)
            cancel.store(true);
    });
    EXPECT_TRUE(r.cancelled);
    EXPECT_GE(r.played, 5);
    EXPECT_LT(r.played, opt.games);
    EXPECT_EQ(r.wins[1] + r.wins[2] + r.draws + r.notEnded, r.played);

    // The games counted are games 1..played: the same as a run of that many.
    BalanceOptions again = opt;
    again.games = r.played;
    const BalanceResult whole = RunBalance(*battle, again);
    EXPECT_FALSE(whole.cancelled);
    EXPECT_EQ(whole.wins, r.wins);
    EXPECT_EQ(whole.draws, r.draws);
    EXPECT_EQ(whole.turnSum, r.turnSum);
    EXPECT_EQ(whole.endedByTurn, r.endedByTurn);

    // A cancel given before the start plays nothing.
    cancel.store(true);
    const BalanceResult none = RunBalance(*battle, opt, &cancel);
    EXPECT_EQ(none.played, 0);
    EXPECT_TRUE(none.cancelled);
}

TEST(Balance, CancelStopsAGameInProgress)
{
    // The flag is raised by the game's own first order: the game stops there
    // and is not counted.
    const std::unique_ptr<BattleState> battle = RandomPrepared(10);
    std::atomic<bool> cancel{false};
    BalanceOptions opt;
    opt.games = 4;
    // The action log is written as the game runs; watching it shows the first turn.
    struct Watch : std::stringbuf {
        std::atomic<bool>* flag;
        int sync() override { return 0; }
        std::streamsize xsputn(const char* s, std::streamsize n) override
        {
            if (std::string(s, static_cast<std::size_t>(n)).find("Turn") != std::string::npos)
                flag->store(true);
            return std::stringbuf::xsputn(s, n);
        }
    } watch;
    watch.flag = &cancel;
    std::ostream watched(&watch);
    opt.log = &watched;
    const BalanceResult r = RunBalance(*battle, opt, &cancel);
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(r.played, 0);
}

// Every battle that comes with the game passes "Check Battle".
TEST(BattleCheck, ShippedBattlesHaveNoProblem)
{
    for (const std::string& path : ShippedBattles()) {
        BattleState open;
        ASSERT_TRUE(OpenInBuilder(open, path)) << path;
        for (const BattleProblem& p : CheckBattle(open))
            ADD_FAILURE() << path << ": " << p.message;
    }
}

TEST(Balance, PreparingRefusesABattleThatCannotBeReadBack)
{
    BattleState b = test::MakeTestBattle();
    b.opMode = "EDIT";
    test::AddUnit(b, 1, Infantry, 20);
    test::AddUnit(b, 2, Infantry, 100);
    ASSERT_TRUE(PrepareBattleForPlay(b));
    b.cells[20].unit = -1; // the file reader refuses a cell that does not name its unit
    EXPECT_FALSE(PrepareBattleForPlay(b));
    EXPECT_FALSE(PrepareBattleForPlay(BattleState{}));
}

} // namespace
} // namespace cb
