// The message at the start of a segment: its texts, and that it never waits
// for the player.

#include "dialog_fixtures.h"

#include "ui/dialogs/segment_message.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace cb::test {
namespace {

struct SegmentMessageTest : testing::Test {
    TempProgramFolder folder;
    RecordingHost host;
    BattleState b = MakeTestBattle();

    void SetUp() override
    {
        b.host = &host;
        b.baseDir = folder.base();
        b.sideName[2] = "Hessians";
        b.activeSide = 2;
        // With turn 17 beyond maxTurns 15, the turn panel is expected to read "Turn: 15/15".
        b.turn = 17; // past the last turn: shown as the last
        b.maxTurns = 15;
        // Captures are indexed by side, and side 2 is active, so the panel shows 2 achieved of 6
        // needed.
        b.capturesAchieved = {0, 1, 2};
        b.capturesNeeded = {0, 5, 6};
    }
    QString Text(TTrnMes& m, const char* name) { return m.findChild<QLabel*>(name)->text(); }
};

TEST_F(SegmentMessageTest, ShowsTheSegmentAndClosesItselfAfterItsDelay)
{
    TTrnMes msg(b);
    EXPECT_EQ(msg.findChild<QTimer*>("Timer1")->interval(), 2000);
    // The default delay is 2000 ms. Cutting it to 30 ms lets exec return through the timer alone.
    msg.SetCloseDelay(30);

    QElapsedTimer clock;
    clock.start();
    WhileModal([] {}); // only the safety net: nothing closes it but its own timer
    EXPECT_EQ(msg.exec(), QDialog::Accepted);
    // The 4000 ms bound sits far above the 30 ms delay but below anything that would mean the box
    // waited for the player.
    EXPECT_LT(clock.elapsed(), 4000);

    EXPECT_EQ(Text(msg, "Panel2"), "Initiative: Hessians");
    EXPECT_EQ(Text(msg, "Panel3"), "Turn: 15/15");
    EXPECT_EQ(Text(msg, "Panel4"), "Captures:2/6");
    EXPECT_FALSE(msg.findChild<QLabel*>("imgIcn")->pixmap().isNull()); // no icon files: a plain square
}

TEST_F(SegmentMessageTest, AClickOnTheIconOrAPanelOrAKeyClosesItAtOnce)
{
    // Label names are clicked. For the other targets, a first letter 'E' sends Escape and anything
    // else sends Return.
    for (const char* target : {"imgIcn", "Panel2", "Panel3", "Panel4", "Escape", "Return"}) {
        TTrnMes msg(b);
        // A 60000 ms delay means that closing within 4000 ms can only come from the click or the
        // key.
        msg.SetCloseDelay(60000);
        QElapsedTimer clock;
        clock.start();
        WhileModal([&] {
            if (auto* panel = msg.findChild<QLabel*>(target))
                QTest::mouseClick(panel, Qt::LeftButton);
            else
                QTest::keyClick(&msg, target[0] == 'E' ? Qt::Key_Escape : Qt::Key_Return);
        });
        EXPECT_EQ(msg.exec(), QDialog::Accepted) << target;
        EXPECT_LT(clock.elapsed(), 4000) << target;
        // Closing early must also stop the timer.
        EXPECT_FALSE(msg.findChild<QTimer*>("Timer1")->isActive()) << target;
    }
}

TEST_F(SegmentMessageTest, ShowsTheBattleIconOrTheDefaultOne)
{
    folder.mkdir("icons");
    folder.picture("icons/1776.bmp", Qt::red);
    folder.picture("icons/own.bmp", Qt::blue);
    // own.bmp shows blue. missing.bmp falls back to 1776.bmp, which is red. A name climbing with
    // "..\\" is still expected to show the blue own.bmp.
    for (auto [icon, color] : {std::pair{"own.bmp", QColor(Qt::blue)}, {"missing.bmp", QColor(Qt::red)},
                               {"..\\..\\own.bmp", QColor(Qt::blue)}}) {
        b.battleIcon = icon;
        TTrnMes msg(b);
        // A delay of 0 closes the box as soon as exec runs.
        msg.SetCloseDelay(0);
        WhileModal([] {});
        msg.exec();
        const QImage shown = msg.findChild<QLabel*>("imgIcn")->pixmap().toImage();
        // The pixel at (60, 60) is read as a point inside the shown picture to tell which icon is
        // displayed.
        EXPECT_EQ(shown.pixelColor(60, 60), color) << icon;
    }
}

} // namespace
} // namespace cb::test
