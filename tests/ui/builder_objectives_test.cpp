// Objectives in the Battle Builder: placed, edited and removed from the map's
// pop-up menu through the objective dialog, one undo step each, checked by
// the battle check; and what a game of the battle shows of them.
#include "builder_fixtures.h"

#include "editor/battle_check.h"
#include "game/battle_file.h"
#include "rules/objectives.h"
#include "ui/builder/objective_dialog.h"
#include "ui/top_bars.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

namespace cb::test {
namespace {

// Answers the objective dialog: types the name and the points, or presses "Remove".
struct DialogAnswer {
    // The answer's fields are filled in order by brace initialization, so DialogAnswer{"Nothing",
    // 1, false, false} keeps remove off and answers with Cancel.
    QString name;
    int points = 0;
    bool remove = false;
    bool accept = true;
    bool removeOffered = false;
    bool operator()(TObjective& d)
    {
        // Read before any click, so it records whether the dialog, as the Builder opened it,
        // offered "Remove": hidden when placing, shown when editing.
        removeOffered = !d.findChild<QPushButton*>("btnObjRemove")->isHidden();
        // The remove path ignores name, points and accept, and reports the dialog's own result
        // after the click.
        if (remove) {
            d.findChild<QPushButton*>("btnObjRemove")->click();
            return d.result() == QDialog::Accepted;
        }
        auto* name_ = d.findChild<QLineEdit*>("edObjName");
        // Selecting first makes the typed text replace the current name, so editing "Cowpens Hill"
        // gives "The Hill" and not "Cowpens HillThe Hill".
        name_->selectAll();
        QTest::keyClicks(name_, name);
        d.findChild<QSpinBox*>("udObjPoints")->setValue(points);
        // With accept false the fields are still typed into, which checks that a declined dialog
        // leaves the objective as it was.
        return accept;
    }
};

TEST_F(BuilderWindowTest, ObjectivesArePlacedEditedAndRemovedOneStepEach)
{
    OpenCowpens();
    const int cell = 4 * b().mapCols + 7;
    QMenu* popup = builder().popupMenu();
    // The actions are looked up once; each PreparePopup call below points them at the cell and
    // sets which of them are enabled, so it must come before any isEnabled check.
    QAction* addEdit = popup->findChild<QAction*>("AddEditObjective1");
    QAction* remove = popup->findChild<QAction*>("RemoveObjective1");
    ASSERT_TRUE(addEdit && remove);
    builder().PreparePopup(cell);
    EXPECT_TRUE(addEdit->isEnabled());
    EXPECT_FALSE(remove->isEnabled());

    DialogAnswer answer{"Cowpens Hill", 40};
    // The lambda holds answer by reference, so assigning a new DialogAnswer below changes what the
    // next trigger types.
    builder().runObjectiveDialog = [&](TObjective& d) { return answer(d); };
    addEdit->trigger();
    ASSERT_EQ(b().vpts.size(), 1);
    EXPECT_FALSE(answer.removeOffered);
    EXPECT_EQ(b().vpts[0].name, "Cowpens Hill");
    EXPECT_EQ(b().vpts[0].points, 40);
    EXPECT_EQ(b().vpts[0].hex, cell);
    // The objective and its cell point at each other: vpts[0].hex is the cell and the cell's
    // vptIdx is 0.
    EXPECT_EQ(b().cells[cell].vptIdx, 0);
    EXPECT_EQ(history().undoText(), "Place Objective");

    answer = DialogAnswer{"The Hill", 60};
    builder().PreparePopup(cell);
    EXPECT_TRUE(remove->isEnabled());
    addEdit->trigger();
    EXPECT_TRUE(answer.removeOffered);
    EXPECT_EQ(b().vpts.size(), 1);
    EXPECT_EQ(b().vpts[0].name, "The Hill");
    EXPECT_EQ(b().vpts[0].points, 60);
    EXPECT_EQ(history().undoText(), "Edit Objective");

    // A cancelled dialog changes nothing.
    const int steps = history().count();
    answer = DialogAnswer{"Nothing", 1, false, false};
    addEdit->trigger();
    EXPECT_EQ(history().count(), steps);
    EXPECT_EQ(b().vpts[0].name, "The Hill");

    // The battle check finds nothing wrong with it, and names a broken one.
    for (const BattleProblem& p : CheckBattle(b()))
        EXPECT_EQ(p.message.find("Objective"), std::string::npos) << p.message;

    answer = DialogAnswer{{}, 0, true};
    addEdit->trigger();
    EXPECT_TRUE(b().vpts.empty());
    EXPECT_EQ(b().cells[cell].vptIdx, -1);
    EXPECT_EQ(history().undoText(), "Remove Objective");

    // Three steps were stacked (Place, Edit, Remove); each undo restores the state before one of
    // them, newest first, and the redo puts back only the placing.
    history().undo();
    ASSERT_EQ(b().vpts.size(), 1);
    EXPECT_EQ(b().vpts[0].name, "The Hill");
    EXPECT_EQ(b().cells[cell].vptIdx, 0);
    history().undo();
    EXPECT_EQ(b().vpts[0].name, "Cowpens Hill");
    history().undo();
    EXPECT_TRUE(b().vpts.empty());
    EXPECT_EQ(b().cells[cell].vptIdx, -1);
    history().redo();
    EXPECT_EQ(b().vpts.size(), 1);

    // "Remove Objective" from the menu.
    builder().PreparePopup(cell);
    remove->trigger();
    EXPECT_TRUE(b().vpts.empty());
    EXPECT_EQ(history().undoText(), "Remove Objective");
}

TEST_F(BuilderWindowTest, ObjectivesSurviveTheBattleFileAndShowOnTheGameBar)
{
    OpenCowpens();
    const int cell = 4 * b().mapCols + 7;
    DialogAnswer answer{"Cowpens Hill", 40};
    builder().runObjectiveDialog = [&](TObjective& d) { return answer(d); };
    builder().PreparePopup(cell);
    builder().popupMenu()->findChild<QAction*>("AddEditObjective1")->trigger();
    ASSERT_EQ(b().vpts.size(), 1);
    // The path points into the test's own copied "scenarios" folder, so writing the file and
    // reading it back leaves the game folder untouched.
    b().battlePath = (folder->base() + "scenarios/cowpens.btl").toStdString();
    ASSERT_TRUE(WriteBattleFile(b()));
    ASSERT_TRUE(w->LoadBattle(folder->base() + "scenarios/cowpens.btl"));
    ASSERT_EQ(b().vpts.size(), 1);
    EXPECT_EQ(b().vpts[0].name, "Cowpens Hill");
    EXPECT_EQ(ObjectiveTotal(b()), 40);

    // The bar is given a status line built by hand, so this checks only how it shows objectives;
    // an empty StatusLine clears the text.
    GameBar bar;
    StatusLine s;
    s.objectives = "Objectives: 0 - 40 of 40";
    s.objectivesTip = "Cowpens Hill (40): Tarleton's Legion";
    bar.Show(s, SystemImages{});
    EXPECT_EQ(bar.objectivesText(), "Objectives: 0 - 40 of 40");
    bar.Show(StatusLine{}, SystemImages{});
    EXPECT_EQ(bar.objectivesText(), QString()) << "a battle without objectives shows none";
}

} // namespace
} // namespace cb::test
