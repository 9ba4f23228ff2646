#pragma once
// Leader portraits of the default unit set "cvnSym": busts of the officers
// of each army, named "!..." so that the unit window lists them as portraits
// and never as unit symbols. They follow every troop pair in the set, each
// in a pair of its own (the odd symbol "." repeats the picture).

#include <QColor>
#include <QImage>

#include <string>
#include <vector>

namespace cb::gen {

struct PortraitDef {
    std::string name; // the even symbol's name, "!" first
    QColor coat;
    QColor facing;
    bool general = false; // gold lace and epaulettes
    bool mitre = false;   // a grenadier's cap instead of the cocked hat
};

const std::vector<PortraitDef>& PortraitCatalog();

// The portrait at a box of `box` pixels. Pure black is transparent.
QImage PaintPortrait(const PortraitDef& def, int box);

} // namespace cb::gen
