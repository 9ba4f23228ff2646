#pragma once
// Writes the two default symbol sets into `symbol sets`: the three bitmaps of
// each, their control files and the terrain effects file.

#include <QImage>
#include <QString>

#include <vector>

namespace cb::gen {

// The zoom-level-2 picture of every symbol, for the review sheets.
struct SymbolPictures {
    std::vector<QImage> images;
    std::vector<QString> names;
};

bool WriteTerrainSet(const QString& folder, SymbolPictures& review);
bool WriteUnitSet(const QString& folder, SymbolPictures& review);

} // namespace cb::gen
