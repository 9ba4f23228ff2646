// The battle report: each army's figures and the result.

#include "dialog_fixtures.h"

#include "rules/casualties.h"
#include "ui/dialogs/battle_report.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace cb::test {
namespace {

// Side 1 has four infantry units and side 2 has two; side 1 attacks, has 1 of 3 captures and is on
// turn 4 of 15.
struct BattleReportTest : testing::Test {
    TempProgramFolder folder;
    RecordingHost host;
    BattleState b = MakeTestBattle();

    void SetUp() override
    {
        b.host = &host;
        b.baseDir = folder.base();
        b.sideName[2] = "Hessians";
        b.sideAction = {0, 1, 0};
        for (int i = 0; i < 4; ++i)
            AddUnit(b, 1, Infantry, Cell(b, 7, 2 + i));
        AddUnit(b, 2, Infantry, Cell(b, 1, 2));
        AddUnit(b, 2, Infantry, Cell(b, 1, 4));
        b.capturesNeeded = {0, 3, 2};
        b.capturesAchieved = {0, 1, 1};
        b.turn = 4;
        b.maxTurns = 15;
        // Side 1 (80 points) lost 20 to fire and 10 by capture; side 2 (40 points) withdrew 10.
        AddBattleStat(b, kStatPointsLost, 1, 20);
        AddBattleStat(b, kStatPointsCaptured, 1, 10);
        AddBattleStat(b, kStatPointsWithdrawn, 2, 10);
    }
    // Shows the report and closes it with its OK button.
    void ShowReport(TStats& rep)
    {
        // The OK button is clicked from inside exec's modal loop, so exec returns Accepted and
        // does not block.
        WhileModal([&] { rep.findChild<QPushButton*>("Button1")->click(); });
        EXPECT_EQ(rep.exec(), QDialog::Accepted);
    }
    QLabel* Label(TStats& rep, const char* name) { return rep.findChild<QLabel*>(name); }
};

TEST_F(BattleReportTest, ShowsEveryArmysFiguresWhileTheBattleGoesOn)
{
    TStats rep(b);
    ShowReport(rep);
    // Worked figures: 20 of 80 points gives 25% lost, 10 of 80 gives 12.5%, shown as 12%, and 10
    // of 40 gives 25% withdrew; a zero figure shows "-", and captures read 1/3 (33%) and 1/2
    // (50%).
    EXPECT_EQ(rep.Lines(), QStringList({" ", "Battle Results:", " ", "Continental Army (Attacking)",
                                        "Captures for Victory: 1/3 (33%)", "Losses: 25% Withdrew: - Captured: 12%", " ",
                                        "Hessians (Defending)", "Captures for Victory: 1/2 (50%)",
                                        "Losses: - Withdrew: 25% Captured: -", " "}));
    EXPECT_TRUE(Label(rep, "vcLbl")->isHidden());
    EXPECT_TRUE(Label(rep, "lblDrw")->isHidden());
    EXPECT_TRUE(Label(rep, "HotIcon")->isHidden());
}

TEST_F(BattleReportTest, WithoutABattleInPlayItShowsNoResultAndEndsNothing)
{
    // A default state has no battle, so the report leaves gameStatus at NoBattle and shows no
    // result.
    BattleState none;
    none.host = &host;
    none.baseDir = folder.base();
    TStats rep(none);
    ShowReport(rep);
    EXPECT_EQ(none.gameStatus, GameStatus::NoBattle);
    EXPECT_TRUE(Label(rep, "vcLbl")->isHidden());
    EXPECT_EQ(rep.Lines().at(3), "Continental Army (Defending)");
}

TEST_F(BattleReportTest, NamesTheWinnerOrTheSideAheadInADraw)
{
    folder.mkdir("sys images");
    folder.picture("sys images/dr.bmp", Qt::gray);
    folder.picture("sys images/gb.bmp", Qt::red);
    struct Case {
        int achieved1, achieved2, turn;
        const char* result;
        const char* advantage; // nullptr: hidden
        QColor icon;
    };
    // Side 2 reaching 2 of 2 captures wins at turn 4; turn 16 is past maxTurns 15, which makes a
    // draw; in a draw, the side with more captures gets the advantage line, and a tie hides that
    // line.
    const Case cases[] = {
        {1, 2, 4, "BATTLE OVER: Hessians Victory", nullptr, Qt::red},
        {2, 1, 16, "BATTLE OVER:  DRAW", "Advantage: Continental Army", Qt::gray},
        {1, 1, 16, "BATTLE OVER:  DRAW", nullptr, Qt::gray},
    };
    for (const Case& c : cases) {
        b.capturesAchieved = {0, c.achieved1, c.achieved2};
        b.turn = c.turn;
        TStats rep(b);
        ShowReport(rep);
        SCOPED_TRACE(c.result);
        EXPECT_EQ(Label(rep, "vcLbl")->text(), c.result);
        EXPECT_FALSE(Label(rep, "vcLbl")->isHidden());
        EXPECT_EQ(Label(rep, "lblDrw")->isHidden(), c.advantage == nullptr);
        if (c.advantage) {
            EXPECT_EQ(Label(rep, "lblDrw")->text(), c.advantage);
        }
        EXPECT_FALSE(Label(rep, "HotIcon")->isHidden());
        EXPECT_EQ(Label(rep, "HotIcon")->pixmap().toImage().pixelColor(20, 20), c.icon);
        // Showing a result also moves the shared battle state to Over.
        EXPECT_EQ(b.gameStatus, GameStatus::Over);
    }
}

} // namespace
} // namespace cb::test
