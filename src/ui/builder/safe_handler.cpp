/*
 * Runs a handler and turns any exception it throws into a report rather than letting it pass into
 * Qt. The error goes to stderr, then to the first MainWindow among the owner and its parents, or
 * to a plain warning box when there is none.
 */
#include "ui/builder/safe_handler.h"

#include "ui/main_window.h"
#include "ui/qt_host.h"

#include <QMessageBox>

#include <cstdio>
#include <exception>
#include <string>

namespace cb {

void RunHandler(QObject* owner, const std::function<void()>& handler)
{
    std::string what;
    try {
        handler();
        return;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "unknown error";
    }
    std::fprintf(stderr, "corvane-battles: an action stopped: %s\n", what.c_str());
    const std::string text = "Corvane Battles: an internal error stopped this action.\n" + what;
    // The main window's messages reach the designer (and the tests' hooks).
    for (QObject* o = owner; o; o = o->parent())
        if (auto* main = qobject_cast<MainWindow*>(o)) {
            main->host().ShowMessage(text, "Corvane Battles", MsgKind::Error);
            return;
        }
    // If owner isn't a widget, the cast gives nullptr and the box has no parent.
    QMessageBox::warning(qobject_cast<QWidget*>(owner), QStringLiteral("Corvane Battles"),
                         QString::fromStdString(text));
}

} // namespace cb
