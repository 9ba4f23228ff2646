/*
 * Builds the text and picture names the window shows: the status line with the side to move or the
 * winner, the turn counter, capture slots and objective points, and the message between turn
 * segments. Each function returns plain data for the window to draw. StatusLineData asks
 * CheckBattleEnd whether the battle is over and, if so, reports for the result instead of the side
 * to move.
 */
#include "rules/status_text.h"

#include "rules/objectives.h"
#include "rules/victory.h"

#include <algorithm>

namespace cb {

namespace {

// Only the file-name part of a stored icon name: a battle file never makes
// the window read a picture outside the icons folder.
std::string FileNameOnly(const std::string& name)
{
    const auto slash = name.find_last_of("/\\");
    // Keeps what follows the last slash or backslash; a name with neither is returned whole.
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

} // namespace

const char* CaptureImageFile(CaptureImage img)
{
    switch (img) {
    case kSide1Flag: return "bflag.bmp";
    case kSide2Flag: return "rflag.bmp";
    case kClosedSlot: return "xflag.bmp";
    default: return "gflag.bmp";
    }
}

// Sides 1 and 2 each have an icon; any other value, such as a draw result, gets the third.
const char* ArmyIconFile(int k) { return k == 1 ? "ca.bmp" : k == 2 ? "gb.bmp" : "dr.bmp"; }

std::string TurnText(const BattleState& b)
{
    // The turn shown never passes the last one: turn 13 of 12 reads 12/12.
    return "Turn: " + std::to_string(std::min(b.turn, b.maxTurns)) + "/" + std::to_string(b.maxTurns);
}

CapturesDisplay CapturesDisplayData(const BattleState& b, int k)
{
    CapturesDisplay d;
    const bool side = k == 1 || k == 2;
    // A value other than 1 or 2 reads side 1's counts but shows no flags.
    const int s = side ? k : 1;
    const int needed = b.capturesNeeded[s];
    const int achieved = b.capturesAchieved[s];
    // With more than six captures needed the slots cannot show them all, so the count text is
    // shown as well.
    d.showCount = needed > 6;
    d.count = std::to_string(achieved) + "/" + std::to_string(needed);
    d.images.fill(kOpenSlot);
    // Slots beyond the number needed are closed: needing 3 closes the fourth to sixth slots, and
    // the first slot is never closed.
    for (int img = 2; img <= 6; ++img)
        if (needed < img)
            d.images[img - 1] = kClosedSlot;
    if (side) {
        // A side's slots fill with the other side's flag; 2 achieved fills the first two, and more
        // than six still fills only six.
        const CaptureImage flag = k == 1 ? kSide2Flag : kSide1Flag;
        for (int i = 0; i < std::clamp(achieved, 0, 6); ++i)
            d.images[i] = flag;
    }
    return d;
}

StatusLine StatusLineData(BattleState& b)
{
    StatusLine s;
    s.battleName = b.battleName;
    int result = 0;
    const bool ended = CheckBattleEnd(b, result);
    // Once the battle is over the line speaks for the result: 1 or 2 names a winner, anything else
    // is a draw.
    const int k = ended ? result : b.activeSide;
    if (k == 1 || k == 2) {
        // During play the side's remaining command points follow its name, shown as X when none
        // are left.
        s.text = b.sideName[k];
        s.color = b.sideColor[k];
        if (!ended)
            s.text += " Cmnd Pts: " + (b.cmndPtsLeft > 0 ? std::to_string(b.cmndPtsLeft) : std::string("X"));
        else
            s.text += " Victory";
    } else if (ended) {
        s.text = b.sideName[1] + "/" + b.sideName[2] + " Draw";
        s.color = kDrawColor;
    }
    s.icon = ArmyIconFile(k);
    s.turnText = TurnText(b);
    s.capturesFor = k;
    s.captures = CapturesDisplayData(b, k);
    if (!b.vpts.empty()) {
        s.objectives = "Objectives: " + std::to_string(ObjectivePoints(b, 1)) + " - " +
                       std::to_string(ObjectivePoints(b, 2)) + " of " + std::to_string(ObjectiveTotal(b));
        s.objectivesTip = b.sideName[1] + " " + std::to_string(ObjectivePoints(b, 1)) + ", " + b.sideName[2] + " " +
                          std::to_string(ObjectivePoints(b, 2)) + " of " + std::to_string(ObjectiveTotal(b)) +
                          " points";
        for (int v = 0; v < b.vpts.size(); ++v) {
            const std::string holder = ObjectiveHolderName(b, v);
            s.objectivesTip += "\n" + b.vpts[v].name + " (" + std::to_string(b.vpts[v].points) +
                               "): " + (holder.empty() ? "not taken" : holder);
        }
    }
    return s;
}

SegmentMessage SegmentMessageData(const BattleState& b)
{
    SegmentMessage m;
    m.iconFile = "icons/" + FileNameOnly(b.battleIcon);
    m.fallbackIcon = "icons/1776.bmp";
    // Any active side other than 2 is shown as side 1.
    const int side = b.activeSide == 2 ? 2 : 1;
    m.initiative = "Initiative: " + b.sideName[side];
    m.initiativeColor = b.sideColor[side];
    m.turn = TurnText(b);
    m.captures = "Captures:" + std::to_string(b.capturesAchieved[side]) + "/" + std::to_string(b.capturesNeeded[side]);
    return m;
}

std::string SegmentMessageText(const BattleState& b)
{
    const SegmentMessage m = SegmentMessageData(b);
    return m.initiative + "\n" + m.turn + "\n" + m.captures;
}

} // namespace cb
