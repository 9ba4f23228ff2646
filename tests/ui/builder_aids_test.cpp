// The designer's aids in the main window: "Check Battle" lists the problems
// and shows their cells, "Save Battle" counts them, "Balance Check..." plays
// the games off the window's thread with the results "simulate" gives, and
// stops on "Cancel".
#include "builder_fixtures.h"

#include "games/balance.h"
#include "ui/builder/balance_window.h"
#include "ui/builder/check_battle_window.h"
#include "ui/command_panel.h"

#include <QAction>
#include <algorithm>
#include <QMenu>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

namespace cb::test {
namespace {

// With CB_SCREENSHOT_DIR set, the window is saved there as NAME.png.
void Snapshot(QWidget* win, const char* name)
{
    const QString dir = qEnvironmentVariable("CB_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    win->grab().save(dir + "/" + name + ".png");
    QTest::qWait(300); // let the X server paint every window first
    if (QScreen* screen = QGuiApplication::primaryScreen()) // the whole screen, other windows included
        screen->grabWindow(0).save(dir + "/" + name + "_screen.png");
}

TEST_F(BuilderWindowTest, CheckBattleListsProblemsAndShowsTheirCells)
{
    OpenCowpens();
    QAction* check = w->findChild<QAction*>("MM_CheckBattle");
    ASSERT_TRUE(check);
    ASSERT_TRUE(check->isEnabled());
    check->trigger();
    auto* win = w->findChild<CheckBattleWindow*>("CheckBattle");
    ASSERT_TRUE(win);
    ASSERT_TRUE(win->isVisible());
    auto* list = win->findChild<QTreeWidget*>("lstProblems");
    auto* summary = win->findChild<QLabel*>("lblSummary");
    ASSERT_TRUE(list && summary);
    const int before = list->topLevelItemCount();
    EXPECT_EQ(before, static_cast<int>(win->problems().size()));

    // A unit with a symbol the set lacks, found by "Check Again".
    const int u = b().units.size() - 1;
    b().units[u].symbol = 9999;
    auto* again = win->findChild<QPushButton*>("btnCheckAgain");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->accessibleName(), "Check Again");
    QTest::mouseClick(again, Qt::LeftButton);
    ASSERT_EQ(list->topLevelItemCount(), before + 1);
    EXPECT_TRUE(summary->text().contains(QString::fromStdString(ProblemCountText(before + 1))))
        << summary->text().toStdString();
    QTreeWidgetItem* found = nullptr;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0).contains("9999"))
            found = list->topLevelItem(i);
    ASSERT_TRUE(found);
    Snapshot(win, "check_battle");

    // Choosing it selects the unit's cell on the map.
    b().selHex = -1;
    const QRect r = list->visualItemRect(found);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(b().selHex, b().units[u].hex);
    Snapshot(w.get(), "check_battle_map");

    // "Save Battle" saves all the same and counts the problems.
    ASSERT_TRUE(w->SaveBattle());
    EXPECT_EQ(w->commandPanel()->InfoLine().toStdString(),
              "Battle Saved -- \"Check Battle\" finds " + ProblemCountText(before + 1));
}

// "Save changes to this battle?" only when something changed since the
// battle was opened or last saved: looking, checking and saving change nothing.
TEST_F(BuilderWindowTest, OnlyAChangeSinceTheLastSaveAsksToSaveTheBattle)
{
    OpenCowpens();
    const QString mine = folder->base() + "scenarios/mine.btl";
    w->chooseFile = [&](FileChoice) { return mine; };
    auto closeTool = [this](const char* name) {
        if (QWidget* win = w->findChild<QWidget*>(name))
            win->close();
    };
    const struct {
        const char* step;
        std::function<void()> act;
        bool asks;
    } steps[] = {
        {"opened", [] {}, false},
        {"Check Battle", [&] { w->menus().checkBattle->trigger(); closeTool("CheckBattle"); }, false},
        {"Balance Check", [&] { w->menus().balanceCheck->trigger(); closeTool("BalanceCheck"); }, false},
        {"Symbol Editor", [&] { w->menus().symbolEditor->trigger(); closeTool("TSymbolEditor"); }, false},
        {"an edit",
         [&] {
             builder().PreparePopup(b().units[0].hex);
             builder().popupMenu()->findChild<QAction*>("CutUnit1")->trigger();
         },
         true},
        {"Save Battle As", [&] { w->menus().saveBattleAs->trigger(); }, false},
        {"undo", [&] { history().undo(); }, true},
        {"Save Battle", [&] { w->menus().saveBattle->trigger(); }, false},
    };
    for (const auto& s : steps) {
        s.act();
        questions.clear();
        answer = 2; // "Cancel": the battle stays open
        EXPECT_EQ(w->SavePrompt(), s.asks ? -1 : 0) << s.step;
        EXPECT_EQ(questions.size(), s.asks ? 1u : 0u) << s.step;
    }
}

TEST_F(BuilderWindowTest, BalanceCheckPlaysWhatSimulatePlaysAndCancels)
{
    OpenCowpens();
    QAction* balance = w->findChild<QAction*>("MM_BalanceCheck");
    ASSERT_TRUE(balance);
    balance->trigger();
    auto* win = w->findChild<BalanceWindow*>("BalanceCheck");
    ASSERT_TRUE(win);
    ASSERT_TRUE(win->isVisible());
    auto* games = win->findChild<QSpinBox*>("edGames");
    auto* seed = win->findChild<QLineEdit*>("edSeed");
    auto* play = win->findChild<QPushButton*>("btnPlay");
    auto* cancel = win->findChild<QPushButton*>("btnCancel");
    auto* bar = win->findChild<QProgressBar*>("pbGames");
    ASSERT_TRUE(games && seed && play && cancel && bar);
    EXPECT_EQ(games->value(), 100);
    EXPECT_EQ(games->accessibleName(), "Games:");
    EXPECT_FALSE(cancel->isEnabled());

    games->setValue(24);
    seed->setText("9");
    const auto start = b().units;
    QTest::mouseClick(play, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([win] { return !win->Running(); }, 60000));
    const BalanceResult& r = win->result();
    EXPECT_EQ(r.played, 24);
    EXPECT_EQ(bar->value(), 24);
    EXPECT_EQ(b().units, start) << "the open battle is untouched";

    // The same games played directly on the battle as it stands.
    BalanceOptions opt;
    opt.games = 24;
    opt.seed = 9;
    const BalanceResult direct = RunBalance(*PrepareBattleForPlay(b()), opt);
    EXPECT_EQ(r.wins, direct.wins);
    EXPECT_EQ(r.draws, direct.draws);
    EXPECT_EQ(r.turnSum, direct.turnSum);
    auto* side1 = win->findChild<QLabel*>("lblSide1");
    ASSERT_TRUE(side1);
    EXPECT_TRUE(side1->text().startsWith(QString::fromStdString(b().sideName[1]) + " wins: " +
                                         QString::number(direct.wins[1])))
        << side1->text().toStdString();
    auto* status = win->findChild<QLabel*>("lblStatus");
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->text().contains("simulate \"cowpens.btl\" --games 24 --seed 9"))
        << status->text().toStdString();
    Snapshot(win, "balance_check");

    // Many games, called off: the window stays live and stops them early.
    games->setValue(100000);
    QTest::mouseClick(play, Qt::LeftButton);
    ASSERT_TRUE(win->Running());
    EXPECT_TRUE(cancel->isEnabled());
    EXPECT_FALSE(play->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->value() > 0; }, 60000));
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([win] { return !win->Running(); }, 60000));
    EXPECT_TRUE(win->result().cancelled);
    EXPECT_LT(win->result().played, 100000);
    EXPECT_TRUE(play->isEnabled());

    // A battle the file reader would refuse is not played.
    b().cells[b().units[0].hex].unit = -1;
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_FALSE(win->Running());
    EXPECT_TRUE(status->text().contains("Check Battle")) << status->text().toStdString();
    b().cells[b().units[0].hex].unit = 0;
}

// A battle one army nearly always wins: after "Balance Check..." the
// "Check Battle" list says so, until the battle is edited.
TEST_F(BuilderWindowTest, CheckBattleNamesAOneSidedBalance)
{
    OpenCowpens();
    for (unit_struct& u : b().units)
        if (u.side == 2)
            u.strength = 1; // a handful of men each
    b().capturesPercent[1] = 10; // and a few of them decide the day
    w->menus().balanceCheck->trigger();
    auto* balance = w->findChild<BalanceWindow*>("BalanceCheck");
    ASSERT_TRUE(balance);
    balance->findChild<QSpinBox*>("edGames")->setValue(kOneSidedMinGames);
    balance->findChild<QLineEdit*>("edSeed")->setText("5");
    w->menus().checkBattle->trigger();
    auto* check = w->findChild<CheckBattleWindow*>("CheckBattle");
    ASSERT_TRUE(check);
    auto oneSided = [check] {
        return std::count_if(check->problems().begin(), check->problems().end(),
                             [](const BattleProblem& p) { return p.kind == ProblemKind::OneSided; });
    };
    EXPECT_EQ(oneSided(), 0); // no games played yet
    balance->Start();
    ASSERT_TRUE(QTest::qWaitFor([balance] { return !balance->Running(); }, 120000));
    const BalanceResult& r = balance->result();
    ASSERT_GT(r.wins[1] * 100, kOneSidedPercent * r.played)
        << r.wins[1] << " and " << r.wins[2] << " of " << r.played;
    check->Recheck();
    EXPECT_EQ(oneSided(), 1);
    // Saving changes nothing of the battle; an edit makes the games stale.
    ASSERT_TRUE(w->SaveBattle());
    check->Recheck();
    EXPECT_EQ(oneSided(), 1);
    b().units[0].strength -= 1;
    check->Recheck();
    EXPECT_EQ(oneSided(), 0);
}

TEST_F(BuilderWindowTest, ClosingTheBalanceWindowCallsTheGamesOff)
{
    OpenCowpens();
    w->menus().balanceCheck->trigger();
    auto* win = w->findChild<BalanceWindow*>("BalanceCheck");
    ASSERT_TRUE(win);
    win->findChild<QSpinBox*>("edGames")->setValue(100000);
    win->Start();
    ASSERT_TRUE(win->Running());
    win->close();
    EXPECT_FALSE(win->Running());
}

} // namespace
} // namespace cb::test
