/*
 * Keeps the selection and the command panel in step with the battle. SelectUnit records the
 * selected cell and unit and, while command points remain, marks movement range, close-combat and
 * fire targets. It then calls UpdateCommandButtons, which rebuilds which buttons are enabled from
 * the recovery, fire and withdrawal tests. ClearCellMarks wipes every cell's marks and the
 * selected cell.
 */
#include "rules/selection.h"

#include "map/movement.h"
#include "rules/casualties.h"
#include "rules/close_combat.h"
#include "rules/ranged_fire.h"
#include "rules/recovery.h"
#include "rules/rules_common.h"
#include "rules/turn.h"
#include "rules/victory.h"

namespace cb {

namespace {

void ClearTargetMarks(BattleState& b, int unit)
{
    // Marks are cleared on every cell, not only near the unit, along with the unit's own target
    // lists.
    for (auto& c : b.cells) {
        c.rngTarget = 0;
        c.ccTarget = 0;
    }
    b.units[unit].fireTargets.clear();
    b.units[unit].ccTargets.clear();
}

} // namespace

void ClearCellMarks(BattleState& b)
{
    for (auto& c : b.cells) {
        c.rngTarget = 0;
        c.ccTarget = 0;
        c.reachable = 0;
        c.overUnitSym = {0, 0};
    }
    b.selHex = -1;
}

void SelectUnit(BattleState& b, int unit, bool followArea)
{
    // Search marks are reset before the unit is checked, so selecting an invalid unit still clears
    // them.
    ResetSearchMarks(b);
    if (!ValidUnit(b, unit) || b.units[unit].status < 1 || !ValidCell(b, b.units[unit].hex))
        return;
    BusyGuard busy(b);
    b.selHex = b.units[unit].hex;
    b.selUnit = unit;
    b.host->RefreshUnitPanel();
    if (followArea) {
        const int area = AreaIndex(AreaOfUnit(b, unit));
        if (area > 0) {
            b.selArea = area;
            ShowArea(b, area, false);
        }
    }
    if (b.cmndPtsLeft > 0) {
        // Movement range is marked only for statuses up to Disordered, so a routed unit gets none.
        if (b.units[unit].status <= Disordered)
            ComputeMoveRange(b, unit);
        FindCloseCombatTargets(b, unit);
        FindFireTargets(b, unit);
    } else {
        ClearTargetMarks(b, unit);
    }
    UpdateCommandButtons(b);
    RequestRedraw(b);
}

void UpdateCommandButtons(BattleState& b)
{
    BusyGuard busy(b);
    // These two flags survive the reset; every other button starts off and is set again below.
    const bool endTurn = b.buttons.endTurn;
    const bool advanceFirst = b.buttons.advanceFirst;
    b.buttons = CommandButtons{};
    b.buttons.endTurn = endTurn;
    b.buttons.advanceFirst = advanceFirst;
    int result = 0;
    const bool ended = CheckBattleEnd(b, result);
    if (b.cmndPtsLeft >= 1 && !ended) {
        b.buttons.advance = b.buttons.retreat = b.buttons.rngFire = b.buttons.attack = true;
        b.buttons.aiAssist = true;
        const int u = b.selUnit;
        if (ValidUnit(b, u) && b.units[u].status > 0 && ValidCell(b, b.units[u].hex)) {
            b.buttons.rally = CanRally(b, u);
            b.buttons.resupply = CanResupply(b, u);
            b.buttons.reform = CanReform(b, u) > 0;
            b.buttons.withdraw = CanWithdraw(b, u);
            b.buttons.sharpshoot = CanSharpshoot(b, u) > 0;
            b.buttons.entrench = CanEntrench(b, u);
            b.buttons.reinforce = CanReinforce(b, u) > 0;
        }
    }
    b.host->CommandButtonsChanged();
}

} // namespace cb
