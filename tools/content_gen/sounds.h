#pragma once
// The sounds of the game, synthesised as 16-bit mono PCM wave files.

#include <QString>

namespace cb::gen {

bool WriteSounds(const QString& folder);

} // namespace cb::gen
