// Fog of war, visibility and weather: what each side sees, a move that runs
// into a hidden enemy, fire at what cannot be seen, the weather's effects,
// and the computer deciding only on what its side sees.

#include "ai/fog_view.h"
#include "game/battle_record.h"
#include "game/saved_game.h"
#include "game/state_hash.h"
#include "game/weather.h"
#include "map/movement.h"
#include "map/sight.h"
#include "play/segment_flow.h"
#include "rules/orders.h"
#include "rules/ranged_fire.h"
#include "test_game.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace cb::test {
namespace {

Order MoveOrder(int side, int unit, int cell)
{
    Order o;
    o.what = OrderKind::Move;
    o.side = side;
    o.unit = unit;
    o.cell = cell;
    return o;
}

bool Logged(const RecordingHost& host, const std::string& line)
{
    return std::find(host.log.begin(), host.log.end(), line) != host.log.end();
}

// Guns never attack after a move, so the stop is seen as it is.
int AddGun(BattleState& b, int cell)
{
    const int u = AddUnit(b, 1, Artillery, cell);
    b.units[u].actionPoints = 3;
    b.units[u].actionPointsLeft = 3;
    return u;
}

class FogTest : public ::testing::Test {
protected:
    TestGame g;
    BattleState& b = g.b;
    void SetUp() override
    {
        b.visibility = 1;
        b.activeSide = 1;
        b.cmndPtsLeft = 10;
    }
};

TEST_F(FogTest, AUnitInWoodsIsSeenOnlyFromNextToItAndLeavesAMarker)
{
    const int woods = Cell(b, 4, 9);
    Paint(b, woods, kWoods, 1);
    const int blue = AddGun(b, Cell(b, 4, 5));
    const int hidden = AddUnit(b, 2, Infantry, woods);
    const int open = AddUnit(b, 2, Infantry, Cell(b, 2, 12));
    b.turn = 3;
    UpdateSight(b);
    EXPECT_FALSE(SeenBy(b, 1, hidden));
    EXPECT_TRUE(SeenBy(b, 1, open));
    EXPECT_TRUE(SeenBy(b, 2, blue));
    EXPECT_EQ(MarkerOf(b, 1, hidden).cell, -1) << "never seen: no marker";

    // Next to the woods the unit is found; stepping back loses it again and
    // leaves a marker with the turn it was seen.
    ASSERT_TRUE(ApplyOrder(b, MoveOrder(1, blue, Cell(b, 4, 8))).count == 1);
    EXPECT_TRUE(SeenBy(b, 1, hidden));
    b.units[blue].actionPointsLeft = 3;
    ASSERT_TRUE(ApplyOrder(b, MoveOrder(1, blue, Cell(b, 4, 7))).count == 1);
    EXPECT_FALSE(SeenBy(b, 1, hidden));
    EXPECT_EQ(MarkerOf(b, 1, hidden).cell, woods);
    EXPECT_EQ(MarkerOf(b, 1, hidden).turn, 3);
    std::vector<std::uint8_t> cells;
    HiddenCells(b, 1, cells);
    EXPECT_EQ(cells[static_cast<std::size_t>(woods)], 1);
    EXPECT_EQ(cells[static_cast<std::size_t>(Cell(b, 4, 6))], 0);

    // Its fire gives it away until its side's next segment.
    b.units[hidden].hasFired = 1;
    SightAfterFire(b, hidden);
    EXPECT_TRUE(SeenBy(b, 1, hidden));

    // Under Visibility "Always" everything is seen.
    b.visibility = 0;
    b.units[hidden].hasFired = 0;
    EXPECT_TRUE(SeenBy(b, 1, hidden));
}

TEST_F(FogTest, TheWeatherSetsHowFarASideSees)
{
    const int blue = AddUnit(b, 1, Infantry, Cell(b, 4, 2));
    const int red = AddUnit(b, 2, Infantry, Cell(b, 4, 8)); // six cells off
    struct Case {
        int weather;
        bool seen;
    } cases[] = {{Clear, true}, {Rain, true}, {HeavyRain, true}, {Fog, false}, {Snow, true}, {HeavySnow, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(WeatherName(c.weather));
        b.weather = c.weather;
        UpdateSight(b);
        EXPECT_EQ(SeenBy(b, 1, red), c.seen);
        EXPECT_EQ(SeenBy(b, 2, blue), c.seen);
    }
}


TEST_F(FogTest, AMoveStopsWhereAHiddenEnemysZoneIsEntered)
{
    // Three steps along row 4, from (4, 1) to (4, 4); the riflemen in the
    // woods above the way hold two of its cells.
    const int woods = Cell(b, 3, 3);
    Paint(b, woods, kWoods, 1);
    const int gun = AddGun(b, Cell(b, 4, 1));
    const int riflemen = AddUnit(b, 2, Skirmisher, woods);
    b.units[riflemen].name = "Morgan's riflemen";
    ComputeZonesOfControl(b);
    UpdateSight(b);
    ASSERT_FALSE(SeenBy(b, 1, riflemen));

    // The side plans on what it sees: the cell beyond the woods is in reach.
    const int goal = Cell(b, 4, 4);
    ASSERT_EQ(CheckOrder(b, MoveOrder(1, gun, goal)), OrderCheck::Allowed);
    EXPECT_EQ(ApplyOrder(b, MoveOrder(1, gun, goal)).count, 1);
    const int at = b.units[gun].hex;
    EXPECT_NE(at, goal);
    EXPECT_NE(at, Cell(b, 4, 1));
    EXPECT_NE(b.cells[at].zoc[2], 0) << "stopped on entering the zone";
    EXPECT_EQ(b.units[gun].actionPointsLeft, 0);
    EXPECT_EQ(b.cmndPtsLeft, 9);
    EXPECT_TRUE(SeenBy(b, 1, riflemen));
    EXPECT_TRUE(Logged(g.host, "Morgan's riflemen discovered in the woods"));
}

TEST_F(FogTest, AMoveIntoAHiddenUnitsCellStopsBeforeIt)
{
    const int woods = Cell(b, 4, 4);
    Paint(b, woods, kWoods, 1);
    const int gun = AddGun(b, Cell(b, 4, 2));
    const int red = AddUnit(b, 2, Infantry, woods);
    b.units[red].status = Routed; // routed units hold no zone of control
    ComputeZonesOfControl(b);
    UpdateSight(b);
    ASSERT_FALSE(SeenBy(b, 1, red));
    ASSERT_EQ(CheckOrder(b, MoveOrder(1, gun, woods)), OrderCheck::Allowed);
    ApplyOrder(b, MoveOrder(1, gun, woods));
    EXPECT_EQ(b.units[gun].hex, Cell(b, 4, 3));
    EXPECT_EQ(b.units[red].hex, woods);
    EXPECT_TRUE(Logged(g.host, b.units[red].name + " discovered in the woods"));
    // Seen now, its cell is no longer offered.
    b.units[gun].actionPointsLeft = 3;
    EXPECT_EQ(CheckOrder(b, MoveOrder(1, gun, woods)), OrderCheck::NotReachable);
}

TEST_F(FogTest, HiddenUnitsCannotBeFiredAt)
{
    const int woods = Cell(b, 4, 6);
    Paint(b, woods, kWoods, 1);
    const int blue = AddUnit(b, 1, Infantry, Cell(b, 4, 3));
    const int red = AddUnit(b, 2, Infantry, woods);
    UpdateSight(b);
    ASSERT_FALSE(SeenBy(b, 1, red));
    EXPECT_EQ(CanFire(b, blue, red), 0);
    Order fire;
    fire.what = OrderKind::Fire;
    fire.side = 1;
    fire.unit = blue;
    fire.target = red;
    EXPECT_EQ(CheckOrder(b, fire), OrderCheck::NoTarget);
    b.visibility = 0;
    EXPECT_NE(CanFire(b, blue, red), 0) << "seen, the same target may be fired at";
}

TEST(Weather, FogShortensFireAndMudSlowsTheFieldsButNotTheRoads)
{
    TestGame g;
    BattleState& b = g.b;
    b.activeSide = 1;
    b.cmndPtsLeft = 5;
    const int blue = AddUnit(b, 1, Infantry, Cell(b, 4, 2));
    const int red = AddUnit(b, 2, Infantry, Cell(b, 4, 6)); // four cells off
    EXPECT_NE(CanFire(b, blue, red), 0);
    b.weather = Fog;
    EXPECT_EQ(CanFire(b, blue, red), 0);
    b.weather = Rain;
    EXPECT_NE(CanFire(b, blue, red), 0);

    // A dragoon's three action points: three cells of open field, two in snow;
    // a road keeps its pace.
    const int d = AddUnit(b, 1, Dragoon, Cell(b, 7, 2));
    ComputeZonesOfControl(b);
    MapSearch s;
    b.weather = Clear;
    FindMoveRange(b, d, s);
    EXPECT_TRUE(s.Reached(Cell(b, 7, 5)));
    b.weather = Snow;
    FindMoveRange(b, d, s);
    EXPECT_FALSE(s.Reached(Cell(b, 7, 5)));
    EXPECT_TRUE(s.Reached(Cell(b, 7, 4)));
    SetSymbol(b, 40, "03010001Road", 0, 1, 0, 0);
    for (int col = 3; col <= 5; ++col)
        Paint(b, Cell(b, 7, col), 40, 1);
    FindMoveRange(b, d, s);
    EXPECT_TRUE(s.Reached(Cell(b, 7, 5)));
}

} // namespace
} // namespace cb::test

namespace cb::test {
namespace {

// A small battle the computer plays side 2 of, in fog: side 1 has units near
// the computer's, which it sees, and one far off, which it does not.
struct FogBattle {
    RecordingHost host;
    BattleState b = MakeTestBattle();
    int far = -1;
    FogBattle()
    {
        b.host = &host;
        SeedGame(b, 11);
        b.weather = Fog;
        b.visibility = 1;
        for (int col = 5; col <= 10; ++col)
            AddUnit(b, 2, col == 7 ? Artillery : col == 9 ? Skirmisher : Infantry, Cell(b, 1, col));
        AddUnit(b, 1, Infantry, Cell(b, 4, 6));
        AddUnit(b, 1, Infantry, Cell(b, 4, 9));
        far = AddUnit(b, 1, Dragoon, Cell(b, 8, 15));
        b.computerSide = 2;
        b.activeSide = 2;
        b.cmndPtsLeft = 6;
        b.record.wanted = true;
        BeginBattleRecord(b);
        ComputeZonesOfControl(b);
        UpdateSight(b);
    }
};

std::vector<Order> OrdersOf(const BattleState& b)
{
    std::vector<Order> v;
    for (const RecordEntry& e : b.record.entries)
        if (e.isOrder())
            v.push_back(e.order);
    return v;
}

TEST(FogComputer, ItsOrdersDoNotDependOnWhatItCannotSee)
{
    FogBattle a;
    ASSERT_FALSE(SeenBy(a.b, 2, a.far));
    ASSERT_TRUE(SeenBy(a.b, 2, 6));

    // The same battle with the unseen dragoons elsewhere and worn out.
    FogBattle c;
    unit_struct& d = c.b.units[c.far];
    c.b.cells[d.hex].unit = -1;
    d.hex = Cell(c.b, 8, 1);
    c.b.cells[d.hex].unit = c.far;
    d.losses = 10;
    d.status = Disordered;
    d.ammo = 1;
    d.morale = 20;
    ComputeZonesOfControl(c.b);
    UpdateSight(c.b);
    ASSERT_FALSE(SeenBy(c.b, 2, c.far));

    PlaySideSegmentSeen(a.b, 2);
    PlaySideSegmentSeen(c.b, 2);
    const std::vector<Order> orders = OrdersOf(a.b);
    EXPECT_FALSE(orders.empty());
    EXPECT_EQ(orders, OrdersOf(c.b));
    EXPECT_EQ(a.b.ai.dice.own().draws(), c.b.ai.dice.own().draws());
    EXPECT_TRUE(UnitsAndCellsAgree(a.b));
    EXPECT_FALSE(a.b.view.real) << "the battle is no view";
}

TEST(FogSavedGame, TheFogAndTheMarkersComeBackAndTheStateHashTellsThem)
{
    FogBattle a;
    a.b.sight[2].lastSeen[static_cast<std::size_t>(a.far)] = LastSeen{Cell(a.b, 7, 14), 2};
    const std::uint64_t before = PlayStateHash(a.b);
    const Bytes bytes = EncodeSavedGame(a.b);

    FogBattle c; // the same battle, read back over
    c.b.visibility = 0;
    c.b.weather = Clear;
    c.b.sight = {};
    ASSERT_TRUE(DecodeSavedGame(bytes, c.b, nullptr));
    EXPECT_EQ(c.b.visibility, 1);
    EXPECT_EQ(c.b.weather, Fog);
    EXPECT_EQ(c.b.sight, a.b.sight);
    EXPECT_EQ(MarkerOf(c.b, 2, c.far).cell, Cell(c.b, 7, 14));
    EXPECT_EQ(MarkerOf(c.b, 2, c.far).turn, 2);
    a.b.sight[2].lastSeen[static_cast<std::size_t>(a.far)].turn = 3;
    EXPECT_NE(PlayStateHash(a.b), before);

    // A game in clear weather seen whole writes no fog at all, and a game
    // without it reads as Visibility "Always" in clear weather.
    FogBattle old;
    old.b.visibility = 0;
    old.b.weather = Clear;
    old.b.sight = {};
    const Bytes plain = EncodeSavedGame(old.b);
    FogBattle e;
    ASSERT_TRUE(DecodeSavedGame(plain, e.b, nullptr));
    EXPECT_EQ(e.b.visibility, 0);
    EXPECT_EQ(e.b.weather, Clear);
    EXPECT_TRUE(SeenBy(e.b, 2, e.far));
}

} // namespace
} // namespace cb::test
