/*
 * Wraps every event delivery in a try block: a thrown exception is written to standard error, a
 * standard one is also shown in a warning box, and the event counts as not handled.
 */
#include "ui/safe_application.h"

#include <QMessageBox>

#include <cstdio>
#include <exception>

namespace cb {

bool SafeApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "corvane-battles: an action stopped: %s\n", e.what());
        // The warning runs its own event loop, where another failure can land back here; the flag
        // stops boxes from stacking.
        static bool showing = false;
        if (!showing) {
            showing = true;
            QMessageBox::warning(nullptr, QStringLiteral("Corvane Battles"),
                                 QStringLiteral("Corvane Battles: an internal error stopped this action.\n%1")
                                     .arg(QString::fromLocal8Bit(e.what())));
            showing = false;
        }
    } catch (...) {
        std::fprintf(stderr, "corvane-battles: an action stopped by an unknown error\n");
    }
    return false;
}

} // namespace cb
