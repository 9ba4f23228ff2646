#include "ai/ai_driver.h"

#include "ai/ai_evaluation.h"
#include "ai/ai_hard.h"
#include "ai/ai_objectives.h"
#include "ai/ai_orders.h"
#include "ai/ai_tactics.h"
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


// Whether the plan passes over a unit order (Easy's lapses). A plan that
// never passes over one draws nothing.
bool PassOver(BattleState& b, const SegmentPlan& plan)
{
    return plan.passOverPercent > 0 && AiRoll(b, 100) < plan.passOverPercent;
}

// Whether the plan lets the unit rally or reform where it stands.
bool MayRecover(const BattleState& b, const SegmentPlan& plan, int u)
{
    return plan.recoverInContact || !HasAdjacentEnemy(b, u);
}

// The unit orders of the phases before movement; returns the number given.
int UnitOrderPhases(BattleState& b, bool attacking, bool withdrawing, int stage, const SegmentPlan& plan)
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
        if (InPlay(b, u) && CanRally(b, u) && MayRecover(b, plan, u) && !PassOver(b, plan)) {
            ++count;
            SelectUnit(b, u, false);
            GiveOrder(b, b.activeSide, OrderKind::Rally, u);
        }
    }
    if (withdrawing)
        return count;

    const IntList sharpshooters = b.ai.sharpshootCands;
    for (int u : sharpshooters) {
        if (InPlay(b, u) && !PassOver(b, plan) && GiveOrder(b, b.activeSide, OrderKind::Sharpshoot, u).count > 0)
            ++count;
    }
    const IntList reforms = b.ai.reformCands;
    for (int u : reforms) {
        if (InPlay(b, u) && CanReform(b, u) > 0 && MayRecover(b, plan, u) && !PassOver(b, plan)) {
            ++count;
            SelectUnit(b, u, false);
            GiveOrder(b, b.activeSide, OrderKind::Reform, u);
        }
    }
    const IntList resupplies = b.ai.resupplyCands;
    for (int u : resupplies) {
        if (InPlay(b, u) && CanResupply(b, u) && AiRoll(b, 100) < ResupplyChance(b, u, attacking) &&
            !PassOver(b, plan)) {
            ++count;
            SelectUnit(b, u, false);
            GiveOrder(b, b.activeSide, OrderKind::Resupply, u);
        }
    }
    const IntList reinforcements = b.ai.reinforceCands;
    for (int u : reinforcements) {
        if (InPlay(b, u) && CanReinforce(b, u) > 0 && AiRoll(b, 100) < ReinforceChance(b, u, attacking) &&
            !PassOver(b, plan)) {
            ++count;
            SelectUnit(b, u, false);
            GiveOrder(b, b.activeSide, OrderKind::Reinforce, u);
        }
    }
    if (!attacking && !b.ai.entrenchCands.empty()) {
        const IntList entrench = b.ai.entrenchCands;
        for (int u : entrench) {
            if (InPlay(b, u) && CanEntrench(b, u) && EntrenchScore(b, u, stage) < AiRoll(b, 100) &&
                !PassOver(b, plan)) {
                ++count;
                SelectUnit(b, u, false);
                GiveOrder(b, b.activeSide, OrderKind::Entrench, u);
            }
        }
    }
    return count;
}

// The area order "Advance" or "Retreat" for one area of the side.
void GiveAreaMove(BattleState& b, int side, OrderKind what, Area area)
{
    Order o;
    o.what = what;
    o.side = side;
    o.area = area;
    o.computer = true;
    ApplyOrder(b, o);
}

// The least odds column the computer's close combat after movement asks
// for. The style's default is left to the rules (-1), except in a game
// whose style changes from segment to segment, where the order names the
// column of this segment's style: a replay, which does not run the
// computer, then attacks exactly as the game did.
int AttackColumn(const BattleState& b, int side, const SegmentPlan& plan)
{
    if (plan.attackColumn >= 0)
        return plan.attackColumn;
    return b.newGameAiStyle == kChaoticStyle ? StyleMinColumn(b, side) : -1;
}

// The area order "Ranged Fire", unless the plan lets it pass this time.
void GroupFireWith(BattleState& b, int side, const SegmentPlan& plan)
{
    if (plan.holdFirePercent > 0 && AiRoll(b, 100) < plan.holdFirePercent)
        return;
    if (plan.aimFire)
        AimedFire(b, side);
    GiveOrder(b, side, OrderKind::GroupFire);
}

// The army's close combat at odds column `column` or better: the area order
// "Attack"; in a plan that weighs its close combat, each fight chosen by
// what it is expected to gain, the best first, and then, when the plan says
// so, the area order for the units not yet in contact.
void GroupAttackWith(BattleState& b, int side, const SegmentPlan& plan, int column)
{
    if (column == SegmentPlan::kNoAttack)
        return;
    if (plan.weighAttack) {
        WeighedAttacks(b, side, 0.0);
        if (!plan.moveUpToAttack)
            return;
    }
    GiveGroupAttack(b, side, column);
}

void FireAndAttackWith(BattleState& b, int side, FireMode mode, bool withdrawing, const SegmentPlan& plan)
{
    const int column = AttackColumn(b, side, plan);
    if (mode == FireMode::CloseCombatOnly) {
        GroupAttackWith(b, side, plan, column);
        return;
    }
    if (withdrawing || plan.fire == SegmentPlan::Fire::FireOnly) {
        GroupFireWith(b, side, plan);
        return;
    }
    bool fireFirst = true;
    if (plan.fire == SegmentPlan::Fire::FireFirst) {
        fireFirst = true;
    } else if (plan.fire == SegmentPlan::Fire::AttackFirst) {
        fireFirst = false;
    } else {
        switch (Style(b, side)) {
        case kCautious: fireFirst = true; break;
        case kAggressive: fireFirst = false; break;
        default: fireFirst = AiRoll(b, 100) <= 50; break;
        }
    }
    for (int step = 0; step < 2; ++step) {
        if ((step == 0) == fireFirst)
            GroupFireWith(b, side, plan);
        else
            GroupAttackWith(b, side, plan, column);
    }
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
    enemies.Collect(b, side); // the enemy the side sees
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
    FireAndAttackWith(b, side, mode, withdrawing, SegmentPlan{});
}

void PlayEarlyPhases(BattleState& b, int side, const SegmentPlan& plan, SegmentContext& ctx)
{
    AiState& ai = b.ai;
    // An army that holds fewer objective points than the enemy attacks to win them back.
    ctx.attacking = ai.aiAttacking[side] > 0 || BehindOnObjectives(b, side);
    const int stage = ai.aiStage[side];
    ctx.withdrawing = ai.aiWithdrawing[side] != 0;
    const int enemySide = OtherSide(side);
    const int ownLoss = LossPercent(b, side);
    ctx.own = SideStrength(b, side);
    ctx.enemy = SideStrength(b, enemySide);

    // An army that has lost more than three quarters of its strength stops
    // fighting, unless the enemy has given up first.
    if (ownLoss > 75 && ai.aiWithdrawing[enemySide] == 0) {
        ai.aiWithdrawing[side] = 1;
        ctx.withdrawing = true;
    }
    ClearCandidates(ai);
    // A plan that decides on an advance overrides the army's course for the segment.
    if (plan.move == SegmentPlan::Move::Advance)
        ctx.attacking = true;
    // The advance score reads the percentages the last statistics left.
    ctx.advanceScore = ctx.attacking ? AdvanceScore(b, side) + plan.advanceShift : 0;
    CandidateStatistics(b, side);

    const int opening = plan.openingColumn >= 0 ? plan.openingColumn : OpeningMinColumn(b, side);
    GroupAttackWith(b, side, plan, opening);
    FallBackWeakUnits(b, side);
    if (plan.shelter != SegmentPlan::Shelter::None)
        ShelterUnits(b, side, plan.shelter == SegmentPlan::Shelter::Wide);
    ctx.count = UnitOrderPhases(b, ctx.attacking, ctx.withdrawing, stage, plan);
    if (!ctx.withdrawing && plan.takeObjectives)
        MoveOntoObjectives(b, side);
}

void PlayLatePhases(BattleState& b, int side, const SegmentPlan& plan, const SegmentContext& ctx)
{
    AiState& ai = b.ai;
    using M = SegmentPlan::Move;
    if (plan.shelter != SegmentPlan::Shelter::None && !ctx.withdrawing)
        ShelterUnits(b, side, plan.shelter == SegmentPlan::Shelter::Wide);
    if (ctx.withdrawing) {
        ArmyWithdrawn(b, side);
        // Every unit that may withdraw does, in table order.
        for (int u = 0; u < b.units.size(); ++u)
            if (b.units[u].side == side && CanWithdraw(b, u))
                GiveOrder(b, side, OrderKind::Withdraw, u);
        GiveOrder(b, side, OrderKind::Retreat);
        FireAndAttackWith(b, side, FireMode::Any, true, plan);
    } else if (plan.move == M::Retreat) {
        ai.aiAdvanced[side] = 0;
        GiveAreaMove(b, side, OrderKind::Retreat, plan.area);
        FireAndAttackWith(b, side, FireMode::Any, false, plan);
    } else if (!ctx.attacking && plan.move != M::Advance) {
        if (plan.move == M::Roll)
            DefensiveShuffle(b, side);
        FireAndAttackWith(b, side, FireMode::Any, false, plan);
    } else {
        if (ctx.enemy * 2 < ctx.own)
            FireAndAttackWith(b, side, FireMode::CloseCombatOnly, false, plan);
        bool advance = false;
        switch (plan.move) {
        case M::Roll: advance = AiRoll(b, 100) < ctx.advanceScore - 5 * ctx.count; break;
        case M::Advance: advance = true; break;
        default: advance = false; break;
        }
        if (advance) {
            ai.aiAdvanced[side] = 1;
            PostLogLine(b, "Advancing...", true, 0);
            GiveAreaMove(b, side, OrderKind::Advance, plan.area);
        } else {
            ai.aiAdvanced[side] = 0;
        }
        FireAndAttackWith(b, side, FireMode::Any, false, plan);
    }
}

ComputerScope::ComputerScope(BattleState& b) : b_(b)
{
    ++b_.busyDepth;
    b_.computerActing = true;
    SetOrdersEnabled(b_, false);
    RequestRedraw(b_);
}

ComputerScope::~ComputerScope()
{
    b_.computerActing = false;
    SetOrdersEnabled(b_, true);
    --b_.busyDepth;
}

void PlaySegmentWith(BattleState& b, int side, const SegmentPlan& plan)
{
    // The area orders act for the active side; the computer plays only that one.
    if ((side != 1 && side != 2) || side != b.activeSide)
        return;
    ComputerScope acting(b);
    Done(b, "SegmentStart");
    SegmentContext ctx;
    PlayEarlyPhases(b, side, plan, ctx);
    PlayLatePhases(b, side, plan, ctx);
}

SegmentPlan SkillPlan(Skill skill)
{
    SegmentPlan plan;
    if (skill == Skill::Easy) {
        // Easy attacks only where the odds favour it, lets its advance wait
        // longer, fights after firing, and now and then passes over an order
        // it could have given: a unit order, or the army's ranged fire.
        plan.openingColumn = 4;
        plan.attackColumn = 4;
        plan.advanceShift = -15;
        plan.fire = SegmentPlan::Fire::FireFirst;
        plan.passOverPercent = 40;
        plan.holdFirePercent = 40;
    }
    return plan;
}

void PlaySegment(BattleState& b, int side, Skill skill)
{
    if (skill != Skill::Hard) {
        PlaySegmentWith(b, side, SkillPlan(skill));
        return;
    }
    if ((side != 1 && side != 2) || side != b.activeSide)
        return;
    // Hard weighs its plans twice: for the early phases from the segment's
    // start, and for the army's movement and fire once it has seen how its
    // close combat and unit orders went.
    ComputerScope acting(b);
    Done(b, "SegmentStart");
    SegmentContext ctx;
    PlayEarlyPhases(b, side, ChooseHardEarlyPlan(b, side), ctx);
    PlayLatePhases(b, side, ChooseHardLatePlan(b, side, ctx), ctx);
}

void ApplyNewGameStyle(BattleState& b)
{
    if (b.newGameAiStyle < 1 || b.newGameAiStyle > 3)
        return;
    for (int side : {1, 2})
        if (b.computerSide == side || b.computerSide == 4)
            b.aiStyle[side] = b.newGameAiStyle - 1;
}

void PlaySideSegment(BattleState& b, int side)
{
    if ((side != 1 && side != 2) || side != b.activeSide)
        return;
    // A chaotic computer takes a style afresh for each of its segments.
    if (b.newGameAiStyle == kChaoticStyle)
        b.aiStyle[side] = AiRoll(b, 3);
    PlaySegment(b, side, SideSkill(b, side));
}

void PlaySegment(BattleState& b, int side) { PlaySegmentWith(b, side, SegmentPlan{}); }

} // namespace cb
