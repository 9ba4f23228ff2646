#include "play/record_check.h"

#include "game/game_diff.h"
#include "game/saved_game.h"
#include "game/state_hash.h"
#include "play/record_replay.h"

#include <algorithm>

namespace cb {

namespace {

// Always in the plural, so a script can read the line whatever the count.
std::string Count(int n, const char* what) { return std::to_string(n) + " " + what; }

} // namespace

RecordCheck CheckSavedGameRecord(const BattleState& battle, const Bytes& savedGame)
{
    RecordCheck out;
    BattleState saved = battle;
    std::string problem;
    if (!DecodeSavedGame(savedGame, saved, &problem)) {
        out.summary = "replay: the saved game does not fit its battle file, or it is damaged";
        return out;
    }
    if (!problem.empty()) {
        out.summary = "replay: the saved game holds no record that can be played: " + problem;
        return out;
    }
    const BattleRecord& record = saved.record;
    out.orders = record.orderCount();
    RecordPlayer player(battle, record);
    if (!player.Begin()) {
        out.summary = "replay: " + player.problem();
        return out;
    }
    const bool played = player.PlayToEnd();
    const BattleState& end = player.game();
    out.over = end.gameStatus == GameStatus::Over;
    out.turns = std::max(0, std::min(end.turn, end.maxTurns) - player.startTurn() + 1);
    const std::string span = Count(out.orders, "orders") + " over " + Count(out.turns, "turns");
    if (!played) {
        const RecordEntry& e = record.entries[static_cast<std::size_t>(player.failedEntry())];
        const std::string which = e.isOrder() ? "order " + std::to_string(player.ordersPlayed() + 1) + " of " +
                                                     std::to_string(out.orders)
                                              : "entry " + std::to_string(player.failedEntry() + 1) + " of " +
                                                     std::to_string(record.entries.size());
        out.summary = "replay: " + which + " (" + player.FailedEntryText() + "): " + player.problem();
        return out;
    }
    // The replayed game as a saved game holds it, read back over the battle
    // as the saved game was: both then stand in exactly the same terms.
    BattleState replayed = battle;
    if (!DecodeSavedGame(SavedGameStart(end), replayed)) {
        out.summary = "replay: " + span + "; the replayed game cannot be saved";
        return out;
    }
    out.differences = GameDifferences(replayed, saved, "replay", "saved game");
    if (out.differences.empty() && PlayStateHash(replayed) != PlayStateHash(saved))
        out.differences.push_back("the games' fingerprints differ");
    if (!out.differences.empty()) {
        // Every entry played as recorded: the saved game's own values were
        // changed after the game was saved.
        out.summary = "replay: " + span + "; the state differs from the saved game's after the last entry";
        return out;
    }
    out.matches = true;
    out.summary = "replay: " + span + "; state matches";
    return out;
}

} // namespace cb
