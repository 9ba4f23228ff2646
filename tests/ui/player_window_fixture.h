#pragma once
// A player's own game window for the tests of games between two windows (by
// e-mail, over the network): a folder of the player's own, instant play,
// no modal windows, and the messages it would have shown kept.

#include "ui/main_window.h"

#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace cb::test {

struct PlayerWindow {
    QTemporaryDir dir;
    std::unique_ptr<MainWindow> w;
    std::vector<std::string> messages;

    explicit PlayerWindow(const QString& gameDir)
    {
        w = std::make_unique<MainWindow>(gameDir, WindowOptions{false, dir.path()});
        w->host().skipModalWindows = true;
        w->host().instantPauses = true;
        w->host().noteMessage = [this](const std::string& text) { messages.push_back(text); };
        w->SetGameSpeed(GameSpeed::Instant);
        w->resize(900, 640);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->StartupFinished(); }));
    }
    QToolButton* Button(const char* name) { return w->findChild<QToolButton*>(name); }
};

} // namespace cb::test
