#pragma once
// The application icon of the desktop menu: a hex of the battle map split
// between the two armies' colours, with crossed sabres over it.

#include <QImage>
#include <QString>

namespace cb::gen {

// The icon drawn at `size` x `size` pixels (transparent around the hex).
QImage AppIcon(int size);

// Writes `DIR/<n>x<n>/apps/corvane-battles.png` for the usual icon sizes.
bool WriteAppIcons(const QString& dir);

} // namespace cb::gen
