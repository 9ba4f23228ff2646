// How the Builder's tool windows show themselves to the designer: where they
// open (never over the cell being edited or over the Builder bar), what the
// unit window shows beside its lists, and the terrain window's list of
// variants and its place modes.
#include "builder_fixtures.h"
#include "editor/terrain_placement.h"
#include "editor/unit_edit.h"
#include "ui/builder/add_location_window.h"
#include "ui/builder/add_unit_window.h"
#include "ui/builder/stepper.h"
#include "ui/builder/terrain_window.h"
#include "ui/builder/tool_window_place.h"
#include "ui/builder/unit_tools.h"
#include "ui/main_menus.h"
#include "ui/top_bars.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <set>

namespace cb::test
{
namespace
{

TEST(ToolWindowPlace, StaysClearOfTheBoxAndOnTheScreen)
{
    const QRect screen(0, 0, 1000, 800);
    const QSize size(400, 300);
    struct Case {
        const char* what;
        QPoint preferred;
        QRect keepClear;
        QPoint want;
    };
    const Case cases[] = {
        {"nothing to avoid", {300, 250}, {}, {300, 250}},
        {"box elsewhere", {300, 250}, {50, 50, 40, 40}, {300, 250}},
        {"box left of centre: to its right", {300, 250}, {320, 400, 40, 40}, {368, 250}},
        {"box right of centre: to its left", {300, 250}, {660, 400, 40, 40}, {252, 250}},
        {"a strip across the top: below it", {300, 20}, {0, 0, 1000, 80}, {300, 88}},
        {"preferred off the screen: moved on", {900, 700}, {}, {600, 500}},
        {"no clear place: on the screen all the same", {300, 250}, {0, 100, 1000, 600}, {300, 250}},
    };
    for (const Case& c : cases) {
        const QPoint at = PlaceClearOf(size, c.preferred, c.keepClear, screen);
        EXPECT_EQ(at, c.want) << c.what;
        EXPECT_TRUE(screen.contains(QRect(at, size))) << c.what;
    }
}

struct BuilderToolWindowsTest : BuilderWindowTest {
    UnitTools& tools() { return *builder().findChild<UnitTools*>("UnitTools"); }
    TAddUnit& unitWin() { return *tools().unitWindow(); }
    TAddLocation& textWin() { return *tools().mapTextWindow(); }
    QRect Screen() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // An empty cell whose middle lies on the screen near x (global).
    int EmptyCellNear(int x)
    {
        int best = -1, bestDistance = INT_MAX;
        for (int c = 0; c < b().cells.size(); ++c) {
            const QPoint p = w->mapView()->mapToGlobal(CellPoint(c));
            const hextype_struct& h = b().cells[c];
            if (h.unit >= 0 || h.mapText >= 0 || h.arrivalMark >= 0 || !Screen().contains(p) ||
                p.y() < Screen().top() + 150 || p.y() > Screen().bottom() - 150)
                continue;
            if (std::abs(p.x() - x) < bestDistance) {
                bestDistance = std::abs(p.x() - x);
                best = c;
            }
        }
        return best;
    }
    // The window leaves the cell's middle in sight and lies whole on the screen.
    void ExpectBeside(QWidget* win, int cell, const char* what)
    {
        const QPoint p = w->mapView()->mapToGlobal(CellPoint(cell));
        EXPECT_FALSE(win->frameGeometry().adjusted(-4, -4, 4, 4).contains(p)) << what;
        EXPECT_TRUE(Screen().contains(win->frameGeometry())) << what;
    }
};

TEST_F(BuilderToolWindowsTest, UnitAndMapTextWindowsLeaveTheirCellInSight)
{
    OpenCowpens();
    const QRect screen = Screen();
    // Cells that a window centred on the screen would cover, left and right of the middle.
    const int left = EmptyCellNear(screen.center().x() - 250);
    const int right = EmptyCellNear(screen.center().x() + 250);
    ASSERT_GE(left, 0);
    ASSERT_GE(right, 0);

    w->menus().units->trigger();
    Click(left);
    ASSERT_TRUE(unitWin().isVisible());
    ExpectBeside(&unitWin(), left, "unit window opened on a cell left of the middle");
    // Still open, it moves out of the way of a cell it covers.
    Click(right);
    ASSERT_EQ(unitWin().editCell(), right);
    ExpectBeside(&unitWin(), right, "unit window moved for a cell it covered");
    unitWin().findChild<QPushButton*>("ExitBtn")->click();

    builder().PreparePopup(right);
    builder().popupMenu()->findChild<QAction*>("AddEditMapText1")->trigger();
    ASSERT_TRUE(textWin().isVisible());
    // A new text ("Map Text", large) reaches into the cells either side: all of it stays in sight.
    for (int cell : {right - 1, right, right + 1})
        ExpectBeside(&textWin(), cell, "map text window");
}

// A tool window opens inside the main window where it fits there, and comes
// back where the designer put it.
TEST_F(BuilderToolWindowsTest, ToolWindowsStayInsideTheMainWindowAndKeepTheirPlace)
{
    OpenCowpens();
    const QRect screen = Screen();
    w->move(screen.topLeft());
    w->resize(std::min(1200, screen.width()), std::min(860, screen.height()));
    QApplication::processEvents();
    const QRect main = w->frameGeometry().intersected(screen);
    // A cell near the main window's bottom right corner.
    int corner = -1;
    for (int c = 0; c < b().cells.size(); ++c) {
        const hextype_struct& h = b().cells[c];
        if (h.unit < 0 && h.mapText < 0 && h.arrivalMark < 0 && main.contains(w->mapView()->mapToGlobal(CellPoint(c))))
            corner = c;
    }
    ASSERT_GE(corner, 0);
    w->menus().units->trigger();
    Click(corner);
    ASSERT_TRUE(unitWin().isVisible());
    EXPECT_TRUE(main.contains(unitWin().frameGeometry())) << "unit window past the main window's edge";
    ExpectBeside(&unitWin(), corner, "unit window beside its cell");

    // Put by the designer in the top left corner, it opens there again.
    const QPoint put = main.topLeft() + QPoint(10, 10);
    unitWin().move(put);
    unitWin().findChild<QPushButton*>("ExitBtn")->click();
    ASSERT_FALSE(unitWin().isVisible());
    Click(corner);
    ASSERT_TRUE(unitWin().isVisible());
    EXPECT_EQ(unitWin().pos(), put);
}

// With the terrain window open over the map, every cell can still be
// clicked: the map is fitted beside the window, and back when it closes.
TEST_F(BuilderToolWindowsTest, EveryCellCanBeReachedBesideTheTerrainWindow)
{
    OpenCowpens();
    w->move(Screen().topLeft());
    w->resize(std::min(1200, Screen().width()), std::min(860, Screen().height()));
    QApplication::processEvents();
    const int wholeCell = b().display.viewCellW;
    w->menus().placeTerrain->trigger();
    TOstTerrain* t = builder().terrainWindow();
    ASSERT_TRUE(t->isVisible());
    QApplication::processEvents();
    const QRect mapOnScreen(w->mapView()->mapToGlobal(QPoint(0, 0)), w->mapView()->size());
    ASSERT_TRUE(t->frameGeometry().intersects(mapOnScreen)) << "the window does not cover the map here";
    auto covered = [&] {
        int n = 0;
        for (int c = 0; c < b().cells.size(); ++c)
            if (t->frameGeometry().contains(w->mapView()->mapToGlobal(CellPoint(c))))
                ++n;
        return n;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return covered() == 0; }));
    // The last cell, which the window covered before, takes a click.
    const int cell = b().cellCount - 1;
    Click(cell);
    EXPECT_EQ(b().selHex, cell);
    // Closed, the map has the whole view again.
    t->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return b().display.viewCellW == wholeCell; }));
}

TEST_F(BuilderToolWindowsTest, TerrainWindowOpensBelowTheBuilderBar)
{
    OpenCowpens();
    // A main window as tall as the screen: centring the tool on it would reach the bar.
    w->move(Screen().topLeft());
    w->resize(1200, Screen().height());
    QApplication::processEvents();
    w->menus().placeTerrain->trigger();
    TOstTerrain* t = builder().terrainWindow();
    ASSERT_TRUE(t->isVisible());
    QWidget* bar = w->builderBar();
    const QRect barOnScreen(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    EXPECT_FALSE(t->frameGeometry().intersects(barOnScreen));
    EXPECT_TRUE(Screen().contains(t->frameGeometry()));
}

TEST_F(BuilderToolWindowsTest, UnitWindowShowsTheSymbolItsListMarksAndPortraitNames)
{
    OpenCowpens();
    // Portraits are marked with "!" in the set; the window shows them without it.
    const symDataType_struct portrait = b().unitSet.symbols[0];
    b().unitSet.symbols.push_back(portrait);
    b().unitSet.symbols.back().name = "!Daniel Morgan";
    b().unitSet.symbols.push_back(portrait);
    const int lower = b().upperMapSide == 1 ? 2 : 1;
    int cellLower = -1; // an empty cell of the lower side's rows
    for (int c = 6 * b().mapCols; c < b().cells.size() && cellLower < 0; ++c)
        if (b().cells[c].unit < 0 && b().cells[c].arrivalMark < 0)
            cellLower = c;
    ASSERT_GE(cellLower, 0);

    auto agree = [this](const char* what) {
        QListWidget* list = unitWin().findChild<QListWidget*>("lbSyms");
        const QString shown = unitWin().findChild<QLabel*>("SymNamPan")->text();
        ASSERT_NE(shown, "-") << what;
        ASSERT_NE(list->currentItem(), nullptr) << what;
        EXPECT_TRUE(list->currentItem()->isSelected()) << what;
        EXPECT_TRUE(shown.startsWith(list->currentItem()->text() + " ("))
            << what << ": " << shown.toStdString();
    };
    w->menus().units->trigger();
    // A unit copied from its side's last one, then the first unit of a side
    // (which gets the stand-in, as this set lacks the usual default).
    for (bool firstOfSide : {false, true}) {
        if (firstOfSide) {
            for (int u = b().units.size() - 1; u >= 0; --u)
                if (b().units[u].side == lower)
                    RemoveUnit(b(), u);
        }
        Click(cellLower);
        unitWin().findChild<QPushButton*>("btnAddNew")->click();
        ASSERT_GE(b().cells[cellLower].unit, 0);
        agree(firstOfSide ? "first unit of its side" : "unit copied from the side's last");
        unitWin().findChild<QPushButton*>("RemBtn")->click();
    }

    const int leader = [this] {
        for (int u = 0; u < b().units.size(); ++u)
            if (b().units[u].isLeader)
                return u;
        return -1;
    }();
    ASSERT_GE(leader, 0);
    Click(b().units[leader].hex);
    QListWidget* portraits = unitWin().findChild<QListWidget*>("lbPers");
    ASSERT_GT(portraits->count(), 0);
    int morgan = -1;
    for (int row = 0; row < portraits->count(); ++row) {
        EXPECT_FALSE(portraits->item(row)->text().startsWith('!'))
            << portraits->item(row)->text().toStdString();
        if (portraits->item(row)->text() == "Daniel Morgan")
            morgan = row;
    }
    ASSERT_GE(morgan, 0);
    portraits->setCurrentRow(morgan);
    emit portraits->itemClicked(portraits->item(morgan));
    EXPECT_EQ(unitWin().findChild<QLabel*>("pnlPerNam")->text(), "Daniel Morgan");
    EXPECT_EQ(b().unitSet.symbols[b().units[leader].personality].name, "!Daniel Morgan");
}

TEST_F(BuilderToolWindowsTest, BattleLeaderAndRatingMoveNoControl)
{
    OpenCowpens();
    int leader = -1;
    for (int u = 0; u < b().units.size() && leader < 0; ++u)
        if (b().units[u].isLeader)
            leader = u;
    ASSERT_GE(leader, 0);
    b().units[leader].ldrRating = -5; // the widest rating
    w->menus().units->trigger();
    Click(b().units[leader].hex);
    TAddUnit& uw = unitWin();
    auto layout = [&uw] {
        std::vector<std::pair<QString, QRect>> g;
        for (QWidget* c : uw.findChildren<QWidget*>())
            if (c->isVisible())
                g.emplace_back(c->objectName(), c->geometry());
        g.emplace_back("window", uw.geometry());
        return g;
    };
    const auto before = layout();
    auto* wing = uw.findChild<QCheckBox*>("WingLdrBtn");
    wing->click(); // no longer a leader: rating 0
    QApplication::processEvents();
    EXPECT_EQ(b().units[leader].ldrRating, 0);
    EXPECT_EQ(layout(), before);
    wing->click(); // a leader again; the rating steps down to the least
    auto* rating = uw.findChild<Stepper*>("RateUD");
    for (int i = 0; i < 5; ++i)
        rating->stepDown();
    QApplication::processEvents();
    EXPECT_EQ(b().units[leader].ldrRating, -5);
    EXPECT_EQ(uw.findChild<QLabel*>("RateLbl")->text(), "Rating: -5");
    EXPECT_EQ(layout(), before);
}

TEST_F(BuilderToolWindowsTest, TerrainVariantsAreToldApartAndModesKeepTheFamily)
{
    OpenCowpens();
    w->menus().placeTerrain->trigger();
    TOstTerrain* t = builder().terrainWindow();
    auto* list = t->findChild<QListWidget*>("lbSyms");
    auto mode = [t](const char* name) { t->findChild<QRadioButton*>(name)->click(); };

    // Every variant of a family has its own tip and picture.
    mode("placeSecCB");
    mode("cbSelectSyms");
    const int first = t->listedSymbols().front();
    const IntList family = symbolFamily(b(), first);
    ASSERT_GT(family.size(), 1u);
    std::set<QString> tips;
    std::set<std::size_t> pictures;
    for (int row = 0; row < static_cast<int>(family.size()); ++row) {
        ASSERT_EQ(t->listedSymbols()[static_cast<std::size_t>(row)], family[static_cast<std::size_t>(row)]);
        tips.insert(list->item(row)->toolTip());
        const QImage pic = list->item(row)->icon().pixmap(list->iconSize()).toImage();
        pictures.insert(qHashBits(pic.constBits(), static_cast<std::size_t>(pic.sizeInBytes())));
    }
    EXPECT_EQ(tips.size(), family.size());
    EXPECT_EQ(pictures.size(), family.size());

    // A family chosen in one mode stays chosen in every other (a variant
    // chosen in "Selected" gives way to the family's first elsewhere).
    mode("placePrimeCB");
    const char* modes[] = {"cbCycleSyms", "cbRandomSyms", "cbFillSyms", "cbSelectSyms"};
    mode("cbCycleSyms");
    t->SelectPosition(2);
    const int key = familyKey(b(), builder().terrainTool().curTerrainSymbol);
    for (const char* from : modes) {
        for (const char* to : modes) {
            mode(from);
            mode(to);
            EXPECT_EQ(familyKey(b(), builder().terrainTool().curTerrainSymbol), key) << from << " to " << to;
            ASSERT_GE(list->currentRow(), 0);
            EXPECT_EQ(familyKey(b(), t->listedSymbols()[static_cast<std::size_t>(list->currentRow())]), key);
        }
    }
}

} // namespace
} // namespace cb::test
