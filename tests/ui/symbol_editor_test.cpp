// The Symbol Editor over the real program folder (its symbol sets copied):
// opened from the Battle Builder's command, a new terrain symbol painted with
// two tools, undone and redone, saved, and found in the map's pictures and
// in the set's files.

#include "editor/symbol_set_save.h"
#include "game/file_util.h"
#include "game/symbol_files.h"
#include "symbols/symbol_editor.h"
#include "symbols/symbol_widgets.h"
#include "ui/dialogs/message_box3.h"
#include "ui/main_window.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <cstdio>
#include <memory>

namespace cb::test
{
namespace
{

const QString kGameDir = QStringLiteral(CB_GAME_DIR);

// A program folder whose symbol sets are copies the test may change.
struct EditorFolder {
    QTemporaryDir dir;
    EditorFolder()
    {
        for (const QFileInfo& fi :
             QDir(kGameDir).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot)) {
            const QString dst = dir.filePath(fi.fileName());
            if (fi.fileName() == "symbol sets") {
                QDir().mkpath(dst);
                for (const QFileInfo& f : QDir(fi.absoluteFilePath()).entryInfoList(QDir::Files))
                    QFile::copy(f.absoluteFilePath(), dst + "/" + f.fileName());
            } else if (fi.fileName() == "saved games" || fi.fileName() == "sys defs") {
                QDir().mkpath(dst);
            } else {
                QFile::link(fi.absoluteFilePath(), dst);
            }
        }
    }
    QString base() const { return dir.path() + "/"; }
};

struct SymbolEditorTest : testing::Test {
    std::unique_ptr<EditorFolder> folder;
    std::unique_ptr<MainWindow> w;
    TSymbolEditor* ed = nullptr;

    void SetUp() override
    {
        if (!QFileInfo::exists(kGameDir + "/symbol sets/cvnTer.hts"))
            GTEST_SKIP() << "no program folder in " << kGameDir.toStdString();
        folder = std::make_unique<EditorFolder>();
        w = std::make_unique<MainWindow>(folder->base(), WindowOptions{false});
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return w->StartupFinished(); }));
        // The Battle Builder's menu command and its bar button open the same window.
        ASSERT_TRUE(w->menus().symbolEditor->isEnabled());
        QToolButton* bar = w->findChild<QToolButton*>("SB_SymEdit");
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(bar->isEnabled());
        if (std::string(testing::UnitTest::GetInstance()->current_test_info()->name()).find("Unit") == 0)
            bar->click();
        else
            w->menus().symbolEditor->trigger();
        ed = w->findChild<TSymbolEditor*>("TSymbolEditor");
        ASSERT_NE(ed, nullptr);
        ed->resize(1120, 720);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ed));
    }
    void TearDown() override
    {
        if (ed)
            ed->answerQuestion = [](const QString&) { return false; };
        if (w)
            w->close();
    }

    template <class T = QPushButton> T* Find(const char* name)
    {
        T* c = ed->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    SymbolCanvas* Canvas() { return Find<SymbolCanvas>("imgDraw"); }
    void Drag(QPoint from, QPoint to)
    {
        SymbolCanvas* c = Canvas();
        QTest::mousePress(c, Qt::LeftButton, {}, c->PointOf(from.x(), from.y()));
        QTest::mouseMove(c, c->PointOf((from.x() + to.x()) / 2, (from.y() + to.y()) / 2));
        QTest::mouseMove(c, c->PointOf(to.x(), to.y()));
        QTest::mouseRelease(c, Qt::LeftButton, {}, c->PointOf(to.x(), to.y()));
    }
    void Shot(const char* name)
    {
        if (const QByteArray dir = qgetenv("CB_SHOT_DIR"); !dir.isEmpty())
            ed->grab().save(QString::fromLocal8Bit(dir) + "/" + name);
    }
};

TEST_F(SymbolEditorTest, NewTerrainSymbolPaintedUndoneRedoneSavedAndOnTheMap)
{
    BattleState& b = w->battle();
    EXPECT_EQ(ed->windowTitle(), "Symbol Editor: Terrain cvnTer");
    EXPECT_TRUE(ed->windowFlags() & Qt::Tool);
    const int before = b.terrainSet.symCount();
    Table<tecdefs_struct> tecBefore;
    ASSERT_TRUE(ReadTecFrom(TecPath(b), tecBefore));

    Find("btnNew")->click();
    ASSERT_EQ(b.terrainSet.symCount(), before + 1);
    const int s = ed->editSym();
    ASSERT_EQ(s, before);
    EXPECT_EQ(b.terrainSet.symbols[s].name, "Map Sym " + std::to_string(before));
    EXPECT_GE(b.tec.size(), before + 1);
    // The set's terrain effects keep their values and cover the new symbol.
    Table<tecdefs_struct> tecAfter;
    ASSERT_TRUE(ReadTecFrom(TecPath(b), tecAfter));
    ASSERT_EQ(tecAfter.size(), std::max(tecBefore.size(), before + 1));
    for (int i = 0; i < tecBefore.size(); ++i)
        EXPECT_EQ(tecAfter[i], tecBefore[i]) << i;
    const RgbImage& img = ed->display();
    ASSERT_EQ(img.width, 65);
    EXPECT_EQ(img.rgb(32, 32), ed->xColor()); // a fresh hex of the transparent colour
    EXPECT_EQ(img.rgb(0, 0), kBlack);         // outside the hex

    // A freehand stroke, then a filled rectangle.
    Find<QToolButton>("SB_Draw")->click();
    Drag({10, 30}, {14, 30});
    EXPECT_EQ(img.rgb(12, 30), ed->primaryColor());
    Find<QToolButton>("SB_Rect")->click();
    Drag({20, 20}, {40, 44});
    EXPECT_EQ(img.rgb(20, 20), ed->primaryColor());   // the pen on the edge
    EXPECT_EQ(img.rgb(30, 30), ed->secondaryColor()); // the brush inside
    EXPECT_EQ(img.rgb(40, 44), ed->primaryColor());   // the far corner is included
    EXPECT_TRUE(ed->dirty());
    Shot("symbol-editor-painted.png");

    Find("btnUndo")->click();
    EXPECT_EQ(img.rgb(30, 30), ed->xColor());
    EXPECT_EQ(img.rgb(12, 30), ed->primaryColor());
    // Redo from the keyboard.
    ed->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ed));
    QTest::keyClick(ed, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(img.rgb(30, 30), ed->secondaryColor());

    // The name is kept in the set as Windows-1252, as every name of the game's files.
    QLineEdit* name = Find<QLineEdit>("edSymName");
    name->setText(QString::fromUtf8("010601 Wiese \u00e4"));
    Find("btnSave")->click();
    EXPECT_FALSE(ed->dirty());
    EXPECT_EQ(b.terrainSet.symbols[s].name, "010601 Wiese \xE4");
    // The map's pictures hold the new symbol at once...
    const symDataType_struct& d = b.terrainSet.symbols[s];
    const QImage& map = w->symbols().terrain[2];
    ASSERT_TRUE(map.rect().contains(d.right[2], d.bottom[2]));
    EXPECT_EQ(map.pixel(d.left[2] + 30, d.top[2] + 30) & 0xFFFFFF, ed->secondaryColor());
    EXPECT_EQ(qAlpha(map.pixel(d.left[2] + 12, d.top[2] + 2)), 0); // unpainted hex: transparent
    // ...and so do the set's files.
    SymbolSet onDisk;
    ASSERT_TRUE(ReadSymbolControlFrom(SymbolControlPath(b, 1), onDisk));
    EXPECT_EQ(onDisk.symCount(), before + 1);
    Bytes bytes;
    RgbImage bmp;
    ASSERT_TRUE(ReadFileBytes(SymbolBitmapPath(b, 1, 2), bytes));
    ASSERT_TRUE(DecodeBmp24(bytes, bmp));
    EXPECT_EQ(bmp.rgb(d.left[2] + 20, d.top[2] + 20), ed->primaryColor());

    // A name longer than a set keeps cannot be typed or pasted.
    name->setText(QString(20000, 'n'));
    EXPECT_EQ(name->text().size(), static_cast<int>(kMaxSymbolNameBytes));

    // A battle naming another set does not get these pictures written under
    // its name, and "New" and "Copy" leave its files alone.
    std::vector<std::string> notes;
    w->host().noteMessage = [&](const std::string& text) { notes.push_back(text); };
    const QString otherTec = folder->dir.filePath("symbol sets/otherTer.tec");
    Table<tecdefs_struct> one;
    one.push_back(tecdefs_struct{"Only", 1, 1, 0, 0, 0});
    ASSERT_TRUE(WriteTecTo(one, b.terrainSet, otherTec.toStdString()));
    Bytes tecBytes, tecNow;
    ASSERT_TRUE(ReadFileBytes(otherTec.toStdString(), tecBytes));
    b.terrainSetName = "otherTer";
    EXPECT_FALSE(ed->SaveSymbolSetCommand());
    const int count = b.terrainSet.symCount();
    Find("btnNew")->click();
    Find("btnCopy")->click();
    EXPECT_EQ(b.terrainSet.symCount(), count);
    EXPECT_FALSE(QFileInfo::exists(folder->dir.filePath("symbol sets/otherTer.hts")));
    ASSERT_TRUE(ReadFileBytes(otherTec.toStdString(), tecNow));
    EXPECT_EQ(tecNow, tecBytes);
    EXPECT_EQ(notes.size(), 3u);
    b.terrainSetName = "cvnTer";
}

TEST_F(SymbolEditorTest, AnInterruptedSaveLeavesTheSetReadableAndTheEditorTruthful)
{
    BattleState& b = w->battle();
    std::vector<std::string> notes;
    w->host().noteMessage = [&](const std::string& text) { notes.push_back(text); };
    const SymbolSet before = b.terrainSet;
    const std::string control = SymbolControlWritePath(b, 1), largest = SymbolBitmapWritePath(b, 1, 2);
    // The control file cannot be put in place, and the largest bitmap,
    // already replaced, cannot be put back.
    ed->renameFile = [&](const std::string& from, const std::string& to) {
        if (to == control || (to == largest && from == to + ".bak"))
            return false;
        return std::rename(from.c_str(), to.c_str()) == 0;
    };
    Find<QLineEdit>("edSymName")->setText("01 Renamed");
    Find("btnSave")->click();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find(".bak"), std::string::npos) << notes[0];
    EXPECT_TRUE(ed->setUnsaved());
    EXPECT_TRUE(ed->windowTitle().endsWith(" *")) << ed->windowTitle().toStdString();
    // The set on disk still reads, with the records it had.
    SymbolSet onDisk;
    ASSERT_TRUE(ReadSymbolControlFrom(control, onDisk));
    EXPECT_EQ(onDisk.symbols, before.symbols);
    for (int z = 0; z < 3; ++z) {
        Bytes bytes;
        RgbImage img;
        ASSERT_TRUE(ReadFileBytes(SymbolBitmapWritePath(b, 1, z), bytes)) << z;
        EXPECT_TRUE(DecodeBmp24(bytes, img)) << z;
    }
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(largest + ".bak")));

    // Leaving the set without saving shows it as its files hold it.
    ed->answerQuestion = [](const QString&) { return false; };
    ed->close();
    EXPECT_FALSE(ed->setUnsaved());
    EXPECT_EQ(b.terrainSet, before);
}

TEST_F(SymbolEditorTest, OversizedSymbolsAreRefusedWithTheLimit)
{
    BattleState& b = w->battle();
    std::vector<std::string> notes;
    w->host().noteMessage = [&](const std::string& text) { notes.push_back(text); };
    ed->close();
    symDataType_struct& d = b.terrainSet.symbols[3];
    d.right[2] = d.left[2] + 59999;
    w->menus().symbolEditor->trigger();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("1024 pixels"), std::string::npos) << notes[0];
    EXPECT_EQ(ed->editSym(), -1);
    EXPECT_FALSE(Find("btnNew")->isEnabled());
}

TEST_F(SymbolEditorTest, UnitPairCopyAndSwitchingSetsAsksAboutUnsavedWork)
{
    BattleState& b = w->battle();
    std::vector<QString> asked;
    ed->answerQuestion = [&](const QString& q) {
        asked.push_back(q);
        return true;
    };
    ed->EditSet(2);
    EXPECT_EQ(ed->windowTitle(), "Symbol Editor: Units cvnSym");
    const int before = b.unitSet.symCount();
    Find("btnNew")->click();
    ASSERT_EQ(b.unitSet.symCount(), before + 2);
    EXPECT_EQ(b.unitSet.symbols[before + 1].name, ".");
    const symDataType_struct& partner = b.unitSet.symbols[before + 1];
    EXPECT_EQ(ed->bitmaps()[2].rgb(partner.left[2] + 30, partner.top[2] + 30),
              kBlack); // transparent on the map
    EXPECT_EQ(ed->display().width, 60);

    Find<QToolButton>("SB_Fill")->click();
    QTest::mouseClick(Canvas(), Qt::LeftButton, {}, Canvas()->PointOf(5, 5));
    EXPECT_EQ(ed->display().rgb(59, 59), ed->primaryColor());
    Shot("symbol-editor-unit.png");
    // The smaller sizes are drawn from the large one, as one undo step.
    const Rgb emptySmall = ed->workingImages()[0].rgb(4, 4);
    Find("btnSmaller")->click();
    EXPECT_EQ(ed->workingImages()[0].rgb(4, 4), ed->primaryColor());
    EXPECT_EQ(ed->workingImages()[1].rgb(17, 17), ed->primaryColor());
    ed->undoStack().undo();
    EXPECT_EQ(ed->workingImages()[0].rgb(4, 4), emptySmall);
    ed->undoStack().redo();
    EXPECT_EQ(ed->workingImages()[0].rgb(4, 4), ed->primaryColor());
    Find("btnCopy")->click(); // the unsaved fill is saved first, then copied
    ASSERT_EQ(b.unitSet.symCount(), before + 4);
    EXPECT_EQ(ed->editSym(), before + 2);
    EXPECT_EQ(ed->display().rgb(30, 30), ed->primaryColor());
    EXPECT_EQ(ed->workingImages()[0].rgb(4, 4), ed->primaryColor());
    EXPECT_TRUE(asked.empty());

    Find<QToolButton>("SB_Ellipse")->click();
    Drag({10, 10}, {50, 50});
    ed->EditSet(1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "Save work to active symbol?");
    EXPECT_EQ(ed->editSet(), 1);
    EXPECT_EQ(ed->editSym(), 0);
}

// "Delete" never removes a symbol, so it is greyed and says why; closing
// with unsaved strokes offers "Cancel", which keeps the editor and its work.
TEST_F(SymbolEditorTest, DeleteIsGreyedAndClosingWithUnsavedStrokesCanBeCancelled)
{
    QPushButton* del = Find("btnDelete");
    EXPECT_FALSE(del->isEnabled());
    EXPECT_TRUE(del->toolTip().startsWith("Symbols cannot be removed from a Corvane Terrain Set"));
    ed->EditSet(2);
    EXPECT_FALSE(del->isEnabled());
    EXPECT_TRUE(del->toolTip().contains("Unit Symbol Set"));

    Find<QToolButton>("SB_Ellipse")->click();
    Drag({10, 10}, {50, 50});
    ASSERT_TRUE(ed->dirty());
    const Rgb painted = ed->display().rgb(30, 30);
    std::vector<QString> asked;
    int answer = kMrCancel;
    ed->answerQuestion = [&](const QString& q) {
        asked.push_back(q);
        return answer;
    };
    EXPECT_FALSE(ed->close());
    EXPECT_TRUE(ed->isVisible());
    EXPECT_TRUE(ed->dirty());
    EXPECT_EQ(ed->display().rgb(30, 30), painted);
    answer = kMrNo;
    EXPECT_TRUE(ed->close());
    EXPECT_FALSE(ed->isVisible());
    EXPECT_EQ(asked, std::vector<QString>(2, "Save work to active symbol?"));
}

TEST_F(SymbolEditorTest, ImportedPngPastesWithBlackKeptVisibleAndTransparencyKeptAndTheSymbolExports)
{
    QImage picture(4, 3, QImage::Format_ARGB32);
    picture.fill(QColor(10, 200, 30));
    picture.setPixel(1, 1, qRgb(0, 0, 0));
    picture.setPixel(2, 1, qRgba(200, 10, 10, 0));
    const QString png = folder->dir.filePath("stamp.png");
    ASSERT_TRUE(picture.save(png));
    const QString exported = folder->dir.filePath("out.bmp");
    ed->chooseFile = [&](const QString& caption) { return caption == "Open Symbol Image" ? png : exported; };

    ed->findChild<QAction*>("MM_ImportImage")->trigger();
    EXPECT_EQ(ed->drawMode(), kPasteImage);
    QTest::mouseClick(Canvas(), Qt::LeftButton, {}, Canvas()->PointOf(30, 30));
    EXPECT_EQ(ed->display().rgb(30, 30), 0x0AC81Eu);
    EXPECT_EQ(ed->display().rgb(31, 31), kNearBlack); // pure black would have been a hole
    EXPECT_EQ(ed->display().rgb(32, 31), ed->xColor()); // a transparent pixel stays one
    // The right button takes the paste back.
    QTest::mouseClick(Canvas(), Qt::RightButton, {}, Canvas()->PointOf(30, 30));
    EXPECT_NE(ed->display().rgb(30, 30), 0x0AC81Eu);

    ed->findChild<QAction*>("MM_ExportSymbol")->trigger();
    const QImage out(exported);
    ASSERT_FALSE(out.isNull());
    EXPECT_EQ(out.size(), QSize(ed->display().width, ed->display().height));
}

} // namespace
} // namespace cb::test
