// Objectives in the Battle Builder: placed on a cell with the cell's own
// symbol, edited within their limits, removed with the later ones renumbered.

#include "editor/battle_check.h"
#include "editor/objective_edit.h"
#include "fixtures.h"

#include <gtest/gtest.h>

namespace cb {
namespace {

using namespace test;

TEST(EditorObjectives, PlaceEditAndRemove)
{
    BattleState b = MakeTestBattle();
    const int bridgeCell = Cell(b, 4, 4), millCell = Cell(b, 2, 9), fordCell = Cell(b, 6, 12);
    Paint(b, bridgeCell, kBridge, 1);
    EXPECT_EQ(ObjectiveAt(b, bridgeCell), -1);
    const ObjectiveValues fresh = NewObjectiveValues(b, bridgeCell);
    EXPECT_EQ(fresh.name, "Objective");
    EXPECT_EQ(fresh.points, 10);
    EXPECT_EQ(fresh.symbol, kBridge) << "the place's own picture";
    // Grass drawn over a town or over open ground does not stand for the place.
    const int grass = 150, townCell = Cell(b, 5, 6), fieldCell = Cell(b, 7, 6);
    SetSymbol(b, grass, "02030001Grass", 0, 1, 0, 0);
    Paint(b, townCell, kTown, 1);
    Paint(b, townCell, grass, 2);
    Paint(b, fieldCell, grass, 1);
    EXPECT_EQ(NewObjectiveValues(b, townCell).symbol, kTown);
    EXPECT_EQ(NewObjectiveValues(b, fieldCell).symbol, b.cells[fieldCell].terrain[0]);

    EXPECT_EQ(SetObjective(b, bridgeCell, fresh), 0);
    EXPECT_EQ(SetObjective(b, millCell, ObjectiveValues{"Mill", 0, 30}), 1);
    EXPECT_EQ(SetObjective(b, fordCell, ObjectiveValues{"Ford", 0, 20}), 2);
    EXPECT_EQ(ObjectiveAt(b, millCell), 1);
    EXPECT_EQ(b.cells[fordCell].vptIdx, 2);

    // Editing an objective keeps its place; the values are kept within their limits.
    EXPECT_EQ(SetObjective(b, millCell, ObjectiveValues{"The Mill on the Brandywine", 9999, 250}), 1);
    EXPECT_EQ(b.vpts.size(), 3);
    EXPECT_EQ(b.vpts[1].name, "The Mill on the Bran");
    EXPECT_EQ(b.vpts[1].name.size(), 20u);
    EXPECT_EQ(b.vpts[1].points, 100);
    EXPECT_EQ(b.vpts[1].symbol, b.cells[millCell].terrain[0]) << "a symbol the set lacks becomes the cell's";
    EXPECT_EQ(SetObjective(b, millCell, ObjectiveValues{"Mill", 0, -3}), 1);
    EXPECT_EQ(b.vpts[1].points, 0);
    EXPECT_EQ(SetObjective(b, -1, fresh), -1);

    RemoveObjective(b, millCell);
    ASSERT_EQ(b.vpts.size(), 2);
    EXPECT_EQ(b.cells[millCell].vptIdx, -1);
    EXPECT_EQ(b.cells[fordCell].vptIdx, 1);
    EXPECT_EQ(b.vpts[1].name, "Ford");
    EXPECT_EQ(b.cells[bridgeCell].vptIdx, 0);
    RemoveObjective(b, millCell); // nothing there: nothing happens
    EXPECT_EQ(b.vpts.size(), 2);
    for (const BattleProblem& p : CheckBattle(b))
        EXPECT_NE(p.message.find("Objective"), 0u) << p.message;
}

} // namespace
} // namespace cb
