// A game over the network between two windows in one process, over the
// loopback: the new-game dialog's "Network Host" waits for a player, "Join
// Network Game" joins, each window plays its own army (with "AI Assistant")
// and shows the other's orders, a message goes across, the joiner's
// connection drops and is taken up again, and both end with the same game.

#include "game/state_hash.h"
#include "map/sight.h"
#include "net/net_session.h"
#include "ui/dialogs/new_game_dialog.h"
#include "ui/command_panel.h"
#include "ui/main_window.h"
#include "player_window_fixture.h"
#include "new_game_fixture.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace cb::test {
namespace {

const QString kGameDir = QStringLiteral(CB_GAME_DIR);

struct Player : PlayerWindow {
    Player() : PlayerWindow(kGameDir) {}
    bool Playing() const { return w->netSession() && w->netSession()->phase() == NetSession::Phase::Playing; }
    bool Over() const { return w->battle().gameStatus == GameStatus::Over; }
};

TEST(NetworkGame, TwoWindowsPlayABattleOverTheLoopback)
{
    if (!QFileInfo::exists(kGameDir + "/scenarios/drill field.btl"))
        GTEST_SKIP() << "no battles in " << kGameDir.toStdString();
    Player host, joiner;

    // The host begins Drill Field as "Network Host", commanding side 2, on
    // a port of its own choosing.
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    QTimer::singleShot(0, [&] {
        TNewGame* d = host.w->newGameDialog();
        ASSERT_TRUE(ChooseBattle(*d, "drill field.btl"));
        auto* net = d->findChild<QGroupBox*>("gbNetwork");
        ASSERT_TRUE(net && net->isVisible());
        net->setChecked(true);
        d->findChild<QComboBox*>("cbNetSide")->setCurrentIndex(1);
        d->findChild<QSpinBox*>("spNetPort")->setValue(port);
        d->findChild<QPushButton*>("btnBegin")->click();
    });
    host.w->menus().newGame->trigger();
    ASSERT_TRUE(host.w->netSession());
    EXPECT_EQ(host.w->netSession()->phase(), NetSession::Phase::Listening);
    EXPECT_EQ(host.w->netSession()->port(), port);
    EXPECT_EQ(host.w->battle().computerSide, 3);
    // Nothing may be ordered before the other player is there.
    EXPECT_FALSE(host.Button("SB_ENDTURN")->isEnabled());

    // The joiner asks for the host's address and port and joins.
    joiner.w->askJoin = [&](QString& address, int& p) {
        address = "127.0.0.1";
        p = port;
        return true;
    };
    joiner.w->menus().joinNetwork->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.Playing() && joiner.Playing(); }, 30000));
    EXPECT_EQ(joiner.w->netSession()->mySide(), 1);
    EXPECT_EQ(joiner.w->battle().battleName, host.w->battle().battleName);
    EXPECT_EQ(joiner.w->battle().opMode, "GAME");
    EXPECT_EQ(GameStateHash(joiner.w->battle()), GameStateHash(host.w->battle()));

    // A message goes across.
    auto* chat = joiner.w->findChild<QLineEdit*>("edChat");
    ASSERT_TRUE(chat && chat->isVisible());
    QTest::keyClicks(chat, "Good luck");
    QTest::keyClick(chat, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.w->commandPanel()->InfoLine().contains("Good luck"); }, 10000));

    // Each plays its own segments; the one waiting can give no order.
    bool dropped = false;
    // Once, the joiner's game comes apart from the host's: play stops, the
    // joiner is asked, goes on from the host's game, and play goes on.
    bool apart = false;
    QString asked;
    joiner.w->host().answerQuestion = [&](const std::string& text) {
        asked = QString::fromStdString(text);
        return 1; // "Continue From Host's Game"
    };
    for (int round = 0; round < 200 && !(host.Over() && joiner.Over()); ++round) {
        Player* mover = nullptr;
        for (Player* p : {&host, &joiner})
            if (p->Playing() && p->w->netSession()->MayGiveOrders() && !p->w->battle().busy() && !p->Over())
                mover = p;
        if (!mover) {
            QTest::qWait(20);
            continue;
        }
        Player* other = mover == &host ? &joiner : &host;
        EXPECT_FALSE(other->Button("SB_ENDTURN")->isEnabled());
        EXPECT_EQ(ViewingSide(mover->w->battle()), mover->w->battle().fogOfWar || mover->w->battle().visibility
                                                        ? mover->w->netSession()->mySide()
                                                        : 0);
        mover->Button("SB_AIASSIST")->click();
        mover->Button("SB_ENDTURN")->click();
        // Once, the joiner's connection drops as its orders leave; it joins
        // again by itself and the game goes on where it was.
        if (!dropped && mover == &joiner && joiner.w->battle().turn >= 3) {
            dropped = true;
            joiner.w->netSession()->Drop();
            ASSERT_TRUE(QTest::qWaitFor([&] { return host.Playing() && joiner.Playing(); }, 30000));
        } else if (!apart && mover == &host && host.w->battle().turn >= 5) {
            apart = true;
            for (unit_struct& u : joiner.w->battle().units)
                u.morale = u.morale > 1 ? u.morale - 1 : u.morale + 1;
        }
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.Over() && joiner.Over(); }, 30000));
    EXPECT_TRUE(dropped);
    EXPECT_TRUE(apart);
    EXPECT_TRUE(asked.contains("You may go on from the host's game")) << asked.toStdString();
    EXPECT_EQ(PlayStateHash(host.w->battle()), PlayStateHash(joiner.w->battle()));
    EXPECT_EQ(host.w->battle().record.entries.size(), joiner.w->battle().record.entries.size());
    host.w->close();
    joiner.w->close();
}

} // namespace
} // namespace cb::test
