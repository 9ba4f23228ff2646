/*
 * Editor operations on a battle's units: creating, moving, copying, cutting and pasting through
 * unitCopyBuffer, and setting fields within their allowed ranges. Each unit's hex and that cell's
 * unit index are kept pointing at each other. A cell holding a unit that arrives after turn 1
 * carries its side's arrival marker in arrivalMark, and -1 otherwise. NewUnit, RelocateUnit and
 * PasteUnitOnCell reassign the battle group from the unit's map column. Buffer operations report
 * success or refusal with a sound through the host.
 */
#include "editor/unit_edit.h"

#include "game/host.h"
#include "game/record_io.h"
#include "map/hexgrid.h"
#include "rules/recovery.h"

#include <algorithm>

namespace cb {

namespace {

// Any side other than 2 is treated as side 1.
int ValidSide(int side) { return side == 2 ? 2 : 1; }

constexpr int kSoundBuffer = 30;  // a unit copied or cut
constexpr int kSoundRefused = 31; // nothing to paste, or not here

} // namespace

int GroupForColumn(int side, int col)
{
    // Side 2 uses groups 3..5 and side 1 uses groups 0..2. Columns 0-3, 4-11 and 12 on pick the
    // first, second and third group, so side 2 in column 7 gets group 4.
    const int first = side == 2 ? 3 : 0;
    return first + (col < 4 ? 0 : col < 12 ? 1 : 2);
}

void AssignGroupFromColumn(BattleState& b, int unit)
{
    unit_struct& u = b.units[unit];
    if (!ValidCell(b, u.hex) || b.mapCols <= 0)
        return;
    u.btlGroup = GroupForColumn(u.side, u.hex % b.mapCols);
}

std::string UnitLimitRefusal(const BattleState& b)
{
    // An empty string means a unit may be added. Callers test only whether it is empty.
    if (b.units.size() < kMaxUnits)
        return {};
    return "Corvane Battles: A battle holds at most " + std::to_string(kMaxUnits) +
           " units, and this one has them all. Remove a unit before adding another.";
}

int NewUnit(BattleState& b, int cell)
{
    if (!UnitLimitRefusal(b).empty())
        return -1;
    const int side = HomeSideOfCell(b, cell);
    // The last unit of the cell's home side serves as a template.
    int last = -1;
    for (int i = 0; i < b.units.size(); ++i)
        if (b.units[i].side == side)
            last = i;
    unit_struct u;
    if (last < 0) {
        u.name = "New Unit";
        u.side = side;
        u.facing = side - 1;
        u.unitType = Infantry;
        u.arrivalTurn = 1;
        u.unitClass = Veteran;
        u.status = Ready;
        u.strength = 20;
        u.morale = 80;
        u.actionPoints = 1;
        u.vpValue = 1;
        u.combatWeapon = 1;
        u.missileWeapon = 0;
        // Starting ammunition is the side's supply value plus one.
        u.ammo = b.sideSupply[ValidSide(side)] + 1;
        u.supplyLevel = 0;
        // The default set's line infantry of each side; a set without it
        // gives the plain stand-in, so the new unit is one the set can draw.
        u.symbol = side == 1 ? 142 : 108;
        if (!b.unitSet.symbols.valid(u.symbol) && b.unitSet.symbols.valid(kStandInUnitSymbol))
            u.symbol = kStandInUnitSymbol;
        u.personality = -1;
    } else {
        // A copy of the template would carry its leadership and personality, so those fields are
        // cleared.
        CopyUnit(b.units[last], u);
        u.personality = -1;
        u.isLeader = 0;
        u.ldrRating = 0;
        u.cmndRange = 0;
        u.outOfCommand = 0;
    }
    u.hex = cell;
    b.units.push_back(u);
    const int idx = b.units.size() - 1;
    // The cell and the unit are linked both ways before the group is assigned from the column.
    b.cells[cell].unit = idx;
    AssignGroupFromColumn(b, idx);
    return idx;
}

int ArrivalMarkFor(const BattleState& b, const unit_struct& u, int side)
{
    // Units arriving on turn 1 (or earlier) get no marker.
    return u.arrivalTurn < 2 ? -1 : b.markers.arrival[ValidSide(side)];
}

void SetUnitType(unit_struct& u, int type, bool recomputeValue)
{
    static constexpr int kActionPoints[] = {0, 1, 2, 3, 1};
    if (type < Infantry || type > Artillery)
        return;
    u.unitType = type;
    // Action points are looked up by the type's value in kActionPoints.
    u.actionPoints = kActionPoints[type];
    if (!recomputeValue)
        return;
    // Artillery has no rule of its own: it keeps the value it has.
    if (type == Infantry)
        u.vpValue = std::min(u.strength / 10, 25);
    else if (type == Skirmisher)
        u.vpValue = std::min(u.strength / 5, 25);
    else if (type == Dragoon)
        u.vpValue = std::min(u.supplyLevel, 25);
}

void SetArrivalTurn(BattleState& b, int unit, int turn)
{
    unit_struct& u = b.units[unit];
    // The marker is refreshed, because crossing turn 1 adds or removes it.
    u.arrivalTurn = std::clamp(turn, 1, kMaxArrivalTurn);
    if (ValidCell(b, u.hex))
        b.cells[u.hex].arrivalMark = ArrivalMarkFor(b, u, u.side);
}

void SetUnitStrength(unit_struct& u, int strength)
{
    // Rounds down to a multiple of 5, then clamps: 17 becomes 15, 3 becomes 5 and 40 becomes 20.
    u.strength = std::clamp(strength / 5 * 5, 5, 20);
}

void SetUnitMorale(unit_struct& u, int morale) { u.morale = std::clamp(morale, 0, 100); }

bool UnitEntrenched(const BattleState& b, int unit)
{
    if (!ValidUnit(b, unit) || !ValidCell(b, b.units[unit].hex))
        return false;
    const auto& t = b.cells[b.units[unit].hex].terrain;
    // Only secondary layers 1..6 are searched.
    return std::find(t.begin() + 1, t.end(), kEntrenchSymbol) != t.end();
}

bool SetUnitEntrenched(BattleState& b, int unit, bool on)
{
    // Returns false when nothing would change, including when the unit is already in the requested
    // state.
    if (!ValidUnit(b, unit) || !ValidCell(b, b.units[unit].hex) || UnitEntrenched(b, unit) == on)
        return false;
    auto& t = b.cells[b.units[unit].hex].terrain;
    if (!on) {
        // Later layers close up, so the stack keeps no hole.
        auto end = std::remove(t.begin() + 1, t.end(), kEntrenchSymbol);
        std::fill(end, t.end(), -1);
        return true;
    }
    const auto free = std::find(t.begin() + 1, t.end(), -1);
    // The entrenchment needs a free secondary layer, and a full stack refuses it.
    if (free == t.end())
        return false;
    *free = kEntrenchSymbol;
    return true;
}

void SetUnitClass(unit_struct& u, int unitClass)
{
    static constexpr int kMorale[] = {50, 70, 80};
    if (unitClass < Militia || unitClass > Crack)
        return;
    u.unitClass = unitClass;
    // Morale is reset to the class's value from kMorale, indexed by class value.
    u.morale = kMorale[unitClass];
}

void ToggleStartsDisordered(unit_struct& u) { u.startsDisordered = u.startsDisordered == 0 ? 1 : 0; }

void ToggleLeader(unit_struct& u)
{
    const bool becomes = u.isLeader == 0;
    u.isLeader = becomes ? 1 : 0;
    // A new leader gets a command range of 6. The rating is reset either way.
    u.cmndRange = becomes ? 6 : 0;
    u.ldrRating = 0;
}

bool SetLeaderRating(unit_struct& u, int rating)
{
    if (u.isLeader <= 0 || rating < -kMaxLeaderRating || rating > kMaxLeaderRating)
        return false;
    u.ldrRating = rating;
    return true;
}

void SetUnitSide(BattleState& b, int unit, int side, int cell)
{
    unit_struct& u = b.units[unit];
    u.side = ValidSide(side);
    // The marker is updated on the given cell, which is not necessarily u.hex.
    if (ValidCell(b, cell))
        b.cells[cell].arrivalMark = ArrivalMarkFor(b, u, u.side);
}

void CommitUnit(BattleState& b, int unit, const UnitCommit& c, int cell)
{
    unit_struct& u = b.units[unit];
    // Longer names are cut to kUnitNameMax characters.
    u.name = c.name.substr(0, kUnitNameMax);
    u.side = ValidSide(c.side);
    if (c.unitType >= Infantry && c.unitType <= Artillery)
        u.unitType = c.unitType;
    u.isLeader = c.leader ? 1 : 0;
    u.status = Ready;
    u.combatWeapon = 0;
    u.missileWeapon = 0;
    u.armor = 0;
    u.shield = 0;
    // A negative group leaves the current group in place.
    if (c.btlGroup >= 0)
        u.btlGroup = c.btlGroup;
    if (ValidCell(b, cell))
        b.cells[cell].arrivalMark = ArrivalMarkFor(b, u, u.side);
}

IntList SideGroups(const BattleState& b, int side)
{
    IntList list;
    for (int g = 0; g < b.btlGroups.size(); ++g)
        if (b.btlGroups[g].side == side)
            list.push_back(g);
    return list;
}

void RemoveUnit(BattleState& b, int unit)
{
    // The hex is read first, because the unit is deleted next.
    const int cell = b.units[unit].hex;
    DeleteUnit(b, unit);
    if (ValidCell(b, cell))
        b.cells[cell].arrivalMark = -1;
}

bool RelocateUnit(BattleState& b, int from, int to)
{
    if (!ValidCell(b, from) || !ValidCell(b, to) || from == to)
        return false;
    const int unit = b.cells[from].unit;
    if (!ValidUnit(b, unit) || b.cells[to].unit != -1)
        return false;
    unit_struct& u = b.units[unit];
    const bool late = u.arrivalTurn > 1;
    hextype_struct& a = b.cells[from];
    if (late)
        a.arrivalMark = -1;
    a.unit = -1;
    // The works symbol on the old cell is cleared; it does not move with the unit.
    a.worksSym = -1;
    b.cells[to].unit = unit;
    if (late)
        b.cells[to].arrivalMark = b.markers.arrival[ValidSide(u.side)];
    u.hex = to;
    // The editor's selection follows the unit to its new cell.
    b.selHex = to;
    AssignGroupFromColumn(b, unit);
    return true;
}

bool CopyUnitToBuffer(BattleState& b, int cell)
{
    if (!ValidCell(b, cell) || !ValidUnit(b, b.cells[cell].unit))
        return false;
    // The buffer holds a single unit, and each copy or cut replaces it.
    b.unitCopyBuffer.clear();
    b.unitCopyBuffer.push_back(b.units[b.cells[cell].unit]);
    b.host->PlaySoundNo(kSoundBuffer);
    return true;
}

bool CutUnitToBuffer(BattleState& b, int cell)
{
    if (!ValidCell(b, cell) || !ValidUnit(b, b.cells[cell].unit))
        return false;
    const int unit = b.cells[cell].unit;
    b.unitCopyBuffer.clear();
    b.unitCopyBuffer.push_back(b.units[unit]);
    DeleteUnit(b, unit);
    // The cell is unlinked here in addition to the DeleteUnit call.
    b.cells[cell].unit = -1;
    b.host->PlaySoundNo(kSoundBuffer);
    return true;
}

int PasteUnitOnCell(BattleState& b, int cell)
{
    const bool ok = UnitLimitRefusal(b).empty() && !b.unitCopyBuffer.empty() && ValidCell(b, cell) &&
                    b.cells[cell].unit == -1 &&
                    (b.cells[cell].arrivalMark == -1 || b.unitCopyBuffer[0].arrivalTurn != 1);
    const int unit = ok ? PasteUnit(b, cell) : -1;
    if (unit < 0) {
        b.host->PlaySoundNo(kSoundRefused);
        return -1;
    }
    unit_struct& u = b.units[unit];
    // A pasted unit never starts as a leader.
    u.isLeader = 0;
    if (u.arrivalTurn > 1)
        b.cells[cell].arrivalMark = b.markers.arrival[ValidSide(u.side)];
    AssignGroupFromColumn(b, unit);
    return unit;
}

} // namespace cb
