// The quick searches of the rules give the same answers as the plain ones:
// the row/column floor never exceeds the cell line, the nearest enemy found
// from one list of units equals the map's own searches, target lists built
// without marks equal the marking searches, the computer's statistics leave
// the map marked as when every unit's targets are marked in turn, and the
// area fire and attack orders, which skip clearing marks known to be clear,
// end as the same orders given unit by unit.

#include "ai/ai_driver.h"
#include "ai/random_battle.h"
#include "fixtures.h"
#include "game/dice.h"
#include "map/battle_setup.h"
#include "map/hexgrid.h"
#include "play/segment_flow.h"
#include "rules/close_combat.h"
#include "rules/distance_bound.h"
#include "rules/ranged_fire.h"
#include "rules/movement_orders.h"
#include "rules/selection.h"
#include "rules/turn.h"

#include <gtest/gtest.h>

namespace cb {
namespace {

// A random battle of the given layout, begun with nobody commanded by the
// computer; `visit` sees it before every segment the computer then plays
// for each side in turn, as the armies close in and fight.
template <class Visit>
void PlayBattle(int gridType, std::uint64_t seed, int segments, Visit&& visit)
{
    SeededDice dice(seed);
    BattleState b = test::MakeTestBattle(6, 16, gridType);
    b.dice = &dice;
    RandomBattleOptions opt;
    opt.rows = 6;
    opt.unitsPerSide = 12;
    MakeRandomBattle(b, opt);
    // Leaders enough for skirmishers to aim at.
    for (int u = 0; u < b.units.size(); u += 3)
        b.units[u].isLeader = 1;
    for (int s = 1; s <= 2; ++s)
        b.sideAction[s] = 1;
    SetUpLoadedBattle(b, true);
    b.computerSide = 3;
    StartGame(b);
    for (int i = 0; i < segments && b.gameStatus == GameStatus::InProgress; ++i) {
        visit(static_cast<const BattleState&>(b));
        PlaySegment(b, b.activeSide);
        EndSegment(b);
    }
}

// The game's dice, counting the draws.
struct CountingDice : Dice {
    SeededDice dice;
    int draws = 0;
    explicit CountingDice(std::uint64_t seed) : dice(seed) {}
    std::uint32_t Next() override
    {
        ++draws;
        return dice.Next();
    }
};

// Marks left on every third cell by some earlier selection.
void StaleMarks(BattleState& b)
{
    for (int c = 0; c < b.cells.size(); c += 3) {
        b.cells[c].rngTarget = 1;
        b.cells[c].ccTarget = 1;
    }
}

TEST(RulesQuickSearch, DistanceFloorNeverExceedsTheCellLine)
{
    // Every layout, an unknown one too, on maps wider and taller than deep.
    for (int gridType : {0, 1, 2, 3}) {
        for (auto [rows, cols] : {std::pair{7, 9}, std::pair{11, 4}}) {
            const BattleState b = test::MakeTestBattle(rows, cols, gridType);
            const grid::Grid g = grid::GridOf(b);
            for (int a = 0; a < b.cells.size(); ++a)
                for (int c = 0; c < b.cells.size(); ++c)
                    ASSERT_LE(DistanceFloor(PosOf(g, a), PosOf(g, c)), HexDistance(b, a, c))
                        << "grid " << gridType << " from " << a << " to " << c;
            // Off the grid there is no floor: the exact measure decides.
            EXPECT_EQ(DistanceFloor(PosOf(g, -1), PosOf(g, 0)), 0);
            EXPECT_EQ(DistanceFloor(PosOf(g, 0), PosOf(g, rows * cols)), 0);
        }
    }
}

TEST(RulesQuickSearch, NearestEnemyEqualsTheMapSearches)
{
    for (int gridType : {1, 2, 3}) {
        PlayBattle(gridType, 40 + gridType, 12, [&](const BattleState& b) {
            NearestEnemies enemies;
            enemies.Collect(b);
            for (int side = 1; side <= 2; ++side) {
                for (int cell = 0; cell < b.cells.size(); ++cell) {
                    const NearestResult r = NearestEnemyUnit(b, side, cell);
                    ASSERT_EQ(enemies.Nearest(b, side, cell, 99999), r.distance) << "cell " << cell;
                }
            }
            for (int u = 0; u < b.units.size(); ++u) {
                if (b.units[u].status < 1)
                    continue;
                ASSERT_EQ(enemies.Nearest(b, b.units[u].side, b.units[u].hex, 999), NearestEnemyCell(b, u).distance)
                    << "unit " << u;
            }
            EXPECT_EQ(enemies.Nearest(b, 1, -1, 999), 999);
        });
    }
}

TEST(RulesQuickSearch, TargetListsWithoutMarksEqualTheMarkingSearches)
{
    for (int gridType : {1, 2, 3}) {
        int fireTargets = 0;
        int ccTargets = 0;
        // Battles are played until the armies have met in one of them (the
        // computer's choices decide how soon that is).
        for (int tries = 0; tries < 5 && (fireTargets == 0 || ccTargets == 0); ++tries) {
            PlayBattle(gridType, 50 + gridType + 10 * tries, 30, [&](const BattleState& b) {
                for (int u = 0; u < b.units.size(); ++u) {
                    BattleState marked = b;
                    const int fire = FindFireTargets(marked, u);
                    const int cc = FindCloseCombatTargets(marked, u);
                    BattleState listed = b;
                    EXPECT_EQ(ListFireTargets(listed, u), fire);
                    EXPECT_EQ(ListCloseCombatTargets(listed, u), cc);
                    EXPECT_EQ(listed.units[u].fireTargets, marked.units[u].fireTargets) << "unit " << u;
                    EXPECT_EQ(listed.units[u].ccTargets, marked.units[u].ccTargets) << "unit " << u;
                    EXPECT_EQ(CanSharpshootUnmarked(listed, u), CanSharpshoot(marked, u));
                    EXPECT_EQ(listed.cells, b.cells) << "unit " << u << " changed the marks";
                    // Every target the fire search lists is one CanFire allows.
                    for (int t : marked.units[u].fireTargets)
                        EXPECT_NE(CanFire(marked, u, t), 0);
                    fireTargets += fire;
                    ccTargets += cc;
                }
            });
        }
        // The armies met: the searches had something to find.
        EXPECT_GT(fireTargets, 0) << "grid " << gridType;
        EXPECT_GT(ccTargets, 0) << "grid " << gridType;
    }
}

TEST(RulesQuickSearch, StatisticsLeaveTheMarksOfTheLastUnit)
{
    for (int gridType : {1, 2, 3}) {
        PlayBattle(gridType, 60 + gridType, 16, [&](const BattleState& b) {
            for (int side = 1; side <= 2; ++side) {
                BattleState quick = b;
                CandidateStatistics(quick, side);
                // The plain way: every unit of the side marks the map in turn.
                BattleState plain = b;
                IntList sharpshooters, fireReady, contact;
                for (int u = 0; u < plain.units.size(); ++u) {
                    const unit_struct& x = plain.units[u];
                    if (x.side != side || x.status < 1 || !ValidCell(plain, x.hex))
                        continue;
                    if (CanSharpshoot(plain, u) > 0)
                        sharpshooters.push_back(u);
                    if (FindFireTargets(plain, u) > 0)
                        fireReady.push_back(u);
                    if (FindCloseCombatTargets(plain, u) > 0)
                        contact.push_back(u);
                }
                EXPECT_EQ(quick.ai.sharpshootCands, sharpshooters);
                EXPECT_EQ(quick.ai.fireReady, fireReady);
                EXPECT_EQ(quick.ai.contactUnits, contact);
                ASSERT_EQ(quick.cells, plain.cells) << "grid " << gridType << " side " << side;
                ASSERT_EQ(quick.units, plain.units);
            }
        });
    }
}

TEST(RulesQuickSearch, AreaOrdersEndAsOrdersGivenUnitByUnit)
{
    int fired = 0;
    int attacked = 0;
    for (int gridType : {1, 2, 3}) {
        PlayBattle(gridType, 70 + gridType, 24, [&](const BattleState& b) {
            for (bool fire : {true, false}) {
                CountingDice d1(5), d2(5);
                BattleState quick = b;
                BattleState plain = b;
                quick.dice = &d1;
                plain.dice = &d2;
                quick.cmndPtsLeft = plain.cmndPtsLeft = 12;
                // No unit selected: the order ends without remarking the
                // map, so every mark it leaves shows.
                quick.selUnit = plain.selUnit = -1;
                StaleMarks(quick);
                StaleMarks(plain);
                const int n = fire ? GroupFire(quick, "AL") : GroupAttack(quick, "AL", -1);
                // The same order with every unit searching its targets afresh.
                IntList list;
                AreaUnits(plain, "AL", plain.activeSide, -1, true, list, *plain.dice);
                SortForOrder(plain, list, fire ? SortKey::ByDistance : SortKey::ByStrength);
                const int remembered = plain.selUnit;
                int m = list.empty() ? -1 : 0;
                for (int u : list)
                    if (fire ? FireAtNearest(plain, u) : AttackWithBest(plain, u, true, true, -1, false) == 1)
                        ++m;
                if (!list.empty())
                    SelectUnit(plain, remembered, false);

                ASSERT_EQ(n, m) << (fire ? "fire" : "attack") << ", grid " << gridType;
                ASSERT_EQ(d1.draws, d2.draws);
                ASSERT_EQ(quick.units, plain.units);
                ASSERT_EQ(quick.cells, plain.cells);
                EXPECT_EQ(quick.cmndPtsLeft, plain.cmndPtsLeft);
                (fire ? fired : attacked) += n > 0 ? n : 0;
            }
        });
    }
    // The orders did fire and fight.
    EXPECT_GT(fired, 0);
    EXPECT_GT(attacked, 0);
}

} // namespace
} // namespace cb
