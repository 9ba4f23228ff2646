#include "game/scenario_setup.h"

#include "game/dice.h"
#include "game/host.h"
#include "game/record_io.h"
#include "game/symbol_files.h"

#include <algorithm>

namespace cb {

namespace {

// A symbol rectangle that is empty or inverted still gives a cell of one pixel,
// so nothing downstream divides by zero or draws backwards.
int AtLeastOne(int v) { return v < 1 ? 1 : v; }

void SetDisplaySize(BattleState& b)
{
    b.display.mapRows = b.mapRows;
    b.display.mapCols = b.mapCols;
    b.display.cellCount = b.cellCount;
}

} // namespace

void SetMarkerSymbols(BattleState& b)
{
    b.markers.arrival = {-1, 29, 28};
    b.markers.stakes = {-1, 122, 123};
}

void DeriveSymbolGeometry(BattleState& b)
{
    MapDisplayClass& d = b.display;
    const SymbolSet& ts = b.terrainSet;
    if (!ts.symbols.empty()) {
        const symDataType_struct& s0 = ts.symbols[0];
        for (int z = 0; z < 3; ++z) {
            d.symCellW[static_cast<std::size_t>(z)] = AtLeastOne(s0.width(z));
            d.symCellH[static_cast<std::size_t>(z)] = AtLeastOne(s0.height(z));
        }
    }
    d.symNotSquare = d.symCellW[2] != d.symCellH[2] ? 1 : 0;
    for (std::size_t z = 0; z < 3; ++z) {
        int sx = d.symCellW[z];
        int sy = d.symCellH[z];
        switch (ts.gridType) {
        case 1: // hexes in columns interlock sideways
            sx = sx * 4 / 5 - 1;
            sy = sy - 2;
            break;
        case 2: // hexes in rows interlock vertically
            sy = sy * 4 / 5 - 1;
            sx = sx - 1;
            break;
        default:
            break;
        }
        d.cellStepX[z] = sx;
        d.cellStepY[z] = sy;
    }

    const int symCount = ts.symCount();
    for (hextype_struct& c : b.cells) {
        for (std::size_t layer = 1; layer < 7; ++layer)
            if (c.terrain[layer] >= symCount || c.terrain[layer] < -1)
                c.terrain[layer] = -1;
        c.spare15 = 0;
        c.reachable = 0;
    }

    // Transitions only dress the edges between grounds; nobody stands on them.
    const int n = std::min(b.tec.size(), symCount);
    for (int i = 0; i < n; ++i)
        if (ts.symbols[i].name.compare(0, 2, "07") == 0)
            b.tec[i].moveType = 0;
}

void MakeDefaultBattleGroups(BattleState& b)
{
    b.btlGroups.clear();
    static const char* const kNames[3] = {"Left", "Center", "Right"};
    for (int side = 1; side <= 2; ++side) {
        for (const char* name : kNames) {
            btlgroups_struct g;
            g.name = name;
            g.side = side;
            g.icon = side == 1 ? "rebels.bmp" : "redcoats.bmp";
            b.btlGroups.push_back(g);
        }
    }
}

void InitNewBattle(BattleState& b)
{
    // The map never grows beyond what a battle file may hold.
    b.mapRows = std::clamp(b.mapRows, 0, kMaxMapRows);
    b.mapCols = std::clamp(b.mapCols, 0, kMaxMapCols);
    b.cellCount = b.mapCols * b.mapRows;
    SetDisplaySize(b);
    DeriveSymbolGeometry(b);

    b.cells.resize(0);
    b.cells.resize(b.cellCount);
    for (hextype_struct& c : b.cells) {
        c = hextype_struct{};
        c.terrain[0] = kNewBattleGround[b.windowDice.Random(5)];
        c.debrisSym = 0;
    }

    b.mapTexts.clear();
    b.display.viewTopLeftCell = 0;
    b.display.zoomLevel = 2;

    MakeDefaultBattleGroups(b);
    b.advanceSide = OtherSide(b.upperMapSide);

    b.units.clear();
    b.bases.clear();
    // Victory hexes and selections of the old battle would name cells and
    // units that no longer exist.
    b.vpts.clear();
    b.selUnit = -1;
    b.selHex = -1;

    ReadTec(b);
    SetMarkerSymbols(b);
    b.battleRevision = 1;
}

void PrepareLoadedBattle(BattleState& b, bool newSequence)
{
    DeriveSymbolGeometry(b);
    SetDisplaySize(b);

    for (hextype_struct& c : b.cells) {
        c.rngTarget = 0;
        c.ccTarget = 0;
        c.reachable = 0;
        c.overUnitSym = {0, 0};
    }
    b.selHex = -1;

    if (newSequence) {
        b.activeSide = b.initiativeSide;
        b.turn = 1;
    }
    BuildSortedTerrainSymbols(b);
}

} // namespace cb
