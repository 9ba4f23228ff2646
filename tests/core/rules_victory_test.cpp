// The end of the battle, the result text, the battle report, the captures
// display and the segment message.

#include "fixtures.h"
#include "recording_host.h"
#include "play/segment_flow.h"

#include "game/dice.h"
#include "rules/casualties.h"
#include "rules/status_text.h"
#include "rules/turn.h"
#include "rules/victory.h"

#include "test_game.h"

#include <gtest/gtest.h>

using namespace cb;
using namespace cb::test;

namespace {

// Every test starts at turn 5 of 15, with each side needing three captures and holding one
// infantry unit. The per-side arrays are indexed by side 1 and 2, and slot 0 is left at zero.
struct Game : TestGame {
    // These are the unit indices AddUnit returns, kept so a case can take a side's only unit out
    // of play.
    int blue, red;
    Game()
    {
        b.computerSide = 3;
        b.maxTurns = 15;
        b.turn = 5;
        b.capturesNeeded = {0, 3, 3};
        blue = AddUnit(b, 1, Infantry, Cell(b, 7, 6));
        red = AddUnit(b, 2, Infantry, Cell(b, 1, 6));
    }
};

} // namespace

TEST(VictoryTest, EndTestByCapturesTurnsAndEmptiedArmies)
{
    struct Case {
        const char* what;
        int ach1, ach2, turn;
        bool blueGone, redGone;
        int result;
        // This defaults to the fixture's three, so only the case that needs five lists it: side
        // 2's four then falls short, and only side 1 has reached its number.
        int need2 = 3;
    };
    const Case cases[] = {
        {"goes on", 2, 2, 5, false, false, kBattleGoesOn},
        {"side 1 reaches its number", 3, 2, 5, false, false, kSide1Wins},
        {"side 2 reaches its number", 0, 3, 5, false, false, kSide2Wins},
        {"side 1 wins though side 2 has more, still short", 3, 4, 5, false, false, kSide1Wins, 5},
        {"both at once: draw", 3, 3, 5, false, false, kDraw},
        {"last turn still goes on", 0, 0, 15, false, false, kBattleGoesOn},
        {"past the last turn: draw", 2, 0, 16, false, false, kDraw},
        {"an army without units: draw", 1, 0, 5, true, false, kDraw},
        {"captures beat an emptied army", 0, 3, 5, true, false, kSide2Wins},
        {"the other army emptied: draw", 0, 0, 5, false, true, kDraw},
    };
    for (const Case& c : cases) {
        // A fresh battle for each case, so one case's status or emptied army never carries into
        // the next.
        Game g;
        g.b.capturesAchieved = {0, c.ach1, c.ach2};
        g.b.capturesNeeded[2] = c.need2;
        g.b.turn = c.turn;
        if (c.blueGone)
            g.b.units[g.blue].status = OutOfPlay;
        if (c.redGone)
            g.b.units[g.red].status = OutOfPlay;
        // It starts outside every result value, so the check shows that CheckBattleEnd writes the
        // result even when the battle goes on.
        int result = -1;
        const bool ended = CheckBattleEnd(g.b, result);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(result, c.result);
        // The returned flag, the result and the game status must all agree: any result other than
        // kBattleGoesOn ends the battle.
        EXPECT_EQ(ended, c.result != kBattleGoesOn);
        EXPECT_EQ(g.b.gameStatus, ended ? GameStatus::Over : GameStatus::InProgress);
    }
    // A change of settings can bring a finished battle back.
    Game g;
    g.b.gameStatus = GameStatus::Over;
    // BattleResultNow recomputes the result: with nothing ending the battle, an Over status
    // returns to InProgress.
    EXPECT_EQ(BattleResultNow(g.b), kBattleGoesOn);
    EXPECT_EQ(g.b.gameStatus, GameStatus::InProgress);
}

TEST(VictoryTest, ResultTexts)
{
    Game g;
    // No text while the battle goes on.
    EXPECT_EQ(ResultText(g.b), "");
    g.b.capturesAchieved[2] = 3;
    EXPECT_EQ(ResultText(g.b), "BATTLE OVER: British Army Victory");
    g.b.capturesAchieved[1] = 3;
    // When both sides reach their number, the text is the draw line, with its two spaces.
    EXPECT_EQ(ResultText(g.b), "BATTLE OVER:  DRAW");
}

TEST(VictoryTest, SegmentEndAtVictoryReportsAndStops)
{
    Game g;
    g.b.activeSide = 1;
    g.b.buttons.endTurn = true;
    // Side 1 ends its own segment with its captures already at the three it needs.
    g.b.capturesAchieved[1] = 3;
    EndSegment(g.b);
    EXPECT_EQ(g.b.gameStatus, GameStatus::Over);
    // The battle is over, so the segment does not pass to side 2.
    EXPECT_EQ(g.b.activeSide, 1);
    EXPECT_EQ(g.host.reports, 1);
    EXPECT_EQ(g.host.sounds, (std::vector<int>{1}));
    ASSERT_GE(g.host.log.size(), 2u);
    // A blank log line comes just before the result line.
    EXPECT_EQ(g.host.log[g.host.log.size() - 2], " ");
    EXPECT_EQ(g.host.log.back(), "BATTLE OVER: Continental Army Victory");
    EXPECT_FALSE(g.b.buttons.endTurn);
    EXPECT_FALSE(g.b.buttons.advance || g.b.buttons.aiAssist);
    // A finished battle shows no segment message.
    EXPECT_TRUE(g.host.segmentMessages.empty());
}

TEST(VictoryTest, BattleReportLines)
{
    Game g;
    // Side 1 is attacking and side 2, at 0, is reported as defending.
    g.b.sideAction = {0, 1, 0};
    AddUnit(g.b, 1, Infantry, Cell(g.b, 7, 8)); // side 1 totals 40 points
    // With side 1 at 40 points, these losses give 10*100/40 = 25%, and the captures give 5*100/40
    // = 12%, the 12.5 cut down. Side 2's one infantry unit is 20 points, so withdrawing 20 gives
    // 100%. Captures 2/3 show as 66%, also cut down. A zero shows as "-".
    AddBattleStat(g.b, kStatPointsLost, 1, 10);
    AddBattleStat(g.b, kStatPointsCaptured, 1, 5);
    AddBattleStat(g.b, kStatPointsWithdrawn, 2, 20);
    g.b.capturesAchieved = {0, 1, 2};
    const BattleReport r = BattleReportData(g.b);
    const std::vector<std::string> expected = {
        " ",
        "Battle Results:",
        " ",
        "Continental Army (Attacking)",
        "Captures for Victory: 1/3 (33%)",
        "Losses: 25% Withdrew: - Captured: 12%",
        " ",
        "British Army (Defending)",
        "Captures for Victory: 2/3 (66%)",
        "Losses: - Withdrew: 100% Captured: -",
        " ",
    };
    EXPECT_EQ(r.lines, expected);
    EXPECT_FALSE(r.ended);
    EXPECT_EQ(r.icon, "");

    // Any value other than 1 or 0 leaves the parentheses empty.
    g.b.sideAction[1] = 5; // neither attacking nor defending
    for (auto& u : g.b.units)
        if (u.side == 1)
            u.strength = 0; // no strength: divides by one
    const BattleReport z = BattleReportData(g.b);
    EXPECT_EQ(z.lines[3], "Continental Army ()");
    // With the divisor at one, 10 lost gives 1000% and 5 captured gives 500%.
    EXPECT_EQ(z.lines[5], "Losses: 1000% Withdrew: - Captured: 500%");
}

TEST(VictoryTest, BattleReportResultAdvantageAndColours)
{
    Game g;
    // Turn 16 is past the last turn, 15, so the battle ends in a draw. The side with more
    // captures, 2 against 1, is named as having the advantage.
    g.b.turn = 16;
    g.b.capturesAchieved = {0, 1, 2};
    BattleReport r = BattleReportData(g.b);
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(r.result, kDraw);
    EXPECT_EQ(r.icon, "dr.bmp");
    EXPECT_EQ(r.resultColor, kDrawColor);
    EXPECT_TRUE(r.showAdvantage);
    EXPECT_EQ(r.advantage, "Advantage: British Army");
    EXPECT_EQ(r.resultText, "BATTLE OVER:  DRAW");

    g.b.capturesAchieved = {0, 2, 2};
    // Equal captures name no advantage.
    EXPECT_FALSE(BattleReportData(g.b).showAdvantage);

    g.b.turn = 5;
    g.b.capturesAchieved = {0, 3, 2};
    r = BattleReportData(g.b);
    EXPECT_EQ(r.result, kSide1Wins);
    EXPECT_EQ(r.icon, "ca.bmp");
    EXPECT_EQ(r.resultColor, 13206307);
    // A win shows no advantage line.
    EXPECT_FALSE(r.showAdvantage);
}

TEST(VictoryTest, CapturesDisplayImagesAndCount)
{
    Game g;
    g.b.capturesNeeded = {0, 8, 3};
    // Side 1 has 5 of 8 captures and side 2 has 1 of 3. The display has six slots.
    g.b.capturesAchieved = {0, 5, 1};
    CapturesDisplay d = CapturesDisplayData(g.b, 1);
    EXPECT_TRUE(d.showCount);
    EXPECT_EQ(d.count, "5/8");
    // Side 1's five captures show as side 2 flags, and the sixth slot is open, since 8 needed goes
    // past the six slots.
    EXPECT_EQ(d.images, (std::array<CaptureImage, 6>{kSide2Flag, kSide2Flag, kSide2Flag, kSide2Flag, kSide2Flag,
                                                     kOpenSlot}));
    d = CapturesDisplayData(g.b, 2);
    EXPECT_FALSE(d.showCount);
    // Side 2 shows one side 1 flag and open slots up to its three needed; the slots beyond that
    // are closed.
    EXPECT_EQ(d.images, (std::array<CaptureImage, 6>{kSide1Flag, kOpenSlot, kOpenSlot, kClosedSlot, kClosedSlot,
                                                     kClosedSlot}));
    d = CapturesDisplayData(g.b, 3); // a draw: side 1's numbers, no flags
    EXPECT_EQ(d.count, "5/8");
    EXPECT_EQ(d.images, (std::array<CaptureImage, 6>{kOpenSlot, kOpenSlot, kOpenSlot, kOpenSlot, kOpenSlot, kOpenSlot}));
    EXPECT_STREQ(CaptureImageFile(kClosedSlot), "xflag.bmp");
}

TEST(VictoryTest, SegmentMessageTextsAndIconConfinedToTheIconsFolder)
{
    Game g;
    g.b.activeSide = 2;
    g.b.turn = 20;
    g.b.capturesAchieved[2] = 1;
    g.b.battleIcon = "..\\..\\secret/evil.bmp";
    const SegmentMessage m = SegmentMessageData(g.b);
    EXPECT_EQ(m.initiative, "Initiative: British Army");
    EXPECT_EQ(m.initiativeColor, 255);
    // Turn 20 is past the last turn, so the shown turn stops at 15/15.
    EXPECT_EQ(m.turn, "Turn: 15/15");
    EXPECT_EQ(m.captures, "Captures:1/3");
    // Only the file name of the icon path is kept, with both kinds of separator dropped, and it is
    // put under icons/.
    EXPECT_EQ(m.iconFile, "icons/evil.bmp");
    EXPECT_EQ(m.fallbackIcon, "icons/1776.bmp");
}
