// tournament --a SKILL --b SKILL --games N --seed S BATTLE.btl...
//
// Plays N games of each battle with the computer at skill A against the
// computer at skill B, A commanding the first side in odd games and the
// second in even ones, on every core. One line per battle and an overall
// line give A's score: wins plus half the draws, over the games. Game i of
// a battle is played with seed S + i - 1, so the same seed gives the same
// lines.

#include "app/cli/cli_args.h"
#include "app/cli/commands.h"

#include "ai/ai_hard.h"
#include "ai/ai_skill.h"
#include "app/cli/battle_loading.h"
#include "game/dice.h"
#include "game/file_util.h"
#include "games/balance.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

namespace cb {

namespace {

constexpr int kMaxTournamentGames = 100000;

struct TournamentOptions {
    Skill a = Skill::Normal;
    Skill b = Skill::Normal;
    bool haveA = false;
    bool haveB = false;
    int games = 10;
    std::uint64_t seed = 1;
    std::vector<std::string> battles;
};

void TournamentUsage()
{
    std::cerr << "usage: corvane-battles tournament --a SKILL --b SKILL [--games N] [--seed S] BATTLE.btl...\n"
                 "  SKILL: easy, normal or hard\n";
}

bool ParseArgs(const Args& args, TournamentOptions& o)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if ((a == "--a" || a == "--b") && hasValue) {
            const std::optional<Skill> skill = ParseSkill(args[++i]);
            if (!skill) {
                std::cerr << "tournament: " << a << " wants easy, normal or hard\n";
                return false;
            }
            (a == "--a" ? o.a : o.b) = *skill;
            (a == "--a" ? o.haveA : o.haveB) = true;
        } else if (a == "--games" && hasValue) {
            if (!ParseNumber(args[++i], o.games) || o.games < 1 || o.games > kMaxTournamentGames) {
                std::cerr << "tournament: --games wants a number from 1 to " << kMaxTournamentGames << "\n";
                return false;
            }
        } else if (a == "--seed" && hasValue) {
            if (!ParseNumber(args[++i], o.seed)) {
                std::cerr << "tournament: --seed wants a non-negative number\n";
                return false;
            }
        } else if (!a.empty() && a[0] != '-') {
            o.battles.push_back(a);
        } else {
            std::cerr << "tournament: unexpected argument \"" << a << "\"\n";
            return false;
        }
    }
    if (!o.haveA || !o.haveB) {
        std::cerr << "tournament: both --a and --b are needed\n";
        return false;
    }
    if (o.battles.empty()) {
        std::cerr << "tournament: no battle file given\n";
        return false;
    }
    return true;
}

struct Tally {
    int wins = 0; // of A
    int losses = 0;
    int draws = 0; // games that did not end count as draws
    int games() const { return wins + losses + draws; }
};

std::string Lower(const char* name)
{
    std::string s = name;
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Line(const std::string& head, const TournamentOptions& o, const Tally& t)
{
    const double score = t.games() == 0 ? 0.0 : (t.wins + 0.5 * t.draws) * 100.0 / t.games();
    char pct[32];
    std::snprintf(pct, sizeof pct, "%.1f", score);
    std::ostringstream s;
    s << head << ": " << Lower(SkillName(o.a)) << " vs " << Lower(SkillName(o.b)) << ": " << Lower(SkillName(o.a))
      << " scored " << pct << "% (wins " << t.wins << ", losses " << t.losses << ", draws " << t.draws << ") over "
      << t.games() << " games";
    return s.str();
}

} // namespace

int RunTournament(const Args& args)
{
    TournamentOptions o;
    if (!ParseArgs(args, o)) {
        TournamentUsage();
        return 2;
    }
    // The games run one per core; a Hard side weighs its plans on its
    // game's thread.
    SetDefaultHardEffort(HardEffort{DefaultHardEffort().playoutsPerPlan, 1});
    Tally overall;
    for (const std::string& path : o.battles) {
        SimulationHost host; // for loading; each worker has its own
        auto loaded = std::make_unique<BattleState>();
        loaded->host = &host;
        SeedGame(*loaded, o.seed);
        if (!LoadBattleForPlay(*loaded, path, "tournament"))
            return 1;
        BalanceOptions run;
        run.games = o.games;
        run.seed = o.seed;
        // A commands the first side in odd games, the second in even ones.
        run.prepare = [&o](int game, BattleState& b) {
            const bool aFirst = game % 2 == 1;
            SetSideSkill(b, 1, aFirst ? o.a : o.b);
            SetSideSkill(b, 2, aFirst ? o.b : o.a);
        };
        Tally tally;
        const BalanceResult r = RunBalance(*loaded, run, nullptr, {}, [&](const GameRecord& g) {
            const int aSide = g.game % 2 == 1 ? 1 : 2;
            const int result = g.outcome.result;
            if (result == aSide)
                ++tally.wins;
            else if (result == 1 || result == 2)
                ++tally.losses;
            else
                ++tally.draws;
        });
        if (r.failure != BalanceFailure::None) {
            std::cerr << "tournament: " << LocalFileName(path) << ": game " << r.failedGame << " (seed "
                      << r.failedSeed << ") failed: " << r.error << "\n";
            return 1;
        }
        std::cout << Line(loaded->battleName.empty() ? LocalFileName(path) : loaded->battleName, o, tally)
                  << std::endl;
        overall.wins += tally.wins;
        overall.losses += tally.losses;
        overall.draws += tally.draws;
    }
    std::cout << Line("tournament", o, overall) << "\n";
    return 0;
}

} // namespace cb
