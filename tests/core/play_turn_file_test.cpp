// A game played by e-mail: two players trade turn files of Cowpens, each
// keeping the last file of the game; a changed order, a turn opened twice, a
// turn out of order, a file of another game, one's own file and a newer
// format are each refused with their reason; a damaged file never reads;
// passwords lock a side.

#include "app/cli/battle_loading.h"
#include "game/battle_record.h"
#include "game/saved_game.h"
#include "games/simulation.h"
#include "map/battle_setup.h"
#include "play/segment_flow.h"
#include "play/turn_file.h"
#include "ai/ai_driver.h"

#include <gtest/gtest.h>

#include <memory>

namespace cb {
namespace {

const std::string kGame = CB_GAME_DIR;

class TurnFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        battle_.host = &host_;
        if (!ReadBattleForPlay(battle_, kGame + "/scenarios/cowpens.btl", "test"))
            GTEST_SKIP() << "no Cowpens in " << kGame;
    }

    std::unique_ptr<BattleState> NewEmailGame(std::uint64_t seed)
    {
        auto b = std::make_unique<BattleState>(battle_);
        SetUpLoadedBattle(*b, true);
        b->computerSide = 3;
        b->emailGame = 1;
        b->opMode = "GAME";
        SeedGame(*b, seed);
        StartGame(*b);
        return b;
    }

    // The game a turn file holds, opened as the window opens it.
    std::unique_ptr<BattleState> Open(const TurnFile& f)
    {
        BattleState s = battle_;
        if (!DecodeSavedGame(f.savedGame, s))
            return nullptr;
        auto b = std::make_unique<BattleState>(battle_);
        TakeSavedGame(*b, std::move(s));
        SetUpLoadedBattle(*b, false);
        b->opMode = "GAME";
        ResumeSavedGame(*b);
        return b;
    }

    // `side` plays every segment that is theirs (the computer giving the
    // orders a player would), until the other side is to move.
    static void PlayTurn(BattleState& b, int side)
    {
        while (b.gameStatus == GameStatus::InProgress && b.activeSide == side) {
            PlaySegment(b, side);
            EndSegment(b);
        }
    }

    static TurnFile Write(const BattleState& b, const LocalTurnCopy* local, int side, const PasswordLock& lock = {})
    {
        TurnFile f;
        std::string why;
        EXPECT_TRUE(MakeTurnFile(b, local, side, 0x5eed, lock, f, why)) << why;
        // What is sent is what arrives: through its bytes.
        TurnFile read;
        EXPECT_EQ(DecodeTurnFile(EncodeTurnFile(f), read), TurnFileFault::None);
        EXPECT_EQ(read, f);
        return read;
    }

    TurnCheck Check(const TurnFile& f, const LocalTurnCopy* local) { return CheckTurnFile(battle_, f, local); }

    SimulationHost host_;
    BattleState battle_;
};

PasswordLock Lock(const std::string& password)
{
    std::array<unsigned char, 16> salt{};
    salt[0] = static_cast<unsigned char>(password.size());
    return MakePasswordLock(password, salt);
}

TEST_F(TurnFileTest, TwoPlayersTradeTurnsAndEachRefusalSaysWhy)
{
    // Player 1 begins the game and plays the first turn.
    auto game1 = NewEmailGame(11);
    const int side1 = game1->activeSide, side2 = 3 - side1;
    PlayTurn(*game1, side1);
    const TurnFile file1 = Write(*game1, nullptr, side1, Lock("first"));
    EXPECT_EQ(file1.number(), 1);
    EXPECT_EQ(file1.sideToMove, side2);
    const LocalTurnCopy local1{file1, side1, true, Lock("first")};

    // Player 2 has no copy of the game: the first file makes them the other side.
    const TurnCheck c1 = Check(file1, nullptr);
    ASSERT_EQ(c1.verdict, TurnVerdict::Accepted) << c1.message;
    EXPECT_EQ(c1.mySide, side2);
    EXPECT_EQ(c1.seenEntries, 0);
    LocalTurnCopy local2{file1, side2, false, Lock("second")};
    // Opening the same file again before answering it is allowed.
    EXPECT_EQ(Check(file1, &local2).verdict, TurnVerdict::Accepted);
    // Player 1's own file comes back to them.
    EXPECT_EQ(Check(file1, &local1).verdict, TurnVerdict::OwnFile);

    auto game2 = Open(file1);
    ASSERT_TRUE(game2);
    PlayTurn(*game2, side2);
    const TurnFile file2 = Write(*game2, &local2, side2, local2.myLock);
    EXPECT_EQ(file2.number(), 2);
    EXPECT_TRUE(file2.locks[side2 - 1] == Lock("second"));
    EXPECT_TRUE(file2.locks[side1 - 1] == Lock("first"));
    local2 = LocalTurnCopy{file2, side2, true, local2.myLock};

    const TurnCheck c2 = Check(file2, &local1);
    ASSERT_EQ(c2.verdict, TurnVerdict::Accepted) << c2.message;
    EXPECT_EQ(c2.mySide, side1);
    EXPECT_EQ(c2.seenEntries, file1.chain.back().entries);
    EXPECT_GT(file2.chain.back().entries, c2.seenEntries);

    // Player 1 answers with the third file.
    auto game1b = Open(file2);
    ASSERT_TRUE(game1b);
    PlayTurn(*game1b, side1);
    const LocalTurnCopy got2{file2, side1, false, local1.myLock};
    const TurnFile file3 = Write(*game1b, &got2, side1, local1.myLock);
    const LocalTurnCopy local1c{file3, side1, true, local1.myLock};
    EXPECT_EQ(Check(file3, &local2).verdict, TurnVerdict::Accepted);

    // An order of player 2's turn changed in the file, chain kept.
    TurnFile edited = file2;
    {
        BattleState s = battle_;
        ASSERT_TRUE(DecodeSavedGame(edited.savedGame, s));
        for (std::size_t i = static_cast<std::size_t>(c2.seenEntries); i < s.record.entries.size(); ++i)
            if (s.record.entries[i].isOrder()) {
                s.record.entries[i].order.side = 3 - s.record.entries[i].order.side;
                break;
            }
        edited.savedGame = EncodeSavedGame(s);
    }
    // The same change with the chain made anew over it: the orders no longer
    // play as recorded.
    TurnFile rechained = edited;
    {
        BattleState s = battle_;
        ASSERT_TRUE(DecodeSavedGame(rechained.savedGame, s));
        TurnLink& last = rechained.chain.back();
        last.digest = TurnLinkDigest(&rechained.chain[0].digest, rechained.gameId, 2, last.sideToMove, s.record,
                                     last.entries);
    }
    // Player 1's own first turn changed by player 2, chain made anew.
    TurnFile pastChanged = file2;
    pastChanged.chain[0].digest[0] ^= 1;
    // A file of another game of the same battle.
    auto other = NewEmailGame(12);
    PlayTurn(*other, other->activeSide);
    TurnFile otherGame = Write(*other, nullptr, other->activeSide);
    otherGame.gameId = 0xbad;

    const struct {
        const char* what;
        const TurnFile* file;
        const LocalTurnCopy* local;
        TurnVerdict verdict;
    } refused[] = {
        {"an order changed", &edited, &local1, TurnVerdict::Changed},
        {"an order changed, chain made anew", &rechained, &local1, TurnVerdict::Changed},
        {"the sender's copy of the past changed", &pastChanged, &local1, TurnVerdict::Changed},
        {"a turn opened twice", &file2, &local1c, TurnVerdict::AlreadyPlayed},
        {"a file of another game", &otherGame, &local1, TurnVerdict::OtherGame},
        {"the player's own file", &file2, &local2, TurnVerdict::OwnFile},
    };
    for (const auto& r : refused) {
        const TurnCheck c = Check(*r.file, r.local);
        EXPECT_EQ(c.verdict, r.verdict) << r.what << ": " << c.message;
        EXPECT_FALSE(c.message.empty()) << r.what;
    }
    EXPECT_EQ(Check(edited, &local1).message, "This turn file was changed after it was sent.");

    // A turn file skipped: player 2 still holds only the first.
    const LocalTurnCopy stale{file1, side2, false, {}};
    const TurnCheck missing = Check(file3, &stale);
    EXPECT_EQ(missing.verdict, TurnVerdict::Missing);
    EXPECT_NE(missing.message.find("turn file 3"), std::string::npos) << missing.message;

    // A side's password cannot be changed on the way.
    TurnFile relocked = file3;
    relocked.locks[side2 - 1] = Lock("guess");
    EXPECT_EQ(Check(relocked, &local2).verdict, TurnVerdict::Changed);
    EXPECT_TRUE(Unlocks(file3.locks[side2 - 1], "second"));
    EXPECT_FALSE(Unlocks(file3.locks[side2 - 1], "Second"));
    EXPECT_TRUE(Unlocks(PasswordLock{}, "anything"));

    // The local copy comes back as it was kept.
    LocalTurnCopy back;
    ASSERT_TRUE(DecodeLocalTurnCopy(EncodeLocalTurnCopy(local1c), back));
    EXPECT_EQ(back, local1c);
}

TEST_F(TurnFileTest, DamagedNewerAndForeignFilesAreRefusedWithoutReadingPastTheEnd)
{
    auto game = NewEmailGame(3);
    PlayTurn(*game, game->activeSide);
    TurnFile f = Write(*game, nullptr, 3 - game->activeSide);
    const Bytes bytes = EncodeTurnFile(f);
    TurnFile read;
    for (std::size_t cut = 0; cut < bytes.size(); cut += 1 + cut / 7) {
        const Bytes part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_NE(DecodeTurnFile(part, read), TurnFileFault::None) << "cut at " << cut;
    }
    EXPECT_EQ(DecodeTurnFile(Bytes{'C', 'V', 'N', 'S', 'A', 'V', 'E', 0}, read), TurnFileFault::NotATurnFile);

    TurnFile newer = f;
    newer.format = kTurnFileFormat + 1;
    newer.programVersion = "9.0.0";
    ASSERT_EQ(DecodeTurnFile(EncodeTurnFile(newer), read), TurnFileFault::Newer);
    const std::string text = TurnVerdictText(TurnVerdict::Newer, read, nullptr);
    EXPECT_NE(text.find("9.0.0"), std::string::npos) << text;

    // A turn file that is not the first, opened by someone with no copy of the game.
    f.chain.push_back(f.chain.back());
    EXPECT_EQ(Check(f, nullptr).verdict, TurnVerdict::OtherGame);

    EXPECT_EQ(TurnFileName("Cowpens", 5, "British Army"), "Cowpens - turn 5 - British Army to move.cbt");
    EXPECT_EQ(TurnFileName("A/B", 1, "x"), "A-B - turn 1 - x to move.cbt");
    EXPECT_EQ(TurnFileName("Cowpens", 20, ""), "Cowpens - turn 20 - the end.cbt");
}

} // namespace
} // namespace cb
