#include "ui/gui_main.h"

#include "ui/first_paint_exit.h"
#include "ui/main_window.h"
#include "ui/safe_application.h"
#include "ui/style/dark_style.h"

#include <QApplication>

namespace cb {

int RunGui(int argc, char** argv)
{
    SafeApplication app(argc, argv);
    QApplication::setApplicationName("Corvane Battles");
    ApplyDarkStyle(app);
    WindowOptions opt;
    // CB_NO_SOUND=1 keeps the audio device closed (servers, screenshots).
    opt.audio = qEnvironmentVariableIntValue("CB_NO_SOUND") == 0;
    MainWindow w(QCoreApplication::applicationDirPath(), opt);
    // CB_EXIT_AFTER_FIRST_PAINT=1 quits right after the window's first paint:
    // start-up timing only (see bench/ui/empty_window_main.cpp).
    if (qEnvironmentVariableIntValue("CB_EXIT_AFTER_FIRST_PAINT") != 0)
        InstallExitAfterFirstPaint(w);
    w.show();
    return app.exec();
}

} // namespace cb
