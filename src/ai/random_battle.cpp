/*
 * Builds a random battle inside an existing BattleState from its loaded terrain set, terrain
 * effects, unit set and dice. MakeRandomBattle clamps the map size and sorts the terrain symbols
 * into a palette. It then draws the settings and the map, and places each side's units in free
 * passable cells of its home third. Capture targets and the opening game state come last. Every
 * draw goes through b.dice in a fixed order, so reordering the steps changes which battle a seed
 * yields.
 */
#include "ai/random_battle.h"

#include "game/scenario_setup.h"

#include "game/dice.h"

#include <algorithm>
#include <string>

namespace cb {

namespace {

// Terrain symbols sorted by what they may be used for.
struct TerrainPalette {
    IntList ground;     // "01" ground that units can stand on
    IntList impassable; // "01" ground that nothing enters
    IntList overlays;   // "02" overlays, special features among them
    IntList hexsides;   // "04" hexside relief
};

std::string Category(const BattleState& b, int sym)
{
    const std::string& name = b.terrainSet.symbols[sym].name;
    // The category is the first two characters of the symbol's name; a shorter name yields an
    // empty category, and the symbol goes into no list.
    return name.size() >= 2 ? name.substr(0, 2) : std::string();
}

TerrainPalette MakePalette(const BattleState& b)
{
    TerrainPalette p;
    const int n = std::min(b.terrainSet.symCount(), b.tec.size());
    for (int s = 0; s < n; ++s) {
        const std::string cat = Category(b, s);
        if (cat == "01")
            (b.tec[s].moveType > 0 ? p.ground : p.impassable).push_back(s);
        else if (cat == "02")
            p.overlays.push_back(s);
        else if (cat == "04")
            p.hexsides.push_back(s);
    }
    return p;
}

// Draws a uniform index into the list; the list must not be empty, which each caller checks first.
int Pick(BattleState& b, const IntList& list) { return list[static_cast<std::size_t>(b.dice->Random(static_cast<int>(list.size())))]; }

int Percent(BattleState& b) { return b.dice->Random(100); }

void MakeMap(BattleState& b, const RandomBattleOptions& opt, const TerrainPalette& p)
{
    b.mapRows = opt.rows;
    b.mapCols = opt.cols;
    b.cellCount = opt.rows * opt.cols;
    b.display.mapRows = b.mapRows;
    b.display.mapCols = b.mapCols;
    b.display.cellCount = b.cellCount;
    b.cells.clear();
    b.cells.resize(b.cellCount);
    for (auto& c : b.cells) {
        c.terrain = {-1, -1, -1, -1, -1, -1, -1};
        c.debrisSym = -1;
        // Roughly 6 cells in 100 get impassable ground when the set has any; the overlay and
        // hexside draws below use 25 and 5 in 100.
        if (!p.impassable.empty() && Percent(b) < 6)
            c.terrain[0] = Pick(b, p.impassable);
        else
            c.terrain[0] = p.ground.empty() ? -1 : Pick(b, p.ground); // a set without ground: bare map
        if (!p.overlays.empty() && Percent(b) < 25)
            c.terrain[1] = Pick(b, p.overlays);
        if (!p.hexsides.empty() && Percent(b) < 5)
            c.terrain[2] = Pick(b, p.hexsides);
    }
}

void MakeSettings(BattleState& b, const RandomBattleOptions& opt)
{
    b.battleName = "Random Battle";
    b.upperMapSide = 1 + b.dice->Random(2);
    b.advanceSide = OtherSide(b.upperMapSide);
    b.initiativeSide = 1 + b.dice->Random(2);
    for (int s = 1; s <= 2; ++s) {
        b.sideAction[s] = b.dice->Random(2);
        b.sideCommand[s] = b.dice->Random(3);
        b.sideSupply[s] = b.dice->Random(3);
        b.sideCanResupply[s] = b.dice->Random(2);
        b.sideCanReinforce[s] = b.dice->Random(2);
        b.aiStyle[s] = b.dice->Random(3);
        // Random(19) gives 0 to 18, so the capture share runs from 10 to 100 percent in steps of
        // 5.
        b.capturesPercent[s] = 10 + 5 * b.dice->Random(19);
    }
    if (opt.maxTurns > 0)
        b.maxTurns = opt.maxTurns;
}

// A free, passable cell in the rows of one side's home area, or -1.
int FreeCell(BattleState& b, int firstRow, int lastRow)
{
    IntList free;
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = 0; c < b.mapCols; ++c) {
            const int cell = r * b.mapCols + c;
            const int ground = b.cells[cell].terrain[0];
            if (b.cells[cell].unit == -1 && ground >= 0 && ground < b.tec.size() && b.tec[ground].moveType > 0)
                free.push_back(cell);
        }
    return free.empty() ? -1 : Pick(b, free);
}

void AddRandomUnit(BattleState& b, int side, int cell)
{
    unit_struct u;
    u.side = side;
    u.name = std::string(side == 1 ? "Continental " : "British ") + std::to_string(b.units.size());
    u.unitType = 1 + b.dice->Random(4);
    u.unitClass = b.dice->Random(3);
    u.hex = cell;
    u.startHex = cell;
    u.status = Ready;
    u.strength = 20;
    u.losses = 5 * b.dice->Random(3); // some units start weakened
    u.ammo = 1 + b.dice->Random(3);
    u.startsDisordered = Percent(b) < 15 ? 1 : 0;
    u.facing = side == 1 ? 0 : 1;
    u.combatWeapon = 0;
    u.actionPoints = u.unitType == Skirmisher ? 2 : u.unitType == Dragoon ? 3 : 1;
    u.actionPointsLeft = u.actionPoints;
    if (Percent(b) < 15) {
        u.isLeader = 1;
        u.cmndRange = 6;
        u.ldrRating = b.dice->Random(5) - 1;
    }
    const int col = cell % b.mapCols;
    const int third = col * 3 / std::max(1, b.mapCols);
    // The battle group follows the column third: with 16 columns, column 11 gives 33 / 16 = 2, so
    // group 2 for side 1 and group 5 for side 2.
    u.btlGroup = (side == 1 ? 0 : 3) + std::min(third, 2);
    const int symbols = b.unitSet.symCount();
    // Symbols are taken in pairs, one pair per unit type, wrapping when the set is small: with 10
    // symbols, type 4 gives 2 * (3 % 5) = 6.
    u.symbol = symbols >= 2 ? 2 * ((u.unitType - 1) % (symbols / 2)) : 0;
    b.units.push_back(u);
    b.cells[cell].unit = b.units.size() - 1;
}

// Captures needed: the share of the enemy's non-artillery units, 1 to 12.
int CapturesNeededFor(const BattleState& b, int side)
{
    int enemies = 0;
    for (const auto& u : b.units)
        if (u.side != side && u.unitType != Artillery)
            ++enemies;
    // The share is rounded down, e.g. 7 enemy units at 35 percent give 245 / 100 = 2; the clamp
    // lifts 0 to 1.
    const int n = enemies * b.capturesPercent[side] / 100;
    return std::clamp(n, 1, 12);
}

} // namespace

void MakeRandomBattle(BattleState& b, const RandomBattleOptions& opt)
{
    RandomBattleOptions o = opt;
    o.rows = std::clamp(o.rows, 4, 200);
    o.cols = std::clamp(o.cols, 4, 200);
    const TerrainPalette palette = MakePalette(b);
    MakeSettings(b, o);
    MakeMap(b, o, palette);
    MakeDefaultBattleGroups(b);
    b.units.clear();
    b.mapTexts.clear();
    b.vpts.clear();
    b.bases.clear();

    // Each side's home area is a third of the rows, at least one: with 9 rows, the upper side uses
    // rows 0 to 2 and the other side rows 6 to 8.
    const int areaRows = std::max(1, o.rows / 3);
    for (int side = 1; side <= 2; ++side) {
        const bool upper = side == b.upperMapSide;
        const int first = upper ? 0 : o.rows - areaRows;
        const int last = upper ? areaRows - 1 : o.rows - 1;
        // No more units than half the home cells, e.g. 3 rows of 16 columns allow 24.
        const int limit = std::min(o.unitsPerSide, areaRows * o.cols / 2);
        for (int i = 0; i < limit; ++i) {
            const int cell = FreeCell(b, first, last);
            // A full or impassable home area ends that side's placement early, so a side may field
            // fewer units than asked.
            if (cell < 0)
                break;
            AddRandomUnit(b, side, cell);
        }
    }
    // Capture targets are counted only after both sides are placed, since each one depends on the
    // enemy's units.
    for (int s = 1; s <= 2; ++s)
        b.capturesNeeded[s] = CapturesNeededFor(b, s);

    b.opMode = "GAME";
    b.turn = 1;
    b.activeSide = b.initiativeSide;
    b.selUnit = -1;
    b.selHex = -1;
    b.cmndPtsLeft = 0;
    b.gameStatus = GameStatus::NoBattle;
}

} // namespace cb
