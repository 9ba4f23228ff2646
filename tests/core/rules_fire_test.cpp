// Ranged fire and sharpshooting with exact dice.

#include "fixtures.h"
#include "recording_host.h"

#include "game/dice.h"
#include "map/movement.h"
#include "rules/battle_account.h"
#include "rules/ranged_fire.h"

#include "test_game.h"

#include <gtest/gtest.h>

namespace cb {
namespace {

using namespace cb::test;

// Fixture around the shared TestGame battle b, whose dice and host the tests script and read;
// every TEST_F here starts from these settings.
struct FireTest : ::testing::Test, TestGame {
    FireTest()
    {
        // Ten points cover every fire in one test:
        // FireSpendsPointsAndActionPointsAndMarksTheTarget shows one point per infantry shot and
        // two per artillery shot or sharpshot.
        b.cmndPtsLeft = 10;
        // Turn 5 matters to the ammunition draw: in the ammunition table below, turns 1 and 2 use
        // none even on draw 0.
        b.turn = 5;
    }
    // Pause, then each die, then the ammunition draw.
    void Script(std::initializer_list<std::uint32_t> dieRolls, std::uint32_t ammoDraw = 99)
    {
        dice.Push(0); // the random pause before the dice
        for (auto r : dieRolls)
            dice.Push(r);
        // The default of 99 keeps the ammunition level, because the table below uses ammunition
        // only on low draws; at level 3 and turn 5, a draw of 4 already uses none.
        dice.Push(ammoDraw);
    }
};

// The cases fit strength steps minus range plus one, never below one. Strength 20 is four steps,
// so range 2 gives 3 dice and range 4 gives 1. Strength 5 at range 4 still rolls one die, and
// artillery rolls two at ranges 2 and 6 alike.
TEST_F(FireTest, DiceFallWithRangeArtilleryAlwaysRollsTwo)
{
    struct Case {
        int type;
        int strength;
        int range;
        int dice;
    };
    const Case cases[] = {
        {Infantry, 20, 2, 3}, {Infantry, 20, 3, 2}, {Infantry, 20, 4, 1}, {Infantry, 5, 4, 1},
        {Skirmisher, 15, 2, 2}, {Artillery, 20, 2, 2}, {Artillery, 5, 6, 2},
    };
    for (const Case& c : cases) {
        BattleState t = MakeTestBattle();
        ScriptedDice d; // every draw 0: no hit, no disorder, no ammunition used
        t.dice = &d;
        t.windowDice = &d; // the pause before the dice is the window's draw
        t.cmndPtsLeft = 10;
        const int a = AddUnit(t, 1, c.type, Cell(t, 4, 2));
        t.units[a].strength = c.strength;
        const int e = AddUnit(t, 2, Infantry, Cell(t, 4, 2 + c.range));
        // A zero from CanFire would make the draw count below meaningless, so the case stops here
        // and reports its type and range.
        ASSERT_NE(CanFire(t, a, e), 0) << c.type << " at " << c.range;
        ASSERT_TRUE(RangedFire(t, a, e, false));
        EXPECT_EQ(d.draws, c.dice + 2) << c.type << " at " << c.range; // pause + dice + ammunition
        EXPECT_EQ(t.units[a].hasFired, 1);
    }
}

// Each case scripts one scored die and reads the first log line. Plain infantry hits on 9 and
// disorders on 8 and 6, with no effect on 5. The other setups shift that band: a crack or higher
// firer hits on 8, a disordered firer needs 11, and a higher target turns 9 into disorder.
// Artillery hits on 10, disorders on 9 and 5, and does nothing on 4.
TEST_F(FireTest, EachDieIsModifiedAndScored)
{
    enum Setup { Plain, FirerMilitia, FirerCrack, FirerHigh, TargetHigh, FirerDisordered, TargetSkirmisher,
                 TargetDisordered, TargetRouted, ArtilleryFirer, Sharp };
    struct Case {
        Setup setup;
        std::uint32_t roll;
        const char* message;
        int losses;
        int status; // the target's status afterwards
    };
    // The TargetDisordered and TargetRouted rows use draws of 9 and 8, which hit or disorder a
    // plain target; here they give no effect and leave the status as it was.
    const Case cases[] = {
        {Plain, 9, "Infantry Ranged Fire... Target sustains losses.", 5, Ready},
        {Plain, 8, "Infantry Ranged Fire...Target DisOrdered", 0, Disordered},
        {Plain, 6, "Infantry Ranged Fire...Target DisOrdered", 0, Disordered},
        {Plain, 5, "Infantry Ranged Fire...No effect.", 0, Ready},
        {FirerMilitia, 9, "Infantry Ranged Fire...Target DisOrdered", 0, Disordered},
        {FirerCrack, 8, "Infantry Ranged Fire... Target sustains losses.", 5, Ready},
        {FirerHigh, 8, "Infantry Ranged Fire... Target sustains losses.", 5, Ready},
        {TargetHigh, 9, "Infantry Ranged Fire...Target DisOrdered", 0, Disordered},
        {FirerDisordered, 10, "Infantry Ranged Fire...Target DisOrdered", 0, Disordered},
        {FirerDisordered, 11, "Infantry Ranged Fire... Target sustains losses.", 5, Ready},
        {TargetSkirmisher, 9, "Infantry Ranged Fire...No effect.", 0, Ready},
        {TargetSkirmisher, 10, "Infantry Ranged Fire... Target sustains losses.", 5, Ready},
        {TargetDisordered, 9, "Infantry Ranged Fire...No effect.", 0, Disordered},
        {TargetRouted, 8, "Infantry Ranged Fire...No effect.", 0, Routed},
        {ArtilleryFirer, 10, "Artillery Ranged Fire... Target sustains losses.", 5, Ready},
        {ArtilleryFirer, 9, "Artillery Ranged Fire...Target DisOrdered", 0, Disordered},
        {ArtilleryFirer, 5, "Artillery Ranged Fire...Target DisOrdered", 0, Disordered},
        {ArtilleryFirer, 4, "Artillery Ranged Fire...No effect.", 0, Ready},
        {Sharp, 7, "Skirmisher Sharp Shooting... Target sustains losses.", 5, Ready},
    };
    for (const Case& c : cases) {
        BattleState t = MakeTestBattle();
        ScriptedDice d;
        RecordingHost h;
        t.dice = &d;
        t.windowDice = &d; // the pause before the dice is the window's draw
        t.host = &h;
        t.cmndPtsLeft = 10;
        // Only ArtilleryFirer and Sharp change the firer's type; every other setup fires with
        // infantry.
        const int firerType = c.setup == ArtilleryFirer ? Artillery : c.setup == Sharp ? Skirmisher : Infantry;
        const int a = AddUnit(t, 1, firerType, Cell(t, 4, 2));
        t.units[a].strength = 10; // two steps: one die at range 2
        // The target sits two cells down the same column, at range 2.
        const int e = AddUnit(t, 2, c.setup == TargetSkirmisher ? Skirmisher : Infantry, Cell(t, 4, 4));
        if (c.setup == FirerMilitia)
            t.units[a].unitClass = Militia;
        if (c.setup == FirerCrack)
            t.units[a].unitClass = Crack;
        // kHill2 raises only the painted cell; FirerHigh and TargetHigh paint opposite ends of the
        // same line of fire.
        if (c.setup == FirerHigh)
            Paint(t, t.units[a].hex, kHill2);
        if (c.setup == TargetHigh)
            Paint(t, t.units[e].hex, kHill2);
        if (c.setup == FirerDisordered)
            t.units[a].status = Disordered;
        if (c.setup == TargetDisordered)
            t.units[e].status = Disordered;
        if (c.setup == TargetRouted)
            t.units[e].status = Routed;
        // The pause draw comes first, in the same order Script uses.
        d.Push(0);
        d.Push(c.roll);
        d.Push(0); // artillery's second die
        // An ammunition draw of 99 uses none, so no ammunition line is added to the log.
        d.Push(99);
        // Any draw beyond the four pushed returns 0, which scores nothing.
        d.fallback = 0;
        ASSERT_TRUE(RangedFire(t, a, e, c.setup == Sharp));
        ASSERT_FALSE(h.log.empty());
        // The fire line is the front of the log; ammunition messages, when there are any, come
        // after it (see AmmunitionMessagesFollowTheFire).
        EXPECT_EQ(h.log.front(), c.message) << "case roll " << c.roll << " setup " << c.setup;
        EXPECT_EQ(t.units[e].losses, c.losses) << c.message;
        EXPECT_EQ(t.units[e].status, c.status) << c.message;
        // The info bar receives the same text as the log.
        EXPECT_EQ(h.infoBar.front(), c.message);
    }
}

// The action log keeps its short line; the battle's log adds who fired at
// whom and where, the dice with their modifiers, and what came of it.
TEST_F(FireTest, TheBattleLogTellsWhoFiredAtWhomWithWhatDiceAndWhatCameOfIt)
{
    BattleState t = MakeTestBattle();
    ScriptedDice d;
    RecordingHost h;
    t.dice = &d;
    t.windowDice = &d; // the pause before the dice is the window's draw
    t.host = &h;
    t.cmndPtsLeft = 10;
    // Side 1's name is used in the capture line of the account.
    t.sideName[1] = "Patriots";
    const int a = AddUnit(t, 1, Infantry, Cell(t, 4, 2));
    t.units[a].name = "Maxwell";
    // Militia moves the thresholds, not the modifier. The account shows modifier 0 with a hit on
    // 11+ and disorder on 8-10, while plain infantry in the case table hits on a draw of 9, which
    // is a roll of 10.
    t.units[a].unitClass = Militia;
    t.units[a].strength = 10; // two steps: one die at range 2
    const int e = AddUnit(t, 2, Infantry, Cell(t, 4, 4));
    t.units[e].name = "Rall";
    t.units[e].strength = 5; // one hit destroys it
    // A pause, one die and an ammunition draw. The die draw of 10 is reported below as a roll of
    // 11.
    for (std::uint32_t v : {0u, 10u, 99u})
        d.Push(v);
    d.fallback = 0;
    ASSERT_TRUE(RangedFire(t, a, e, false));

    EXPECT_EQ(h.log, (std::vector<std::string>{"Infantry Ranged Fire... Target sustains losses."}));
    std::vector<std::string> account;
    for (const std::string& l : t.battleLog)
        if (IsAccountLine(l))
            account.push_back(l.substr(1));
    ASSERT_EQ(account.size(), 3u);
    EXPECT_EQ(account[0], "Maxwell at 0402 fires at Rall at 0404, range 2: 1 die, modifier 0; "
                          "rolls 11 (hit on 11+, disorder on 8-10): 1 hit.");
    // All 5 points are lost, so 0% is left.
    EXPECT_EQ(account[1], "Rall loses 5 points: 0% left.");
    EXPECT_EQ(account[2], "Rall is destroyed. Captures of the Patriots: 1 of " +
                              std::to_string(t.capturesNeeded[1]) + ".");
    EXPECT_EQ(t.battleLog.size(), 4u); // the action log's line and the account, nothing else
}

TEST_F(FireTest, FireSpendsPointsAndActionPointsAndMarksTheTarget)
{
    // Three firers and three targets in separate columns, at ranges 3, 4 and 3, so no fire changes
    // another's line.
    const int inf = AddUnit(b, 1, Infantry, Cell(b, 4, 2));
    const int art = AddUnit(b, 1, Artillery, Cell(b, 6, 2));
    const int skr = AddUnit(b, 1, Skirmisher, Cell(b, 2, 2));
    const int e1 = AddUnit(b, 2, Infantry, Cell(b, 4, 5));
    const int e2 = AddUnit(b, 2, Infantry, Cell(b, 6, 6));
    const int e3 = AddUnit(b, 2, Infantry, Cell(b, 2, 5));
    // The leader flag makes e3 a target the skirmisher may sharpshoot.
    b.units[e3].isLeader = 1;

    // The return value is not checked here, only the effects of the fire.
    RangedFire(b, inf, e1, false);
    // The points fall 10, 9, 7, 5 over the three fires: infantry costs one, artillery two and a
    // sharpshot two.
    EXPECT_EQ(b.cmndPtsLeft, 9);
    EXPECT_EQ(b.units[inf].actionPointsLeft, 0);
    EXPECT_EQ(b.selUnit, inf);
    // Sound 11 follows infantry fire; the artillery fire below plays 10.
    EXPECT_EQ(host.sounds.back(), 11);
    ASSERT_EQ(host.animations.size(), 1u);
    // Infantry fire animates kind 0 at the firer's cell, and artillery animates kind 1 at the
    // target's cell.
    EXPECT_EQ(host.animations[0], std::make_pair(0, b.units[inf].hex));
    EXPECT_EQ(b.cells[b.units[e1].hex].overUnitSym[0], 0); // shown during the fire, cleared after
    // busyDepth is back at 0, so every busy section entered during the fire was left.
    EXPECT_EQ(b.busyDepth, 0);

    RangedFire(b, art, e2, false);
    EXPECT_EQ(b.cmndPtsLeft, 7);
    EXPECT_EQ(host.sounds.back(), 10);
    EXPECT_EQ(host.animations.back(), std::make_pair(1, b.units[e2].hex));

    RangedFire(b, skr, e3, true);
    EXPECT_EQ(b.cmndPtsLeft, 5);
    EXPECT_EQ(b.units[skr].actionPointsLeft, 0); // a sharpshot ends the skirmisher's segment

    b.cmndPtsLeft = 1;
    const int inf2 = AddUnit(b, 1, Infantry, Cell(b, 8, 2));
    const int e4 = AddUnit(b, 2, Infantry, Cell(b, 8, 4));
    const int art2 = AddUnit(b, 1, Artillery, Cell(b, 0, 2));
    const int e5 = AddUnit(b, 2, Infantry, Cell(b, 0, 4));
    // With 5 points the same kind of shot is allowed, as in WhoMayFireAtWhom; one point is too few
    // for a gun.
    EXPECT_EQ(CanFire(b, art2, e5), 0); // artillery needs 2 points
    RangedFire(b, inf2, e4, false);
    EXPECT_EQ(b.cmndPtsLeft, 0);
    RangedFire(b, inf2, e4, false); // never below 0
    EXPECT_EQ(b.cmndPtsLeft, 0);
}

// CanFire returns 0 when fire is refused and 1 when it is allowed. ScreenedArt returns 2 while
// ScreenedInf returns 0, so the screened shot is open only to the gun here.
TEST_F(FireTest, WhoMayFireAtWhom)
{
    enum Setup { Clear, Adjacent, TooFar, ArtilleryFar, Dragoon_, NoAmmo, FirerRouted, HasFired, HasAttacked,
                 InfantryMoved, SkirmisherMoved, EnemyNextToFirer, FriendNextToTargetInf, FriendNextToTargetArt,
                 ScreenedInf, ScreenedArt, FirerInBadGround, FirerOnSlope, FirerInWorks, BothOnSlope };
    struct Case {
        Setup setup;
        int expected;
    };
    const Case cases[] = {
        {Clear, 1}, {Adjacent, 0}, {TooFar, 0}, {ArtilleryFar, 1}, {Dragoon_, 0}, {NoAmmo, 0},
        {FirerRouted, 0}, {HasFired, 0}, {HasAttacked, 0}, {InfantryMoved, 0}, {SkirmisherMoved, 1},
        {EnemyNextToFirer, 0}, {FriendNextToTargetInf, 1}, {FriendNextToTargetArt, 0}, {ScreenedInf, 0},
        {ScreenedArt, 2}, {FirerInBadGround, 0}, {FirerOnSlope, 0}, {FirerInWorks, 1}, {BothOnSlope, 1},
    };
    for (const Case& c : cases) {
        BattleState t = MakeTestBattle();
        t.cmndPtsLeft = 5;
        int type = Infantry;
        if (c.setup == ArtilleryFar || c.setup == FriendNextToTargetArt || c.setup == ScreenedArt)
            type = Artillery;
        if (c.setup == Dragoon_)
            type = Dragoon;
        if (c.setup == SkirmisherMoved)
            type = Skirmisher;
        const int a = AddUnit(t, 1, type, Cell(t, 4, 2));
        // Adjacent is range 1, TooFar range 5, ArtilleryFar range 6, and every other setup range
        // 3.
        const int dist = c.setup == Adjacent ? 1 : c.setup == TooFar ? 5 : c.setup == ArtilleryFar ? 6 : 3;
        const int e = AddUnit(t, 2, Infantry, Cell(t, 4, 2 + dist));
        switch (c.setup) {
        case NoAmmo: t.units[a].ammo = 0; break;
        case FirerRouted: t.units[a].status = Routed; break;
        case HasFired: t.units[a].hasFired = 1; break;
        case HasAttacked: t.units[a].hasAttacked = 1; break;
        case InfantryMoved:
        // Zero action points refuse infantry but not skirmishers.
        case SkirmisherMoved: t.units[a].actionPointsLeft = 0; break;
        case EnemyNextToFirer: AddUnit(t, 2, Infantry, Cell(t, 3, 2)); break;
        case FriendNextToTargetInf:
        // A friend at (3,5), beside the target, refuses artillery fire but not infantry fire.
        case FriendNextToTargetArt: AddUnit(t, 1, Infantry, Cell(t, 3, 5)); break;
        case ScreenedInf:
        // (4,4) lies between the firer at (4,2) and the target at (4,5).
        case ScreenedArt: AddUnit(t, 2, Infantry, Cell(t, 4, 4)); break;
        case FirerInBadGround:
            // Symbol 40 exists only in this case's fresh battle, so no other case sees it.
            SetSymbol(t, 40, "01990001Swamp", 1, 1, -3, 0);
            Paint(t, t.units[a].hex, 40);
            break;
        case FirerOnSlope: Paint(t, t.units[a].hex, kSlope, 1); break;
        // Works allow fire. A slope refuses it unless the target's cell is slope too, as
        // BothOnSlope shows.
        case FirerInWorks: Paint(t, t.units[a].hex, kWorks, 1); break;
        case BothOnSlope:
            Paint(t, t.units[a].hex, kSlope, 1);
            Paint(t, t.units[e].hex, kSlope, 1);
            break;
        default: break;
        }
        EXPECT_EQ(CanFire(t, a, e), c.expected) << "setup " << c.setup;
    }
}

TEST_F(FireTest, ScreenedTargetOnlyForArtilleryAtThreeOrMore)
{
    const int art = AddUnit(b, 1, Artillery, Cell(b, 4, 0));
    const int e = AddUnit(b, 2, Infantry, Cell(b, 4, 6));
    AddUnit(b, 2, Infantry, Cell(b, 4, 4)); // screen at the target's level, two cells from the target
    // A value of 2 marks a screened shot that is still allowed.
    EXPECT_EQ(CanFire(b, art, e), 2);
    // The same line seen from higher ground is not screened.
    Paint(b, b.units[art].hex, kHill2);
    EXPECT_EQ(CanFire(b, art, e), 1);
}

// FindFireTargets returns the number of enemies in reach and lists them in fireTargets. It also
// marks rngTarget on their cells and clears marks left on other cells.
TEST_F(FireTest, FindFireTargetsListsAndMarksEnemiesInReach)
{
    const int a = AddUnit(b, 1, Infantry, Cell(b, 4, 2));
    const int near = AddUnit(b, 2, Infantry, Cell(b, 4, 4));
    // At range 6 this unit is beyond infantry reach; TooFar already refuses range 5.
    AddUnit(b, 2, Infantry, Cell(b, 4, 8)); // out of range
    AddUnit(b, 1, Infantry, Cell(b, 4, 5)); // own side
    const int gone = AddUnit(b, 2, Infantry, Cell(b, 6, 2));
    b.units[gone].status = OutOfPlay;
    // If old marks were not cleared, this one would raise the total below to 2.
    b.cells[Cell(b, 0, 0)].rngTarget = 1; // stale mark
    EXPECT_EQ(FindFireTargets(b, a), 1);
    EXPECT_EQ(b.units[a].fireTargets, IntList{near});
    int marked = 0;
    for (const auto& c : b.cells)
        marked += c.rngTarget;
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(b.cells[b.units[near].hex].rngTarget, 1);
}

// UseAmmo returns the new level when ammunition is used; it returns -1 when none is used and the
// level stays. At turn 5, level 1 uses ammunition on draws 0-23, level 2 on 0-13 and level 3 on
// 0-3. At turn 4, level 2 uses it only on 0-3, and level 0 never uses any.
TEST_F(FireTest, AmmunitionUseByLevelAndTurn)
{
    struct Case {
        int turn;
        int level;
        std::uint32_t draw; // 0..99, the number drawn is draw + 1
        int result;
    };
    const Case cases[] = {
        {5, 1, 23, 0}, {5, 1, 24, -1}, {5, 2, 13, 1}, {5, 2, 14, -1}, {5, 3, 3, 2}, {5, 3, 4, -1},
        {1, 1, 0, -1}, {1, 3, 0, -1}, {2, 3, 0, -1}, {4, 2, 3, 1},  {4, 2, 4, -1}, {3, 1, 13, 0},
        {5, 0, 0, -1},
    };
    for (const Case& c : cases) {
        BattleState t = MakeTestBattle();
        ScriptedDice d{c.draw};
        t.dice = &d;
        t.windowDice = &d; // the pause before the dice is the window's draw
        t.turn = c.turn;
        const int a = AddUnit(t, 1, Infantry, 0);
        t.units[a].ammo = c.level;
        EXPECT_EQ(UseAmmo(t, a), c.result) << "turn " << c.turn << " level " << c.level << " draw " << c.draw;
        // A result of -1 keeps the level; otherwise the level becomes the result.
        EXPECT_EQ(t.units[a].ammo, c.result >= 0 ? c.result : c.level);
    }
}

TEST_F(FireTest, AmmunitionMessagesFollowTheFire)
{
    const int a = AddUnit(b, 1, Infantry, Cell(b, 4, 2));
    const int e = AddUnit(b, 2, Infantry, Cell(b, 4, 5));
    // Ammunition draw 0 at turn 5 lowers the level each time: 2 becomes 1 (LOW) on the first fire,
    // then 0 (OUT) on the second.
    b.units[a].ammo = 2;
    // A pause, two dice and an ammunition draw of 0.
    Script({0, 0}, 0);
    RangedFire(b, a, e, false);
    EXPECT_EQ(host.log.back(), "Blue 0 is LOW on Ammo!");
    // hasFired is cleared so the same unit may fire a second time.
    b.units[a].hasFired = 0;
    Script({0, 0}, 0);
    RangedFire(b, a, e, false);
    EXPECT_EQ(host.log.back(), "Blue 0 is OUT of Ammo!");
    EXPECT_EQ(b.units[a].ammo, 0);
    // With no ammunition left, fire is refused, as in the NoAmmo case.
    EXPECT_EQ(CanFire(b, a, e), 0);
}

// Both x targets are three cells from f, and the extra enemy is four cells away. A leader wins the
// tie with no draw; otherwise one draw decides, 75 taking the second target and 50 the first.
TEST_F(FireTest, FireAtNearestPrefersTheNearestThenALeaderThenADraw)
{
    struct Case {
        bool secondIsLeader;
        std::initializer_list<std::uint32_t> script; // [tie draw], pause, two dice, ammunition
        int hitIndex; // which of the two equally near targets is hit
    };
    const Case cases[] = {
        {true, {0, 11, 0, 99}, 1},
        {false, {75, 0, 11, 0, 99}, 1},
        {false, {50, 0, 11, 0, 99}, 0},
    };
    for (const Case& c : cases) {
        BattleState t = MakeTestBattle();
        ScriptedDice d(c.script);
        t.dice = &d;
        t.windowDice = &d; // the pause before the dice is the window's draw
        t.cmndPtsLeft = 5;
        const int f = AddUnit(t, 1, Infantry, Cell(t, 4, 4));
        AddUnit(t, 2, Infantry, Cell(t, 4, 8)); // farther: never chosen
        const int x[2] = {AddUnit(t, 2, Infantry, Cell(t, 4, 1)), AddUnit(t, 2, Infantry, Cell(t, 4, 7))};
        t.units[x[1]].isLeader = c.secondIsLeader ? 1 : 0;
        ASSERT_TRUE(FireAtNearest(t, f));
        // A die draw of 11 hits and deals 5 losses.
        EXPECT_EQ(t.units[x[c.hitIndex]].losses, 5);
        EXPECT_EQ(t.units[x[1 - c.hitIndex]].losses, 0);
        // No scripted draw is left over, so the leader case spent no draw on the tie.
        EXPECT_EQ(d.Left(), 0u);
    }
}

TEST_F(FireTest, FireAtNearestWithoutTargetsDoesNothing)
{
    const int a = AddUnit(b, 1, Infantry, Cell(b, 4, 2));
    AddUnit(b, 2, Infantry, Cell(b, 4, 9));
    // The only enemy, at (4,9), is out of range, so nothing is spent or logged.
    EXPECT_FALSE(FireAtNearest(b, a));
    EXPECT_EQ(b.cmndPtsLeft, 10);
    EXPECT_TRUE(host.log.empty());
}

// CanSharpshoot returns 1 when allowed, -1 with fewer than two points, and -2 when the firer is
// not a skirmisher. It returns -3 for a skirmisher that has moved or has no leader in reach.
TEST_F(FireTest, SharpshootingEligibilityCodes)
{
    struct Case {
        int points;
        int type;
        bool moved;
        bool leaderInReach;
        int expected;
    };
    const Case cases[] = {
        {2, Skirmisher, false, true, 1},  {1, Skirmisher, false, true, -1}, {5, Infantry, false, true, -2},
        {5, Skirmisher, true, true, -3},  {5, Skirmisher, false, false, -3},
    };
    for (const Case& c : cases) {
        BattleState t = MakeTestBattle();
        t.cmndPtsLeft = c.points;
        const int s = AddUnit(t, 1, c.type, Cell(t, 4, 2));
        if (c.moved)
            t.units[s].actionPointsLeft = 1;
        const int e = AddUnit(t, 2, Infantry, Cell(t, 4, 5));
        t.units[e].isLeader = c.leaderInReach ? 1 : 0;
        EXPECT_EQ(CanSharpshoot(t, s), c.expected);
    }
}

// The shot aims at the highest ldrRating among leaders in reach, and the unit added first wins a
// tie. With true the call refuses a leader rated 0, while with false it fires at that leader.
TEST_F(FireTest, SharpshootAimsAtTheBestLeaderAndTheComputerIgnoresPoorOnes)
{
    const int s = AddUnit(b, 1, Skirmisher, Cell(b, 4, 2));
    const int l1 = AddUnit(b, 2, Infantry, Cell(b, 4, 4));
    const int l2 = AddUnit(b, 2, Infantry, Cell(b, 2, 3));
    const int l3 = AddUnit(b, 2, Infantry, Cell(b, 6, 3));
    b.units[l1].isLeader = 1;
    b.units[l1].ldrRating = 1;
    b.units[l2].isLeader = 1;
    b.units[l2].ldrRating = 2;
    b.units[l3].isLeader = 1;
    b.units[l3].ldrRating = 2;
    dice.Push(0);
    dice.Push(9); // 9 + 1 (level) + 2 (aimed) = 12: a hit
    dice.fallback = 99; // 3 + 3 on the other die: nothing; no ammunition used
    ASSERT_TRUE(Sharpshoot(b, s, false));
    EXPECT_EQ(b.units[l2].losses, 5); // the first of the two best leaders
    EXPECT_EQ(b.units[l3].losses, 0);
    // The sharpshot cost two points.
    EXPECT_EQ(b.cmndPtsLeft, 8);
    EXPECT_EQ(host.log.front(), "Skirmisher Sharp Shooting... Target sustains losses.");

    BattleState t = MakeTestBattle();
    t.cmndPtsLeft = 5;
    const int s2 = AddUnit(t, 1, Skirmisher, Cell(t, 4, 2));
    const int poor = AddUnit(t, 2, Infantry, Cell(t, 4, 4));
    t.units[poor].isLeader = 1;
    t.units[poor].ldrRating = 0;
    EXPECT_FALSE(Sharpshoot(t, s2, true));
    // The refused call spends nothing.
    EXPECT_EQ(t.cmndPtsLeft, 5);
    EXPECT_TRUE(Sharpshoot(t, s2, false));
    EXPECT_EQ(t.cmndPtsLeft, 3);
}

TEST_F(FireTest, SkirmisherInContactStepsBackThenFires)
{
    const int s = AddUnit(b, 1, Skirmisher, Cell(b, 4, 4));
    const int e = AddUnit(b, 2, Infantry, Cell(b, 4, 5));
    ComputeZonesOfControl(b);
    dice.fallback = 0;
    // Contact with the enemy at (4,5) refuses fire.
    EXPECT_EQ(CanFire(b, s, e), 0); // no fire while in contact
    // It returns 3 after stepping out of the enemy zone and firing, and 0 when it stays put.
    ASSERT_EQ(SkirmisherEvade(b, s), 3);
    const int cell = b.units[s].hex;
    EXPECT_NE(cell, Cell(b, 4, 4));
    EXPECT_EQ(b.cells[cell].zoc[2], 0);
    EXPECT_EQ(b.units[s].hasFired, 1);
    EXPECT_EQ(b.cmndPtsLeft, 8); // one for the move, one for the fire

    // With no command points left it stays where it is.
    BattleState t = MakeTestBattle();
    const int s2 = AddUnit(t, 1, Skirmisher, Cell(t, 4, 4));
    AddUnit(t, 2, Infantry, Cell(t, 4, 5));
    ComputeZonesOfControl(t);
    t.cmndPtsLeft = 0;
    // With no points left there is neither a move nor a fire.
    EXPECT_EQ(SkirmisherEvade(t, s2), 0);
    EXPECT_EQ(t.units[s2].hex, Cell(t, 4, 4));
}

// GroupFire fires the eligible units in the named area and returns -1 when none is eligible.
// Afterwards the selection goes back to the unit selected before the call.
TEST_F(FireTest, AreaFire)
{
    const int a1 = AddUnit(b, 1, Infantry, Cell(b, 4, 4));
    // No enemy is within range of (8,14), so this unit is not fired.
    const int a2 = AddUnit(b, 1, Infantry, Cell(b, 8, 14)); // nothing in reach
    const int gun = AddUnit(b, 1, Artillery, Cell(b, 6, 2));
    const int moved = AddUnit(b, 1, Infantry, Cell(b, 2, 4));
    b.units[moved].actionPointsLeft = 0; // not eligible
    AddUnit(b, 2, Infantry, Cell(b, 4, 7));
    AddUnit(b, 2, Infantry, Cell(b, 2, 7));
    b.activeSide = 1;
    b.selUnit = a2;
    // Every die draw is 0, so the fires score nothing and the enemies stay.
    dice.fallback = 0;
    EXPECT_EQ(GroupFire(b, "CN"), 1);
    EXPECT_EQ(b.units[a1].hasFired, 1);
    EXPECT_EQ(b.units[gun].hasFired, 0); // the guns fire with their own area
    EXPECT_EQ(b.units[moved].hasFired, 0);
    EXPECT_EQ(b.selUnit, a2);            // the selection comes back
    EXPECT_EQ(GroupFire(b, "AR"), 1);
    EXPECT_EQ(b.units[gun].hasFired, 1);
    // The gun has now fired, so no unit in "AR" can act.
    EXPECT_EQ(GroupFire(b, "AR"), -1);   // nothing left able to act
    EXPECT_EQ(b.busyDepth, 0);
}

// Off-map or invalid units: a target out of play, firer -1 and unit -1 are all refused without
// spending any points.
TEST_F(FireTest, FireOnUnitsOffTheMapDoesNothing)
{
    const int a = AddUnit(b, 1, Infantry, Cell(b, 4, 2));
    const int e = AddUnit(b, 2, Infantry, Cell(b, 4, 4));
    b.units[e].status = OutOfPlay;
    EXPECT_FALSE(RangedFire(b, a, e, false));
    EXPECT_FALSE(RangedFire(b, -1, e, false));
    EXPECT_EQ(b.cmndPtsLeft, 10);
    EXPECT_EQ(FindFireTargets(b, -1), 0);
    EXPECT_FALSE(Sharpshoot(b, -1, false));
}

} // namespace
} // namespace cb
