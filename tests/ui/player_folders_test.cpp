// The game installed in a tree it never writes: the window starts from the
// installed data, the Battle Builder's and the game's save dialogs start in
// the player's folders under XDG_DATA_HOME, the files land there, "Begin New
// Game" lists the installed battles with the player's own, and nothing is
// written into the installed tree. The Prefs menu's choices survive a restart.

#include "game/data_paths.h"
#include "ui/dialogs/new_game_dialog.h"
#include "ui/main_window.h"
#include "ui/prefs.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace cb::test {
namespace {

const QString kGameDir = QStringLiteral(CB_GAME_DIR);

bool HaveContent() { return QFileInfo::exists(kGameDir + "/scenarios/cowpens.btl"); }

// prefix/bin (no program folder) and prefix/share/corvane-battles with the
// game's data linked in, as `cmake --install` lays them out.
struct InstalledTree {
    QTemporaryDir tmp;
    QString exeDir, dataDir, xdgData;
    InstalledTree()
    {
        exeDir = tmp.filePath("prefix/bin");
        dataDir = tmp.filePath("prefix/share/corvane-battles");
        xdgData = tmp.filePath("xdg-data");
        QDir().mkpath(exeDir);
        QDir().mkpath(dataDir);
        for (const char* sub : {"scenarios", "symbol sets", "sys images", "icons", "sounds"})
            QFile::link(kGameDir + "/" + sub, dataDir + "/" + sub);
    }
    GameFolders Folders() const
    {
        const std::string xdg = xdgData.toStdString();
        // As root the tree could be written; the layout alone keeps the game out of it.
        return FindGameFolders(
            exeDir.toStdString(),
            [xdg](const char* name) -> const char* { return std::string(name) == "XDG_DATA_HOME" ? xdg.c_str() : nullptr; },
            [](const std::string&) { return true; });
    }
    // Every entry below the installed data, following the links into the game's folders.
    QStringList Listing() const
    {
        QStringList out;
        QDirIterator it(dataDir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                        QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (it.hasNext())
            out << it.next();
        out.sort();
        return out;
    }
};

// Answers the next file dialog with `name`, noting the folder it showed first
// and the places in its side bar.
void AnswerFileDialog(const QString& name, QString& shownDir, QStringList* places = nullptr)
{
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, name, &shownDir, places] {
        QFileDialog* d = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<QFileDialog*>(top); f && f->isVisible())
                d = f;
        if (!d)
            return;
        poll->stop();
        poll->deleteLater();
        shownDir = d->directory().absolutePath();
        if (places)
            for (const QUrl& u : d->sidebarUrls())
                *places << u.toLocalFile();
        // Typed as a player would: selectFile() leaves a focused name field alone.
        auto* edit = d->findChild<QLineEdit*>("fileNameEdit");
        if (edit)
            edit->setText(name);
        QMetaObject::invokeMethod(d, "accept");
        if (d->isVisible()) // never wait for ever: the test fails on the missing file
            QMetaObject::invokeMethod(d, "reject");
    });
    poll->start();
}

TEST(PlayerFolders, AnInstalledGameSavesGamesAndBattlesInThePlayersFolder)
{
    if (!HaveContent())
        GTEST_SKIP() << "no program folder in " << kGameDir.toStdString();
    InstalledTree tree;
    const GameFolders f = tree.Folders();
    ASSERT_TRUE(f.installed);
    EXPECT_EQ(QDir(QString::fromStdString(f.dataDir)).canonicalPath().toStdString(),
              QDir(tree.dataDir).canonicalPath().toStdString());
    const QString user = tree.xdgData + "/corvane-battles/";
    ASSERT_EQ(f.userDir, user.toStdString());
    const QStringList before = tree.Listing();

    WindowOptions opt;
    opt.audio = false;
    opt.userDir = QString::fromStdString(f.userDir);
    MainWindow w(QString::fromStdString(f.dataDir), opt);
    w.host().instantPauses = true;
    w.host().skipModalWindows = true;
    w.host().answerQuestion = [](const std::string&) { return 7; }; // "No"
    w.resize(1100, 760);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.StartupFinished(); }));
    EXPECT_GT(w.battle().terrainSet.symCount(), 0); // the installed sets were read

    // The Battle Builder opens an installed battle; saving it may not replace
    // the installed file, so the save dialog asks, starting in the player's folder.
    w.chooseFile = [&](FileChoice) { return tree.dataDir + "/scenarios/cowpens.btl"; };
    ASSERT_TRUE(w.OpenBattle());
    w.chooseFile = nullptr;
    QString shown;
    QStringList places;
    AnswerFileDialog("my ford", shown, &places);
    ASSERT_TRUE(w.SaveBattle());
    EXPECT_EQ((shown + "/").toStdString(), (user + "scenarios/").toStdString());
    // The side bar offers the player's folder, not the installed one it may not write.
    EXPECT_TRUE(places.contains(user + "scenarios"));
    EXPECT_FALSE(places.contains(tree.dataDir + "/scenarios"));
    EXPECT_TRUE(QFileInfo::exists(user + "scenarios/my ford.btl"));
    EXPECT_EQ(w.battle().battlePath, (user + "scenarios/my ford.btl").toStdString());

    // "Begin New Game" lists the installed battles and the player's own.
    bool listed = false;
    QTimer::singleShot(0, [&] {
        TNewGame* d = w.newGameDialog();
        const std::vector<std::string>& files = d->BattleFiles();
        const auto at = [&](const QString& path) {
            return std::find(files.begin(), files.end(), path.toStdString()) - files.begin();
        };
        const auto cowpens = at(tree.dataDir + "/scenarios/cowpens.btl");
        listed = cowpens < static_cast<long>(files.size()) &&
                 at(user + "scenarios/my ford.btl") < static_cast<long>(files.size());
        d->findChild<QListWidget*>()->setCurrentRow(static_cast<int>(cowpens));
        QRadioButton* rb = d->findChild<QRadioButton*>("rbSide2");
        QTest::mouseClick(rb, Qt::LeftButton, {}, QPoint(6, rb->height() / 2));
        d->findChild<QPushButton*>("btnBegin")->click();
    });
    w.menus().newGame->trigger();
    EXPECT_TRUE(listed);
    ASSERT_EQ(w.battle().opMode, "GAME");

    // The game is saved in the player's folder and listed among the recent games.
    places.clear();
    AnswerFileDialog("first game", shown, &places);
    ASSERT_TRUE(w.SaveGame());
    EXPECT_EQ((shown + "/").toStdString(), (user + "saved games/").toStdString());
    // Its side bar is its own: the battle dialog's folder does not linger there.
    EXPECT_TRUE(places.contains(user + "saved games"));
    EXPECT_FALSE(places.contains(user + "scenarios"));
    const QString game = user + "saved games/first game.cgme";
    EXPECT_TRUE(QFileInfo::exists(game));
    EXPECT_TRUE(QFileInfo::exists(user + "sys defs/cv_battles.lst"));
    ASSERT_TRUE(w.menus().recent[0]->isVisible());
    EXPECT_EQ(w.menus().recent[0]->data().toString().toStdString(), game.toStdString());
    // ... and opens again from there, its battle found in the installed tree.
    ASSERT_TRUE(w.LoadSavedGame(game));
    EXPECT_EQ(w.battle().battlePath, (tree.dataDir + "/scenarios/cowpens.btl").toStdString());

    w.close(); // "No" to saving
    EXPECT_EQ(tree.Listing().join("\n").toStdString(), before.join("\n").toStdString());
}

TEST(PlayerFolders, PrefsSurviveARestart)
{
    QTemporaryDir tmp;
    // The settings file follows XDG_CONFIG_HOME.
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", tmp.filePath("config").toUtf8());
    const QString file = PrefsFilePath();
    if (old.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", old);
    EXPECT_EQ(file, tmp.filePath("config") + "/corvane-battles/corvane-battles.conf");

    WindowOptions opt;
    opt.audio = false;
    opt.prefsFile = file;
    {
        MainWindow w(kGameDir, opt);
        EXPECT_TRUE(w.menus().speed[0]->isChecked());
        w.menus().speed[3]->trigger(); // "Instant"
        w.menus().grid->trigger();
        w.menus().sound->trigger();
        w.menus().odds->trigger();
        EXPECT_EQ(w.gameSpeed(), GameSpeed::Instant);
    }
    ASSERT_TRUE(QFileInfo::exists(file));
    MainWindow again(kGameDir, opt);
    EXPECT_EQ(again.gameSpeed(), GameSpeed::Instant);
    EXPECT_EQ(again.host().speed, GameSpeed::Instant);
    EXPECT_TRUE(again.menus().speed[3]->isChecked());
    EXPECT_EQ(again.menus().speed[3]->text(), "Instant");
    EXPECT_FALSE(again.battle().display.showGrid);
    EXPECT_EQ(again.menus().grid->text(), "Map OverLay is: Off");
    EXPECT_TRUE(again.battle().display.showMapText);
    EXPECT_EQ(again.menus().sound->text(), "Sound is: Off");
    EXPECT_FALSE(again.OddsShown());
    EXPECT_EQ(again.menus().odds->text(), "Odds Forecast is: Off");
}

} // namespace
} // namespace cb::test
