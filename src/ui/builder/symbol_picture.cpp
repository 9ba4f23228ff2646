/*
 * Draws one symbol from the set's zoom-level-2 sheet, scaled smoothly to fill a size x size
 * pixmap. Any `which` other than 1 reads the unit set; an invalid symbol, a missing sheet or a
 * symbol rectangle wholly off the sheet gives a transparent pixmap.
 */
#include "ui/builder/symbol_picture.h"

#include "ui/symbol_images.h"

#include <QPainter>

namespace cb {

QPixmap SymbolPicture(const BattleState& b, const SymbolImages& images, int which, int sym, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    const SymbolSet& set = which == 1 ? b.terrainSet : b.unitSet;
    const QImage& sheet = images.forSet(which, 2);
    if (!set.symbols.valid(sym) || sheet.isNull())
        return pm;
    const QRect src = SymbolRect(set.symbols[sym], 2).intersected(sheet.rect());
    if (src.isEmpty())
        return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(0, 0, size, size), sheet, src);
    return pm;
}

} // namespace cb
