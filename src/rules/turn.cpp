#include "rules/turn.h"

#include "ai/ai_driver.h"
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

bool ComputerCommands(const BattleState& b) { return b.computerSide == b.activeSide || b.computerSide == 4; }

void ClearReachable(BattleState& b)
{
    for (auto& c : b.cells)
        c.reachable = 0;
}

// The computer plays the active side's segment; when it commands only that
// side the player gets the countdown before the next segment.
void PlayComputerSegment(BattleState& b)
{
    PlaySegment(b, b.activeSide);
    if (b.computerSide == b.activeSide)
        b.host->StartCountdown();
}

enum class SegmentEnd { NextBegun, BattleOver, Close };

// Ends the active segment and begins the next one (everything of a segment
// end except letting the computer play).
SegmentEnd FinishSegment(BattleState& b)
{
    int result = 0;
    if (CheckBattleEnd(b, result)) {
        b.buttons.endTurn = false;
        UpdateCommandButtons(b);
        PlaySoundNo(b, 1);
        UpdateStatusLine(b);
        PostLogLine(b, " ");
        PostLogLine(b, ResultText(b));
        b.host->ShowBattleReport();
        return SegmentEnd::BattleOver;
    }
    if (b.closeRequested)
        return SegmentEnd::Close;

    b.activeSide = b.activeSide == 1 ? 2 : 1;
    if (b.activeSide == b.initiativeSide)
        ++b.turn;
    AllocateCommandPoints(b, b.activeSide, false);
    ClearReachable(b);
    UpdateStatusLine(b);

    b.selArea = 0;
    LayOutMoveButtons(b);
    ShowArea(b, 0, true);
    // The selection never stays on a unit of the side that has just passed:
    // its movement range would be offered to the other player.
    if (ValidUnit(b, b.selUnit) && b.units[b.selUnit].side != b.activeSide) {
        b.selUnit = -1;
        b.selHex = -1;
    }
    UpdateCommandButtons(b);
    SelectUnit(b, b.selUnit, true);
    b.host->ShowSegmentMessage(SegmentMessageText(b));
    return SegmentEnd::NextBegun;
}

// Lets the computer play for as long as it commands the side to move: one
// segment after another in a loop, never by nesting segment ends.
SegmentEnd RunComputerSegments(BattleState& b)
{
    while (ComputerCommands(b)) {
        // A segment begun after the last turn is not played: the battle is
        // over and its end is reported at once.
        int result = 0;
        if (!CheckBattleEnd(b, result))
            PlayComputerSegment(b);
        const SegmentEnd e = FinishSegment(b);
        if (e != SegmentEnd::NextBegun)
            return e;
    }
    return SegmentEnd::NextBegun;
}

// A close asked for while orders were disabled or a rules step ran is carried
// out once the flow has come to rest (the busy guard is released by then).
void CloseIfRequested(BattleState& b)
{
    if (!b.closeRequested)
        return;
    b.closeRequested = false;
    b.host->CloseMainWindow();
}

} // namespace

const char* AreaCode(int area) { return area >= 0 && area < kAreaCount ? kAreaCodes[area] : ""; }

int AreaIndex(const std::string& code)
{
    for (int i = 0; i < kAreaCount; ++i)
        if (code == kAreaCodes[i])
            return i;
    return -1;
}

const char* AreaIconFile(int area) { return area >= 0 && area < kAreaCount ? kAreaIcons[area] : kAreaIcons[0]; }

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

int AreaUnits(BattleState& b, const std::string& areaCode, int side, int unit, bool eligibleOnly, IntList& list)
{
    list.clear();
    std::string code = areaCode;
    if (code.empty()) {
        code = AreaOfUnit(b, unit);
        if (ValidUnit(b, unit))
            side = b.units[unit].side;
    }
    if (code.empty())
        return -1;
    IntList taken;
    for (int i = 0; i < b.units.size(); ++i) {
        const auto& u = b.units[i];
        if (u.side != side)
            continue;
        if (code != "AL" && AreaOfUnit(b, i) != code)
            continue;
        if (eligibleOnly && (u.actionPointsLeft == 0 || (u.status != Ready && u.status != Disordered)))
            continue;
        if (u.unitType == Artillery && code != "AR" && code != "AL")
            continue;
        taken.push_back(i);
    }
    int leader = -1;
    for (int i : taken) {
        const auto& u = b.units[i];
        if (u.isLeader && u.ldrRating > -9 && (leader < 0 || u.ldrRating > b.units[leader].ldrRating))
            leader = i;
    }
    if (leader >= 0) {
        list.push_back(leader);
        taken.erase(std::find(taken.begin(), taken.end(), leader));
    }
    while (!taken.empty()) {
        const int k = Roll(b, static_cast<int>(taken.size()));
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
    if (!b.ordersEnabled || b.busy()) {
        b.closeRequested = true;
        return false;
    }
    return true;
}

void UpdateStatusLine(BattleState& b) { b.host->RefreshStatus(); }

void LayOutMoveButtons(BattleState& b)
{
    b.buttons.advanceFirst = b.activeSide == b.advanceSide;
    b.buttons.endTurn = true;
    b.buttons.aiAssist = true;
    b.host->CommandButtonsChanged();
}

void ShowArea(BattleState& b, int area, bool pick)
{
    if (b.gameStatus != GameStatus::InProgress)
        return;
    BusyGuard busy(b);
    b.host->AreaChanged(area);
    const std::string code = AreaCode(area);
    IntList list;
    if (pick) {
        AreaUnits(b, code, b.activeSide, -1, true, list);
        int best = -1, bestScore = -1;
        for (int u : list) {
            const int score = (b.units[u].status == Ready ? 6 : 1) + (b.units[u].isLeader ? 10 : 0);
            if (score > bestScore) {
                best = u;
                bestScore = score;
            }
        }
        if (best >= 0)
            SelectUnit(b, best, false);
    }
    AreaUnits(b, code, b.activeSide, -1, true, list);
    const bool any = !list.empty();
    b.buttons.advance = b.buttons.retreat = b.buttons.rngFire = b.buttons.attack = any;
    b.host->CommandButtonsChanged();
}

void CycleArea(BattleState& b)
{
    BusyGuard busy(b);
    PlaySoundNo(b, 30);
    b.selArea = b.selArea + 1;
    if (b.selArea < 0 || b.selArea >= kAreaCount)
        b.selArea = 0;
    ShowArea(b, b.selArea, true);
}

void AllocateCommandPoints(BattleState& b, int side, bool first)
{
    BusyGuard busy(b);
    side = SafeSide(side);
    const int r = b.sideCommand[side];
    b.cmndPtsLeft = std::max(3, Roll(b, 6) + 2 * r);
    if (!b.randomCmndPts && r >= 0 && r <= 2)
        b.cmndPtsLeft = 4 + 2 * r;
    for (auto& u : b.units) {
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
    if (first) {
        for (auto& u : b.units) {
            // A unit out of play stays out: only units on the field start disordered.
            if (u.startsDisordered && u.unitType != Skirmisher && u.status > 0)
                u.status = Disordered;
            u.startHex = u.hex;
        }
    }
    SegmentStatistics(b, side);
    b.host->ClearLog();
    PostLogLine(b, b.sideName[side] + " Turn " + std::to_string(b.turn));
}

void StartGame(BattleState& b)
{
    {
        BusyGuard busy(b);
        ResetBattleStats(b);
        ResetAiState(b);
        b.gameStatus = GameStatus::InProgress;
        b.closeRequested = false;
        b.computerActing = false;
        SetOrdersEnabled(b, true);
    }
    BeginFirstSegment(b, true);
}

void BeginFirstSegment(BattleState& b, bool battleStart)
{
    if (b.gameStatus == GameStatus::NoBattle)
        return;
    {
        BusyGuard busy(b);
        b.activeSide = SafeSide(b.initiativeSide);
        b.selUnit = -1;
        if (battleStart) {
            b.turn = 1;
            for (auto& u : b.units) {
                u.ammo = std::clamp(b.sideSupply[SafeSide(u.side)] + 1, 0, 4);
                u.routTested = 0;
            }
        }
        ClearReachable(b);
        b.host->ClearLog();
        b.host->ShowActionLog();
        AllocateCommandPoints(b, b.activeSide, true);
        b.selArea = 0;
        ShowArea(b, 0, true);
        LayOutMoveButtons(b);
        UpdateCommandButtons(b);
        SelectUnit(b, b.selUnit, true);
        b.host->StartScreenUpdates();
        UpdateStatusLine(b);
        RunComputerSegments(b);
    }
    CloseIfRequested(b);
}

void EndSegment(BattleState& b)
{
    if (b.gameStatus == GameStatus::NoBattle)
        return;
    {
        BusyGuard busy(b);
        if (FinishSegment(b) == SegmentEnd::NextBegun)
            RunComputerSegments(b);
    }
    // A close asked for at any time during the flow, also one that met the
    // end of the battle, is carried out now.
    CloseIfRequested(b);
}

void ResumeSavedGame(BattleState& b)
{
    BusyGuard busy(b);
    b.gameStatus = GameStatus::InProgress;
    b.closeRequested = false;
    b.computerActing = false;
    b.activeSide = SafeSide(b.activeSide);
    SetOrdersEnabled(b, true);
    LayOutMoveButtons(b);
    SegmentStatistics(b, b.activeSide);
    UpdateStatusLine(b);
    b.selArea = 0;
    ShowArea(b, 0, true);
    UpdateCommandButtons(b);
    RequestRedraw(b);
    b.host->ClearLog();
    b.host->ShowActionLog();
    b.host->StartScreenUpdates();
}

void PassTurnSegment(BattleState& b)
{
    if (b.busy() || !b.ordersEnabled)
        return;
    PlaySoundNo(b, 30);
    EndSegment(b);
}

void AiAssist(BattleState& b)
{
    if (b.busy() || !b.ordersEnabled || b.gameStatus != GameStatus::InProgress)
        return;
    // A close asked for meanwhile waits for the end of the segment.
    BusyGuard busy(b);
    PlaySoundNo(b, 30);
    PlaySegment(b, b.activeSide);
    UpdateCommandButtons(b);
    UpdateStatusLine(b);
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
