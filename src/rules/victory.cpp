/*
 * Decides whether the battle has ended and who won, and builds the battle report from per-side
 * lines, the objectives and the result. CheckBattleEnd is the single test; BattleResultNow,
 * ResultText and BattleReportData each call it, so each of them also rewrites gameStatus. Captures
 * decide first, then an objective winner, then running out of turns or of an army.
 */
#include "rules/victory.h"

#include "game/captures.h"
#include "rules/casualties.h"
#include "rules/objectives.h"
#include "rules/status_text.h"

#include <algorithm>

namespace cb {

namespace {

bool SideHasUnitInPlay(const BattleState& b, int side)
{
    for (const auto& u : b.units)
        if (u.side == side && u.status > 0)
            return true;
    return false;
}

// A share of the side's total strength: "n%", or "-" for nothing.
std::string Share(int points, int total)
{
    const int pct = points * 100 / total;
    return pct == 0 ? "-" : std::to_string(pct) + "%";
}

void AddSideLines(const BattleState& b, int side, std::vector<std::string>& lines)
{
    // at() throws for a side outside the per-side arrays; an action other than 1 or 0 leaves the
    // stance empty.
    const int action = b.sideAction.at(side);
    const std::string stance = action == 1 ? "Attacking" : action == 0 ? "Defending" : "";
    lines.push_back(b.sideName.at(side) + " (" + stance + ")");
    const int achieved = b.capturesAchieved.at(side);
    const int needed = b.capturesNeeded.at(side);
    lines.push_back("Captures for Victory: " + std::to_string(achieved) + "/" + std::to_string(needed) + " (" +
                    std::to_string(achieved * 100 / std::max(1, needed)) + "%)");
    int total = 0;
    for (const auto& u : b.units)
        if (u.side == side)
            total += u.strength;
    // A side without strength keeps total at 1 so Share never divides by zero.
    if (total == 0)
        total = 1;
    if (!b.vpts.empty())
        lines.push_back("Objective Points: " + std::to_string(ObjectivePoints(b, side)) + "/" +
                        std::to_string(ObjectiveTotal(b)));
    lines.push_back("Losses: " + Share(BattleStat(b, kStatPointsLost, side), total) +
                    " Withdrew: " + Share(BattleStat(b, kStatPointsWithdrawn, side), total) +
                    " Captured: " + Share(BattleStat(b, kStatPointsCaptured, side), total));
    lines.push_back(" ");
}

} // namespace

bool CheckBattleEnd(BattleState& b, int& result)
{
    result = kBattleGoesOn;
    // Without a battle there is nothing to end.
    if (b.gameStatus == GameStatus::NoBattle)
        return false;
    const bool side1 = b.capturesAchieved[1] >= b.capturesNeeded[1];
    const bool side2 = b.capturesAchieved[2] >= b.capturesNeeded[2];
    if (side1 && side2)
        result = kDraw;
    else if (side1)
        result = kSide1Wins;
    else if (side2)
        result = kSide2Wins;
    // The objective winner is read only when captures settled nothing, so reaching the captures
    // needed outranks holding the objectives.
    if (result == kBattleGoesOn && (b.objectiveWinner == 1 || b.objectiveWinner == 2))
        result = b.objectiveWinner;
    if (result != kBattleGoesOn) {
        b.gameStatus = GameStatus::Over;
        return true;
    }
    // The last turn is still played: with maxTurns 10, turn 10 goes on and turn 11 ends the
    // battle.
    if (b.turn <= b.maxTurns && SideHasUnitInPlay(b, 1) && SideHasUnitInPlay(b, 2)) {
        b.gameStatus = GameStatus::InProgress;
        return false;
    }
    // Out of turns or of an army: the side holding more objective points
    // wins; with as many (or a battle without objectives) it is a draw.
    b.gameStatus = GameStatus::Over;
    const int p1 = ObjectivePoints(b, 1), p2 = ObjectivePoints(b, 2);
    result = p1 > p2 ? kSide1Wins : p2 > p1 ? kSide2Wins : kDraw;
    return true;
}

int BattleResultNow(BattleState& b)
{
    // Not a pure query: CheckBattleEnd also sets gameStatus.
    int result = 0;
    CheckBattleEnd(b, result);
    return result;
}

std::string ResultText(BattleState& b)
{
    const int result = BattleResultNow(b);
    if (result == kBattleGoesOn)
        return "";
    if (result == kDraw)
        return "BATTLE OVER:  DRAW";
    return "BATTLE OVER: " + b.sideName[result] + " Victory";
}

void ResetBattleStats(BattleState& b)
{
    b.battleStats = BattleStats{};
    b.capturesAchieved = {0, 0, 0};
    ResetObjectives(b);
    RecomputeMaxTurns(b);
}

BattleReport BattleReportData(BattleState& b)
{
    BattleReport r;
    r.lines = {" ", "Battle Results:", " "};
    AddSideLines(b, 1, r.lines);
    AddSideLines(b, 2, r.lines);
    if (!b.vpts.empty()) {
        r.lines.push_back("Objectives:");
        for (int v = 0; v < b.vpts.size(); ++v) {
            const std::string holder = ObjectiveHolderName(b, v);
            r.lines.push_back("  " + b.vpts[v].name + " (" + std::to_string(b.vpts[v].points) + " pts): " +
                              (holder.empty() ? "not taken" : holder));
        }
        r.lines.push_back(" ");
    }
    // The lines are built whether or not the battle ended; the result fields are filled only once
    // CheckBattleEnd reports an end, and ResultText then repeats that test on unchanged state.
    int result = 0;
    if (!CheckBattleEnd(b, result))
        return r;
    r.ended = true;
    r.result = result;
    r.resultText = ResultText(b);
    if (result == kDraw) {
        r.icon = ArmyIconFile(3);
        r.resultColor = kDrawColor;
        // A draw still names the side with more captures, so 3 against 1 gives side 1; equal
        // captures show no advantage.
        const int c1 = b.capturesAchieved[1], c2 = b.capturesAchieved[2];
        if (c1 != c2) {
            r.showAdvantage = true;
            r.advantage = "Advantage: " + b.sideName[c1 > c2 ? 1 : 2];
        }
    } else {
        r.icon = ArmyIconFile(result);
        r.resultColor = b.sideColor[result];
    }
    return r;
}

} // namespace cb
