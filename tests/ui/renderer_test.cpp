// The map picture: where cells go, how the mouse finds them again, the layers
// and badges of the composition, the panel texts, animations and sounds.

#include "../core/fixtures.h"

#include "game/scenario_setup.h"
#include "ui/animation.h"
#include "ui/hover_text.h"
#include "ui/map_geometry.h"
#include "ui/map_renderer.h"
#include "ui/sound_player.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace cb::test {
namespace {

// Each terrain symbol index gets its own colour, so a pixel read back from the map tells which
// symbol covered it. Index 0 gives (20, 90, 40), and for indices below 200 the red channel alone
// tells them apart.
QColor TerrainColor(int sym) { return QColor(20 + sym % 200, 90, 40 + sym / 4); }
// Unit symbols are told apart by the green channel, which rises 4 per index: index 1 gives (200,
// 34, 160), the colour the unit test expects.
QColor UnitColor(int sym) { return QColor(200, 30 + sym * 4, 160); }

// Pictures for the test sets: every symbol a solid block of its own colour.
SymbolImages MakeImages(const BattleState& b)
{
    // Builds one terrain sheet and one unit sheet for each of the three values of z that
    // SymbolRect takes, and fills each symbol's rectangle with its colour.
    SymbolImages img;
    for (int z = 0; z < 3; ++z) {
        QImage t(16 * 65, 12 * 65, QImage::Format_RGB32);
        // The sheet starts black, so whatever no symbol covers stays black, and MaskBlack later
        // turns that into the transparency the tests read as alpha 0.
        t.fill(Qt::black);
        QPainter pt(&t);
        for (int i = 0; i < b.terrainSet.symCount(); ++i)
            pt.fillRect(SymbolRect(b.terrainSet.symbols[i], z), TerrainColor(i));
        // The painter is ended before the image is handed to MaskBlack, so every fill has landed
        // first.
        pt.end();
        img.terrain[z] = MaskBlack(t);
        QImage u(40 * 60, 60, QImage::Format_RGB32);
        u.fill(Qt::black);
        QPainter pu(&u);
        for (int i = 0; i < b.unitSet.symCount(); ++i)
            pu.fillRect(SymbolRect(b.unitSet.symbols[i], z), UnitColor(i));
        pu.end();
        img.unit[z] = MaskBlack(u);
    }
    return img;
}

// DeriveSymbolGeometry has to run on the new battle before MakeImages or DrawMap use the symbol
// rectangles. The defaults give the 9-row, 16-column map of grid type 2 that most tests use.
BattleState Battle(int rows = 9, int cols = 16, int grid = 2)
{
    BattleState b = MakeTestBattle(rows, cols, grid);
    DeriveSymbolGeometry(b);
    return b;
}

// Where a cell's box lands in the composed map, raised by its elevation.
QPoint Box(const BattleState&, const MapCanvas& c, int cell, int elevation)
{
    // Each elevation level lifts the box 8 pixels. Level 1 is 8 up and level 3 is 24 up, as
    // TerrainIsDrawnAtItsElevation checks against CellToPixel.
    return QPoint(c.cellX[cell], c.cellY[cell] - 8 * elevation);
}

// In grid 2 a row holds 16 cells, so cell 16 opens row 1. That row is shifted 32 to the right and
// 51 down, and cell 35 is row 2's fourth cell at (3 * 64, 2 * 51).
TEST(MapGeometry, CellOriginsInEveryGridType)
{
    struct Case {
        int grid, cell, x, y;
    } cases[] = {
        {2, 0, 0, 0}, {2, 1, 64, 0}, {2, 16, 32, 51}, {2, 17, 96, 51}, {2, 35, 192, 102},
        {1, 0, 0, 0}, {1, 1, 51, 31}, {1, 17, 51, 94},  {1, 18, 102, 63},
        {3, 0, 0, 0}, {3, 17, 65, 65},
    };
    for (const Case& k : cases) {
        BattleState b = Battle(9, 16, k.grid);
        b.display.elevationDisplay = false;
        const PixelPos p = CellToPixel(b, k.cell);
        EXPECT_EQ(p.x, k.x) << "grid " << k.grid << " cell " << k.cell;
        EXPECT_EQ(p.y, k.y) << "grid " << k.grid << " cell " << k.cell;
        b.display.elevationDisplay = true;
        // Turning on the elevation display moves every cell's origin 10 pixels down and leaves x
        // alone.
        EXPECT_EQ(CellToPixel(b, k.cell).y, k.y + 10);
    }
    BattleState b = Battle();
    // The width is sixteen 64-pixel columns plus the 32-pixel shift of the odd rows, which gives
    // 1056. The height is 9 * 51 + 14.28, cut to 473 by the cast.
    EXPECT_EQ(MapBitmapSize(b).w, 16 * 64 + 32);
    EXPECT_EQ(MapBitmapSize(b).h, static_cast<int>(9 * 51 + 0.28 * 51));
}

TEST(MapGeometry, PixelToCellFollowsTheHexRows)
{
    BattleState b = Battle();
    b.display.viewCellW = b.display.viewCellH = 65; // sx 64, sy 51
    // The same cases run with the map drawn at offset (100, 50), so PixelToCell has to take the
    // offset off before it finds the row and column.
    for (int off : {0, 100}) {
        b.display.mapOffsetX = off;
        b.display.mapOffsetY = off / 2;
        struct Case {
            int x, y, cell;
        } cases[] = {
            {10, 10, 0},
            {64 * 3 + 10, 51 * 2 + 10, 2 * 16 + 3},
            {20, 51 + 10, -1},               // left half of an odd row's indentation
            {33 + 64 * 2, 51 + 5, 16 + 2},   // odd row, shifted half a cell
            {10, -5, 0},                     // just above the map: row 0
            {-5, 10, 0},                     // just left of the map: column 0
            {64 * 16 + 1, 10, -1},           // past the last column
            {10, 51 * 9 + 1, -1},            // past the last row
        };
        // Each case point is moved by the same offset as the map, so the expected cell does not
        // change with it.
        for (const Case& k : cases)
            EXPECT_EQ(PixelToCell(b, k.x + off, k.y + off / 2), k.cell) << k.x << "," << k.y << " offset " << off;
    }
    // With a view cell size of zero, no point maps to a cell.
    b.display.viewCellW = b.display.viewCellH = 0;
    EXPECT_EQ(PixelToCell(b, 10, 10), -1);
}

// Every row fits this rule: the map's 65-pixel cell is scaled by the tighter of the two fits, then
// floored to a multiple of 5 between 5 and 100. For 800x400 the fits are 800/1056 * 65 ≈ 49.2 and
// 400/473 * 65 ≈ 55, so the result is 45.
TEST(MapGeometry, ScreenCellSizeIsAMultipleOfFiveAndAtMostAHundred)
{
    BattleState b = Battle();
    const PixelSize map = MapBitmapSize(b); // 1056 x 473
    struct Case {
        int w, h, cell;
    } cases[] = {{1920, 1080, 100}, {800, 400, 45}, {1056, 473, 65}, {1000, 600, 60}, {10, 10, 5}};
    for (const Case& k : cases) {
        const ViewScale v = ComputeViewScale(b, k.w, k.h, map);
        EXPECT_EQ(v.cellSize, k.cell) << k.w << "x" << k.h;
        // The scale is the chosen cell size over the 65-pixel symbol cell, so the map's own size
        // gives exactly 1.0.
        EXPECT_FLOAT_EQ(v.scale, k.cell / 65.0f);
    }
}

// Every test gets a fresh default battle, its coloured symbol images and an empty canvas, so the
// tests share no painted state.
struct RendererTest : testing::Test {
    BattleState b = Battle();
    SymbolImages img = MakeImages(b);
    MapCanvas c;

    // Reads a pixel of the composed map, not of the scaled view.
    QColor At(QPoint p) { return c.map.pixelColor(p); }
};

TEST_F(RendererTest, TerrainIsDrawnAtItsElevation)
{
    Paint(b, Cell(b, 0, 5), kTransition); // level 0: not drawn at all
    Paint(b, Cell(b, 2, 4), kHill3);      // level 3: raised 24 pixels
    ASSERT_TRUE(DrawMap(b, c, img));
    // Level 1 everywhere else: 10 down, 8 up.
    EXPECT_EQ(At(QPoint(20, 1)).alpha(), 0);
    // Row 0's origin sits at y 10 with elevation shown. Lifted one level by 8 it starts at y 2, so
    // y 1 above it is still transparent and y 2 shows clear ground.
    EXPECT_EQ(At(QPoint(20, 2)), TerrainColor(kClear));
    const int flat = Cell(b, 0, 5);
    EXPECT_EQ(At(Box(b, c, flat, 0) + QPoint(20, 6)).alpha(), 0);
    const int hill = Cell(b, 2, 4);
    EXPECT_EQ(At(Box(b, c, hill, 3) + QPoint(20, 5)), TerrainColor(kHill3));
    // The box was found by subtracting three levels, and this ties that position to CellToPixel's
    // unraised origin.
    EXPECT_EQ(Box(b, c, hill, 3).y(), CellToPixel(b, hill).y - 24);
}

TEST_F(RendererTest, OverlaysDebrisAndMarkersLieOverTheGround)
{
    const int woods = Cell(b, 1, 2), debris = Cell(b, 3, 3), sel = Cell(b, 5, 6);
    Paint(b, woods, kWoods, 1);
    b.cells[Cell(b, 1, 3)].terrain[1] = 5000; // beyond the set: ignored
    // A debris symbol is drawn as terrain symbol 20 over the ground, so the debris cell shows
    // TerrainColor(20).
    b.cells[debris].debrisSym = 20;
    b.selHex = sel;
    // With the grid off the outline symbol does not cover the sampled point. The second draw turns
    // the grid on and finds the outline colour there instead of the woods.
    b.display.showGrid = false;
    ASSERT_TRUE(DrawMap(b, c, img));
    EXPECT_EQ(At(Box(b, c, woods, 1) + QPoint(20, 20)), TerrainColor(kWoods));
    // The out-of-range overlay leaves the cell with nothing but its clear ground.
    EXPECT_EQ(At(Box(b, c, Cell(b, 1, 3), 1) + QPoint(20, 20)), TerrainColor(kClear));
    EXPECT_EQ(At(Box(b, c, debris, 1) + QPoint(20, 20)), TerrainColor(20));
    EXPECT_EQ(At(Box(b, c, sel, 1) + QPoint(20, 20)), TerrainColor(kSelectedCellSym));
    b.display.showGrid = true;
    ASSERT_TRUE(DrawMap(b, c, img));
    EXPECT_EQ(At(Box(b, c, woods, 1) + QPoint(20, 20)), TerrainColor(kGridOutlineSym));
}

TEST_F(RendererTest, UnitsAreDrawnCentredWithTheirBadge)
{
    b.activeSide = 1;
    b.cmndPtsLeft = 3;
    const int cell = Cell(b, 4, 4);
    const int u = AddUnit(b, 1, Infantry, cell); // symbol 0; side 1 is the lower side: drawn with 0 + 1
    b.display.showGrid = false;
    ASSERT_TRUE(DrawMap(b, c, img));
    const QPoint box = Box(b, c, cell, 1);
    // This point lies inside the centred unit symbol, whose colour shows the shifted index 1.
    EXPECT_EQ(At(box + QPoint(2 + 30, 2 + 10)), UnitColor(1));
    // The lower side's badge sits at the right of the box; green: ready to act.
    EXPECT_EQ(At(box + QPoint(65 - 16 - 4 + 2, 44 + 8)), QColor(0, 128, 0));
    // Only the status changes, and the badge at the same pixel turns from green to yellow.
    b.units[u].status = Disordered;
    ASSERT_TRUE(DrawMap(b, c, img));
    EXPECT_EQ(At(box + QPoint(65 - 16 - 4 + 2, 44 + 8)), QColor(255, 255, 0));
    // Selected, with the frame and the outline over it: the badge stays on top.
    b.opMode = "GAME";
    b.selUnit = u;
    b.selHex = cell;
    ASSERT_TRUE(DrawMap(b, c, img));
    EXPECT_EQ(At(box + QPoint(65 - 16 - 4 + 2, 44 + 8)), QColor(255, 255, 0));
    b.selUnit = -1;
    b.selHex = -1;
    // With units hidden, the same place in the box shows the clear ground under the unit.
    b.display.showUnits = false;
    ASSERT_TRUE(DrawMap(b, c, img));
    EXPECT_EQ(At(box + QPoint(32, 12)), TerrainColor(kClear));
}

// The text is the quarters of men left, rounded to the nearest, with strength 20 unless the last
// field says otherwise. For 3 losses, 17/20 * 4 = 3.4 gives "3". For a unit of 15 with 10 losses,
// 5/15 * 4 ≈ 1.33 gives "1".
TEST_F(RendererTest, BadgeTextAndColourFollowTheUnitsState)
{
    b.activeSide = 1;
    b.cmndPtsLeft = 2;
    const QColor blue(25, 50, 125), red(115, 20, 20), green(0, 128, 0), grey(128, 128, 128);
    struct Case {
        const char* what;
        int side, losses, ammo, apLeft, status, cmnd;
        const char* mode;
        int startsDisordered;
        const char* text;
        QColor fill, ink;
        int strength = 20;
    } cases[] = {
        {"ready to act", 1, 0, 3, 1, Ready, 2, "GAME", 0, "4", green, Qt::white},
        {"no ammunition", 1, 5, 0, 1, Ready, 2, "GAME", 0, "3", Qt::black, Qt::white},
        {"no action points", 1, 10, 3, 0, Ready, 2, "GAME", 0, "2", grey, Qt::white},
        {"no command points", 1, 15, 3, 1, Ready, 0, "GAME", 0, "1", grey, Qt::white},
        // Quarters of the men the unit began with, to the nearest: a small
        // company reads whole until it takes losses; "X" only with no men left.
        {"odd losses", 1, 3, 3, 1, Ready, 2, "GAME", 0, "3", green, Qt::white},
        {"small unit, whole", 1, 0, 3, 1, Ready, 2, "GAME", 0, "4", green, Qt::white, 5},
        {"half-size unit, one step lost", 1, 5, 3, 1, Ready, 2, "GAME", 0, "2", green, Qt::white, 10},
        {"three-quarter unit, one step lost", 1, 5, 3, 1, Ready, 2, "GAME", 0, "3", green, Qt::white, 15},
        {"three-quarter unit, two steps lost", 1, 10, 3, 1, Ready, 2, "GAME", 0, "1", green, Qt::white, 15},
        {"no men left", 1, 20, 3, 1, Ready, 2, "GAME", 0, "X", Qt::black, Qt::white},
        {"routed", 1, 0, 3, 1, Routed, 2, "GAME", 0, "4", QColor(255, 0, 0), Qt::white},
        {"disordered", 2, 0, 3, 1, Disordered, 2, "GAME", 0, "4", QColor(255, 255, 0), Qt::black},
        {"enemy side", 2, 0, 3, 1, Ready, 2, "GAME", 0, "4", red, Qt::white},
        {"builder", 1, 0, 0, 0, Ready, 2, "EDIT", 0, "4", blue, Qt::white},
        {"builder, starts disordered", 2, 0, 3, 1, Ready, 2, "EDIT", 1, "4", QColor(255, 255, 0), Qt::black},
    };
    for (const Case& k : cases) {
        // Each case starts from a default unit, so no field set by an earlier case carries over.
        unit_struct u;
        u.side = k.side;
        u.strength = k.strength;
        u.losses = k.losses;
        u.ammo = k.ammo;
        u.actionPointsLeft = k.apLeft;
        u.status = k.status;
        u.startsDisordered = k.startsDisordered;
        // Command points and mode belong to the battle, not the unit, so every case sets both
        // again.
        b.cmndPtsLeft = k.cmnd;
        b.opMode = k.mode;
        const Badge bd = StrengthBadge(b, u);
        EXPECT_EQ(bd.text.toStdString(), k.text) << k.what;
        EXPECT_EQ(bd.fill, k.fill) << k.what;
        EXPECT_EQ(bd.textColor, k.ink) << k.what;
    }
}

TEST_F(RendererTest, SelectedUnitShowsItsReachAndTargets)
{
    b.activeSide = 1;
    b.computerSide = 2;
    const int u = AddUnit(b, 1, Infantry, Cell(b, 6, 6));
    const int reach = Cell(b, 5, 6), both = Cell(b, 5, 7), cc = Cell(b, 6, 7), fire = Cell(b, 3, 6);
    b.selUnit = u;
    b.cells[reach].reachable = 1;
    // A cell that is both a fire and a close-combat target gets its own combined symbol, not
    // either of the single ones.
    b.cells[both].rngTarget = b.cells[both].ccTarget = 1;
    b.cells[cc].ccTarget = 1;
    b.cells[fire].rngTarget = 1;
    b.display.showGrid = false;
    ASSERT_TRUE(DrawMap(b, c, img));
    auto colourAt = [&](int cell) { return At(Box(b, c, cell, 1) + QPoint(20, 20)); };
    EXPECT_EQ(colourAt(reach), TerrainColor(kReachableSym));
    EXPECT_EQ(colourAt(both), TerrainColor(kBothTargetsSym));
    EXPECT_EQ(colourAt(cc), TerrainColor(kCloseCombatTargetSym));
    EXPECT_EQ(colourAt(fire), TerrainColor(kFireTargetSym));
    EXPECT_EQ(colourAt(Cell(b, 6, 6)), TerrainColor(kSelectedUnitSym));
    // The computer's own fire targets and reach stay hidden while it moves,
    // also before and after its orders (the segment message, the countdown).
    b.activeSide = 2;
    // The targets stay hidden whether or not computerActing is set, as long as the active side is
    // the computer's.
    for (bool acting : {true, false}) {
        b.computerActing = acting;
        ASSERT_TRUE(DrawMap(b, c, img));
        EXPECT_EQ(colourAt(fire), TerrainColor(kClear)) << acting;
        EXPECT_EQ(colourAt(reach), TerrainColor(kClear)) << acting;
    }
    // Once the battle is over nothing is offered, to either side.
    b.activeSide = 1;
    b.computerActing = false;
    // Only the game status changes here: the human side is active again, and the computer is not
    // acting.
    b.gameStatus = GameStatus::Over;
    ASSERT_TRUE(DrawMap(b, c, img));
    for (int cell : {reach, both, cc, fire})
        EXPECT_EQ(colourAt(cell), TerrainColor(kClear)) << cell;
    // The selected unit's own mark still shows once the battle is over.
    EXPECT_EQ(colourAt(Cell(b, 6, 6)), TerrainColor(kSelectedUnitSym));
}

TEST_F(RendererTest, ShowMapScalesOntoTheParchmentAndStartPictureWithoutBattle)
{
    ASSERT_TRUE(DrawMap(b, c, img));
    QImage parchment(50, 50, QImage::Format_RGB32);
    parchment.fill(QColor(230, 210, 160));
    // At ratio 2 the view image is twice the logical size in each direction: 2400x1400 for
    // 1200x700.
    SetViewGeometry(c, QSize(1200, 700), 2.0); // a high-density screen
    ShowMap(b, c, parchment);
    EXPECT_EQ(b.display.viewCellW % 5, 0);
    EXPECT_EQ(c.view.size(), QSize(2400, 1400));
    EXPECT_EQ(c.scaled.devicePixelRatio(), 2.0);
    // The parchment shows in the margin; a cell's middle shows its ground.
    EXPECT_EQ(c.view.pixelColor(2, 2), QColor(230, 210, 160));
    // PixelToCell reads both view cell sizes, and this sets the height to the width before the
    // lookup.
    b.display.viewCellH = b.display.viewCellW;
    const int cell = Cell(b, 2, 2);
    const PixelPos p = CellToPixel(b, cell);
    const float s = b.display.viewScale;
    // The middle of the cell is its origin plus 32 each way, raised 8 for level 1, scaled by
    // viewScale and moved by the map offset. That gives a logical point, which is doubled below to
    // read device pixels.
    const QPoint mid(b.display.mapOffsetX + static_cast<int>((p.x + 32) * s),
                     b.display.mapOffsetY + static_cast<int>((p.y - 8 + 32) * s));
    EXPECT_EQ(PixelToCell(b, mid.x(), mid.y()), cell);
    EXPECT_EQ(c.view.pixelColor(mid * 2), TerrainColor(kClear));

    QImage splash(40, 20, QImage::Format_RGB32);
    splash.fill(Qt::red);
    ShowStartPicture(c, splash);
    // The view lets go of the map and shows the picture stretched over it.
    EXPECT_TRUE(c.view.isNull());
    // The start picture is painted into an image at ratio 2. Red at both (100, 100) and (2300,
    // 1300) shows it is stretched over the whole view.
    QImage shown(c.viewSize * 2, QImage::Format_ARGB32_Premultiplied);
    shown.setDevicePixelRatio(2.0);
    {
        QPainter p(&shown);
        PaintStartPicture(p, c.viewSize, c.startPicture);
    }
    EXPECT_EQ(shown.pixelColor(100, 100), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(2300, 1300), QColor(Qt::red));
    // With no cells left, DrawMap reports failure rather than composing a map.
    b.cells.clear();
    EXPECT_FALSE(DrawMap(b, c, img));
}

// A battle with units, woods, hills, a selected unit with its reach and a
// name on the map: something of every kind the view draws.
struct ViewTest : RendererTest {
    QImage parchment{64, 64, QImage::Format_RGB32};
    const RenderOptions opt{0, false};
    ViewTest()
    {
        parchment.fill(QColor(222, 204, 160));
        // Woods go on every seventh cell and a level-2 hill on every eleventh, so cells at
        // multiples of 77 get both.
        for (int cell = 0; cell < b.cells.size(); cell += 7)
            Paint(b, cell, kWoods, 1);
        for (int cell = 0; cell < b.cells.size(); cell += 11)
            Paint(b, cell, kHill2);
        // Six units of side 1 and six of side 2 are placed in two lines, with the second Cell
        // argument 1, 3, 5 … 11.
        for (int i = 0; i < 12; ++i)
            AddUnit(b, i < 6 ? 1 : 2, Infantry, Cell(b, i < 6 ? 7 : 1, 2 * (i % 6) + 1));
        b.opMode = "GAME";
        b.activeSide = 1;
        b.cmndPtsLeft = 3;
        b.selUnit = 0;
        b.selHex = b.units[0].hex;
        // Every third cell is marked reachable for the selected unit 0, so the reach layer covers
        // much of the map.
        for (int cell = 0; cell < b.cells.size(); cell += 3)
            b.cells[cell].reachable = 1;
        b.cells[Cell(b, 1, 1)].rngTarget = 1;
        // An objective, named, on an empty cell.
        VPts_struct o;
        o.hex = Cell(b, 4, 8);
        o.name = "Meeting House";
        o.symbol = kTown;
        o.points = 20;
        b.vpts.push_back(o);
        // vptIdx ties the cell to objective 0, the one just pushed.
        b.cells[o.hex].vptIdx = 0;
    }
    // Composes the map with the fixture's options, then shows it on the parchment and hands the
    // symbol images to ShowMap as well.
    void Show()
    {
        ASSERT_TRUE(DrawMap(b, c, img, opt));
        ShowMap(b, c, parchment, nullptr, &img);
    }
};

// The view at device pixels looks as the whole composed map resampled onto
// the parchment: the ground is that very picture, and the units and markers,
// drawn from symbols resampled alone, differ only along their edges.
TEST_F(ViewTest, LooksLikeTheWholeMapResampled)
{
    for (qreal dpr : {1.0, 2.0}) {
        SetViewGeometry(c, QSize(1200, 700), dpr);
        ASSERT_TRUE(DrawMap(b, c, img, RenderOptions{0, true}));
        ShowMap(b, c, parchment, nullptr, &img);
        // The expected picture is the cached parchment with the whole composed map resampled
        // smoothly to the scaled size at the map offset.
        QImage whole = c.parchmentCache.copy();
        {
            QPainter p(&whole);
            QImage scaled = c.map.scaled(c.scaled.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            scaled.setDevicePixelRatio(dpr);
            p.drawImage(QPoint(b.display.mapOffsetX, b.display.mapOffsetY), scaled);
        }
        ASSERT_EQ(whole.size(), c.view.size());
        const QImage v = c.view.convertToFormat(QImage::Format_RGB32);
        whole = whole.convertToFormat(QImage::Format_RGB32);
        long far = 0;
        for (int y = 0; y < v.height(); ++y) {
            const QRgb* a = reinterpret_cast<const QRgb*>(v.constScanLine(y));
            const QRgb* e = reinterpret_cast<const QRgb*>(whole.constScanLine(y));
            for (int x = 0; x < v.width(); ++x) {
                // d is the largest difference over the three channels, and a pixel counts as far
                // off when it exceeds 64.
                const int d = std::max({std::abs(qRed(a[x]) - qRed(e[x])), std::abs(qGreen(a[x]) - qGreen(e[x])),
                                        std::abs(qBlue(a[x]) - qBlue(e[x]))});
                far += d > 64;
            }
        }
        // At most one pixel in a hundred may be far off: under 8400 for 1200x700 at ratio 1.
        EXPECT_LT(far, static_cast<long>(v.width()) * v.height() / 100) << "ratio " << dpr;
    }
}

// A redraw paints only where something came, went or changed, and leaves the
// same picture as painting the whole view again.
TEST_F(ViewTest, RedrawPaintsOnlyWhatChanged)
{
    for (qreal dpr : {1.0, 2.0}) {
        SetViewGeometry(c, QSize(1200, 700), dpr);
        Show();
        // The first show after SetViewGeometry repaints the whole view, in logical coordinates
        // even at ratio 2.
        EXPECT_EQ(c.changed, QRegion(0, 0, 1200, 700));
        Show();
        // A second show with nothing changed paints nothing.
        EXPECT_TRUE(c.changed.isEmpty()) << "nothing changed";

        // The selected unit moves one cell; a target mark goes.
        const int from = b.units[0].hex, to = Cell(b, 6, 1);
        b.cells[from].unit = -1;
        b.cells[to].unit = 0;
        b.units[0].hex = to;
        b.selHex = to;
        b.cells[Cell(b, 1, 1)].rngTarget = 0;
        // The objective changes hands.
        b.vpts[0].holder = 2;
        Show();
        const QImage step = c.view.copy();
        const QRect changed = c.changed.boundingRect();
        // The middle of each cell that changed, the target's and the objective's included, must
        // lie in the changed region.
        for (int cell : {from, to, Cell(b, 1, 1), Cell(b, 4, 8)}) {
            const PixelRect r = CellViewBox(b, cell);
            EXPECT_TRUE(c.changed.contains(QPoint(r.x + r.w / 2, r.y + r.h / 2))) << cell;
        }
        // The changes stay a few small rectangles and leave the far corner alone, and their
        // bounding box is smaller than the view.
        EXPECT_LT(c.changed.rectCount(), 12);
        EXPECT_FALSE(c.changed.contains(QPoint(1100, 600)));
        EXPECT_LT(changed.width() * changed.height(), 1200 * 700);

        // After InvalidateMapView the next show repaints all of it, and that full repaint must
        // match the step-by-step picture exactly.
        InvalidateMapView(c, false);
        Show();
        EXPECT_EQ(c.view, step) << "ratio " << dpr;
        // New ground (an edited cell) comes in the same way.
        Paint(b, Cell(b, 4, 4), kWoods, 1);
        Show();
        const QImage edited = c.view.copy();
        InvalidateMapView(c, true);
        Show();
        EXPECT_EQ(c.view, edited) << "ratio " << dpr;
        // Put the unit back for the next ratio.
        b.cells[to].unit = -1;
        b.cells[from].unit = 0;
        b.units[0].hex = from;
        b.selHex = from;
        b.cells[Cell(b, 1, 1)].rngTarget = 1;
        b.vpts[0].holder = 0;
    }
}

// Animation frames go over the view as shown; the map under them is kept, so
// the redraw after the last frame shows it again without the smoke.
TEST_F(ViewTest, AnimationFramesLeaveTheMapBeneathAlone)
{
    SetViewGeometry(c, QSize(1200, 700), 1.0);
    Show();
    const QImage before = c.view.copy();
    SystemImages sys;
    for (int t = 0; t < kAnimTypes; ++t) {
        // Every animation sheet is filled with white, so any frame drawn shows up against the map.
        sys.animSheets[t] = QImage(8 * 10, 8 * 10, QImage::Format_ARGB32_Premultiplied);
        sys.animSheets[t].fill(QColor(255, 255, 255));
    }
    AnimationClass a;
    QueueAnimation(a, 1, Cell(b, 4, 4));
    int frames = 0;
    // At most three frames are shown, each passed to ShowMap as a picture over the map.
    while (AnimationTick(b, a, c, sys) && frames < 3) {
        ShowMap(b, c, parchment, &a.picture);
        ++frames;
    }
    EXPECT_NE(c.view, before);
    // A plain show after the frames repaints the whole view and gives back the picture from before
    // them.
    Show();
    EXPECT_EQ(c.view, before);
    EXPECT_EQ(c.changed, QRegion(0, 0, 1200, 700));
}

TEST(HoverText, TerrainLine)
{
    BattleState b = Battle(12, 16);
    b.opMode = "GAME";
    Paint(b, Cell(b, 9, 9), kClear);
    Paint(b, Cell(b, 0, 0), kTransition);
    Paint(b, Cell(b, 1, 2), kWater);
    Paint(b, Cell(b, 1, 2), kBridge, 1);
    Paint(b, Cell(b, 3, 3), kWorks, 1);
    Paint(b, Cell(b, 4, 4), kTown, 1);
    // Row and column are printed as two digits each, so cell (9, 9) reads 0909.
    EXPECT_EQ(TerrainLine(b, Cell(b, 9, 9)), "Loc: 0909 Type: Clear Mve: Nrm Elv: +5m Atk: -");
    // A transition cell has no type name and no movement entry, and its elevation reads "-".
    EXPECT_EQ(TerrainLine(b, Cell(b, 0, 0)), "Loc: 0000 Type: ? Elv: - Atk: -");
    // Water alone cannot be entered; a bridge over it can, as the rules move.
    Paint(b, Cell(b, 2, 2), kWater);
    // Only the first characters are compared, enough to cover the movement entry and not the rest.
    EXPECT_EQ(TerrainLine(b, Cell(b, 2, 2)).substr(0, 31), "Loc: 0202 Type: Water Mve: X El");
    EXPECT_EQ(TerrainLine(b, Cell(b, 1, 2)).substr(0, 33), "Loc: 0102 Type: Water Mve: Nrm El");
    EXPECT_NE(TerrainLine(b, Cell(b, 3, 3)).find(" Elv: +10m"), std::string::npos);
    EXPECT_EQ(TerrainLine(b, Cell(b, 4, 4)).find(" Atk: -"), std::string::npos);
    b.selHex = Cell(b, 9, 7);
    // With a cell selected, the line ends with its distance to the hovered cell: 2 here.
    EXPECT_EQ(TerrainLine(b, Cell(b, 9, 9)), "Loc: 0909 Type: Clear Mve: Nrm Elv: +5m Atk: - Dst: 2");
    b.opMode = "EDIT";
    b.selHex = -1;
    b.mapTexts.resize(1);
    b.mapTexts[0].text = "Ford";
    b.cells[Cell(b, 1, 2)].mapText = 0;
    // In EDIT mode the line adds the cell's map text and then each terrain layer with a number in
    // brackets.
    EXPECT_EQ(TerrainLine(b, Cell(b, 1, 2)),
              "Loc: 0102 Type: Water Mve: Nrm Elv: +5m Atk: - Txt: Ford Water  (5) Bridge  (15) ");
    // TwoDigits pads values below 10 with a zero and leaves 100 at three digits.
    for (auto [n, text] : {std::pair{0, "00"}, std::pair{8, "08"}, std::pair{9, "09"}, std::pair{10, "10"}, std::pair{99, "99"},
                           std::pair{100, "100"}})
        EXPECT_EQ(TwoDigits(n), text) << n;
}

TEST(HoverText, UnitPanelAndInformationLine)
{
    BattleState b = Battle();
    b.opMode = "GAME";
    const int u = AddUnit(b, 1, Infantry, Cell(b, 4, 4));
    const int e = AddUnit(b, 2, Infantry, Cell(b, 4, 5));
    // With nothing selected, the panel shows the unit on the hovered cell, and -1 for an empty
    // one.
    EXPECT_EQ(UnitPanelUnit(b, Cell(b, 0, 0)), -1);
    EXPECT_EQ(UnitPanelUnit(b, Cell(b, 4, 5)), e);
    b.selUnit = u;
    // A selected unit takes the panel from any hovered cell, even the -1 of no cell.
    EXPECT_EQ(UnitPanelUnit(b, Cell(b, 0, 0)), u);
    EXPECT_EQ(UnitPanelUnit(b, -1), u);

    b.units[u].ammo = 3;
    EXPECT_EQ(UnitPanelTexts(b, u).status, "CLS: Vet STS: RDY  Men: 100%  Ammo: High");
    // One name per level, the log's included ("is LOW on Ammo!" at one shot left).
    const char* const ammoNames[] = {"Out", "Low", "Medium", "High", "High"};
    for (int a = 0; a <= 4; ++a)
        EXPECT_EQ(AmmoText(a), ammoNames[a]) << a;
    EXPECT_EQ(UnitPanelTexts(b, u).side, "Continental Army");
    struct Case {
        int status, ooc, losses, isLeader, rating, cls;
        const char* name;
        const char* sts;
    } cases[] = {
        {Routed, 1, 0, 0, 0, 1, "Blue 0", "CLS: Vet STS: ROUT  Men: 100%"},
        {Ready, 1, 5, 0, 0, 0, "Blue 0", "CLS: Mil STS: XCmnd  Men: 75%"},
        {Disordered, 0, 10, 1, 2, 2, "Blue 0 Ldr: +2", "CLS: Crk STS: XORD  Men: 50%"},
        {OutOfPlay, 0, 20, 1, 0, 7, "Blue 0 Ldr: 0", "CLS: ? STS: BRKN  Men: 0%"},
        {Ready, 0, 0, 1, -1, 1, "Blue 0 Ldr: -1", "CLS: Vet STS: RDY  Men: 100%"},
    };
    for (const Case& k : cases) {
        unit_struct& x = b.units[u];
        x.status = k.status;
        x.outOfCommand = k.ooc;
        x.losses = k.losses;
        x.isLeader = k.isLeader;
        x.ldrRating = k.rating;
        x.unitClass = k.cls;
        const UnitPanelText t = UnitPanelTexts(b, u);
        EXPECT_EQ(t.name, k.name);
        // Men are the share of the 20 that remain, so 5 losses read 75%. Only the start of the
        // status text is compared.
        EXPECT_EQ(t.status.substr(0, std::string(k.sts).size()), k.sts);
    }

    // The unit is reset to defaults and put back on its cell, so none of the panel cases leak into
    // the hover-line checks.
    b.units[u] = unit_struct{};
    b.units[u].side = 1;
    b.units[u].hex = Cell(b, 4, 4);
    b.cells[Cell(b, 4, 5)].ccTarget = 1;
    EXPECT_EQ(HoverInfoLine(b, Cell(b, 4, 5)).value().substr(0, 13), "Close Combat ");
    b.cells[Cell(b, 4, 5)].rngTarget = 1;
    EXPECT_EQ(HoverInfoLine(b, Cell(b, 4, 5)).value(), "Ranged Fire/Close Combat");
    b.cells[Cell(b, 4, 5)].ccTarget = 0;
    EXPECT_EQ(HoverInfoLine(b, Cell(b, 4, 5)).value(), "Ranged Fire");
    // A cell that is no target still gives a value, an empty line. With no unit selected there is
    // no value at all.
    EXPECT_EQ(HoverInfoLine(b, Cell(b, 0, 0)).value(), "");
    b.selUnit = -1;
    EXPECT_FALSE(HoverInfoLine(b, Cell(b, 4, 5)).has_value());
}

TEST(Animation, FramesPlayOverTheMapAndTheQueueEmptiesOnce)
{
    BattleState b = Battle();
    MapCanvas c;
    SymbolImages img = MakeImages(b);
    ASSERT_TRUE(DrawMap(b, c, img));
    SetViewGeometry(c, QSize(1056, 473), 1.0);
    ShowMap(b, c, QImage());
    SystemImages sys;
    for (int t = 0; t < kAnimTypes; ++t) {
        sys.animSheets[t] = QImage(8 * 10, 8 * 10, QImage::Format_ARGB32_Premultiplied);
        sys.animSheets[t].fill(QColor(255, 255, 255));
    }
    AnimationClass a;
    // Type 7 is refused, and nothing is queued.
    EXPECT_FALSE(QueueAnimation(a, 7, 3));
    ASSERT_TRUE(QueueAnimation(a, 1, Cell(b, 2, 2))); // explosion: 36 frames
    int shown = 0;
    while (AnimationTick(b, a, c, sys))
        ++shown;
    // The tick that shows the last of the 36 frames returns false, so the loop counts 35. That
    // same tick empties the queue and asks for a redraw.
    EXPECT_EQ(shown, 35);
    EXPECT_TRUE(a.queue.empty());
    EXPECT_TRUE(b.display.redrawPending);

    b.display.redrawPending = false;
    // Both animations advance on the same ticks. After 36 ticks the explosion is done and one
    // entry is left, and the count ends at 63, one short of smoke's 64 as before.
    QueueAnimation(a, 0, Cell(b, 1, 1)); // smoke: 64 frames
    QueueAnimation(a, 1, Cell(b, 1, 2));
    shown = 0;
    while (AnimationTick(b, a, c, sys)) {
        ++shown;
        // No redraw is requested while any animation is still queued.
        EXPECT_FALSE(b.display.redrawPending);
        if (shown == 36) {
            EXPECT_EQ(a.queue.size(), 1u);
        }
    }
    EXPECT_EQ(shown, 63);
    EXPECT_TRUE(b.display.redrawPending);
}

TEST(Sound, TableAndSwitch)
{
    SoundPlayer s("/nonexistent/", false);
    EXPECT_EQ(SoundFiles(11).size(), 4u);
    EXPECT_TRUE(SoundFiles(5).empty());
    EXPECT_TRUE(SoundFiles(31).empty());
    // A request is recorded even though the folder does not exist.
    s.Play(65);
    EXPECT_EQ(s.lastRequested(), 65);
    // A refused request leaves lastRequested at the previous number.
    EXPECT_FALSE(s.Play(6));
    EXPECT_EQ(s.lastRequested(), 65);
    // With sound off, every number is refused and none is recorded.
    s.soundOn = false;
    for (int n : {0, 1, 10, 11, 20, 30, 50, 55, 60, 65, 5})
        EXPECT_FALSE(s.Play(n));
    EXPECT_EQ(s.lastRequested(), 65);
}

// The audio lives in a plug-in loaded by the first sound: the program folder's
// plug-in loads; a folder without it leaves the player silent, never failing.
TEST(Sound, PluginLoadedAtFirstSound)
{
    // The plug-in is looked for in the given folder list, and only once the first sound is played.
    SoundPlayer found(QStringLiteral(CB_GAME_DIR "/sounds/"), true, nullptr, {QStringLiteral(CB_GAME_DIR)});
    EXPECT_FALSE(found.pluginLoaded());
    found.Play(30);
    EXPECT_TRUE(found.pluginLoaded());
    EXPECT_EQ(found.lastRequested(), 30);

    // When the folder list lacks the plug-in, Play returns false and no audio is available, yet
    // the request is still recorded.
    SoundPlayer missing(QStringLiteral(CB_GAME_DIR "/sounds/"), true, nullptr, {"/nonexistent"});
    EXPECT_FALSE(missing.Play(30));
    EXPECT_FALSE(missing.pluginLoaded());
    EXPECT_FALSE(missing.audioAvailable());
    EXPECT_EQ(missing.lastRequested(), 30);
}

} // namespace
} // namespace cb::test
