#pragma once
// The designer's aids of the Battle Builder: "Check Battle" and "Balance
// Check..." in the "Battle Builder" menu, and the problem count after
// "Save Battle".

#include <QString>

namespace cb {

class MainWindow;
struct BattleState;

// Connects the two menu items to their windows (made when first asked for).
void InstallDesignerAids(MainWindow& w);

// Closes both windows (a battle was opened, created or begun as a game: they
// showed the battle that was open before); games still running are called off.
void CloseDesignerAids(MainWindow& w);

// The information line after a battle was saved: "Battle Saved", followed by
// how many problems "Check Battle" finds when it finds any.
QString SavedBattleInfo(const BattleState& b);

// Centres the map on a cell and selects it.
void ShowCellOnMap(MainWindow& w, int cell);

} // namespace cb
