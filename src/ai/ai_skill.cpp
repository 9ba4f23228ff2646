/*
 * Maps each side's computer skill and style to and from the names players and the command line
 * use. The skill lives in one of a side's spare values: SideSkill reads it and SetSideSkill writes
 * it. ParseSkill matches input against SkillName's spellings, and ComputerDescription joins side
 * name, skill and style for whichever sides the computer commands.
 */
#include "ai/ai_skill.h"

#include "ai/ai_driver.h"

#include <cctype>

namespace cb {

Skill SideSkill(const BattleState& b, int side)
{
    if (side != 1 && side != 2)
        return Skill::Normal;
    const int v = b.sideSpare[static_cast<std::size_t>(side)][kSkillSpare];
    // A stored 1 reads as Easy and a 2 as Hard; 0 or any other value falls back to Normal.
    return v == 1 ? Skill::Easy : v == 2 ? Skill::Hard : Skill::Normal;
}

void SetSideSkill(BattleState& b, int side, Skill skill)
{
    if (side == 1 || side == 2)
        b.sideSpare[static_cast<std::size_t>(side)][kSkillSpare] = static_cast<int>(skill);
}

const char* SkillName(Skill skill)
{
    switch (skill) {
    case Skill::Easy: return "Easy";
    case Skill::Hard: return "Hard";
    default: return "Normal";
    }
}

std::optional<Skill> ParseSkill(const std::string& name)
{
    std::string lower;
    for (char c : name)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (Skill s : {Skill::Easy, Skill::Normal, Skill::Hard}) {
        std::string n = SkillName(s);
        // SkillName's spellings are lower case after the first letter, so lowering that letter
        // lets them match the lowered input, e.g. "HARD" becomes "hard" and matches.
        n[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(n[0])));
        if (lower == n)
            return s;
    }
    return std::nullopt;
}

std::string StyleName(const BattleState& b, int side)
{
    if (b.newGameAiStyle == kChaoticStyle)
        return "Chaotic";
    const int style = (side == 1 || side == 2) ? b.aiStyle[side] : 0;
    // Styles 1 and 2 sit one further along the name table (2 gives index 3, "Cautious"); 0 and any
    // other value give index 1, "Balanced".
    return kNewGameStyleNames[style == 1 || style == 2 ? style + 1 : 1];
}

std::string ComputerDescription(const BattleState& b)
{
    auto one = [&](int side) {
        return b.sideName[side] + ", " + SkillName(SideSkill(b, side)) + ", " + StyleName(b, side);
    };
    switch (b.computerSide) {
    case 1:
    case 2: return "Computer: " + one(b.computerSide);
    case 4: return "Computer: " + one(1) + "; " + one(2);
    default: return std::string();
    }
}

} // namespace cb
