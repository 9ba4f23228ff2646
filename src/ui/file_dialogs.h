#pragma once
// The open and save dialogs of the game's files. They start in the player's
// folder of that kind of file (data_paths.h) and offer the installed folder
// beside it, and a save never goes into the game's installed data.

#include <QString>

class QWidget;

namespace cb {

struct BattleState;

// Asks for a file to open; empty when cancelled. `folder` is one of the
// game's folders ("scenarios", "saved games", "symbol sets").
QString AskOpenFile(QWidget* parent, const BattleState& b, const QString& title, const char* folder,
                    const QString& filter);
// Asks for a file to save; `ext` (".btl") is added to a name without one.
// A file inside the installed data is refused with a message. Empty when
// cancelled or refused.
QString AskSaveFile(QWidget* parent, const BattleState& b, const QString& title, const char* folder,
                    const QString& filter, const QString& ext);

} // namespace cb
