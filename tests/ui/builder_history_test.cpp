// The Builder's undo history in the main window: menu captions, undo and
// redo of a map-wide command, merged typing, the pop-up menu's terrain
// items, and a new history for every battle opened.
#include "builder_fixtures.h"

#include <QAction>
#include <QMenu>

namespace cb::test {
namespace {

TEST_F(BuilderWindowTest, UndoAndRedoAMapWideCommandFromTheMenu)
{
    OpenCowpens();
    QAction* undo = w->findChild<QAction*>("MM_Undo");
    QAction* redo = w->findChild<QAction*>("MM_Redo");
    ASSERT_TRUE(undo && redo);
    EXPECT_EQ(w->menus().builder->actions().first(), undo);
    EXPECT_FALSE(undo->isEnabled());
    const auto start = Terrain();
    w->menus().randomPrimary->trigger();
    const auto edited = Terrain();
    ASSERT_NE(edited, start);
    EXPECT_EQ(undo->text(), "Undo Randomize Primary Terrain");
    EXPECT_EQ(undo->shortcut(), QKeySequence(QKeySequence::Undo));
    undo->trigger();
    EXPECT_EQ(Terrain(), start);
    EXPECT_EQ(redo->text(), "Redo Randomize Primary Terrain");
    redo->trigger();
    EXPECT_EQ(Terrain(), edited);
    // The keys, from the map.
    QTest::keyClick(w->mapView(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Terrain(), start);
    QTest::keyClick(w->mapView(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Terrain(), edited);
    // A command that changes nothing is no step.
    const int steps = history().count();
    history().apply("Nothing", kSnapAll, [] {});
    EXPECT_EQ(history().count(), steps);
}

TEST_F(BuilderWindowTest, StreamsOfEditsMergeIntoOneStep)
{
    OpenCowpens();
    const std::string name = b().battleName;
    for (const char* typed : {"C", "Co", "Cow"})
        history().apply("Battle Name", kSnapSettings, [&] { b().battleName = typed; }, 7);
    EXPECT_EQ(history().count(), 1);
    history().endMerge();
    history().apply("Battle Name", kSnapSettings, [&] { b().battleName = "Cowp"; }, 7);
    EXPECT_EQ(history().count(), 2);
    history().undo();
    history().undo();
    EXPECT_EQ(b().battleName, name);
}

TEST_F(BuilderWindowTest, PopupPopsAndPushesTerrainOnItsCell)
{
    OpenCowpens();
    const int cell = 2 * b().mapCols + 3;
    b().cells[cell].terrain = {b().cells[cell].terrain[0], 143, 152, 153, -1, -1, -1};
    builder().PreparePopup(cell);
    QMenu* popup = builder().popupMenu();
    popup->findChild<QAction*>("PushSecondaryTerrain1")->trigger();
    EXPECT_EQ(b().cells[cell].terrain[1], 153);
    EXPECT_EQ(b().cells[cell].terrain[3], 152);
    popup->findChild<QAction*>("PopSecondaryTerrain1")->trigger();
    EXPECT_EQ(b().cells[cell].terrain[3], -1);
    EXPECT_EQ(history().undoText(), "Pop Terrain");
    history().undo();
    history().undo();
    EXPECT_EQ(b().cells[cell].terrain[1], 143);
    EXPECT_EQ(b().cells[cell].terrain[3], 153);
    // Unit items wait for their tools; copy and cut need a unit in the cell.
    EXPECT_FALSE(popup->findChild<QAction*>("CopyUnit1")->isEnabled());
}

TEST_F(BuilderWindowTest, OpeningOrClosingABattleStartsANewHistory)
{
    OpenCowpens();
    w->menus().randomGrass->trigger();
    ASSERT_TRUE(history().canUndo());
    OpenCowpens();
    EXPECT_FALSE(history().canUndo());
    w->menus().randomGrass->trigger();
    w->CloseBattle();
    EXPECT_FALSE(history().canUndo());
    EXPECT_FALSE(w->findChild<QAction*>("MM_Undo")->isEnabled());
}

TEST_F(BuilderWindowTest, MapClickHookKnowsThePreviousSelection)
{
    OpenCowpens();
    std::vector<std::pair<int, int>> clicks;
    builder().clickHooks.noTool = [&](int cell, int previous) { clicks.push_back({cell, previous}); };
    const int a = 3 * b().mapCols + 4, c = 3 * b().mapCols + 6;
    Click(a);
    Click(c);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[1], std::make_pair(c, a));
    EXPECT_EQ(b().selHex, c);
}

} // namespace
} // namespace cb::test
