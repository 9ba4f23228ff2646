// The battle record: every shipped battle, played by the computer on both
// sides, plays again from its record to the very game it ended with (Easy,
// Hard and a chaotic style among them); a
// game saved and reopened, and a game of the format before records, play
// again as well; an edited order, an edited fingerprint and an edited saved
// value are each named; a damaged record never costs the game and is
// refused with a reason.

#include "ai/ai_hard.h"
#include "ai/ai_skill.h"
#include "app/cli/battle_loading.h"
#include "game/battle_record.h"
#include "game/saved_game.h"
#include "games/simulation.h"
#include "map/battle_setup.h"
#include "play/record_check.h"
#include "play/record_replay.h"
#include "play/segment_flow.h"
#include "rules/victory.h"
#include "ai/ai_driver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace cb {
namespace {

namespace fs = std::filesystem;

const std::string kGame = CB_GAME_DIR;

std::vector<std::string> ShippedBattles()
{
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(kGame + "/scenarios", ec))
        if (entry.path().extension() == ".btl")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// "replay: N orders over T turns; state matches", N and T whole numbers.
bool MatchLine(const std::string& line)
{
    unsigned long n = 0, t = 0;
    char tail[32] = {};
    const int got = std::sscanf(line.c_str(), "replay: %lu orders over %lu turns; %31[^\n]", &n, &t, tail);
    return got == 3 && line == "replay: " + std::to_string(n) + " orders over " + std::to_string(t) +
                                   " turns; state matches";
}

// A shipped battle as read from its file, and games of it.
class RecordTest : public ::testing::Test {
protected:
    bool Read(const std::string& path)
    {
        battle_ = std::make_unique<BattleState>();
        battle_->host = &host_;
        return ReadBattleForPlay(*battle_, path, "test");
    }
    bool ReadCowpens() { return Read(kGame + "/scenarios/cowpens.btl"); }

    // A new game of the battle with nobody in command, as the window begins one.
    std::unique_ptr<BattleState> NewGame(std::uint64_t seed)
    {
        auto b = std::make_unique<BattleState>(*battle_);
        SetUpLoadedBattle(*b, true);
        b->computerSide = 3;
        b->opMode = "GAME";
        SeedGame(*b, seed);
        StartGame(*b);
        return b;
    }

    // The computer plays `segments` segments for whoever is to move, as
    // "AI Assistant" and "Pass Turn Segment" would.
    static void PlaySegments(BattleState& b, int segments)
    {
        for (int i = 0; i < segments && b.gameStatus == GameStatus::InProgress; ++i) {
            PlaySegment(b, b.activeSide);
            EndSegment(b);
        }
    }

    // The saved game reopened over the battle read afresh, as the window opens it.
    std::unique_ptr<BattleState> Reopen(const Bytes& saved, std::string* problem = nullptr)
    {
        BattleState s = *battle_;
        if (!DecodeSavedGame(saved, s, problem))
            return nullptr;
        auto b = std::make_unique<BattleState>(*battle_);
        TakeSavedGame(*b, std::move(s));
        SetUpLoadedBattle(*b, false);
        b->opMode = "GAME";
        b->gameStatus = GameStatus::InProgress;
        ResumeSavedGame(*b);
        return b;
    }

    RecordCheck Check(const Bytes& saved) { return CheckSavedGameRecord(*battle_, saved); }

    SimulationHost host_;
    std::unique_ptr<BattleState> battle_;
};

TEST_F(RecordTest, EveryShippedBattlePlaysAgainToTheGameItEndedWith)
{
    const std::vector<std::string> files = ShippedBattles();
    if (files.empty())
        GTEST_SKIP() << "no battles in " << kGame;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(Read(file));
        BattleState game = *battle_;
        SetUpLoadedBattle(game, true);
        SeedGame(game, 7);
        SimulationHost host;
        const GameOutcome out = PlayComputerGame(game, host);
        ASSERT_GE(out.result, 1);
        ASSERT_EQ(game.record.start, RecordStart::Battle);
        const RecordCheck r = Check(EncodeSavedGame(game));
        EXPECT_TRUE(r.matches) << r.summary << (r.differences.empty() ? "" : "\n" + r.differences.front());
        EXPECT_TRUE(MatchLine(r.summary)) << r.summary;
        EXPECT_EQ(r.orders, game.record.orderCount());
        EXPECT_GT(r.orders, 0);
        EXPECT_EQ(r.turns, out.turns);
    }
}

// A game of an Easy computer against a Hard one, in styles drawn afresh
// each segment, plays again from its record without the computer: every
// choice the computer made is in its orders.
TEST_F(RecordTest, SkillsAndAChaoticStylePlayAgainFromTheRecord)
{
    if (!ReadCowpens())
        GTEST_SKIP() << "no battles in " << kGame;
    const HardEffort before = DefaultHardEffort();
    SetDefaultHardEffort(HardEffort{2, 1});
    for (std::uint64_t seed : {12u, 13u, 14u, 15u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        BattleState game = *battle_;
        SetUpLoadedBattle(game, true);
        SeedGame(game, seed);
        game.newGameAiStyle = kChaoticStyle;
        SetSideSkill(game, 1, seed % 2 ? Skill::Easy : Skill::Hard);
        SetSideSkill(game, 2, seed % 2 ? Skill::Hard : Skill::Normal);
        SimulationHost host;
        const GameOutcome out = PlayComputerGame(game, host);
        ASSERT_GE(out.result, 1);
        const RecordCheck r = Check(EncodeSavedGame(game));
        EXPECT_TRUE(r.matches) << r.summary << (r.differences.empty() ? "" : "\n" + r.differences.front());
        EXPECT_GT(r.orders, 0);
    }
    SetDefaultHardEffort(before);
}

// A battle won by holding its objectives is decided as a segment ends, by
// that segment end itself: the record keeps it, and the replay ends the
// battle where the game ended it, with the same winner.
TEST_F(RecordTest, AGameWonByItsObjectivesPlaysAgainToTheSameEnd)
{
    if (!Read(kGame + "/scenarios/monmouth.btl"))
        GTEST_SKIP() << "no Monmouth in " << kGame;
    ASSERT_FALSE(battle_->vpts.empty());
    bool found = false;
    for (std::uint64_t seed = 1; seed <= 30 && !found; ++seed) {
        BattleState game = *battle_;
        SetUpLoadedBattle(game, true);
        SeedGame(game, seed);
        SimulationHost host;
        const GameOutcome out = PlayComputerGame(game, host);
        const int side = out.result;
        if ((side != kSide1Wins && side != kSide2Wins) || game.objectiveWinner != side ||
            game.capturesAchieved[side] >= game.capturesNeeded[side])
            continue;
        found = true;
        SCOPED_TRACE("seed " + std::to_string(seed));
        const RecordCheck r = Check(EncodeSavedGame(game));
        EXPECT_TRUE(r.matches) << r.summary << (r.differences.empty() ? "" : "\n" + r.differences.front());
        RecordPlayer player(*battle_, game.record);
        ASSERT_TRUE(player.Begin());
        ASSERT_TRUE(player.PlayToEnd()) << player.problem();
        BattleState end = player.game();
        EXPECT_EQ(end.objectiveWinner, side);
        EXPECT_EQ(BattleResultNow(end), side);
    }
    EXPECT_TRUE(found) << "no game of the first 30 was won by the hedgerow";
}

TEST_F(RecordTest, ASavedAndReopenedGamePlaysAgainAcrossTheReopening)
{
    ASSERT_TRUE(ReadCowpens());
    auto b = NewGame(3);
    PlaySegments(*b, 3);
    // Mid-segment: the computer has given this segment's orders but not passed.
    PlaySegment(*b, b->activeSide);
    auto reopened = Reopen(EncodeSavedGame(*b));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->record.entries.back().kind, EntryKind::Resumed);
    PlaySegments(*reopened, 4);
    const Bytes saved = EncodeSavedGame(*reopened);
    const RecordCheck r = Check(saved);
    EXPECT_TRUE(r.matches) << r.summary << (r.differences.empty() ? "" : "\n" + r.differences.front());
    EXPECT_EQ(r.turns, std::min(reopened->turn, reopened->maxTurns));
}

TEST_F(RecordTest, AGameOfTheFormatBeforeRecordsOpensAndRecordsFromThere)
{
    ASSERT_TRUE(ReadCowpens());
    auto b = NewGame(5);
    PlaySegments(*b, 4);
    // The format before records: everything but the record section.
    b->record = BattleRecord();
    const Bytes old = EncodeSavedGame(*b);
    std::string problem;
    auto reopened = Reopen(old, &problem);
    ASSERT_TRUE(reopened) << "the old format no longer opens";
    EXPECT_NE(problem.find("without its record"), std::string::npos) << problem;
    ASSERT_EQ(reopened->record.start, RecordStart::SavedGame);
    EXPECT_EQ(reopened->turn, b->turn);
    const int startTurn = reopened->turn;

    // A saved game without a record has nothing to play again.
    EXPECT_FALSE(Check(old).matches);

    PlaySegments(*reopened, 5);
    const RecordCheck r = Check(EncodeSavedGame(*reopened));
    EXPECT_TRUE(r.matches) << r.summary << (r.differences.empty() ? "" : "\n" + r.differences.front());
    EXPECT_EQ(r.turns, std::min(reopened->turn, reopened->maxTurns) - startTurn + 1);
}

TEST_F(RecordTest, EditsAreNamed)
{
    ASSERT_TRUE(ReadCowpens());
    auto b = NewGame(9);
    PlaySegments(*b, 6);
    const BattleRecord good = b->record;
    ASSERT_TRUE(Check(EncodeSavedGame(*b)).matches);

    // The n-th order of the record (1-based) and its entry.
    std::vector<std::size_t> orders;
    for (std::size_t i = 0; i < good.entries.size(); ++i)
        if (good.entries[i].isOrder())
            orders.push_back(i);
    ASSERT_GT(orders.size(), 10u);
    // The last order given to a unit.
    std::size_t edited = 0;
    int number = 0;
    for (std::size_t k = orders.size(); k-- > 0;)
        if (good.entries[orders[k]].order.unit >= 0) {
            edited = orders[k];
            number = static_cast<int>(k) + 1;
            break;
        }
    ASSERT_GT(number, 0) << "no unit was given an order";

    struct Case {
        const char* what;
        void (*edit)(RecordEntry&);
        const char* says;
    } cases[] = {
        {"another unit acts", [](RecordEntry& e) { e.order.unit = (e.order.unit + 1) % 5; }, ""},
        {"the fingerprint is changed", [](RecordEntry& e) { e.hash ^= 1; }, "the game differs after it"},
        {"the order is the other side's", [](RecordEntry& e) { e.order.side = 3 - e.order.side; },
         "not the side to move"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        b->record = good;
        c.edit(b->record.entries[edited]);
        const RecordCheck r = Check(EncodeSavedGame(*b));
        EXPECT_FALSE(r.matches);
        const std::string order = "replay: order " + std::to_string(number) + " of ";
        EXPECT_EQ(r.summary.rfind(order, 0), 0u) << r.summary;
        EXPECT_NE(r.summary.find(c.says), std::string::npos) << r.summary;
    }

    // A value of the saved game changed after the game: the record plays to
    // its end and the difference is named.
    b->record = good;
    b->units[4].morale += 7;
    const RecordCheck r = Check(EncodeSavedGame(*b));
    EXPECT_FALSE(r.matches);
    EXPECT_NE(r.summary.find("state differs"), std::string::npos) << r.summary;
    ASSERT_FALSE(r.differences.empty());
    EXPECT_EQ(r.differences.front().rfind("unit 4 ", 0), 0u) << r.differences.front();
    EXPECT_NE(r.differences.front().find("morale"), std::string::npos) << r.differences.front();

    // A record of another game of the same battle does not begin as this one did.
    auto other = NewGame(10);
    b->record = other->record;
    b->record.entries = good.entries;
    const RecordCheck wrongStart = Check(EncodeSavedGame(*b));
    EXPECT_FALSE(wrongStart.matches);
}

TEST_F(RecordTest, DamagedRecordsCostTheGameNothingAndAreRefusedWithAReason)
{
    ASSERT_TRUE(ReadCowpens());
    auto b = NewGame(4);
    PlaySegments(*b, 2);
    const Bytes good = EncodeSavedGame(*b);
    BattleRecord none = b->record;
    b->record = BattleRecord();
    const std::size_t sectionAt = EncodeSavedGame(*b).size(); // where the record section begins
    b->record = none;
    ASSERT_LT(sectionAt, good.size());

    // Cut anywhere inside the record: the game opens, its record begins anew.
    for (std::size_t cut = sectionAt + 1; cut < good.size(); cut += 1 + (cut - sectionAt) / 8) {
        const Bytes shorter(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
        std::string problem;
        auto opened = Reopen(shorter, &problem);
        ASSERT_TRUE(opened) << "cut at " << cut;
        EXPECT_FALSE(problem.empty()) << "cut at " << cut;
        EXPECT_EQ(opened->record.start, RecordStart::SavedGame);
        EXPECT_FALSE(Check(shorter).matches);
    }

    // Counts beyond what the bytes can hold are refused before anything is kept.
    auto patch = [&](std::size_t at, std::initializer_list<unsigned char> bytes) {
        Bytes spoilt = good;
        std::size_t i = at;
        for (unsigned char v : bytes)
            spoilt.at(i++) = v;
        return spoilt;
    };
    // Section mark (2), format (1), start kind (1), seed (8), draws (8), flag (1), hash (4), cut (1).
    const std::size_t countAt = sectionAt + 2 + 1 + 1 + 8 + 8 + 1 + 4 + 1;
    struct Case {
        const char* what;
        Bytes bytes;
        const char* says;
    } cases[] = {
        {"a huge entry count", patch(countAt, {0xFF, 0xFF, 0xFF, 0xF0}), "more than it holds"},
        {"an unknown format", patch(sectionAt + 2, {9}), "another version"},
        {"an unknown start", patch(sectionAt + 3, {7}), "start is damaged"},
        {"an unknown first entry", patch(countAt + 4, {200}), "damaged"},
        {"another section", patch(sectionAt, {0x7F, 0x00}), "not a record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string problem;
        auto opened = Reopen(c.bytes, &problem);
        ASSERT_TRUE(opened);
        EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
        const RecordCheck r = Check(c.bytes);
        EXPECT_FALSE(r.matches);
        EXPECT_NE(r.summary.find(c.says), std::string::npos) << r.summary;
    }
}

TEST_F(RecordTest, TheRecordComesBackByteForByte)
{
    ASSERT_TRUE(ReadCowpens());
    auto b = NewGame(12);
    PlaySegments(*b, 3);
    const Bytes saved = EncodeSavedGame(*b);
    auto reopened = Reopen(saved);
    ASSERT_TRUE(reopened);
    // The reopening adds its own entry; the rest is the record as it was.
    BattleRecord r = reopened->record;
    ASSERT_FALSE(r.entries.empty());
    r.entries.pop_back();
    EXPECT_EQ(r, b->record);
    BattleState again = *battle_;
    ASSERT_TRUE(DecodeSavedGame(saved, again));
    EXPECT_EQ(EncodeSavedGame(again), saved);
    EXPECT_EQ(again.record, b->record);
}

} // namespace
} // namespace cb
