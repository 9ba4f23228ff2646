// The battle settings dialog and the terrain window driven through their
// controls: a new battle's defaults, the paired boxes, OK's refusals, the
// settings shown but never changed during a game, and a battle built with the mouse
// -- painted, filled, undone, redone, saved and opened again.
//
// CB_SHOTS_DIR=<folder> also writes pictures of the windows there.
#include "builder_fixtures.h"

#include "editor/battle_groups_edit.h"
#include "editor/battle_check.h"
#include "editor/battle_snapshot.h"
#include "game/captures.h"
#include "rules/victory.h"
#include "ui/builder/battle_groups_dialog.h"
#include "ui/builder/map_size_dialog.h"
#include "ui/builder/new_battle_dialog.h"
#include "ui/builder/stepper.h"
#include "ui/builder/terrain_window.h"
#include "ui/builder/add_unit_window.h"
#include "ui/builder/unit_tools.h"
#include "ui/dialogs/new_game_dialog.h"
#include "ui/file_dialogs.h"
#include "ui/game_text.h"
#include "ui/top_bars.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

namespace cb::test {
namespace {

void Shot(QWidget* w, const char* name)
{
    const QString dir = qEnvironmentVariable("CB_SHOTS_DIR");
    if (!dir.isEmpty())
        w->grab().save(dir + "/" + name + ".png");
}

template <class T>
T* Find(QWidget* in, const char* name)
{
    T* c = in->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Runs `act` on the settings dialog once it is shown modally.
void OnDialog(BuilderController& c, std::function<void(THvrNewBattle*)> act)
{
    QTimer::singleShot(0, [&c, act] {
        THvrNewBattle* d = c.settingsDialog();
        ASSERT_TRUE(d->isVisible());
        act(d);
    });
}

struct BuilderDialogTest : BuilderWindowTest {
    // "Create New Battle" with the defaults, under `name`.
    void CreateBattle(const QString& name)
    {
        OnDialog(builder(), [name](THvrNewBattle* d) {
            Find<QLineEdit>(d, "SNam")->setText(name);
            Find<QPushButton>(d, "OK")->click();
        });
        w->menus().newBattle->trigger();
    }
};

TEST_F(BuilderDialogTest, NewBattleDefaultsAndPairedBoxes)
{
    OnDialog(builder(), [](THvrNewBattle* d) {
        Shot(d, "settings_new");
        EXPECT_EQ(Find<QLineEdit>(d, "SNam")->text(), "New Battle");
        EXPECT_EQ(Find<QLineEdit>(d, "SideUpr")->text(), "Continental Army");
        EXPECT_EQ(Find<QLineEdit>(d, "SideLwr")->text(), "British Army");
        EXPECT_EQ(Find<QPlainTextEdit>(d, "History")->toPlainText(), "Battle Description");
        EXPECT_EQ(Find<QComboBox>(d, "Fac2OpMode")->currentText(), "Attacking");
        EXPECT_EQ(Find<QComboBox>(d, "Fac1_Supply")->currentText(), "Moderate");
        EXPECT_EQ(Find<QComboBox>(d, "Fac2_Cmnd")->currentText(), "Average");
        EXPECT_EQ(Find<QLabel>(d, "vc1Lbl")->text(), "Captures for Victory:50%");
        QCheckBox* ini1 = Find<QCheckBox>(d, "cbIni1");
        QCheckBox* ini2 = Find<QCheckBox>(d, "cbIni2");
        EXPECT_FALSE(ini1->isChecked());
        EXPECT_TRUE(ini2->isChecked());
        EXPECT_TRUE(Find<QCheckBox>(d, "cbUprMap1")->isChecked());
        ini1->click();
        EXPECT_FALSE(ini2->isChecked());
        ini1->click();
        EXPECT_TRUE(ini2->isChecked());
        // Every control carries its caption for the screen reader.
        for (QWidget* c : d->findChildren<QWidget*>()) {
            if (qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) || qobject_cast<QCheckBox*>(c) ||
                qobject_cast<QPushButton*>(c)) {
                EXPECT_FALSE(c->accessibleName().isEmpty()) << c->objectName().toStdString();
            }
        }
        Find<QPushButton>(d, "OK")->click();
    });
    dice.Seed(5);
    w->menus().newBattle->trigger();
    BattleState& s = b();
    EXPECT_EQ(s.opMode, "EDIT");
    EXPECT_EQ(s.mapCols, 16);
    EXPECT_EQ(s.mapRows, 9);
    EXPECT_EQ(s.cells.size(), 144);
    EXPECT_EQ(s.maxTurns, 30);
    EXPECT_EQ(s.initiativeSide, 2);
    EXPECT_EQ(s.upperMapSide, 1);
    EXPECT_EQ(s.history[0], "Battle Description");
    EXPECT_TRUE(s.units.empty());
    EXPECT_GE(s.armyBreakPoint[1], 45);
    EXPECT_LE(s.armyBreakPoint[1], 54);
    EXPECT_EQ(w->windowTitle(), "Corvane Battles"); // no blank left at its end
    EXPECT_FALSE(history().canUndo());
}

TEST_F(BuilderDialogTest, RefusedOkThenCancelLeavesTheBattle)
{
    OpenCowpens();
    const std::string name = b().battleName;
    const auto history0 = b().history;
    std::vector<QString> refusals;
    builder().settingsDialog()->showRefusal = [&](const QString& t) { refusals.push_back(t); };
    OnDialog(builder(), [&](THvrNewBattle* d) {
        Shot(d, "settings_open");
        Find<QLineEdit>(d, "SNam")->clear();
        Find<QPlainTextEdit>(d, "History")->setPlainText("Rewritten");
        Find<QPushButton>(d, "OK")->click();
        EXPECT_TRUE(d->isVisible());
        Find<QLineEdit>(d, "SNam")->setText("Cowpens");
        Find<QLineEdit>(d, "SideLwr")->clear();
        Find<QPushButton>(d, "OK")->click();
        EXPECT_TRUE(d->isVisible());
        Find<QPushButton>(d, "Cancel")->click();
    });
    builder().BattleSettings();
    EXPECT_EQ(refusals, (std::vector<QString>{"You must enter a battle name", "Faction name not specified"}));
    EXPECT_EQ(b().battleName, name);
    EXPECT_EQ(b().history, history0);
    EXPECT_FALSE(history().canUndo());

    // OK is one step; undo gives the old settings back. A value no list
    // holds (from an odd file) is kept, never turned into -1.
    b().sideCommand[2] = 7;
    OnDialog(builder(), [](THvrNewBattle* d) {
        Find<QLineEdit>(d, "SNam")->setText("Hannah's Cowpens");
        Find<QComboBox>(d, "Fac1_Supply")->setCurrentIndex(2);
        Find<QPushButton>(d, "OK")->click();
    });
    builder().BattleSettings();
    EXPECT_EQ(b().battleName, "Hannah's Cowpens");
    EXPECT_EQ(b().sideSupply[1], 2);
    EXPECT_EQ(b().sideCommand[2], 7);
    for (const unit_struct& u : b().units) {
        if (u.side == 1) {
            EXPECT_EQ(u.ammo, 3);
        }
    }
    EXPECT_EQ(history().undoText(), "Battle Settings");
    history().undo();
    EXPECT_EQ(b().battleName, name);
}

// "Save Battle" of a new battle offers the battle's name as the file name,
// and the bar's buttons carry names for the screen reader.
TEST_F(BuilderDialogTest, SaveBattleOffersTheBattlesNameAndTheBarNamesItsButtons)
{
    CreateBattle("Kettle Creek: 1779");
    QString offered;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        offered = QFileInfo(d->selectedFiles().value(0)).fileName();
        d->reject();
    });
    w->menus().saveBattle->trigger();
    EXPECT_EQ(offered, "Kettle Creek 1779.btl");
    // "Open Battle" offers the battle open now.
    const QString cowpens = folder->base() + "scenarios/cowpens.btl";
    answer = 7; // "No": the new battle is not saved
    ASSERT_TRUE(w->LoadBattle(cowpens));
    offered.clear();
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        offered = d->selectedFiles().value(0);
        d->reject();
    });
    w->menus().openBattle->trigger();
    EXPECT_EQ(QFileInfo(offered).canonicalFilePath(), QFileInfo(cowpens).canonicalFilePath());
    for (const auto& [path, title, file] : {std::tuple{"", "", ""}, std::tuple{"/x/a.btl", "B", "a.btl"},
                                            std::tuple{"", " ..a/b\\c ", "abc.btl"}})
        EXPECT_EQ(SuggestedFileName(path, title, ".btl"), file) << title;

    // In the smallest window the title stays whole and the battle's name
    // gives way to the buttons, cut with "..." rather than mid-letter.
    w->resize(640, 480);
    QApplication::processEvents();
    QWidget* bar = w->builderBar();
    auto* title = bar->findChild<QLabel*>("lblBuilderTitle");
    auto* name = bar->findChild<QLabel*>("lblBuilderBattle");
    ASSERT_TRUE(title && name);
    EXPECT_GE(title->width(), title->sizeHint().width());
    EXPECT_LE(title->geometry().right(), name->geometry().left());
    for (QToolButton* button : bar->findChildren<QToolButton*>())
        EXPECT_LE(name->geometry().right(), button->geometry().left()) << button->objectName().toStdString();
    EXPECT_EQ(name->toolTip(), name->text());
    w->resize(1200, 800);
    for (QToolButton* button : w->builderBar()->findChildren<QToolButton*>()) {
        EXPECT_FALSE(button->accessibleName().isEmpty()) << button->objectName().toStdString();
        EXPECT_TRUE(button->toolTip().at(0).isUpper()) << button->objectName().toStdString();
    }
}

// Accented names are stored as the battle file's bytes and shown back as
// typed; a paragraph typed on one history line is kept whole.
TEST_F(BuilderDialogTest, SettingsKeepAccentsAndLongHistoryLines)
{
    OpenCowpens();
    const QString paragraph = QString("Morgan drew up his militia in two lines before the Continentals, ") +
                              "asked for two volleys and no more, and let them file off to the left.";
    ASSERT_GT(paragraph.size(), kHistoryLineMax);
    OnDialog(builder(), [&](THvrNewBattle* d) {
        Find<QLineEdit>(d, "SNam")->setText(QString::fromUtf8("Québec – 1775"));
        Find<QLineEdit>(d, "SideUpr")->setText(QString::fromUtf8("Armée française"));
        Find<QPlainTextEdit>(d, "History")->setPlainText(paragraph);
        Find<QPushButton>(d, "OK")->click();
    });
    builder().BattleSettings();
    EXPECT_EQ(b().battleName, "Qu\xE9" "bec \x96 1775");
    EXPECT_EQ(b().sideName[1], "Arm\xE9" "e fran\xE7" "aise");
    // Broken after a blank, which stays at the end of the first line.
    EXPECT_EQ(GameText(b().history[0]) + GameText(b().history[1]), paragraph);
    EXPECT_EQ(w->builderBar()->findChild<QLabel*>("lblBuilderBattle")->text(), QString::fromUtf8("Québec – 1775"));

    // Opened again and left with OK, nothing changes.
    const std::string name = b().battleName;
    const auto history0 = b().history;
    OnDialog(builder(), [](THvrNewBattle* d) {
        EXPECT_EQ(Find<QLineEdit>(d, "SNam")->text(), QString::fromUtf8("Québec – 1775"));
        Find<QPushButton>(d, "OK")->click();
    });
    builder().BattleSettings();
    EXPECT_EQ(b().battleName, name);
    EXPECT_EQ(b().history, history0);
}

// A game in progress keeps its settings: "Battle Settings" of the Battle
// menu shows them with every control disabled, and OK changes nothing (no
// lowered capture share, no refilled ammunition, no reset weather).
TEST_F(BuilderDialogTest, SettingsDuringAGameChangeNothing)
{
    OpenCowpens();
    BattleState& s = b();
    s.opMode = "GAME";
    s.capturesAchieved[1] = 3;
    s.weather = 2;
    for (unit_struct& u : s.units)
        u.ammo = 1;
    w->UpdateMenuStates();
    const BattleState before = s;
    OnDialog(builder(), [&](THvrNewBattle* d) {
        Shot(d, "settings_game");
        EXPECT_TRUE(Find<QLabel>(d, "vc1Lbl")->text().contains("(3/"));
        EXPECT_TRUE(Find<QPlainTextEdit>(d, "History")->isReadOnly());
        EXPECT_TRUE(Find<QLabel>(d, "lblGameNote")->isVisible());
        for (const char* name : {"SNam", "SideUpr", "SideLwr", "Fac1OpMode", "cbIni1", "Fac1_Cmnd", "Fac2_Supply",
                                 "Fac1_CanRsply", "Fac2_CanReinFrc", "AIStyle1", "vcUD1", "vcUD2"})
            EXPECT_FALSE(Find<QWidget>(d, name)->isEnabled()) << name;
        Find<QPushButton>(d, "OK")->click();
    });
    ASSERT_TRUE(w->menus().showSettings->isEnabled());
    w->menus().showSettings->trigger();
    EXPECT_EQ(s.capturesPercent, before.capturesPercent);
    EXPECT_EQ(s.capturesNeeded, before.capturesNeeded);
    EXPECT_EQ(s.armyBreakPoint, before.armyBreakPoint);
    EXPECT_EQ(s.weather, 2);
    EXPECT_EQ(s.maxTurns, before.maxTurns);
    for (const unit_struct& u : s.units)
        EXPECT_EQ(u.ammo, 1) << u.name;

    // Back in the Builder the same dialog edits again.
    s.opMode = "EDIT";
    OnDialog(builder(), [](THvrNewBattle* d) {
        for (const char* name : {"SNam", "Fac1_Cmnd", "vcUD1"})
            EXPECT_TRUE(Find<QWidget>(d, name)->isEnabled()) << name;
        EXPECT_FALSE(Find<QLabel>(d, "lblGameNote")->isVisible());
        Find<QPushButton>(d, "Cancel")->click();
    });
    builder().BattleSettings();
}

TEST_F(BuilderDialogTest, BuildAMapWithTheMouseUndoRedoSaveAndReopen)
{
    CreateBattle("Kettle Creek");
    ASSERT_EQ(b().cells.size(), 144);
    w->builderBar()->button(BuilderButton::Terrain)->click();
    TOstTerrain* t = builder().terrainWindow();
    ASSERT_TRUE(t->isVisible());
    EXPECT_EQ(w->editorTool, 1);
    EXPECT_TRUE(w->builderBar()->button(BuilderButton::ClearMode)->isEnabled());
    Shot(t, "terrain_primary");
    for (QWidget* c : t->findChildren<QWidget*>()) {
        if (qobject_cast<QAbstractButton*>(c) || qobject_cast<QListWidget*>(c) ||
            qobject_cast<QLineEdit*>(c) || qobject_cast<Stepper*>(c)) {
            EXPECT_FALSE(c->accessibleName().isEmpty()) << c->objectName().toStdString();
        }
    }

    // Secondary terrain, cycled onto two cells.
    Find<QRadioButton>(t, "placeSecCB")->click();
    EXPECT_EQ(w->editorTool, 2);
    EXPECT_EQ(t->windowTitle(), "Secondary Terrain");
    auto* list = Find<QListWidget>(t, "lbSyms");
    ASSERT_GT(list->count(), 2);
    Shot(t, "terrain_secondary");
    t->SelectPosition(1);
    const int a = 4 * 16 + 5, c = 4 * 16 + 6;
    Click(a);
    Click(c);
    EXPECT_NE(b().cells[a].terrain[1], -1);
    EXPECT_NE(b().cells[c].terrain[1], -1);
    for (const char* type : {"placeLineCB", "placeTransCB", "placeMiscCB"}) {
        Find<QRadioButton>(t, type)->click();
        Shot(t, (std::string("terrain_") + type).c_str());
    }
    EXPECT_TRUE(Find<QRadioButton>(t, "cbSelectSyms")->isChecked());
    EXPECT_FALSE(Find<QRadioButton>(t, "cbFillSyms")->isEnabled());

    // A fill of the ground, kept.
    Find<QRadioButton>(t, "placePrimeCB")->click();
    Find<QRadioButton>(t, "cbFillSyms")->click();
    t->SelectPosition(0);
    questions.clear();
    answer = 1;
    Click(0);
    EXPECT_EQ(questions, (std::vector<std::string>{"Keep Terrain Fill Changes?"}));
    const auto painted = Terrain();
    EXPECT_EQ(history().undoText(), "Fill Terrain");
    // Answered No: nothing changes and no step is added.
    answer = 7;
    const int steps = history().count();
    Click(16 * 8 + 15);
    EXPECT_EQ(Terrain(), painted);
    EXPECT_EQ(history().count(), steps);

    // Ctrl+Z from the terrain window, then Ctrl+Shift+Z.
    list = t->findChild<QListWidget*>("lbSyms");
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(Terrain(), painted);
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Terrain(), painted);
    Shot(w.get(), "builder_map");

    // "Done", then save and open the battle again.
    Find<QPushButton>(t, "btnDne")->click();
    EXPECT_FALSE(t->isVisible());
    EXPECT_EQ(w->editorTool, 0);
    const QString file = folder->base() + "scenarios/kettle creek.btl";
    w->chooseFile = [file](FileChoice) { return file; };
    ASSERT_TRUE(w->SaveBattle());
    answer = 7;
    ASSERT_TRUE(w->LoadBattle(file));
    EXPECT_EQ(Terrain(), painted);
    EXPECT_EQ(b().battleName, "Kettle Creek");
}

// A battle of its own size, turn limit and weather: set when it is made,
// saved, opened again with them, and played.
TEST_F(BuilderDialogTest, NewBattleSizeTurnsAndWeatherSaveReopenAndPlay)
{
    OnDialog(builder(), [](THvrNewBattle* d) {
        Find<QLineEdit>(d, "SNam")->setText("Hobkirk's Hill");
        Find<QSpinBox>(d, "udMapCols")->setValue(24);
        Find<QSpinBox>(d, "udMapRows")->setValue(14);
        Find<QSpinBox>(d, "udTurns")->setValue(18);
        Find<QComboBox>(d, "cbWeather")->setCurrentIndex(3);
        Find<QPushButton>(d, "OK")->click();
    });
    w->menus().newBattle->trigger();
    ASSERT_EQ(b().mapCols, 24);
    ASSERT_EQ(b().mapRows, 14);
    EXPECT_EQ(b().cells.size(), 24 * 14);
    EXPECT_EQ(b().maxTurns, 18);
    EXPECT_EQ(b().weather, 3);

    // A unit for each army, at the top and at the bottom of the map.
    w->menus().units->trigger();
    TAddUnit* units = builder().findChild<UnitTools*>("UnitTools")->unitWindow();
    auto press = [units](const QString& name) {
        for (QAbstractButton* c : units->findChildren<QAbstractButton*>())
            if (c->accessibleName() == name)
                return c->click();
        ADD_FAILURE() << name.toStdString();
    };
    for (int cell : {1 * 24 + 5, 12 * 24 + 18}) {
        Click(cell);
        press("Add New");
        press("Done");
    }
    ASSERT_EQ(b().units.size(), 2);
    ASSERT_NE(b().units[0].side, b().units[1].side);

    const QString path = folder->base() + "scenarios/hobkirk.btl";
    w->chooseFile = [&](FileChoice) { return path; };
    ASSERT_TRUE(w->SaveBattleAs());
    answer = 7;
    ASSERT_TRUE(w->LoadBattle(path));
    EXPECT_EQ(b().mapCols, 24);
    EXPECT_EQ(b().maxTurns, 18);
    EXPECT_EQ(b().weather, 3);
    OnDialog(builder(), [](THvrNewBattle* d) {
        EXPECT_EQ(Find<QSpinBox>(d, "udTurns")->value(), 18);
        EXPECT_EQ(Find<QComboBox>(d, "cbWeather")->currentIndex(), 3);
        EXPECT_FALSE(Find<QSpinBox>(d, "udMapCols")->isEnabled()); // set when the battle is made
        Find<QPushButton>(d, "OK")->click();
    });
    builder().BattleSettings();
    EXPECT_EQ(b().maxTurns, 18);
    EXPECT_EQ(b().weather, 3);

    QTimer::singleShot(0, [this] {
        TNewGame* d = w->newGameDialog();
        QListWidget* list = d->findChild<QListWidget*>("lbBattles");
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->toolTip().contains("hobkirk"))
                list->setCurrentRow(i);
        d->findChild<QPushButton*>("btnBegin")->click();
    });
    w->menus().newGame->trigger();
    ASSERT_EQ(b().opMode, "GAME");
    EXPECT_EQ(b().mapCols, 24);
    EXPECT_GE(b().maxTurns, 18);
    EXPECT_EQ(b().units.size(), 2);
}

// "Map Size..." adds and cuts cells at the right and bottom edges: what
// stands on the kept cells stays where it was, what stood on cut cells is
// named first and then removed; one undo step; saved, reopened and played.
TEST_F(BuilderDialogTest, MapSizeGrowsAndCutsTheMapAsOneStep)
{
    OpenCowpens();
    const BattleState before = b();
    const BattleSnapshot start = TakeSnapshot(b(), kSnapAll);
    const int cols = b().mapCols - 3, rows = b().mapRows + 5;
    int cutUnits = 0;
    for (const unit_struct& u : b().units)
        cutUnits += u.hex % b().mapCols >= cols;
    ASSERT_GT(cutUnits, 0);

    QString warned;
    builder().runMapSizeDialog = [&](TMapSize& d) {
        EXPECT_EQ(d.cols(), before.mapCols);
        Find<QSpinBox>(&d, "udMapCols")->setValue(cols);
        Find<QSpinBox>(&d, "udMapRows")->setValue(rows);
        warned = Find<QLabel>(&d, "lblCut")->text();
        return true;
    };
    builder().mapSizeAction()->trigger();
    EXPECT_TRUE(warned.startsWith(QString("%1 unit").arg(cutUnits))) << warned.toStdString();
    ASSERT_EQ(b().mapCols, cols);
    ASSERT_EQ(b().mapRows, rows);
    ASSERT_EQ(b().cells.size(), cols * rows);
    EXPECT_EQ(b().units.size(), before.units.size() - cutUnits);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const int old = std::min(r, before.mapRows - 1) * before.mapCols + c;
            EXPECT_EQ(b().cells[r * cols + c].terrain[0], before.cells[old].terrain[0]) << r << "," << c;
            if (r < before.mapRows) {
                EXPECT_EQ(b().cells[r * cols + c].terrain, before.cells[old].terrain);
            }
        }
    for (const unit_struct& u : b().units) {
        ASSERT_TRUE(ValidCell(b(), u.hex));
        const int old = u.hex / cols * before.mapCols + u.hex % cols;
        EXPECT_EQ(before.units[before.cells[old].unit].name, u.name);
    }
    for (const BattleProblem& p : CheckBattle(b()))
        EXPECT_TRUE(p.kind != ProblemKind::UnitCellMismatch && p.kind != ProblemKind::MapTextOnNoCell &&
                    p.kind != ProblemKind::ObjectiveOnNoCell && p.kind != ProblemKind::UnitOffMap)
            << p.message;

    EXPECT_EQ(history().undoText(), "Map Size");
    const BattleSnapshot resized = TakeSnapshot(b(), kSnapAll);
    history().undo();
    EXPECT_EQ(b().mapCols, before.mapCols);
    const BattleSnapshot undone = TakeSnapshot(b(), kSnapAll);
    EXPECT_TRUE(undone.cells == start.cells && undone.units == start.units && undone.mapTexts == start.mapTexts &&
                undone.settings == start.settings);
    history().redo();
    const BattleSnapshot redone = TakeSnapshot(b(), kSnapAll);
    EXPECT_TRUE(redone.cells == resized.cells && redone.units == resized.units);

    const QString path = folder->base() + "scenarios/resized.btl";
    w->chooseFile = [&](FileChoice) { return path; };
    ASSERT_TRUE(w->SaveBattleAs());
    ASSERT_TRUE(w->LoadBattle(path));
    EXPECT_EQ(b().mapCols, cols);
    EXPECT_EQ(b().mapRows, rows);
    const int units = b().units.size();
    QTimer::singleShot(0, [this] {
        TNewGame* d = w->newGameDialog();
        QListWidget* list = d->findChild<QListWidget*>("lbBattles");
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->toolTip().contains("resized"))
                list->setCurrentRow(i);
        d->findChild<QPushButton*>("btnBegin")->click();
    });
    w->menus().newGame->trigger();
    ASSERT_EQ(b().opMode, "GAME");
    EXPECT_EQ(b().mapCols, cols);
    EXPECT_EQ(b().units.size(), units);
}

// Columns and rows added at the left and top edges: the battle moves with
// its cells, as one undo step.
TEST_F(BuilderDialogTest, MapSizeAddsAtTheLeftAndTop)
{
    OpenCowpens();
    const BattleState before = b();
    builder().runMapSizeDialog = [&](TMapSize& d) {
        Find<QSpinBox>(&d, "udMapCols")->setValue(before.mapCols + 2);
        Find<QSpinBox>(&d, "udMapRows")->setValue(before.mapRows + 2);
        Find<QComboBox>(&d, "cbColsEdge")->setCurrentIndex(1);
        Find<QComboBox>(&d, "cbRowsEdge")->setCurrentIndex(1);
        EXPECT_EQ(d.resize().left, 2); // even: fits the hexes on any layout
        EXPECT_EQ(d.resize().top, 2);
        EXPECT_TRUE(Find<QLabel>(&d, "lblCut")->text().isEmpty()); // adding cuts nothing
        return true;
    };
    builder().mapSizeAction()->trigger();
    ASSERT_EQ(b().mapCols, before.mapCols + 2);
    ASSERT_EQ(b().units.size(), before.units.size());
    for (int u = 0; u < b().units.size(); ++u) {
        const int r = before.units[u].hex / before.mapCols, c = before.units[u].hex % before.mapCols;
        EXPECT_EQ(b().units[u].hex, (r + 2) * b().mapCols + c + 2) << before.units[u].name;
    }
    EXPECT_EQ(history().undoText(), "Map Size");
    history().undo();
    EXPECT_EQ(b().units, before.units);
    EXPECT_EQ(b().mapCols, before.mapCols);
}

// "Battle Groups..." names each army's groups: the names reach the Order of
// Battle's text, are one undo step, and are saved; blank names and names
// left as they were change nothing.
TEST_F(BuilderDialogTest, BattleGroupsAreRenamedAsOneStepAndSaved)
{
    OpenCowpens();
    ASSERT_GE(b().btlGroups.size(), 2);
    const std::vector<std::string> before = GroupNames(b());
    const int steps = history().count();
    // Cancel, and OK with nothing changed, push no step.
    builder().runBattleGroupsDialog = [](TBattleGroups&) { return false; };
    builder().battleGroupsAction()->trigger();
    builder().runBattleGroupsDialog = [](TBattleGroups&) { return true; };
    builder().battleGroupsAction()->trigger();
    EXPECT_EQ(history().count(), steps);

    ASSERT_GE(b().btlGroups.size(), 3);
    builder().runBattleGroupsDialog = [](TBattleGroups& d) {
        Find<QLineEdit>(&d, "edGroup0")->setText(QString::fromUtf8("  Morgan\u2019s line "));
        Find<QLineEdit>(&d, "edGroup1")->clear();
        Find<QLineEdit>(&d, "edGroup1")->insert(QString::fromUtf8("R\u00e9serve")); // as typed: validated
        Find<QLineEdit>(&d, "edGroup1")->insert(QString::fromUtf8("\u2603")); // no snowman in a battle file
        Find<QLineEdit>(&d, "edGroup2")->setText("   "); // blank: keeps its name
        return true;
    };
    builder().battleGroupsAction()->trigger();
    EXPECT_EQ(b().btlGroups[0].name, "Morgan\x92s line"); // the file's own apostrophe
    EXPECT_EQ(b().btlGroups[1].name, "R\xE9serve");
    EXPECT_EQ(b().btlGroups[2].name, before[2]);
    EXPECT_EQ(history().count(), steps + 1);
    EXPECT_EQ(history().undoText(), "Battle Groups");
    history().undo();
    EXPECT_EQ(GroupNames(b()), before);
    history().redo();
    EXPECT_EQ(b().btlGroups[1].name, "R\xE9serve");

    const QString path = folder->base() + "scenarios/groups.btl";
    w->chooseFile = [&](FileChoice) { return path; };
    ASSERT_TRUE(w->SaveBattleAs());
    ASSERT_TRUE(w->LoadBattle(path));
    EXPECT_EQ(b().btlGroups[0].name, "Morgan\x92s line");
    EXPECT_EQ(b().btlGroups[1].name, "R\xE9serve");
}

// "Test Play" plays the battle as it stands in a second window while the
// Builder keeps everything: its edits, their undo history, its file name and
// the question whether to save them.
TEST_F(BuilderDialogTest, TestPlayLeavesTheBuilderAsItWas)
{
    OpenCowpens();
    builder().PreparePopup(b().units[0].hex);
    builder().popupMenu()->findChild<QAction*>("CutUnit1")->trigger();
    const BattleSnapshot edited = TakeSnapshot(b(), kSnapAll);
    const int steps = history().count(), units = b().units.size(), revision = b().battleRevision;
    const std::string path = b().battlePath;
    QString played;
    builder().launchTestPlay = [&](const QString& file) {
        played = file;
        return true;
    };
    builder().testPlayAction()->trigger();
    ASSERT_FALSE(played.isEmpty());
    EXPECT_EQ(b().opMode, "EDIT");
    EXPECT_EQ(history().count(), steps);
    EXPECT_EQ(history().undoText(), "Cut Unit");
    EXPECT_EQ(b().battlePath, path);
    EXPECT_EQ(b().battleRevision, revision);
    const BattleSnapshot after = TakeSnapshot(b(), kSnapAll);
    EXPECT_TRUE(after.cells == edited.cells);
    EXPECT_TRUE(after.units == edited.units);
    EXPECT_TRUE(after.settings == edited.settings);
    answer = 2; // "Cancel"
    EXPECT_EQ(w->SavePrompt(), -1); // the edits are still to be saved

    // The second window: a game of the battle as it was edited.
    MainWindow tester(folder->base(), WindowOptions{false});
    SeededDice testDice{1781};
    tester.battle().dice = &testDice;
    tester.battle().windowDice = &testDice;
    tester.host().instantPauses = true;
    tester.host().skipModalWindows = true;
    tester.host().answerQuestion = [](const std::string&) { return 7; };
    tester.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tester));
    ASSERT_TRUE(tester.PlayBattleAtStart(played));
    EXPECT_EQ(tester.battle().opMode, "GAME");
    EXPECT_EQ(tester.battle().units.size(), units);
    EXPECT_TRUE(tester.windowTitle().endsWith("Test Play"));
    tester.close();
    history().undo();
    EXPECT_EQ(b().units.size(), units + 1);
}

TEST_F(BuilderDialogTest, TerrainEffectsStepAndUndo)
{
    CreateBattle("Steps");
    w->menus().placeTerrain->trigger();
    TOstTerrain* t = builder().terrainWindow();
    Find<QRadioButton>(t, "placeSecCB")->click();
    t->SelectPosition(0);
    const int s = builder().terrainTool().curTerrainSymbol;
    const Table<tecdefs_struct> before = b().tec;
    auto* atk = Find<Stepper>(t, "udDef");
    const int v = atk->value();
    const int steps = history().count(); // choosing may have evened out the family's values
    atk->upButton()->click();
    atk->upButton()->click();
    EXPECT_EQ(b().tec[s].atkMod, std::min(v + 2, 3));
    EXPECT_EQ(history().count(), steps + 1); // two clicks, one step
    const int atkMod = b().tec[s].atkMod;
    EXPECT_EQ(Find<QLabel>(t, "DefLbl")->text(), atkMod == 0 ? "-" : QString::number(atkMod));
    history().undo();
    EXPECT_EQ(b().tec, before);
    EXPECT_EQ(atk->value(), v);
    // "Clear Current Editor Mode" puts the tool away.
    w->builderBar()->button(BuilderButton::ClearMode)->click();
    EXPECT_FALSE(t->isVisible());
    EXPECT_EQ(w->editorTool, 0);
    EXPECT_FALSE(w->builderBar()->button(BuilderButton::ClearMode)->isEnabled());
}

// A decided game stays decided: even a capture stepper moved behind the
// dialog's back (it is greyed during a game) does not reach the battle.
TEST_F(BuilderDialogTest, SettingsDoNotReopenADecidedGame)
{
    OpenCowpens();
    BattleState& s = b();
    s.opMode = "GAME";
    s.computerSide = 3;
    s.gameStatus = GameStatus::Over;
    s.capturesNeeded[1] = CapturesNeeded(s, 1, 101, -1);
    s.capturesAchieved[1] = s.capturesNeeded[1];
    const int percent = s.capturesPercent[1];
    ASSERT_NE(BattleResultNow(s), kBattleGoesOn);
    w->UpdateMenuStates();
    OnDialog(builder(), [](THvrNewBattle* d) {
        for (int i = 0; i < 4; ++i)
            Find<Stepper>(d, "vcUD1")->stepUp();
        Find<QPushButton>(d, "OK")->click();
    });
    w->menus().showSettings->trigger();
    EXPECT_NE(BattleResultNow(s), kBattleGoesOn);
    EXPECT_EQ(s.capturesPercent[1], percent);
    EXPECT_EQ(s.gameStatus, GameStatus::Over);
    EXPECT_FALSE(history().canUndo()); // a game keeps no history
}

} // namespace
} // namespace cb::test
