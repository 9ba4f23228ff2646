// Copy, paste and mirror of a region of cells: every cell keeps its
// neighbours on every grid layout, pieces drawn along a direction turn with
// the mirror, and what stands on the cells goes with them.
#include "fixtures.h"

#include "editor/battle_check.h"
#include "editor/map_region.h"
#include "game/record_io.h"
#include "map/hexgrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

namespace cb::test {
namespace {

// Every cell carries its own mark in its top layer (a number past the
// terrain set, which nothing turns), so that one can see where it went.
constexpr int kMark = 1000;
void MarkCells(BattleState& b)
{
    for (int c = 0; c < b.cells.size(); ++c)
        b.cells[c].terrain[6] = kMark + c;
}
// Where the cell marked as `cell` lies now.
std::map<int, int> WhereMarksAre(const BattleState& b)
{
    std::map<int, int> at;
    for (int c = 0; c < b.cells.size(); ++c)
        at[b.cells[c].terrain[6] - kMark] = c;
    return at;
}

// The centre of a cell in half cells: x across, y down.
std::pair<int, int> Centre(const BattleState& b, int cell)
{
    const int row = cell / b.mapCols, col = cell % b.mapCols;
    const int grid = b.terrainSet.gridType;
    return {2 * col + (grid == 2 ? row % 2 : 0), 2 * row + (grid == 1 ? col % 2 : 0)};
}

TEST(MapRegion, PasteLandsOnTheSameStaggerAndKeepsNeighbours)
{
    struct Case {
        int grid;
        CellRect from;
        int row, col;         // clicked
        int landRow, landCol; // top left of the paste
    };
    const Case cases[] = {
        {2, {2, 1, 4, 3}, 5, 9, 5, 9},  // hex rows, same stagger: where clicked
        {2, {2, 1, 4, 3}, 4, 9, 5, 9},  // other stagger: one row lower
        {2, {2, 2, 4, 3}, 7, 9, 6, 9},  // ...or higher when lower runs off the map
        {1, {2, 1, 4, 3}, 4, 9, 4, 10}, // hex columns: one column right
        {1, {3, 1, 4, 3}, 4, 9, 4, 9},
        {3, {2, 1, 4, 3}, 4, 9, 4, 9},  // squares: anywhere
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "grid " << k.grid << " click " << k.row << "," << k.col);
        BattleState b = MakeTestBattle(9, 16, k.grid);
        b.opMode = "EDIT";
        MarkCells(b);
        const BattleState before = b;
        const RegionCopy copy = CopyRegion(b, k.from);
        ASSERT_EQ(copy.cols, 4);
        const CellRect land = PasteRect(b, copy, Cell(b, k.row, k.col));
        EXPECT_EQ(land.row, k.landRow);
        EXPECT_EQ(land.col, k.landCol);
        const RegionReport rep = PasteRegion(b, copy, Cell(b, k.row, k.col));
        EXPECT_EQ(rep.cells, 12);
        EXPECT_EQ(rep.shiftRows, k.landRow - k.row);
        EXPECT_EQ(rep.shiftCols, k.landCol - k.col);

        // Pasted cell of a copied one.
        auto to = [&](int cell) {
            return Cell(b, cell / 16 - k.from.row + land.row, cell % 16 - k.from.col + land.col);
        };
        int checked = 0;
        for (int cell : RectCells(before, k.from)) {
            EXPECT_EQ(b.cells[to(cell)].terrain, before.cells[cell].terrain);
            for (int dir = 1; dir <= 8; ++dir) {
                const int next = NeighbourInDir(before, dir, cell);
                const CellRect& f = k.from;
                if (next < 0 || next / 16 < f.row || next / 16 >= f.row + f.rows || next % 16 < f.col ||
                    next % 16 >= f.col + f.cols)
                    continue;
                EXPECT_EQ(NeighbourInDir(b, dir, to(cell)), to(next)) << "cell " << cell << " dir " << dir;
                ++checked;
            }
        }
        EXPECT_GT(checked, 12);
    }
}

TEST(MapRegion, MirrorIsTrueToTheGridAndUndoesItself)
{
    struct Case {
        int grid;
        MirrorAxis axis;
        CellRect r;
        int cells; // swapped, with those the stagger reaches past the selection
    };
    const Case cases[] = {
        {2, MirrorAxis::LeftRight, {2, 1, 4, 3}, 12 + 2}, // hex rows across: the odd rows reach one over
        {2, MirrorAxis::LeftRight, {0, 1, 4, 3}, 12 + 1}, // at the left edge the even row moves instead
        {2, MirrorAxis::TopBottom, {2, 1, 4, 3}, 12},     // along the stagger, odd count: in place
        {2, MirrorAxis::TopBottom, {2, 1, 4, 4}, 16 + 4}, // even count: one row more
        {1, MirrorAxis::TopBottom, {2, 1, 4, 3}, 12 + 2},
        {1, MirrorAxis::LeftRight, {2, 1, 5, 3}, 15},
        {1, MirrorAxis::LeftRight, {2, 1, 4, 3}, 12 + 3},
        {3, MirrorAxis::LeftRight, {2, 1, 4, 3}, 12},
        {3, MirrorAxis::TopBottom, {2, 1, 4, 4}, 16},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "grid " << k.grid << (k.axis == MirrorAxis::LeftRight ? " LR " : " TB ")
                                        << k.r.col << "," << k.r.row << " " << k.r.cols << "x" << k.r.rows);
        BattleState b = MakeTestBattle(9, 16, k.grid);
        b.opMode = "EDIT";
        MarkCells(b);
        const BattleState before = b;
        const std::vector<int> touched = MirrorCells(b, k.r, k.axis);
        const RegionReport rep = MirrorRegion(b, k.r, k.axis);
        ASSERT_TRUE(rep.refusal.empty()) << rep.refusal;
        EXPECT_EQ(rep.cells, k.cells);
        EXPECT_EQ(static_cast<int>(touched.size()), k.cells);
        EXPECT_EQ(rep.widened, k.cells > k.r.cols * k.r.rows);
        for (int cell : RectCells(b, k.r))
            EXPECT_TRUE(std::find(touched.begin(), touched.end(), cell) != touched.end()) << cell;

        // A true mirror: every moved cell's centre and its image lie on one
        // line, the same for all, and the rest of the map stays.
        const std::map<int, int> at = WhereMarksAre(b);
        std::optional<int> axisSum;
        for (const auto& [from, now] : at) {
            const auto [x0, y0] = Centre(b, from);
            const auto [x1, y1] = Centre(b, now);
            if (std::find(touched.begin(), touched.end(), from) == touched.end()) {
                EXPECT_EQ(now, from);
                continue;
            }
            const int sum = k.axis == MirrorAxis::LeftRight ? x0 + x1 : y0 + y1;
            EXPECT_EQ(k.axis == MirrorAxis::LeftRight ? y0 : x0, k.axis == MirrorAxis::LeftRight ? y1 : x1);
            if (!axisSum)
                axisSum = sum;
            EXPECT_EQ(sum, *axisSum) << "cell " << from << " went to " << now;
        }
        // Neighbours within the mirrored cells stay neighbours.
        auto moved = [&](int cell) { return std::find(touched.begin(), touched.end(), cell) != touched.end(); };
        for (const auto& [from, now] : at)
            for (int dir = 1; dir <= 8; ++dir) {
                const int next = NeighbourInDir(before, dir, from);
                if (next < 0 || !moved(from) || !moved(next))
                    continue;
                IntList around;
                NeighbourList(b, now, around);
                EXPECT_TRUE(std::find(around.begin(), around.end(), at.at(next)) != around.end())
                    << "cell " << from << " and " << next;
            }
        // Twice is nothing.
        MirrorRegion(b, k.r, k.axis);
        EXPECT_EQ(b.cells, before.cells);
    }
}

TEST(MapRegion, MirrorThatWouldLeaveTheMapIsRefusedWithTheReason)
{
    // Hex rows, the whole width: every other row would move one cell off the map.
    BattleState b = MakeTestBattle(9, 16, 2);
    b.opMode = "EDIT";
    MarkCells(b);
    const BattleState before = b;
    const RegionReport rep = MirrorRegion(b, CellRect{0, 0, 16, 9}, MirrorAxis::LeftRight);
    EXPECT_NE(rep.refusal.find("Select one column fewer"), std::string::npos) << rep.refusal;
    EXPECT_EQ(b.cells, before.cells);
    EXPECT_TRUE(MirrorCells(b, CellRect{0, 0, 16, 9}, MirrorAxis::LeftRight).empty());
    // One column fewer goes.
    EXPECT_TRUE(MirrorRegion(b, CellRect{0, 0, 15, 9}, MirrorAxis::LeftRight).refusal.empty());
    // Top to bottom, the whole height: in place where rows keep their
    // stagger (hex rows, nine of them) and on squares; hex columns would
    // move every other column off the map.
    for (int grid : {1, 2, 3}) {
        BattleState g = MakeTestBattle(9, 16, grid);
        const std::string refusal = MirrorRegion(g, CellRect{0, 0, 16, 9}, MirrorAxis::TopBottom).refusal;
        EXPECT_EQ(refusal.empty(), grid != 1) << grid << ": " << refusal;
        if (grid == 1) {
            EXPECT_NE(refusal.find("Select one row fewer"), std::string::npos);
        }
    }
}

// Roads along the six directions, ridges on the upper or lower edges,
// bridges across three axes, and works that face south only.
enum : int { kRoad = 40, kRidge16 = 46, kRidge34 = 47, kBridgeEW = 48, kBridgeNESW = 49, kBridgeNWSE = 50,
             kBreastwork = 51, kRedoubt = 52 };
void MakeDirectionalPieces(BattleState& b)
{
    const char* dirs[] = {"NE", "E", "SE", "SW", "W", "NW"};
    for (int d = 0; d < 6; ++d)
        SetSymbol(b, kRoad + d, std::string("03010") + char('1' + d) + " Road " + dirs[d], 0, 1, 0, 0);
    SetSymbol(b, kRidge16, "040101 Ridge 1-6", 1, 1, 0, 25);
    SetSymbol(b, kRidge34, "040102 Ridge 3-4", 1, 1, 0, 25);
    SetSymbol(b, kBridgeEW, "080101 Bridge E-W", 0, 1, 0, 0);
    SetSymbol(b, kBridgeNESW, "080102 Bridge NE-SW", 0, 1, 0, 0);
    SetSymbol(b, kBridgeNWSE, "080103 Bridge NW-SE", 0, 1, 0, 0);
    SetSymbol(b, kBreastwork, "021902 Works Breastwork S", 1, 2, 2, 20);
    SetSymbol(b, kRedoubt, "021901 Works Redoubt", 1, 2, 2, 20);
}

TEST(MapRegion, PiecesAlongADirectionTurnWithTheMirror)
{
    BattleState b = MakeTestBattle(9, 16, 2);
    MakeDirectionalPieces(b);
    const int NE = kRoad, E = kRoad + 1, SE = kRoad + 2, SW = kRoad + 3, W = kRoad + 4, NW = kRoad + 5;
    struct Case {
        int sym;
        int lr, tb; // mirrored left to right, top to bottom
    } cases[] = {
        {NE, NW, SE}, {E, W, E},   {SE, SW, NE}, {SW, SE, NW}, {W, E, W},   {NW, NE, SW},
        {kRidge16, kRidge16, kRidge34},          {kRidge34, kRidge34, kRidge16},
        {kBridgeEW, kBridgeEW, kBridgeEW},       {kBridgeNESW, kBridgeNWSE, kBridgeNWSE},
        {kRedoubt, kRedoubt, kRedoubt},          {kClear, kClear, kClear},
    };
    for (const Case& k : cases) {
        bool found = false;
        EXPECT_EQ(MirroredSymbol(b, k.sym, MirrorAxis::LeftRight, &found), k.lr) << k.sym;
        EXPECT_TRUE(found);
        EXPECT_EQ(MirroredSymbol(b, k.sym, MirrorAxis::TopBottom, &found), k.tb) << k.sym;
        EXPECT_TRUE(found);
    }
    // Works facing south have no piece facing north: kept, and said so.
    bool found = true;
    EXPECT_EQ(MirroredSymbol(b, kBreastwork, MirrorAxis::TopBottom, &found), kBreastwork);
    EXPECT_FALSE(found);
    EXPECT_EQ(MirroredSymbol(b, kBreastwork, MirrorAxis::LeftRight, &found), kBreastwork);
    EXPECT_TRUE(found);

    // On the map: a road from a cell to its north-east neighbour runs, after
    // the mirror, between the two images, to the north-west.
    b.opMode = "EDIT";
    const int a = Cell(b, 3, 4), ne = NeighbourInDir(b, 1, a);
    b.cells[a].terrain[1] = NE;
    b.cells[ne].terrain[1] = SW;
    b.cells[Cell(b, 2, 2)].terrain[2] = kBreastwork;
    const RegionReport rep = MirrorRegion(b, CellRect{2, 1, 5, 5}, MirrorAxis::TopBottom);
    ASSERT_TRUE(rep.refusal.empty());
    int roadSE = -1;
    for (int c = 0; c < b.cells.size(); ++c)
        if (b.cells[c].terrain[1] == SE)
            roadSE = c;
    ASSERT_GE(roadSE, 0);
    EXPECT_EQ(b.cells[NeighbourInDir(b, 3, roadSE)].terrain[1], NW);
    EXPECT_EQ(rep.kept, 1);
    EXPECT_NE(RegionReportText(rep, true).find("1 piece has no mirrored counterpart and was kept as drawn "
                                               "(Works Breastwork S)"),
              std::string::npos)
        << RegionReportText(rep, true);
}

TEST(MapRegion, WhatStandsOnTheCellsGoesWithThem)
{
    BattleState b = MakeTestBattle(9, 16, 2);
    b.opMode = "EDIT";
    const int leader = AddUnit(b, 1, Infantry, Cell(b, 1, 2));
    b.units[leader].isLeader = 1;
    b.units[leader].ldrRating = 3;
    AddUnit(b, 1, Artillery, Cell(b, 2, 3));
    b.units[1].arrivalTurn = 4;
    b.cells[Cell(b, 2, 3)].arrivalMark = b.markers.arrival[1];
    mapText_Class t;
    t.hex = Cell(b, 1, 3);
    t.text = "Mill";
    b.mapTexts.push_back(t);
    b.cells[t.hex].mapText = 0;
    b.vpts.push_back(VPts_struct{Cell(b, 2, 2), "Bridge", 15, 20});
    b.cells[Cell(b, 2, 2)].vptIdx = 0;

    const RegionCopy copy = CopyRegion(b, CellRect{2, 1, 2, 2});
    // A unit already stands where the leader would go.
    const int blocker = AddUnit(b, 2, Infantry, Cell(b, 5, 10));
    RegionReport rep = PasteRegion(b, copy, Cell(b, 5, 10));
    EXPECT_EQ(rep.units, 1);
    EXPECT_EQ(rep.unitsOccupied, 1);
    EXPECT_EQ(rep.texts, 1);
    EXPECT_EQ(rep.objectives, 1);
    ASSERT_EQ(b.units.size(), 4);
    const unit_struct& gun = b.units[3];
    EXPECT_EQ(gun.hex, Cell(b, 6, 11));
    EXPECT_EQ(gun.unitType, Artillery);
    EXPECT_EQ(gun.arrivalTurn, 4);
    EXPECT_EQ(b.cells[gun.hex].arrivalMark, b.markers.arrival[1]);
    EXPECT_EQ(b.cells[Cell(b, 5, 10)].unit, blocker);
    EXPECT_EQ(b.mapTexts[1].text, "Mill");
    EXPECT_EQ(b.mapTexts[1].hex, Cell(b, 5, 11));
    EXPECT_EQ(b.vpts[1].hex, Cell(b, 6, 10));
    EXPECT_EQ(b.vpts[1].points, 20);
    EXPECT_NE(RegionReportText(rep, false).find("1 unit was not pasted: a unit stands there already."),
              std::string::npos);

    // Mirrored: the unit, text and objective move with their cells.
    rep = MirrorRegion(b, CellRect{2, 1, 3, 3}, MirrorAxis::TopBottom);
    EXPECT_EQ(b.units[leader].hex, Cell(b, 3, 2));
    EXPECT_EQ(b.units[leader].isLeader, 1);
    EXPECT_EQ(b.mapTexts[0].hex, Cell(b, 3, 3));
    EXPECT_EQ(b.vpts[0].hex, Cell(b, 2, 2)); // the middle row stays
    for (const BattleProblem& p : CheckBattle(b))
        EXPECT_NE(p.kind, ProblemKind::UnitCellMismatch) << p.message;
    EXPECT_TRUE(UnitsAndCellsAgree(b));

    // At the map's corner the copy's cells past its edge are left out, and
    // the line says how many.
    rep = PasteRegion(b, copy, Cell(b, 8, 15));
    EXPECT_GT(rep.cellsOffMap, 0);
    EXPECT_EQ(rep.cells + rep.cellsOffMap, 4);
    EXPECT_NE(RegionReportText(rep, false).find(std::to_string(rep.cellsOffMap) + " cell"), std::string::npos)
        << RegionReportText(rep, false);
    EXPECT_NE(RegionReportText(rep, false).find("past the map's edge left out."), std::string::npos);

    // At the battle's unit limit a paste adds terrain and no unit, and says so.
    while (b.units.size() < kMaxUnits) {
        b.units.push_back(b.units[1]);
        b.units.back().hex = -1;
    }
    rep = PasteRegion(b, copy, Cell(b, 5, 4));
    EXPECT_EQ(rep.units, 0);
    EXPECT_EQ(rep.unitsOverLimit, 2);
    EXPECT_NE(RegionReportText(rep, false).find("a battle holds at most 2000 units"), std::string::npos);
}

} // namespace
} // namespace cb::test
