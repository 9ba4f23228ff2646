// Rally, reform, resupply, reinforce and entrench.

#include "fixtures.h"
#include "recording_host.h"

#include "game/dice.h"
#include "map/movement.h"
#include "rules/casualties.h"
#include "rules/close_combat.h"
#include "rules/ranged_fire.h"
#include "rules/recovery.h"

#include <functional>

#include "test_game.h"

#include <gtest/gtest.h>

namespace cb {
namespace {

using namespace cb::test;

// Tests the recovery orders (rally, reform, resupply, reinforce and entrench), each through its
// eligibility function and through the order itself. Most cases build a fresh battle with
// MakeTestBattle, attach a ScriptedDice and a RecordingHost, and place units with AddUnit at
// Cell(battle, row, col). They then compare the unit's status, command points, action points, log
// lines and recorded pauses. Tests without a table use the fixture's own battle b, which starts at
// turn 5 with 10 command points, along with its dice and host. The last two tests check that every
// order keeps the battle busy while it pauses, and that orders on a unit off the map spend nothing
// and draw no dice.
struct RecoveryTest : ::testing::Test, TestGame {
    RecoveryTest()
    {
        b.cmndPtsLeft = 10;
        b.turn = 5;
    }
};

TEST_F(RecoveryTest, RallyRollClassLeaderAndResultingState)
{
    struct Case {
        int type;
        int unitClass;
        int ownRating; // -1: not a leader
        std::uint32_t roll; // the die shows roll + 1
        bool rallied;
        int statusAfter;
    };
    // Traced from the table: a routed Militia rallies on roll 7 (die 8) but not on 6, a Veteran on
    // 6 and a Crack unit on 5. A Veteran that is itself a leader of rating 2 rallies on 4, two
    // lower than without the rating. Rallied Infantry and Dragoons come back Disordered, while
    // Skirmishers and Artillery come back Ready.
    const Case cases[] = {
        {Infantry, Militia, -1, 7, true, Disordered},   {Infantry, Militia, -1, 6, false, Routed},
        {Infantry, Veteran, -1, 6, true, Disordered},   {Infantry, Veteran, -1, 5, false, Routed},
        {Infantry, Crack, -1, 5, true, Disordered},     {Infantry, Crack, -1, 4, false, Routed},
        {Infantry, Veteran, 2, 4, true, Disordered},    {Infantry, Veteran, 2, 3, false, Routed},
        {Dragoon, Veteran, -1, 11, true, Disordered},   {Skirmisher, Veteran, -1, 11, true, Ready},
        {Artillery, Veteran, -1, 11, true, Ready},
    };
    for (const Case& c : cases) {
        BattleState t = MakeTestBattle();
        ScriptedDice d{c.roll};
        RecordingHost h;
        t.dice = &d;
        t.host = &h;
        // Three points, so the check below shows that a rally costs exactly one, whether it
        // succeeds or fails.
        t.cmndPtsLeft = 3;
        const int u = AddUnit(t, 1, c.type, Cell(t, 8, 4)); // on its home edge: a failed rally stays put
        t.units[u].status = Routed;
        t.units[u].unitClass = c.unitClass;
        if (c.ownRating >= 0) {
            t.units[u].isLeader = 1;
            t.units[u].ldrRating = c.ownRating;
        }
        // A leader nearby does not help a routed unit.
        const int l = AddUnit(t, 1, Infantry, Cell(t, 7, 4));
        t.units[l].isLeader = 1;
        t.units[l].ldrRating = 5;
        // The unit must pass its own test first, or the outcome below would say nothing about the
        // roll.
        ASSERT_TRUE(CanRally(t, u));
        EXPECT_EQ(Rally(t, u), c.rallied) << c.type << " " << c.unitClass << " " << c.roll;
        EXPECT_EQ(t.units[u].status, c.statusAfter);
        EXPECT_EQ(t.cmndPtsLeft, 2);
        // Rallying spends one action point, not all of them.
        EXPECT_EQ(t.units[u].actionPointsLeft, t.units[u].actionPoints - 1);
        // Exactly one log line, carrying the unit's name and the outcome.
        EXPECT_EQ(h.log, std::vector<std::string>{t.units[u].name + (c.rallied ? " Rally!" : " fail to rally")});
        EXPECT_EQ(h.infoBar.size(), 1u);
        // One pause of 1000 ms per rally order.
        EXPECT_EQ(h.pauses, std::vector<int>{1000});
        EXPECT_EQ(t.units[u].hex, Cell(t, 8, 4));
    }
}

TEST_F(RecoveryTest, FailedRallyFleesAtOnce)
{
    const int u = AddUnit(b, 1, Infantry, Cell(b, 4, 4));
    b.units[u].status = Routed;
    b.units[u].unitClass = Militia;
    // Zones of control are computed before the rally, because the flight after a failed roll moves
    // the unit over the map.
    ComputeZonesOfControl(b);
    // Roll 0 shows a 1, below the 7 a Militia needs. The fallback keeps any further draw at 0 as
    // well.
    dice.Push(0);
    dice.fallback = 0;
    // The rally itself costs one point, taking b from 10 to 9.
    EXPECT_FALSE(Rally(b, u));
    EXPECT_GT(b.units[u].hex / b.mapCols, 4); // one cell nearer its home edge
    EXPECT_EQ(b.cmndPtsLeft, 9);              // the flight itself is free
    // A unit that is not Routed may not rally.
    EXPECT_FALSE(CanRally(b, AddUnit(b, 1, Infantry, Cell(b, 2, 2))));
    // Even a routed unit may not rally with no command points left.
    b.cmndPtsLeft = 0;
    EXPECT_FALSE(CanRally(b, u));
}

TEST_F(RecoveryTest, ReformEligibility)
{
    struct Case {
        int points;
        int type;
        int status;
        int apLeft;
        int ground; // -1: clear
        int expected;
    };
    // Return codes traced from the table. 1 means allowed. -1 is given with one command point,
    // though two suffice. -2 is given for a Skirmisher, -4 for a unit that is Ready or Routed, and
    // -5 when no action points are left. -6 is given on ground painted with symbol 40, while
    // symbol 41 allows reform. Artillery may reform, and so may a Dragoon with 3 action points.
    const Case cases[] = {
        {2, Infantry, Disordered, 1, -1, 1},  {1, Infantry, Disordered, 1, -1, -1},
        {5, Skirmisher, Disordered, 1, -1, -2}, {5, Artillery, Disordered, 1, -1, 1},
        {5, Infantry, Ready, 1, -1, -4},      {5, Infantry, Routed, 1, -1, -4},
        {5, Infantry, Disordered, 0, -1, -5}, {5, Dragoon, Disordered, 3, -1, 1},
        {5, Infantry, Disordered, 1, 40, -6}, {5, Infantry, Disordered, 1, 41, 1},
    };
    for (const Case& c : cases) {
        BattleState t = MakeTestBattle();
        // Both symbols are registered on each fresh battle, and a case paints at most one of them
        // under the unit.
        SetSymbol(t, 40, "01990001Marsh", 1, 1, -2, 0);
        SetSymbol(t, 41, "01990002Brush", 1, 1, -1, 0);
        t.cmndPtsLeft = c.points;
        const int u = AddUnit(t, 1, c.type, Cell(t, 4, 4));
        t.units[u].status = c.status;
        t.units[u].actionPointsLeft = c.apLeft;
        if (c.ground >= 0)
            Paint(t, t.units[u].hex, c.ground);
        EXPECT_EQ(CanReform(t, u), c.expected) << c.type << " " << c.status;
    }
}

TEST_F(RecoveryTest, ReformRollByClass)
{
    struct Case {
        int unitClass;
        std::uint32_t roll;
        bool reformed;
    };
    // Each class reforms on a roll one lower than it needs to rally: Militia on 6, Veteran on 5,
    // Crack on 4.
    const Case cases[] = {{Militia, 6, true}, {Militia, 5, false}, {Veteran, 5, true},
                          {Veteran, 4, false}, {Crack, 4, true},   {Crack, 3, false}};
    for (const Case& c : cases) {
        BattleState t = MakeTestBattle();
        ScriptedDice d{c.roll};
        RecordingHost h;
        t.dice = &d;
        t.host = &h;
        // Two points, and reform spends both whatever the roll, as the check below shows.
        t.cmndPtsLeft = 2;
        // The fifth argument of AddUnit sets the unit's class.
        const int u = AddUnit(t, 1, Infantry, Cell(t, 4, 4), c.unitClass);
        t.units[u].status = Disordered;
        EXPECT_EQ(Reform(t, u), c.reformed);
        EXPECT_EQ(t.units[u].status, c.reformed ? Ready : Disordered);
        EXPECT_EQ(t.cmndPtsLeft, 0);
        // Reform uses up every action point, unlike a rally.
        EXPECT_EQ(t.units[u].actionPointsLeft, 0);
        EXPECT_EQ(h.log, std::vector<std::string>{t.units[u].name + (c.reformed ? " Reform" : " fail to Reform")});
        EXPECT_EQ(h.pauses, std::vector<int>{1000});
    }
}

TEST_F(RecoveryTest, ResupplyEligibility)
{
    struct Case {
        int points;
        bool sideCan;
        int ammo;
        int status;
        bool enemyAdjacent;
        bool expected;
    };
    // Traced: resupply needs 3 command points (2 fail) and the side's resupply flag. The unit must
    // hold 0 or 1 ammo, since 2 fails. It may be Disordered but not Routed. No enemy may stand
    // next to it.
    const Case cases[] = {
        {3, true, 0, Ready, false, true},     {3, true, 1, Disordered, false, true},
        {2, true, 0, Ready, false, false},    {3, false, 0, Ready, false, false},
        {3, true, 2, Ready, false, false},    {3, true, 0, Routed, false, false},
        {3, true, 0, Ready, true, false},
    };
    for (const Case& c : cases) {
        BattleState t = MakeTestBattle();
        t.cmndPtsLeft = c.points;
        t.sideCanResupply[1] = c.sideCan ? 1 : 0;
        const int u = AddUnit(t, 1, Infantry, Cell(t, 4, 4));
        t.units[u].ammo = c.ammo;
        t.units[u].status = c.status;
        if (c.enemyAdjacent)
            AddUnit(t, 2, Infantry, Cell(t, 4, 5));
        EXPECT_EQ(CanResupply(t, u), c.expected) << c.ammo << " " << c.status;
    }
}

TEST_F(RecoveryTest, ResupplyRollAndGoodSupply)
{
    struct Case {
        int supply;
        int ammoBefore;
        std::initializer_list<std::uint32_t> rolls;
        bool ok;
        int ammoAfter;
    };
    // With supply 1 a single roll gives +1 ammo on any value from 1 to 11 and fails on 0. With
    // supply 2 the first roll succeeds as before, and a second roll of 7 or more adds a second +1
    // while 6 does not. For example, 1 ammo with rolls 1 and 11 ends at 3. A failed first roll
    // stops at once, with no second draw.
    const Case cases[] = {
        {1, 0, {1}, true, 1},      {1, 0, {11}, true, 1},     {1, 1, {5}, true, 2},
        {1, 0, {0}, false, 0},     {2, 0, {1, 7}, true, 2},   {2, 0, {1, 6}, true, 1},
        {2, 1, {1, 11}, true, 3},  {2, 0, {0}, false, 0},
    };
    for (const Case& c : cases) {
        BattleState t = MakeTestBattle();
        ScriptedDice d(c.rolls);
        RecordingHost h;
        t.dice = &d;
        t.host = &h;
        t.cmndPtsLeft = 3;
        t.sideSupply[1] = c.supply;
        const int u = AddUnit(t, 1, Infantry, Cell(t, 4, 4));
        t.units[u].ammo = c.ammoBefore;
        EXPECT_EQ(Resupply(t, u), c.ok);
        EXPECT_EQ(t.units[u].ammo, c.ammoAfter);
        // Every scripted roll is used and none is missing, which pins how many draws each supply
        // level takes.
        EXPECT_EQ(d.Left(), 0u);
        // Resupply spends all 3 points and all action points, whether it succeeds or fails.
        EXPECT_EQ(t.cmndPtsLeft, 0);
        EXPECT_EQ(t.units[u].actionPointsLeft, 0);
        EXPECT_EQ(h.log, std::vector<std::string>{c.ok ? "Blue 0 ReSupplied" : "Supplies fail to reach Blue 0"});
    }
}

TEST_F(RecoveryTest, ReinforceEligibilityAndStrength)
{
    struct Case {
        int points;
        bool sideCan;
        int status;
        int losses;
        bool enemyAdjacent;
        int expected;
    };
    // Traced: reinforcing needs 4 command points (-1 with 3) and the side's reinforce flag (-2).
    // -3 is given for a Routed unit and -4 for one out of play. -5 is given with only 4 losses,
    // while 5 are enough. -6 is given when an enemy is next to the unit. A Disordered unit with 10
    // losses qualifies.
    const Case cases[] = {
        {4, true, Ready, 5, false, 1},      {3, true, Ready, 5, false, -1},
        {4, false, Ready, 5, false, -2},    {4, true, Routed, 5, false, -3},
        {4, true, OutOfPlay, 5, false, -4}, {4, true, Ready, 4, false, -5},
        {4, true, Disordered, 10, false, 1}, {4, true, Ready, 5, true, -6},
    };
    for (const Case& c : cases) {
        BattleState t = MakeTestBattle();
        RecordingHost h;
        t.host = &h;
        t.cmndPtsLeft = c.points;
        t.sideCanReinforce[1] = c.sideCan ? 1 : 0;
        const int u = AddUnit(t, 1, Infantry, Cell(t, 4, 4));
        t.units[u].status = c.status;
        t.units[u].losses = c.losses;
        // Taking a unit off the map clears both the cell's unit and the unit's hex, so the two
        // stay consistent.
        if (c.status == OutOfPlay) {
            t.cells[t.units[u].hex].unit = -1;
            t.units[u].hex = -1;
        }
        if (c.enemyAdjacent)
            AddUnit(t, 2, Infantry, Cell(t, 4, 5));
        EXPECT_EQ(CanReinforce(t, u), c.expected) << c.status << " " << c.losses;
        // Action points are read before the order, to show below that reinforcing spends none.
        const int ap = t.units[u].actionPointsLeft;
        // The order succeeds exactly when its test gives 1, and otherwise changes nothing.
        EXPECT_EQ(Reinforce(t, u), c.expected == 1);
        if (c.expected == 1) {
            // A new unit has strength 20, and reinforcing raises it by 5.
            EXPECT_EQ(t.units[u].strength, 25);
            EXPECT_EQ(t.cmndPtsLeft, c.points - 4);
            EXPECT_EQ(t.units[u].actionPointsLeft, ap); // no action points used
            EXPECT_EQ(h.log, std::vector<std::string>{"Blue 0 Reinforced"});
        } else {
            EXPECT_EQ(t.units[u].strength, 20);
            EXPECT_EQ(t.cmndPtsLeft, c.points);
            EXPECT_TRUE(h.log.empty());
        }
    }
    // At 75 % men a unit is reinforced to 100 %, then no further.
    const int u = AddUnit(b, 1, Infantry, Cell(b, 2, 2));
    // Five men lost out of 20 leaves 15, the 75% in the comment above.
    b.units[u].losses = 5;
    EXPECT_TRUE(Reinforce(b, u));
    // Losses stay at 5 while strength rises to 25, so strength minus losses is back to 20.
    EXPECT_EQ(b.units[u].strength - b.units[u].losses, 20);
    // After that the unit gets -5, the same code as a unit with fewer than 5 losses.
    EXPECT_EQ(CanReinforce(b, u), -5);
}

TEST_F(RecoveryTest, EntrenchEligibility)
{
    enum Setup { Plain, FewPoints, Dragoon_, Gun, Skirm, RoutedUnit, Moved, AlreadyEntrenched, LayersFull,
                 InWoods, EnemyNext, EntrenchedAbove };
    struct Case {
        Setup setup;
        bool expected;
    };
    // Infantry and Skirmishers may entrench, but Dragoons and Artillery may not. Entrenching is
    // refused with 2 points, when Routed, with no action points, with the works already on layer 3
    // or 6, with all six overlay layers taken, with woods on layer 1, or with an enemy next to the
    // unit.
    const Case cases[] = {
        {Plain, true},    {FewPoints, false}, {Dragoon_, false},        {Gun, false},
        {Skirm, true},    {RoutedUnit, false}, {Moved, false},          {AlreadyEntrenched, false},
        {LayersFull, false}, {InWoods, false}, {EnemyNext, false},      {EntrenchedAbove, false},
    };
    for (const Case& c : cases) {
        BattleState t = MakeTestBattle();
        // Two points are too few. The order spends three, as the next test shows with 10 going to
        // 7.
        t.cmndPtsLeft = c.setup == FewPoints ? 2 : 5;
        const int type = c.setup == Dragoon_ ? Dragoon : c.setup == Gun ? Artillery : c.setup == Skirm ? Skirmisher : Infantry;
        const int u = AddUnit(t, 1, type, Cell(t, 4, 4));
        const int cell = t.units[u].hex;
        switch (c.setup) {
        case RoutedUnit: t.units[u].status = Routed; break;
        case Moved: t.units[u].actionPointsLeft = 0; break;
        case AlreadyEntrenched: Paint(t, cell, kEntrenchSymbol, 3); break;
        case LayersFull:
            for (int layer = 1; layer <= 6; ++layer)
                Paint(t, cell, kTransition, layer);
            break;
        case InWoods: Paint(t, cell, kWoods, 1); break;
        case EnemyNext: AddUnit(t, 2, Infantry, Cell(t, 4, 5)); break;
        case EntrenchedAbove: Paint(t, cell, kEntrenchSymbol, 6); break;
        default: break;
        }
        EXPECT_EQ(CanEntrench(t, u), c.expected) << "setup " << c.setup;
    }
}

// Layer 1 is taken, so the works must go to layer 2, the first free one.
TEST_F(RecoveryTest, EntrenchFillsTheFirstFreeLayer)
{
    const int u = AddUnit(b, 1, Infantry, Cell(b, 4, 4));
    const int cell = b.units[u].hex;
    Paint(b, cell, kTransition, 1);
    ASSERT_TRUE(CanEntrench(b, u));
    EXPECT_TRUE(Entrench(b, u));
    EXPECT_EQ(b.cells[cell].terrain[2], kEntrenchSymbol);
    // Entrenching costs 3 command points and every action point.
    EXPECT_EQ(b.cmndPtsLeft, 7);
    EXPECT_EQ(b.units[u].actionPointsLeft, 0);
    EXPECT_EQ(host.log, std::vector<std::string>{"Blue 0 Entrench"});
    EXPECT_EQ(host.pauses, std::vector<int>{1000});
    // Once the works are in the cell, the same unit may not entrench again.
    EXPECT_FALSE(CanEntrench(b, u));
    // The works stay when the unit leaves.
    b.units[u].actionPointsLeft = 1;
    EXPECT_FALSE(CanEntrench(b, u));
    // With every overlay layer taken nothing happens.
    const int v = AddUnit(b, 1, Infantry, Cell(b, 2, 2));
    for (int layer = 1; layer <= 6; ++layer)
        Paint(b, b.units[v].hex, kTransition, layer);
    // With no free layer the order fails and spends nothing, so the points stay at 7.
    EXPECT_FALSE(Entrench(b, v));
    EXPECT_EQ(b.cmndPtsLeft, 7);
}

// A host that notes whether the battle was marked busy at every pause.
struct BusyProbe : RecordingHost {
    // Must be set before the host is used, because Pause reads it without a check.
    const BattleState* battle = nullptr;
    // Counts pauses that happened while the battle was not marked busy. It should stay 0.
    int idlePauses = 0;
    // Records the pause as the base host does, then checks the busy mark at that moment.
    void Pause(int ms) override
    {
        RecordingHost::Pause(ms);
        if (!battle->busy())
            ++idlePauses;
    }
};

TEST_F(RecoveryTest, EveryOrderIsBusyWhileItPauses)
{
    using Order = std::function<void(BattleState&, int, int)>;
    // Each order gets the acting unit u and the enemy e, and first sets whatever its own test
    // needs. Rally needs Routed, reform needs Disordered, resupply needs empty ammo and reinforce
    // needs losses. Sharpshoot needs a Skirmisher and a leader target. ApplyCasualties is given
    // weak units so one casualty matters.
    const Order orders[] = {
        [](BattleState& t, int u, int) { t.units[u].status = Routed; Rally(t, u); },
        [](BattleState& t, int u, int) { t.units[u].status = Disordered; Reform(t, u); },
        [](BattleState& t, int u, int) { t.units[u].ammo = 0; Resupply(t, u); },
        [](BattleState& t, int u, int) { t.units[u].losses = 10; Reinforce(t, u); },
        [](BattleState& t, int u, int) { Entrench(t, u); },
        [](BattleState& t, int u, int) { t.units[u].status = Routed; Withdraw(t, u); },
        [](BattleState& t, int u, int e) { RangedFire(t, u, e, false); },
        [](BattleState& t, int u, int e) { t.units[u].unitType = Skirmisher; t.units[e].isLeader = 1; Sharpshoot(t, u, false); },
        [](BattleState& t, int u, int e) { t.units[u].strength = 5; t.units[e].strength = 5; ApplyCasualties(t, e, 1, kLostToFire); },
    };
    for (const Order& order : orders) {
        BattleState t = MakeTestBattle();
        ScriptedDice d;
        // Every draw shows 12, the highest value, so orders that roll reach their pauses.
        d.fallback = 11;
        BusyProbe h;
        h.battle = &t;
        t.host = &h;
        t.dice = &d;
        t.cmndPtsLeft = 10;
        // Rows 8 and 6 in the same column: the units are not adjacent, but e is within range.
        const int u = AddUnit(t, 1, Infantry, Cell(t, 8, 4));
        const int e = AddUnit(t, 2, Infantry, Cell(t, 8, 6));
        order(t, u, e);
        EXPECT_FALSE(h.pauses.empty());
        // No pause happened while the battle was idle.
        EXPECT_EQ(h.idlePauses, 0);
        // The busy depth is back to zero, so each order's busy marking is balanced.
        EXPECT_EQ(t.busyDepth, 0);
    }
    // Close combat, adjacent.
    BattleState t = MakeTestBattle();
    ScriptedDice d;
    BusyProbe h;
    h.battle = &t;
    t.host = &h;
    t.dice = &d;
    t.cmndPtsLeft = 10;
    CloseCombat(t, AddUnit(t, 1, Infantry, Cell(t, 4, 4)), AddUnit(t, 2, Infantry, Cell(t, 4, 5)), true);
    // Close combat pauses twice, and both pauses fall inside the busy span.
    EXPECT_EQ(h.pauses.size(), 2u);
    EXPECT_EQ(h.idlePauses, 0);
}

TEST_F(RecoveryTest, OrdersOnUnitsOffTheMapDoNothing)
{
    const int u = AddUnit(b, 1, Infantry, Cell(b, 4, 4));
    // The unit is taken off the map as in the reinforce test, with its status set to OutOfPlay
    // below.
    b.cells[b.units[u].hex].unit = -1;
    b.units[u].hex = -1;
    b.units[u].status = OutOfPlay;
    EXPECT_FALSE(Rally(b, u));
    EXPECT_FALSE(Reform(b, u));
    EXPECT_FALSE(Resupply(b, u));
    EXPECT_FALSE(Reinforce(b, u));
    EXPECT_FALSE(Entrench(b, u));
    // Index -1 stands for no unit. Every test refuses it: the bool tests give false and the int
    // tests a negative code.
    EXPECT_FALSE(CanRally(b, -1));
    EXPECT_LT(CanReform(b, -1), 0);
    EXPECT_FALSE(CanResupply(b, -1));
    EXPECT_LT(CanReinforce(b, -1), 0);
    EXPECT_FALSE(CanEntrench(b, -1));
    // Nothing was spent and no die was drawn by any of the refused orders.
    EXPECT_EQ(b.cmndPtsLeft, 10);
    EXPECT_EQ(dice.draws, 0);
}

} // namespace
} // namespace cb
