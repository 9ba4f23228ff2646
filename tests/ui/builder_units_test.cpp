// The Builder's unit, order-of-battle and map text windows in the main
// window: a designer's walk from an open battle to a game on it, undo and
// redo of every edit of the walk, the pop-up menu's unit items, the order of
// battle during a game, and text the battle files cannot hold.
#include "builder_fixtures.h"

#include "editor/battle_snapshot.h"
#include "rules/recovery.h"
#include "ui/builder/add_location_window.h"
#include "ui/builder/add_unit_window.h"
#include "ui/builder/builder_controller.h"
#include "ui/builder/cp1252_text.h"
#include "ui/builder/new_battle_dialog.h"
#include "ui/builder/faction_ob_window.h"
#include "ui/builder/stepper.h"
#include "ui/builder/unit_tools.h"
#include "ui/map_renderer.h"
#include "ui/dialogs/new_game_dialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QAbstractSpinBox>
#include <QTableWidget>
#include <QTimer>

#include <memory>

namespace cb::test {
namespace {

struct BuilderUnitsTest : BuilderWindowTest {
    UnitTools& tools() { return *builder().findChild<UnitTools*>("UnitTools"); }
    TAddUnit& unitWin() { return *tools().unitWindow(); }
    TAddLocation& textWin() { return *tools().mapTextWindow(); }

    // A control of a window found by its accessible name, as a screen reader finds it.
    template <class W>
    W* Control(QWidget* window, const QString& name)
    {
        for (W* c : window->findChildren<W*>())
            if (c->accessibleName() == name)
                return c;
        ADD_FAILURE() << "no control named " << name.toStdString();
        return nullptr;
    }
    void Press(QWidget* window, const QString& name) { Control<QAbstractButton>(window, name)->click(); }

    // An empty cell of the given row, from column `col` on.
    int EmptyCell(int row, int col)
    {
        for (int c = col; c < b().mapCols; ++c) {
            const int cell = row * b().mapCols + c;
            if (b().cells[cell].unit < 0 && b().cells[cell].mapText < 0 && b().cells[cell].arrivalMark < 0)
                return cell;
        }
        ADD_FAILURE() << "no empty cell in row " << row;
        return -1;
    }
    void Popup(int cell, const char* item)
    {
        builder().PreparePopup(cell);
        QAction* a = builder().popupMenu()->findChild<QAction*>(item);
        ASSERT_TRUE(a && a->isEnabled()) << item;
        a->trigger();
    }
    // Runs the order of battle of `side` from the menu of the mode; `inside`
    // acts on the open window.
    void OrderOfBattle(int side, std::function<void(TFactionOB&)> inside)
    {
        auto shown = std::make_shared<bool>(false);
        QTimer::singleShot(0, [this, inside, shown] {
            TFactionOB* ob = tools().orderOfBattleWindow();
            *shown = ob->isVisible();
            if (*shown)
                inside(*ob);
        });
        const bool game = b().opMode == "GAME";
        QAction* item = side == 1 ? (game ? w->menus().obSide1 : w->menus().builderOb1)
                                  : (game ? w->menus().obSide2 : w->menus().builderOb2);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        EXPECT_TRUE(*shown);
    }
    BattleSnapshot Stored() { return TakeSnapshot(b(), kSnapAll); }
    // Types any characters, as a keyboard layout or an input method would.
    void Type(QWidget* field, const QString& text)
    {
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
};

bool SameStored(const BattleSnapshot& x, const BattleSnapshot& y)
{
    return x.cells == y.cells && x.units == y.units && x.mapTexts == y.mapTexts && x.settings == y.settings;
}

TEST_F(BuilderUnitsTest, DesignersWalkFromUnitsToAGame)
{
    OpenCowpens();
    // A portrait and its partner picture at the end of the unit set.
    const symDataType_struct portrait = b().unitSet.symbols[0];
    b().unitSet.symbols.push_back(portrait);
    b().unitSet.symbols.back().name = "!Daniel Morgan";
    b().unitSet.symbols.push_back(portrait);
    const BattleSnapshot start = Stored();
    const int units0 = b().units.size();
    const int lower = b().upperMapSide == 1 ? 2 : 1; // the side of rows 4 on

    // The unit tool and a first unit on an empty cell.
    w->menus().units->trigger();
    EXPECT_EQ(w->editorTool, 5);
    EXPECT_EQ(w->commandPanel()->InfoLine(), "UNITS: Select Loc to Add/Edit Unit.");
    const int c1 = EmptyCell(6, 5);
    Click(c1);
    ASSERT_TRUE(unitWin().isVisible());
    EXPECT_EQ(unitWin().windowTitle(), "Units");
    EXPECT_FALSE(Control<QAbstractButton>(&unitWin(), "Remove")->isEnabled());
    Press(&unitWin(), "Add New");
    ASSERT_EQ(b().units.size(), units0 + 1);
    const int u1 = b().cells[c1].unit;
    EXPECT_EQ(b().units[u1].side, lower);

    // Typing a name is one step; leadership, rating and portrait take effect at once.
    QLineEdit* name = Control<QLineEdit>(&unitWin(), "Name");
    const int before = history().count();
    name->selectAll();
    QTest::keyClicks(name, "Morgan's Rifles");
    EXPECT_EQ(b().units[u1].name, "Morgan's Rifles");
    EXPECT_EQ(history().count(), before + 1);
    Press(&unitWin(), "Skirmisher");
    EXPECT_EQ(b().units[u1].actionPoints, 2);
    Control<QCheckBox>(&unitWin(), "Battle Leader")->click();
    EXPECT_EQ(b().units[u1].cmndRange, 6);
    Stepper* rating = Control<Stepper>(&unitWin(), "Effectiveness Rating");
    rating->stepUp();
    rating->stepUp();
    EXPECT_EQ(b().units[u1].ldrRating, 2);
    QListWidget* portraits = Control<QListWidget>(&unitWin(), "Portraits");
    ASSERT_GT(portraits->count(), 0);
    portraits->setCurrentRow(0);
    emit portraits->itemClicked(portraits->item(0));
    EXPECT_NE(b().units[u1].personality, -1);
    Press(&unitWin(), "Done");
    EXPECT_FALSE(unitWin().isVisible());
    EXPECT_EQ(b().units[u1].isLeader, 1);
    EXPECT_EQ(b().units[u1].status, Ready);

    // A second unit copies the first but for portrait and leadership.
    const int c2 = EmptyCell(7, 12);
    Click(c2);
    Press(&unitWin(), "Add New");
    const int u2 = b().cells[c2].unit;
    EXPECT_EQ(b().units[u2].name, "Morgan's Rifles");
    EXPECT_EQ(b().units[u2].isLeader, 0);
    EXPECT_EQ(b().units[u2].personality, -1);
    Press(&unitWin(), "Done");

    // A map text from the pop-up menu, typed and made bold.
    const int c3 = EmptyCell(2, 3);
    Popup(c3, "AddEditMapText1");
    ASSERT_TRUE(textWin().isVisible());
    EXPECT_EQ(w->editorTool, 4);
    const int t = b().cells[c3].mapText;
    ASSERT_GE(t, 0);
    EXPECT_EQ(b().mapTexts[t].text, "Map Text");
    QLineEdit* text = Control<QLineEdit>(&textWin(), "Text");
    text->selectAll();
    QTest::keyClicks(text, "Cowpens Ford");
    Control<QCheckBox>(&textWin(), "Bold")->click();
    Press(&textWin(), "Done");
    EXPECT_EQ(b().mapTexts[t].text, "Cowpens Ford");
    EXPECT_EQ(b().mapTexts[t].style, 0x10);
    EXPECT_EQ(w->editorTool, 0);

    // The two-click move with no tool.
    const int c4 = EmptyCell(5, 2);
    Click(c2);
    Click(c4);
    EXPECT_EQ(b().cells[c2].unit, -1);
    ASSERT_GE(b().cells[c4].unit, 0);
    EXPECT_EQ(b().units[b().cells[c4].unit].hex, c4);

    // The order of battle changes nothing and adds no undo step; a click
    // shows a unit, Done closes.
    const BattleSnapshot shown = Stored();
    const QString lastStep = history().undoText();
    const int steps = history().count();
    OrderOfBattle(lower, [&](TFactionOB& ob) {
        EXPECT_GE(ob.grid()->rowCount(), 2);
        emit ob.grid()->cellClicked(ob.grid()->rowCount() - 1, 0);
        Control<QPushButton>(&ob, "Done")->click();
    });
    EXPECT_TRUE(SameStored(Stored(), shown));
    EXPECT_EQ(history().undoText(), lastStep);
    EXPECT_EQ(history().count(), steps);

    // Every edit of the walk undoes back to the opened battle and redoes again.
    const BattleSnapshot end = Stored();
    while (history().canUndo())
        history().undo();
    EXPECT_TRUE(SameStored(Stored(), start));
    while (history().canRedo())
        history().redo();
    EXPECT_TRUE(SameStored(Stored(), end));

    // Save, reopen, and begin a game on it against the computer.
    const QString path = folder->dir.filePath("scenarios/walk.btl");
    w->chooseFile = [&](FileChoice) { return path; };
    ASSERT_TRUE(w->SaveBattleAs());
    ASSERT_TRUE(w->LoadBattle(path));
    EXPECT_EQ(b().units.size(), units0 + 2);
    EXPECT_EQ(b().mapTexts[b().cells[c3].mapText].text, "Cowpens Ford");
    EXPECT_EQ(b().units[b().cells[c4].unit].name, "Morgan's Rifles");
    QTimer::singleShot(0, [this] {
        TNewGame* d = w->newGameDialog();
        QListWidget* list = d->findChild<QListWidget*>("lbBattles");
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->toolTip().contains("walk"))
                list->setCurrentRow(i);
        d->findChild<QPushButton*>("btnBegin")->click();
    });
    w->host().answerQuestion = [](const std::string&) { return 7; }; // "No", do not save
    w->menus().newGame->trigger();
    EXPECT_EQ(b().opMode, "GAME");
    EXPECT_EQ(b().units.size(), units0 + 2);
    EXPECT_EQ(b().mapTexts[b().cells[c3].mapText].text, "Cowpens Ford");
}

TEST_F(BuilderUnitsTest, PopupCopiesCutsAndPastesUnits)
{
    OpenCowpens();
    const int from = b().units[0].hex;
    const std::string name = b().units[0].name;
    const int to = EmptyCell(b().upperMapSide == 1 ? 6 : 1, 1);
    Popup(from, "CopyUnit1");
    ASSERT_EQ(b().unitCopyBuffer.size(), 1);
    Popup(to, "PasteUnit1");
    ASSERT_GE(b().cells[to].unit, 0);
    EXPECT_EQ(b().units[b().cells[to].unit].name, name);
    EXPECT_EQ(b().units[b().cells[to].unit].isLeader, 0);
    EXPECT_EQ(history().undoText(), "Paste Unit");
    // Onto a cell that holds a unit: nothing is pasted, and the designer is told why.
    std::vector<std::string> messages;
    w->host().noteMessage = [&](const std::string& m) { messages.push_back(m); };
    const int units = b().units.size();
    Popup(to, "PasteUnit1");
    EXPECT_EQ(b().units.size(), units);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("already holds a unit"), std::string::npos);
    w->host().noteMessage = nullptr;

    Popup(from, "CutUnit1");
    EXPECT_EQ(b().cells[from].unit, -1);
    history().undo();
    ASSERT_GE(b().cells[from].unit, 0);
    EXPECT_EQ(b().units[b().cells[from].unit].name, name);
    EXPECT_TRUE(UnitsAndCellsAgree(b()));

    // "Add/Edit Unit" opens the unit window on the cell with no tool left active.
    w->menus().units->trigger();
    Popup(from, "AddEditUnit1");
    EXPECT_EQ(w->editorTool, 0);
    EXPECT_EQ(b().selHex, from);
    ASSERT_TRUE(unitWin().isVisible());
    EXPECT_EQ(Control<QLineEdit>(&unitWin(), "Name")->text(), QString::fromLatin1(name.c_str()));
    // Cutting an earlier unit renumbers the units: the window keeps to the unit of its cell.
    const int last = b().units.size() - 1;
    const int lastCell = b().units[last].hex;
    Popup(lastCell, "AddEditUnit1");
    Popup(b().units[0].hex, "CutUnit1");
    EXPECT_EQ(unitWin().unitIndex(), last - 1);
    QLineEdit* field = Control<QLineEdit>(&unitWin(), "Name");
    field->selectAll();
    QTest::keyClicks(field, "Last");
    EXPECT_EQ(b().units[b().cells[lastCell].unit].name, "Last");
    history().undo();
    history().undo();
    Popup(from, "AddEditUnit1");

    // Undo while the window is open refills it from the battle.
    Control<QLineEdit>(&unitWin(), "Name")->selectAll();
    QTest::keyClicks(Control<QLineEdit>(&unitWin(), "Name"), "Renamed");
    history().undo();
    EXPECT_EQ(Control<QLineEdit>(&unitWin(), "Name")->text(), QString::fromLatin1(name.c_str()));
}

TEST_F(BuilderUnitsTest, UndoWhileTheUnitWindowIsOpenKeepsRedo)
{
    OpenCowpens();
    // A late unit without its arrival marker: opening the window marks the cell.
    const int cell = b().units[0].hex;
    b().units[0].arrivalTurn = 3;
    b().cells[cell].arrivalMark = -1;
    Popup(cell, "AddEditUnit1");
    EXPECT_EQ(b().cells[cell].arrivalMark, b().markers.arrival[b().units[0].side]);
    ASSERT_EQ(history().count(), 1);
    history().undo();
    EXPECT_EQ(b().cells[cell].arrivalMark, -1);
    EXPECT_TRUE(history().canRedo());
    history().redo();
    EXPECT_EQ(b().cells[cell].arrivalMark, b().markers.arrival[b().units[0].side]);
}

TEST_F(BuilderUnitsTest, RemovingAUnitOrAMapTextIsOneStepBack)
{
    OpenCowpens();
    const BattleSnapshot start = Stored();
    Popup(b().units[0].hex, "AddEditUnit1");
    Press(&unitWin(), "Remove");
    EXPECT_FALSE(unitWin().isVisible());
    EXPECT_EQ(history().undoText(), "Remove Unit");
    ASSERT_GE(b().mapTexts.size(), 1);
    const int textCell = b().mapTexts[0].hex;
    Popup(textCell, "AddEditMapText1");
    Press(&textWin(), "Remove");
    EXPECT_EQ(b().cells[textCell].mapText, -1);
    EXPECT_EQ(history().undoText(), "Remove Map Text");
    history().undo();
    history().undo();
    EXPECT_TRUE(SameStored(Stored(), start));
}

// What a unit is when the battle begins -- its arrival turn (with the marker
// of its cell), strength, morale and an entrenchment -- is set in the unit
// window, one undo step each, saved, read back, and kept by a game begun on
// the battle. The battle settings confirmed unchanged keep each unit's
// ammunition and the armies' breaking points.
TEST_F(BuilderUnitsTest, AUnitsStartIsSetUndoneSavedAndPlayed)
{
    OpenCowpens();
    int u = -1;
    for (int i = 0; i < b().units.size() && u < 0; ++i)
        if (b().units[i].arrivalTurn == 1 && b().units[i].unitType == Infantry &&
            std::count(b().cells[b().units[i].hex].terrain.begin(), b().cells[b().units[i].hex].terrain.end(), -1) > 1)
            u = i;
    ASSERT_GE(u, 0);
    const int cell = b().units[u].hex, side = b().units[u].side;
    Popup(cell, "AddEditUnit1");
    ASSERT_TRUE(unitWin().isVisible());
    const BattleSnapshot start = Stored();
    const int steps = history().count();

    auto* arrival = Control<QSpinBox>(&unitWin(), "Arrives on Turn");
    arrival->stepUp();
    arrival->stepUp(); // one stream of steps: one undo step
    EXPECT_EQ(b().units[u].arrivalTurn, 3);
    EXPECT_EQ(b().cells[cell].arrivalMark, b().markers.arrival[side]);
    EXPECT_EQ(history().count(), steps + 1);
    history().undo();
    EXPECT_EQ(b().units[u].arrivalTurn, 1);
    EXPECT_EQ(b().cells[cell].arrivalMark, -1);
    EXPECT_EQ(arrival->value(), 1);
    history().redo();
    EXPECT_EQ(arrival->value(), 3);
    arrival->clearFocus();

    auto choose = [&](const QString& name, int index) {
        QComboBox* c = Control<QComboBox>(&unitWin(), name);
        c->setCurrentIndex(index);
        emit c->activated(index);
    };
    choose("Strength", 2);
    EXPECT_EQ(b().units[u].strength, 10);
    b().units[u].ammo = 1; // from an older file
    Control<QSpinBox>(&unitWin(), "Morale")->setValue(65);
    EXPECT_EQ(b().units[u].morale, 65);
    Control<QCheckBox>(&unitWin(), "Entrenched")->click();
    auto entrenched = [&] {
        const auto& layers = b().cells[cell].terrain;
        return std::find(layers.begin() + 1, layers.end(), kEntrenchSymbol) != layers.end();
    };
    EXPECT_TRUE(entrenched());
    EXPECT_EQ(history().count(), steps + 4);
    history().undo();
    EXPECT_FALSE(entrenched());
    EXPECT_FALSE(Control<QCheckBox>(&unitWin(), "Entrenched")->isChecked());
    history().redo();
    Press(&unitWin(), "Done");
    const unit_struct set = b().units[u];

    // The settings dialog confirmed with the same supply leaves the
    // ammunition be, and the armies' breaking points too.
    const PerSide breakPoints = b().armyBreakPoint;
    QTimer::singleShot(0, [this] { builder().settingsDialog()->findChild<QPushButton*>("OK")->click(); });
    builder().BattleSettings();
    EXPECT_EQ(b().units[u].ammo, 1);
    EXPECT_EQ(b().armyBreakPoint, breakPoints);

    const QString path = folder->base() + "scenarios/start.btl";
    w->chooseFile = [&](FileChoice) { return path; };
    ASSERT_TRUE(w->SaveBattleAs());
    ASSERT_TRUE(w->LoadBattle(path));
    const unit_struct& back = b().units[b().cells[cell].unit];
    EXPECT_EQ(back.name, set.name);
    EXPECT_EQ(back.arrivalTurn, 3);
    EXPECT_EQ(back.strength, 10);
    EXPECT_EQ(back.morale, 65);
    EXPECT_EQ(b().cells[cell].arrivalMark, b().markers.arrival[side]);
    EXPECT_TRUE(entrenched());
    EXPECT_FALSE(SameStored(Stored(), start));

    QTimer::singleShot(0, [this] {
        TNewGame* d = w->newGameDialog();
        QListWidget* list = d->findChild<QListWidget*>("lbBattles");
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->toolTip().contains("start.btl"))
                list->setCurrentRow(i);
        d->findChild<QPushButton*>("btnBegin")->click();
    });
    w->menus().newGame->trigger();
    ASSERT_EQ(b().opMode, "GAME");
    bool found = false;
    for (const unit_struct& g : b().units)
        if (g.name == set.name && g.startHex == cell) {
            found = true;
            EXPECT_EQ(g.strength, 10);
            EXPECT_EQ(g.morale, 65);
        }
    EXPECT_TRUE(found);
}

// Escape in the open font list closes the list alone; with the list closed it is "Done".
TEST_F(BuilderUnitsTest, EscapeInTheFontListClosesOnlyTheList)
{
    OpenCowpens();
    b().fontList = {"Arial", "Cambria", "Georgia"};
    Popup(EmptyCell(2, 2), "AddEditMapText1");
    ASSERT_TRUE(textWin().isVisible());
    QComboBox* fonts = Control<QComboBox>(&textWin(), "Font");
    textWin().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&textWin()));
    fonts->showPopup();
    QWidget* list = QApplication::activePopupWidget();
    ASSERT_NE(list, nullptr);
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(textWin().isVisible());
    // With the list closed, Escape is "Done".
    QTest::keyClick(fonts, Qt::Key_Escape);
    EXPECT_FALSE(textWin().isVisible());
}

// A name written beside the map's left or right edge is moved in to be read
// whole, not cut at the edge.
TEST_F(BuilderUnitsTest, MapTextBesideTheMapsEdgeIsReadWhole)
{
    OpenCowpens();
    for (int col : {0, b().mapCols - 1}) {
        SCOPED_TRACE(col);
        const int cell = 4 * b().mapCols + col;
        Popup(cell, "AddEditMapText1");
        ASSERT_TRUE(textWin().isVisible());
        QLineEdit* text = Control<QLineEdit>(&textWin(), "Text");
        text->selectAll();
        Type(text, QString::fromUtf8("\u00c9glise de Saint-Pierre"));
        Press(&textWin(), "Done");
        w->FlushRedraw();
        const QRect r = MapTextArea(b(), w->canvas(), cell);
        ASSERT_FALSE(r.isEmpty());
        EXPECT_GE(r.left(), 0);
        EXPECT_LT(r.right(), w->canvas().ground.width());
    }
}

TEST_F(BuilderUnitsTest, FieldsRefuseWhatBattleFilesCannotHoldAndEveryControlIsNamed)
{
    OpenCowpens();
    Popup(b().units[0].hex, "AddEditUnit1");
    QLineEdit* name = Control<QLineEdit>(&unitWin(), "Name");
    name->selectAll();
    Type(name, QString::fromUtf8("J\u00e4ger \u2713\u20ac"));
    EXPECT_EQ(name->text(), QString::fromUtf8("J\u00e4ger \u20ac"));
    EXPECT_EQ(b().units[0].name, "J\xE4ger \x80");
    // A refused character beyond the first plane is named whole in the tip.
    QString refusedChar;
    QObject::connect(qobject_cast<const Cp1252Validator*>(name->validator()), &Cp1252Validator::refused,
                     [&](const QString& c) { refusedChar = c; });
    const QString emoji = QString::fromUtf8("\U0001F600");
    QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, emoji, Qt::NoModifier);
    EXPECT_EQ(refusedChar, emoji);
    EXPECT_EQ(name->text(), QString::fromUtf8("J\u00e4ger \u20ac"));

    // Fonts whose names a battle file cannot hold are not offered.
    b().fontList = {"Arial", "\xEF\xBC\xAD\xEF\xBC\xB3 Gothic", "Caf\xC3\xA9 Sans"};
    Popup(EmptyCell(2, 2), "AddEditMapText1");
    QComboBox* fonts = Control<QComboBox>(&textWin(), "Font");
    ASSERT_EQ(fonts->count(), 2);
    fonts->setCurrentIndex(1);
    emit fonts->activated(1);
    EXPECT_EQ(b().mapTexts[b().cells[textWin().cell()].mapText].fontName, "Caf\xE9 Sans");
    QLineEdit* text = Control<QLineEdit>(&textWin(), "Text");
    text->selectAll();
    Type(text, QString::fromUtf8("\u0141\u00f3d\u017a"));
    EXPECT_EQ(text->text(), QString::fromUtf8("\u00f3d"));
    EXPECT_EQ(b().mapTexts[b().cells[textWin().cell()].mapText].text, "\xF3" "d");

    OrderOfBattle(1, [&](TFactionOB& ob) {
        for (QWidget* c : ob.findChildren<QWidget*>()) {
            const bool control = (qobject_cast<QAbstractButton*>(c) && !ob.grid()->isAncestorOf(c)) ||
                                 qobject_cast<QTableWidget*>(c);
            if (control) {
                EXPECT_FALSE(c->accessibleName().isEmpty()) << c->objectName().toStdString();
            }
        }
        ob.reject();
    });
    for (QWidget* window : {static_cast<QWidget*>(&unitWin()), static_cast<QWidget*>(&textWin())}) {
        for (QWidget* c : window->findChildren<QWidget*>()) {
            const bool control = qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c) ||
                                 qobject_cast<QComboBox*>(c) || qobject_cast<QAbstractSpinBox*>(c) ||
                                 qobject_cast<QListWidget*>(c);
            if (control && !c->objectName().startsWith("qt_")) {
                EXPECT_FALSE(c->accessibleName().isEmpty()) << c->objectName().toStdString();
            }
        }
    }
}

TEST_F(BuilderUnitsTest, OrderOfBattleDuringAGameKeepsTheSelectedUnit)
{
    QTimer::singleShot(0, [this] {
        TNewGame* d = w->newGameDialog();
        QListWidget* list = d->findChild<QListWidget*>("lbBattles");
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->toolTip().contains("cowpens"))
                list->setCurrentRow(i);
        d->findChild<QPushButton*>("btnBegin")->click();
    });
    w->menus().newGame->trigger();
    ASSERT_EQ(b().opMode, "GAME");
    // Select the active side's last unit, which a reordering of the table would move.
    int pick = -1;
    for (int i = 0; i < b().units.size(); ++i)
        if (b().units[i].side == b().activeSide && b().units[i].status == Ready)
            pick = i;
    ASSERT_GE(pick, 0);
    Click(b().units[pick].hex);
    ASSERT_EQ(b().selUnit, pick);
    const std::string name = b().units[pick].name;
    OrderOfBattle(b().activeSide, [&](TFactionOB& ob) {
        emit ob.grid()->cellDoubleClicked(0, 0); // chooses a unit: no editing during a game
    });
    EXPECT_EQ(b().units[b().selUnit].name, name);
    EXPECT_EQ(b().units[b().selUnit].hex, b().selHex);
    EXPECT_TRUE(UnitsAndCellsAgree(b()));
    EXPECT_FALSE(unitWin().isVisible());
    EXPECT_EQ(history().count(), 0);
}

// Edits of two units, or of two map texts, one after the other are two
// steps, each undone on its own; "Add New" and "Done" with nothing entered
// are one.
TEST_F(BuilderUnitsTest, EditsOfTwoUnitsOrTwoMapTextsUndoOneAtATime)
{
    OpenCowpens();
    w->menus().units->trigger();
    const int u0 = 0, u1 = 1;
    const std::string name0 = b().units[u0].name, name1 = b().units[u1].name;
    Click(b().units[u0].hex);
    QTest::keyClicks(Control<QLineEdit>(&unitWin(), "Name"), "X");
    Click(b().units[u1].hex); // the window stays open on the next unit
    ASSERT_TRUE(unitWin().isVisible());
    QTest::keyClicks(Control<QLineEdit>(&unitWin(), "Name"), "Y");
    EXPECT_EQ(b().units[u0].name, name0 + "X");
    EXPECT_EQ(b().units[u1].name, name1 + "Y");
    history().undo();
    EXPECT_EQ(b().units[u0].name, name0 + "X");
    EXPECT_EQ(b().units[u1].name, name1);
    history().undo();
    EXPECT_EQ(b().units[u0].name, name0);

    const int c1 = EmptyCell(3, 2), c2 = EmptyCell(3, 9);
    Popup(c1, "AddEditMapText1");
    QTest::keyClicks(Control<QLineEdit>(&textWin(), "Text"), "A");
    Popup(c2, "AddEditMapText1");
    QTest::keyClicks(Control<QLineEdit>(&textWin(), "Text"), "B");
    const int t1 = b().cells[c1].mapText, t2 = b().cells[c2].mapText;
    ASSERT_TRUE(b().mapTexts.valid(t1) && b().mapTexts.valid(t2));
    history().undo();
    EXPECT_EQ(b().mapTexts[t1].text, "A"); // a new text is selected, so typing replaces it
    EXPECT_EQ(b().mapTexts[t2].text, "Map Text");

    // "Add New" then "Done" with nothing entered: one step, and one undo.
    w->menus().units->trigger();
    const int empty = EmptyCell(6, 3);
    Click(empty);
    const BattleSnapshot before = Stored();
    Press(&unitWin(), "Add New");
    Press(&unitWin(), "Done");
    EXPECT_EQ(history().undoText(), "Add Unit");
    history().undo();
    EXPECT_TRUE(SameStored(Stored(), before));
}

// A battle file holds at most 2000 units and 1000 map texts: the Builder
// refuses the next one and says why, so it never saves a battle the game
// cannot open.
TEST_F(BuilderUnitsTest, RefusesTheUnitAndTheMapTextBeyondWhatAFileHolds)
{
    OpenCowpens();
    std::vector<std::string> messages;
    w->host().noteMessage = [&](const std::string& m) { messages.push_back(m); };
    unit_struct spare = b().units[0];
    spare.hex = -1;
    spare.status = OutOfPlay;
    while (b().units.size() < 2000)
        b().units.push_back(spare);
    mapText_Class text;
    text.hex = -1;
    while (b().mapTexts.size() < 1000)
        b().mapTexts.push_back(text);

    w->menus().units->trigger();
    Click(EmptyCell(6, 3));
    Press(&unitWin(), "Add New");
    EXPECT_EQ(b().units.size(), 2000);
    b().unitCopyBuffer.clear();
    b().unitCopyBuffer.push_back(b().units[0]);
    Popup(EmptyCell(6, 9), "PasteUnit1");
    EXPECT_EQ(b().units.size(), 2000);
    Popup(EmptyCell(3, 2), "AddEditMapText1");
    EXPECT_EQ(b().mapTexts.size(), 1000);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_NE(messages[0].find("2000 units"), std::string::npos) << messages[0];
    EXPECT_NE(messages[1].find("2000 units"), std::string::npos) << messages[1];
    EXPECT_NE(messages[2].find("1000 map texts"), std::string::npos) << messages[2];
}

} // namespace
} // namespace cb::test
