#include "editor/battle_settings.h"

#include "game/captures.h"
#include "game/dice.h"
#include "game/record_io.h"

#include <algorithm>

namespace cb {

BattleSettingsForm NewBattleForm(BattleState& b)
{
    BattleSettingsForm f;
    f.battleName = "New Battle";
    f.maxTurns = 30;
    f.initiativeSide = 2;
    f.sideName = {"", "Continental Army", "British Army"};
    f.sideAction = {0, 0, 1};
    f.sideSupply = {0, 1, 1};
    f.sideCommand = {0, 1, 1};
    f.canResupply = {0, 1, 1};
    f.canReinforce = {0, 1, 1};
    f.armyBreakPoint = {0, 30, 30};
    f.history = {"Battle Description"};
    f.icon = "battle.bmp";
    b.aiStyle = {0, 0, 0};
    f.aiStyle = b.aiStyle;
    f.upperMapSide = 1;
    f.capturesPercent = {0, 50, 50};
    return f;
}

BattleSettingsForm OpenBattleForm(BattleState& b)
{
    BattleSettingsForm f;
    f.battleName = b.battleName;
    f.maxTurns = b.maxTurns < kMinTurns ? 30 : std::min(b.maxTurns, kMaxTurns);
    f.weather = b.weather >= 0 && b.weather <= 5 ? b.weather : 0;
    f.mapCols = b.mapCols;
    f.mapRows = b.mapRows;
    f.sideName = b.sideName;
    f.initiativeSide = b.initiativeSide == 1 ? 1 : 2;
    for (int s = 1; s <= 2; ++s)
        if (b.armyBreakPoint[s] < 0 || b.armyBreakPoint[s] > 100)
            b.armyBreakPoint[s] = 30;
    f.armyBreakPoint = b.armyBreakPoint;
    f.upperMapSide = b.upperMapSide == 1 ? 1 : 2;
    f.sideAction = b.sideAction;
    f.sideSupply = b.sideSupply;
    f.sideCommand = b.sideCommand;
    for (int s = 1; s <= 2; ++s) {
        f.canResupply[s] = b.sideCanResupply[s] != 0;
        f.canReinforce[s] = b.sideCanReinforce[s] != 0;
    }
    f.history.assign(b.history.begin(), b.history.end());
    f.capturesPercent = b.capturesPercent;
    f.icon = b.battleIcon;
    f.aiStyle = b.aiStyle;
    return f;
}

std::string CheckSettingsForm(const BattleSettingsForm& f)
{
    if (f.battleName.empty())
        return "You must enter a battle name";
    if (f.sideName[1].empty() || f.sideName[2].empty())
        return "Faction name not specified";
    return {};
}

std::string CutText(const std::string& s, std::size_t max)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A UTF-8 continuation byte belongs to the character before it.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
            continue;
        if (chars == max)
            return s.substr(0, i);
        ++chars;
    }
    return s;
}

void ApplyBattleSettings(BattleState& b, const BattleSettingsForm& f, SettingsDialogMode mode)
{
    if (mode == kSettingsNewBattle) {
        // Within what a battle file holds.
        b.mapCols = std::clamp(f.mapCols, kMinMapSide, kMaxMapCols);
        b.mapRows = std::clamp(f.mapRows, kMinMapSide, kMaxMapRows);
        while (b.mapCols * b.mapRows > kMaxCells)
            --b.mapRows;
        b.unitSetName = "cvnSym";
        b.terrainSetName = "cvnTer";
    }
    // Lines the text does not have are stored empty.
    for (std::size_t i = 0; i < b.history.size(); ++i)
        b.history[i] = i < f.history.size() ? CutText(f.history[i], kHistoryLineMax) : std::string();
    b.battleName = CutText(f.battleName, 50);
    // The designer's weather and turn limit; a game in progress keeps the
    // weather it is played in (the rules read it), and the turn limit
    // follows the length rule below.
    if (b.opMode != "GAME")
        b.weather = std::clamp(f.weather, 0, 5);
    b.maxTurns = std::clamp(f.maxTurns, kMinTurns, kMaxTurns);
    for (int s = 1; s <= 2; ++s) {
        b.sideAction[s] = f.sideAction[s];
        // A new battle draws its armies' breaking points; a battle being
        // edited keeps the ones it holds (they are not shown to be changed).
        if (mode == kSettingsNewBattle)
            b.armyBreakPoint[s] = 45 + b.windowDice.Random(10);
    }
    // A side's supply sets the ammunition of its units when it changes; a
    // confirmation that leaves it as it was keeps each unit's own.
    PerSide supplyChanged{};
    for (int s = 1; s <= 2; ++s) {
        supplyChanged[s] = mode == kSettingsNewBattle || b.sideSupply[s] != f.sideSupply[s];
        b.sideSupply[s] = f.sideSupply[s];
    }
    for (unit_struct& u : b.units)
        if ((u.side == 1 || u.side == 2) && supplyChanged[u.side])
            u.ammo = b.sideSupply[u.side] + 1;
    for (int s = 1; s <= 2; ++s) {
        b.sideCommand[s] = f.sideCommand[s];
        b.sideCanResupply[s] = f.canResupply[s] ? 1 : 0;
        b.sideCanReinforce[s] = f.canReinforce[s] ? 1 : 0;
    }
    b.upperMapSide = f.upperMapSide == 1 ? 1 : 2;
    b.advanceSide = OtherSide(b.upperMapSide); // carried in the file; the side that advances up the map
    b.sideName[1] = CutText(f.sideName[1], 20);
    b.sideName[2] = CutText(f.sideName[2], 20);
    b.aiStyle[1] = f.aiStyle[1];
    b.aiStyle[2] = f.aiStyle[2];
    b.initiativeSide = f.initiativeSide == 1 ? 1 : 2;
    b.capturesPercent[1] = f.capturesPercent[1];
    b.capturesPercent[2] = f.capturesPercent[2];
    if (b.opMode == "GAME") {
        b.capturesNeeded[1] = CapturesNeeded(b, 1, 101, -1);
        b.capturesNeeded[2] = CapturesNeeded(b, 2, 101, -1);
        RecomputeMaxTurns(b);
    }
    b.battleIcon = f.icon;
}

bool SideHasUnitsInPlay(const BattleState& b, int side)
{
    for (const unit_struct& u : b.units)
        if (u.side == side && u.status > 0)
            return true;
    return false;
}

bool CaptureStepAllowed(BattleState& b, int side, int value, bool down)
{
    if (value < 10 || value > 100)
        return false;
    // Lowering the percentage must never decide the battle on the spot.
    if (b.opMode == "GAME" && down && b.capturesAchieved[side] >= CapturesNeeded(b, side, 101, value))
        return false;
    return true;
}

std::string CaptureLabel(BattleState& b, int side, int percent)
{
    std::string s = "Captures for Victory:" + std::to_string(percent) + "%";
    if (b.opMode != "EDIT" && !b.units.empty())
        s += " (" + std::to_string(b.capturesAchieved[side]) + "/" +
             std::to_string(CapturesNeeded(b, side, 101, percent)) + ")";
    return s;
}

} // namespace cb
