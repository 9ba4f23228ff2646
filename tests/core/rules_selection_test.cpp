// Selecting units, the marks they leave, which order buttons are enabled,
// the order buttons and the map clicks of a game.

#include "fixtures.h"
#include "recording_host.h"

#include "game/dice.h"
#include "map/movement.h"
#include "play/order_buttons.h"
#include "rules/selection.h"
#include "rules/turn.h"

#include "test_game.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace cb;
using namespace cb::test;

namespace {

// Tests selecting a unit, the marks this leaves on the map cells (reachable, close-combat and
// ranged targets), the enabling of order buttons, the group and unit order buttons, and map
// clicks. The Game fixture makes side 1 active with 6 command points and 3 captures needed per
// side. Count takes a pointer to one int member of hextype_struct and counts the cells where that
// mark is non-zero, so one helper checks any mark. Tests place units with AddUnit at Cell(battle,
// row, col), call ComputeZonesOfControl before selecting or clicking, and read the recording
// host's log, refresh counters and order flags.
struct Game : TestGame {
    Game()
    {
        b.activeSide = 1;
        b.cmndPtsLeft = 6;
        b.capturesNeeded = {0, 3, 3};
        b.computerSide = 3;
    }
    // Counts the cells where the chosen mark is non-zero. It counts any value, not only 1.
    int Count(int hextype_struct::*mark) const
    {
        return static_cast<int>(
            std::count_if(b.cells.begin(), b.cells.end(), [mark](const hextype_struct& c) { return c.*mark != 0; }));
    }
};

} // namespace

TEST(SelectionTest, SelectingMarksRangeAndTargetsAndFollowsTheArea)
{
    Game g;
    const int u = AddUnit(g.b, 1, Infantry, Cell(g.b, 5, 6));
    const int near = AddUnit(g.b, 2, Infantry, Cell(g.b, 4, 6)); // adjacent
    const int far = AddUnit(g.b, 2, Infantry, Cell(g.b, 2, 13));
    ComputeZonesOfControl(g.b);
    SelectUnit(g.b, u, true);
    EXPECT_EQ(g.b.selUnit, u);
    EXPECT_EQ(g.b.selHex, Cell(g.b, 5, 6));
    // Area 1 is the centre area, matching AreaOfUnit's "CN" for column 6.
    EXPECT_EQ(g.b.selArea, 1); // "CN"
    EXPECT_GT(g.Count(&hextype_struct::reachable), 0);
    // The adjacent enemy is marked as a close-combat target and listed on the unit. The far enemy
    // is in neither.
    EXPECT_EQ(g.b.cells[g.b.units[near].hex].ccTarget, 1);
    EXPECT_EQ(g.b.units[u].ccTargets, (IntList{near}));
    // Selecting refreshes the unit panel once.
    EXPECT_EQ(g.host.unitPanelRefreshes, 1);

    g.b.units[u].status = Routed;
    SelectUnit(g.b, u, false);
    EXPECT_EQ(g.Count(&hextype_struct::reachable), 0); // a routed unit shows no range

    SelectUnit(g.b, -1, false); // nothing to select: the selection stays
    EXPECT_EQ(g.b.selUnit, u);
    (void)far;
}

TEST(SelectionTest, WithoutCommandPointsNoRangeAndNoStaleTargetMarks)
{
    Game g;
    const int u = AddUnit(g.b, 1, Infantry, Cell(g.b, 5, 6));
    const int v = AddUnit(g.b, 1, Infantry, Cell(g.b, 6, 10));
    AddUnit(g.b, 2, Infantry, Cell(g.b, 4, 6));
    ComputeZonesOfControl(g.b);
    SelectUnit(g.b, u, false);
    // The first selection leaves one close-combat mark, on the enemy next to u.
    ASSERT_EQ(g.Count(&hextype_struct::ccTarget), 1);
    // With no points left, selecting v must also clear u's old marks, not only skip drawing new
    // ones.
    g.b.cmndPtsLeft = 0;
    SelectUnit(g.b, v, false);
    EXPECT_EQ(g.Count(&hextype_struct::reachable), 0);
    EXPECT_EQ(g.Count(&hextype_struct::ccTarget), 0);
    EXPECT_EQ(g.Count(&hextype_struct::rngTarget), 0);
}

TEST(SelectionTest, ClearCellMarksClearsEveryMarkAndTheSelectedCell)
{
    Game g;
    for (auto& c : g.b.cells) {
        c.rngTarget = c.ccTarget = c.reachable = 1;
        // overUnitSym is also a selection mark and is cleared, whatever its values.
        c.overUnitSym = {34, 7};
        c.zoc = {0, 1, 2};
    }
    g.b.selHex = 5;
    ClearCellMarks(g.b);
    EXPECT_EQ(g.b.selHex, -1);
    for (const auto& c : g.b.cells) {
        EXPECT_EQ(c.rngTarget + c.ccTarget + c.reachable + c.overUnitSym[0] + c.overUnitSym[1], 0);
        EXPECT_EQ(c.zoc[2], 2); // zones of control are not marks of the selection
    }
}

TEST(SelectionTest, ButtonsFollowCommandPointsBattleEndAndTheUnitsTests)
{
    Game g;
    const int u = AddUnit(g.b, 1, Infantry, Cell(g.b, 5, 6));
    AddUnit(g.b, 2, Infantry, Cell(g.b, 1, 6));
    g.b.units[u].status = Routed;
    g.b.selUnit = u;
    g.b.buttons.endTurn = true;

    UpdateCommandButtons(g.b);
    // The four group orders are enabled here even though the selected unit is Routed.
    EXPECT_TRUE(g.b.buttons.advance && g.b.buttons.retreat && g.b.buttons.rngFire && g.b.buttons.attack);
    EXPECT_TRUE(g.b.buttons.aiAssist);
    // Of the unit orders only rally passes its test for a routed unit.
    EXPECT_TRUE(g.b.buttons.rally);
    EXPECT_FALSE(g.b.buttons.reform || g.b.buttons.resupply || g.b.buttons.reinforce || g.b.buttons.entrench ||
                 g.b.buttons.sharpshoot || g.b.buttons.withdraw);

    // With no command points every button goes off except endTurn.
    g.b.cmndPtsLeft = 0;
    UpdateCommandButtons(g.b);
    CommandButtons none;
    none.endTurn = true; // never touched here
    EXPECT_EQ(g.b.buttons, none);

    g.b.cmndPtsLeft = 6;
    // Side 2 has its 3 needed captures, and every order button goes off even with points left.
    g.b.capturesAchieved[2] = 3; // the battle is over
    UpdateCommandButtons(g.b);
    EXPECT_EQ(g.b.buttons, none);
    // Each UpdateCommandButtons call refreshes the buttons at least once.
    EXPECT_GE(g.host.buttonRefreshes, 3);
}

TEST(SelectionTest, ClicksSelectMoveAndMoveTheFrame)
{
    Game g;
    const int u = AddUnit(g.b, 1, Infantry, Cell(g.b, 5, 6));
    const int other = AddUnit(g.b, 1, Infantry, Cell(g.b, 6, 10));
    const int enemy = AddUnit(g.b, 2, Infantry, Cell(g.b, 0, 12));
    ComputeZonesOfControl(g.b);
    // Clicking a cell holding one's own unit selects that unit.
    GameMapClick(g.b, Cell(g.b, 5, 6), false);
    EXPECT_EQ(g.b.selUnit, u);

    GameMapClick(g.b, g.b.units[enemy].hex, false); // no target: only the frame moves
    EXPECT_EQ(g.b.selHex, g.b.units[enemy].hex);
    EXPECT_EQ(g.b.selUnit, u);

    const int to = Cell(g.b, 4, 6);
    ASSERT_TRUE(g.b.cells[to].reachable);
    // Moving to a marked reachable cell costs one command point, 6 to 5, and reselects the unit
    // there.
    GameMapClick(g.b, to, false);
    EXPECT_EQ(g.b.units[u].hex, to);
    EXPECT_EQ(g.b.cmndPtsLeft, 5);
    EXPECT_EQ(g.b.selHex, to); // selected again

    GameMapClick(g.b, Cell(g.b, 6, 10), true); // right click on no target: nothing
    EXPECT_EQ(g.b.selUnit, u);
    // Clicks outside the cells, at -1 or at cellCount, are ignored.
    GameMapClick(g.b, -1, false);
    GameMapClick(g.b, g.b.cellCount, false);

    // While a rules step runs a click starts nothing.
    {
        // BusyGuard marks the battle busy until the end of this block.
        BusyGuard busy(g.b);
        GameMapClick(g.b, Cell(g.b, 6, 10), false);
    }
    EXPECT_EQ(g.b.selUnit, u);
    // Once the guard is gone, the same click selects the other unit.
    GameMapClick(g.b, Cell(g.b, 6, 10), false);
    EXPECT_EQ(g.b.selUnit, other);
}

TEST(SelectionTest, ClicksOnMarkedTargetsFireAndAttack)
{
    Game g;
    const int u = AddUnit(g.b, 1, Infantry, Cell(g.b, 5, 6));
    const int target = AddUnit(g.b, 2, Infantry, Cell(g.b, 3, 6));
    ComputeZonesOfControl(g.b);
    SelectUnit(g.b, u, true);
    // The enemy two rows away is marked as a ranged-fire target.
    ASSERT_EQ(g.b.cells[g.b.units[target].hex].rngTarget, 1);
    // A left click on the marked target fires at it.
    GameMapClick(g.b, g.b.units[target].hex, false);
    ASSERT_FALSE(g.host.log.empty());
    // rfind with position 0 tests that the first log line starts with this text.
    EXPECT_EQ(g.host.log.front().rfind("Infantry Ranged Fire...", 0), 0u);
    EXPECT_EQ(g.b.units[u].hasFired, 1);

    Game c;
    const int a = AddUnit(c.b, 1, Skirmisher, Cell(c.b, 5, 6));
    const int d = AddUnit(c.b, 2, Infantry, Cell(c.b, 4, 6));
    ComputeZonesOfControl(c.b);
    SelectUnit(c.b, a, false);
    ASSERT_EQ(c.b.cells[c.b.units[d].hex].ccTarget, 1);
    c.b.cmndPtsLeft = 0; // a stale mark orders nothing
    // A right click on a close-combat mark attacks, but not with zero points, even though the mark
    // is still there.
    GameMapClick(c.b, c.b.units[d].hex, true);
    EXPECT_FALSE(c.host.Logged("Close Combat..."));
    c.b.cmndPtsLeft = 6;
    // Selecting again with points restored renews the marks before the right click.
    SelectUnit(c.b, a, false);
    GameMapClick(c.b, c.b.units[d].hex, true);
    EXPECT_TRUE(c.host.Logged("Close Combat..."));
    // The attack costs one command point.
    EXPECT_EQ(c.b.cmndPtsLeft, 5);
}

TEST(SelectionTest, GroupButtonsReportWhenNobodyActsAndFollowTheSidesMap)
{
    Game g;
    g.b.gameStatus = GameStatus::InProgress;
    const int u = AddUnit(g.b, 1, Infantry, Cell(g.b, 5, 6));
    const int red = AddUnit(g.b, 2, Infantry, Cell(g.b, 1, 12));
    ComputeZonesOfControl(g.b);
    g.b.selArea = 0;
    // With area 0 selected and no enemy in reach, the group orders only log that nobody acted.
    RangedFireButton(g.b);
    AttackButton(g.b);
    EXPECT_TRUE(g.host.Logged("No targets found"));
    EXPECT_TRUE(g.host.Logged("No Attacks found/taken"));
    // Each group order turns orders off and back on, so two orders record false, true twice.
    EXPECT_EQ(g.host.ordersEnabled, (std::vector<bool>{false, true, false, true}));
    EXPECT_TRUE(g.b.ordersEnabled);

    // SB_Advance, which side 2 sees captioned "Retreat" (its home is the
    // upper edge), pulls it back towards row 0.
    g.b.activeSide = 2;
    AdvanceButton(g.b);
    EXPECT_EQ(g.b.units[red].hex / g.b.mapCols, 0);
    g.b.activeSide = 1;
    // Side 1's retreat takes u from row 5 to row 6, towards its lower home edge.
    RetreatButton(g.b);
    EXPECT_EQ(g.b.units[u].hex / g.b.mapCols, 6);
    EXPECT_FALSE(g.host.Logged("No units could retreat")); // both orders above moved a unit
    // The retreat used u's action points, so this advance moves nobody and logs so.
    AdvanceButton(g.b); // no action points left after the retreat
    EXPECT_EQ(g.b.units[u].hex / g.b.mapCols, 6);
    EXPECT_TRUE(g.host.Logged("No units could advance"));
    g.b.units[u].actionPointsLeft = 1;
    // With an action point back, the advance moves u from row 6 to row 5.
    AdvanceButton(g.b);
    EXPECT_EQ(g.b.units[u].hex / g.b.mapCols, 5);
}

TEST(SelectionTest, UnitButtonsActOnlyWhenTheirTestHolds)
{
    Game g;
    const int u = AddUnit(g.b, 1, Infantry, Cell(g.b, 5, 6));
    AddUnit(g.b, 2, Infantry, Cell(g.b, 1, 6));
    g.b.selUnit = u;
    // Neither unit order passes its test for a Ready unit, so neither logs nor spends anything.
    RallyButton(g.b); // not routed
    ReformButton(g.b); // not disordered
    EXPECT_TRUE(g.host.log.empty());
    EXPECT_EQ(g.b.cmndPtsLeft, 6);

    g.b.units[u].status = Routed;
    g.dice.Push(11); // 12 on the die: rallies
    // The rally costs one point and leaves the unit selected.
    RallyButton(g.b);
    EXPECT_TRUE(g.host.Logged(g.b.units[u].name + " Rally!"));
    EXPECT_EQ(g.b.cmndPtsLeft, 5);
    EXPECT_EQ(g.b.selUnit, u);
}
