/*
 * Tests for the editor's unit operations on one TestGame battle in edit mode with no battle
 * running. They cover creating a unit (side from its row, group from its column, other values
 * copied from the side's last unit or defaulted), setting class, type and leadership, committing
 * the unit window, cut, copy and paste through the unit buffer, moving and removing, and ordering
 * a unit symbol set. The recording host collects the sounds each buffer operation plays, so the
 * tests can check success and refusal.
 */
#include "editor/battle_check.h"
#include "editor/symbol_set_edit.h"
#include "editor/unit_edit.h"
#include "editor/unit_symbol_order.h"
#include "test_game.h"

#include <gtest/gtest.h>

using namespace cb;
using namespace cb::test;

namespace {

// A battle being built: no units, side 2 holds the upper map area.
struct UnitEditTest : ::testing::Test {
    // b refers into g, so g has to be declared first; members are initialised in declaration
    // order.
    TestGame g;
    BattleState& b = g.b;
    UnitEditTest()
    {
        b.opMode = "EDIT";
        b.gameStatus = GameStatus::NoBattle;
    }
};

// Every field CopyUnit carries, for comparing two units as a designer sees them.
unit_struct Edited(const unit_struct& u)
{
    // Both sides of a comparison go through CopyUnit into a default unit, so fields CopyUnit does
    // not carry stay at their defaults and never make two units differ.
    unit_struct e;
    CopyUnit(u, e);
    return e;
}

} // namespace

TEST_F(UnitEditTest, NewUnitBelongsToTheSideOfItsRowAndStartsFresh)
{
    b.unitSet.symbols.resize(200); // a set holding the usual defaults
    // With side 2 holding the upper area, row 3 still belongs to side 2 and row 4 to side 1.
    const int upper = NewUnit(b, Cell(b, 3, 5));
    const int lower = NewUnit(b, Cell(b, 4, 5));
    EXPECT_EQ(b.units[upper].side, 2);
    EXPECT_EQ(b.units[lower].side, 1);
    // Switching the upper area to side 1 makes even row 0 side 1's.
    b.upperMapSide = 1;
    EXPECT_EQ(b.units[NewUnit(b, Cell(b, 0, 0))].side, 1);

    const unit_struct& u = b.units[lower];
    EXPECT_EQ(u.name, "New Unit");
    EXPECT_EQ(u.facing, 0);
    EXPECT_EQ(u.symbol, 142);
    EXPECT_EQ(b.units[upper].symbol, 108);
    EXPECT_EQ(u.unitClass, Veteran);
    EXPECT_EQ(u.morale, 80);
    // The new unit's ammo is one more than its side's supply value, here side 1's.
    EXPECT_EQ(u.ammo, b.sideSupply[1] + 1);
    EXPECT_EQ(u.personality, -1);
    EXPECT_EQ(u.hex, Cell(b, 4, 5));
    // The cell stores the unit's index, so unit and cell point at each other.
    EXPECT_EQ(b.cells[u.hex].unit, lower);
}

// A smaller unit set than the usual one: each side's first unit still gets a
// symbol the set holds, so the designer's check finds nothing to report.
TEST_F(UnitEditTest, FirstUnitOfASideGetsASymbolTheSetHolds)
{
    ASSERT_FALSE(b.unitSet.symbols.valid(108));
    ASSERT_TRUE(b.unitSet.symbols.valid(kStandInUnitSymbol));
    for (int c : {Cell(b, 1, 5), Cell(b, 7, 5)}) {
        const int u = NewUnit(b, c);
        EXPECT_EQ(b.units[u].symbol, kStandInUnitSymbol) << "side " << b.units[u].side;
    }
    for (const BattleProblem& p : CheckBattle(b))
        EXPECT_NE(p.kind, ProblemKind::UnitSymbolOutsideSet) << p.message;
}

TEST_F(UnitEditTest, SecondUnitCopiesTheSidesLastUnitButNotPortraitOrLeadership)
{
    const int first = NewUnit(b, Cell(b, 6, 2));
    unit_struct& f = b.units[first];
    f.name = "1st Virginia";
    f.unitType = Dragoon;
    f.morale = 50;
    f.personality = 7;
    f.arrivalTurn = 3;
    // Leadership and a rating are set so the test can show that neither is copied to the next
    // unit.
    ToggleLeader(f);
    ASSERT_TRUE(SetLeaderRating(f, 4));
    NewUnit(b, Cell(b, 1, 1)); // the other side's unit does not count

    // Row 7 is side 1's, so the copy comes from the first unit and not from the row 1 unit just
    // made.
    const int second = NewUnit(b, Cell(b, 7, 13));
    const unit_struct& s = b.units[second];
    EXPECT_EQ(s.name, "1st Virginia");
    EXPECT_EQ(s.unitType, Dragoon);
    EXPECT_EQ(s.morale, 50);
    EXPECT_EQ(s.arrivalTurn, 3);
    EXPECT_EQ(s.personality, -1);
    EXPECT_EQ(s.isLeader, 0);
    EXPECT_EQ(s.ldrRating, 0);
    EXPECT_EQ(s.cmndRange, 0);
    EXPECT_EQ(s.hex, Cell(b, 7, 13));
    // The group is not copied: column 13 puts the unit in side 1's last group.
    EXPECT_EQ(s.btlGroup, 2);
}

TEST_F(UnitEditTest, GroupFollowsTheColumnForBothSides)
{
    // Per side the columns fall in three bands, 0-3, 4-11 and 12 on; side 1 numbers them 0-2 and
    // side 2 numbers them 3-5, so column 11 gives 1 and column 12 gives 2.
    struct Case {
        int row, col, group;
    };
    // Rows 4 on are side 1's, rows 0-3 side 2's.
    for (const Case c : {Case{5, 3, 0}, Case{5, 4, 1}, Case{5, 11, 1}, Case{5, 12, 2}, Case{2, 3, 3},
                         Case{2, 4, 4}, Case{2, 12, 5}}) {
        const int u = NewUnit(b, Cell(b, c.row, c.col));
        EXPECT_EQ(b.units[u].btlGroup, c.group) << "row " << c.row << " col " << c.col;
    }
    // Moving a unit regroups it.
    const int u = b.cells[Cell(b, 5, 3)].unit;
    // The target (6,12) is side 1's column-12 band, group 2.
    ASSERT_TRUE(RelocateUnit(b, Cell(b, 5, 3), Cell(b, 6, 12)));
    EXPECT_EQ(b.units[u].btlGroup, 2);
}

TEST_F(UnitEditTest, ClassSetsMoraleAndTypeSetsActionPointsAndValue)
{
    unit_struct u;
    // The class alone sets morale: 50, 70 and 80 for the three classes.
    for (auto [cls, morale] : {std::pair{Militia, 50}, {Veteran, 70}, {Crack, 80}}) {
        SetUnitClass(u, cls);
        EXPECT_EQ(u.unitClass, cls);
        EXPECT_EQ(u.morale, morale);
    }
    u.strength = 20;
    u.supplyLevel = 40;
    struct Case {
        int type, actionPoints, value;
    };
    for (const Case c :
         {Case{Infantry, 1, 2}, Case{Skirmisher, 2, 4}, Case{Dragoon, 3, 25}, Case{Artillery, 1, 25}}) {
        // With true the type also recomputes vpValue from the strength and supply set above;
        // action points come from the type.
        SetUnitType(u, c.type, true);
        EXPECT_EQ(u.actionPoints, c.actionPoints);
        EXPECT_EQ(u.vpValue, c.value) << "type " << c.type;
    }
    SetUnitType(u, Infantry, false); // while the window fills itself
    EXPECT_EQ(u.vpValue, 25);
}

TEST_F(UnitEditTest, LeadershipOnAndOffAndRatingLimits)
{
    unit_struct u;
    EXPECT_FALSE(SetLeaderRating(u, 2)); // not a leader: stays 0
    EXPECT_EQ(u.ldrRating, 0);
    ToggleLeader(u);
    EXPECT_EQ(u.isLeader, 1);
    // Becoming a leader gives a command range of 6 and a rating of 0.
    EXPECT_EQ(u.cmndRange, 6);
    EXPECT_EQ(u.ldrRating, 0);
    // -5 is accepted, 6 is refused, and the refused call leaves the earlier rating in place.
    EXPECT_TRUE(SetLeaderRating(u, -5));
    EXPECT_FALSE(SetLeaderRating(u, 6));
    EXPECT_EQ(u.ldrRating, -5);
    // Turning leadership off resets range and rating to 0 as well.
    ToggleLeader(u);
    EXPECT_EQ(u.isLeader, 0);
    EXPECT_EQ(u.cmndRange, 0);
    EXPECT_EQ(u.ldrRating, 0);
}

TEST_F(UnitEditTest, DoneMakesTheUnitReadyWithoutWeaponsAndMarksLateArrivals)
{
    const int u = NewUnit(b, Cell(b, 6, 6));
    b.units[u].status = OutOfPlay;
    b.units[u].missileWeapon = 2;
    b.units[u].armor = 1;
    b.units[u].arrivalTurn = 4;
    // UnitCommit holds the values the unit window passes to CommitUnit.
    UnitCommit c;
    c.name = "Morgan's Riflemen, a name far longer than forty characters";
    c.side = 1;
    c.unitType = Skirmisher;
    c.leader = true;
    c.btlGroup = 2;
    // The commit cuts the name to 40 characters, sets Ready, zeroes weapons, armor and shield, and
    // marks the cell with the side's arrival marker because the arrival turn is 4.
    CommitUnit(b, u, c, b.units[u].hex);
    const unit_struct& x = b.units[u];
    EXPECT_EQ(x.name.size(), 40u);
    EXPECT_EQ(x.status, Ready);
    EXPECT_EQ(x.combatWeapon, 0);
    EXPECT_EQ(x.missileWeapon, 0);
    EXPECT_EQ(x.armor, 0);
    EXPECT_EQ(x.shield, 0);
    EXPECT_EQ(x.unitType, Skirmisher);
    EXPECT_EQ(x.isLeader, 1);
    EXPECT_EQ(x.btlGroup, 2);
    EXPECT_EQ(b.cells[x.hex].arrivalMark, b.markers.arrival[1]);

    c.btlGroup = -1; // a side without groups keeps the unit's group
    c.unitType = 0;
    b.units[u].arrivalTurn = 1;
    // An arrival turn of 1 clears the cell's arrival mark, and a type of 0 leaves the earlier
    // type.
    CommitUnit(b, u, c, b.units[u].hex);
    EXPECT_EQ(b.units[u].btlGroup, 2);
    EXPECT_EQ(b.units[u].unitType, Skirmisher);
    EXPECT_EQ(b.cells[x.hex].arrivalMark, -1);
}

TEST_F(UnitEditTest, CutAndPasteKeepsEverythingButHexAndLeadership)
{
    const int u = NewUnit(b, Cell(b, 6, 2));
    unit_struct& x = b.units[u];
    // A name with a high byte checks that the cut and paste keeps it byte for byte.
    x.name = "Hessian J\xE4gers";
    x.personality = 41;
    x.arrivalTurn = 2;
    x.ammo = 1;
    x.startsDisordered = 1;
    ToggleLeader(x);
    SetLeaderRating(x, 3);
    // Snapshot of the carried fields, taken before the cut.
    const unit_struct before = Edited(x);
    b.cells[Cell(b, 6, 2)].worksSym = 122;

    // A cut removes the unit from the list and its cell, then plays sound 30.
    ASSERT_TRUE(CutUnitToBuffer(b, Cell(b, 6, 2)));
    EXPECT_TRUE(b.units.empty());
    EXPECT_EQ(b.cells[Cell(b, 6, 2)].unit, -1);
    EXPECT_EQ(g.host.sounds, std::vector<int>{30});

    // The list is empty after the cut, so the pasted unit is index 0.
    const int p = PasteUnitOnCell(b, Cell(b, 8, 2));
    ASSERT_EQ(p, 0);
    unit_struct expected = before;
    expected.hex = Cell(b, 8, 2);
    // Of the carried fields only hex and isLeader differ from before the cut; the rating set above
    // is kept.
    expected.isLeader = 0;
    EXPECT_EQ(Edited(b.units[p]), expected);
    EXPECT_EQ(b.cells[Cell(b, 8, 2)].arrivalMark, b.markers.arrival[1]);
    // Checks that every unit's hex and every cell's unit index agree.
    EXPECT_TRUE(UnitsAndCellsAgree(b));
}

TEST_F(UnitEditTest, PasteRefusals)
{
    EXPECT_EQ(PasteUnitOnCell(b, Cell(b, 6, 2)), -1); // empty buffer
    const int u = NewUnit(b, Cell(b, 6, 2));
    ASSERT_TRUE(CopyUnitToBuffer(b, Cell(b, 6, 2)));
    EXPECT_FALSE(CopyUnitToBuffer(b, Cell(b, 6, 3))); // no unit there: nothing happens
    EXPECT_EQ(PasteUnitOnCell(b, Cell(b, 6, 2)), -1); // occupied
    b.cells[Cell(b, 6, 4)].arrivalMark = 29;          // reserved for a late arrival
    EXPECT_EQ(PasteUnitOnCell(b, Cell(b, 6, 4)), -1);
    // Refusals play 31 and the successful copy plays 30; the copy from an empty cell plays
    // nothing, so there are four sounds for five calls.
    EXPECT_EQ(g.host.sounds, (std::vector<int>{31, 30, 31, 31}));
    b.unitCopyBuffer[0].arrivalTurn = 5; // a late unit may take the marked cell
    EXPECT_EQ(PasteUnitOnCell(b, Cell(b, 6, 4)), 1);
    EXPECT_EQ(b.units.size(), 2);
    (void)u;
}

TEST_F(UnitEditTest, MoveClearsTheOldCellAndCarriesTheArrivalMark)
{
    const int u = NewUnit(b, Cell(b, 6, 2));
    b.units[u].arrivalTurn = 3;
    b.cells[Cell(b, 6, 2)].arrivalMark = 29;
    b.cells[Cell(b, 6, 2)].worksSym = 122;
    // The target cell is empty and on the same side.
    ASSERT_TRUE(RelocateUnit(b, Cell(b, 6, 2), Cell(b, 7, 9)));
    const hextype_struct& old = b.cells[Cell(b, 6, 2)];
    EXPECT_EQ(old.unit, -1);
    EXPECT_EQ(old.worksSym, -1);
    EXPECT_EQ(old.arrivalMark, -1);
    EXPECT_EQ(b.cells[Cell(b, 7, 9)].unit, u);
    EXPECT_EQ(b.cells[Cell(b, 7, 9)].arrivalMark, 29);
    EXPECT_EQ(b.units[u].hex, Cell(b, 7, 9));
    // The selection follows the moved unit.
    EXPECT_EQ(b.selHex, Cell(b, 7, 9));

    NewUnit(b, Cell(b, 7, 10));
    EXPECT_FALSE(RelocateUnit(b, Cell(b, 7, 9), Cell(b, 7, 10))); // taken
    EXPECT_FALSE(RelocateUnit(b, Cell(b, 0, 0), Cell(b, 0, 1)));  // nothing to move
}

TEST_F(UnitEditTest, RemoveClearsTheCell)
{
    NewUnit(b, Cell(b, 6, 2));
    const int second = NewUnit(b, Cell(b, 6, 3));
    b.cells[Cell(b, 6, 2)].arrivalMark = 29;
    // Removing index 0 shifts later units down by one, and their cells are renumbered to match.
    RemoveUnit(b, 0);
    EXPECT_EQ(b.cells[Cell(b, 6, 2)].unit, -1);
    EXPECT_EQ(b.cells[Cell(b, 6, 2)].arrivalMark, -1);
    EXPECT_EQ(b.cells[Cell(b, 6, 3)].unit, second - 1);
}

TEST(UnitSymbolOrder, PairsInNameOrderWithPortraitsLast)
{
    // Symbols come in pairs of two entries, and each pair is ordered by its first entry's name.
    SymbolSet set;
    for (const char* name : {"Rifles", "x", "!Washington", ".", "Artillery", "", "Dragoons", ".", "XHidden",
                             ".", "!Cornwallis", "."})
        set.symbols.push_back(symDataType_struct{name, {}, {}, {}, {}});
    // The pairs end up as Artillery, Dragoons, Rifles and XHidden, then the names starting with
    // "!" (Cornwallis, Washington) last.
    RebuildUnitOrder(set);
    EXPECT_EQ(set.symOrder.raw(), (IntList{4, 5, 6, 7, 0, 1, 8, 9, 10, 11, 2, 3}));
    // The rebuild renames the second entry of each pair to ".".
    EXPECT_EQ(set.symbols[1].name, ".");
    EXPECT_EQ(set.symbols[5].name, ".");
    EXPECT_EQ(set.symbols[2].name, "!Washington");
    // The XHidden pair and the "!" pairs are left out of the unit choices.
    EXPECT_EQ(UnitSymbolChoices(set), (IntList{4, 6, 0}));
    EXPECT_EQ(PortraitChoices(set), (IntList{10, 2}));

    set.symbols.push_back(symDataType_struct{"\xC9lite", {}, {}, {}, {}}); // odd count, high byte
    // With an odd count the last symbol has no partner and keeps its own place at the end.
    RebuildUnitOrder(set);
    EXPECT_EQ(set.symOrder.size(), 13);
    EXPECT_EQ(set.symOrder[12], 12);
}
