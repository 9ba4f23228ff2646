// The yardstick for the game's start-up time: an empty Qt main window of the
// game window's size that leaves as soon as it has painted for the first
// time. Time it and `CB_EXIT_AFTER_FIRST_PAINT=1 corvane-battles` the same
// way (e.g. hyperfine) to compare the two; see docs/performance.md.

#include "ui/first_paint_exit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle("Empty");
    // The game window's start size.
    QSize want(1280, 860);
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QSize avail = s->availableSize();
        want = want.boundedTo(QSize(avail.width() * 95 / 100, avail.height() * 92 / 100));
    }
    w.resize(want);
    cb::InstallExitAfterFirstPaint(w);
    w.show();
    return app.exec();
}
