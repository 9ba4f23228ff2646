#include "ai/ai_hard.h"

#include "ai/ai_driver.h"
#include "ai/ai_skill.h"
#include "game/state_hash.h"
#include "rules/casualties.h"
#include "rules/objectives.h"
#include "rules/turn.h"
#include "rules/victory.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

namespace cb {

namespace {

// The value of all the captures an army needs to win.
constexpr long long kHardVictoryValue = 900;

std::atomic<int> defaultPlayouts{kHardPlayoutsPerPlan};
std::atomic<int> defaultThreads{0};

std::mutex thinkingMutex;
HardThinking& Thinking()
{
    static HardThinking thinking;
    return thinking;
}

std::uint64_t Mix(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t z = a ^ (b + 0x9E3779B97F4A7C15ull + (a << 6) + (a >> 2));
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Ends the active segment of a play-out and begins the next as the game
// would; false when the battle is over (`result` says how).
bool NextSegment(BattleState& c, int& result)
{
    ObjectivesAtSegmentEnd(c);
    if (CheckBattleEnd(c, result))
        return false;
    c.activeSide = OtherSide(c.activeSide);
    if (c.activeSide == c.initiativeSide)
        ++c.turn;
    AllocateCommandPoints(c, c.activeSide, false);
    SegmentStatistics(c, c.activeSide);
    // A segment begun after the last turn is not played.
    return !CheckBattleEnd(c, result);
}

// After the planned segment, the Normal opponent on both sides for the
// horizon; the play-out's value for `side`.
long long PlayOn(BattleState& c, int side)
{
    int result = 0;
    for (int k = 0; k < kHardHorizon; ++k) {
        if (!NextSegment(c, result))
            return PlayoutValue(c, side, result);
        PlaySegment(c, c.activeSide);
    }
    ObjectivesAtSegmentEnd(c);
    CheckBattleEnd(c, result);
    return PlayoutValue(c, side, result);
}

// Plays the rest of the segment on a play-out's copy with one plan.
using PlanPlay = std::function<void(BattleState& c, const SegmentPlan& plan)>;

// Weighs `plans` by play-outs from `b`, where `play` plays the rest of the
// segment with each; `salt` keeps the dice of the two weighings of a
// segment apart.
HardChoice Weigh(const BattleState& b, int side, const std::vector<SegmentPlan>& plans, const HardEffort& effort,
                 std::uint64_t salt, const PlanPlay& play)
{
    const int perPlan = std::max(1, effort.playoutsPerPlan);

    // The play-outs start from a copy that keeps no log and no record, has
    // the Normal opponent on both sides and shows nothing.
    BattleState base = b;
    base.battleLog.clear();
    base.segmentLogStart = 0;
    base.record = BattleRecord{};
    base.record.wanted = false;
    SetSideSkill(base, 1, Skill::Normal);
    SetSideSkill(base, 2, Skill::Normal);
    base.computerSide = 4;
    base.closeRequested = false;

    // Every plan meets the same dice in its r-th play-out, so plans are
    // compared on equal luck; the dice come from the game's seed and the
    // position, never from the game's dice.
    const std::uint64_t root =
        Mix(Mix(Mix(GameSeed(b), PlayStateHash(b)), static_cast<std::uint64_t>(side)), salt);
    const int tasks = static_cast<int>(plans.size()) * perPlan;
    std::vector<long long> value(static_cast<std::size_t>(tasks), 0);
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::exception_ptr failure;
    std::mutex failureMutex;
    std::condition_variable finished;
    auto work = [&] {
        for (;;) {
            const int t = next.fetch_add(1);
            if (t >= tasks) {
                std::lock_guard lock(failureMutex);
                finished.notify_all();
                return;
            }
            const std::uint64_t seed = Mix(root, static_cast<std::uint64_t>(t % perPlan));
            try {
                BattleState c = base;
                c.dice.own().Seed(seed);
                c.ai.dice.own().Seed(Mix(seed, 1));
                play(c, plans[static_cast<std::size_t>(t / perPlan)]);
                value[static_cast<std::size_t>(t)] = PlayOn(c, side);
                done.fetch_add(1);
            } catch (...) {
                std::lock_guard lock(failureMutex);
                if (!failure)
                    failure = std::current_exception();
                next.store(tasks);
            }
        }
    };
    int threads = effort.threads > 0 ? effort.threads : static_cast<int>(std::thread::hardware_concurrency());
    threads = std::clamp(threads, 1, tasks);
    HardThinking thinking;
    {
        std::lock_guard lock(thinkingMutex);
        thinking = Thinking();
    }
    // With someone to tell, the asking thread only waits and tells; all
    // play-outs then run on threads of their own.
    const bool tell = thinking && threads > 1;
    std::vector<std::thread> pool;
    for (int i = tell ? 0 : 1; i < threads; ++i) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break; // the threads there are play every play-out
        }
    }
    if (tell && !pool.empty()) {
        std::unique_lock lock(failureMutex);
        while (done.load() < tasks && !failure) {
            finished.wait_for(lock, std::chrono::milliseconds(30));
            lock.unlock();
            thinking(done.load(), tasks);
            lock.lock();
        }
    } else {
        work();
    }
    for (std::thread& t : pool)
        t.join();
    if (failure)
        std::rethrow_exception(failure);

    HardChoice choice;
    choice.playouts = tasks;
    choice.score.assign(plans.size(), 0);
    for (int t = 0; t < tasks; ++t)
        choice.score[static_cast<std::size_t>(t / perPlan)] += value[static_cast<std::size_t>(t)];
    // Another plan replaces the Normal opponent's only when its play-outs
    // are clearly better, not by a lucky throw.
    long long best = choice.score[0] + kHardSwitchMargin * perPlan;
    for (std::size_t p = 1; p < plans.size(); ++p)
        if (choice.score[p] > best) {
            best = choice.score[p];
            choice.plan = static_cast<int>(p);
        }
    return choice;
}

} // namespace

std::vector<SegmentPlan> HardEarlyPlans()
{
    std::vector<SegmentPlan> plans;
    // The opening close combat: at the style's odds, at any, only at the
    // best, or none; and rallies and reforms for every unit or only for
    // those out of contact.
    for (int recover = 1; recover >= 0; --recover)
        for (int column : {-1, 0, 4, SegmentPlan::kNoAttack}) {
            SegmentPlan p;
            p.openingColumn = column;
            p.recoverInContact = recover == 1;
            plans.push_back(p);
        }
    // Or each close combat chosen by what it is expected to gain.
    SegmentPlan p;
    p.weighAttack = true;
    plans.push_back(p);
    p.recoverInContact = false;
    plans.push_back(p);
    // Or units in danger step out of the enemy's reach first: the weak,
    // with the Normal opponent's close combat or the weighed one; or also
    // the companies of two steps near the enemy.
    p = SegmentPlan{};
    p.shelter = SegmentPlan::Shelter::Weak;
    plans.push_back(p);
    p.weighAttack = true;
    plans.push_back(p);
    p = SegmentPlan{};
    p.shelter = SegmentPlan::Shelter::Wide;
    plans.push_back(p);
    return plans; // the first is the Normal opponent's own
}

std::vector<SegmentPlan> HardLatePlans()
{
    using M = SegmentPlan::Move;
    using F = SegmentPlan::Fire;
    struct Move {
        M move;
        Area area;
    };
    // Where the army goes: as the Normal opponent rolls it (the plan every
    // other must clearly beat), it stands, goes forward with all or one
    // area, or falls back.
    const Move moves[] = {{M::Roll, Area::Army},       {M::Hold, Area::Army},         {M::Advance, Area::Army},
                          {M::Advance, Area::Centre}, {M::Advance, Area::LeftFlank}, {M::Advance, Area::RightFlank},
                          {M::Retreat, Area::Army}};
    std::vector<SegmentPlan> plans;
    for (const Move& m : moves) {
        SegmentPlan p;
        p.move = m.move;
        p.area = m.area;
        plans.push_back(p);
    }
    // Standing, it may also fight boldly (at any odds, attacking first),
    // only with fire, or attack only at the best odds after firing.
    SegmentPlan stand;
    stand.move = M::Hold;
    SegmentPlan p = stand;
    p.attackColumn = 0;
    p.fire = F::AttackFirst;
    plans.push_back(p);
    p = stand;
    p.fire = F::FireOnly;
    plans.push_back(p);
    p = stand;
    p.attackColumn = 4;
    p.fire = F::FireFirst;
    plans.push_back(p);
    // Or, moving as the Normal opponent would, or standing, it fights the
    // close combats chosen one by one by what each is expected to gain
    // (moving, the army's attack then sends the units out of contact).
    p = SegmentPlan{};
    p.weighAttack = true;
    p.moveUpToAttack = true;
    plans.push_back(p);
    p.move = M::Hold;
    p.moveUpToAttack = false;
    plans.push_back(p);
    // Or units in danger step out of the enemy's reach before the army
    // moves as the Normal opponent would, or stands and fights the close
    // combats worth their risk; or, moving as Normal would, the companies
    // of two steps near the enemy step back too.
    p.shelter = SegmentPlan::Shelter::Weak;
    plans.push_back(p);
    const SegmentPlan standSheltered = p;
    p = SegmentPlan{};
    p.shelter = SegmentPlan::Shelter::Weak;
    plans.push_back(p);
    SegmentPlan wide;
    wide.shelter = SegmentPlan::Shelter::Wide;
    plans.push_back(wide);
    // Or, with the weak out of reach, each unit's fire aimed where it is
    // worth most, moving as Normal would or standing.
    p.aimFire = true;
    plans.push_back(p);
    p = standSheltered;
    p.aimFire = true;
    plans.push_back(p);
    return plans; // the first moves and fights as the Normal opponent would
}

long long PlayoutValue(BattleState& b, int side, int result)
{
    const int enemy = OtherSide(side);
    long long v = 0;
    if (result == side)
        v += 4000;
    else if (result == enemy)
        v -= 4000;
    // The men still fighting, four to a point: a disordered unit counts three
    // quarters of its men, a routed one half.
    for (const unit_struct& u : b.units) {
        if (u.status <= OutOfPlay || !ValidCell(b, u.hex))
            continue;
        const int men = std::max(0, u.strength - u.losses);
        const int weight = u.status == Routed ? 2 : u.status == Disordered ? 3 : 4;
        v += (u.side == side ? 1 : -1) * static_cast<long long>(men * weight);
    }
    // Captures win battles: each is worth the more, the fewer the army needs.
    v += kHardVictoryValue * b.capturesAchieved[side] / std::max(1, b.capturesNeeded[side]);
    v -= kHardVictoryValue * b.capturesAchieved[enemy] / std::max(1, b.capturesNeeded[enemy]);
    // A leader lost is worth more than his few men: the army fights on
    // without his command.
    for (const unit_struct& u : b.units)
        if (u.isLeader && u.status == OutOfPlay && u.arrivalTurn <= b.turn)
            v += u.side == side ? -100 : 100;
    v += 40LL * (ObjectivePoints(b, side) - ObjectivePoints(b, enemy));
    return v;
}

void SetHardThinking(HardThinking thinking)
{
    std::lock_guard lock(thinkingMutex);
    Thinking() = std::move(thinking);
}

HardEffort DefaultHardEffort()
{
    return HardEffort{defaultPlayouts.load(), defaultThreads.load()};
}

void SetDefaultHardEffort(const HardEffort& effort)
{
    defaultPlayouts.store(std::max(1, effort.playoutsPerPlan));
    defaultThreads.store(std::max(0, effort.threads));
}

HardChoice WeighEarlyPlans(const BattleState& b, int side, const HardEffort& effort)
{
    return Weigh(b, side, HardEarlyPlans(), effort, 1, [side](BattleState& c, const SegmentPlan& plan) {
        ComputerScope acting(c);
        SegmentContext ctx;
        PlayEarlyPhases(c, side, plan, ctx);
        PlayLatePhases(c, side, HardLatePlans().front(), ctx);
    });
}

HardChoice WeighLatePlans(const BattleState& b, int side, const SegmentContext& ctx, const HardEffort& effort)
{
    return Weigh(b, side, HardLatePlans(), effort, 2, [side, ctx](BattleState& c, const SegmentPlan& plan) {
        ComputerScope acting(c);
        PlayLatePhases(c, side, plan, ctx);
    });
}

namespace {

// A very large battle is weighed with nine play-outs a plan in sixteen, so
// that its segment takes no longer than a player waits: the effort is still
// a number of play-outs, the same on every machine.
HardEffort EffortFor(const BattleState& b)
{
    HardEffort effort = DefaultHardEffort();
    if (b.units.size() > kHardLargeBattleUnits)
        effort.playoutsPerPlan = std::max(1, effort.playoutsPerPlan * 9 / 16);
    return effort;
}

} // namespace

SegmentPlan ChooseHardEarlyPlan(const BattleState& b, int side)
{
    return HardEarlyPlans()[static_cast<std::size_t>(WeighEarlyPlans(b, side, EffortFor(b)).plan)];
}

SegmentPlan ChooseHardLatePlan(const BattleState& b, int side, const SegmentContext& ctx)
{
    return HardLatePlans()[static_cast<std::size_t>(WeighLatePlans(b, side, ctx, EffortFor(b)).plan)];
}

} // namespace cb
