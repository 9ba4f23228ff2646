#pragma once
// Picking a shipped battle in the new-game dialog, as a player clicks it in
// the list.

#include "ui/dialogs/new_game_dialog.h"

#include <QListWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace cb::test {

// Selects the battle whose file is `fileName` (e.g. "drill field.btl");
// false when the dialog does not list it.
inline bool ChooseBattle(TNewGame& d, const std::string& fileName)
{
    const std::vector<std::string>& files = d.BattleFiles();
    const auto found = std::find_if(files.begin(), files.end(), [&](const std::string& f) {
        return f.size() >= fileName.size() + 1 && f.compare(f.size() - fileName.size(), fileName.size(), fileName) == 0 &&
               (f[f.size() - fileName.size() - 1] == '/' || f[f.size() - fileName.size() - 1] == '\\');
    });
    if (found == files.end())
        return false;
    d.findChild<QListWidget*>()->setCurrentRow(static_cast<int>(found - files.begin()));
    return true;
}

} // namespace cb::test
