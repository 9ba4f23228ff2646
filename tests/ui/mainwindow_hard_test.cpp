// A Hard computer in the window: while it weighs its plans the window stays
// live (a timer fires, the information line tells how far it has come), a
// close asked for meanwhile waits for the segment's end and still asks to
// save, and the game bar names the computer.

#include "main_window_fixture.h"

#include "ai/ai_hard.h"
#include "ai/ai_skill.h"

#include <QComboBox>

namespace cb::test {
namespace {

TEST_F(MainWindowTest, TheWindowStaysLiveWhileHardThinks)
{
    // Hard weighs on two threads here, so the window's thread only waits.
    const HardEffort before = DefaultHardEffort();
    SetDefaultHardEffort(HardEffort{4, 2});
    int ticks = 0;
    int thinkingTicks = 0;
    bool closeRefused = false;
    QTimer timer;
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        if (!w->commandPanel()->InfoLine().startsWith("The computer is thinking..."))
            return;
        ++thinkingTicks;
        // A close asked for while it thinks waits for the end of its segment.
        if (thinkingTicks == 1)
            closeRefused = !w->close();
    });
    timer.start();
    // Cowpens: the British move first; the computer commands them at Hard.
    QTimer::singleShot(0, [this] {
        TNewGame* d = w->newGameDialog();
        const auto& files = d->BattleFiles();
        for (std::size_t i = 0; i < files.size(); ++i)
            if (QFileInfo(QString::fromStdString(files[i])).fileName() == "cowpens.btl")
                d->findChild<QListWidget*>("lbBattles")->setCurrentRow(static_cast<int>(i));
        QRadioButton* rb = d->findChild<QRadioButton*>("rbSide2");
        QTest::mouseClick(rb, Qt::LeftButton, {}, QPoint(6, rb->height() / 2));
        auto* skill = d->findChild<QComboBox*>("cbSkill");
        skill->setCurrentIndex(skill->findText("Hard"));
        d->findChild<QPushButton*>("btnBegin")->click();
    });
    w->menus().newGame->trigger();
    SetDefaultHardEffort(before);
    ASSERT_EQ(b().opMode, "GAME");
    EXPECT_EQ(SideSkill(b(), 2), Skill::Hard);
    EXPECT_GT(thinkingTicks, 0) << "no timer fired while the computer thought (" << ticks << " in all)";
    EXPECT_TRUE(closeRefused);
    EXPECT_EQ(w->gameBar()->computerText(), "Computer: Tarleton's Legion, Hard, " +
                                                QString::fromStdString(StyleName(b(), 2)));
    // The close asked for was carried out once the player's segment had
    // begun, and asked to save like any other.
    QTRY_VERIFY(!w->isVisible());
    EXPECT_EQ(questions, (std::vector<std::string>{"Save game in progress?"}));
}

} // namespace
} // namespace cb::test
