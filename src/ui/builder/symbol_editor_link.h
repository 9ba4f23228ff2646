#pragma once
// The Battle Builder's "Symbol Editor" command: the editor is made once, on
// first use, as a tool window over the main window, and every save puts the
// set's new pictures on the battle map.

namespace cb {

class MainWindow;

void InstallSymbolEditor(MainWindow& main);

} // namespace cb
