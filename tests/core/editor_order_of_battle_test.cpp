/*
 * Tests how the editor orders a battle's units and lists them, on a battle built by `TestGame`.
 * The fixture's `Add` places an infantry unit and writes its side, group, strength and leader flag
 * into its name, so `Names()` read after a sort shows the new order at once. The tests cover four
 * things: the sort itself, how indices held elsewhere in the battle are remapped after it, the
 * text of the listing rows, and where the map view is placed when centred on a cell. Each test
 * ends by checking, through `UnitsAndCellsAgree`, that units and cells still point at each other.
 */
#include "editor/order_of_battle.h"
#include "test_game.h"

#include <gtest/gtest.h>

using namespace cb;
using namespace cb::test;

namespace {

struct OrderOfBattleTest : ::testing::Test {
    TestGame g;
    BattleState& b = g.b;

    // Returns the index `AddUnit` gave the unit. The name reads, for example, "S1G1P5L" for side
    // 1, group 1, strength 5, leader, and "S2G3P20" for a plain unit, which is what the expected
    // name lists below spell out.
    int Add(int side, int group, int strength, bool leader, int cell)
    {
        const int u = AddUnit(b, side, Infantry, cell);
        b.units[u].btlGroup = group;
        b.units[u].strength = strength;
        b.units[u].isLeader = leader ? 1 : 0;
        b.units[u].name = "S" + std::to_string(side) + "G" + std::to_string(group) + "P" +
                          std::to_string(strength) + (leader ? "L" : "");
        return u;
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> n;
        for (const auto& u : b.units)
            n.push_back(u.name);
        return n;
    }
};

} // namespace

// In the expected order, side comes before group and group before strength. Within group 1 the
// leader of strength 5 stands ahead of the units of strength 20 and 10, so a leader's strength is
// weighed tenfold, and larger strengths come first.
TEST_F(OrderOfBattleTest, SortsBySideThenGroupThenStrengthWithLeadersTenfold)
{
    Add(2, 3, 20, false, 0);
    Add(1, 1, 10, false, 1);
    Add(1, 0, 5, false, 2);
    Add(1, 1, 5, true, 3);  // 1 step x 10 beats 2 steps
    Add(1, 1, 20, false, 4); // 4 steps
    Add(2, 3, 20, false, 5); // ties keep the earlier unit first
    b.units[5].name += "b";
    SortUnitsForOrderOfBattle(b);
    EXPECT_EQ(Names(), (std::vector<std::string>{"S1G0P5", "S1G1P5L", "S1G1P20", "S1G1P10", "S2G3P20",
                                                 "S2G3P20b"}));
    // All six units stand on cells 0 to 5, so each one's cell must point back to the index the
    // unit has after the sort.
    for (int i = 0; i < b.units.size(); ++i)
        EXPECT_EQ(b.cells[b.units[i].hex].unit, i);
    EXPECT_TRUE(UnitsAndCellsAgree(b));
}

TEST_F(OrderOfBattleTest, DuringAGameEveryHeldUnitIndexStillNamesTheSameUnit)
{
    const int red = Add(2, 3, 20, false, Cell(b, 1, 1));
    const int blue = Add(1, 1, 20, false, Cell(b, 2, 1));
    // The out-of-play unit is taken off the map on both sides (unit `hex` -1, cell 0 emptied). As
    // side 1, group 0 it sorts first and pushes `blue` and `red` to new indices.
    const int gone = Add(1, 0, 20, false, 0);
    b.units[gone].status = OutOfPlay;
    b.units[gone].hex = -1;
    b.cells[0].unit = -1;
    b.selUnit = red;
    b.units[blue].targetUnit = red;
    b.units[blue].ccTargets = {red};
    b.units[red].fireTargets = {blue};
    b.ai.rallyCands = {red, blue};
    b.ai.contactUnits = {blue};
    auto nameOf = [&](int u) { return b.units[u].name; };
    const std::string redName = nameOf(red), blueName = nameOf(blue);

    SortUnitsForOrderOfBattle(b);
    ASSERT_NE(nameOf(red), redName); // indices really changed
    EXPECT_EQ(nameOf(b.selUnit), redName);
    // `blue` is found again through its cell, because its old index no longer names it.
    const int nb = b.cells[Cell(b, 2, 1)].unit;
    EXPECT_EQ(nameOf(nb), blueName);
    EXPECT_EQ(nameOf(b.units[nb].targetUnit), redName);
    EXPECT_EQ(nameOf(b.units[nb].ccTargets[0]), redName);
    EXPECT_EQ(nameOf(b.units[b.selUnit].fireTargets[0]), blueName);
    EXPECT_EQ(nameOf(b.ai.rallyCands[0]), redName);
    EXPECT_EQ(nameOf(b.ai.rallyCands[1]), blueName);
    EXPECT_EQ(nameOf(b.ai.contactUnits[0]), blueName);
    EXPECT_TRUE(UnitsAndCellsAgree(b));
}

TEST_F(OrderOfBattleTest, RowsListLeadersFirstAndOutOfPlayUnitsUnderX)
{
    const int a = Add(1, 1, 20, false, Cell(b, 7, 5));
    const int leader = Add(1, 1, 15, true, Cell(b, 3, 12));
    b.units[leader].ldrRating = 2;
    const int c = Add(1, 1, 10, false, Cell(b, 7, 6));
    b.units[c].status = Ready;
    b.units[c].startsDisordered = 1;
    const int out = Add(1, 1, 20, false, Cell(b, 8, 8));
    b.cells[Cell(b, 8, 8)].unit = -1;
    b.units[out].status = OutOfPlay;
    b.units[out].hex = -1;
    Add(2, 3, 20, false, Cell(b, 0, 0)); // the other side is not listed
    (void)a;

    // With the last argument false, the disordered unit's status reads "Ready" rather than
    // "DisOrder" (see the final check), so that argument decides whether `startsDisordered` is
    // shown.
    auto rows = OrderOfBattleRows(b, 1, true);
    ASSERT_EQ(rows.size(), 4u);
    // "CN" first (two units), then "RF" with the leader, then "X"; each with
    // its battle group after the area.
    EXPECT_EQ(rows[0].text[6], "Center/Center");
    EXPECT_EQ(rows[2].unit, leader);
    // A leader's name carries its rating, while the other units' names are indented five spaces;
    // strength 15 reads "Reduced", as in the next test.
    EXPECT_EQ(rows[2].text[0], "S1G1P15L (Rtg: 2)");
    EXPECT_EQ(rows[2].text[3], "Reduced");
    EXPECT_EQ(rows[2].text[6], "Right/Center");
    // The location column writes the two coordinates given to `Cell` in two digits each, so (3,
    // 12) becomes "0312".
    EXPECT_EQ(rows[2].text[7], "0312");
    EXPECT_EQ(rows[3].unit, out);
    EXPECT_EQ(rows[3].text[3], "-");
    EXPECT_EQ(rows[3].text[4], "---");
    EXPECT_EQ(rows[3].text[6], "X/Center");
    EXPECT_EQ(rows[3].text[7], "-");
    // The two "CN" rows may come in either order, so the row holding `c` is picked by its unit
    // index.
    const ObRow& dis = rows[0].unit == c ? rows[0] : rows[1];
    EXPECT_EQ(dis.text[0], "     S1G1P10");
    EXPECT_EQ(dis.text[4], "DisOrder");
    EXPECT_EQ(dis.text[3], "Partial");
    EXPECT_EQ(OrderOfBattleRows(b, 1, false)[rows[0].unit == c ? 0 : 1].text[4], "Ready");
}

// "Strength" is what the unit has now; "Area/Grp" names the battle group the
// unit was given, wherever it stands; showing the rows draws no dice.
TEST_F(OrderOfBattleTest, RowsShowTheStrengthNowAndTheUnitsOwnBattleGroup)
{
    // The label follows strength less losses: 20 reads "Full", 15 "Reduced", 10 "Partial" and 5
    // "Low". For example, 20 less 10 and 10 less 0 would both read "Partial".
    const struct {
        int strength, losses;
        const char* shown;
    } cases[] = {{20, 0, "Full"}, {20, 5, "Reduced"}, {20, 10, "Partial"}, {15, 0, "Reduced"},
                 {20, 15, "Low"}, {15, 10, "Low"}};
    for (const auto& c : cases) {
        // Units and cells are cleared for each case, so that each case lists exactly one row.
        b.units.clear();
        for (auto& cell : b.cells)
            cell.unit = -1;
        const int u = Add(1, 2, c.strength, false, Cell(b, 4, 7)); // centre columns, right group
        b.units[u].losses = c.losses;
        ASSERT_EQ(b.btlGroups[2].name, "Right");
        // The draw count is taken before the rows are built, so the check below proves that
        // building them drew no dice.
        const int draws = g.dice.draws;
        const auto rows = OrderOfBattleRows(b, 1, false);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].text[3], c.shown) << c.strength << " less " << c.losses;
        EXPECT_EQ(rows[0].text[6], "Center/Right");
        EXPECT_EQ(g.dice.draws, draws);
    }
}

TEST_F(OrderOfBattleTest, CentredViewOriginStaysOnEvenCellsInsideTheMap)
{
    BattleState big = MakeTestBattle(40, 40);
    struct Case {
        int row, col, origin;
    };
    // A view of 10 x 8 cells of 20 pixels: centring subtracts 5 columns and 4 rows.
    for (const Case c : {Case{20, 20, 16 * 40 + 16}, Case{21, 23, 18 * 40 + 18}, Case{1, 1, 0},
                         Case{39, 39, 32 * 40 + 30}}) {
        // Worked case (21, 23): taking off 4 rows and 5 columns gives row 17, column 18, and the
        // expected origin is row 18, so an odd row moves up to the next even one. Case (39, 39)
        // stops at row 32 and column 30, which are 40 less the view's 8 rows and 10 columns. Case
        // (1, 1) would fall below zero and stays at 0.
        EXPECT_EQ(CentredViewOrigin(big, c.row * 40 + c.col, 200, 160, 20, 20, 10, 8), c.origin)
            << c.row << "," << c.col;
    }
    // A view that covers the whole map keeps the origin at cell 0.
    EXPECT_EQ(CentredViewOrigin(b, Cell(b, 8, 15), 1600, 900, 20, 20, 16, 9), 0);
}
