#pragma once
// The names of the computer's skills and styles, as the player reads them
// and as the command line takes them.

#include "game/battle_state.h"

#include <optional>
#include <string>

namespace cb {

// How well the computer plays a side. Normal is the opponent every battle
// was made with; Easy spares the player; Hard plans each segment by playing
// it out on copies of the battle.
enum class Skill { Normal = 0, Easy = 1, Hard = 2 };

// The skill of side `side` is kept in the first of the side's spare values,
// which saved games carry: a game saved before skills existed holds 0 there
// and plays on at Normal, as does any value that is no skill.
constexpr int kSkillSpare = 0;
Skill SideSkill(const BattleState& b, int side);
void SetSideSkill(BattleState& b, int side, Skill skill);

// "Easy", "Normal", "Hard".
const char* SkillName(Skill skill);
// A skill from its name, whatever its case ("hard", "Hard").
std::optional<Skill> ParseSkill(const std::string& name);

// The styles a new game offers, in the order of newGameAiStyle 0..4.
inline constexpr const char* kNewGameStyleNames[] = {"As the battle sets", "Balanced", "Aggressive", "Cautious",
                                                    "Chaotic"};
// The style the computer plays side `side` in, by name: "Chaotic" in a
// chaotic game, else "Balanced", "Aggressive" or "Cautious".
std::string StyleName(const BattleState& b, int side);

// Who the computer is in this game, e.g. "Computer: British Army, Hard,
// Aggressive" (both sides: the two joined by "; "); empty when the
// computer commands neither side.
std::string ComputerDescription(const BattleState& b);

} // namespace cb
