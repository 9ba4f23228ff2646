#pragma once
// Small helpers the unit and map text windows share: a control named for
// tests and for the screen reader at once, and a flag held for a scope.

#include "game/flag_guard.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPushButton>
#include <QString>

namespace cb {

// Gives `w` its object name and its accessible name (the caption a screen reader reads).
template <class W>
W* Named(W* w, const char* objectName, const QString& accessible)
{
    w->setObjectName(objectName);
    w->setAccessibleName(accessible);
    return w;
}

// Gives every menu under `root` its title (without the shortcut marks) as
// the name a screen reader reads; a menu without a title is named `fallback`.
inline void NameMenus(QWidget* root, const QString& fallback = QString())
{
    for (QMenu* m : root->findChildren<QMenu*>()) {
        QString title = m->title();
        title.remove('&');
        if (title.isEmpty())
            title = fallback;
        m->setAccessibleName(title);
        m->setWindowTitle(title);
    }
}

// "OK" and "Cancel" for a dialog, named for tests and the screen reader, that
// accept and reject it.
inline QDialogButtonBox* OkCancelButtons(QDialog* d)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
    Named(buttons->button(QDialogButtonBox::Ok), "OK", "OK");
    Named(buttons->button(QDialogButtonBox::Cancel), "Cancel", "Cancel");
    QObject::connect(buttons, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return buttons;
}

} // namespace cb
