// simulate BATTLE.btl [--games N] [--seed S] [--log FILE] [--check] [--record DIR]
//          [--skill1 SKILL] [--skill2 SKILL] [--fog on|off]
//          [--visibility always|detection] [--weather WEATHER]
//
// Plays whole games of a battle with the computer commanding both armies and
// nothing shown, one line per game and a summary, so that battle designers
// can see how their battle plays out. The games run on every core; the same
// seed gives the same games: game i is played with seed S + i - 1, so any one
// game can be replayed alone. With --record each game is also written to DIR
// as a saved game with its record ("Cowpens - game 3.cgme"), so any game
// can be checked with "replay" or watched. --skill1 and --skill2 give the
// computer's skill on each side (easy, normal or hard; normal by default).
// --fog on|off, --visibility always|detection and --weather clear|rain|
// heavy-rain|fog|snow|heavy-snow play the games with that fog of war,
// visibility and weather (by default off, always and the battle's weather);
// the summary names the three.

#include "app/cli/cli_args.h"
#include "app/cli/commands.h"

#include "ai/ai_hard.h"
#include "ai/ai_skill.h"
#include "app/cli/battle_loading.h"
#include "app/cli/sim_report.h"
#include "game/dice.h"
#include "game/file_util.h"
#include "game/saved_game.h"
#include "game/weather.h"
#include "games/balance.h"

#include <filesystem>
#include <mutex>

#include <array>
#include <charconv>
#include <optional>
#include <cstdint>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>

namespace cb {

namespace {

constexpr int kMaxGames = 1000000;

struct SimOptions {
    std::string battle;
    int games = 1;
    std::uint64_t seed = 1;
    std::string logFile;
    std::string recordDir;
    bool check = false;
    std::array<Skill, 3> skill{Skill::Normal, Skill::Normal, Skill::Normal};
    int fog = 0;
    int visibility = 0;
    int weather = -1; // -1: the battle's
};

void SimUsage()
{
    std::cerr << "usage: corvane-battles simulate BATTLE.btl [--games N] [--seed S] [--log FILE] [--check] "
                 "[--record DIR] [--skill1 SKILL] [--skill2 SKILL] [--fog on|off] "
                 "[--visibility always|detection] [--weather WEATHER]\n"
                 "  SKILL: easy, normal or hard\n"
                 "  WEATHER: clear, rain, heavy-rain, fog, snow or heavy-snow\n";
}

bool ParseArgs(const Args& args, SimOptions& o)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--check") {
            o.check = true;
        } else if (a == "--games" && hasValue) {
            if (!ParseNumber(args[++i], o.games) || o.games < 1 || o.games > kMaxGames) {
                std::cerr << "simulate: --games wants a number from 1 to " << kMaxGames << "\n";
                return false;
            }
        } else if (a == "--seed" && hasValue) {
            if (!ParseNumber(args[++i], o.seed)) {
                std::cerr << "simulate: --seed wants a non-negative number\n";
                return false;
            }
        } else if (a == "--log" && hasValue) {
            o.logFile = args[++i];
        } else if ((a == "--skill1" || a == "--skill2") && hasValue) {
            const std::optional<Skill> skill = ParseSkill(args[++i]);
            if (!skill) {
                std::cerr << "simulate: " << a << " wants easy, normal or hard\n";
                return false;
            }
            o.skill[a == "--skill1" ? 1 : 2] = *skill;
        } else if (a == "--fog" && hasValue) {
            const std::string v = args[++i];
            if (v != "on" && v != "off") {
                std::cerr << "simulate: --fog wants on or off\n";
                return false;
            }
            o.fog = v == "on" ? 1 : 0;
        } else if (a == "--visibility" && hasValue) {
            const std::string v = args[++i];
            if (v != "always" && v != "detection") {
                std::cerr << "simulate: --visibility wants always or detection\n";
                return false;
            }
            o.visibility = v == "detection" ? 1 : 0;
        } else if (a == "--weather" && hasValue) {
            const std::string v = args[++i];
            o.weather = -1;
            for (int w = 0; w < kWeatherCount; ++w)
                if (v == WeatherKey(w))
                    o.weather = w;
            if (o.weather < 0) {
                std::cerr << "simulate: --weather wants clear, rain, heavy-rain, fog, snow or heavy-snow\n";
                return false;
            }
        } else if (a == "--record" && hasValue) {
            o.recordDir = args[++i];
        } else if (!a.empty() && a[0] != '-' && o.battle.empty()) {
            o.battle = a;
        } else {
            std::cerr << "simulate: unexpected argument \"" << a << "\"\n";
            return false;
        }
    }
    if (o.battle.empty()) {
        std::cerr << "simulate: no battle file given\n";
        return false;
    }
    return true;
}

} // namespace

int RunSimulate(const Args& args)
{
    SimOptions o;
    if (!ParseArgs(args, o)) {
        SimUsage();
        return 2;
    }
    std::unique_ptr<std::ofstream> logFile;
    if (!o.logFile.empty()) {
        logFile = std::make_unique<std::ofstream>(o.logFile, std::ios::out | std::ios::trunc);
        if (!*logFile) {
            std::cerr << "simulate: cannot write the log file \"" << o.logFile << "\"\n";
            return 1;
        }
    }

    SimulationHost host; // for loading; each worker has its own
    auto loaded = std::make_unique<BattleState>();
    loaded->host = &host;
    SeedGame(*loaded, o.seed);
    if (!LoadBattleForPlay(*loaded, o.battle, "simulate"))
        return 1;
    loaded->fogOfWar = o.fog;
    loaded->visibility = o.visibility;
    if (o.weather >= 0)
        loaded->weather = o.weather;
    loaded->weather = SafeWeather(loaded->weather);
    SetSideSkill(*loaded, 1, o.skill[1]);
    SetSideSkill(*loaded, 2, o.skill[2]);
    // Several games already run one per core: a Hard side then weighs its
    // plans on its game's thread.
    if (o.games > 1)
        SetDefaultHardEffort(HardEffort{DefaultHardEffort().playoutsPerPlan, 1});

    // The games run on every core; each is reported in game order.
    BalanceOptions run;
    run.games = o.games;
    run.seed = o.seed;
    run.check = o.check;
    run.log = logFile.get();
    // Each game's saved game goes to the record folder as the game ends.
    std::mutex recordMutex;
    std::string recordFailure;
    if (!o.recordDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(o.recordDir, ec);
        if (!std::filesystem::is_directory(o.recordDir, ec)) {
            std::cerr << "simulate: cannot make the record folder \"" << o.recordDir << "\"\n";
            return 1;
        }
        run.record = true;
        const std::string stem = std::filesystem::path(LocalFileName(loaded->battlePath)).stem().string();
        run.ended = [&, stem](int game, std::uint64_t, const BattleState& end) {
            const std::string path =
                (std::filesystem::path(o.recordDir) / (stem + " - game " + std::to_string(game) + ".cgme")).string();
            if (!WriteFileAtomically(path, EncodeSavedGame(end))) {
                std::lock_guard lock(recordMutex);
                if (recordFailure.empty())
                    recordFailure = path;
            }
        };
    }
    const BalanceResult r = RunBalance(*loaded, run, nullptr, {}, [&](const GameRecord& g) {
        std::cout << SimulateGameLine(*loaded, g) << "\n";
    });
    if (r.failure != BalanceFailure::None) {
        std::cout.flush();
        if (logFile)
            logFile->flush();
        std::cerr << "simulate: game " << r.failedGame << " (seed " << r.failedSeed << ")"
                  << (r.failure == BalanceFailure::Failed ? " failed: " : ": ") << r.error;
        if (r.failure != BalanceFailure::Inconsistent)
            std::cerr << "\n";
        return r.failure == BalanceFailure::Failed ? 1 : 3;
    }
    if (!recordFailure.empty()) {
        std::cerr << "simulate: cannot write the saved game \"" << recordFailure << "\"\n";
        return 1;
    }
    std::cout << SimulateSummaryLine(*loaded, o.games, r, o.fog, o.visibility) << "\n";
    return 0;
}

} // namespace cb
