#include "play/segment_flow.h"

#include "ai/ai_driver.h"
#include "ai/fog_view.h"
#include "map/sight.h"
#include "rules/battle_account.h"
#include "rules/casualties.h"
#include "rules/objectives.h"
#include "rules/rules_common.h"
#include "rules/selection.h"
#include "rules/status_text.h"
#include "rules/turn.h"
#include "rules/victory.h"

#include <algorithm>

namespace cb {

namespace {

// Sides read from files are 1 or 2; anything else is taken as side 1 so that a
// damaged battle can never index outside the per-side values.
int SafeSide(int side) { return side == 2 ? 2 : 1; }

void ClearReachable(BattleState& b)
{
    for (auto& c : b.cells)
        c.reachable = 0;
}

// A side's segment begins: its command points and units, and the computer
// opponent's view of the side, whoever commands it.
void AllotSegment(BattleState& b, int side, bool first)
{
    AllocateCommandPoints(b, side, first);
    RefreshSight(b); // the smoke of the last segment's fire has cleared
    SegmentStatistics(b, SafeSide(side));
}

// The computer plays the active side's segment; when it commands only that
// side the player gets the countdown before the next segment.
void PlayComputerSegment(BattleState& b)
{
    PlaySideSegmentSeen(b, b.activeSide);
    if (b.computerSide == b.activeSide)
        b.host->StartCountdown();
}

// A segment begins with an empty information line: what the last segment
// (or the loading of the battle) wrote there is no news to the side to move.
void ClearInfoLine(BattleState& b) { b.host->InfoLine(""); }

enum class SegmentEnd { NextBegun, BattleOver, Close };

// Ends the active segment and begins the next one (everything of a segment
// end except letting the computer play).
SegmentEnd FinishSegment(BattleState& b)
{
    int result = 0;
    ObjectivesAtSegmentEnd(b);
    if (CheckBattleEnd(b, result)) {
        // The segment end that ends the battle is kept in the record too: it
        // may have changed the game (an objective won as the enemy's segment
        // ended), and a replay must end the battle where the game ended it.
        RecordSegmentEnd(b);
        b.buttons.endTurn = false;
        UpdateCommandButtons(b);
        PlaySoundNo(b, 1);
        UpdateStatusLine(b);
        PostLogLine(b, " ");
        PostLogLine(b, ResultText(b));
        b.host->ShowBattleReport();
        return SegmentEnd::BattleOver;
    }
    // A close asked for during the computer's segment is carried out once the
    // player's next segment has begun, so that the game the close offers to
    // save is one the player goes on with. With the computer on both sides
    // the close comes at once.
    const bool closing = b.closeRequested;
    if (closing && b.computerSide == 4)
        return SegmentEnd::Close;

    b.activeSide = b.activeSide == 1 ? 2 : 1;
    if (b.activeSide == b.initiativeSide)
        ++b.turn;
    AllotSegment(b, b.activeSide, false);
    ClearInfoLine(b);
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
    RecordSegmentEnd(b);
    if (closing)
        return SegmentEnd::Close;
    b.host->ShowSegmentMessage(SegmentMessageText(b));
    return SegmentEnd::NextBegun;
}

// Lets the computer play for as long as it commands the side to move: one
// segment after another in a loop, never by nesting segment ends.
SegmentEnd RunComputerSegments(BattleState& b)
{
    while (ComputerToMove(b)) {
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

bool ComputerToMove(const BattleState& b) { return b.computerSide == b.activeSide || b.computerSide == 4; }

void StartGame(BattleState& b)
{
    {
        BusyGuard busy(b);
        ResetBattleStats(b);
        ResetAiState(b);
        ApplyNewGameStyle(b);
        b.gameStatus = GameStatus::InProgress;
        b.closeRequested = false;
        b.computerActing = false;
        SetOrdersEnabled(b, true);
        BeginBattleRecord(b);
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
            ClearBattleLog(b);
            for (auto& u : b.units) {
                u.ammo = std::clamp(b.sideSupply[SafeSide(u.side)] + 1, 0, 4);
                u.routTested = 0;
            }
        }
        ClearReachable(b);
        b.host->ClearLog();
        b.host->ShowActionLog();
        AllotSegment(b, b.activeSide, true);
        ClearInfoLine(b);
        b.selArea = 0;
        ShowArea(b, 0, true);
        LayOutMoveButtons(b);
        UpdateCommandButtons(b);
        SelectUnit(b, b.selUnit, true);
        b.host->StartScreenUpdates();
        UpdateStatusLine(b);
        if (battleStart)
            RecordFirstSegmentBegun(b);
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

void PlayComputerSegments(BattleState& b)
{
    if (b.gameStatus != GameStatus::InProgress || !ComputerToMove(b))
        return;
    {
        BusyGuard busy(b);
        RunComputerSegments(b);
    }
    CloseIfRequested(b);
}

void ResumeSavedGame(BattleState& b)
{
    BusyGuard busy(b);
    b.gameStatus = GameStatus::InProgress;
    b.closeRequested = false;
    b.computerActing = false;
    b.activeSide = SafeSide(b.activeSide);
    // What a saved game does not hold follows from what it does: the
    // captures from the battle statistics; the computer has not given up
    // nor advanced yet in this sitting.
    RecountCaptures(b);
    for (int side : {1, 2}) {
        b.ai.aiWithdrawing[side] = 0;
        b.ai.aiAdvanced[side] = 0;
    }
    SetOrdersEnabled(b, true);
    LayOutMoveButtons(b);
    // A game saved after its end shows its result; it has no next segment
    // to pass to (passing would end the battle a second time).
    int result = 0;
    if (CheckBattleEnd(b, result))
        b.buttons.endTurn = false;
    // The computer's view of both sides follows from the game as saved: the
    // side not to move may retreat from a close combat in this segment, and
    // what its view held before the game was opened is not the saved game's.
    SegmentStatistics(b, OtherSide(b.activeSide));
    SegmentStatistics(b, b.activeSide);
    UpdateStatusLine(b);
    b.selArea = 0;
    ShowArea(b, 0, true);
    UpdateCommandButtons(b);
    RequestRedraw(b);
    // The action log shows again what the saved segment had reported so far.
    b.host->ClearLog();
    b.segmentLogStart = std::clamp(b.segmentLogStart, 0, static_cast<int>(b.battleLog.size()));
    for (std::size_t i = static_cast<std::size_t>(b.segmentLogStart); i < b.battleLog.size(); ++i)
        if (!IsAccountLine(b.battleLog[i]))
            b.host->LogLine(b.battleLog[i], false);
    b.host->ShowActionLog();
    b.host->StartScreenUpdates();
    RecordResumed(b);
}

void PassTurnSegment(BattleState& b)
{
    if (b.busy() || !b.ordersEnabled)
        return;
    PlaySoundNo(b, 30);
    EndSegment(b);
}

void AiAssist(BattleState& b) { AiAssist(b, Skill::Normal); }

void AiAssist(BattleState& b, Skill skill)
{
    if (b.busy() || !b.ordersEnabled || b.gameStatus != GameStatus::InProgress)
        return;
    // A close asked for meanwhile waits for the end of the segment.
    BusyGuard busy(b);
    PlaySoundNo(b, 30);
    PlaySegmentSeen(b, b.activeSide, skill);
    UpdateCommandButtons(b);
    UpdateStatusLine(b);
}

} // namespace cb
