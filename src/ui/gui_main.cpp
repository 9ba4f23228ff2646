#include "ui/gui_main.h"

#include "ui/main_window.h"
#include "ui/style/dark_style.h"

#include <QApplication>

namespace cb {

int RunGui(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Corvane Battles");
    ApplyDarkStyle(app);
    WindowOptions opt;
    // CB_NO_SOUND=1 keeps the audio device closed (servers, screenshots).
    opt.audio = qEnvironmentVariableIntValue("CB_NO_SOUND") == 0;
    MainWindow w(QCoreApplication::applicationDirPath(), opt);
    w.show();
    return app.exec();
}

} // namespace cb
