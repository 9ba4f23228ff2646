#pragma once
// Small battles built in memory for tests and benchmarks: a terrain set with
// the categories and marker numbers the game relies on, its terrain effects,
// and helpers to paint terrain and place units.

#include "game/battle_state.h"
#include "game/scenario_setup.h"

#include <cstdio>
#include <string>

namespace cb::test {

// Terrain symbols of the test set (indices the game gives fixed roles keep them).
enum TestTerrain {
    kClear = 0,      // 0101 ground, level 1, normal
    kRough = 1,      // 0101 ground, level 1, slow
    kHill2 = 2,      // 0101 ground, level 2
    kHill3 = 3,      // 0101 ground, level 3
    kWater = 5,      // 0101 ground, impassable
    kWoods = 8,      // 0201 overlay, slow, blocks 50
    kHeavyWoods = 9, // 0201 overlay, halt, blocks 100
    kTown = 10,      // 0201 overlay, normal, +2 defence, blocks 50
    kRidgeUp = 11,   // 04 hexside on the upper edges ("1-6"), blocks 50
    kRidgeDown = 12, // 04 hexside on the lower edges ("3-4"), blocks 50
    kTransition = 13,// 07 transition
    kBridge = 15,    // 08 specialised overlay, makes water passable
    kSlope = 16,     // 0218 special feature
    kWorks = 18,     // 0219 fortified works
    kSymbolCount = 180
};

inline void SetSymbol(BattleState& b, int i, const std::string& name, int elev, int move, int atk, int los,
                      int morale = 0)
{
    b.terrainSet.symbols[i].name = name;
    for (int z = 0; z < 3; ++z) {
        const int size = z == 0 ? 10 : z == 1 ? 35 : 65;
        b.terrainSet.symbols[i].left[z] = (i % 16) * size;
        b.terrainSet.symbols[i].top[z] = (i / 16) * size;
        b.terrainSet.symbols[i].right[z] = (i % 16) * size + size - 1;
        b.terrainSet.symbols[i].bottom[z] = (i / 16) * size + size - 1;
    }
    b.tec[i] = tecdefs_struct{name.size() > 8 ? name.substr(8) : name, elev, move, atk, los, morale};
}

// A terrain set of kSymbolCount symbols: the roles above, markers at the
// numbers the display uses, and free "99" slots elsewhere.
inline void MakeTestTerrainSet(BattleState& b, int gridType = 2)
{
    b.terrainSet = SymbolSet{};
    b.terrainSet.gridType = gridType;
    b.terrainSet.symbols.resize(kSymbolCount);
    b.tec.resize(kSymbolCount);
    for (int i = 0; i < kSymbolCount; ++i)
        SetSymbol(b, i, "9900" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "  free", 0, 0, 0, 0);
    SetSymbol(b, kClear, "01010001Clear", 1, 1, 0, 0);
    SetSymbol(b, kRough, "01020001Rough", 1, 2, 0, 0);
    SetSymbol(b, kHill2, "01030001Hill", 2, 1, 1, 0);
    SetSymbol(b, kHill3, "01030002High hill", 3, 1, 1, 0);
    SetSymbol(b, kWater, "01040001Water", 1, 0, 0, 0);
    SetSymbol(b, kWoods, "02010001Woods", 2, 2, 1, 50, 1);
    SetSymbol(b, kHeavyWoods, "02010002Heavy woods", 3, 3, 2, 100, 2);
    SetSymbol(b, kTown, "02050001Town", 3, 1, 2, 50, 2);
    SetSymbol(b, kRidgeUp, "04011-6 Ridge", 1, 0, 0, 50);
    SetSymbol(b, kRidgeDown, "04013-4 Ridge", 1, 0, 0, 50);
    SetSymbol(b, kTransition, "07010001Shore", 0, 1, 0, 0);
    SetSymbol(b, kBridge, "08010001Bridge", 0, 1, 0, 0);
    SetSymbol(b, kSlope, "02180001Slope", 0, 0, 0, 0);
    SetSymbol(b, kWorks, "02190001Works", 0, 0, 1, 0);
    for (int m : {7, 17, 19, 24, 28, 29, 34, 122, 123, 134, 135, 175, 20, 168, 179, 32})
        SetSymbol(b, m, "98000001Marker", 0, 0, 0, 0);
    b.terrainSet.symOrder.resize(kSymbolCount);
    for (int i = 0; i < kSymbolCount; ++i)
        b.terrainSet.symOrder[i] = i;
}

// A unit set of 40 symbols in pairs.
inline void MakeTestUnitSet(BattleState& b)
{
    b.unitSet = SymbolSet{};
    b.unitSet.symbols.resize(40);
    for (int i = 0; i < 40; ++i) {
        b.unitSet.symbols[i].name = (i % 2) ? "." : "Unit " + std::to_string(i);
        for (int z = 0; z < 3; ++z) {
            const int size = z == 0 ? 9 : z == 1 ? 35 : 60;
            b.unitSet.symbols[i].left[z] = i * size;
            b.unitSet.symbols[i].top[z] = 0;
            b.unitSet.symbols[i].right[z] = i * size + size - 1;
            b.unitSet.symbols[i].bottom[z] = size - 1;
        }
    }
    b.unitSet.symOrder.resize(40);
    for (int i = 0; i < 40; ++i)
        b.unitSet.symOrder[i] = i;
}

// An empty battle of clear ground with six battle groups.
inline BattleState MakeTestBattle(int rows = 9, int cols = 16, int gridType = 2)
{
    BattleState b;
    MakeTestTerrainSet(b, gridType);
    MakeTestUnitSet(b);
    b.battleName = "Test Battle";
    b.mapRows = rows;
    b.mapCols = cols;
    b.cellCount = rows * cols;
    b.display.mapRows = rows;
    b.display.mapCols = cols;
    b.display.cellCount = rows * cols;
    b.cells.resize(b.cellCount);
    for (auto& c : b.cells) {
        c.terrain = {kClear, -1, -1, -1, -1, -1, -1};
        c.debrisSym = -1;
    }
    MakeDefaultBattleGroups(b);
    b.upperMapSide = 2;
    b.opMode = "GAME";
    b.gameStatus = GameStatus::InProgress;
    return b;
}

// Puts terrain symbol `sym` on `layer` of `cell`.
inline void Paint(BattleState& b, int cell, int sym, int layer = 0) { b.cells[cell].terrain[layer] = sym; }

// Places a ready, full-strength unit and returns its index.
inline int AddUnit(BattleState& b, int side, int type, int cell, int unitClass = 1)
{
    unit_struct u;
    u.name = std::string(side == 1 ? "Blue " : "Red ") + std::to_string(b.units.size());
    u.side = side;
    u.unitType = type;
    u.unitClass = unitClass;
    u.hex = cell;
    u.startHex = cell;
    u.status = Ready;
    u.strength = 20;
    u.ammo = 3;
    u.btlGroup = side == 1 ? 1 : 4;
    u.symbol = 2 * (type - 1);
    u.actionPoints = type == Skirmisher ? 2 : type == Dragoon ? 3 : 1;
    u.actionPointsLeft = u.actionPoints;
    b.units.push_back(u);
    const int idx = b.units.size() - 1;
    b.cells[cell].unit = idx;
    return idx;
}

inline int Cell(const BattleState& b, int row, int col) { return row * b.mapCols + col; }

} // namespace cb::test
