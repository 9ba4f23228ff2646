#pragma once
// The one name of each ammunition level, wherever it is shown (the unit
// panel, the order of battle) and as the log says it ("is LOW on Ammo!" at
// one shot left): 0 "Out", 1 "Low", 2 "Medium", 3 and 4 "High".

namespace cb {

inline const char* AmmoName(int ammo)
{
    switch (ammo) {
    case 0: return "Out";
    case 1: return "Low";
    case 2: return "Medium";
    default: return ammo > 2 ? "High" : "?";
    }
}

} // namespace cb
