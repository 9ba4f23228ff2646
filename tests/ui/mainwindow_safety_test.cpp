// The window stays usable and truthful around orders: buttons show when a
// click would be taken, a close during the player's own order still asks, an
// internal error inside an order leaves the window working, the log never
// takes the keyboard, and every control stays whole at the smallest size.

#include "main_window_fixture.h"

#include "play/segment_flow.h"
#include "ui/battle_log.h"
#include "ui/game_text.h"
#include "ui/hover_text.h"

#include <QPlainTextEdit>
#include <stdexcept>

namespace cb::test {
namespace {

// Dice that call back on every draw and then draw as seeded dice do.
struct ProbeDice : Dice {
    SeededDice inner{7};
    std::function<void()> onDraw;
    std::uint32_t Next() override
    {
        if (onDraw)
            onDraw();
        return inner.Next();
    }
};

bool AnyOrderButtonEnabled(MainWindow& w)
{
    for (const char* name : {"SB_Advance", "SB_Retreat", "SB_RngFire", "SB_Attack", "SB_ENDTURN", "SB_AIASSIST"})
        if (w.findChild<QToolButton*>(name)->isEnabled())
            return true;
    return false;
}

TEST_F(MainWindowTest, OrderButtonsShowDisabledWhileTheComputerPlays)
{
    BeginNewGame("cowpens.btl", "rbSide2");
    ASSERT_EQ(b().activeSide, 1);
    ASSERT_TRUE(AnyOrderButtonEnabled(*w));
    ProbeDice probe;
    int computerDraws = 0, enabledSeen = 0;
    probe.onDraw = [&] {
        if (b().computerActing || ComputerToMove(b())) {
            ++computerDraws;
            if (AnyOrderButtonEnabled(*w))
                ++enabledSeen;
        }
    };
    b().dice = &probe;
    QTest::mouseClick(Button("SB_ENDTURN"), Qt::LeftButton);
    EXPECT_GT(computerDraws, 0);
    EXPECT_EQ(enabledSeen, 0);
    ASSERT_EQ(b().activeSide, 1);
    EXPECT_TRUE(AnyOrderButtonEnabled(*w)); // the player's turn again
    b().dice = &dice;
}

TEST_F(MainWindowTest, ACloseDuringThePlayersOwnOrderAsksToSave)
{
    BeginNewGame("cowpens.btl", "rbSide2");
    w->host().answerQuestion = [this](const std::string& q) {
        questions.push_back(q);
        return 2; // "Cancel"
    };
    ProbeDice probe;
    bool closeAsked = false;
    probe.onDraw = [&] {
        if (!closeAsked) {
            closeAsked = true;
            EXPECT_FALSE(w->close()); // deferred: the order is running
        }
    };
    b().dice = &probe;
    QTest::mouseClick(Captioned(*w, "Advance"), Qt::LeftButton);
    b().dice = &dice;
    ASSERT_TRUE(closeAsked);
    QTest::qWait(20); // the deferred close runs from the event loop
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Save game in progress?");
    EXPECT_TRUE(w->isVisible()); // cancelled
    EXPECT_FALSE(b().closeRequested);
    // The next close asks again and, answered "No", closes.
    w->host().answerQuestion = [this](const std::string& q) {
        questions.push_back(q);
        return 7;
    };
    EXPECT_TRUE(w->close());
    EXPECT_EQ(questions.size(), 2u);
}

// A close during the computer's real segment waits for it, begins the
// player's segment and asks to save; "Yes" saves a game the player goes on
// with, then the window closes.
TEST_F(MainWindowTest, CloseDuringTheComputersSegmentAsksToSaveTheGameAfterIt)
{
    BeginNewGame("cowpens.btl", "rbSide2");
    ASSERT_EQ(b().activeSide, 1);
    const QString path = folder->dir.filePath("saved games/closed.cgme");
    w->chooseFile = [&](FileChoice) { return path; };
    w->host().answerQuestion = [this](const std::string& q) {
        questions.push_back(q);
        return questions.size() == 1 ? 2 : 1; // "Cancel", then "Yes"
    };
    ProbeDice probe;
    bool closeAsked = false;
    probe.onDraw = [&] {
        if (b().computerActing && !closeAsked) {
            closeAsked = true;
            EXPECT_FALSE(w->close()); // deferred: the computer plays
        }
    };
    b().dice = &probe;
    QTest::mouseClick(Button("SB_ENDTURN"), Qt::LeftButton);
    b().dice = &dice;
    ASSERT_TRUE(closeAsked);
    QTRY_COMPARE(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Save game in progress?");
    EXPECT_TRUE(w->isVisible()); // cancelled: the player's segment goes on
    EXPECT_EQ(b().activeSide, 1);
    EXPECT_EQ(b().turn, 2);
    EXPECT_TRUE(b().ordersEnabled);
    EXPECT_FALSE(b().closeRequested);

    EXPECT_TRUE(w->close());
    EXPECT_EQ(questions.size(), 2u);
    ASSERT_TRUE(QFileInfo::exists(path));
}

TEST_F(MainWindowTest, AnErrorInsideAnAreaOrderLeavesTheWindowUsable)
{
    BeginNewGame("cowpens.btl", "rbSide2");
    std::vector<std::string> messages;
    w->host().noteMessage = [&](const std::string& m) { messages.push_back(m); };
    ProbeDice probe;
    probe.onDraw = [] { throw std::runtime_error("dice fell off the table"); };
    b().dice = &probe;
    QTest::mouseClick(Captioned(*w, "Advance"), Qt::LeftButton);
    b().dice = &dice;
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("dice fell off the table"), std::string::npos);
    EXPECT_TRUE(b().ordersEnabled);
    EXPECT_FALSE(b().busy());
    EXPECT_TRUE(w->menus().file->isEnabled());
    EXPECT_TRUE(Button("SB_ENDTURN")->isEnabled());
    // It plays, saves and closes as before.
    const int pts = b().cmndPtsLeft;
    QTest::mouseClick(Captioned(*w, "Advance"), Qt::LeftButton);
    EXPECT_LT(b().cmndPtsLeft, pts);
    const QString path = folder->dir.filePath("saved games/after.cgme");
    w->chooseFile = [&](FileChoice) { return path; };
    w->menus().saveGame->trigger();
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(w->close());
}

TEST_F(MainWindowTest, TheLogStandsBesideTheMapAndKeepsTheWholeBattle)
{
    BeginNewGame("cowpens.btl", "rbSide2");
    LogDock* dock = w->logDock();
    ASSERT_TRUE(dock->isVisible());
    // Beside the map, never over it or over the buttons.
    const QRect map(w->mapView()->mapTo(w.get(), QPoint(0, 0)), w->mapView()->size());
    const QRect panel(w->commandPanel()->mapTo(w.get(), QPoint(0, 0)), w->commandPanel()->size());
    const QRect log(dock->mapTo(w.get(), QPoint(0, 0)), dock->size());
    EXPECT_FALSE(log.intersects(map));
    EXPECT_FALSE(log.intersects(panel));

    // The computer's segment stays readable in "Battle Log" once the player's begins.
    QTest::mouseClick(Button("SB_ENDTURN"), Qt::LeftButton);
    ASSERT_EQ(b().activeSide, 1);
    const QString computerTurn = QString::fromStdString(b().sideName[2] + " Turn ");
    bool inSegmentLog = false;
    for (const QString& l : dock->Lines())
        inSegmentLog |= l.startsWith(computerTurn);
    EXPECT_FALSE(inSegmentLog);
    bool inBattleLog = false;
    for (const QString& l : w->battleLogLines())
        inBattleLog |= l.startsWith(computerTurn);
    EXPECT_TRUE(inBattleLog);
    w->menus().battleLog->trigger();
    auto* memo = w->findChild<QPlainTextEdit*>("memBattleLog");
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->isVisible());
    EXPECT_TRUE(memo->toPlainText().contains(computerTurn));
    memo->window()->close();

    // Clicking the log leaves the keyboard with the window: Ctrl+L still works.
    QTest::mouseClick(dock->findChild<QPlainTextEdit*>("memSegmentLog")->viewport(), Qt::LeftButton);
    EXPECT_EQ(dock->findChild<QPlainTextEdit*>("memSegmentLog")->focusPolicy(), Qt::NoFocus);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QTest::keySequence(w->windowHandle(), QKeySequence(Qt::CTRL | Qt::Key_L));
    EXPECT_FALSE(dock->isVisible());
    QTest::keySequence(w->windowHandle(), QKeySequence(Qt::CTRL | Qt::Key_L));
    EXPECT_TRUE(dock->isVisible());
}

TEST_F(MainWindowTest, AtItsSmallestSizeEveryControlStaysWhole)
{
    // The largest battle that comes with the game (20 x 12 cells).
    BeginNewGame("brandywine.btl", "rbNeither");
    ASSERT_GE(b().mapCols * b().mapRows, 240);
    for (QSize asked : {QSize(640, 480), QSize(900, 640), QSize(300, 200)}) {
        w->resize(asked);
        QApplication::processEvents();
        SCOPED_TRACE(QString("%1x%2").arg(w->width()).arg(w->height()).toStdString());
        EXPECT_GE(w->mapView()->width(), 640);
        EXPECT_GE(w->mapView()->height(), 440);
        // Cells big enough for a unit to be told from its neighbours.
        EXPECT_GE(b().display.viewCellW, 35);
        std::vector<QRect> seen;
        for (QToolButton* btn : w->commandPanel()->findChildren<QToolButton*>()) {
            if (!btn->isVisible())
                continue;
            const QRect r(btn->mapTo(w.get(), QPoint(0, 0)), btn->size());
            EXPECT_TRUE(w->rect().contains(r)) << btn->objectName().toStdString();
            EXPECT_LE(btn->fontMetrics().horizontalAdvance(btn->text()) + 6, btn->width())
                << btn->objectName().toStdString();
            for (const QRect& o : seen)
                EXPECT_FALSE(o.intersects(r)) << btn->objectName().toStdString();
            seen.push_back(r);
        }
    }
}

TEST_F(MainWindowTest, AfterAnAttackThePanelShowsTheSelectedUnitUntilTheMouseMoves)
{
    BeginNewGame("cowpens.btl", "rbNeither");
    BattleState& s = b();
    s.dice = &dice;
    int attacker = -1, defender = -1;
    for (int u = 0; u < s.units.size() && attacker < 0; ++u)
        if (s.units[u].side == s.activeSide && s.units[u].status > 0 && s.units[u].unitType != Artillery)
            attacker = u;
    for (int u = 0; u < s.units.size() && defender < 0; ++u)
        if (s.units[u].side != s.activeSide && s.units[u].status > 0)
            defender = u;
    ASSERT_GE(attacker, 0);
    ASSERT_GE(defender, 0);
    // Side by side on the same row.
    const int row = 4, col = 7;
    Place(attacker, row * s.mapCols + col);
    Place(defender, row * s.mapCols + col + 1);
    s.cmndPtsLeft = 5;
    ClearCellMarks(s);
    ComputeZonesOfControl(s);
    Click(s.units[attacker].hex);
    ASSERT_EQ(s.selUnit, attacker);
    const int target = s.units[defender].hex;
    ASSERT_TRUE(s.cells[target].ccTarget);
    QTest::mouseMove(w->mapView(), CellPoint(target));
    Click(target, Qt::RightButton);
    ASSERT_EQ(s.units[attacker].hasAttacked, 1);
    ASSERT_EQ(s.selUnit, attacker);
    EXPECT_EQ(w->findChild<QLabel*>("UNam")->text(), GameText(UnitPanelTexts(s, attacker).name));
    // The next move over the defender shows it.
    QTest::mouseMove(w->mapView(), CellPoint(target) + QPoint(1, 1));
    if (s.cells[target].unit >= 0) {
        EXPECT_EQ(w->findChild<QLabel*>("UNam")->text(), GameText(UnitPanelTexts(s, s.cells[target].unit).name));
    }
}

} // namespace
} // namespace cb::test
