#pragma once
// Start-up timing: leave the event loop as soon as a window has painted for
// the first time. The game turns it on with CB_EXIT_AFTER_FIRST_PAINT=1 and
// the empty comparison window in bench/ui always; both then run from process
// start to exit exactly as far as "the first painted window", so the two can
// be timed the same way from outside. Without the variable nothing is
// installed and the game runs as usual.

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

namespace cb {

class ExitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Queued: the whole window (children included) is painted and
            // flushed to the screen in this same pass; quit once it is done.
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, e);
    }

private:
    bool seen_ = false;
};

// Watches `w` (a top-level window) for its first paint.
inline void InstallExitAfterFirstPaint(QWidget& w)
{
    w.installEventFilter(new ExitAfterFirstPaint(&w));
}

} // namespace cb
