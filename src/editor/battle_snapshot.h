#pragma once
// Snapshots of the parts of a battle that the Battle Builder edits, for undo.
//
// An edit names the parts it may change; the history takes a snapshot of those
// parts before and after the edit, then keeps only what differs: of the map
// cells only the fields that changed (8 bytes each side), every other part
// whole or not at all. A click that paints one cell thus costs a few dozen
// bytes, and a fill of a whole 100 x 100 map about 160 KB.
//
// Only what battle files store is snapshotted: the cells' stored fields (the
// terrain layers and the unit, base, text, victory and marker fields), never
// the working marks of the map engine, and never `battleRevision`, which the
// save counts.

#include "game/battle_state.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace cb {

// Parts of the battle, combined as bit flags.
enum SnapshotPart : unsigned {
    kSnapCells = 1u << 0,    // the stored fields of every map cell
    kSnapUnits = 1u << 1,    // the unit table
    kSnapMapTexts = 1u << 2, // the texts written on the map
    kSnapSettings = 1u << 3, // battle settings, battle groups, bases and victory hexes
    kSnapTec = 1u << 4,      // the terrain effects table
    kSnapAll = (1u << 5) - 1,
};

// The stored fields of one map cell.
constexpr int kCellFields = 15;
struct CellRecord {
    std::array<int, kCellFields> v{};
    bool operator==(const CellRecord&) const = default;
};
CellRecord StoredCell(const hextype_struct& c);
void PutStoredCell(hextype_struct& c, const CellRecord& r);

// The battle settings: every stored field outside the tables, except the map
// size (which goes with the cells) and `battleRevision`.
struct BattleSettings {
    std::string battleName, battleIcon;
    int maxTurns = 0, upperMapSide = 0, advanceSide = 0, initiativeSide = 0, weather = 0;
    PerSide sideAction{}, sideCommand{}, sideSupply{}, sideCanResupply{}, sideCanReinforce{};
    PerSide armyBreakPoint{}, capturesPercent{}, capturesNeeded{}, aiStyle{};
    std::array<std::string, 3> sideName;
    std::array<std::string, kHistoryLines> history;
    std::string terrainSetName, unitSetName, mapImageName;
    Table<btlgroups_struct> btlGroups;
    Table<base_struct> bases;
    Table<VPts_struct> vpts;
    bool operator==(const BattleSettings&) const = default;
};

struct BattleSnapshot {
    unsigned parts = 0;
    // kSnapCells: every cell (`cells`, with the map size), or after
    // ReduceToChanges only the changed fields: fieldKey[i] = cell *
    // kCellFields + field (ascending), holding fieldValue[i].
    bool cellsFull = false;
    int mapRows = 0, mapCols = 0, cellCount = 0;
    std::vector<CellRecord> cells;
    std::vector<int> fieldKey;
    std::vector<int> fieldValue;
    Table<unit_struct> units;
    Table<mapText_Class> mapTexts;
    BattleSettings settings;
    Table<tecdefs_struct> tec;
};

BattleSnapshot TakeSnapshot(const BattleState& b, unsigned parts);
// Writes the snapshot's parts back; the rest of the battle is not touched.
// Changed fields of cells outside the map are skipped.
void RestoreSnapshot(BattleState& b, const BattleSnapshot& s);

// One edit: the edited parts before and after.
struct BattleChange {
    BattleSnapshot before, after;
};

// Keeps only what the edit changed: parts left as they were are dropped and
// the cells shrink to the changed fields. False when the edit changed nothing.
bool ReduceToChanges(BattleChange& c);
// Joins a later edit onto an earlier one, as one step from the earlier
// `before` to the later `after`. Both must have been reduced.
void MergeChanges(BattleChange& older, const BattleChange& newer);
// True when the change leaves every part as it found it.
bool IsEmptyChange(const BattleChange& c);
// The cells a snapshot holds changed fields of (every cell of a full one), ascending.
std::vector<int> SnapshotCells(const BattleSnapshot& s);
// Rough memory held by the change, in bytes.
std::size_t ChangeBytes(const BattleChange& c);

} // namespace cb
