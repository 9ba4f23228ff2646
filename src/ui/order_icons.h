#pragma once
// The pictures on the order buttons, drawn in code so they stay crisp at any
// screen scale: arrows for the movements, a musket sight for fire, crossed
// blades for attack and so on.

#include <QIcon>

namespace cb {

enum class OrderIcon {
    Advance, Retreat, RangedFire, Attack, Rally, Resupply, Reform, Reinforce, Entrench, Sharpshoot,
    Withdraw, AiAssist, EndTurn, OpenBattle, SaveBattle, SymbolEditor, Settings, Terrain, Units, Grid,
    ClearMode
};

QIcon MakeOrderIcon(OrderIcon kind);

} // namespace cb
