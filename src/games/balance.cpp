#include "games/balance.h"

#include "game/battle_file.h"
#include "game/dice.h"
#include "map/battle_setup.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

namespace cb {

int BalanceResult::EndedIn(int turn) const
{
    int n = 0;
    for (const std::vector<int>& byTurn : endedByTurn)
        if (turn >= 0 && turn < static_cast<int>(byTurn.size()))
            n += byTurn[static_cast<std::size_t>(turn)];
    return n;
}

int BalanceResult::LastTurn() const
{
    int last = 0;
    for (const std::vector<int>& byTurn : endedByTurn)
        for (int t = static_cast<int>(byTurn.size()) - 1; t > last; --t)
            if (byTurn[static_cast<std::size_t>(t)] > 0) {
                last = t;
                break;
            }
    return last;
}

namespace {

// What the workers share. Games are handed out in order; finished games wait
// in `pending` until every game before them is in, then are counted.
class Run {
public:
    Run(const BattleState& battle, const BalanceOptions& opt, const std::atomic<bool>* cancel,
        const BalanceProgress& progress, const GameReport& onGame)
        : battle_(battle), opt_(opt), cancel_(cancel), progress_(progress), onGame_(onGame), limit_(opt.games)
    {
    }

    void Worker()
    {
        SimulationHost host(opt_.log, opt_.check);
        host.SetCancelFlag(cancel_); // a game in progress stops at its next order
        BattleState game; // reused, so its tables keep their memory between games
        for (;;) {
            const int g = next_.fetch_add(1) + 1;
            if (g > limit_.load() || Stopped())
                return;
            const std::uint64_t seed = opt_.seed + static_cast<std::uint64_t>(g - 1);
            game = battle_;
            game.record.wanted = opt_.record;
            SeedGame(game, seed); // the game's dice and the computer's, both from the game's seed
            if (opt_.prepare)
                opt_.prepare(g, game);
            if (opt_.log)
                *opt_.log << "=== game " << g << " (seed " << seed << ") ===\n";
            try {
                const GameOutcome outcome = PlayComputerGame(game, host);
                if (opt_.ended)
                    opt_.ended(g, seed, game);
                Finished(GameRecord{g, seed, outcome});
            } catch (const GameCancelled&) {
                return;
            } catch (const ConsistencyError& e) {
                Failed(g, seed, BalanceFailure::Inconsistent, e.what());
            } catch (const RunawayGameError& e) {
                Failed(g, seed, BalanceFailure::Runaway, e.what());
            } catch (const std::exception& e) {
                Failed(g, seed, BalanceFailure::Failed, e.what());
            }
        }
    }

    BalanceResult Take()
    {
        result_.cancelled = cancel_ && cancel_->load() && result_.played < limit_.load();
        if (result_.failure != BalanceFailure::None)
            result_.cancelled = false;
        return std::move(result_);
    }

private:
    bool Stopped() const { return cancel_ && cancel_->load(std::memory_order_relaxed); }

    void Finished(const GameRecord& r)
    {
        std::lock_guard lock(mutex_);
        if (r.game > limit_.load())
            return; // played past a failed game
        pending_.emplace(r.game, r);
        while (!pending_.empty() && pending_.begin()->first == result_.played + 1) {
            const GameRecord done = pending_.begin()->second;
            pending_.erase(pending_.begin());
            Count(done);
        }
    }

    void Count(const GameRecord& r)
    {
        const GameOutcome& o = r.outcome;
        ++result_.played;
        if (o.result == 1 || o.result == 2)
            ++result_.wins[o.result];
        else if (o.result == 3)
            ++result_.draws;
        else
            ++result_.notEnded;
        result_.turnSum += o.turns;
        std::vector<int>& byTurn = result_.endedByTurn[static_cast<std::size_t>(std::clamp(o.result, 0, 3))];
        const std::size_t t = static_cast<std::size_t>(std::max(o.turns, 0));
        if (byTurn.size() <= t)
            byTurn.resize(t + 1, 0);
        ++byTurn[t];
        if (onGame_)
            onGame_(r);
        if (progress_)
            progress_(result_.played, opt_.games);
    }

    // A failed game ends the run after the games before it, as if the games
    // had been played one after another and stopped there.
    void Failed(int g, std::uint64_t seed, BalanceFailure kind, const std::string& what)
    {
        std::lock_guard lock(mutex_);
        if (result_.failedGame != 0 && result_.failedGame < g)
            return;
        result_.failure = kind;
        result_.failedGame = g;
        result_.failedSeed = seed;
        result_.error = what;
        limit_.store(g - 1);
        for (auto it = pending_.lower_bound(g); it != pending_.end();)
            it = pending_.erase(it);
    }

    const BattleState& battle_;
    const BalanceOptions& opt_;
    const std::atomic<bool>* cancel_;
    const BalanceProgress& progress_;
    const GameReport& onGame_;

    std::atomic<int> next_{0};
    std::atomic<int> limit_;
    std::mutex mutex_;
    std::map<int, GameRecord> pending_;
    BalanceResult result_;
};

} // namespace

BalanceResult RunBalance(const BattleState& battle, const BalanceOptions& opt,
                         const std::atomic<bool>* cancel, const BalanceProgress& progress,
                         const GameReport& onGame)
{
    Run run(battle, opt, cancel, progress, onGame);
    int workers = opt.workers > 0 ? opt.workers : static_cast<int>(std::thread::hardware_concurrency());
    if (opt.log)
        workers = 1; // one log, one game after another
    workers = std::clamp(workers, 1, std::max(1, opt.games));
    // The calling thread plays too.
    std::vector<std::thread> threads;
    for (int i = 1; i < workers; ++i) {
        try {
            threads.emplace_back([&run] { run.Worker(); });
        } catch (const std::system_error&) {
            break; // no more threads to be had: the workers there are play every game
        }
    }
    run.Worker();
    for (std::thread& t : threads)
        t.join();
    return run.Take();
}

std::unique_ptr<BattleState> PrepareBattleForPlay(const BattleState& battle)
{
    if (battle.cells.empty())
        return nullptr;
    // The bytes the battle file would hold, read back over the symbol sets
    // and terrain effects the battle draws on, as opening the file does.
    auto copy = std::make_unique<BattleState>(battle);
    const Bytes bytes = EncodeBattle(*copy);
    auto s = std::make_unique<BattleState>();
    s->baseDir = battle.baseDir;
    s->userDir = battle.userDir;
    s->terrainSet = battle.terrainSet;
    s->unitSet = battle.unitSet;
    s->tec = copy->tec;
    s->display.symCellW = battle.display.symCellW;
    s->display.symCellH = battle.display.symCellH;
    s->battlePath = battle.battlePath;
    if (!DecodeBattle(bytes, *s))
        return nullptr;
    SetUpLoadedBattle(*s, true);
    return s;
}

} // namespace cb
