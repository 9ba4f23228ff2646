/*
 * Plays one whole computer-versus-computer game and serves it as a host that never waits: log
 * lines go to an optional stream, messages go to standard error, and every finished order passes
 * through OrderDone, which can end the game by throwing. PlayComputerGame attaches the host before
 * its first OrderDone, so the segment count and the check see this battle. Once StartGame returns,
 * it reads the outcome from the battle.
 */
#include "games/simulation.h"

#include "map/terrain_lookup.h"
#include "play/segment_flow.h"
#include "rules/consistency.h"
#include "rules/turn.h"
#include "rules/victory.h"

#include <algorithm>
#include <iostream>

namespace cb {

ConsistencyError::ConsistencyError(std::string orderName, int turnNo, int sideNo, const std::string& text)
    : std::runtime_error("battle inconsistent after " + orderName + " in turn " + std::to_string(turnNo) +
                         " (side " + std::to_string(sideNo) + "):\n" + text),
      order(std::move(orderName)), turn(turnNo), side(sideNo), report(text)
{
}

void SimulationHost::LogLine(const std::string& text, bool)
{
    if (log_)
        *log_ << text << '\n';
}

void SimulationHost::ShowMessage(const std::string& text, const std::string&, MsgKind)
{
    std::cerr << text << '\n';
}

void SimulationHost::OrderDone(const std::string& order)
{
    ++orders_;
    // Cancellation is tested first, so it stops a game even when no battle is attached.
    if (cancel_ && cancel_->load(std::memory_order_relaxed))
        throw GameCancelled();
    if (!battle_)
        return;
    if (order == "SegmentStart") {
        ++segments_;
        // Two segments a turn; a game that plays far beyond its last turn never ends.
        const int limit = 2 * (std::max(battle_->maxTurns, 1) + 2) + 8;
        if (segments_ > limit)
            throw RunawayGameError("the game went on for " + std::to_string(segments_) +
                                   " segments past a limit of " + std::to_string(battle_->maxTurns) +
                                   " turns");
    }
    if (!check_)
        return;
    // An empty report means the battle passed the check.
    const std::string report = CheckConsistency(*battle_);
    if (!report.empty())
        throw ConsistencyError(order, battle_->turn, battle_->activeSide, report);
}

namespace {

// Lends the game the facts of its terrain symbols for as long as it plays.
class TerrainLookupScope {
public:
    explicit TerrainLookupScope(BattleState& b)
        : b_(b), lookup_(MakeTerrainLookup(b)), before_(b.terrainLookup)
    {
        b_.terrainLookup = &lookup_;
    }
    // This also runs when the game leaves by an exception, so the battle never keeps a pointer to
    // the destroyed lookup_.
    ~TerrainLookupScope() { b_.terrainLookup = before_; }
    TerrainLookupScope(const TerrainLookupScope&) = delete;
    TerrainLookupScope& operator=(const TerrainLookupScope&) = delete;

private:
    BattleState& b_;
    const TerrainLookup lookup_;
    const TerrainLookup* before_;
};

} // namespace

GameOutcome PlayComputerGame(BattleState& b, SimulationHost& host)
{
    // Neither symbol set nor terrain effects change while the computer plays
    // both sides.
    const TerrainLookupScope terrain(b);
    host.Attach(&b);
    b.host = &host;
    b.computerSide = 4;
    b.opMode = "GAME";
    host.OrderDone("GameStart");
    StartGame(b);

    GameOutcome out;
    int result = 0;
    if (CheckBattleEnd(b, result))
        out.result = result;
    // A game played past its last turn still counts at most maxTurns. For example, turn 11 of 10
    // gives 10.
    out.turns = std::min(b.turn, b.maxTurns);
    out.captures = b.capturesAchieved;
    out.segments = host.segments();
    return out;
}

} // namespace cb
