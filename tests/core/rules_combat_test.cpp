// Close combat, capture and the willingness to attack, with exact dice.

#include "fixtures.h"
#include "recording_host.h"

#include "game/dice.h"
#include "map/hexgrid.h"
#include "map/movement.h"
#include "rules/casualties.h"
#include "rules/close_combat.h"

#include "test_game.h"

#include <gtest/gtest.h>

namespace cb {
namespace {

using namespace cb::test;

// Ground with an attack modifier of -2 for the tests that need one.
constexpr int kMarsh = 40;

// The fixture joins gtest with TestGame; the tests that use no battle of their own rely on the ten
// command points set here. They expect 9 after one paid combat or move-up, and 10 where none is
// paid.
struct CombatTest : ::testing::Test, TestGame {
    CombatTest()
    {
        b.cmndPtsLeft = 10;
        b.turn = 5;
        // The fresh battles built inside the table tests do not inherit this registration, so each
        // of them calls SetSymbol again before painting marsh.
        SetSymbol(b, kMarsh, "01990001Marsh", 1, 1, -2, 0);
    }
};

// The rows pin the column scale: 3/4 shares column 1 with 1:1, and there is no column 0, since 2/3
// is already -1. A routed defender turns 5 v 20 from "1/4" into "1:1". Marsh under one side halves
// that side's count: 20 v 20 becomes "2:1" or "1/2". Marsh under both sides cancels out.
TEST_F(CombatTest, OddsColumns)
{
    struct Case {
        int attackerPoints;
        int defenderPoints;
        bool defenderRouted;
        bool attackerInMarsh;
        bool defenderInMarsh;
        const char* label;
        int column;
    };
    const Case cases[] = {
        {20, 5, false, false, false, "4:1", 4},  {15, 5, false, false, false, "3:1", 3},
        {10, 5, false, false, false, "2:1", 2},  {20, 20, false, false, false, "1:1", 1},
        {15, 20, false, false, false, "3/4", 1}, {10, 15, false, false, false, "2/3", -1},
        {10, 20, false, false, false, "1/2", -2}, {5, 15, false, false, false, "1/3", -3},
        {5, 20, false, false, false, "1/4", -4}, {5, 20, true, false, false, "1:1", 1},
        {20, 20, false, false, true, "2:1", 2},  {20, 20, false, true, false, "1/2", -2},
        {5, 5, false, true, true, "1:1", 1},     {20, 5, false, false, false, "4:1", 4},
    };
    // Every row builds its own battle, so marsh painted or a status set in one row cannot carry
    // into the next.
    for (const Case& c : cases) {
        BattleState t = MakeTestBattle();
        SetSymbol(t, kMarsh, "01990001Marsh", 1, 1, -2, 0);
        const int a = AddUnit(t, 1, Infantry, Cell(t, 4, 4));
        const int d = AddUnit(t, 2, Infantry, Cell(t, 4, 5));
        t.units[a].strength = c.attackerPoints;
        t.units[d].strength = c.defenderPoints;
        if (c.defenderRouted)
            t.units[d].status = Routed;
        if (c.attackerInMarsh)
            Paint(t, t.units[a].hex, kMarsh);
        if (c.defenderInMarsh)
            Paint(t, t.units[d].hex, kMarsh);
        // Passing -1 as the cell means the attacker's own cell; the check at the end of this test
        // passes a different cell.
        const CombatOddsResult r = CombatOdds(t, a, d, -1);
        EXPECT_EQ(r.label, c.label) << c.attackerPoints << " v " << c.defenderPoints;
        EXPECT_EQ(r.column, c.column) << c.attackerPoints << " v " << c.defenderPoints;
    }
    // A positive modifier does not change the odds; "1/4" reports 0.25.
    const int a = AddUnit(b, 1, Infantry, Cell(b, 2, 2));
    // Both units keep their default strength, 20, which matches the 20 captured points in the
    // capture test. With the defender's +1 town ground the label stays "1:1".
    const int d = AddUnit(b, 2, Infantry, Cell(b, 2, 3));
    Paint(b, b.units[d].hex, kTown, 1);
    EXPECT_EQ(CombatOdds(b, a, d, -1).label, "1:1");
    b.units[a].strength = 5;
    // 5 points against the default 20 gives 5 / 20 = 0.25, the ratio behind the "1/4" label.
    EXPECT_FLOAT_EQ(CombatOdds(b, a, d, -1).ratio, 0.25f);
    // The odds from another cell use that cell's ground.
    Paint(b, Cell(b, 3, 2), kMarsh);
    b.units[a].strength = 20;
    // The attacker still stands on plain ground, but asking from the marsh cell applies that
    // cell's -2. So 20 v 20 becomes "1/2", as in the attacker-in-marsh row.
    EXPECT_EQ(CombatOdds(b, a, d, Cell(b, 3, 2)).label, "1/2");
}

// Both sides roll four dice (four steps each, "1:1"); the first die of each
// side is scripted, the other three roll 0 and score nothing.
TEST_F(CombatTest, RollsOfBothSidesAndTheirMessage)
{
    // The expected messages follow from adding the odds column to the shown die. Plain 1:1 adds +1
    // to both sides, so a die value of 7 shows 8 and totals 9, a hit. A value of 4 totals 6, a
    // disorder. A value of 3 totals 5, no effect.
    enum Setup { Plain, DefenderInTown, DefenderInMarsh, Uphill, CrackVsMilitia, MilitiaVsCrack, DragoonAttacks,
                 AttackerDisordered, DefenderDisordered, DefenderSkirmisher, AttackerSkirmisher,
                 DefenderOnWorks };
    struct Case {
        Setup setup;
        // A case's die feeds only the first of that side's four dice. The other three are scripted
        // 0, showing 1, and stay below any effect even with the +1 column.
        std::uint32_t attackerDie; // 0..11, the die shows one more
        std::uint32_t defenderDie;
        const char* message;
        int attackerLosses;
        int defenderLosses;
        int attackerStatus;
        int defenderStatus;
    };
    // Worked marsh row: the attacker is at "2:1" (+2) and the defender at "1/2" (-2), and both
    // take -2 for the ground. The attacker's 8 gives 9 + 2 - 2 = 9, a hit. The defender's 11 gives
    // 12 - 2 - 2 = 8, a disorder.
    const Case cases[] = {
        {Plain, 7, 4, "Attacker DisOrdered Defender Sustains Losses", 0, 5, Disordered, Ready},
        {Plain, 4, 7, "Attacker Sustains Losses Defender DisOrdered", 5, 0, Ready, Disordered},
        {Plain, 3, 3, "The Battle Rages...", 0, 0, Ready, Ready},
        {Plain, 7, 7, "Attacker Sustains Losses Defender Sustains Losses", 5, 5, Ready, Ready},
        {Plain, 4, 4, "Attacker DisOrdered Defender DisOrdered", 0, 0, Disordered, Disordered},
        // +2 ground: every attacker die -2, the defender's dice unchanged.
        {DefenderInTown, 9, 7, "Attacker Sustains Losses Defender Sustains Losses", 5, 5, Ready, Ready},
        {DefenderInTown, 8, 3, "Defender DisOrdered", 0, 0, Ready, Disordered},
        // -2 ground: the defender counts 2 steps ("2:1" / "1/2"), both sides -2.
        {DefenderInMarsh, 8, 11, "Attacker DisOrdered Defender Sustains Losses", 0, 5, Disordered, Ready},
        {DefenderInMarsh, 7, 8, "Defender DisOrdered", 0, 0, Ready, Disordered},
        // Uphill onto a hill (+1 ground as well): -2 in all for the attacker.
        {Uphill, 9, 0, "Defender Sustains Losses", 0, 5, Ready, Ready},
        {Uphill, 8, 0, "Defender DisOrdered", 0, 0, Ready, Disordered},
        // Better quality: +1 to the better side.
        {CrackVsMilitia, 6, 6, "Attacker DisOrdered Defender Sustains Losses", 0, 5, Disordered, Ready},
        {MilitiaVsCrack, 6, 6, "Attacker Sustains Losses Defender DisOrdered", 5, 0, Ready, Disordered},
        // A dragoon's enemy rolls -2. With no defender text the attacker's text keeps its space.
        {DragoonAttacks, 0, 8, "Attacker DisOrdered ", 0, 0, Disordered, Ready},
        {AttackerDisordered, 7, 6, "Attacker Sustains Losses Defender DisOrdered", 5, 0, Disordered, Disordered},
        {AttackerDisordered, 7, 5, "Defender DisOrdered", 0, 0, Disordered, Disordered},
        {DefenderDisordered, 6, 7, "Attacker DisOrdered Defender Sustains Losses", 0, 5, Disordered, Disordered},
        // Skirmishers are never disordered by combat.
        {DefenderSkirmisher, 5, 0, "The Battle Rages...", 0, 0, Ready, Ready},
        {AttackerSkirmisher, 0, 5, "The Battle Rages...", 0, 0, Ready, Ready},
        // A defender on a feature cell: the attacker -1 (and +1 ground), the defender +1.
        {DefenderOnWorks, 8, 6, "Attacker Sustains Losses Defender DisOrdered", 5, 0, Ready, Disordered},
    };
    for (const Case& c : cases) {
        BattleState t = MakeTestBattle();
        SetSymbol(t, kMarsh, "01990001Marsh", 1, 1, -2, 0);
        ScriptedDice d;
        RecordingHost h;
        t.dice = &d;
        t.host = &h;
        t.cmndPtsLeft = 3;
        // Only the dragoon and attacker-skirmisher setups change the attacker's type, and only the
        // defender-skirmisher setup changes the defender's; every other setup fights infantry
        // against infantry.
        const int aType = c.setup == DragoonAttacks ? Dragoon : c.setup == AttackerSkirmisher ? Skirmisher : Infantry;
        const int dType = c.setup == DefenderSkirmisher ? Skirmisher : Infantry;
        const int a = AddUnit(t, 1, aType, Cell(t, 4, 4));
        const int e = AddUnit(t, 2, dType, Cell(t, 4, 5));
        switch (c.setup) {
        case DefenderInTown: Paint(t, t.units[e].hex, kTown, 1); break;
        case DefenderInMarsh: Paint(t, t.units[e].hex, kMarsh); break;
        case Uphill: Paint(t, t.units[e].hex, kHill2); break;
        case CrackVsMilitia:
            t.units[a].unitClass = Crack;
            t.units[e].unitClass = Militia;
            break;
        case MilitiaVsCrack:
            t.units[a].unitClass = Militia;
            t.units[e].unitClass = Crack;
            break;
        case AttackerDisordered: t.units[a].status = Disordered; break;
        case DefenderDisordered: t.units[e].status = Disordered; break;
        case DefenderOnWorks: Paint(t, t.units[e].hex, kWorks, 1); break;
        default: break;
        }
        // The draw order is fixed: all four attacker dice come before the four defender dice, so
        // the two scripted dice must sit at positions 0 and 4.
        for (std::uint32_t v : {c.attackerDie, 0u, 0u, 0u, c.defenderDie, 0u, 0u, 0u})
            d.Push(v);
        // With true as the last argument the combat costs a command point, which takes the 3 set
        // above down to the 2 checked below. The no-combat test shows that false costs nothing.
        ASSERT_EQ(CloseCombat(t, a, e, true), 1);
        ASSERT_EQ(h.log.size(), 2u) << c.message;
        EXPECT_EQ(h.log[0], "Close Combat...");
        EXPECT_EQ(h.log[1], c.message) << "setup " << c.setup;
        EXPECT_EQ(t.units[a].losses, c.attackerLosses) << c.message;
        EXPECT_EQ(t.units[e].losses, c.defenderLosses) << c.message;
        EXPECT_EQ(t.units[a].status, c.attackerStatus) << c.message;
        EXPECT_EQ(t.units[e].status, c.defenderStatus) << c.message;
        EXPECT_EQ(t.cmndPtsLeft, 2);
        EXPECT_EQ(t.units[a].actionPointsLeft, 0);
        EXPECT_EQ(t.units[a].hasAttacked, 1);
        // Each combat in this table plays exactly one sound, whatever the outcome.
        EXPECT_EQ(h.sounds, std::vector<int>{20});
        // Once the combat ends, no marker is left above the defender's unit, and the busy counter
        // is back to zero, so every increment was matched.
        EXPECT_EQ(t.cells[t.units[e].hex].overUnitSym[0], 0);
        EXPECT_EQ(t.busyDepth, 0);
    }
}

// Each side rolls one die of value 7: 8 + 1 = 9, a hit on both sides. Both units are 5-point
// units, so both are destroyed even though the defender was already hit. Each side is then
// credited one capture.
TEST_F(CombatTest, BothRollsComeBeforeResultsSoTheDestroyedStrikeBack)
{
    const int a = AddUnit(b, 1, Infantry, Cell(b, 4, 4));
    const int e = AddUnit(b, 2, Infantry, Cell(b, 4, 5));
    b.units[a].strength = 5;
    b.units[e].strength = 5;
    // One die each ("1:1"); both hit. Then the attacker's debris, then the defender's.
    for (std::uint32_t v : {7u, 7u, 0u, 1u})
        dice.Push(v);
    ASSERT_EQ(CloseCombat(b, a, e, true), 1);
    EXPECT_EQ(host.log.back(), "Attacker Destroyed Defender Destroyed");
    EXPECT_EQ(b.units[a].status, OutOfPlay);
    EXPECT_EQ(b.units[e].status, OutOfPlay);
    EXPECT_EQ(b.capturesAchieved[1], 1);
    EXPECT_EQ(b.capturesAchieved[2], 1);
    EXPECT_EQ(b.cells[Cell(b, 4, 4)].debrisSym, 20);
    EXPECT_EQ(b.cells[Cell(b, 4, 5)].debrisSym, 168);
}

// At 10 points each side rolls two dice. The attacker's 7 and 4 give a hit and a disorder; the
// defender's 0 and 0 give nothing. The hit leaves the defender at 5 of 10.
TEST_F(CombatTest, LossesThatRoutAreShownAsRouted)
{
    const int a = AddUnit(b, 1, Infantry, Cell(b, 4, 4));
    const int e = AddUnit(b, 2, Infantry, Cell(b, 4, 5));
    b.units[a].strength = 10;
    b.units[e].strength = 10;
    ComputeZonesOfControl(b);
    // Two dice each ("1:1"): the attacker scores a hit and a disorder, the
    // defender nothing; the defender falls to 50 % and fails its rout test.
    for (std::uint32_t v : {7u, 4u, 0u, 0u, 0u})
        dice.Push(v);
    // Every draw past the scripted ones, including the rout test, returns 0, which this test
    // expects to fail the rout test.
    dice.fallback = 0;
    ASSERT_EQ(CloseCombat(b, a, e, true), 1);
    // When the losses rout the unit, "(Routed)" takes the place of the "(DisOrdered)" suffix that
    // the next test shows.
    EXPECT_EQ(host.log.back(), "Defender Sustains Losses (Routed)");
    EXPECT_EQ(b.units[e].status, Routed);
}

// At the default 20 points each side has four dice. A hit plus a disorder against the same side is
// reported as one line with the disorder in brackets.
TEST_F(CombatTest, LossesWithDisorderAreShownTogether)
{
    const int a = AddUnit(b, 1, Infantry, Cell(b, 4, 4));
    const int e = AddUnit(b, 2, Infantry, Cell(b, 4, 5));
    for (std::uint32_t v : {7u, 4u, 0u, 0u, 0u, 0u, 0u, 0u})
        dice.Push(v);
    ASSERT_EQ(CloseCombat(b, a, e, true), 1);
    EXPECT_EQ(host.log.back(), "Defender Sustains Losses (DisOrdered)");
    EXPECT_EQ(b.units[e].status, Disordered);
}

// The rows fix the capture thresholds as the highest die value that still captures. Militia is
// captured up to 6, veteran up to 5, and crack up to 4. A veteran leader rated 2 is captured only
// up to 3. A dragoon taking a skirmisher reaches one further, up to 6, while a skirmisher taking a
// skirmisher keeps the plain veteran limit.
TEST_F(CombatTest, CaptureOfRoutedUnits)
{
    struct Case {
        int defenderClass;
        int leaderRating; // -1: not a leader
        int attackerType;
        int defenderType;
        std::uint32_t roll; // the die shows roll + 1
        bool captured;
    };
    const Case cases[] = {
        {Militia, -1, Infantry, Infantry, 6, true},    {Militia, -1, Infantry, Infantry, 7, false},
        {Veteran, -1, Infantry, Infantry, 5, true},    {Veteran, -1, Infantry, Infantry, 6, false},
        {Crack, -1, Infantry, Infantry, 4, true},      {Crack, -1, Infantry, Infantry, 5, false},
        {Veteran, 2, Infantry, Infantry, 3, true},     {Veteran, 2, Infantry, Infantry, 4, false},
        {Veteran, -1, Dragoon, Skirmisher, 6, true},   {Veteran, -1, Dragoon, Skirmisher, 7, false},
        {Veteran, -1, Skirmisher, Skirmisher, 6, false},
    };
    for (const Case& c : cases) {
        BattleState t = MakeTestBattle();
        // Each row's die value is handed to the scripted dice when they are built, so the capture
        // draw sees the row's roll.
        ScriptedDice d{c.roll};
        RecordingHost h;
        t.dice = &d;
        t.host = &h;
        t.cmndPtsLeft = 3;
        const int a = AddUnit(t, 1, c.attackerType, Cell(t, 4, 4));
        const int e = AddUnit(t, 2, c.defenderType, Cell(t, 4, 5));
        t.units[e].status = Routed;
        t.units[e].unitClass = c.defenderClass;
        if (c.leaderRating >= 0) {
            t.units[e].isLeader = 1;
            t.units[e].ldrRating = c.leaderRating;
        }
        const int apBefore = t.units[a].actionPointsLeft;
        EXPECT_EQ(Capture(t, a, e), c.captured) << "class " << c.defenderClass << " roll " << c.roll;
        if (c.captured) {
            EXPECT_EQ(h.log, std::vector<std::string>{"Red 1 Captured!"});
            EXPECT_EQ(t.units[e].status, OutOfPlay);
            EXPECT_EQ(t.units[e].hex, -1);
            EXPECT_EQ(t.cells[Cell(t, 4, 5)].unit, -1);
            EXPECT_EQ(t.cells[Cell(t, 4, 5)].debrisSym, -1); // a capture leaves no debris
            EXPECT_EQ(t.capturesAchieved[1], 1);
            EXPECT_EQ(BattleStat(t, kStatUnitsCaptured, 2), 1);
            EXPECT_EQ(BattleStat(t, kStatPointsCaptured, 2), 20);
            EXPECT_EQ(BattleStat(t, kStatUnitsDestroyed, 2), 0);
            // A capture costs the captor one action point but never takes it below zero.
            EXPECT_EQ(t.units[a].actionPointsLeft, apBefore > 0 ? apBefore - 1 : 0);
            EXPECT_EQ(t.units[a].hasAttacked, 1);
        } else {
            EXPECT_TRUE(h.log.empty());
            EXPECT_EQ(t.units[e].status, Routed);
            EXPECT_EQ(t.units[a].hasAttacked, 0);
        }
    }
    // Only routed units are captured.
    const int a = AddUnit(b, 1, Infantry, Cell(b, 4, 4));
    const int e = AddUnit(b, 2, Infantry, Cell(b, 4, 5));
    EXPECT_FALSE(Capture(b, a, e));
    // An unrouted target is refused before any die is drawn.
    EXPECT_EQ(dice.draws, 0);
}

// The capture die of value 11, showing 12, fails. Combat follows at "4:1": the attacker's dice of
// value 0 give 1 + 4 = 5, no effect. The routed defender rolls at -4 with its own "1:1" +1, and
// its 11 makes 9, a hit.
TEST_F(CombatTest, AttackOnARoutedUnitTriesCaptureFirstThenFightsWithMinusFour)
{
    const int a = AddUnit(b, 1, Infantry, Cell(b, 4, 4));
    const int e = AddUnit(b, 2, Infantry, Cell(b, 4, 5));
    b.units[e].status = Routed;
    // Capture fails on 12; the attacker rolls at "4:1" (+4) and the routed
    // defender (counted at its four steps for its own odds "1:1") rolls -4 +1.
    for (std::uint32_t v : {11u, 0u, 0u, 0u, 0u, 11u, 0u, 0u, 0u})
        dice.Push(v);
    ASSERT_EQ(CloseCombat(b, a, e, true), 1);
    ASSERT_EQ(host.log.size(), 2u);
    EXPECT_EQ(host.log[0], "Close Combat...");
    // Attacker dice 1 + 4 = 5: nothing; defender's best 12 - 4 + 1 = 9: a hit.
    EXPECT_EQ(host.log[1], "Attacker Sustains Losses ");
    EXPECT_EQ(b.units[a].losses, 5);
    // The attacker text keeps its trailing space because no defender text follows it.
    EXPECT_EQ(b.units[e].status, Routed); // a routed unit is never disordered
}

// A routed target makes CloseCombat try capture first. Here a single die of value 0 captures, and
// no combat dice are drawn.
TEST_F(CombatTest, CaptureThroughCloseCombat)
{
    const int a = AddUnit(b, 1, Dragoon, Cell(b, 4, 4));
    const int e = AddUnit(b, 2, Infantry, Cell(b, 4, 5));
    b.units[e].status = Routed;
    dice.Push(0);
    ASSERT_EQ(CloseCombat(b, a, e, true), 1);
    EXPECT_EQ(host.log, std::vector<std::string>{"Red 1 Captured!"});
    // The capture still costs the combat's command point: 10 becomes 9.
    EXPECT_EQ(b.cmndPtsLeft, 9);
    EXPECT_EQ(b.units[a].actionPointsLeft, 2); // one fewer after a capture
    EXPECT_EQ(b.units[a].hasAttacked, 1);
}

TEST_F(CombatTest, NoCombatWithoutPointsOrOffTheMap)
{
    const int a = AddUnit(b, 1, Infantry, Cell(b, 4, 4));
    const int e = AddUnit(b, 2, Infantry, Cell(b, 4, 5));
    b.cmndPtsLeft = 0;
    // Without command points no combat is fought.
    EXPECT_EQ(CloseCombat(b, a, e, true), 0);
    b.cmndPtsLeft = 3;
    b.units[e].status = OutOfPlay;
    // A target that is out of play is refused before the point is spent. So is an attacker index
    // of -1 below.
    EXPECT_EQ(CloseCombat(b, a, e, true), 0);
    EXPECT_EQ(b.cmndPtsLeft, 3); // nothing spent for a combat that cannot be fought
    EXPECT_EQ(CloseCombat(b, -1, e, true), 0);
    EXPECT_EQ(dice.draws, 0);
    EXPECT_TRUE(host.log.empty());
    // A follow-up combat after a move spends nothing.
    b.units[e].status = Ready;
    b.cmndPtsLeft = 0;
    dice.fallback = 0;
    // With false, a combat that follows a move is fought even with no command points left.
    EXPECT_EQ(CloseCombat(b, a, e, false), 1);
}

// Each setup switches off exactly one condition. The target count is checked against both the
// returned number and the ccTarget mark on the defender's cell.
TEST_F(CombatTest, CloseCombatTargets)
{
    enum Setup { Plain, AttackerFired, AttackerAttacked, AttackerRouted, AttackerArtillery, EnemyRouted,
                 EnemyOnWater, BadGroundNoPoints, BadGroundWithPoints, DragoonIntoWorks, InfantryIntoWorks };
    struct Case {
        Setup setup;
        int targets;
    };
    const Case cases[] = {
        {Plain, 1},         {AttackerFired, 0},     {AttackerAttacked, 0},   {AttackerRouted, 0},
        {AttackerArtillery, 0}, {EnemyRouted, 1},   {EnemyOnWater, 0},       {BadGroundNoPoints, 0},
        {BadGroundWithPoints, 1}, {DragoonIntoWorks, 0}, {InfantryIntoWorks, 1},
    };
    for (const Case& c : cases) {
        BattleState t = MakeTestBattle();
        // Bog carries -3, harsher than marsh; it blocks an attack only when the attacker also has
        // no action points left.
        SetSymbol(t, 41, "01990002Bog", 1, 1, -3, 0);
        // Works that can be entered, so the cell counts for close combat.
        SetSymbol(t, kWorks, "02190001Works", 0, 1, 1, 0);
        const int type = c.setup == AttackerArtillery ? Artillery : c.setup == DragoonIntoWorks ? Dragoon : Infantry;
        const int a = AddUnit(t, 1, type, Cell(t, 4, 4));
        const int e = AddUnit(t, 2, Infantry, Cell(t, 4, 5));
        // A friendly neighbour on the far side must not appear in ccTargets, which is expected to
        // hold the enemy alone.
        AddUnit(t, 1, Infantry, Cell(t, 4, 3)); // own side: never a target
        switch (c.setup) {
        case AttackerFired: t.units[a].hasFired = 1; break;
        case AttackerAttacked: t.units[a].hasAttacked = 1; break;
        case AttackerRouted: t.units[a].status = Routed; break;
        case EnemyRouted: t.units[e].status = Routed; break;
        case EnemyOnWater: Paint(t, t.units[e].hex, kWater); break;
        case BadGroundNoPoints:
            Paint(t, t.units[a].hex, 41);
            t.units[a].actionPointsLeft = 0;
            break;
        case BadGroundWithPoints: Paint(t, t.units[a].hex, 41); break;
        case DragoonIntoWorks:
        case InfantryIntoWorks: Paint(t, t.units[e].hex, kWorks, 1); break;
        default: break;
        }
        EXPECT_EQ(FindCloseCombatTargets(t, a), c.targets) << "setup " << c.setup;
        EXPECT_EQ(t.cells[t.units[e].hex].ccTarget, c.targets);
        if (c.targets) {
            EXPECT_EQ(t.units[a].ccTargets, IntList{e});
        }
    }
}

// CanAssault answers 1 for allowed, -1 for the guns and for a dragoon entering the feature from
// outside it, and -2 for a slope under either unit.
TEST_F(CombatTest, AssaultRefusedByTypeAndSpecialGround)
{
    const int inf = AddUnit(b, 1, Infantry, Cell(b, 4, 4));
    const int drg = AddUnit(b, 1, Dragoon, Cell(b, 2, 4));
    const int art = AddUnit(b, 1, Artillery, Cell(b, 6, 4));
    const int e1 = AddUnit(b, 2, Infantry, Cell(b, 4, 5));
    const int e2 = AddUnit(b, 2, Infantry, Cell(b, 2, 5));
    const int e3 = AddUnit(b, 2, Infantry, Cell(b, 6, 5));
    EXPECT_EQ(CanAssault(b, inf, e1), 1);
    EXPECT_EQ(CanAssault(b, art, e3), -1);
    Paint(b, b.units[e2].hex, kWorks, 1);
    EXPECT_EQ(CanAssault(b, drg, e2), -1); // into the feature
    EXPECT_EQ(CanAssault(b, drg, e1), 1);
    Paint(b, b.units[drg].hex, kWorks, 1);
    // With the dragoon itself on the feature, the feature no longer blocks it.
    EXPECT_EQ(CanAssault(b, drg, e2), 1); // both on the feature
    Paint(b, b.units[e1].hex, kSlope, 1);
    EXPECT_EQ(CanAssault(b, inf, e1), -2);
    // After the defender's slope is painted over with -1, the attacker's own slope still gives -2.
    Paint(b, b.units[e1].hex, -1, 1);
    Paint(b, b.units[inf].hex, kSlope, 1);
    EXPECT_EQ(CanAssault(b, inf, e1), -2);
}

// The base score follows the column: 4 gives 50, 3 gives 40, 2 gives 30, 1 gives 10, -1 gives 0,
// -2 gives -30, -3 gives -40 and -4 gives -50. At 1:1, care with ammunition costs 20; with no
// ammunition it costs nothing, unless the defender holds a town, which costs 40. At "2:1" in town,
// careful with ammunition, the score stays 30.
TEST_F(CombatTest, AttackScoreByOddsCareAndLeaders)
{
    struct Case {
        int attackerPoints;
        int defenderPoints;
        bool careful;
        int ammo;
        bool defenderInTown;
        bool leader;
        int stage;
        bool defenderDisordered;
        int score;
    };
    const Case cases[] = {
        {20, 5, false, 3, false, false, 1, false, 50},  {15, 5, false, 3, false, false, 1, false, 40},
        {10, 5, false, 3, false, false, 1, false, 30},  {20, 20, false, 3, false, false, 1, false, 10},
        {10, 15, false, 3, false, false, 1, false, 0},  {10, 20, false, 3, false, false, 1, false, -30},
        {5, 15, false, 3, false, false, 1, false, -40}, {5, 20, false, 3, false, false, 1, false, -50},
        {20, 20, true, 3, false, false, 1, false, -10}, {20, 20, true, 0, false, false, 1, false, 10},
        {20, 20, true, 0, true, false, 1, false, -30},  {10, 5, true, 3, true, false, 1, false, 30},
        {20, 20, false, 3, false, true, 1, false, -20}, {20, 20, false, 3, false, true, 2, false, -10},
        {20, 20, false, 3, false, true, 3, false, 10},  {20, 20, false, 3, false, false, 1, true, 20},
    };
    for (const Case& c : cases) {
        BattleState t = MakeTestBattle();
        // The draw of 99 exceeds every score in the table, so these rows test only the score
        // written through the last argument, not the willingness.
        ScriptedDice d{99};
        t.dice = &d;
        const int a = AddUnit(t, 1, Infantry, Cell(t, 4, 4));
        const int e = AddUnit(t, 2, Infantry, Cell(t, 4, 5));
        t.units[a].strength = c.attackerPoints;
        t.units[a].ammo = c.ammo;
        t.units[a].isLeader = c.leader ? 1 : 0;
        t.ai.aiStage[1] = c.stage;
        t.units[e].strength = c.defenderPoints;
        if (c.defenderDisordered)
            t.units[e].status = Disordered;
        if (c.defenderInTown)
            Paint(t, t.units[e].hex, kTown, 1);
        int score = -999;
        // The -999 start shows that AttackScore always overwrites the score.
        AttackScore(t, a, e, -1, c.careful, -1, score);
        EXPECT_EQ(score, c.score) << c.attackerPoints << " v " << c.defenderPoints;
    }
    // Willing when the draw is at most the score, or the column reaches the minimum.
    const int a = AddUnit(b, 1, Infantry, Cell(b, 4, 4));
    const int e = AddUnit(b, 2, Infantry, Cell(b, 4, 5));
    b.units[a].strength = 10;
    b.units[e].strength = 5; // "2:1", score 30
    int s = 0;
    dice.Push(30);
    // A draw equal to the score, 30, is willing; 31 is not.
    EXPECT_TRUE(AttackScore(b, a, e, -1, false, -1, s));
    dice.Push(31);
    EXPECT_FALSE(AttackScore(b, a, e, -1, false, -1, s));
    dice.Push(99);
    // Passing a minimum column of 2 makes the "2:1" attack willing despite the draw of 99. A
    // minimum of 3 is out of reach, so the draw decides and says no.
    EXPECT_TRUE(AttackScore(b, a, e, -1, false, 2, s));
    dice.Push(99);
    EXPECT_FALSE(AttackScore(b, a, e, -1, false, 3, s));
}

TEST_F(CombatTest, AttackWithBestChoosesTheBestScoredTarget)
{
    const int a = AddUnit(b, 1, Infantry, Cell(b, 4, 4));
    const int strong = AddUnit(b, 2, Infantry, Cell(b, 4, 5));
    const int weak = AddUnit(b, 2, Infantry, Cell(b, 4, 3));
    // The weak unit is "4:1" and scores 50; the strong one at "1:1" scores 10. Both willingness
    // draws say yes, so the higher score picks the target.
    b.units[weak].strength = 5; // "4:1": score 50 against 10 for the strong one
    dice.Push(0);               // willing to attack the strong one (east)
    dice.Push(0);               // willing to attack the weak one (west)
    // 12 + 4 = 16, a hit. One hit destroys a 5-point unit, so the weak defender leaves play.
    dice.Push(11);              // the first attacker die: 12 + 4, a hit
    dice.fallback = 0;
    ASSERT_EQ(AttackWithBest(b, a, true, false, -1, false), 1);
    EXPECT_EQ(b.units[weak].status, OutOfPlay);
    EXPECT_EQ(b.units[strong].losses, 0);
    EXPECT_EQ(b.units[a].hasAttacked, 1);
    EXPECT_EQ(b.cmndPtsLeft, 9);
}

TEST_F(CombatTest, ForcedAttackNeverFightsAtHopelessOdds)
{
    const int a = AddUnit(b, 1, Infantry, Cell(b, 4, 4));
    const int e = AddUnit(b, 2, Infantry, Cell(b, 4, 5));
    b.units[a].strength = 5; // "1/4": score -50
    dice.fallback = 0;
    // Forcing does not override odds this bad: no attack is made, and nothing changes.
    EXPECT_EQ(AttackWithBest(b, a, false, false, -1, true), 0);
    EXPECT_EQ(b.units[a].hasAttacked, 0);
    EXPECT_EQ(b.units[e].losses, 0);
    // At "1:1" the forced attack is made even when the draw says no.
    b.units[a].strength = 20;
    dice.fallback = 99;
    EXPECT_EQ(AttackWithBest(b, a, false, false, -1, true), 1);
    // Forced at "1:1", the attack is made even though the draw of 99 says no. The command points
    // stay at 10.
    EXPECT_EQ(b.cmndPtsLeft, 10);
}

TEST_F(CombatTest, SkirmisherWithAmmunitionDoesNotAttackUnlessForced)
{
    const int s = AddUnit(b, 1, Skirmisher, Cell(b, 4, 4));
    const int e = AddUnit(b, 2, Infantry, Cell(b, 4, 5));
    b.units[e].strength = 5;
    dice.fallback = 0;
    // A skirmisher with ammunition stays out of close combat even at "4:1". Once its ammunition is
    // gone it attacks.
    EXPECT_EQ(AttackWithBest(b, s, true, true, -1, false), 0);
    EXPECT_EQ(b.units[s].hasAttacked, 0);
    b.units[s].ammo = 0;
    EXPECT_EQ(AttackWithBest(b, s, true, true, -1, false), 1);
    EXPECT_EQ(b.units[s].hasAttacked, 1);
}

TEST_F(CombatTest, StyleSetsTheDefaultMinimumColumn)
{
    const int expected[] = {2, 0, 3};
    for (int style = 0; style < 3; ++style) {
        b.aiStyle[2] = style;
        // Style 0 needs column 2, style 1 accepts any column from 0, and style 2 needs column 3.
        EXPECT_EQ(StyleMinColumn(b, 2), expected[style]);
    }
}

TEST_F(CombatTest, AttackPositionAndMovingUpToAttack)
{
    const int d = AddUnit(b, 1, Dragoon, Cell(b, 4, 2));
    const int e = AddUnit(b, 2, Infantry, Cell(b, 4, 5));
    b.units[e].strength = 5; // "4:1" from anywhere: score 50
    ComputeZonesOfControl(b);
    dice.fallback = 0;
    // The whole cell array is copied so the search can be shown to leave every cell unchanged.
    const auto cells = b.cells;
    const int p = FindAttackPosition(b, d, -1);
    ASSERT_GE(p, 0);
    EXPECT_EQ(b.cells, cells); // looking for a place marks nothing on the map
    IntList enemies;
    // The position found touches exactly one enemy and lies inside the dragoon's movement range.
    EXPECT_EQ(AdjacentEnemyUnits(b, p, 1, -1, enemies), 1);
    MapSearch range;
    FindMoveRange(b, d, range);
    EXPECT_TRUE(range.Reached(p));
    // The area attack moves the dragoon up (one point) and it fights at once (no further point).
    EXPECT_EQ(AttackWithBest(b, d, true, true, -1, false), 0);
    EXPECT_NE(b.units[d].hex, Cell(b, 4, 2));
    EXPECT_EQ(b.cmndPtsLeft, 9);
    EXPECT_EQ(b.units[d].hasAttacked, 1);
}

TEST_F(CombatTest, NoMoveToAttackWithoutPointsOrForGuns)
{
    const int gun = AddUnit(b, 1, Artillery, Cell(b, 4, 3));
    const int d = AddUnit(b, 1, Dragoon, Cell(b, 2, 2));
    AddUnit(b, 2, Infantry, Cell(b, 4, 5));
    AddUnit(b, 2, Infantry, Cell(b, 2, 5));
    ComputeZonesOfControl(b);
    dice.fallback = 0;
    // Guns are never moved up to attack; the gun keeps its cell.
    EXPECT_EQ(AttackWithBest(b, gun, true, true, -1, false), 0);
    EXPECT_EQ(b.units[gun].hex, Cell(b, 4, 3));
    b.cmndPtsLeft = 0;
    // With no command points the dragoon does not move toward an enemy either.
    EXPECT_EQ(AttackWithBest(b, d, true, true, -1, false), 0);
    EXPECT_EQ(b.units[d].hex, Cell(b, 2, 2));
}

TEST_F(CombatTest, AreaAttack)
{
    const int a1 = AddUnit(b, 1, Infantry, Cell(b, 4, 4));
    const int a2 = AddUnit(b, 1, Infantry, Cell(b, 2, 8));
    const int s = AddUnit(b, 1, Skirmisher, Cell(b, 6, 4));
    AddUnit(b, 2, Infantry, Cell(b, 4, 5));
    AddUnit(b, 2, Infantry, Cell(b, 6, 5));
    b.activeSide = 1;
    ComputeZonesOfControl(b);
    dice.fallback = 0;
    b.selUnit = a2;
    b.aiStyle[1] = 1; // Aggressive: any column will do
    // Only a1 is next to an enemy and willing. a2 has no neighbour, and the skirmisher holds back
    // with its ammunition.
    EXPECT_EQ(GroupAttack(b, "AL", -1), 1);
    EXPECT_EQ(b.units[a1].hasAttacked, 1);
    EXPECT_EQ(b.units[s].hasAttacked, 0); // a skirmisher with ammunition holds back
    // The selected unit is the same after the group attack as before it.
    EXPECT_EQ(b.selUnit, a2);
    b.cmndPtsLeft = 0;
    EXPECT_EQ(GroupAttack(b, "AL", -1), 0);
    b.cmndPtsLeft = 5;
    // "AR" returns -1 even though command points are available, unlike the 0 returned for "AL"
    // without points.
    EXPECT_EQ(GroupAttack(b, "AR", -1), -1);
}

} // namespace
} // namespace cb
