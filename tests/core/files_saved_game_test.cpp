// Saved games, the recent-games list and the safe writing of files.

#include "ai/ai_skill.h"
#include "files_test_helpers.h"
#include "game/captures.h"
#include "game/dice.h"
#include "game/recent_games.h"
#include "game/record_io.h"
#include "game/saved_game.h"
#include "map/battle_setup.h"
#include "play/segment_flow.h"
#include "recording_host.h"
#include "rules/consistency.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace cb::test {
namespace {

// The dice section near the end of a saved game: its mark and three 64-bit
// values; after it the objectives section of the test battle (its mark, the
// count, the holder of its one objective, the winner). The tests of the
// sections before them cut both off first.
constexpr std::size_t kObjectivesBytes = 2 + 2 + 2 * 1 + 2;
constexpr std::size_t kDiceAndObjectivesBytes = 2 + 3 * 8 + kObjectivesBytes;

class SavedGameTest : public ::testing::Test {
protected:
    TempGameDir dir;
    RecordingHost host;

    // A battle saved in `scenarios`, then played a little.
    BattleState Played(const std::string& battleFile = "ford.btl")
    {
        BattleState b = MakeRichBattle(dir.base());
        b.host = &host;
        WriteSetTec(b);
        b.battlePath = dir.path(kScenariosDir, battleFile);
        EXPECT_TRUE(WriteBattleFile(b));
        // Played in clear weather with every unit seen: the saved game ends
        // with its objectives (fog and weather come after them otherwise).
        b.weather = 0;
        b.opMode = "GAME";
        b.turn = 5;
        b.activeSide = 2;
        b.cmndPtsLeft = 3;
        b.computerSide = 4;
        b.selUnit = 2;
        b.gameSpare = 9;
        b.fogOfWar = 1;
        b.newGameAiStyle = 2;
        b.emailGame = 1;
        b.units[0].hex = 60;
        b.cells[16].unit = -1;
        b.cells[60].unit = 0;
        b.units[1].status = OutOfPlay;
        b.units[1].losses = 9;
        b.units[1].lossesTotal = 14;
        b.cells[b.units[1].hex].unit = -1;
        b.cells[b.units[1].hex].debrisSym = 168;
        b.units[1].hex = -1;
        b.units[2].status = Routed;
        b.units[2].targetUnit = 3;
        b.units[2].startHex = 20;
        b.units[3].actionPointsLeft = 2;
        b.units[3].reserved47 = 4;
        b.btlGroups[1].reserved[3] = 8;
        b.btlGroups[1].breakPoint = 40;
        b.cells[33].worksSym = 122;
        b.cells[34].terrain[6] = kWorks;
        b.battleStats[2][19][1] = 77;
        b.battleStats[0][3][2] = 5;
        b.sideSpare[2][19] = 6;
        b.gameOptions[1] = 1;
        b.gameOptions[7] = 3;
        b.aiStyle = {0, 2, 1};
        b.ai.aiAttacking = {0, 1, 0};
        return b;
    }
    BattleState Fresh()
    {
        BattleState c = MakeTestBattle();
        c.baseDir = dir.base();
        c.host = &host;
        return c;
    }
};

TEST_F(SavedGameTest, SaveAndOpenRestoresTheGame)
{
    BattleState b = Played();
    const std::string game = dir.path(kSavedGamesDir, "turn5.cgme");
    ASSERT_TRUE(WriteSavedGame(b, game));

    BattleState c = Fresh();
    ASSERT_TRUE(ReadSavedGame(c, game));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(host.busyCursorDepth, 0);
    EXPECT_EQ(c.battlePath, b.battlePath);
    EXPECT_EQ(c.battleName, b.battleName);
    for (int i = 0; i < b.units.size(); ++i) {
        unit_struct expect = b.units[i];
        expect.outOfCommand = 0;
        EXPECT_EQ(c.units[i], expect) << "unit " << i;
    }
    EXPECT_EQ(c.cells.raw(), b.cells.raw());
    EXPECT_EQ(c.btlGroups.raw(), b.btlGroups.raw());
    EXPECT_EQ(c.battleStats, b.battleStats);
    EXPECT_EQ(c.sideSpare, b.sideSpare);
    EXPECT_EQ(c.gameOptions, b.gameOptions);
    EXPECT_EQ(c.ai.aiAttacking, b.ai.aiAttacking);
    EXPECT_EQ(c.aiStyle, b.aiStyle);
    EXPECT_EQ(c.turn, 5);
    EXPECT_EQ(c.activeSide, 2);
    EXPECT_EQ(c.cmndPtsLeft, 3);
    EXPECT_EQ(c.computerSide, 4);
    EXPECT_EQ(c.selUnit, 2);
    EXPECT_EQ(c.gameSpare, 9);
    EXPECT_EQ(c.fogOfWar, 1);
    EXPECT_EQ(c.newGameAiStyle, 2);
    EXPECT_EQ(c.emailGame, 1);

    // Writing the opened game again gives the same bytes; a game saved
    // without a record gains the one that begins where it was opened, and
    // from then on a round trip changes nothing.
    const std::string again = dir.path(kSavedGamesDir, "again.cgme");
    ASSERT_TRUE(WriteSavedGame(c, again));
    Bytes first, second, third;
    ASSERT_TRUE(ReadFileBytes(game, first));
    ASSERT_TRUE(ReadFileBytes(again, second));
    ASSERT_GT(second.size(), first.size());
    EXPECT_TRUE(std::equal(first.begin(), first.end(), second.begin()));
    EXPECT_EQ(c.record.start, RecordStart::SavedGame);
    BattleState d = Fresh();
    ASSERT_TRUE(ReadSavedGame(d, again));
    ASSERT_TRUE(WriteSavedGame(d, game));
    ASSERT_TRUE(ReadFileBytes(game, third));
    EXPECT_EQ(third, second);
}

// However the game has reordered its unit table, the saved game names each
// unit by its place in the battle file, so the game reopens with every unit
// itself, the cells, the selection and the targets pointing at the same units.
TEST_F(SavedGameTest, AReorderedUnitTableReopensWithEveryUnitItself)
{
    BattleState b = Played();
    const int n = b.units.size();
    ASSERT_GE(n, 3);
    auto nameAt = [](const BattleState& s, int unit) { return ValidUnit(s, unit) ? s.units[unit].name : "-"; };
    const std::string selected = nameAt(b, b.selUnit), target = nameAt(b, b.units[2].targetUnit);
    // Reverse the table, renumbering every index the game holds.
    std::reverse(b.units.raw().begin(), b.units.raw().end());
    auto flip = [n](int& v) { v = v >= 0 && v < n ? n - 1 - v : v; };
    flip(b.selUnit);
    for (auto& u : b.units)
        flip(u.targetUnit);
    for (auto& c : b.cells)
        flip(c.unit);
    ASSERT_TRUE(UnitsAndCellsAgree(b));
    const std::string game = dir.path(kSavedGamesDir, "reordered.cgme");
    ASSERT_TRUE(WriteSavedGame(b, game));

    BattleState c = Fresh();
    ASSERT_TRUE(ReadSavedGame(c, game));
    for (int i = 0; i < n; ++i) {
        unit_struct expect = b.units[n - 1 - i];
        expect.outOfCommand = 0;
        expect.fileIndex = i;
        expect.targetUnit = c.units[i].targetUnit; // compared by name below
        EXPECT_EQ(c.units[i], expect) << "unit " << i;
    }
    EXPECT_TRUE(UnitsAndCellsAgree(c));
    EXPECT_EQ(nameAt(c, c.selUnit), selected);
    EXPECT_EQ(nameAt(c, c.units[2].targetUnit), target);
}

// Strength raised by "Reinforce" and the game's turn limit come back; a game
// saved before the strength section was added still reads, with the
// battle's strengths.
TEST_F(SavedGameTest, StrengthAndTurnLimitComeBackAndOldGamesStillRead)
{
    BattleState b = Played();
    b.maxTurns = 10; // the designer's limit, below what a game of ten units gets
    ASSERT_TRUE(WriteBattleFile(b));
    const int fileStrength = b.units[3].strength;
    b.units[3].strength = fileStrength == 20 ? 15 : 20;
    BattleState raised = b;
    raised.opMode = "GAME";
    RecomputeMaxTurns(raised); // as the new game raised it
    const int limit = raised.maxTurns;
    ASSERT_GT(limit, 10);
    b.maxTurns = limit;
    const std::string game = dir.path(kSavedGamesDir, "reinforced.cgme");
    ASSERT_TRUE(WriteSavedGame(b, game));

    BattleState c = Fresh();
    ASSERT_TRUE(ReadSavedGame(c, game));
    EXPECT_EQ(c.units[3].strength, b.units[3].strength);
    EXPECT_EQ(c.maxTurns, limit);

    Bytes bytes;
    ASSERT_TRUE(ReadFileBytes(game, bytes));
    bytes.resize(bytes.size() - kDiceAndObjectivesBytes);
    ASSERT_TRUE(b.battleLog.empty());
    const std::size_t emptyLog = 2 + 4 + 4; // the log section after the strengths
    bytes.resize(bytes.size() - emptyLog - 2 - 2 * static_cast<std::size_t>(b.units.size()));
    const std::string old = dir.path(kSavedGamesDir, "old.cgme");
    ASSERT_TRUE(WriteFileAtomically(old, bytes));
    BattleState d = Fresh();
    ASSERT_TRUE(ReadSavedGame(d, old));
    EXPECT_EQ(d.units[3].strength, fileStrength);
    EXPECT_EQ(d.units[2].status, Routed);
    EXPECT_EQ(d.maxTurns, limit);

    // A strength raised by reinforcements above the battle file's 20 comes
    // back; a negative one is damage, refused like any damaged game.
    b.units[3].strength = 35;
    ASSERT_TRUE(WriteSavedGame(b, game));
    BattleState f = Fresh();
    ASSERT_TRUE(ReadSavedGame(f, game));
    EXPECT_EQ(f.units[3].strength, 35);
    ASSERT_TRUE(ReadFileBytes(game, bytes));
    bytes.resize(bytes.size() - kDiceAndObjectivesBytes);
    bytes[bytes.size() - emptyLog - 2] = 0xFF;
    ASSERT_TRUE(WriteFileAtomically(old, bytes));
    BattleState e = Fresh();
    EXPECT_FALSE(ReadSavedGame(e, old));
}

// The battle's log comes back with the game, the lines of the segment under
// way marked; a game saved before the log was kept reads with none, and a
// damaged log is refused.
TEST_F(SavedGameTest, TheBattleLogComesBackWithTheGame)
{
    BattleState b = Played();
    b.battleLog = {"Continental Army Turn 1", "Caf\xE9 line", "British Army Turn 1", "Fired."};
    b.segmentLogStart = 2;
    const std::string game = dir.path(kSavedGamesDir, "logged.cgme");
    ASSERT_TRUE(WriteSavedGame(b, game));
    BattleState c = Fresh();
    c.battleLog = {"an earlier game"};
    ASSERT_TRUE(ReadSavedGame(c, game));
    EXPECT_EQ(c.battleLog, b.battleLog);
    EXPECT_EQ(c.segmentLogStart, 2);

    Bytes bytes, cut;
    ASSERT_TRUE(ReadFileBytes(game, bytes));
    bytes.resize(bytes.size() - kDiceAndObjectivesBytes);
    std::size_t logBytes = 2 + 4 + 4;
    for (const std::string& l : b.battleLog)
        logBytes += l.size() + 1;
    cut.assign(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(logBytes));
    const std::string old = dir.path(kSavedGamesDir, "unlogged.cgme");
    ASSERT_TRUE(WriteFileAtomically(old, cut));
    ASSERT_TRUE(ReadSavedGame(c, old));
    EXPECT_TRUE(c.battleLog.empty());
    EXPECT_EQ(c.segmentLogStart, 0);

    const std::size_t count = bytes.size() - logBytes + 2;
    for (const auto& damage : std::vector<std::pair<std::size_t, unsigned char>>{
             {count, 0x7F},        // more lines than the file holds
             {count + 7, 9},       // the segment begins past the last line
             {bytes.size() - 1, 'x'}}) { // the last line runs off the end
        Bytes bad = bytes;
        bad[damage.first] = damage.second;
        ASSERT_TRUE(WriteFileAtomically(old, bad));
        BattleState d = Fresh();
        EXPECT_FALSE(ReadSavedGame(d, old)) << damage.first;
    }
}

// The game's seed and where its dice and the computer's stand come back, so
// the opened game draws on as the saved one would have; a game saved before
// they were kept reads and goes on with the dice it finds.
TEST_F(SavedGameTest, TheDiceComeBackWhereTheyStood)
{
    BattleState b = Played();
    SeedGame(b, 4242);
    for (int i = 0; i < 5; ++i)
        b.dice->Random(12);
    b.ai.dice->Random(100);
    const std::string game = dir.path(kSavedGamesDir, "dice.cgme");
    ASSERT_TRUE(WriteSavedGame(b, game));

    BattleState c = Fresh();
    SeedGame(c, 1);
    ASSERT_TRUE(ReadSavedGame(c, game));
    EXPECT_EQ(GameSeed(c), 4242u);
    EXPECT_EQ(c.dice.own(), b.dice.own());
    EXPECT_EQ(c.ai.dice.own(), b.ai.dice.own());
    EXPECT_EQ(c.dice->Next(), b.dice->Next());
    EXPECT_EQ(c.ai.dice->Next(), b.ai.dice->Next());

    Bytes bytes;
    ASSERT_TRUE(ReadFileBytes(game, bytes));
    bytes.resize(bytes.size() - kDiceAndObjectivesBytes);
    const std::string old = dir.path(kSavedGamesDir, "before-dice.cgme");
    ASSERT_TRUE(WriteFileAtomically(old, bytes));
    BattleState d = Fresh();
    SeedGame(d, 77);
    const SeededDice before = d.dice.own();
    ASSERT_TRUE(ReadSavedGame(d, old));
    EXPECT_EQ(d.dice.own(), before);
    EXPECT_EQ(d.units[2].status, Routed);
}

TEST_F(SavedGameTest, TheBattleIsAlwaysReadFromScenarios)
{
    BattleState b = Played("x.btl");
    // A stranger's battle outside the program folder must never be reached.
    const std::string game = dir.path(kSavedGamesDir, "hostile.cgme");
    for (const char* name : {"../../etc/x.btl", "..\\..\\x.btl", "/tmp/x.btl", "C:x.btl"}) {
        SCOPED_TRACE(name);
        b.battlePath = name;
        ASSERT_TRUE(WriteSavedGame(b, game));
        Bytes bytes;
        ASSERT_TRUE(ReadFileBytes(game, bytes));
        BattleState c = Fresh();
        ASSERT_TRUE(ReadSavedGame(c, game));
        EXPECT_EQ(c.battlePath, dir.path(kScenariosDir, "x.btl"));
    }
    // A name that is only a folder names no battle.
    ByteWriter w;
    WriteInt16(w, 100);
    WriteString(w, "..");
    ASSERT_TRUE(WriteFileAtomically(game, w.bytes));
    BattleState c = Fresh();
    EXPECT_FALSE(ReadSavedGame(c, game));
}

TEST_F(SavedGameTest, BattleNamesWithColonsAndBackslashesReopenAndPlayOn)
{
    // Names legal on this machine keep every character; a game saved on
    // Windows names its battle by a full path and still finds it.
    struct Case {
        const char* battleFile;
        const char* stored; // nullptr: as the game saves it
    };
    for (const Case& k : {Case{"Trenton: the crossing.btl", nullptr}, Case{"a\\b.btl", nullptr},
                          Case{"Cowpens.btl", "C:\\Games\\Corvane\\scenarios\\Cowpens.btl"}}) {
        SCOPED_TRACE(k.battleFile);
        BattleState b = Played(k.battleFile);
        b.battleStats = {}; // no side has won yet
        // A decoy with the name a wrong split would give.
        Played("b.btl");
        const std::string game = dir.path(kSavedGamesDir, "g.cgme");
        if (k.stored) {
            b.battlePath = k.stored;
            ASSERT_TRUE(WriteSavedGame(b, game));
        } else {
            ASSERT_TRUE(WriteSavedGame(b, game));
        }
        SeededDice dice(5);
        BattleState c = Fresh();
        c.dice = &dice;
        ASSERT_TRUE(ReadSavedGame(c, game)) << (host.messages.empty() ? "" : host.messages.back());
        EXPECT_EQ(c.battlePath, dir.path(kScenariosDir, k.battleFile));
        EXPECT_EQ(c.turn, 5);
        c.computerSide = 3; // two players: each segment waits for its player
        SetUpLoadedBattle(c, false);
        ResumeSavedGame(c);
        EndSegment(c); // the next segment begins: the other side's, or a new turn's
        EXPECT_NE(std::make_pair(c.turn, c.activeSide), std::make_pair(5, 2));
        EXPECT_EQ(CheckConsistency(c), "");
    }
}

// Who holds each objective comes back with the game, and the side that has
// won by them; a game saved before they were kept gives each objective to
// the side standing on it; a damaged section is refused.
TEST_F(SavedGameTest, TheObjectivesComeBackWithTheirHolders)
{
    BattleState b = Played();
    ASSERT_EQ(b.vpts.size(), 1);
    const int cell = b.vpts[0].hex;
    b.vpts[0].holder = 2;
    b.objectiveWinner = 2;
    const std::string game = dir.path(kSavedGamesDir, "held.cgme");
    ASSERT_TRUE(WriteSavedGame(b, game));
    BattleState c = Fresh();
    ASSERT_TRUE(ReadSavedGame(c, game));
    EXPECT_EQ(c.vpts[0].holder, 2);
    EXPECT_EQ(c.objectiveWinner, 2);

    Bytes bytes;
    ASSERT_TRUE(ReadFileBytes(game, bytes));
    Bytes old = bytes;
    old.resize(old.size() - kObjectivesBytes);
    const std::string oldGame = dir.path(kSavedGamesDir, "before-objectives.cgme");
    ASSERT_TRUE(WriteFileAtomically(oldGame, old));
    BattleState d = Fresh();
    ASSERT_TRUE(ReadSavedGame(d, oldGame));
    const int standing = d.cells[cell].unit;
    EXPECT_EQ(d.vpts[0].holder, standing >= 0 ? d.units[standing].side : 0);
    EXPECT_EQ(d.objectiveWinner, 0);

    struct Damage {
        const char* what;
        std::size_t fromEnd; // byte (low byte of an int16) counted from the end
        int value;
    } damages[] = {{"holder 3", 3, 3}, {"winner 7", 1, 7}, {"count 2", 5, 2}};
    for (const Damage& dmg : damages) {
        SCOPED_TRACE(dmg.what);
        Bytes bad = bytes;
        bad[bad.size() - dmg.fromEnd] = static_cast<unsigned char>(dmg.value);
        ASSERT_TRUE(WriteFileAtomically(oldGame, bad));
        BattleState e = Fresh();
        EXPECT_FALSE(ReadSavedGame(e, oldGame));
    }
}

TEST_F(SavedGameTest, TheComputersSkillAndStyleComeBackWithTheGame)
{
    BattleState b = Played();
    SetSideSkill(b, 1, Skill::Hard);
    SetSideSkill(b, 2, Skill::Easy);
    b.newGameAiStyle = 4;
    const std::string game = dir.path(kSavedGamesDir, "skill.cgme");
    ASSERT_TRUE(WriteSavedGame(b, game));
    BattleState c = Fresh();
    ASSERT_TRUE(ReadSavedGame(c, game));
    EXPECT_EQ(SideSkill(c, 1), Skill::Hard);
    EXPECT_EQ(SideSkill(c, 2), Skill::Easy);
    EXPECT_EQ(c.newGameAiStyle, 4);
    EXPECT_EQ(c.aiStyle, b.aiStyle);
    EXPECT_EQ(StyleName(c, 2), "Chaotic");

    // A game saved before skills were kept holds 0 there and plays on at
    // Normal; a value that is no skill is Normal too.
    for (int stored : {0, 9, -1}) {
        b.sideSpare[1][kSkillSpare] = stored;
        ASSERT_TRUE(WriteSavedGame(b, game));
        BattleState d = Fresh();
        ASSERT_TRUE(ReadSavedGame(d, game));
        EXPECT_EQ(SideSkill(d, 1), Skill::Normal) << stored;
    }
}

TEST_F(SavedGameTest, ValuesNoGameReachesAreBroughtIntoRange)
{
    BattleState b = Played();
    b.units[0].ammo = 19715;
    b.units[3].losses = 30;
    b.units[3].actionPointsLeft = -5;
    b.cmndPtsLeft = -2;
    b.battleStats[0][4][1] = -7;
    const std::string game = dir.path(kSavedGamesDir, "g.cgme");
    ASSERT_TRUE(WriteSavedGame(b, game));
    BattleState c = Fresh();
    ASSERT_TRUE(ReadSavedGame(c, game));
    EXPECT_EQ(c.units[0].ammo, 4);
    EXPECT_EQ(c.units[3].losses, c.units[3].strength);
    EXPECT_EQ(c.units[3].actionPointsLeft, 0);
    EXPECT_EQ(c.cmndPtsLeft, 0);
    EXPECT_EQ(c.battleStats[0][4][1], 0);
    EXPECT_EQ(CheckConsistency(c), "");
}

TEST_F(SavedGameTest, BadGamesAreRefusedAndChangeNothing)
{
    BattleState b = Played();
    const std::string game = dir.path(kSavedGamesDir, "g.cgme");
    const Bytes good = EncodeSavedGame(b);

    BattleState open = Played("other.btl");
    open.battleName = "The open battle";
    const Bytes before = EncodeSavedGame(open);
    const Bytes beforeBattle = EncodeBattle(*std::make_unique<BattleState>(open));
    auto expectRefused = [&](const Bytes& bytes, const std::string& message) {
        ASSERT_TRUE(WriteFileAtomically(game, bytes));
        host.messages.clear();
        EXPECT_FALSE(ReadSavedGame(open, game));
        ASSERT_FALSE(host.messages.empty());
        EXPECT_EQ(host.messages.back(), message);
        EXPECT_EQ(EncodeSavedGame(open), before);
        EXPECT_EQ(EncodeBattle(*std::make_unique<BattleState>(open)), beforeBattle);
        EXPECT_EQ(host.busyCursorDepth, 0);
    };
    const std::string cannot = "Corvane Battles: Could not open saved game \"g.cgme\": ";
    const std::string openFailed = cannot + "it is not a saved game, or it is damaged.";
    // Every cut of the game after its battle name is refused, but the two
    // that leave a game as saved before the strength section or the log
    // section was added.
    const std::size_t logEnd = good.size() - 2 - 4 - 4;
    const std::size_t oldEnd = logEnd - 2 - 2 * static_cast<std::size_t>(b.units.size());
    for (std::size_t n = 20; n < good.size(); n += 97)
        if (n != oldEnd && n != logEnd)
            expectRefused(Bytes(good.begin(), good.begin() + static_cast<long>(n)), openFailed);
    for (std::size_t n : {oldEnd + 1, oldEnd + 2, good.size() - 1})
        expectRefused(Bytes(good.begin(), good.begin() + static_cast<long>(n)), openFailed);

    // A game of a battle that has since lost a unit.
    BattleState fewer = b;
    DeleteUnit(fewer, 9);
    expectRefused(EncodeSavedGame(fewer),
                  cannot + "its battle \"ford.btl\" has changed since the game was saved (9 units then, 10 now).");

    // Values that would reach outside the battle.
    for (auto spoil : std::vector<void (*)(BattleState&)>{
             [](BattleState& s) { s.activeSide = 3; },
             [](BattleState& s) { s.selUnit = 10; },
             [](BattleState& s) { s.computerSide = 0; },
             [](BattleState& s) { s.cells[4].unit = 99; },
             [](BattleState& s) { s.units[4].hex = 144; },
             [](BattleState& s) { s.units[4].status = 4; },
             // Two units in one cell, and a cell naming a unit that stands elsewhere.
             [](BattleState& s) { s.units[5].hex = s.units[4].hex; },
             [](BattleState& s) { s.cells[s.units[5].hex].unit = 4; },
         }) {
        BattleState s = b;
        spoil(s);
        expectRefused(EncodeSavedGame(s), openFailed);
    }

    // A game whose battle is gone, and a game file that is not there.
    std::filesystem::remove(b.battlePath);
    expectRefused(good, cannot + "its battle \"ford.btl\" is not in the scenarios folder.");
    host.messages.clear();
    EXPECT_FALSE(ReadSavedGame(open, dir.path(kSavedGamesDir, "none.cgme")));
    EXPECT_EQ(host.messages,
              std::vector<std::string>{"Corvane Battles: Could not open saved game \"none.cgme\": there is no such file."});

    host.messages.clear();
    EXPECT_FALSE(WriteSavedGame(open, dir.path("no such folder", "g.cgme")));
    EXPECT_EQ(host.messages.back(),
              "Corvane Battles: Could not write game file: " + dir.path("no such folder", "g.cgme"));
}

class RecentGamesTest : public ::testing::Test {
protected:
    TempGameDir dir;
    BattleState b = [this] {
        BattleState s;
        s.baseDir = dir.base();
        return s;
    }();
    std::string Game(const std::string& name)
    {
        const std::string p = dir.path(kSavedGamesDir, name);
        std::ofstream(p) << "game";
        return p;
    }
};

TEST_F(RecentGamesTest, FiveNewestFirstSameKeptInPlace)
{
    ReadRecentGames(b);
    EXPECT_TRUE(b.recentGames.empty()) << "no list yet";
    std::vector<std::string> g;
    for (int i = 0; i < 6; ++i)
        g.push_back(Game("g" + std::to_string(i) + ".cgme"));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(AddRecentGame(b, g[i]));
    EXPECT_EQ(b.recentGames, (std::vector<std::string>{g[2], g[1], g[0]}));
    ASSERT_TRUE(AddRecentGame(b, g[0])); // saved again: stays where it is
    EXPECT_EQ(b.recentGames, (std::vector<std::string>{g[2], g[1], g[0]}));
    for (int i = 3; i < 6; ++i)
        ASSERT_TRUE(AddRecentGame(b, g[i]));
    EXPECT_EQ(b.recentGames, (std::vector<std::string>{g[5], g[4], g[3], g[2], g[1]}));

    // The file holds the list; a deleted game drops out on the next read.
    std::filesystem::remove(g[4]);
    BattleState c;
    c.baseDir = dir.base();
    ReadRecentGames(c);
    EXPECT_EQ(c.recentGames, (std::vector<std::string>{g[5], g[3], g[2], g[1]}));
}

TEST_F(RecentGamesTest, DamagedListsAreReadNoFurtherThanTheirLimits)
{
    const std::string a = Game("a.cgme"), c = Game("c.cgme");
    auto list = [&](int count, const std::vector<std::string>& paths, bool cut = false) {
        ByteWriter w;
        WriteByte(w, count);
        for (const auto& p : paths)
            WriteString(w, p);
        if (cut)
            w.bytes.pop_back();
        ASSERT_TRUE(WriteFileAtomically(RecentGamesPath(b), w.bytes));
        ReadRecentGames(b);
    };
    list(200, {a, a, a, a, a, c}); // more than five named: five read
    EXPECT_EQ(b.recentGames, std::vector<std::string>(5, a));
    list(2, {a, c}, true); // the last path has lost its end
    EXPECT_EQ(b.recentGames, std::vector<std::string>{a});
    list(2, {std::string(2000, 'x'), c}); // an overlong entry is dropped
    EXPECT_EQ(b.recentGames, std::vector<std::string>{c});
    ASSERT_TRUE(WriteFileAtomically(RecentGamesPath(b), Bytes{}));
    ReadRecentGames(b);
    EXPECT_TRUE(b.recentGames.empty());

    // A list that cannot be written changes nothing.
    b.recentGames = {a};
    b.baseDir = dir.base() + "missing/";
    EXPECT_FALSE(AddRecentGame(b, c));
    EXPECT_EQ(b.recentGames, std::vector<std::string>{a});
}

TEST(AtomicWrite, KeepsTheOldFileWhenTheNewOneCannotBeWritten)
{
    TempGameDir dir;
    const std::string p = dir.path(kScenariosDir, "keep.btl");
    ASSERT_TRUE(WriteFileAtomically(p, Bytes{1, 2, 3}));
    ASSERT_TRUE(WriteFileAtomically(p, Bytes{4, 5}));
    Bytes got;
    ASSERT_TRUE(ReadFileBytes(p, got));
    EXPECT_EQ(got, (Bytes{4, 5}));
    // Names a fixed-name temporary file would have used do not matter: a
    // folder there does not stop the save, and a link there is never
    // written through.
    const std::string victim = dir.path(kScenariosDir, "victim");
    ASSERT_TRUE(WriteFileAtomically(victim, Bytes{7}));
    std::filesystem::create_directory(p + ".tmp");
    std::filesystem::create_symlink(victim, dir.path(kScenariosDir, ".keep.btl.tmp"));
    ASSERT_TRUE(WriteFileAtomically(p, Bytes{9, 9, 9}));
    ASSERT_TRUE(ReadFileBytes(victim, got));
    EXPECT_EQ(got, (Bytes{7}));
    // The file replaced keeps its permissions.
    namespace fs = std::filesystem;
    fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(WriteFileAtomically(p, Bytes{4, 5}));
    EXPECT_EQ(fs::status(p).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(ReadFileBytes(p, got));
    EXPECT_EQ(got, (Bytes{4, 5}));
    // A folder that is not there: nothing is written.
    EXPECT_FALSE(WriteFileAtomically(dir.path(kScenariosDir, "none/keep.btl"), Bytes{1}));
    // The target is a folder: the rename fails and no temporary file is left.
    const std::string folder = dir.path(kScenariosDir, "folder.btl");
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(WriteFileAtomically(folder, Bytes{1}));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.root / kScenariosDir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".keep.btl.tmp", "folder.btl", "keep.btl", "keep.btl.tmp", "victim"}));
    // Reading refuses folders, missing files and files over the limit.
    EXPECT_FALSE(ReadFileBytes(folder, got));
    EXPECT_FALSE(ReadFileBytes(dir.path(kScenariosDir, "none"), got));
    EXPECT_FALSE(ReadFileBytes(p, got, 1));
}

} // namespace
} // namespace cb::test
