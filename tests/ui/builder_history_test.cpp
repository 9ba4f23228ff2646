// The Builder's undo history in the main window: menu captions, undo and
// redo of a map-wide command, merged typing, the pop-up menu's terrain
// items, and a new history for every battle opened.
#include "builder_fixtures.h"

#include <QAccessible>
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

// The history keeps what a memory budget allows: the oldest steps go first,
// the newest always stays, and undo stops where the kept steps end.
TEST_F(BuilderWindowTest, HistoryIsBoundedByMemoryDroppingTheOldestFirst)
{
    OpenCowpens();
    // Steps of one size: each puts another symbol on the top layer of every cell.
    auto paint = [this](int sym) {
        history().apply("Paint", kSnapCells, [&] {
            for (hextype_struct& c : b().cells.raw())
                c.terrain[6] = sym;
        });
    };
    paint(143);
    const std::size_t step = history().heldBytes();
    ASSERT_GT(step, 0u);
    history().setMemoryLimit(step * 5 / 2); // room for two such steps
    for (int i = 0; i < 5; ++i)
        paint(i % 2 ? 143 : 152);
    EXPECT_LE(history().heldBytes(), step * 5 / 2);
    EXPECT_EQ(history().count(), 2);
    history().undo();
    EXPECT_EQ(b().cells[0].terrain[6], 143);
    history().undo();
    EXPECT_EQ(b().cells[0].terrain[6], 152);
    EXPECT_FALSE(history().canUndo());
    EXPECT_FALSE(w->findChild<QAction*>("MM_Undo")->isEnabled());
    history().undo(); // nothing left to undo: the map stays as it is
    EXPECT_EQ(b().cells[0].terrain[6], 152);
    history().redo();
    history().redo();
    EXPECT_FALSE(history().canRedo());
}

// A screen reader finds every menu of the main window, the map's pop-up and
// the Symbol Editor by its caption.
TEST_F(BuilderWindowTest, EveryMenuIsNamedForScreenReaders)
{
    OpenCowpens();
    w->menus().symbolEditor->trigger();
    QWidget* editor = w->findChild<QWidget*>("TSymbolEditor");
    ASSERT_NE(editor, nullptr);
    std::vector<QMenu*> menus;
    for (QWidget* root : {static_cast<QWidget*>(w.get()), editor})
        for (QMenu* m : root->findChildren<QMenu*>())
            menus.push_back(m);
    ASSERT_GT(menus.size(), 5u);
    for (QMenu* m : menus) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(m);
        ASSERT_NE(a, nullptr);
        QString title = m->title();
        title.remove('&');
        if (!title.isEmpty()) {
            EXPECT_EQ(a->text(QAccessible::Name), title);
        }
    }
    // The pop-up, opened by a right click on the map.
    Click(3 * b().mapCols + 4, Qt::RightButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return builder().popupMenu()->isVisible(); }));
    QAccessibleInterface* popup = QAccessible::queryAccessibleInterface(builder().popupMenu());
    EXPECT_EQ(popup->role(), QAccessible::PopupMenu);
    EXPECT_EQ(popup->text(QAccessible::Name), "Map Cell");
    EXPECT_GT(popup->childCount(), 5);
    builder().popupMenu()->close();
}

} // namespace
} // namespace cb::test
