#pragma once
// The default unit set "cvnSym": troops of the armies of the war in their
// coat colours, each in a pair (even: facing down the map, odd "." facing up).

#include <QColor>
#include <QImage>

#include <string>
#include <vector>

namespace cb::gen {

enum class Troop { Line, Light, Rifles, Grenadiers, Highlanders, Dragoons, Artillery, Leader, Warriors, Generic };
enum class Flag { None, Continental, Liberty, French, Union, Hesse, Brunswick };

struct Nation {
    const char* name;
    QColor coat;
    QColor facing;
    QColor lace;
    Flag flag;
};

struct UnitSymbolDef {
    std::string name; // the even symbol's name; the odd one is "."
    const Nation* nation = nullptr;
    Troop troop = Troop::Generic;
};

// One entry per pair: pair k is unit symbols 2k and 2k + 1. Pair 7 (symbol
// 14) is the generic unit the map falls back on.
const std::vector<UnitSymbolDef>& UnitCatalog();
inline constexpr int kGenericUnitSymbol = 14;

// The picture of a unit at a box of `box` pixels; `facingUp` for the odd
// symbol of a pair. Pure black is transparent.
QImage PaintUnitSymbol(const UnitSymbolDef& def, bool facingUp, int box);

} // namespace cb::gen
