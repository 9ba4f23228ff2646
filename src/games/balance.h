#pragma once
// Many computer-versus-computer games of one battle, played on copies of it
// by one worker per core: how often each army wins, how long the games last
// and in which turn they end. Game i is played with seed S + i - 1 whatever
// worker plays it, so the same seeds always give the same games, one at a
// time or many at once. The "simulate" command and the Battle Builder's
// balance check both run their games here.

#include "games/simulation.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace cb {

struct BalanceOptions {
    int games = 100;
    std::uint64_t seed = 1;
    int workers = 0;             // 0: one per core
    bool check = false;          // run the battle check after every order
    std::ostream* log = nullptr; // every game's action log, in game order (plays on one worker)
    // Keep each game's record (game/battle_record.h); off, a game records nothing.
    bool record = false;
    // Called with each game's battle before it is played (its dice already
    // seeded), e.g. to give each side its skill; on the worker's thread.
    std::function<void(int game, BattleState& b)> prepare;
    // Called with each game that played to its end, as it ended (on the
    // worker's thread, several at once; games in any order).
    std::function<void(int game, std::uint64_t seed, const BattleState& end)> ended;
};

// One finished game.
struct GameRecord {
    int game = 0; // 1..games
    std::uint64_t seed = 0;
    GameOutcome outcome;
};

enum class BalanceFailure { None, Inconsistent, Runaway, Failed };

struct BalanceResult {
    // Games counted: always games 1..played, so a cancelled run counts as
    // the same run with fewer games.
    int played = 0;
    PerSide wins{0, 0, 0}; // wins of side 1 and side 2
    int draws = 0;
    int notEnded = 0;
    long long turnSum = 0;
    // endedByTurn[r][t]: games with result r (1, 2 wins, 3 draw) ended in turn t.
    std::array<std::vector<int>, 4> endedByTurn;
    bool cancelled = false;

    // The first game that went wrong: its number (0 none), seed and report.
    BalanceFailure failure = BalanceFailure::None;
    int failedGame = 0;
    std::uint64_t failedSeed = 0;
    std::string error;

    double MeanTurns() const { return played > 0 ? static_cast<double>(turnSum) / played : 0.0; }
    // Games ended in turn t, whatever the result.
    int EndedIn(int turn) const;
    int LastTurn() const; // the highest turn any game ended in, 0 none
};

// Called with the games counted so far and the games asked for.
using BalanceProgress = std::function<void(int done, int total)>;
// Called for each game in game order, once the games before it are in.
using GameReport = std::function<void(const GameRecord&)>;

// Plays `opt.games` games on copies of `battle`, which is set up for play as
// a battle just read is. `cancel`, when set, stops the games promptly (the
// game in progress is dropped). The callbacks run on the workers' threads,
// one at a time.
BalanceResult RunBalance(const BattleState& battle, const BalanceOptions& opt,
                         const std::atomic<bool>* cancel = nullptr, const BalanceProgress& progress = {},
                         const GameReport& onGame = {});

// A copy of the battle as it stands, set up for play exactly as reading it
// back from its file would (so the games match "simulate" on the saved file),
// or null when the battle could not be read back (its check names why).
std::unique_ptr<BattleState> PrepareBattleForPlay(const BattleState& battle);

} // namespace cb
