// Orders as values: every order given through ApplyOrder does exactly what
// the rules' own calls do, and an order that may not be given is refused by
// name and changes nothing.

#include "ai/ai_driver.h"
#include "game/battle_file.h"
#include "game/dice.h"
#include "game/scenario_setup.h"
#include "map/battle_setup.h"
#include "game/state_hash.h"
#include "rules/turn.h"
#include "game/symbol_files.h"
#include "play/segment_flow.h"
#include "rules/casualties.h"
#include "rules/close_combat.h"
#include "rules/movement_orders.h"
#include "rules/orders.h"
#include "rules/ranged_fire.h"
#include "rules/recovery.h"
#include "rules/selection.h"
#include "map/movement.h"
#include "test_game.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace cb {
namespace {

const std::string kGame = CB_GAME_DIR;

// True when a unit of the side to move could attack an enemy now.
bool InContact(const BattleState& start)
{
    BattleState b = start;
    b.cmndPtsLeft = 20;
    for (int u = 0; u < b.units.size(); ++u)
        if (b.units[u].side == b.activeSide && ListCloseCombatTargets(b, u) > 0)
            return true;
    return false;
}

// A shipped battle a few turns in, both armies in contact, two players at the
// machine (the computer played the first segments for both).
std::unique_ptr<BattleState> MidGame(std::uint64_t seed = 7, const std::string& file = "monmouth.btl")
{
    auto b = std::make_unique<BattleState>();
    SeedGame(*b, seed);
    b->baseDir = kGame + "/";
    b->battlePath = kGame + "/scenarios/" + file;
    LoadSymbolControls(*b);
    if (!ReadBattleFile(*b))
        return nullptr;
    SetUpLoadedBattle(*b, true);
    b->computerSide = 3;
    b->opMode = "GAME";
    StartGame(*b);
    for (int s = 0; s < 40 && b->gameStatus == GameStatus::InProgress && (s < 6 || !InContact(*b)); ++s) {
        PlaySegment(*b, b->activeSide);
        EndSegment(*b);
    }
    return b;
}

struct Case {
    OrderKind kind;
    // Puts the unit in the state the order needs (on both copies alike).
    std::function<void(BattleState&, int)> prepare;
    // The rules' own call for the order.
    std::function<void(BattleState&, const Order&)> direct;
};

void Nothing(BattleState&, int) {}

const Case kCases[] = {
    {OrderKind::Move, Nothing, [](BattleState& b, const Order& o) { MoveUnit(b, o.unit, o.cell, true, true); }},
    {OrderKind::Fire, Nothing, [](BattleState& b, const Order& o) { RangedFire(b, o.unit, o.target, false); }},
    {OrderKind::CloseCombat, Nothing,
     [](BattleState& b, const Order& o) { CloseCombat(b, o.unit, o.target, true); }},
    {OrderKind::Advance, Nothing, [](BattleState& b, const Order&) { AdvanceOrder(b, "AL"); }},
    {OrderKind::Retreat, Nothing, [](BattleState& b, const Order&) { RetreatOrder(b, "AL"); }},
    {OrderKind::GroupFire, Nothing, [](BattleState& b, const Order&) { GroupFire(b, "AL"); }},
    {OrderKind::GroupAttack, Nothing, [](BattleState& b, const Order&) { GroupAttack(b, "AL", -1); }},
    {OrderKind::Rally, [](BattleState& b, int u) { b.units[u].status = Routed; },
     [](BattleState& b, const Order& o) { Rally(b, o.unit); }},
    {OrderKind::Reform, [](BattleState& b, int u) { b.units[u].status = Disordered; },
     [](BattleState& b, const Order& o) { Reform(b, o.unit); }},
    {OrderKind::Resupply, [](BattleState& b, int u) { b.units[u].ammo = 0; },
     [](BattleState& b, const Order& o) { Resupply(b, o.unit); }},
    {OrderKind::Reinforce,
     [](BattleState& b, int u) {
         b.units[u].losses = 10;
         b.sideCanReinforce[b.units[u].side] = 1;
     },
     [](BattleState& b, const Order& o) { Reinforce(b, o.unit); }},
    {OrderKind::Entrench, Nothing, [](BattleState& b, const Order& o) { Entrench(b, o.unit); }},
    {OrderKind::Sharpshoot, Nothing, [](BattleState& b, const Order& o) { Sharpshoot(b, o.unit, false); }},
    {OrderKind::Withdraw, [](BattleState& b, int u) { b.units[u].status = Routed; },
     [](BattleState& b, const Order& o) { Withdraw(b, o.unit); }},
};

// A copy of the game to give one order on: plenty of command points, the
// unit prepared and selected as a player would select it first.
std::unique_ptr<BattleState> Prepared(const BattleState& start, const Case& c, int unit, Dice& dice)
{
    auto b = std::make_unique<BattleState>(start);
    b->dice = &dice;
    b->cmndPtsLeft = 20;
    if (unit >= 0) {
        c.prepare(*b, unit);
        SelectUnit(*b, unit, false);
    }
    return b;
}

// The first order of the case's kind that may be given in `start`, or none.
bool FindOrder(const BattleState& start, const Case& c, Order& found)
{
    SeededDice dice(3);
    Order o;
    o.what = c.kind;
    o.side = start.activeSide;
    const bool areaOrder = c.kind == OrderKind::Advance || c.kind == OrderKind::Retreat ||
                           c.kind == OrderKind::GroupFire || c.kind == OrderKind::GroupAttack;
    if (areaOrder) {
        found = o;
        return true;
    }
    for (int u = 0; u < start.units.size(); ++u) {
        if (start.units[u].side != start.activeSide || start.units[u].status < Ready)
            continue;
        auto b = Prepared(start, c, u, dice);
        o.unit = u;
        if (c.kind == OrderKind::Move) {
            ComputeMoveRange(*b, u);
            for (int cell = 0; cell < b->cells.size() && o.cell < 0; ++cell)
                if (b->cells[cell].reachable && b->cells[cell].unit < 0)
                    o.cell = cell;
        } else if (c.kind == OrderKind::Fire && ListFireTargets(*b, u) > 0) {
            o.target = b->units[u].fireTargets.front();
        } else if (c.kind == OrderKind::CloseCombat && ListCloseCombatTargets(*b, u) > 0) {
            o.target = b->units[u].ccTargets.front();
        }
        if (CheckOrder(*b, o) == OrderCheck::Allowed) {
            found = o;
            return true;
        }
        o.cell = o.target = -1;
    }
    return false;
}

TEST(Orders, EachOrderThroughApplyOrderDoesWhatTheRulesCallDoes)
{
    const auto start = MidGame();
    if (!start)
        GTEST_SKIP() << "no shipped battles in " << kGame;
    ASSERT_EQ(start->gameStatus, GameStatus::InProgress);
    std::set<OrderKind> given;
    for (const Case& c : kCases) {
        Order o;
        if (!FindOrder(*start, c, o))
            continue;
        SCOPED_TRACE(OrderName(c.kind));
        given.insert(c.kind);
        SeededDice diceA(99), diceB(99);
        auto a = Prepared(*start, c, o.unit, diceA);
        auto b = Prepared(*start, c, o.unit, diceB);
        test::RecordingHost hostA, hostB;
        a->host = &hostA;
        b->host = &hostB;
        c.direct(*a, o);
        const OrderResult r = ApplyOrder(*b, o);
        EXPECT_EQ(r.check, OrderCheck::Allowed);
        EXPECT_EQ(a->units, b->units);
        EXPECT_EQ(a->cells, b->cells);
        EXPECT_EQ(a->cmndPtsLeft, b->cmndPtsLeft);
        EXPECT_EQ(a->battleStats, b->battleStats);
        EXPECT_EQ(a->capturesAchieved, b->capturesAchieved);
        EXPECT_EQ(hostA.log, hostB.log);
        EXPECT_EQ(diceA.Next(), diceB.Next()) << "the two drew differently";
    }
    // The position offers every kind of order but the rarer unit orders.
    for (OrderKind k : {OrderKind::Move, OrderKind::Fire, OrderKind::CloseCombat, OrderKind::Advance,
                        OrderKind::Retreat, OrderKind::GroupFire, OrderKind::GroupAttack, OrderKind::Rally,
                        OrderKind::Reform, OrderKind::Resupply, OrderKind::Reinforce})
        EXPECT_TRUE(given.count(k)) << OrderName(k) << " was never given";
}

// The state hash tells equal games apart from games that an order changed.
TEST(Orders, TheStateHashFollowsEveryOrder)
{
    const auto start = MidGame();
    if (!start)
        GTEST_SKIP() << "no shipped battles in " << kGame;
    const auto again = MidGame();
    EXPECT_EQ(GameStateHash(*start), GameStateHash(*again)) << "the same seed gave another game";
    const auto other = MidGame(8);
    EXPECT_NE(GameStateHash(*start), GameStateHash(*other));
    for (const Case& c : kCases) {
        Order o;
        if (!FindOrder(*start, c, o))
            continue;
        SCOPED_TRACE(OrderName(c.kind));
        BattleState b = *start;
        c.prepare(b, o.unit);
        const std::uint64_t before = GameStateHash(b);
        ASSERT_EQ(ApplyOrder(b, o).check, OrderCheck::Allowed);
        EXPECT_NE(GameStateHash(b), before);
    }
}

// A copy of the game is a game of its own: played on, it leaves the original
// as it was, draws nothing from the original's dice and shows nothing in the
// original's window.
TEST(Orders, ACopyPlayedForwardLeavesTheOriginalAlone)
{
    auto original = MidGame();
    if (!original)
        GTEST_SKIP() << "no shipped battles in " << kGame;
    test::RecordingHost host;
    original->host = &host;
    const std::uint64_t hash = GameStateHash(*original);
    const SeededDice game = original->dice.own();
    const SeededDice computer = original->ai.dice.own();

    BattleState copy = *original;
    EXPECT_EQ(GameStateHash(copy), hash);
    for (int s = 0; s < 4 && copy.gameStatus == GameStatus::InProgress; ++s) {
        PlaySegment(copy, copy.activeSide);
        EndSegment(copy);
    }
    EXPECT_NE(GameStateHash(copy), hash);
    EXPECT_GT(copy.dice.own().draws(), game.draws());
    EXPECT_EQ(GameStateHash(*original), hash);
    EXPECT_EQ(original->dice.own(), game);
    EXPECT_EQ(original->ai.dice.own(), computer);
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(host.redraws, 0);
}

// Cycling the command icon through the areas is the window's: the game's and
// the computer's dice stay where they were.
TEST(Orders, CyclingTheCommandIconLeavesTheGamesDiceAlone)
{
    auto b = MidGame();
    if (!b)
        GTEST_SKIP() << "no shipped battles in " << kGame;
    const SeededDice game = b->dice.own();
    const SeededDice computer = b->ai.dice.own();
    const std::uint64_t window = b->windowDice.own().draws();
    for (int i = 0; i < kAreaCount; ++i)
        CycleArea(*b);
    EXPECT_EQ(b->dice.own(), game);
    EXPECT_EQ(b->ai.dice.own(), computer);
    EXPECT_GT(b->windowDice.own().draws(), window) << "the areas were never ordered";
}

// Refused orders are told apart by name and leave the game as it was.
TEST(Orders, RefusedOrdersChangeNothing)
{
    test::TestGame g;
    BattleState& b = g.b;
    b.gameStatus = GameStatus::InProgress;
    b.activeSide = 1;
    b.cmndPtsLeft = 5;
    const int own = test::AddUnit(b, 1, Infantry, test::Cell(b, 4, 4));
    const int enemy = test::AddUnit(b, 2, Infantry, test::Cell(b, 4, 12));
    ComputeZonesOfControl(b);
    auto order = [&](OrderKind k, int unit, int cell = -1, int target = -1, int side = 1) {
        Order o;
        o.what = k;
        o.side = side;
        o.unit = unit;
        o.cell = cell;
        o.target = target;
        return o;
    };
    struct Refusal {
        Order order;
        OrderCheck expected;
        std::function<void(BattleState&)> prepare;
    };
    const Refusal refusals[] = {
        {order(OrderKind::Move, own, test::Cell(b, 4, 5), -1, 2), OrderCheck::NotSideToMove, nullptr},
        {order(OrderKind::Move, enemy, test::Cell(b, 4, 11)), OrderCheck::NotSideToMove, nullptr},
        {order(OrderKind::Move, 57, test::Cell(b, 4, 5)), OrderCheck::NoSuchUnit, nullptr},
        {order(OrderKind::Move, own, -1), OrderCheck::NoSuchCell, nullptr},
        {order(OrderKind::Move, own, test::Cell(b, 0, 15)), OrderCheck::NotReachable, nullptr},
        {order(OrderKind::Move, own, test::Cell(b, 4, 5)), OrderCheck::NoCommandPoints,
         [](BattleState& s) { s.cmndPtsLeft = 0; }},
        {order(OrderKind::CloseCombat, own, -1, enemy), OrderCheck::NoTarget, nullptr},
        {order(OrderKind::Rally, own), OrderCheck::NotRouted, nullptr},
        {order(OrderKind::Reform, own), OrderCheck::NotDisordered, nullptr},
        {order(OrderKind::Reinforce, own), OrderCheck::TooStrong, nullptr},
        {order(OrderKind::Sharpshoot, own), OrderCheck::NotSkirmisher, nullptr},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(std::string(OrderName(r.order.what)) + ": " + OrderCheckText(r.expected));
        BattleState s = b;
        s.host = &g.host;
        s.dice = &g.dice;
        if (r.prepare)
            r.prepare(s);
        const BattleState before = s;
        const int draws = g.dice.draws;
        const std::size_t logged = g.host.log.size();
        EXPECT_EQ(ApplyOrder(s, r.order).check, r.expected);
        EXPECT_EQ(s.units, before.units);
        EXPECT_EQ(s.cmndPtsLeft, before.cmndPtsLeft);
        EXPECT_EQ(g.dice.draws, draws);
        EXPECT_EQ(g.host.log.size(), logged);
    }
}

} // namespace
} // namespace cb
