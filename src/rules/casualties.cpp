/*
 * Applies losses to units and keeps the battle statistics they feed. ApplyCasualties turns steps
 * into points, records them and writes the account line. Then it either runs the unit's rout test
 * or, once losses reach strength, shows the destruction and calls RemoveUnit. RemoveUnit frees the
 * unit's cell, counts the unit and the enemy's capture, and drops it as any other unit's target.
 * Withdraw spends 2 command points and takes the unit out through ApplyCasualties with kind
 * kWithdrawn, once CanWithdraw allows it.
 */
#include "rules/casualties.h"

#include "map/hexgrid.h"
#include "rules/battle_account.h"
#include "rules/movement_orders.h"
#include "rules/roll_rules.h"
#include "rules/rules_common.h"
#include "rules/selection.h"

namespace cb {

namespace {

// Takes command points; the count never goes below 0.
bool InPlay(const unit_struct& u) { return u.status > OutOfPlay && u.hex >= 0; }

// Destruction animation by side of the unit destroyed.
constexpr int kAnimDestroyedSide1 = 3;
constexpr int kAnimDestroyedSide2 = 4;
// Sound played, together with the side's destruction animation, when ApplyCasualties destroys or
// captures a unit.
constexpr int kSoundDestroyed = 65;

} // namespace

void AddBattleStat(BattleState& b, int row, int side, int value)
{
    // A row outside 0-19 or a side outside 0-2 is ignored, so a bad index never writes. Every
    // table in battleStats gets the same sum.
    if (row < 0 || row >= 20 || side < 0 || side > 2)
        return;
    for (auto& table : b.battleStats)
        table[row][side] += value;
}

int BattleStat(const BattleState& b, int row, int side)
{
    if (row < 0 || row >= 20 || side < 0 || side > 2)
        return 0;
    // Reads table 0 only, relying on AddBattleStat keeping all tables alike. Out-of-range indexes
    // read as 0.
    return b.battleStats[0][row][side];
}

void RecountCaptures(BattleState& b)
{
    // Index 0 is reset as well. Side 1's destroyed and captured units become side 2's captures,
    // and side 2's become side 1's.
    b.capturesAchieved = {0, 0, 0};
    for (int side : {1, 2})
        b.capturesAchieved[OtherSide(side)] =
            BattleStat(b, kStatUnitsDestroyed, side) + BattleStat(b, kStatUnitsCaptured, side);
}

int MenPercent(const unit_struct& u)
{
    const int e = u.strength - u.losses;
    // For example strength 18 with losses 6 leaves 12, and 12 x 100 / 20 = 60.
    return e > 0 ? e * 100 / 20 : 0;
}

int EffectiveStrength(BattleState& b, int unit, int* menPct)
{
    unit_struct& u = b.units[unit];
    const int e = u.strength - u.losses;
    if (e > 0) {
        if (menPct)
            *menPct = e * 100 / 20;
        return e;
    }
    // Unlike MenPercent, this writes to the unit: losses that reached or passed strength are set
    // back to exactly strength.
    u.losses = u.strength;
    if (menPct)
        *menPct = 0;
    return 0;
}

std::string ApplyCasualties(BattleState& b, int unit, int steps, int kind)
{
    if (steps < 1 || !ValidUnit(b, unit))
        return "";
    // A unit already out of play cannot lose anything more, nor be counted twice.
    if (!InPlay(b.units[unit]))
        return "";
    BusyGuard busy(b);
    const int cell = b.units[unit].hex;
    const int side = b.units[unit].side;

    // Clamps overshooting losses to strength before the new points are added.
    EffectiveStrength(b, unit);
    const int points = CasualtyPoints(b.units[unit], steps);
    {
        unit_struct& u = b.units[unit];
        u.losses += points;
        u.lossesTotal += points;
    }
    // Captured points go to the captured row and withdrawn points to the withdrawn row; every
    // other kind counts as lost.
    const int row = kind == kCaptured ? kStatPointsCaptured : kind == kWithdrawn ? kStatPointsWithdrawn : kStatPointsLost;
    AddBattleStat(b, row, side, points);

    std::string result;
    unit_struct& u = b.units[unit];
    // Only losses to fire and close combat get this line; capture and withdrawal are reported by
    // RemoveUnit.
    if (kind != kWithdrawn && kind != kCaptured)
        AccountLine(b, u.name + " loses " + std::to_string(points) + " points: " + StrengthLeftText(u) + " left.");
    // A unit with men left takes its rout test only when RoutTestDue says so, and "ROUT" comes
    // back only when the test fails.
    if (u.losses < u.strength) {
        if (RoutTestDue(u)) {
            if (RoutTest(b, unit))
                result = "ROUT";
        }
        return result;
    }

    result = "KIA";
    // Destruction by fire or capture plays the animation and sound and pauses 2 seconds while the
    // unit is still on its cell. The first over-unit symbol is cleared before removal, the second
    // after. Any other kind leaves as withdrawn.
    if (kind == kLostToFire || kind == kCaptured) {
        QueueAnimation(b, side == 1 ? kAnimDestroyedSide1 : kAnimDestroyedSide2, cell);
        b.cells[cell].overUnitSym[0] = 0;
        RequestRedraw(b);
        PlaySoundNo(b, kSoundDestroyed);
        Pause(b, 2000);
        RemoveUnit(b, unit, kind);
        b.cells[cell].overUnitSym[1] = 0;
        RequestRedraw(b);
    } else {
        RemoveUnit(b, unit, kWithdrawn);
    }
    return result;
}

bool RoutTest(BattleState& b, int unit)
{
    // The unit is marked as tested before the roll, so it is marked even when it holds.
    b.units[unit].routTested = 1;
    const int face = Roll(b, 12) + 1;
    const int mod = RoutTestModifier(b, unit);
    // For example a face of 7 with a leader modifier of +1 gives 8, which holds when kHoldsAt is 8
    // or less.
    const int r = face + mod;
    const bool holds = r >= kHoldsAt;
    AccountLine(b, b.units[unit].name + ", half its men lost, tests its morale: rolls " + std::to_string(face) +
                       ", leader " + Signed(mod) + " = " + std::to_string(r) + " (" + std::to_string(kHoldsAt) +
                       "+ holds): " + (holds ? "holds." : "routs!"));
    if (holds)
        return false;
    // A unit that fails the test flees at once through RoutMove.
    b.units[unit].status = Routed;
    RoutMove(b, unit, false);
    return true;
}

void RemoveUnit(BattleState& b, int unit, int kind)
{
    unit_struct& u = b.units[unit];
    const int cell = u.hex;
    const int side = u.side;
    // Status, cell and morale are cleared first. The cell's unit slot is freed only if it still
    // names this unit.
    u.status = OutOfPlay;
    u.hex = -1;
    u.morale = 0;
    if (ValidCell(b, cell) && b.cells[cell].unit == unit)
        b.cells[cell].unit = -1;

    if (kind == kLostToFire)
        AddBattleStat(b, kStatUnitsDestroyed, side, 1);
    else if (kind == kCaptured)
        AddBattleStat(b, kStatUnitsCaptured, side, 1);
    else if (kind == kWithdrawn)
        AddBattleStat(b, kStatUnitsWithdrawn, side, 1);
    // A destroyed or captured unit of side 1 or 2 raises the other side's captures, matching what
    // RecountCaptures derives from the statistics.
    if ((kind == kLostToFire || kind == kCaptured) && (side == 1 || side == 2))
        b.capturesAchieved[OtherSide(side)] += 1;
    if (kind == kLostToFire || kind == kCaptured) {
        const int other = OtherSide(side);
        AccountLine(b, u.name + (kind == kCaptured ? " is captured" : " is destroyed") + ". Captures of the " +
                           b.sideName[other] + ": " + std::to_string(b.capturesAchieved[other]) + " of " +
                           std::to_string(b.capturesNeeded[other]) + ".");
    } else if (kind == kWithdrawn) {
        AccountLine(b, u.name + " leaves the battle.");
    }

    if (b.selUnit == unit)
        b.selUnit = -1;

    if (kind == kLostToFire) {
        const IntList& debris = b.display.debrisList;
        // The debris roll is drawn even when the list is empty or the cell invalid; only the
        // symbol is then skipped.
        const int pick = Roll(b, static_cast<int>(debris.size()));
        if (ValidCell(b, cell) && !debris.empty())
            b.cells[cell].debrisSym = debris[static_cast<std::size_t>(pick)];
        ClearCellMarks(b);
    }

    // Units still in play that were aiming at the removed unit lose their target.
    for (auto& other : b.units)
        if (other.status > OutOfPlay && other.targetUnit == unit)
            other.targetUnit = -1;
}

bool CanWithdraw(const BattleState& b, int unit)
{
    if (!ValidUnit(b, unit))
        return false;
    const unit_struct& u = b.units[unit];
    // Only a unit on the field can leave it.
    if (!InPlay(u))
        return false;
    // Withdrawal needs 2 command points, a routed unit or one under 2 strength steps, untouched
    // action points and a place on the side's home edge.
    if (b.cmndPtsLeft < 2)
        return false;
    if (u.status != Routed && StrengthSteps(b, unit) >= 2)
        return false;
    if (u.actionPointsLeft != u.actionPoints)
        return false;
    return OnHomeEdge(b, unit);
}

void Withdraw(BattleState& b, int unit)
{
    if (!ValidUnit(b, unit) || !InPlay(b.units[unit]))
        return;
    BusyGuard busy(b);
    TakeCommandPoints(b, 2);
    // With kind kWithdrawn, once losses reach strength, the unit is counted in the withdrawn rows
    // and removed as withdrawn.
    ApplyCasualties(b, unit, 100, kWithdrawn);
    // The name is read after removal; RemoveUnit leaves the name as it was.
    PostLogLine(b, b.units[unit].name + " Withdraw from battle", true, 1000);
    RequestRedraw(b);
    UpdateCommandButtons(b);
}

void WithdrawAll(BattleState& b, int side)
{
    BusyGuard busy(b);
    // CanWithdraw is checked afresh for each unit, so command points spent by earlier withdrawals
    // can stop later ones.
    for (int i = 0; i < b.units.size(); ++i)
        if (b.units[i].side == side && CanWithdraw(b, i))
            Withdraw(b, i);
}

bool ArmyWithdrawn(BattleState& b, int side)
{
    // Any unit of the side with a status above OutOfPlay keeps the army in the battle. The log
    // line and redraw come only when none is left.
    for (const auto& u : b.units)
        if (u.side == side && u.status > OutOfPlay)
            return false;
    PostLogLine(b, "Army withdraws from battle.", true, 0);
    RequestRedraw(b);
    return true;
}

} // namespace cb
