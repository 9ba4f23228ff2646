#pragma once
// The pictures on the order buttons, drawn in code so they stay crisp at any
// screen scale: arrows for the movements, a musket sight for fire, crossed
// blades for attack and so on.

#include <QIcon>
#include <QPixmap>

namespace cb {

enum class OrderIcon {
    Advance, Retreat, RangedFire, Attack, Rally, Resupply, Reform, Reinforce, Entrench, Sharpshoot,
    Withdraw, AiAssist, EndTurn, OpenBattle, SaveBattle, SymbolEditor, Settings, Terrain, Units, Grid,
    ClearMode
};

// The icon of a button; its pictures are drawn when first shown.
QIcon MakeOrderIcon(OrderIcon kind);

// The full-size (64 x 64) picture in the normal or the disabled ink.
QPixmap DrawOrderIcon(OrderIcon kind, bool disabled);

} // namespace cb
