#pragma once
// A menu command with its object name (for tests and screen readers) and
// an optional shortcut.

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace cb {

inline QAction* MenuItem(QMenu* menu, const QString& caption, const char* name, const QKeySequence& key = {})
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    if (!key.isEmpty())
        a->setShortcut(key);
    return a;
}

} // namespace cb
