#pragma once
// The pictures of `sys images` (area and army icons, captures images, the
// palette, parchment, start picture, animation strips) and the battle and
// group icons of `icons`.

#include "symbol_sets_out.h"

#include <QImage>
#include <QString>

namespace cb::gen {

// `mapPicture` is a battle map drawn with the sets, used on the start picture.
bool WriteSystemPictures(const QString& gameDir, const QImage& mapPicture);

// A sheet of parchment, `seed` picks its stains.
QImage Parchment(int w, int h, int seed);

// The animation strips of `sys images`.
bool WriteAnimationStrips(const QString& folder);

} // namespace cb::gen
