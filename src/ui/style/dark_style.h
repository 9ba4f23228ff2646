#pragma once
// The game's look: the Fusion style with a dark palette (slate panels, light
// text, a muted blue highlight).

class QApplication;

namespace cb {

void ApplyDarkStyle(QApplication& app);

} // namespace cb
