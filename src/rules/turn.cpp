/*
 * Sorts a side's units into the five areas of the army, orders an area's units for group orders,
 * and runs the per-segment preparation of command points and action points. Area codes, icons and
 * indexes share one order (0 AL, 1 CN, 2 LF, 3 RF, 4 AR), so selArea, AreaCode, AreaIndex and
 * AreaIconFile stay in step. AreaOfUnit gives each unit its area by map column; AreaUnits filters
 * on it, and ShowArea uses that list to pick a unit and enable the group orders. Changes to
 * orders, buttons and the shown area are each passed on to the host so the window can redraw.
 */
#include "rules/turn.h"

#include "rules/rules_common.h"
#include "rules/selection.h"
#include "rules/status_text.h"
#include "rules/victory.h"

#include <algorithm>

namespace cb {

namespace {

constexpr const char* kAreaCodes[kAreaCount] = {"AL", "CN", "LF", "RF", "AR"};
constexpr const char* kAreaIcons[kAreaCount] = {"cmnd_grp_army.bmp", "cmnd_grp_cntr.bmp", "cmnd_grp_flnkl.bmp",
                                                "cmnd_grp_flnkr.bmp", "cmnd_grp_arty.bmp"};

// Sides read from files are 1 or 2; anything else is taken as side 1 so that a
// damaged battle can never index outside the per-side values.
int SafeSide(int side) { return side == 2 ? 2 : 1; }
} // namespace
const char* AreaCode(int area) { return area >= 0 && area < kAreaCount ? kAreaCodes[area] : ""; }

int AreaIndex(const std::string& code)
{
    for (int i = 0; i < kAreaCount; ++i)
        if (code == kAreaCodes[i])
            return i;
    return -1;
}
// An area outside 0..4 falls back to the whole-army icon rather than an empty name, unlike
// AreaCode.
const char* AreaIconFile(int area) { return area >= 0 && area < kAreaCount ? kAreaIcons[area] : kAreaIcons[0]; }

// Artillery is tested before the in-play check, so artillery out of play still reports "AR".
// Otherwise the column decides: with mapCols 20, hex 47 is column 7, so "CN"; hex 43 is column 3,
// so "LF"; hex 52 is column 12, so "RF".
std::string AreaOfUnit(const BattleState& b, int unit)
{
    if (!ValidUnit(b, unit))
        return "";
    const auto& u = b.units[unit];
    if (u.unitType == Artillery)
        return "AR";
    if (u.status <= 0 || !ValidCell(b, u.hex) || b.mapCols <= 0)
        return "X";
    const int col = u.hex % b.mapCols;
    if (col <= 3)
        return "LF";
    if (col <= 11)
        return "CN";
    return "RF";
}
int AreaUnits(BattleState& b, const std::string& areaCode, int side, int unit, bool eligibleOnly, IntList& list,
              Dice& dice)
{
    // The list is cleared first, so a call that finds no area leaves it empty.
    list.clear();
    std::string code = areaCode;
    // With no code, both the area and the side come from `unit`, and the `side` argument is
    // dropped.
    if (code.empty()) {
        code = AreaOfUnit(b, unit);
        if (ValidUnit(b, unit))
            side = b.units[unit].side;
    }
    // An invalid unit gives an empty area, and the call ends with -1 and an empty list.
    if (code.empty())
        return -1;
    const bool all = code == "AL";
    const bool artilleryArea = all || code == "AR";
    IntList taken;
    taken.reserve(static_cast<std::size_t>(b.units.size()));
    for (int i = 0; i < b.units.size(); ++i) {
        const auto& u = b.units[i];
        if (u.side != side)
            continue;
        if (!all && AreaOfUnit(b, i) != code)
            continue;
        if (eligibleOnly && (u.actionPointsLeft == 0 || (u.status != Ready && u.status != Disordered)))
            continue;
        if (u.unitType == Artillery && !artilleryArea)
            continue;
        taken.push_back(i);
    }
    int leader = -1;
    for (int i : taken) {
        const auto& u = b.units[i];
        // Ratings of -9 or lower never lead; between equal ratings the unit with the lower index
        // wins, as only a strictly higher rating replaces it.
        if (u.isLeader && u.ldrRating > -9 && (leader < 0 || u.ldrRating > b.units[leader].ldrRating))
            leader = i;
    }
    if (leader >= 0) {
        list.push_back(leader);
        // The leader came from `taken`, so find always hits it, and the erase keeps it from being
        // drawn a second time.
        taken.erase(std::find(taken.begin(), taken.end(), leader));
    }
    // Each draw picks from what is left, so n units cost n draws from `dice`: with three left,
    // Random(3), then Random(2), then Random(1).
    while (!taken.empty()) {
        const int k = dice.Random(static_cast<int>(taken.size()));
        list.push_back(taken[k]);
        taken.erase(taken.begin() + k);
    }
    return leader;
}

void SetOrdersEnabled(BattleState& b, bool enabled)
{
    b.ordersEnabled = enabled;
    b.host->OrdersEnabledChanged(enabled);
}

bool RequestClose(BattleState& b)
{
    // While orders are off or a step is running the window may not close now; the flag lets the
    // segment end carry out the close later.
    if (!b.ordersEnabled || b.busy()) {
        b.closeRequested = true;
        return false;
    }
    return true;
}
void UpdateStatusLine(BattleState& b) { b.host->RefreshStatus(); }

void LayOutMoveButtons(BattleState& b)
{
    // The side whose home is the lower edge advances up the map, so its
    // "Advance" is the first button (up arrow); the other side has the two
    // the other way round. The battle's own `advanceSide` is only carried.
    b.buttons.advanceFirst = b.activeSide != b.upperMapSide;
    b.buttons.endTurn = true;
    b.buttons.aiAssist = true;
    b.host->CommandButtonsChanged();
}

void ShowArea(BattleState& b, int area, bool pick)
{
    // Outside a running battle nothing changes, neither the buttons nor the host.
    if (b.gameStatus != GameStatus::InProgress)
        return;
    BusyGuard busy(b);
    b.host->AreaChanged(area);
    const std::string code = AreaCode(area);
    IntList list;
    // Showing an area is the window's business: it never moves the game's dice.
    if (pick) {
        AreaUnits(b, code, b.activeSide, -1, true, list, *b.windowDice);
        int best = -1, bestScore = -1;
        for (int u : list) {
            // Scores are 16 for a ready leader, 11 for a disordered leader, 6 for a ready unit and
            // 1 for a disordered one. Only a higher score replaces the choice, so among equals the
            // first in the list wins: the leader, or else the random order.
            const int score = (b.units[u].status == Ready ? 6 : 1) + (b.units[u].isLeader ? 10 : 0);
            if (score > bestScore) {
                best = u;
                bestScore = score;
            }
        }
        if (best >= 0)
            SelectUnit(b, best, false);
    }
    // The list is built again after any selection, and the four group orders are enabled only when
    // the area still has an eligible unit.
    AreaUnits(b, code, b.activeSide, -1, true, list, *b.windowDice);
    const bool any = !list.empty();
    b.buttons.advance = b.buttons.retreat = b.buttons.rngFire = b.buttons.attack = any;
    b.host->CommandButtonsChanged();
}

void CycleArea(BattleState& b)
{
    BusyGuard busy(b);
    PlaySoundNo(b, 30);
    b.selArea = b.selArea + 1;
    // Wraps from the artillery area back to the army, and any negative value also restarts at 0.
    if (b.selArea < 0 || b.selArea >= kAreaCount)
        b.selArea = 0;
    ShowArea(b, b.selArea, true);
}

void AllocateCommandPoints(BattleState& b, int side, bool first)
{
    BusyGuard busy(b);
    side = SafeSide(side);
    const int r = b.sideCommand[side];
    // Random points are two per rating point plus one die, never below 3. With the option off and
    // a rating of 0..2 the fixed value replaces them, so a rating of 1 gives 6; a rating outside
    // 0..2 keeps the random value even with the option off.
    b.cmndPtsLeft = std::max(3, Roll(b, 6) + 2 * r);
    if (!b.randomCmndPts && r >= 0 && r <= 2)
        b.cmndPtsLeft = 4 + 2 * r;
    for (auto& u : b.units) {
        // Units out of play get nothing; a type other than the four listed keeps its earlier
        // actionPoints but still has actionPointsLeft and the fire and attack marks reset.
        if (u.side != side || u.status <= 0)
            continue;
        switch (u.unitType) {
        case Infantry: u.actionPoints = 1; break;
        case Skirmisher: u.actionPoints = 2; break;
        case Dragoon: u.actionPoints = 3; break;
        case Artillery: u.actionPoints = 1; break;
        default: break;
        }
        u.actionPointsLeft = u.actionPoints;
        u.hasFired = 0;
        u.reserved24 = 0;
        u.hasAttacked = 0;
    }
    // Only on a game's first segment; startHex records where each unit stands now, units out of
    // play included.
    if (first) {
        for (auto& u : b.units) {
            // A unit out of play stays out: only units on the field start disordered.
            if (u.startsDisordered && u.unitType != Skirmisher && u.status > 0)
                u.status = Disordered;
            u.startHex = u.hex;
        }
    }
    // The log is cleared before the new segment's log opens, and its first line names the side and
    // the turn.
    b.host->ClearLog();
    BeginSegmentLog(b);
    PostLogLine(b, b.sideName[side] + " Turn " + std::to_string(b.turn));
}

std::string RandomCmndPtsCaption(const BattleState& b)
{
    return b.randomCmndPts ? "Random Command Point Allocation: On" : "Random Command Point Allocation: Off";
}

std::string ToggleRandomCmndPts(BattleState& b)
{
    b.randomCmndPts = !b.randomCmndPts;
    return RandomCmndPtsCaption(b);
}

} // namespace cb
