// The odds forecast against the orders themselves: for each situation the
// real fire or close combat is played many times on the same starting state
// with seeded dice, and every chance the forecast gives must match what
// happened to within half a percentage point.

#include "fixtures.h"
#include "game/dice.h"
#include "game/host.h"
#include "map/hexgrid.h"
#include "map/movement.h"
#include "rules/casualties.h"
#include "rules/close_combat.h"
#include "rules/odds_forecast.h"
#include "rules/ranged_fire.h"
#include "rules/selection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace cb::test {
namespace {

// Checks ForecastFire and ForecastCombat against the orders they predict. Each Situation's setup
// places the units on a fresh 8-by-10 battle; the test forecasts once, then plays RangedFire or
// CloseCombat kPlays times from that same state with one seeded dice stream that keeps running
// from play to play. Count tallies each play the way the forecast defines its outcomes, and each
// average must come within kChanceTolerance for chances or kStepsTolerance for expected steps. Two
// more tests show that forecasting draws no dice and changes nothing, and check hand-worked
// figures. With 100000 plays a chance near one half has a standard error of about sqrt(0.25 /
// 100000) = 0.0016, so half a point is about three of them.
constexpr int kPlays = 100000;
// Also marks which checks count toward the largest difference reported at the end.
constexpr double kChanceTolerance = 0.005; // half a percentage point
// Expected steps can be several per play, so their averages scatter more than a chance does.
constexpr double kStepsTolerance = 0.02;

// Sharpshoot is ranged fire with the aimed-shot flag set, both in the forecast and in the played
// order.
enum class Kind { Fire, Sharpshoot, Combat };

// One row of the table: a name for the trace, which order is given, and how the battle is built.
struct Situation {
    const char* name;
    Kind kind;
    // Builds the battle; sets the unit giving the order and its target.
    std::function<void(BattleState&, int& a, int& d)> setup;
};

// An infantry unit flagged as a leader with the given rating; ratings are used both positive and
// negative below.
int Leader(BattleState& b, int side, int cell, int rating)
{
    const int l = AddUnit(b, side, Infantry, cell);
    b.units[l].isLeader = 1;
    b.units[l].ldrRating = rating;
    return l;
}

// strengthLeft is the strength remaining, not the loss: with five strength points to a step, as
// Count reckons them, Weaken(b, u, 10) leaves the two-step units the situation names describe.
void Weaken(BattleState& b, int u, int strengthLeft) { b.units[u].losses = b.units[u].strength - strengthLeft; }

const std::vector<Situation>& Situations()
{
    // Built once on first call; the lambdas only record the two unit indices through a and d.
    static const std::vector<Situation> table = {
        {"infantry fire at two cells on level ground", Kind::Fire,
         [](BattleState& b, int& a, int& d) {
             a = AddUnit(b, 1, Infantry, Cell(b, 4, 2));
             d = AddUnit(b, 2, Infantry, Cell(b, 4, 4));
         }},
        {"militia fire down a hill at a weakened unit with a leader near", Kind::Fire,
         [](BattleState& b, int& a, int& d) {
             a = AddUnit(b, 1, Infantry, Cell(b, 4, 2), Militia);
             // Painted under the attacker, so the fire goes down the hill.
             Paint(b, Cell(b, 4, 2), kHill2);
             d = AddUnit(b, 2, Infantry, Cell(b, 4, 4));
             Weaken(b, d, 15);
             // The leader stands near the target, on its side.
             Leader(b, 2, Cell(b, 2, 7), 1);
         }},
        {"disordered infantry fire up at a disordered two-step unit", Kind::Fire,
         [](BattleState& b, int& a, int& d) {
             a = AddUnit(b, 1, Infantry, Cell(b, 4, 2));
             b.units[a].status = Disordered;
             d = AddUnit(b, 2, Infantry, Cell(b, 4, 5));
             // Painted under the target, so this fire goes up the hill.
             Paint(b, Cell(b, 4, 5), kHill2);
             b.units[d].status = Disordered;
             Weaken(b, d, 10);
         }},
        {"crack skirmisher's aimed shot at a rated leader", Kind::Sharpshoot,
         [](BattleState& b, int& a, int& d) {
             a = AddUnit(b, 1, Skirmisher, Cell(b, 4, 2), Crack);
             // The target is itself a leader, rated 2 and weakened.
             d = Leader(b, 2, Cell(b, 4, 4), 2);
             Weaken(b, d, 15);
         }},
        {"artillery at five cells into a weak skirmisher", Kind::Fire,
         [](BattleState& b, int& a, int& d) {
             // Columns 1 and 6 on one row put the artillery five cells from its target.
             a = AddUnit(b, 1, Artillery, Cell(b, 4, 1));
             d = AddUnit(b, 2, Skirmisher, Cell(b, 4, 6));
             Weaken(b, d, 10);
         }},
        {"late fire on low ammunition at a routed unit", Kind::Fire,
         [](BattleState& b, int& a, int& d) {
             // Turn 6 together with ammo 1 gives the late, low-ammunition case.
             b.turn = 6;
             a = AddUnit(b, 1, Infantry, Cell(b, 4, 2), Crack);
             b.units[a].ammo = 1;
             d = AddUnit(b, 2, Infantry, Cell(b, 4, 4));
             b.units[d].status = Routed;
             Weaken(b, d, 10);
         }},
        {"even fight on open ground", Kind::Combat,
         [](BattleState& b, int& a, int& d) {
             a = AddUnit(b, 1, Infantry, Cell(b, 4, 3));
             d = AddUnit(b, 2, Infantry, Cell(b, 4, 4));
         }},
        {"crack attack uphill into woods against two militia steps", Kind::Combat,
         [](BattleState& b, int& a, int& d) {
             a = AddUnit(b, 1, Infantry, Cell(b, 4, 3), Crack);
             d = AddUnit(b, 2, Infantry, Cell(b, 4, 4), Militia);
             Paint(b, Cell(b, 4, 4), kHill2);
             Paint(b, Cell(b, 4, 4), kWoods, 1);
             Weaken(b, d, 10);
         }},
        {"weak attack on a town, both sides may rout", Kind::Combat,
         [](BattleState& b, int& a, int& d) {
             a = AddUnit(b, 1, Infantry, Cell(b, 4, 3));
             Weaken(b, a, 10);
             d = AddUnit(b, 2, Infantry, Cell(b, 4, 4));
             Paint(b, Cell(b, 4, 4), kTown, 1);
             Weaken(b, d, 15);
         }},
        {"defender on ground that hampers it", Kind::Combat,
         [](BattleState& b, int& a, int& d) {
             // Changing the terrain table before painting gives rough ground a -2 modifier in this
             // battle only, since each situation builds its own battle.
             b.tec[kRough].atkMod = -2;
             a = AddUnit(b, 1, Infantry, Cell(b, 4, 3));
             d = AddUnit(b, 2, Infantry, Cell(b, 4, 4));
             Paint(b, Cell(b, 4, 4), kRough);
         }},
        {"routed militia: captured or fought", Kind::Combat,
         [](BattleState& b, int& a, int& d) {
             // A routed target may be captured instead of fought, so this case exercises the
             // captured branch of Count.
             a = AddUnit(b, 1, Infantry, Cell(b, 4, 3));
             d = AddUnit(b, 2, Infantry, Cell(b, 4, 4), Militia);
             b.units[d].status = Routed;
             Weaken(b, d, 10);
         }},
        {"dragoons against a routed crack skirmisher", Kind::Combat,
         [](BattleState& b, int& a, int& d) {
             a = AddUnit(b, 1, Dragoon, Cell(b, 4, 3));
             d = AddUnit(b, 2, Skirmisher, Cell(b, 4, 4), Crack);
             b.units[d].status = Routed;
         }},
        {"disordered against disordered with a poor leader behind", Kind::Combat,
         [](BattleState& b, int& a, int& d) {
             a = AddUnit(b, 1, Infantry, Cell(b, 4, 3));
             b.units[a].status = Disordered;
             d = AddUnit(b, 2, Infantry, Cell(b, 4, 4));
             b.units[d].status = Disordered;
             Weaken(b, d, 15);
             // A leader rated -1 stands behind the defender.
             Leader(b, 2, Cell(b, 4, 7), -1);
         }},
        {"dragoons charge weakened infantry", Kind::Combat,
         [](BattleState& b, int& a, int& d) {
             a = AddUnit(b, 1, Dragoon, Cell(b, 4, 3));
             d = AddUnit(b, 2, Infantry, Cell(b, 4, 4));
             Weaken(b, d, 15);
         }},
        {"attack on works", Kind::Combat,
         [](BattleState& b, int& a, int& d) {
             a = AddUnit(b, 1, Infantry, Cell(b, 4, 3), Crack);
             d = AddUnit(b, 2, Infantry, Cell(b, 4, 4), Militia);
             Paint(b, Cell(b, 4, 4), kWorks, 1);
         }},
        {"a weak leader attacks a weak unit", Kind::Combat,
         [](BattleState& b, int& a, int& d) {
             // The attacker is a leader unit, weakened to two steps.
             a = Leader(b, 1, Cell(b, 4, 3), 1);
             Weaken(b, a, 10);
             d = AddUnit(b, 2, Infantry, Cell(b, 4, 4));
             Weaken(b, d, 10);
         }},
        {"defender hemmed in, its one way out through the attacker", Kind::Combat,
         [](BattleState& b, int& a, int& d) {
             a = AddUnit(b, 1, Infantry, Cell(b, 4, 3));
             Weaken(b, a, 10);
             d = AddUnit(b, 2, Infantry, Cell(b, 4, 4));
             Weaken(b, d, 10);
             // Every neighbour of the defender except the attacker's cell becomes water, so any
             // way out leads through the attacker.
             IntList around;
             NeighbourList(b, b.units[d].hex, around);
             for (int c : around)
                 if (c != b.units[a].hex)
                     Paint(b, c, kWater);
         }},
    };
    // The same table is returned on every call.
    return table;
}

// What happened in one play, as the forecast counts it.
struct Tally {
    // Fire.
    double hit = 0, disordered = 0, noEffect = 0, destroyed = 0, routCheck = 0, routed = 0, steps = 0, ammo = 0;
    // Close combat: the defender, then the attacker.
    double captured = 0, cellTaken = 0;
    // Defender outcomes of close combat, summed over all plays and divided by kPlays only in the
    // check.
    double dLosses = 0, dDestroyed = 0, dDisordered = 0, dRouted = 0, dNoEffect = 0, dSteps = 0;
    // The same outcomes for the attacker; attacker losses are not reduced by a capture.
    double aLosses = 0, aDestroyed = 0, aDisordered = 0, aRouted = 0, aNoEffect = 0, aSteps = 0;
};

// Compares one play's end state with the starting state, so every field adds 0 or 1 per play,
// except the steps, which add fractions of lost strength.
void Count(const BattleState& before, const BattleState& after, int a, int d, Tally& t)
{
    const unit_struct& d0 = before.units[d];
    const unit_struct& d1 = after.units[d];
    const unit_struct& a0 = before.units[a];
    const unit_struct& a1 = after.units[a];
    const int side = d0.side;
    // A capture shows as a rise in the captured-units statistic kept under the defender's side.
    const bool captured = BattleStat(after, kStatUnitsCaptured, side) > BattleStat(before, kStatUnitsCaptured, side);
    // Losses and going out of play are not counted when the unit was captured, so a capture is not
    // also a loss or a destruction.
    const bool dLost = d1.losses > d0.losses && !captured;
    const bool dGone = d1.status == OutOfPlay && !captured;
    const bool dRouted = d1.status == Routed && d0.status != Routed;
    const bool dDisordered = d1.status == Disordered && d0.status != Disordered;
    t.hit += dLost;
    t.destroyed += dGone;
    // Counts a rout test that happened, whether or not the unit routed.
    t.routCheck += d1.routTested && !d0.routTested;
    t.routed += dRouted;
    t.disordered += dDisordered;
    // No effect means no loss, no capture and an unchanged status.
    t.noEffect += !dLost && !captured && d1.status == d0.status;
    // Lost strength divided by five gives the steps lost, so a loss of 10 counts two steps.
    t.steps += (d1.losses - d0.losses) / 5.0;
    // Counts a play in which the firer's ammunition went down.
    t.ammo += a1.ammo < a0.ammo;

    t.captured += captured;
    // The defender no longer holds its starting cell for any reason: retreat, capture or
    // destruction.
    t.cellTaken += after.cells[d0.hex].unit != d;
    t.dLosses += dLost;
    t.dDestroyed += dGone;
    t.dDisordered += dDisordered;
    t.dRouted += dRouted;
    t.dNoEffect += !dLost && !captured && d1.status == d0.status;
    t.dSteps += (d1.losses - d0.losses) / 5.0;
    const bool aLost = a1.losses > a0.losses;
    t.aLosses += aLost;
    t.aDestroyed += a1.status == OutOfPlay;
    t.aDisordered += a1.status == Disordered && a0.status != Disordered;
    t.aRouted += a1.status == Routed && a0.status != Routed;
    t.aNoEffect += !aLost && a1.status == a0.status;
    t.aSteps += (a1.losses - a0.losses) / 5.0;
}

TEST(OddsForecast, MatchesThePlayedOrders)
{
    // The largest chance difference over all situations and the check it came from, printed at the
    // end.
    double largest = 0;
    std::string where;
    for (const Situation& s : Situations()) {
        SCOPED_TRACE(s.name);
        BattleState base = MakeTestBattle(8, 10);
        int a = -1, d = -1;
        s.setup(base, a, d);
        // Ten command points so that the cost of an order never stops it.
        base.cmndPtsLeft = 10;
        // Zones of control are computed after every unit of the setup is placed.
        ComputeZonesOfControl(base);
        // NullHost takes the orders' messages.
        base.host = &NullHost();

        FireForecast fire;
        CombatForecast combat;
        if (s.kind == Kind::Combat) {
            // Fails the situation at once if its setup cannot give the order, rather than tallying
            // plays that did nothing.
            ASSERT_GE(CanAssault(base, a, d), 1);
            combat = ForecastCombat(base, a, d);
        } else {
            ASSERT_NE(CanFire(base, a, d), 0);
            fire = ForecastFire(base, a, d, s.kind == Kind::Sharpshoot);
        }

        // Each play starts again from the same units and cells.
        SeededDice dice(20261213);
        // A copy of the starting state, whose dice pointer is the only difference from base.
        BattleState play = base;
        play.dice = &dice;
        Tally t;
        for (int i = 0; i < kPlays; ++i) {
            // Before each play the units, cells, statistics, captures and command points are put
            // back and the log cleared, while the dice stream goes on, so every play draws fresh
            // rolls from the same start.
            play.units = base.units;
            play.cells = base.cells;
            play.battleStats = base.battleStats;
            play.capturesAchieved = base.capturesAchieved;
            play.cmndPtsLeft = base.cmndPtsLeft;
            play.battleLog.clear();
            if (s.kind == Kind::Combat)
                CloseCombat(play, a, d, true);
            else
                RangedFire(play, a, d, s.kind == Kind::Sharpshoot);
            // Counted against base, which never changes.
            Count(base, play, a, d, t);
        }

        auto check = [&](const char* what, double forecast, double count, double tolerance) {
            const double seen = count / kPlays;
            EXPECT_NEAR(forecast, seen, tolerance) << what;
            // Only chance checks take part in the largest difference; step checks have their own
            // looser tolerance.
            if (tolerance == kChanceTolerance && std::abs(forecast - seen) > largest) {
                largest = std::abs(forecast - seen);
                where = std::string(s.name) + ": " + what;
            }
        };
        if (s.kind == Kind::Combat) {
            check("captured", combat.captured, t.captured, kChanceTolerance);
            check("cell taken", combat.cellTaken, t.cellTaken, kChanceTolerance);
            check("defender losses", combat.defender.losses, t.dLosses, kChanceTolerance);
            check("defender destroyed", combat.defender.destroyed, t.dDestroyed, kChanceTolerance);
            check("defender disordered", combat.defender.disordered, t.dDisordered, kChanceTolerance);
            check("defender routed", combat.defender.routed, t.dRouted, kChanceTolerance);
            check("defender no effect", combat.defender.noEffect, t.dNoEffect, kChanceTolerance);
            check("defender steps", combat.defender.expectedSteps, t.dSteps, kStepsTolerance);
            check("attacker losses", combat.attacker.losses, t.aLosses, kChanceTolerance);
            check("attacker destroyed", combat.attacker.destroyed, t.aDestroyed, kChanceTolerance);
            check("attacker disordered", combat.attacker.disordered, t.aDisordered, kChanceTolerance);
            check("attacker routed", combat.attacker.routed, t.aRouted, kChanceTolerance);
            check("attacker no effect", combat.attacker.noEffect, t.aNoEffect, kChanceTolerance);
            check("attacker steps", combat.attacker.expectedSteps, t.aSteps, kStepsTolerance);
        } else {
            check("hit", fire.hit, t.hit, kChanceTolerance);
            check("disordered", fire.disordered, t.disordered, kChanceTolerance);
            check("no effect", fire.noEffect, t.noEffect, kChanceTolerance);
            check("destroyed", fire.destroyed, t.destroyed, kChanceTolerance);
            check("rout check", fire.routCheck, t.routCheck, kChanceTolerance);
            check("routed", fire.routed, t.routed, kChanceTolerance);
            check("ammunition used", fire.ammoUsed, t.ammo, kChanceTolerance);
            check("steps", fire.expectedSteps, t.steps, kStepsTolerance);
        }
    }
    // Information only; the expectations above decide whether the test passes.
    std::printf("largest difference: %.3f percentage points (%s)\n", largest * 100, where.c_str());
}

// The forecast reads the battle and nothing more: no draw from the game's
// dice, no unit or cell changed.
TEST(OddsForecast, DrawsNothingAndChangesNothing)
{
    BattleState b = MakeTestBattle(8, 10);
    // ScriptedDice counts its draws, which the test compares before and after forecasting.
    ScriptedDice dice;
    b.dice = &dice;
    b.cmndPtsLeft = 10;
    const int f = AddUnit(b, 1, Infantry, Cell(b, 4, 2));
    const int c = AddUnit(b, 1, Infantry, Cell(b, 5, 5));
    const int e = AddUnit(b, 2, Infantry, Cell(b, 4, 4));
    // The routed enemy two cells from f is the target of both the single fire forecast and the
    // area fire.
    b.units[e].status = Routed;
    // This enemy stands next to c, putting c in contact and leaving f out of contact.
    AddUnit(b, 2, Infantry, Cell(b, 5, 6));
    ComputeZonesOfControl(b);
    // Selecting f leaves selection marks on cells, which the checks below compare.
    SelectUnit(b, f, true);
    // A full copy, compared field by field after all four forecasts.
    const BattleState before = b;
    const int drawsBefore = dice.draws;

    const FireForecast one = ForecastFire(b, f, e, false);
    ForecastCombat(b, c, e);
    // The area's fire: only the unit out of contact fires, at the nearer enemy.
    const AreaForecast fire = ForecastAreaFire(b, "AL");
    ASSERT_EQ(fire.lines.size(), 1u);
    EXPECT_EQ(fire.lines[0].unit, f);
    EXPECT_EQ(fire.lines[0].target, e);
    // With f the only firer, the area's enemy steps equal the single forecast.
    EXPECT_NEAR(fire.enemySteps, one.expectedSteps, 1e-12);
    EXPECT_EQ(fire.ownSteps, 0);
    // The area's attack: only the unit in contact.
    const AreaForecast attack = ForecastAreaAttack(b, "AL");
    ASSERT_FALSE(attack.lines.empty());
    for (const AreaOrderLine& l : attack.lines)
        EXPECT_EQ(l.unit, c);
    EXPECT_GT(attack.enemySteps, 0);

    // No forecast drew from the game's dice.
    EXPECT_EQ(dice.draws, drawsBefore);
    for (int i = 0; i < b.units.size(); ++i) {
        EXPECT_EQ(b.units[i].status, before.units[i].status);
        EXPECT_EQ(b.units[i].hex, before.units[i].hex);
        EXPECT_EQ(b.units[i].losses, before.units[i].losses);
        EXPECT_EQ(b.units[i].fireTargets, before.units[i].fireTargets);
        EXPECT_EQ(b.units[i].ccTargets, before.units[i].ccTargets);
    }
    for (int i = 0; i < b.cells.size(); ++i) {
        EXPECT_EQ(b.cells[i].rngTarget, before.cells[i].rngTarget);
        EXPECT_EQ(b.cells[i].ccTarget, before.cells[i].ccTarget);
        EXPECT_EQ(b.cells[i].reachable, before.cells[i].reachable);
    }
    EXPECT_EQ(b.cmndPtsLeft, before.cmndPtsLeft);
}

// Hand-worked odds: the column, the dice and a chance or two.
TEST(OddsForecast, WorkedExamples)
{
    // Unit far stands two cells from a, and d stands next to it.
    BattleState b = MakeTestBattle(8, 10);
    const int a = AddUnit(b, 1, Infantry, Cell(b, 4, 3));
    const int d = AddUnit(b, 2, Infantry, Cell(b, 4, 4));
    const int far = AddUnit(b, 2, Infantry, Cell(b, 4, 5));
    // Four steps against four on open ground: "1:1", every die 1..12 + 1, a
    // hit from 8 on the die (5 in 12).
    const CombatForecast c = ForecastCombat(b, a, d);
    EXPECT_EQ(c.oddsLabel, "1:1");
    EXPECT_EQ(c.column, 1);
    EXPECT_EQ(c.attackerDice, 4);
    // Each die misses with 7 in 12, so four dice all miss with (7/12)^4, about 0.116, giving
    // losses of about 0.884.
    EXPECT_NEAR(c.defender.losses, 1 - std::pow(7.0 / 12, 4), 1e-12);
    // Four dice each hitting with 5 in 12 give 20/12, about 1.67 steps.
    EXPECT_NEAR(c.defender.expectedSteps, 4 * 5.0 / 12, 1e-12);
    EXPECT_EQ(c.captured, 0);

    // Fire at two cells on level ground: three dice of 0..11 + 1, a hit from 9.
    const FireForecast f = ForecastFire(b, a, far, false);
    EXPECT_EQ(f.dice, 3);
    EXPECT_EQ(f.commandPoints, 1);
    // Each die misses with 3 in 4, so three dice give at least one hit with 1 - 0.421875 = 0.578.
    EXPECT_NEAR(f.hit, 1 - std::pow(0.75, 3), 1e-12);
    // High ammunition never runs down in the first turn.
    EXPECT_EQ(f.ammoUsed, 0);
    EXPECT_EQ(f.ammoAfter, -1);
    // Hit, disorder and no effect split every fire between them, so the three sum to one.
    EXPECT_NEAR(f.hit + f.disordered + f.noEffect, 1.0, 1e-12);
}

} // namespace
} // namespace cb::test
