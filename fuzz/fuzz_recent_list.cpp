// Reads fuzzed bytes as the recent-games list, then adds a game to it.

#include "fuzz_util.h"
#include "game/recent_games.h"

#include <cstdint>

using namespace cb;

// Writes the fuzzed bytes as the recent-games file of a fresh program folder and decodes them
// directly, which must give no more than kMaxRecentGames entries. Reading the file into the battle
// may keep fewer games than that decoding but never more. Adding an empty saved game must then
// write the list and leave it holding between one and five entries.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BattleState b;
    b.baseDir = fuzz::ProgramFolder();
    fuzz::WriteInput(RecentGamesPath(b), data, size);
    const auto listed = DecodeRecentGames(Bytes(data, data + size));
    fuzz::Check(listed.size() <= static_cast<std::size_t>(kMaxRecentGames), "at most five");
    ReadRecentGames(b);
    fuzz::Check(b.recentGames.size() <= listed.size(), "only listed games");
    const std::string game = fuzz::PathIn(kSavedGamesDir, "a.cgme");
    fuzz::WriteInput(game, data, 0);
    fuzz::Check(AddRecentGame(b, game), "list written");
    fuzz::Check(!b.recentGames.empty() && b.recentGames.size() <= 5u, "list holds the game");
    return 0;
}
