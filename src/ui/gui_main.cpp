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
    MainWindow w(QCoreApplication::applicationDirPath());
    w.show();
    return app.exec();
}

} // namespace cb
