#pragma once
// The pictures of `sys images` (area and army icons, captures images, the
// palette, parchment, start picture, animation strips) and the battle and
// group icons of `icons`.

#include <QString>

namespace cb::gen {

bool WriteSystemPictures(const QString& gameDir);

} // namespace cb::gen
