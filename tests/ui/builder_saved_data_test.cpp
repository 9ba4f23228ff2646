// What the Builder saves is what the designer made: looking through the
// terrain tool, saving under a new name and keeping a history text change
// nothing by themselves.
#include "builder_fixtures.h"

#include "editor/battle_snapshot.h"
#include "game/history_text.h"
#include "ui/builder/new_battle_dialog.h"
#include "ui/builder/terrain_window.h"
#include "ui/hover_text.h"
#include "ui/main_menus.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace cb::test {
namespace {

TEST_F(BuilderWindowTest, LookingThroughTheTerrainToolChangesNoTerrainEffects)
{
    OpenCowpens();
    const Table<tecdefs_struct> before = b().tec;
    w->menus().placeTerrain->trigger();
    TOstTerrain* t = builder().terrainWindow();
    ASSERT_TRUE(t->isVisible());
    auto* list = t->findChild<QListWidget*>("lbSyms");
    for (const char* type : {"placePrimeCB", "placeSecCB", "placeLineCB", "placeTransCB", "placeMiscCB"}) {
        t->findChild<QRadioButton*>(type)->click();
        for (const char* mode : {"cbSelectSyms", "cbCycleSyms", "cbRandomSyms", "cbFillSyms"}) {
            auto* rb = t->findChild<QRadioButton*>(mode);
            if (!rb->isEnabled())
                continue;
            rb->click();
            for (int row = 0; row < list->count(); ++row) {
                list->scrollToItem(list->item(row));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
            }
        }
    }
    EXPECT_TRUE(b().tec == before);
    EXPECT_EQ(history().count(), 0);

    // A display text is kept as the files keep every text, in Windows-1252.
    t->findChild<QRadioButton*>("placeSecCB")->click();
    auto* name = t->findChild<QLineEdit*>("SymName");
    name->selectAll();
    for (const QChar ch : QString::fromUtf8("Prés"))
        QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    const int s = builder().terrainTool().curTerrainSymbol;
    EXPECT_EQ(b().tec[s].name, "Pr\xE9s");
    EXPECT_EQ(name->text(), QString::fromUtf8("Prés"));
}

// Every shipped battle saved under a new name reads back with the same
// settings (the turn limit among them), history, units, cells and texts.
TEST_F(BuilderWindowTest, SaveBattleAsChangesNothingButTheName)
{
    const QDir scenarios(folder->base() + "scenarios");
    const QStringList battles = scenarios.entryList({"*.btl"}, QDir::Files);
    ASSERT_GE(battles.size(), 10);
    for (const QString& name : battles) {
        SCOPED_TRACE(name.toStdString());
        const QString from = scenarios.filePath(name), to = folder->base() + "copy of " + name;
        ASSERT_TRUE(w->LoadBattle(from));
        const BattleSnapshot was = TakeSnapshot(b(), kSnapSettings | kSnapUnits | kSnapCells | kSnapMapTexts);
        const int turns = b().maxTurns;
        w->chooseFile = [&](FileChoice) { return to; };
        w->menus().saveBattleAs->trigger();
        ASSERT_TRUE(w->LoadBattle(to));
        const BattleSnapshot now = TakeSnapshot(b(), kSnapSettings | kSnapUnits | kSnapCells | kSnapMapTexts);
        EXPECT_EQ(b().maxTurns, turns);
        EXPECT_TRUE(now.settings == was.settings && now.units == was.units && now.cells == was.cells &&
                    now.mapTexts == was.mapTexts);
    }
}

// A history with a long paragraph, a line break of the designer's own and an
// empty line reads back as typed: in the dialog after a save and reopen, and
// in what a player sees before a game.
TEST_F(BuilderWindowTest, HistoryReadsBackAsWritten)
{
    OpenCowpens();
    const QString text =
        QString("Greene split his army and sent Morgan west into the backcountry, where Tarleton followed him ") +
        "with the Legion and the light infantry, marching through the night to bring him to battle.\n"
        "Second line, a break of the designer's own.\n\nA new paragraph.";
    auto typeInDialog = [this](const QString& typed, QString* shown) {
        QTimer::singleShot(0, [this, typed, shown] {
            THvrNewBattle* d = builder().settingsDialog();
            auto* h = d->findChild<QPlainTextEdit*>("History");
            *shown = h->toPlainText();
            if (!typed.isNull())
                h->setPlainText(typed);
            d->findChild<QPushButton*>("OK")->click();
        });
        builder().BattleSettings();
    };
    QString shown;
    typeInDialog(text, &shown);
    const QString path = folder->base() + "history.btl";
    w->chooseFile = [&](FileChoice) { return path; };
    w->menus().saveBattleAs->trigger();
    ASSERT_TRUE(w->LoadBattle(path));
    typeInDialog(QString(), &shown);
    EXPECT_EQ(shown, text);
    for (const std::string& line : b().history)
        EXPECT_LE(line.size(), static_cast<std::size_t>(kHistoryLineMax));
    QStringList joined;
    for (const std::string& line : JoinHistoryLines(b().history))
        joined << QString::fromLatin1(line);
    EXPECT_EQ(joined.join('\n'), text);
}

// The fill question has a title and two named choices; closing it keeps
// the fill, which one Ctrl+Z takes back.
TEST_F(BuilderWindowTest, ClosingTheFillQuestionKeepsTheFill)
{
    OpenCowpens();
    w->menus().placeTerrain->trigger();
    TOstTerrain* t = builder().terrainWindow();
    t->findChild<QRadioButton*>("placePrimeCB")->click();
    t->findChild<QRadioButton*>("cbFillSyms")->click();
    auto* list = t->findChild<QListWidget*>("lbSyms");
    const auto start = Terrain();
    // A ground the clicked cell does not have, so the fill changes it.
    const int cell = 4 * b().mapCols + 5;
    for (int row = 0; row < list->count(); ++row) {
        list->setCurrentRow(row);
        if (familyKey(b(), builder().terrainTool().curTerrainSymbol) != familyKey(b(), start[cell][0]))
            break;
    }
    w->host().answerQuestion = nullptr;
    QString title, buttons;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        for (QPushButton* p : box->findChildren<QPushButton*>())
            if (p->isVisible())
                buttons += p->text() + ";";
        QTest::keyClick(box, Qt::Key_Escape);
    });
    Click(cell);
    EXPECT_EQ(title, "Terrain Fill");
    EXPECT_EQ(buttons, "Keep Fill;Undo Fill;");
    EXPECT_NE(Terrain(), start);
    history().undo();
    EXPECT_EQ(Terrain(), start);
}

// A brush three cells across paints the clicked cell and all around it,
// as one step.
TEST_F(BuilderWindowTest, ABrushThreeCellsAcrossPaintsACellAndItsNeighbours)
{
    OpenCowpens();
    w->menus().placeTerrain->trigger();
    TOstTerrain* t = builder().terrainWindow();
    t->findChild<QRadioButton*>("placePrimeCB")->click();
    t->findChild<QComboBox*>("cbBrush")->setCurrentIndex(2);
    const int cell = 4 * b().mapCols + 6;
    const auto start = Terrain();
    auto* list = t->findChild<QListWidget*>("lbSyms");
    for (int row = 0; row < list->count(); ++row) {
        list->setCurrentRow(row);
        if (familyKey(b(), builder().terrainTool().curTerrainSymbol) != familyKey(b(), start[cell][0]))
            break;
    }
    const int family = familyKey(b(), builder().terrainTool().curTerrainSymbol);
    const int steps = history().count();
    Click(cell);
    const std::vector<int> painted = t->BrushCells(cell);
    EXPECT_EQ(painted.size(), 7u);
    for (int c : painted)
        EXPECT_EQ(familyKey(b(), b().cells[c].terrain[0]), family) << c;
    EXPECT_EQ(history().count(), steps + 1);
    history().undo();
    EXPECT_EQ(Terrain(), start);
}

// The terrain window gives a ground's height as the map's terrain line does
// (a High Hill reads the same metres in both).
TEST_F(BuilderWindowTest, TerrainWindowAndTerrainLineAgreeOnHeight)
{
    OpenCowpens();
    w->menus().placeTerrain->trigger();
    TOstTerrain* t = builder().terrainWindow();
    t->findChild<QRadioButton*>("placePrimeCB")->click();
    auto* list = t->findChild<QListWidget*>("lbSyms");
    auto* label = t->findChild<QLabel*>("ElvLbl");
    ASSERT_NE(label, nullptr);
    const int cell = 4 * b().mapCols + 5;
    b().cells[cell].terrain = {-1, -1, -1, -1, -1, -1, -1};
    int heights = 0;
    for (int row = 0; row < list->count(); ++row) {
        list->setCurrentRow(row);
        b().cells[cell].terrain[0] = builder().terrainTool().curTerrainSymbol;
        const std::string line = TerrainLine(b(), cell);
        const std::size_t at = line.find(" Elv: ");
        ASSERT_NE(at, std::string::npos);
        const std::string shown = line.substr(at + 6, line.find(' ', at + 6) - at - 6);
        EXPECT_EQ(label->text().toStdString(), shown) << line;
        heights += shown != "-";
    }
    EXPECT_GT(heights, 0);
}

} // namespace
} // namespace cb::test
