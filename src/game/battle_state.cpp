/*
 * Helpers for the one open battle: seeding the game's and the computer's dice together, copying,
 * placing and deleting units while keeping each cell's unit index in step with the unit table, and
 * checking that the two agree. They also set who holds each victory hex and keep the battle log.
 * UnitsAndCellsAgree is the test that DeleteUnit and PlaceUnitCopy leave the two tables
 * consistent. KeepLogLine and BeginSegmentLog share segmentLogStart, which must keep marking the
 * same line as old lines drop.
 */
#include "game/battle_state.h"

#include "game/dice.h"
#include "game/host.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace cb {

Host& NullHost()
{
    // One host shared by every caller for the whole run.
    static Host host;
    return host;
}

std::uint64_t FreshSeed()
{
    // The counter is atomic, so calls from different threads still each add a different multiple.
    static std::atomic<std::uint64_t> calls{0};
    // Two states made in the same tick still get different seeds.
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) +
           0x9E3779B97F4A7C15ull * ++calls;
}

namespace {

// The computer's seed: one splitmix step away from the game's, so the two
// sequences have nothing in common.
std::uint64_t ComputerSeed(std::uint64_t seed)
{
    // The XOR comes before the mix because the mix alone returns 0 for seed 0, which would give
    // the computer the game's own seed.
    std::uint64_t z = seed ^ 0xC0A1D1CE5EEDull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

// A state starts with fixed seeds, so tools and tests that script only the
// game's dice still see the same games; a new game, the window and the
// whole-game runners seed it afresh (SeedGame).
BattleState::BattleState()
{
    // Fixed and distinct, so the window's dice never share a sequence with the game's.
    SeedGame(*this, 1);
    windowDice.own().Seed(2);
}

void SeedGame(BattleState& b, std::uint64_t seed)
{
    b.dice.own().Seed(seed);
    // Both dice are always reseeded together, so replaying one seed repeats the computer's choices
    // as well.
    b.ai.dice.own().Seed(ComputerSeed(seed));
}

void CopyUnit(const unit_struct& from, unit_struct& to)
{
    // Fields not listed here keep to's values: startHex, fileIndex, the per-turn marks such as
    // actionPointsLeft and hasFired, and the target lists.
    to.name = from.name;
    to.symbol = from.symbol;
    to.arrivalTurn = from.arrivalTurn;
    to.side = from.side;
    to.unitType = from.unitType;
    to.unitClass = from.unitClass;
    to.status = from.status;
    to.strength = from.strength;
    to.losses = from.losses;
    to.morale = from.morale;
    to.combatWeapon = from.combatWeapon;
    to.missileWeapon = from.missileWeapon;
    to.ammo = from.ammo;
    to.armor = from.armor;
    to.shield = from.shield;
    to.isLeader = from.isLeader;
    to.cmndRange = from.cmndRange;
    to.ldrRating = from.ldrRating;
    to.actionPoints = from.actionPoints;
    to.vpValue = from.vpValue;
    to.hex = from.hex;
    to.btlGroup = from.btlGroup;
    to.supplyLevel = from.supplyLevel;
    to.defenceWorks = from.defenceWorks;
    to.reserved34 = from.reserved34;
    to.startsDisordered = from.startsDisordered;
    to.facing = from.facing;
    to.reserved36 = from.reserved36;
    to.personality = from.personality;
    to.str1 = from.str1;
    to.str2 = from.str2;
}

void DeleteUnit(BattleState& b, int i)
{
    const int hex = b.units[i].hex;
    if (ValidCell(b, hex)) {
        hextype_struct& c = b.cells[hex];
        c.unit = -1;
        c.arrivalMark = -1;
        c.worksSym = -1;
    }
    // Erasing shifts every later unit down one index.
    b.units.erase(i);
    // If unit 3 of 6 is deleted, the unit that was 4 is now 3 while its cell still names 4, so
    // that cell is set to 3.
    for (int k = i; k < b.units.size(); ++k) {
        const int h = b.units[k].hex;
        if (ValidCell(b, h) && b.cells[h].unit == k + 1)
            b.cells[h].unit = k;
    }
}

bool UnitsAndCellsAgree(const BattleState& b)
{
    for (int i = 0; i < b.units.size(); ++i) {
        const unit_struct& u = b.units[i];
        // Only units in play (status above 0) must stand on a cell; a unit out of play may hold
        // any hex.
        if (u.status > 0 && (!ValidCell(b, u.hex) || b.cells[u.hex].unit != i))
            return false;
    }
    for (int c = 0; c < b.cells.size(); ++c) {
        const int u = b.cells[c].unit;
        if (u == -1)
            continue;
        if (!ValidUnit(b, u) || b.units[u].hex != c || b.units[u].status <= 0)
            return false;
    }
    return true;
}

void HoldObjectivesWhereUnitsStand(BattleState& b)
{
    for (VPts_struct& v : b.vpts) {
        // Cleared first, so a hex with no unit, an invalid hex or a unit of another side ends up
        // unheld.
        v.holder = 0;
        if (!ValidCell(b, v.hex))
            continue;
        const int u = b.cells[v.hex].unit;
        if (ValidUnit(b, u) && b.units[u].status > OutOfPlay && (b.units[u].side == 1 || b.units[u].side == 2))
            v.holder = b.units[u].side;
    }
}

int PasteUnit(BattleState& b, int cell)
{
    if (b.unitCopyBuffer.empty())
        return -1;
    return PlaceUnitCopy(b, b.unitCopyBuffer[0], cell);
}

int PlaceUnitCopy(BattleState& b, const unit_struct& from, int cell)
{
    if (!ValidCell(b, cell))
        return -1;
    unit_struct u;
    CopyUnit(from, u);
    u.hex = cell;
    b.units.push_back(u);
    const int idx = b.units.size() - 1;
    hextype_struct& c = b.cells[cell];
    c.unit = idx;
    // A side outside 1..2 takes side 1's stakes; a unit without works gets symbol 0.
    const int side = (u.side == 1 || u.side == 2) ? u.side : 1;
    c.worksSym = u.defenceWorks == 1 ? b.markers.stakes[side] : 0;
    return idx;
}

void KeepLogLine(BattleState& b, const std::string& text)
{
    if (static_cast<int>(b.battleLog.size()) >= kMaxLogLines) {
        // With the log full and segmentLogStart at 99990, dropping the oldest line moves the start
        // to 99989, the same line; max stops it going below 0.
        b.battleLog.pop_front();
        b.segmentLogStart = std::max(0, b.segmentLogStart - 1);
    }
    b.battleLog.push_back(text);
}

void BeginSegmentLog(BattleState& b) { b.segmentLogStart = static_cast<int>(b.battleLog.size()); }

void ClearBattleLog(BattleState& b)
{
    b.battleLog.clear();
    b.segmentLogStart = 0;
}

} // namespace cb
