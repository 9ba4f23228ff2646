// Start-up of the main window: the first screen comes up with the start
// picture, the rest (symbol sets, large pictures, font list) follows the
// first paint -- or comes first when the user acts before that.

#include "ui/main_window.h"
#include "ui/map_renderer.h"
#include "ui/map_view.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace cb::test {
namespace {

const QString kGameDir = QStringLiteral(CB_GAME_DIR);

struct StartupTest : testing::Test {
    void SetUp() override
    {
        if (!QFileInfo::exists(kGameDir + "/symbol sets/cvnTer.hts"))
            GTEST_SKIP() << "no program folder in " << kGameDir.toStdString();
    }
    static void ExpectComplete(MainWindow& w)
    {
        EXPECT_TRUE(w.StartupFinished());
        EXPECT_GT(w.battle().terrainSet.symCount(), 180);
        EXPECT_FALSE(w.symbols().terrain[2].isNull());
        EXPECT_FALSE(w.images().parchment.isNull());
        for (const QImage& sheet : w.images().animSheets)
            EXPECT_FALSE(sheet.isNull());
        EXPECT_FALSE(w.images().splash.isNull());
    }
};

TEST_F(StartupTest, FinishesRightAfterTheFirstPaint)
{
    MainWindow w(kGameDir, WindowOptions{false});
    EXPECT_FALSE(w.StartupFinished());
    EXPECT_FALSE(w.images().splash.isNull()); // the first screen's picture is there at once
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.StartupFinished(); }));
    ExpectComplete(w);
    w.close();
}

TEST_F(StartupTest, UserInputBeforeThePaintFinishesStartupFirst)
{
    MainWindow w(kGameDir, WindowOptions{false});
    ASSERT_FALSE(w.StartupFinished());
    QKeyEvent key(QEvent::KeyPress, Qt::Key_F, Qt::AltModifier);
    QCoreApplication::sendEvent(w.menuBar(), &key);
    ExpectComplete(w);
}

// The start picture is kept while nothing else was shown; a battle drawn in
// between or a new view size brings a fresh one.
TEST_F(StartupTest, StartPictureComesBackAfterABattle)
{
    MainWindow w(kGameDir, WindowOptions{false});
    w.host().instantPauses = true;
    w.host().skipModalWindows = true;
    w.resize(900, 700);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.StartupFinished(); }));
    // What the map view shows, and the start picture stretched over it.
    auto shown = [&] { return w.mapView()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    auto expected = [&] {
        const qreal dpr = w.mapView()->devicePixelRatioF();
        QImage e(w.mapView()->size() * dpr, QImage::Format_ARGB32_Premultiplied);
        e.setDevicePixelRatio(dpr);
        QPainter p(&e);
        PaintStartPicture(p, w.mapView()->size(), w.images().splash);
        p.end();
        return e.convertToFormat(QImage::Format_RGB32);
    };
    w.ReDrwMapClick();
    EXPECT_EQ(shown(), expected());
    EXPECT_TRUE(w.canvas().view.isNull()); // no copy at the view's size is kept

    ASSERT_TRUE(w.LoadBattle(kGameDir + "/scenarios/cowpens.btl"));
    w.ReDrwMapClick();
    EXPECT_NE(shown(), expected());
    w.battle().cells.clear(); // the map gone, the view the same size
    w.ReDrwMapClick();
    EXPECT_EQ(shown(), expected());
    ASSERT_TRUE(w.LoadBattle(kGameDir + "/scenarios/cowpens.btl"));
    w.CloseBattle();
    w.ReDrwMapClick();
    EXPECT_EQ(shown(), expected());

    w.resize(700, 600);
    QTest::qWait(0);
    w.ReDrwMapClick();
    EXPECT_EQ(shown().size(), expected().size());
    EXPECT_EQ(shown(), expected());
    w.close();
}

} // namespace
} // namespace cb::test
