// The tables a computer game reads instead of working things out again: the
// terrain facts of symbols and cells, and each grid's neighbours and line
// lengths. Whatever the map holds, they must give the answers the map
// engine gives without them.

#include "ai/random_battle.h"
#include "fixtures.h"
#include "game/dice.h"
#include "games/balance.h"
#include "games/simulation.h"
#include "map/grid_memo.h"
#include "map/hexgrid.h"
#include "map/line_of_sight.h"
#include "map/movement.h"
#include "map/terrain_lookup.h"
#include "play/segment_flow.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

using namespace cb;
using namespace cb::test;

namespace {

// Everything the rules ask of the terrain of one cell and of the steps into it.
std::vector<int> TerrainAnswers(BattleState& b)
{
    std::vector<int> out;
    for (int cell = 0; cell < b.cells.size(); ++cell) {
        const OverlayHit ov = OverlaySymbol(b, cell);
        for (int v : {BaseTerrainSymbol(b, cell), ov.symbol, ov.layer, CellMoveType(b, cell),
                      int(HasSpecialFeature(b, cell)), int(HasSpecialFeature19(b, cell)),
                      CellElevation(b, cell), CellAttackModifier(b, cell), CellLosBlockPoints(b, cell, -1)})
            out.push_back(v);
        for (int n : NeighbourCells(b, cell))
            if (n >= 0) {
                out.push_back(CellLosBlockPoints(b, cell, n));
                out.push_back(HexsideReliefPoints(b, n, cell));
            }
    }
    // Every line of sight from the first unit, and its movement range.
    for (int cell = 0; cell < b.cells.size(); ++cell) {
        losInfo_struct los;
        out.push_back(int(CheckLineOfSight(b, 0, -1, cell, los)));
        out.push_back(los.blockPoints);
        out.push_back(los.screenHex);
        out.push_back(int(los.losResult.size()) * 256 + los.losResult[0]);
    }
    MapSearch range;
    out.push_back(FindMoveRange(b, 0, range));
    for (int c = 0; c < b.cells.size(); ++c)
        out.push_back(range.Cost(c));
    return out;
}

TEST(TerrainLookup, GivesTheAnswersOfTheSymbolNames)
{
    BattleState b = MakeTestBattle(9, 16);
    // Every layer of every cell from symbols of every role, symbols outside
    // the set and empty layers.
    const int symbols[] = {kClear,  kRough,   kHill2,      kHill3, kWater, kWoods, kHeavyWoods, kTown,
                           kRidgeUp, kRidgeDown, kTransition, kBridge, kSlope, kWorks, 40,          179,
                           180,     -1,       -1,          -1,     -1,     -1};
    SeededDice dice(3);
    for (hextype_struct& c : b.cells.raw())
        for (int& s : c.terrain)
            s = symbols[dice.Random(static_cast<int>(std::size(symbols)))];
    b.tec.resize(170); // symbols 170..179 have names but no terrain effects
    AddUnit(b, 1, Dragoon, Cell(b, 4, 7));
    AddUnit(b, 2, Infantry, Cell(b, 2, 9));
    b.units[0].actionPointsLeft = 4;

    const std::vector<int> plain = TerrainAnswers(b);
    const TerrainLookup lookup = MakeTerrainLookup(b);
    b.terrainLookup = &lookup;
    EXPECT_EQ(TerrainAnswers(b), plain);

    // A cell whose layers changed after the table was made (an entrenchment)
    // is read from its symbols again.
    b.terrainLookup = nullptr;
    for (int cell : {Cell(b, 4, 8), Cell(b, 3, 7), Cell(b, 0, 0)})
        b.cells[cell].terrain = {kHill2, kWoods, kRidgeDown, kWorks, -1, -1, -1};
    const std::vector<int> changed = TerrainAnswers(b);
    b.terrainLookup = &lookup;
    EXPECT_EQ(TerrainAnswers(b), changed);
}

// The game's dice, counting its draws.
struct CountedDice : Dice {
    SeededDice dice;
    long draws = 0;
    std::uint32_t Next() override
    {
        ++draws;
        return dice.Next();
    }
};

TEST(TerrainLookup, ComputerGamesPlayAsWithoutIt)
{
    // A 16 x 9 battle of 40 units on random ground, as a designer saves it.
    BattleState made = MakeTestBattle(9, 16);
    SeededDice makeDice(5);
    made.dice = &makeDice;
    RandomBattleOptions opt;
    opt.unitsPerSide = 20;
    MakeRandomBattle(made, opt);
    made.opMode = "EDIT";
    made.gameStatus = GameStatus::NoBattle;
    const std::unique_ptr<BattleState> battle = PrepareBattleForPlay(made);
    ASSERT_TRUE(battle);

    for (std::uint64_t seed : {1u, 2u, 3u}) {
        // With the table, as every computer-versus-computer game is played ...
        BattleState with = *battle;
        CountedDice withDice;
        withDice.dice.Seed(seed);
        with.dice = &withDice;
        std::ostringstream withLog;
        SimulationHost withHost(&withLog);
        PlayComputerGame(with, withHost);
        EXPECT_EQ(with.terrainLookup, nullptr);

        // ... and the same game started by hand, without it.
        BattleState without = *battle;
        CountedDice withoutDice;
        withoutDice.dice.Seed(seed);
        without.dice = &withoutDice;
        std::ostringstream withoutLog;
        SimulationHost withoutHost(&withoutLog);
        withoutHost.Attach(&without);
        without.host = &withoutHost;
        without.computerSide = 4;
        without.opMode = "GAME";
        withoutHost.OrderDone("GameStart");
        StartGame(without);

        EXPECT_EQ(withDice.draws, withoutDice.draws) << "seed " << seed;
        EXPECT_EQ(withLog.str(), withoutLog.str()) << "seed " << seed;
        EXPECT_EQ(with.turn, without.turn) << "seed " << seed;
        EXPECT_TRUE(with.units.raw() == without.units.raw()) << "seed " << seed;
        EXPECT_TRUE(with.cells.raw() == without.cells.raw()) << "seed " << seed;
    }
}

TEST(GridMemo, GivesTheNeighboursAndLineLengthsOfTheWalk)
{
    struct Case {
        int type, rows, cols;
    };
    // Alternating grids, so each table is made afresh; the last is too
    // large to keep line lengths for.
    for (const Case& k : {Case{2, 9, 16}, Case{1, 5, 7}, Case{3, 6, 4}, Case{2, 9, 16}, Case{1, 9, 16},
                          Case{2, 40, 40}}) {
        const grid::Grid g{k.type, k.rows, k.cols};
        for (int a = 0; a < g.count(); a += (g.count() > 200 ? 7 : 1)) {
            std::array<int, 9> n{};
            grid::FillNeighbours(g, a, n);
            ASSERT_EQ(grid::NeighboursOf(g, a), n) << k.type << " cell " << a;
            for (int c = 0; c < g.count(); ++c) {
                const int walked =
                    grid::WalkLine(g, a / g.cols, a % g.cols, c / g.cols, c % g.cols, [](int) {});
                ASSERT_EQ(grid::LineSteps(g, a, c), walked) << k.type << " " << a << " to " << c;
            }
        }
    }
}

} // namespace
