/*
 * Builds the lines of the battle's full account: a unit with its cell, signed numbers, dice lists
 * and named modifiers. Each finished line goes into the battle's log with a leading tab and to the
 * host without the tab.
 */
#include "rules/battle_account.h"

#include "game/host.h"

namespace cb {

void AccountLine(BattleState& b, const std::string& text)
{
    // An empty text adds nothing. Otherwise the log keeps the tab-marked line, which IsAccountLine
    // picks out, and the host gets the bare text.
    if (text.empty())
        return;
    KeepLogLine(b, '\t' + text);
    b.host->AccountLine(text);
}

std::string CellCode(const BattleState& b, int cell)
{
    if (!ValidCell(b, cell) || b.mapCols <= 0)
        return "-";
    // Pads only values below 10. With 30 columns, cell 217 is row 7, column 7, giving "0707". An
    // invalid cell or a map with no columns gives "-".
    auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return two(cell / b.mapCols) + two(cell % b.mapCols);
}

std::string UnitAt(const BattleState& b, int unit)
{
    if (!ValidUnit(b, unit))
        return "?";
    const unit_struct& u = b.units[unit];
    return ValidCell(b, u.hex) ? u.name + " at " + CellCode(b, u.hex) : u.name;
}

std::string Signed(int v) { return v > 0 ? "+" + std::to_string(v) : std::to_string(v); }

std::string RollsText(const std::vector<int>& rolls)
{
    std::string out;
    // Faces are joined with ", "; an empty list gives an empty string.
    for (int r : rolls)
        out += (out.empty() ? "" : ", ") + std::to_string(r);
    return out;
}

int Total(const Modifiers& mods)
{
    int t = 0;
    for (const auto& m : mods)
        t += m.second;
    return t;
}

std::string ModifiersText(const Modifiers& mods)
{
    std::string parts;
    // Zero-valued modifiers are left out of the list, but the total adds them all. For example
    // {higher ground +2, militia -1, river 0} gives "+1 (higher ground +2, militia -1)".
    for (const auto& [name, v] : mods)
        if (v != 0)
            parts += (parts.empty() ? "" : ", ") + name + " " + Signed(v);
    const int t = Total(mods);
    std::string out = t > 0 ? "+" + std::to_string(t) : t == 0 ? "+0" : std::to_string(t);
    return parts.empty() ? out : out + " (" + parts + ")";
}

std::string StrengthLeftText(const unit_struct& u)
{
    const int left = u.strength - u.losses;
    // Each point of strength left is 5%: 15 left gives 75%. Nothing left, or losses beyond
    // strength, give 0%.
    return std::to_string(left > 0 ? left * 100 / 20 : 0) + "%";
}

} // namespace cb
