#include "ui/gui_main.h"

#include "game/data_paths.h"
#include "ui/first_paint_exit.h"
#include "ui/main_window.h"
#include "ui/prefs.h"
#include "ui/safe_application.h"
#include "ui/style/dark_style.h"

#include <QApplication>
#include <QTimer>

#include <fontconfig/fontconfig.h>

#include <thread>

namespace cb {

int RunGui(int argc, char** argv)
{
    // The font configuration (a few hundred XML files read and parsed) is
    // loaded on a second thread while the application connects to the
    // display; the window's first text then finds it ready.
    std::thread fonts([] { FcInit(); });
    SafeApplication app(argc, argv);
    fonts.join();
    QApplication::setApplicationName("Corvane Battles");
    // Ties the window to the desktop entry (task bars, Wayland).
    QGuiApplication::setDesktopFileName("net.corvane.battles");
    ApplyDarkStyle(app);
    WindowOptions opt;
    // CB_NO_SOUND=1 keeps the audio device closed (servers, screenshots).
    opt.audio = qEnvironmentVariableIntValue("CB_NO_SOUND") == 0;
    // The data beside the executable or in the installed tree; the player's
    // files in the player's folder whenever the data folder is not theirs.
    const GameFolders folders = FindGameFolders(QCoreApplication::applicationDirPath().toStdString());
    opt.userDir = QString::fromStdString(folders.userDir);
    opt.prefsFile = PrefsFilePath();
    MainWindow w(QString::fromStdString(folders.dataDir), opt);
    // CB_EXIT_AFTER_FIRST_PAINT=1 quits right after the window's first paint:
    // start-up timing only (see bench/ui/empty_window_main.cpp).
    if (qEnvironmentVariableIntValue("CB_EXIT_AFTER_FIRST_PAINT") != 0)
        InstallExitAfterFirstPaint(w);
    w.show();
    // "corvane-battles GAME.cgme" (or the desktop handing it a file) opens
    // that saved game once the window is up.
    const QStringList args = QCoreApplication::arguments();
    // "--test-play BATTLE.btl" (the Builder's "Test Play"): a game of that battle at once.
    const qsizetype test = args.indexOf(QStringLiteral("--test-play"));
    if (test > 0 && test + 1 < args.size()) {
        const QString file = args[test + 1];
        QTimer::singleShot(0, &w, [&w, file] { w.PlayBattleAtStart(file); });
        return app.exec();
    }
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i].startsWith(QLatin1Char('-')))
            continue;
        const QString file = args[i];
        QTimer::singleShot(0, &w, [&w, file] { w.OpenGameAtStart(file); });
        break;
    }
    return app.exec();
}

} // namespace cb
