#pragma once
// The five most recently saved or opened games, kept in
// `sys defs/cv_battles.lst`, newest first.

#include "game/battle_state.h"

#include <string>
#include <vector>

namespace cb {

constexpr int kMaxRecentGames = 5;
constexpr std::size_t kMaxRecentPathBytes = 1023;

std::string RecentGamesPath(const BattleState& b);
// Fills `b.recentGames` with the listed games whose file still exists.
// A missing or unreadable list gives an empty list, silently.
void ReadRecentGames(BattleState& b);
// Puts `path` at the head of the list (an entry already there stays where it
// is), rewrites the file and reads it back. False when it cannot be written.
bool AddRecentGame(BattleState& b, const std::string& path);

// The entries a list file holds, within its limits (at most five, none
// longer than 1023 bytes, none cut off by the end of the file); whether the
// games still exist is not checked here.
std::vector<std::string> DecodeRecentGames(const std::vector<unsigned char>& bytes);

} // namespace cb
