#pragma once
// The open and save dialogs of the game's files. They start in the player's
// folder of that kind of file (data_paths.h) and offer the installed folder
// beside it, and a save never goes into the game's installed data.

#include <QString>

#include <string>

class QWidget;

namespace cb {

struct BattleState;

// Asks for a file to open; empty when cancelled. `folder` is one of the
// game's folders ("scenarios", "saved games", "symbol sets"). `current`, the
// file of that kind open now (may be empty), is offered.
QString AskOpenFile(QWidget* parent, const BattleState& b, const QString& title, const char* folder,
                    const QString& filter, const std::string& current = {});
// Asks for a file to save, offering the file name `suggested` (may be
// empty); `ext` (".btl") is added to a name without one. A file inside the
// installed data is refused with a message. Empty when cancelled or refused.
QString AskSaveFile(QWidget* parent, const BattleState& b, const QString& title, const char* folder,
                    const QString& filter, const QString& ext, const QString& suggested = {});

// The file name a save offers: the name of the file the battle (or game)
// came from, else `title` made a file name (characters no file system takes
// dropped) with `ext` added; empty when there is nothing to offer.
QString SuggestedFileName(const std::string& path, const QString& title, const QString& ext);

} // namespace cb
