// The map's zoom in the main window: the View menu's keys and Ctrl+wheel,
// scroll bars that reach every cell (beside the terrain window too), clicks
// that land on the cell under the mouse at every zoom, the fitted picture
// back exactly as before, and the zoomed picture resampled once from the
// composed map at every device pixel ratio.
#include "builder_fixtures.h"
#include "main_window_fixture.h"

#include "map/hexgrid.h"
#include "ui/builder/terrain_window.h"
#include "ui/map_geometry.h"
#include "ui/map_renderer.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace cb::test {
namespace {

// The middle of a cell as the mouse finds it: the rows and columns of the
// map on the view at its present scale.
QPoint Middle(const BattleState& b, int cell)
{
    const MapDisplayClass& d = b.display;
    const double sx = static_cast<double>(d.cellStepX[2]) * d.viewCellW / d.symCellW[2];
    const double sy = static_cast<double>(d.cellStepY[2]) * d.viewCellW / d.symCellW[2];
    const int row = cell / b.mapCols, col = cell % b.mapCols;
    return QPoint(static_cast<int>(d.mapOffsetX + (col + (row % 2 ? 0.5 : 0.0) + 0.5) * sx),
                  static_cast<int>(d.mapOffsetY + (row + 0.5) * sy));
}

void Wheel(QWidget* view, QPoint at, int delta, Qt::KeyboardModifiers m)
{
    QWheelEvent e(QPointF(at), QPointF(view->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton, m,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &e);
}

struct ZoomTest : BuilderWindowTest {
    void Key(Qt::Key k, Qt::KeyboardModifiers m = Qt::ControlModifier)
    {
        QTest::keyClick(w->mapView(), k, m);
        Settle();
    }
    // The layout gives the view its new size when scroll bars come or go.
    void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    QScrollBar* H() { return w->mapScrollBar(Qt::Horizontal); }
    QScrollBar* V() { return w->mapScrollBar(Qt::Vertical); }
    // Scrolls until the cell lies in the view, then clicks its middle; the
    // cell clicked must be the one selected.
    void ScrollAndClick(int cell)
    {
        ASSERT_TRUE(w->ScrollToCell(cell));
        const QPoint at = Middle(b(), cell);
        const QRect area = w->canvas().mapArea.isValid() ? w->canvas().mapArea : w->mapView()->rect();
        ASSERT_TRUE(area.contains(at)) << "cell " << cell << " at " << at.x() << "," << at.y();
        EXPECT_EQ(PixelToCell(b(), at.x(), at.y()), cell);
        QTest::mouseClick(w->mapView(), Qt::LeftButton, {}, at);
        EXPECT_EQ(b().selHex, cell);
    }
};

TEST_F(ZoomTest, EveryCellIsReachedAndClickedAtEveryZoom)
{
    OpenCowpens();
    const QImage fitted = w->canvas().view.copy();
    const int selected = b().selHex;
    const int fit = b().display.viewCellW;
    EXPECT_FALSE(H()->isVisible());
    EXPECT_FALSE(V()->isVisible());
    const int last = b().cells.size() - 1;
    const int corners[] = {0, b().mapCols - 1, last - b().mapCols + 1, last, b().cells.size() / 2 + 3};
    int steps = 0;
    while (NextZoomCell(b().display.viewCellW, 1) > b().display.viewCellW) {
        const int before = b().display.viewCellW;
        Key(Qt::Key_Equal); // Ctrl+= (Ctrl++ on a keyboard with "+" on its own key)
        ++steps;
        SCOPED_TRACE(testing::Message() << "cell size " << b().display.viewCellW);
        ASSERT_GT(b().display.viewCellW, before);
        EXPECT_TRUE(w->Zoomed());
        EXPECT_TRUE(H()->isVisible() || V()->isVisible());
        for (int cell : corners)
            ScrollAndClick(cell);
        // The scroll bars reach both ends of the map.
        H()->setValue(H()->maximum());
        V()->setValue(V()->maximum());
        EXPECT_TRUE(w->mapView()->rect().contains(Middle(b(), last)));
        H()->setValue(0);
        V()->setValue(0);
        EXPECT_TRUE(w->mapView()->rect().contains(Middle(b(), 0)));
    }
    EXPECT_GE(steps, 3);
    Key(Qt::Key_Minus);
    EXPECT_LT(b().display.viewCellW, kZoomCells[std::size(kZoomCells) - 1]);
    // Fit to Window: the picture exactly as before, no scroll bars.
    Key(Qt::Key_0);
    EXPECT_FALSE(w->Zoomed());
    EXPECT_EQ(b().display.viewCellW, fit);
    EXPECT_FALSE(H()->isVisible());
    EXPECT_FALSE(V()->isVisible());
    // Without the selection the clicks made.
    b().selHex = selected;
    w->ReDrwMapClick();
    EXPECT_EQ(w->canvas().view, fitted);
}

TEST_F(ZoomTest, CtrlWheelKeepsTheCellUnderTheMouseAndTheWheelScrolls)
{
    OpenCowpens();
    const int cell = 3 * b().mapCols + 4;
    const QPoint at = Middle(b(), cell);
    Wheel(w->mapView(), at, 120, Qt::ControlModifier);
    EXPECT_TRUE(w->Zoomed());
    EXPECT_EQ(PixelToCell(b(), at.x(), at.y()), cell);
    Wheel(w->mapView(), at, 240, Qt::ControlModifier);
    EXPECT_EQ(PixelToCell(b(), at.x(), at.y()), cell);
    // Without Ctrl the wheel scrolls the zoomed map.
    Settle();
    const int v = V()->value();
    Wheel(w->mapView(), at, -120, Qt::NoModifier);
    EXPECT_GT(V()->value(), v);
    // Zoomed all the way out: fitted again.
    Wheel(w->mapView(), at, -120 * 12, Qt::ControlModifier);
    EXPECT_FALSE(w->Zoomed());
}

TEST_F(ZoomTest, TheMapScrollsBesideTheTerrainWindow)
{
    OpenCowpens();
    w->menus().placeTerrain->trigger();
    QTest::qWait(50);
    QCoreApplication::processEvents();
    const QRect area = w->canvas().mapArea;
    for (int i = 0; i < 4; ++i)
        w->ZoomIn();
    for (int k = 0; k < 3; ++k)
        QCoreApplication::processEvents();
    ASSERT_TRUE(w->Zoomed());
    // The cell at the right edge can be brought into the part the window leaves free.
    const int right = 5 * b().mapCols + b().mapCols - 1;
    ASSERT_TRUE(w->ScrollToCell(right));
    H()->setValue(H()->maximum());
    EXPECT_TRUE((area.isValid() ? area : w->mapView()->rect()).contains(Middle(b(), right)));
}

// In play: the same zoom, and a unit is selected by a click at every zoom.
struct PlayZoomTest : MainWindowTest {};

TEST_F(PlayZoomTest, ClicksSelectUnitsAtEveryZoom)
{
    BeginNewGame("cowpens.btl");
    ASSERT_EQ(b().opMode, "GAME");
    int unit = -1;
    for (int u = 0; u < b().units.size() && unit < 0; ++u)
        if (b().units[u].side == b().activeSide && ValidCell(b(), b().units[u].hex))
            unit = u;
    ASSERT_GE(unit, 0);
    for (int i = 0; i < 5; ++i) {
        w->ZoomIn();
        for (int k = 0; k < 3; ++k)
            QCoreApplication::processEvents();
        const int cell = b().units[unit].hex;
        ASSERT_TRUE(w->ScrollToCell(cell));
        b().selUnit = -1;
        QTest::mouseClick(w->mapView(), Qt::LeftButton, {}, Middle(b(), cell));
        EXPECT_EQ(b().selUnit, unit) << "cell size " << b().display.viewCellW;
    }
}

// The zoomed ground is the composed map resampled once, placed where the
// whole map's resample would put it, at device pixel ratios 1 and 2.
TEST(MapZoom, ZoomedGroundMatchesTheWholeMapResampled)
{
    for (qreal dpr : {1.0, 2.0}) {
        MapCanvas c;
        c.ground = QImage(640, 400, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < c.ground.height(); ++y)
            for (int x = 0; x < c.ground.width(); ++x)
                c.ground.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, ((x / 20 + y / 20) % 2) * 200));
        BattleState s;
        s.cells.resize(100);
        s.mapCols = s.mapRows = 10;
        s.display.symCellW = {10, 35, 65};
        s.display.symCellH = {10, 35, 65};
        s.display.cellStepX = {9, 34, 64};
        s.display.cellStepY = {7, 27, 51};
        SetViewGeometry(c, QSize(300, 200), dpr);
        c.zoomCell = 130; // twice the composed size
        c.scroll = QPoint(203, 117);
        ShowMap(s, c, QImage());
        ASSERT_NEAR(s.display.viewScale, 2.0, 1e-6);
        EXPECT_EQ(c.view.size(), QSize(qRound(300 * dpr), qRound(200 * dpr)));
        EXPECT_EQ(c.scroll, QPoint(203, 117));
        const QImage whole = c.ground.scaled(qRound(640 * 2 * dpr), qRound(400 * 2 * dpr), Qt::IgnoreAspectRatio,
                                             Qt::SmoothTransformation);
        int far = 0;
        for (int y = 4; y < c.view.height() - 4; y += 7)
            for (int x = 4; x < c.view.width() - 4; x += 7) {
                const QRgb a = c.view.pixel(x, y);
                const QRgb w = whole.pixel(x + qRound(203 * dpr), y + qRound(117 * dpr));
                far += std::abs(qRed(a) - qRed(w)) > 24 || std::abs(qBlue(a) - qBlue(w)) > 24;
            }
        EXPECT_EQ(far, 0) << "dpr " << dpr;
    }
}

} // namespace
} // namespace cb::test
