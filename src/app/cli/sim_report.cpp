/*
 * Builds the text lines the simulate command prints for each game and as a summary, and turns a
 * finished battle state into a GameOutcome. Result codes 1 and 2 name the winning side, 3 is a
 * draw and anything else is a game that has not ended.
 */
#include "app/cli/sim_report.h"

#include "game/weather.h"
#include "rules/victory.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

namespace cb {

namespace {

std::string ResultName(const BattleState& b, int result)
{
    if (result == 1 || result == 2)
        return b.sideName[result] + " victory";
    if (result == 3)
        return "draw";
    return "not ended";
}

} // namespace

std::string SimulateGameLine(const BattleState& b, const GameRecord& g)
{
    const GameOutcome& out = g.outcome;
    return "game " + std::to_string(g.game) + " (seed " + std::to_string(g.seed) + "): " + ResultName(b, out.result) +
           ", " + std::to_string(out.turns) + " turns, captures " + std::to_string(out.captures[1]) + "-" +
           std::to_string(out.captures[2]);
}

std::string SimulateSummaryLine(const BattleState& b, int games, const BalanceResult& r, int fog, int visibility)
{
    std::ostringstream mean;
    // Mean turns with one decimal, e.g. 12.0.
    mean << std::fixed << std::setprecision(1) << r.MeanTurns();
    return "summary: " + std::to_string(games) + " games; " + b.sideName[1] + " wins " + std::to_string(r.wins[1]) +
           ", " + b.sideName[2] + " wins " + std::to_string(r.wins[2]) + ", draws " + std::to_string(r.draws) +
           "; mean turns " + mean.str() + "; fog " + (fog ? "on" : "off") + ", visibility " +
           (visibility ? "detection" : "always") + ", weather " + WeatherKey(b.weather);
}

GameOutcome OutcomeOf(const BattleState& b)
{
    // Running the end test on a copy leaves the caller's state unchanged.
    BattleState copy = b; // the end test sets the game's status
    GameOutcome out;
    int result = 0;
    // When the battle has not ended, result stays 0, which ResultName prints as "not ended".
    if (CheckBattleEnd(copy, result))
        out.result = result;
    // Turns are capped at the battle's limit, e.g. turn 13 with maxTurns 12 is reported as 12.
    out.turns = std::min(b.turn, b.maxTurns);
    out.captures = b.capturesAchieved;
    return out;
}

} // namespace cb
