#include "ai/ai_driver.h"

#include "ai/ai_evaluation.h"
#include "ai/ai_objectives.h"
#include "ai/ai_orders.h"
#include "map/hexgrid.h"
#include "rules/casualties.h"
#include "rules/close_combat.h"
#include "rules/distance_bound.h"
#include "rules/movement_orders.h"
#include "rules/ranged_fire.h"
#include "rules/recovery.h"
#include "rules/rules_common.h"
#include "rules/selection.h"
#include "rules/turn.h"

namespace cb {

namespace {

enum AiStyle { kBalanced = 0, kAggressive = 1, kCautious = 2 };

bool InPlay(const BattleState& b, int u)
{
    return ValidUnit(b, u) && b.units[u].status > 0 && ValidCell(b, b.units[u].hex);
}

int Style(const BattleState& b, int side)
{
    const int s = b.aiStyle[side];
    return s == kAggressive || s == kCautious ? s : kBalanced;
}

// Minimum odds column of the opening close-combat phase by style.
int OpeningMinColumn(const BattleState& b, int side)
{
    switch (Style(b, side)) {
    case kAggressive: return 1;
    case kCautious: return 3;
    default: return 2;
    }
}

void ClearCandidates(AiState& ai)
{
    for (IntList* l : {&ai.rallyCands, &ai.reformCands, &ai.resupplyCands, &ai.reinforceCands,
                       &ai.entrenchCands, &ai.withdrawCands, &ai.sharpshootCands, &ai.fireReady,
                       &ai.contactUnits})
        l->clear();
}

void Done(BattleState& b, const char* order) { b.host->OrderDone(order); }

// Keeps the computer's flags right however the segment ends.
struct ActingScope {
    explicit ActingScope(BattleState& b) : b_(b)
    {
        b_.computerActing = true;
        SetOrdersEnabled(b_, false);
        RequestRedraw(b_);
    }
    ~ActingScope()
    {
        b_.computerActing = false;
        SetOrdersEnabled(b_, true);
    }
    ActingScope(const ActingScope&) = delete;
    ActingScope& operator=(const ActingScope&) = delete;

private:
    BattleState& b_;
};

// The unit orders of the phases before movement; returns the number given.
int UnitOrderPhases(BattleState& b, bool attacking, bool withdrawing, int stage)
{
    int count = 0;
    // Copies: the orders below refresh candidate lists only through a new
    // CandidateStatistics, but a copy keeps the loops safe whatever they do.
    const IntList withdraws = b.ai.withdrawCands;
    for (int u : withdraws) {
        // A unit that has since moved, fought or left play may no longer withdraw.
        if (b.cmndPtsLeft >= 2 && InPlay(b, u) && StrengthSteps(b, u) == 1 && CanWithdraw(b, u)) {
            ++count;
            SelectUnit(b, u, false);
            GiveOrder(b, b.activeSide, OrderKind::Withdraw, u);
        }
    }
    const IntList rallies = b.ai.rallyCands;
    for (int u : rallies) {
        if (InPlay(b, u) && CanRally(b, u)) {
            ++count;
            SelectUnit(b, u, false);
            GiveOrder(b, b.activeSide, OrderKind::Rally, u);
        }
    }
    if (withdrawing)
        return count;

    const IntList sharpshooters = b.ai.sharpshootCands;
    for (int u : sharpshooters) {
        if (InPlay(b, u) && GiveOrder(b, b.activeSide, OrderKind::Sharpshoot, u).count > 0)
            ++count;
    }
    const IntList reforms = b.ai.reformCands;
    for (int u : reforms) {
        if (InPlay(b, u) && CanReform(b, u) > 0) {
            ++count;
            SelectUnit(b, u, false);
            GiveOrder(b, b.activeSide, OrderKind::Reform, u);
        }
    }
    const IntList resupplies = b.ai.resupplyCands;
    for (int u : resupplies) {
        if (InPlay(b, u) && CanResupply(b, u) && AiRoll(b, 100) < ResupplyChance(b, u, attacking)) {
            ++count;
            SelectUnit(b, u, false);
            GiveOrder(b, b.activeSide, OrderKind::Resupply, u);
        }
    }
    const IntList reinforcements = b.ai.reinforceCands;
    for (int u : reinforcements) {
        if (InPlay(b, u) && CanReinforce(b, u) > 0 && AiRoll(b, 100) < ReinforceChance(b, u, attacking)) {
            ++count;
            SelectUnit(b, u, false);
            GiveOrder(b, b.activeSide, OrderKind::Reinforce, u);
        }
    }
    if (!attacking && !b.ai.entrenchCands.empty()) {
        const IntList entrench = b.ai.entrenchCands;
        for (int u : entrench) {
            if (InPlay(b, u) && CanEntrench(b, u) && EntrenchScore(b, u, stage) < AiRoll(b, 100)) {
                ++count;
                SelectUnit(b, u, false);
                GiveOrder(b, b.activeSide, OrderKind::Entrench, u);
            }
        }
    }
    return count;
}

} // namespace

void ResetAiState(BattleState& b)
{
    AiState& ai = b.ai;
    for (int s = 1; s <= 2; ++s) {
        ai.aiAttacking[s] = b.sideAction[s] == 1 ? 1 : 0;
        ai.aiWithdrawing[s] = 0;
        ai.aiAdvanced[s] = 0;
        ai.aiStage[s] = 1;
        ai.aiStepLimit[s] = 1;
        ai.aiAvgDist[s] = 100;
    }
    ClearCandidates(ai);
    ai.pctFire = 0;
    ai.pctMelee = 0;
}

int LossPercent(const BattleState& b, int side)
{
    long long losses = 0;
    long long strength = 0;
    for (const unit_struct& u : b.units) {
        if (u.side != side)
            continue;
        losses += u.losses;
        strength += u.strength;
    }
    return strength == 0 ? 0 : static_cast<int>(losses * 100 / strength);
}

int SideStrength(BattleState& b, int side)
{
    int sum = 0;
    for (int u = 0; u < b.units.size(); ++u)
        if (b.units[u].side == side)
            sum += EffectiveStrength(b, u);
    return sum;
}

void SegmentStatistics(BattleState& b, int side)
{
    if (side != 1 && side != 2)
        return;
    long long sum = 0;
    int n = 0;
    NearestEnemies enemies;
    enemies.Collect(b);
    for (int u = 0; u < b.units.size(); ++u) {
        if (b.units[u].side != side || !InPlay(b, u))
            continue;
        // The distance to the nearest enemy in play, 999 when there is none.
        sum += enemies.Nearest(b, side, b.units[u].hex, 999);
        ++n;
    }
    AiState& ai = b.ai;
    ai.aiAvgDist[side] = n == 0 ? 0 : static_cast<int>(sum / n);
    const int t = b.maxTurns / 3;
    ai.aiStage[side] = b.turn > 2 * t ? 3 : b.turn > t ? 2 : 1;
    ai.aiStepLimit[side] = ai.aiAvgDist[side] > 6 ? 3 : 1;
}

void CandidateStatistics(BattleState& b, int side)
{
    AiState& ai = b.ai;
    ClearCandidates(ai);
    int n = 0;
    int last = -1;
    for (int u = 0; u < b.units.size(); ++u) {
        if (b.units[u].side != side || !InPlay(b, u))
            continue;
        ++n;
        last = u;
        if (CanRally(b, u))
            ai.rallyCands.push_back(u);
        if (CanReform(b, u) > 0)
            ai.reformCands.push_back(u);
        if (CanResupply(b, u))
            ai.resupplyCands.push_back(u);
        ai.reinforceCands.push_back(u);
        if (CanEntrench(b, u))
            ai.entrenchCands.push_back(u);
        if (CanWithdraw(b, u))
            ai.withdrawCands.push_back(u);
        bool listed = false;
        if (CanSharpshootUnmarked(b, u, &listed) > 0)
            ai.sharpshootCands.push_back(u);
        // The sharpshooting test may just have listed the unit's targets;
        // nothing has changed since, so a new search would list the same.
        const int targets = listed ? static_cast<int>(b.units[u].fireTargets.size()) : ListFireTargets(b, u);
        if (targets > 0)
            ai.fireReady.push_back(u);
        if (ListCloseCombatTargets(b, u) > 0)
            ai.contactUnits.push_back(u);
    }
    // Each unit's target search marks the map afresh, so the marks left are
    // those of the last unit examined: only its search needs to mark them.
    if (last >= 0) {
        FindFireTargets(b, last);
        FindCloseCombatTargets(b, last);
    }
    ai.pctFire = n == 0 ? 0 : static_cast<int>(ai.fireReady.size()) * 100 / n;
    ai.pctMelee = n == 0 ? 0 : static_cast<int>(ai.contactUnits.size()) * 100 / n;
}

void FireAndAttack(BattleState& b, int side, FireMode mode, bool withdrawing)
{
    if (mode == FireMode::CloseCombatOnly) {
        GiveGroupAttack(b, side, -1);
        return;
    }
    if (withdrawing) {
        GiveOrder(b, side, OrderKind::GroupFire);
        return;
    }
    bool fireFirst = true;
    switch (Style(b, side)) {
    case kCautious: fireFirst = true; break;
    case kAggressive: fireFirst = false; break;
    default: fireFirst = AiRoll(b, 100) <= 50; break;
    }
    for (int step = 0; step < 2; ++step) {
        if ((step == 0) == fireFirst)
            GiveOrder(b, side, OrderKind::GroupFire);
        else
            GiveGroupAttack(b, side, -1);
    }
}

void PlaySegment(BattleState& b, int side)
{
    // The area orders act for the active side; the computer plays only that one.
    if ((side != 1 && side != 2) || side != b.activeSide)
        return;
    BusyGuard busy(b);
    ActingScope acting(b);
    Done(b, "SegmentStart");

    AiState& ai = b.ai;
    // An army that holds fewer objective points than the enemy attacks to win them back.
    const bool attacking = ai.aiAttacking[side] > 0 || BehindOnObjectives(b, side);
    const int stage = ai.aiStage[side];
    bool withdrawing = ai.aiWithdrawing[side] != 0;
    const int enemySide = OtherSide(side);
    const int ownLoss = LossPercent(b, side);
    const int own = SideStrength(b, side);
    const int enemy = SideStrength(b, enemySide);

    // An army that has lost more than three quarters of its strength stops
    // fighting, unless the enemy has given up first.
    if (ownLoss > 75 && ai.aiWithdrawing[enemySide] == 0) {
        ai.aiWithdrawing[side] = 1;
        withdrawing = true;
    }
    ClearCandidates(ai);
    // The advance score reads the percentages the last statistics left.
    const int advanceScore = attacking ? AdvanceScore(b, side) : 0;
    CandidateStatistics(b, side);

    GiveGroupAttack(b, side, OpeningMinColumn(b, side));
    FallBackWeakUnits(b, side);
    const int count = UnitOrderPhases(b, attacking, withdrawing, stage);
    if (!withdrawing)
        MoveOntoObjectives(b, side);

    if (withdrawing) {
        ArmyWithdrawn(b, side);
        // Every unit that may withdraw does, in table order.
        for (int u = 0; u < b.units.size(); ++u)
            if (b.units[u].side == side && CanWithdraw(b, u))
                GiveOrder(b, side, OrderKind::Withdraw, u);
        GiveOrder(b, side, OrderKind::Retreat);
        FireAndAttack(b, side, FireMode::Any, true);
    } else if (!attacking) {
        DefensiveShuffle(b, side);
        FireAndAttack(b, side, FireMode::Any, false);
    } else {
        if (enemy * 2 < own)
            FireAndAttack(b, side, FireMode::CloseCombatOnly, false);
        if (AiRoll(b, 100) < advanceScore - 5 * count) {
            ai.aiAdvanced[side] = 1;
            PostLogLine(b, "Advancing...", true, 0);
            GiveOrder(b, side, OrderKind::Advance);
        } else {
            ai.aiAdvanced[side] = 0;
        }
        FireAndAttack(b, side, FireMode::Any, false);
    }
}

} // namespace cb
