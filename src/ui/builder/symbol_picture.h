#pragma once
// A unit or terrain symbol's zoom-level-2 picture at a given size, for the
// Builder's lists and preview boxes.

#include <QPixmap>

namespace cb {

struct BattleState;
struct SymbolImages;

// `which`: 1 terrain set, 2 unit set. An empty picture for a symbol the set lacks.
QPixmap SymbolPicture(const BattleState& b, const SymbolImages& images, int which, int sym, int size);

} // namespace cb
