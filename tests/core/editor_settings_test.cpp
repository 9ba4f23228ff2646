// The battle settings form: what OK writes (in the Builder and during a
// game), the refusals, the capture stepper's limit and the capture labels.
#include "editor/battle_settings.h"
#include "game/captures.h"
#include "test_game.h"

#include <gtest/gtest.h>

namespace cb::test {
namespace {

struct SettingsTest : ::testing::Test {
    TestGame g;
    BattleState& b = g.b;
    SettingsTest()
    {
        for (int i = 0; i < 6; ++i) {
            AddUnit(b, 1, Infantry, i);
            AddUnit(b, 2, Infantry, 100 + i);
        }
    }
};

TEST_F(SettingsTest, OkWritesTheFormAndPadsTheHistory)
{
    b.opMode = "EDIT";
    BattleSettingsForm f = NewBattleForm(b);
    f.history = {"Line one", std::string(150, 'x')};
    f.sideSupply = {0, 2, 0};
    f.initiativeSide = 1;
    b.weather = 3;
    g.dice.Push(9);
    g.dice.Push(0);
    ApplyBattleSettings(b, f, kSettingsNewBattle);
    EXPECT_EQ(b.mapCols, 16);
    EXPECT_EQ(b.mapRows, 9);
    EXPECT_EQ(b.history[0], "Line one");
    EXPECT_EQ(b.history[1].size(), std::size_t(kHistoryLineMax));
    EXPECT_EQ(b.history[2], "");
    EXPECT_EQ(b.history[99], "");
    EXPECT_EQ(b.weather, 0);
    EXPECT_EQ(b.armyBreakPoint, (PerSide{0, 54, 45}));
    EXPECT_EQ(b.initiativeSide, 1);
    EXPECT_EQ(b.upperMapSide, 1);
    for (const unit_struct& u : b.units)
        EXPECT_EQ(u.ammo, u.side == 1 ? 3 : 1);
}

// A paragraph typed on one line of the history is kept whole over as many
// record lines as it needs; only what no record line is left for is dropped.
TEST(HistoryFit, LongLinesGoOnOverTheNextLines)
{
    const std::string words = "Howe sailed from New York to the head of the Chesapeake and marched "
                              "on Philadelphia by the road over Chadds Ford."; // 113 characters
    const std::string word(150, 'x');
    struct Case {
        std::vector<std::string> typed;
        std::vector<std::string> kept;
    } cases[] = {
        {{"Short", "", "Lines"}, {"Short", "", "Lines"}},
        {{words}, {words.substr(0, 96), words.substr(96)}}, // broken after the blank before "over"
        {{"Blanks at the end  ", "go"}, {"Blanks at the end", "go"}},
        {{word}, {word.substr(0, kHistoryLineMax), word.substr(kHistoryLineMax)}},
        {{std::string(kHistoryLineMax, 'y')}, {std::string(kHistoryLineMax, 'y')}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitHistoryLines(c.typed), c.kept) << c.typed[0];

    // 100 record lines at most, the overflow dropped.
    const std::vector<std::string> many(kHistoryLines - 1, "line");
    std::vector<std::string> typed = many;
    typed.push_back(word);
    std::vector<std::string> kept = many;
    kept.push_back(word.substr(0, kHistoryLineMax));
    EXPECT_EQ(FitHistoryLines(typed), kept);
}

// Joined again, the record lines give back the text as it was typed: the
// lines of a paragraph run on, the writer's own breaks and empty lines stay.
TEST(HistoryFit, JoiningGivesBackWhatWasTyped)
{
    const std::string longer = "Howe sailed from New York to the head of the Chesapeake and marched on "
                               "Philadelphia by the road over Chadds Ford, while Washington stood behind "
                               "the Brandywine with every brigade he had and waited for him there.";
    const std::vector<std::vector<std::string>> texts = {
        {"One line"},
        {longer},
        {"First", "second", "", longer, "", "last"},
        {std::string(150, 'x')},
    };
    for (const auto& typed : texts) {
        const std::vector<std::string> stored = FitHistoryLines(typed);
        for (const std::string& line : stored)
            EXPECT_LE(line.size(), static_cast<std::size_t>(kHistoryLineMax));
        std::vector<std::string> slots(kHistoryLines);
        std::copy(stored.begin(), stored.end(), slots.begin());
        if (typed[0].size() == 150) // a word longer than a line is the one that breaks
            EXPECT_EQ(JoinHistoryLines(slots).size(), 2u);
        else
            EXPECT_EQ(JoinHistoryLines(slots), typed);
    }
    // Lines of an older battle, without blanks at their ends, read as lines.
    EXPECT_EQ(JoinHistoryLines(std::vector<std::string>{"a", "b", "", ""}), (std::vector<std::string>{"a", "b"}));
}

TEST_F(SettingsTest, RefusalsComeInOrder)
{
    BattleSettingsForm f = NewBattleForm(b);
    EXPECT_EQ(CheckSettingsForm(f), "");
    f.sideName[2] = "";
    EXPECT_EQ(CheckSettingsForm(f), "Faction name not specified");
    f.battleName = "";
    EXPECT_EQ(CheckSettingsForm(f), "You must enter a battle name");
}

TEST_F(SettingsTest, DuringAGameTheCapturesFollowThePercentages)
{
    b.opMode = "GAME";
    b.capturesAchieved[1] = 3;
    // Lowering never decides the battle on the spot; raising is always allowed up to 100.
    for (int pct = 100; pct >= 10; pct -= 5)
        EXPECT_EQ(CaptureStepAllowed(b, 1, pct, true), CapturesNeeded(b, 1, 101, pct) > 3) << pct;
    EXPECT_TRUE(CaptureStepAllowed(b, 1, 100, false));
    EXPECT_FALSE(CaptureStepAllowed(b, 1, 105, false));
    EXPECT_FALSE(CaptureStepAllowed(b, 2, 5, true));
    EXPECT_EQ(CaptureLabel(b, 1, 50),
              "Captures for Victory:50% (3/" + std::to_string(CapturesNeeded(b, 1, 101, 50)) + ")");
    b.opMode = "EDIT";
    EXPECT_TRUE(CaptureStepAllowed(b, 1, 10, true));
    EXPECT_EQ(CaptureLabel(b, 1, 50), "Captures for Victory:50%");

    b.opMode = "GAME";
    BattleSettingsForm f = OpenBattleForm(b);
    f.capturesPercent = {0, 100, 20};
    b.weather = 2;
    b.maxTurns = 99;
    ApplyBattleSettings(b, f, kSettingsOpenBattle);
    EXPECT_EQ(b.weather, 2) << "the game keeps the weather it is played in";
    EXPECT_EQ(b.capturesNeeded[1], CapturesNeeded(b, 1, 101, 100));
    EXPECT_EQ(b.capturesNeeded[2], CapturesNeeded(b, 2, 101, 20));
    EXPECT_NE(b.maxTurns, 99);
}

// The turn limit, the weather and a new battle's map size are the
// designer's, kept within what the files and the map hold.
TEST_F(SettingsTest, TurnsWeatherAndMapSizeAreTheDesigners)
{
    b.opMode = "EDIT";
    struct Case {
        int turns, weather, cols, rows;
        int wantTurns, wantWeather, wantCols, wantRows;
    } cases[] = {
        {20, 3, 30, 20, 20, 3, 30, 20},
        {0, 9, 1, 1, kMinTurns, 5, kMinMapSide, kMinMapSide},
        {500, -1, 500, 500, kMaxTurns, 0, 100, 100},
    };
    for (const Case& c : cases) {
        BattleSettingsForm f = NewBattleForm(b);
        f.maxTurns = c.turns;
        f.weather = c.weather;
        f.mapCols = c.cols;
        f.mapRows = c.rows;
        ApplyBattleSettings(b, f, kSettingsNewBattle);
        EXPECT_EQ(b.maxTurns, c.wantTurns);
        EXPECT_EQ(b.weather, c.wantWeather);
        EXPECT_EQ(b.mapCols, c.wantCols);
        EXPECT_EQ(b.mapRows, c.wantRows);
        const BattleSettingsForm again = OpenBattleForm(b);
        EXPECT_EQ(again.maxTurns, c.wantTurns);
        EXPECT_EQ(again.weather, c.wantWeather);
    }
}

TEST_F(SettingsTest, OpenFormRepairsBreakPointsOnly)
{
    b.armyBreakPoint = {0, 140, -3};
    b.maxTurns = 0;
    const BattleSettingsForm f = OpenBattleForm(b);
    EXPECT_EQ(b.armyBreakPoint, (PerSide{0, 30, 30}));
    EXPECT_EQ(f.maxTurns, 30);
    EXPECT_EQ(b.maxTurns, 0);
}

} // namespace
} // namespace cb::test
