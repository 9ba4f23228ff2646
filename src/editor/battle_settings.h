#pragma once
// The battle settings dialog's values and what its buttons do to the battle:
// filling the form for a new battle or the open one, the capture steppers'
// refusal during a game, the capture labels, and OK, which writes the form
// into the battle.

#include "game/battle_state.h"
#include "game/history_text.h"

#include <string>
#include <vector>

namespace cb {

// Why the dialog was opened.
enum SettingsDialogMode { kSettingsNewBattle = 1, kSettingsOpenBattle = 2 };

struct BattleSettingsForm {
    std::string battleName;
    std::vector<std::string> history; // the lines of the text as typed
    std::string icon;                 // icon file name ("battle.bmp")
    std::array<std::string, 3> sideName;
    PerSide sideAction{}, sideCommand{}, sideSupply{}, canResupply{}, canReinforce{}, aiStyle{};
    PerSide capturesPercent{0, 50, 50};
    PerSide armyBreakPoint{0, 30, 30};
    int initiativeSide = 2;
    int upperMapSide = 1;
    int maxTurns = 30;
    int weather = 0;               // 0 clear, 1 rain, 2 heavy rain, 3 fog, 4 snow, 5 heavy snow
    int mapCols = 16, mapRows = 9; // the map of a new battle
};

// The turn limits and map sizes the dialog offers.
inline constexpr int kMinTurns = 1, kMaxTurns = 99;
inline constexpr int kMinMapSide = 4;

// The form for "Create New Battle"; also resets both sides' `aiStyle` in the battle.
BattleSettingsForm NewBattleForm(BattleState& b);
// The form for "Battle Settings" on the open battle; repairs an
// `armyBreakPoint` outside 0..100 to 30 in the battle.
BattleSettingsForm OpenBattleForm(BattleState& b);

// The first failed check of OK ("You must enter a battle name", "Faction
// name not specified"); empty when the form may be stored.
std::string CheckSettingsForm(const BattleSettingsForm& f);
// OK: writes the form into the battle (map size and symbol sets of a new
// battle, history, name, turns, sides with fresh army breaking points drawn
// from the dice, every unit's ammunition from its side's supply, and during a
// game the captures needed and the battle length).
void ApplyBattleSettings(BattleState& b, const BattleSettingsForm& f, SettingsDialogMode mode);

// True when some unit of `side` is still in play.
bool SideHasUnitsInPlay(const BattleState& b, int side);
// Whether a capture stepper of `side` may move to `value`: 10..100, and
// during a game never down to a percentage the side has already reached.
bool CaptureStepAllowed(BattleState& b, int side, int value, bool down);
// "Captures for Victory:50%", with " (made/needed)" during a game with units.
std::string CaptureLabel(BattleState& b, int side, int percent);

// Cuts a text to at most `max` characters (UTF-8 aware).
std::string CutText(const std::string& s, std::size_t max);

} // namespace cb
