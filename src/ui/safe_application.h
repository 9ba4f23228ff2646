#pragma once
// The game's application object. A table index out of range or another
// failure inside one event handler must not end the whole game: the handler's
// action stops, the player is told, and the window goes on.

#include <QApplication>

namespace cb {

class SafeApplication : public QApplication {
public:
    SafeApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace cb
