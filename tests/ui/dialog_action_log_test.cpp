// The action log: its lines, showing and hiding, and the countdown after the
// computer's segment.

#include "dialog_fixtures.h"

#include "ui/dialogs/action_log.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace cb::test {
namespace {

// Each test gets a fresh log built on a main window that is already shown at a fixed size and
// position.
struct ActionLogTest : testing::Test {
    QWidget mainWindow;
    TActionLog* log = nullptr;
    void SetUp() override
    {
        mainWindow.setGeometry(100, 100, 1000, 600);
        mainWindow.show();
        log = new TActionLog(&mainWindow);
        // With 10 ms ticks, the five-second countdown (five ticks) ends in about 50 ms, so the
        // tests don't wait for real seconds.
        log->SetTickInterval(10);
    }
    // The label and the button exist only for the countdown, so the tests reach them by object
    // name.
    QLabel* Label() { return log->findChild<QLabel*>("lblADV"); }
    QPushButton* Button() { return log->findChild<QPushButton*>("btnADV"); }
};

TEST_F(ActionLogTest, CollectsLinesAndTogglesWithoutLosingThem)
{
    log->PlaceAndShow(true);
    log->AddLine("Continental Army Turn 1");
    log->AddLine("");
    log->AddLine("Close Combat...");
    EXPECT_EQ(log->Lines(), QStringList({"Continental Army Turn 1", "Close Combat..."}));
    EXPECT_TRUE(log->isVisible());
    EXPECT_EQ(log->windowTitle(), "ActionLog");

    // Hiding and showing keeps the collected lines; only the later PlaceAndShow(true) empties
    // them.
    log->ToggleLog();
    EXPECT_FALSE(log->isVisible());
    log->ToggleLog();
    EXPECT_TRUE(log->isVisible());
    EXPECT_EQ(log->Lines().size(), 2);
    log->PlaceAndShow(true);
    EXPECT_TRUE(log->Lines().isEmpty());
}

TEST_F(ActionLogTest, CountdownEndsByItselfSignalsAndRestoresTheLog)
{
    log->PlaceAndShow(true);
    EXPECT_EQ(log->findChild<QTimer*>("TrnTimer")->interval(), 10);
    QSignalSpy finished(log, &TActionLog::countdownFinished);
    QString firstLabel;
    bool modal = false;
    // StartCountdown blocks in a modal loop, so the first label and the modality can only be read
    // from inside that loop.
    WhileModal([&] {
        firstLabel = Label()->text();
        modal = QApplication::activeModalWidget() == log && Button()->isVisible();
    });
    // Nothing clicks here, so this call returns only after the count runs out by itself.
    log->StartCountdown();

    EXPECT_EQ(firstLabel, "Advancing AI Turn in 5 Sec(s)...");
    EXPECT_TRUE(modal);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(log->CountingDown());
    EXPECT_TRUE(Label()->isHidden());
    EXPECT_TRUE(Button()->isHidden());
    EXPECT_TRUE(log->isVisible()); // it was shown before the countdown
    EXPECT_FALSE(log->isModal());

    // The log's visibility before the countdown decides its visibility after it, and the signal
    // fires either way.
    log->hide();
    log->StartCountdown();
    EXPECT_EQ(finished.count(), 2);
    EXPECT_FALSE(log->isVisible()); // hidden before, hidden after
}

TEST_F(ActionLogTest, AClickOnTheLogHoldsTheCountUntilAdvanceTrn)
{
    QString held;
    bool stillCounting = false;
    WhileModal([&] {
        // A click on the text area holds the count, so it never runs out on its own.
        QTest::mouseClick(log->findChild<QPlainTextEdit*>("memLog")->viewport(), Qt::LeftButton);
        QTest::qWait(150); // far longer than five ticks
        held = Label()->text();
        stillCounting = log->CountingDown() && log->isVisible();
        // Only the button ends the hold, which lets StartCountdown return and emit the signal
        // once.
        Button()->click();
    });
    QSignalSpy finished(log, &TActionLog::countdownFinished);
    log->StartCountdown();
    EXPECT_EQ(held, "Click Advance Turn when ready...");
    EXPECT_TRUE(stillCounting);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(log->CountingDown());
}

TEST_F(ActionLogTest, EscapeOrTheCloseBoxEndsTheCountdownLikeTheButton)
{
    for (bool escape : {true, false}) {
        // A one-minute tick stops the count from ending by itself, so only Escape or close can end
        // it.
        log->SetTickInterval(60000);
        WhileModal([&] {
            if (escape)
                QTest::keyClick(log, Qt::Key_Escape);
            else
                log->close();
        });
        QSignalSpy finished(log, &TActionLog::countdownFinished);
        log->StartCountdown();
        EXPECT_EQ(finished.count(), 1) << escape;
        EXPECT_FALSE(log->findChild<QTimer*>("TrnTimer")->isActive()) << escape;
    }
}

} // namespace
} // namespace cb::test
