#pragma once
// The end of the battle, its result and the battle report.

#include "game/battle_state.h"

#include <string>
#include <vector>

namespace cb {

// Results of the end test.
enum BattleResult { kBattleGoesOn = 0, kSide1Wins = 1, kSide2Wins = 2, kDraw = 3 };

// True when the battle has ended, `result` then 1, 2 (that side won) or 3
// (draw); sets gameStatus to Over or InProgress. A side wins by reaching its
// captures needed (both at once: a draw), else by having held every objective
// point (rules/objectives.h); running past the last turn or a side left
// without units goes to the side holding more objective points, and is a
// draw when they hold as many.
bool CheckBattleEnd(BattleState& b, int& result);
// The result without the flag (0 while the battle goes on).
int BattleResultNow(BattleState& b);
// "BATTLE OVER: " + the winner's name + " Victory", or "BATTLE OVER:  DRAW";
// empty while the battle goes on.
std::string ResultText(BattleState& b);

// Clears the statistics and captures of both sides and adjusts the battle length.
void ResetBattleStats(BattleState& b);

// What the battle report shows.
struct BattleReport {
    std::vector<std::string> lines; // the memo, one entry per line
    bool ended = false;
    int result = 0;           // 1, 2 or 3 when ended
    std::string icon;         // army icon: "ca.bmp", "gb.bmp" or "dr.bmp" ("" while the battle goes on)
    int resultColor = 0;      // colour of the result text (grey for a draw)
    std::string resultText;   // ResultText, shown when ended
    bool showAdvantage = false;
    std::string advantage;    // "Advantage: " + the side with more captures (draws only)
};
BattleReport BattleReportData(BattleState& b);

// Grey of a draw.
constexpr int kDrawColor = 0x808080;

} // namespace cb
