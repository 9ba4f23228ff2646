#pragma once
// The texts and pictures of the game bar (status line, turn, captures) and
// of the segment message, as plain values the window shows.

#include "game/battle_state.h"

#include <array>
#include <string>

namespace cb {

// The six captures images of the status bar.
enum CaptureImage { kOpenSlot = 0, kSide1Flag = 1, kSide2Flag = 2, kClosedSlot = 3 };
// "gflag.bmp", "bflag.bmp", "rflag.bmp", "xflag.bmp"
const char* CaptureImageFile(CaptureImage img);

struct CapturesDisplay {
    std::array<CaptureImage, 6> images{};
    bool showCount = false; // the label beside the images, shown when more than six are needed
    std::string count;      // achieved + "/" + needed
};
// The captures display for `k` (a side, or 3 for a draw: side 1's numbers, no flags).
CapturesDisplay CapturesDisplayData(const BattleState& b, int k);

struct StatusLine {
    std::string battleName;
    std::string text;      // side name and " Cmnd Pts: " n (or "X"), " Victory", or the draw text
    int color = 0;         // side colour, grey for a draw
    std::string icon;      // army icon: "ca.bmp", "gb.bmp" or "dr.bmp"
    std::string turnText;  // "Turn: " + min(turn, maxTurns) + "/" + maxTurns
    int capturesFor = 1;   // k of the captures display
    CapturesDisplay captures;
    // The objective points of each side and the battle's total, as
    // "Objectives: " p1 " - " p2 " of " total ("" for a battle without
    // objectives), and one line per objective for its tooltip.
    std::string objectives;
    std::string objectivesTip;
};
// Runs the end test (which sets gameStatus) and builds the game bar.
StatusLine StatusLineData(BattleState& b);

// The segment message shown at the start of every segment after the first.
struct SegmentMessage {
    std::string iconFile;     // "icons/" + battleIcon
    std::string fallbackIcon; // "icons/1776.bmp", when the battle's icon is missing
    std::string initiative;   // "Initiative: " + side name
    int initiativeColor = 0;
    std::string turn;         // "Turn: " + min(turn, maxTurns) + "/" + maxTurns
    std::string captures;     // "Captures:" + achieved + "/" + needed
};
SegmentMessage SegmentMessageData(const BattleState& b);
// The three panel texts joined by newlines (what the host's ShowSegmentMessage receives).
std::string SegmentMessageText(const BattleState& b);

// "Turn: " + min(turn, maxTurns) + "/" + maxTurns
std::string TurnText(const BattleState& b);
// Army icon of a side (1 "ca.bmp", 2 "gb.bmp", anything else "dr.bmp").
const char* ArmyIconFile(int k);

} // namespace cb
