#pragma once
// Cell indices, the three grid layouts, neighbours, the cell line and the
// distance taken from it, map border and halves, the terrain queries the rules
// read, and the small adjacency and nearest-object searches.

#include "game/battle_state.h"

#include <array>
#include <string>

namespace cb {

// Neighbours by direction: entries 1..8 (entry 0 unused), -1 where none.
using NeighbourArray = std::array<int, 9>;

struct RowCol {
    int row;
    int col;
};

// Grid type of the active terrain set (1 hex columns, 2 hex rows, 3 squares).
inline int GridType(const BattleState& b) { return b.terrainSet.gridType; }

RowCol CellRowCol(const BattleState& b, int cell);
NeighbourArray NeighbourCells(const BattleState& b, int cell);
// Appends the valid neighbours in direction order to a cleared list; returns the count.
int NeighbourList(const BattleState& b, int cell, IntList& list);
int NeighbourInDir(const BattleState& b, int dir, int cell);
// Number of steps from `from` to `to`; list = the cells stepped into, ending with `to`.
int HexLine(const BattleState& b, int from, int to, IntList& list);
int HexDistance(const BattleState& b, int a, int c);
int UnitDistance(const BattleState& b, int ua, int ub);
bool IsBorderCell(const BattleState& b, int cell);
int HomeSideOfCell(const BattleState& b, int cell);

// Category code of a terrain symbol's name ("" when the index is outside the set).
std::string SymbolCode(const BattleState& b, int sym);
bool SymbolHasCategory(const BattleState& b, int sym, const char* cat2);

int BaseTerrainSymbol(const BattleState& b, int cell);
struct OverlayHit {
    int symbol;
    int layer;
};
OverlayHit OverlaySymbol(const BattleState& b, int cell);
int CellElevation(const BattleState& b, int cell);
int CellMoveType(const BattleState& b, int cell);
int CellAttackModifier(const BattleState& b, int cell);

int EnemySide(const BattleState& b, int unit);
bool HasAdjacentEnemy(const BattleState& b, int unit);
int AdjacentEnemyUnits(const BattleState& b, int cell, int side, int group, IntList& list);
int AdjacentFriendlyUnit(const BattleState& b, int cell, int side);

struct NearestResult {
    int distance;
    int index; // unit index (NearestEnemyUnit) or cell (NearestEnemyCell)
};
NearestResult NearestEnemyUnit(const BattleState& b, int side, int cell);
NearestResult NearestEnemyCell(const BattleState& b, int unit);
int NearestHomeEdgeCell(const BattleState& b, int side, int cell);
int NearestLeader(const BattleState& b, int unit);
bool SideHasUnits(const BattleState& b, int side);
int CountSideUnits(const BattleState& b, int side);

} // namespace cb
