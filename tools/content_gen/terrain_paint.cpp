/*
 * Turns one terrain catalogue entry into a box-sized image by scaling a 65-unit design to the box
 * and letting the art value pick the painter. The TerrainArt order must keep ground arts up to
 * Rocky, cover up to ScatteredTrees, line pieces after that, and markers from GridOutline on.
 */
#include "terrain_paint.h"

#include "gen_common.h"
#include "terrain_art.h"

#include <QPainter>

namespace cb::gen {

namespace {

bool IsMarker(TerrainArt art) { return art >= TerrainArt::GridOutline; }

} // namespace

QImage PaintTerrainSymbol(const TerrainSymbolDef& def, int index, int box)
{
    QImage img(box, box, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    // Free skips painting: the transparent image goes straight to FinishSymbol.
    if (def.art == TerrainArt::Free)
        return FinishSymbol(img, true);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.scale(box / 65.0, box / 65.0);
        // The same seed at every zoom level keeps the three pictures alike.
        Rng rng(static_cast<std::uint64_t>(index) * 7919u + 17u);
        ArtContext ctx{p, rng, def, box};
        if (IsMarker(def.art))
            PaintMarker(ctx);
        else if (def.art <= TerrainArt::Rocky)
            PaintGround(ctx);
        else if (def.art <= TerrainArt::ScatteredTrees)
            PaintCover(ctx);
        else
            PaintLinesAndOverlays(ctx);
    }
    return FinishSymbol(img, true);
}

} // namespace cb::gen
