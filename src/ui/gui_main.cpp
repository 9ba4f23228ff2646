// Placeholder window until the main window lands.
#include "ui/gui_main.h"

#include <QApplication>
#include <QLabel>

namespace cb {
int RunGui(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel l("Corvane Battles");
    l.show();
    return app.exec();
}
} // namespace cb
