// The designer's battle check: a clean battle has no problem, and a battle
// spoiled in one way has exactly the problem of that kind, naming the cell
// or unit concerned.

#include "editor/battle_check.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace cb {
namespace {

using namespace test;

// A cell of the 9 x 16 test map.
constexpr int At(int row, int col) { return row * 16 + col; }

// Two units a side facing each other across open ground, side 2 attacking,
// a proper name and history.
BattleState CleanBattle()
{
    // The battle is built on the 9 x 16 test map. Units get indices 0 to 3 in the order they are
    // added, so units 0 and 1 are side 1, and 2 and 3 are side 2. Units 0 and 2 are the leaders.
    // The history is set to something other than the text that counts as left as made.
    BattleState b = MakeTestBattle();
    b.opMode = "EDIT";
    b.gameStatus = GameStatus::NoBattle;
    b.sideAction[2] = 1;
    b.history[0] = "The armies meet at the ford.";
    AddUnit(b, 1, Infantry, Cell(b, 7, 4));
    AddUnit(b, 1, Artillery, Cell(b, 7, 6));
    AddUnit(b, 2, Infantry, Cell(b, 1, 4));
    AddUnit(b, 2, Dragoon, Cell(b, 1, 6));
    b.units[0].isLeader = b.units[2].isLeader = 1;
    return b;
}

TEST(BattleCheck, CleanBattleHasNoProblem)
{
    const BattleState b = CleanBattle();
    const std::vector<BattleProblem> problems = CheckBattle(b);
    // Each problem found is reported with its own message, so a failure shows what the check
    // objected to.
    for (const BattleProblem& p : problems)
        ADD_FAILURE() << p.message;
    // The count text is singular for 1 and plural for 3.
    EXPECT_EQ(ProblemCountText(1), "1 problem");
    EXPECT_EQ(ProblemCountText(3), "3 problems");
}

TEST(BattleCheck, EachSpoiledBattleHasExactlyItsProblem)
{
    // In a case, -2 means the unit or cell named is not checked, and -1 means the first problem
    // must name none.
    struct Case {
        const char* what;
        ProblemKind kind;
        std::function<void(BattleState&)> spoil;
        int unit;  // the unit the first problem names (-2: not checked)
        int cell;  // the cell it names (-2: not checked)
    };
    const Case cases[] = {
        {"no units on side 2", ProblemKind::SideWithoutUnits,
         [](BattleState& b) {
             // Unit 3 is deleted before unit 2. Deleting 2 first would move unit 3 down to index 2
             // and leave index 3 out of range.
             DeleteUnit(b, 3);
             DeleteUnit(b, 2);
         },
         -1, -1},
        {"side 2 without a leader", ProblemKind::SideWithoutLeader,
         [](BattleState& b) { b.units[2].isLeader = 0; }, -1, -1},
        {"side 1 arrives late", ProblemKind::NoUnitFromFirstTurn,
         [](BattleState& b) { b.units[0].arrivalTurn = b.units[1].arrivalTurn = 3; }, -1, -1},
        {"unit off the map", ProblemKind::UnitOffMap,
         [](BattleState& b) {
             // The cell is cleared first, so the only fault is the unit being off the map and not
             // also a cell-unit mismatch.
             b.cells[b.units[1].hex].unit = -1;
             b.units[1].hex = -1;
         },
         1, -1},
        {"unit beyond the last cell", ProblemKind::UnitOffMap,
         [](BattleState& b) {
             b.cells[b.units[1].hex].unit = -1;
             // Cells run from 0 to cellCount - 1, so cellCount is the first index past the map.
             b.units[1].hex = b.cellCount;
         },
         1, -1},
        {"unit in water", ProblemKind::UnitOnImpassable,
         [](BattleState& b) { Paint(b, b.units[2].hex, kWater); }, 2, At(1, 4)},
        {"cell does not name its unit", ProblemKind::UnitCellMismatch,
         [](BattleState& b) { b.cells[b.units[0].hex].unit = -1; }, 0, At(7, 4)},
        {"cell names a unit standing elsewhere", ProblemKind::UnitCellMismatch,
         [](BattleState& b) { b.cells[Cell(b, 4, 8)].unit = 0; }, 0, At(4, 8)},
        {"a river no one can cross", ProblemKind::CapturesOutOfReach,
         [](BattleState& b) {
             // A row of water across the whole map separates the armies. Which unit or cell the
             // problem names is left unchecked.
             for (int col = 0; col < b.mapCols; ++col)
                 Paint(b, Cell(b, 4, col), kWater);
         },
         -2, -2},
        {"both defending", ProblemKind::BothDefending, [](BattleState& b) { b.sideAction[2] = 0; }, -1, -1},
        {"unit symbol outside the set", ProblemKind::UnitSymbolOutsideSet,
         [](BattleState& b) { b.units[3].symbol = 40; }, 3, At(1, 6)},
        {"a unit due after the last turn", ProblemKind::ArrivesAfterLastTurn,
         [](BattleState& b) {
             // Arriving on turn 13 is one turn past the last turn, 12.
             b.maxTurns = 12;
             b.units[1].arrivalTurn = 13;
         },
         1, At(7, 6)},
        {"negative unit symbol", ProblemKind::UnitSymbolOutsideSet,
         [](BattleState& b) { b.units[3].symbol = -2; }, 3, -2},
        {"portrait outside the set", ProblemKind::PortraitOutsideSet,
         [](BattleState& b) { b.units[0].personality = 99; }, 0, -2},
        {"overlay outside the terrain set", ProblemKind::TerrainOutsideSet,
         [](BattleState& b) { b.cells[5].terrain[3] = 500; }, -1, 5},
        {"ground outside the terrain set", ProblemKind::TerrainOutsideSet,
         [](BattleState& b) { b.cells[40].terrain[0] = -7; }, -1, 40},
        {"a new symbol never named", ProblemKind::UnnamedTerrain,
         [](BattleState& b) {
             // An effects entry named "?" counts as a symbol never named. Painting it onto cell 21
             // as layer 1 makes cell 21 the cell reported.
             b.tec[kBridge] = tecdefs_struct{"?", 0, 0, 0, 0, 0};
             Paint(b, 21, kBridge, 1);
         },
         -1, 21},
        {"map text on no cell", ProblemKind::MapTextOnNoCell,
         [](BattleState& b) {
             mapText_Class t;
             t.hex = 30; // the cell does not name it
             b.mapTexts.push_back(t);
         },
         -1, 30},
        {"map text beyond the map", ProblemKind::MapTextOnNoCell,
         [](BattleState& b) {
             mapText_Class t;
             // 5000 lies far beyond the 144 cells of the 9 x 16 map, so no cell is named.
             t.hex = 5000;
             b.mapTexts.push_back(t);
         },
         -1, -1},
        {"objective the cell does not name", ProblemKind::ObjectiveOnNoCell,
         [](BattleState& b) { b.vpts.push_back(VPts_struct{30, "Mill", 0, 10}); }, -1, 30},
        {"objective beyond the map", ProblemKind::ObjectiveOnNoCell,
         [](BattleState& b) { b.vpts.push_back(VPts_struct{5000, "Mill", 0, 10}); }, -1, -1},
        {"two objectives on one cell", ProblemKind::ObjectivesShareCell,
         [](BattleState& b) {
             // Both objectives stand on cell 30, but the cell names only objective 0.
             b.vpts.push_back(VPts_struct{30, "Mill", 0, 10});
             b.vpts.push_back(VPts_struct{30, "Mill Dam", 0, 10});
             b.cells[30].vptIdx = 0;
             b.vpts[1].hex = 30;
         },
         -1, -2},
        {"objective no army can reach", ProblemKind::ObjectiveOutOfReach,
         [](BattleState& b) {
             // The objective's cell is painted as water, so no army can stand on it.
             b.vpts.push_back(VPts_struct{30, "Island", 0, 10});
             b.cells[30].vptIdx = 0;
             Paint(b, 30, kWater);
         },
         -1, 30},
        {"objective worth 101 points", ProblemKind::ObjectivePoints,
         [](BattleState& b) {
             // 10 points passes in the other cases; 101 here and -5 in the next case each produce
             // a points problem.
             b.vpts.push_back(VPts_struct{30, "Mill", 0, 101});
             b.cells[30].vptIdx = 0;
         },
         -1, 30},
        {"objective worth less than nothing", ProblemKind::ObjectivePoints,
         [](BattleState& b) {
             b.vpts.push_back(VPts_struct{30, "Mill", 0, -5});
             b.cells[30].vptIdx = 0;
         },
         -1, 30},
        {"objective name of 21 characters", ProblemKind::ObjectiveName,
         [](BattleState& b) {
             b.vpts.push_back(VPts_struct{30, std::string(21, 'x'), 0, 10});
             b.cells[30].vptIdx = 0;
         },
         -1, 30},
        {"objective without a name", ProblemKind::ObjectiveName,
         [](BattleState& b) {
             b.vpts.push_back(VPts_struct{30, "", 0, 10});
             b.cells[30].vptIdx = 0;
         },
         -1, 30},
        {"objective symbol outside the terrain set", ProblemKind::ObjectiveSymbol,
         [](BattleState& b) {
             b.vpts.push_back(VPts_struct{30, "Mill", 500, 10});
             b.cells[30].vptIdx = 0;
         },
         -1, 30},
        {"history left as made", ProblemKind::DefaultHistory,
         [](BattleState& b) { b.history[0] = "Battle Description"; }, -1, -1},
        {"battle still unnamed", ProblemKind::DefaultName,
         [](BattleState& b) { b.battleName = "New Battle"; }, -1, -1},
    };
    // Every case spoils a fresh clean battle, so faults never pile up from case to case. Several
    // problems may be found, but they must all be of the one expected kind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleState b = CleanBattle();
        c.spoil(b);
        const std::vector<BattleProblem> problems = CheckBattle(b);
        ASSERT_FALSE(problems.empty());
        std::set<ProblemKind> kinds;
        for (const BattleProblem& p : problems) {
            kinds.insert(p.kind);
            EXPECT_FALSE(p.message.empty());
        }
        EXPECT_EQ(kinds, std::set<ProblemKind>{c.kind}) << problems.front().message;
        // Only the first problem's unit and cell are compared.
        if (c.unit != -2) {
            EXPECT_EQ(problems.front().unit, c.unit) << problems.front().message;
        }
        if (c.cell != -2) {
            EXPECT_EQ(problems.front().cell, c.cell) << problems.front().message;
        }
    }
}

TEST(BattleCheck, CapturesCountOnlyTheEnemyWithinReach)
{
    // Side 2 needs one capture; with its own units walled in by water on
    // every side it can reach none, and the problem names an enemy unit.
    BattleState b = CleanBattle();
    // Rows 0 and 2 become all water, and the ends of row 1 are closed too. This walls in side 2's
    // units at row 1.
    for (int col = 0; col < b.mapCols; ++col)
        for (int row : {0, 2})
            Paint(b, Cell(b, row, col), kWater);
    Paint(b, Cell(b, 1, 0), kWater);
    Paint(b, Cell(b, 1, 15), kWater);
    const std::vector<BattleProblem> problems = CheckBattle(b);
    int reach = 0;
    for (const BattleProblem& p : problems) {
        if (p.kind != ProblemKind::CapturesOutOfReach)
            continue;
        ++reach;
        ASSERT_TRUE(ValidUnit(b, p.unit));
        // A message starting with "British Army" must name a side 1 unit, and any other message a
        // side 2 unit. The cell named must be that unit's own.
        EXPECT_EQ(b.units[p.unit].side, p.message.rfind("British Army", 0) == 0 ? 1 : 2) << p.message;
        EXPECT_EQ(p.cell, b.units[p.unit].hex);
    }
    // Each side gets one capture problem, because neither side can reach the other.
    EXPECT_EQ(reach, 2); // neither side reaches the other

    // A bridge over the water opens the way again.
    BattleState open = CleanBattle();
    for (int col = 0; col < open.mapCols; ++col)
        Paint(open, Cell(open, 4, col), kWater);
    // A bridge at column 9 on the water row restores a crossing, and then the whole check finds
    // nothing.
    Paint(open, Cell(open, 4, 9), kBridge, 1);
    EXPECT_TRUE(CheckBattle(open).empty());
}

// A Balance Check where one army won more than 90 % of enough games.
TEST(BattleCheck, AOneSidedBalanceCheckIsAProblem)
{
    const BattleState b = CleanBattle();
    struct Case {
        BalanceFinding finding;
        int oneSided; // the army named, 0 none
    };
    // Each finding is the number of games played followed by win counts, where index 1 is side 1's
    // wins and index 2 is side 2's. 91 of 100 and 95 of 100 are one-sided; 90 of 100 is not.
    const Case cases[] = {
        {{100, {0, 91, 5}}, 1},
        {{100, {0, 2, 95}}, 2},
        {{100, {0, 90, 10}}, 0}, // 90 % is not more than 90 %
        {{19, {0, 19, 0}}, 0},   // too few games to tell
        {{0, {0, 0, 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finding.played);
        std::vector<BattleProblem> found;
        for (const BattleProblem& p : CheckBattle(b, &c.finding))
            if (p.kind == ProblemKind::OneSided)
                found.push_back(p);
        ASSERT_EQ(found.size(), c.oneSided ? 1u : 0u);
        if (c.oneSided) {
            // The message names the army by its side name, or by "Side N" when that name is empty.
            const std::string army = b.sideName[c.oneSided].empty() ? "Side " + std::to_string(c.oneSided)
                                                                     : b.sideName[c.oneSided];
            EXPECT_NE(found[0].message.find("the " + army + " won"), std::string::npos) << found[0].message;
        }
    }
    // Calling the check with no finding must match passing nullptr, and neither reports a
    // one-sided balance.
    EXPECT_EQ(CheckBattle(b), CheckBattle(b, nullptr));
}

TEST(BattleCheck, NoBattleNoProblems)
{
    BattleState b;
    // A default state, with no map and no units, yields no problems at all.
    EXPECT_TRUE(CheckBattle(b).empty());
}

} // namespace
} // namespace cb
