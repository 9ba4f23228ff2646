/*
 * Sorts the battle's units for the order of battle and builds its rows of text.
 * SortUnitsForOrderOfBattle reorders b.units in place, then rewrites every stored unit index (cell
 * units, the selection, each unit's targets and the AI candidate lists) through one old-to-new
 * table, so it must finish before anything reads those indices again. OrderOfBattleRows reads
 * units in table order, grouped by area, and CentredViewOrigin gives the top-left cell of a view
 * centred on a cell.
 */
#include "editor/order_of_battle.h"

#include "game/ammo_text.h"
#include "rules/movement_orders.h"
#include "rules/turn.h"

#include <algorithm>

namespace cb {

namespace {

int SortScore(const BattleState& b, int unit)
{
    const int steps = StrengthSteps(b, unit);
    // Leaders weigh ten times their steps: a leader of 3 steps scores 30, above a unit of 5.
    return b.units[unit].isLeader != 0 ? steps * 10 : steps;
}

bool ComesBefore(const BattleState& b, int x, int y)
{
    const unit_struct& a = b.units[x];
    const unit_struct& c = b.units[y];
    if (a.side != c.side)
        return a.side < c.side;
    if (a.btlGroup != c.btlGroup)
        return a.btlGroup < c.btlGroup;
    // Side ascending, then battle group ascending, then the higher score first.
    return SortScore(b, x) > SortScore(b, y);
}

void Renumber(int& v, const IntList& newIndex)
{
    // Values outside the table, such as -1 for none, are left unchanged.
    if (v >= 0 && v < static_cast<int>(newIndex.size()))
        v = newIndex[static_cast<std::size_t>(v)];
}

void Renumber(IntList& list, const IntList& newIndex)
{
    for (int& v : list)
        Renumber(v, newIndex);
}

// Zero-pads 0..9 to two digits.
std::string Digits2(int v) { return (v >= 0 && v < 10 ? "0" : "") + std::to_string(v); }

const char* TypeText(int t)
{
    static constexpr const char* kTypes[] = {"?", "Infantry", "Skirmisher", "Dragoon/Mounted", "Artillery"};
    // Only types 1..4 have names; any other gives "?".
    return t >= 1 && t <= 4 ? kTypes[t] : "?";
}

const char* ClassText(int c)
{
    static constexpr const char* kClasses[] = {"Militia", "Veteran", "Crack"};
    return c >= 0 && c <= 2 ? kClasses[c] : "";
}

// The strength the unit has now: what it began with less its losses.
std::string StrengthText(const unit_struct& u)
{
    if (u.status < 1)
        return "-";
    const int now = u.strength - u.losses;
    // Example: strength 24 with 6 losses leaves 18, which is "Reduced".
    return now >= 20 ? "Full" : now >= 15 ? "Reduced" : now >= 10 ? "Partial" : "Low";
}

std::string StatusText(const unit_struct& u, bool editMode)
{
    // While editing, a ready unit that will start disordered already shows as disordered.
    if (editMode && u.status == Ready && u.startsDisordered != 0)
        return "DisOrder";
    switch (u.status) {
    case Ready: return "Ready";
    case Disordered: return "DisOrder";
    case Routed: return "Rout";
    default: return "---";
    }
}

std::string AmmoText(int ammo) { return AmmoName(ammo); }

// "Area/Grp": the area the unit stands in, then its battle group.
std::string ObAreaText(const BattleState& b, int unit, const std::string& areaName)
{
    const int g = b.units[unit].btlGroup;
    if (g < 0 || g >= b.btlGroups.size() || b.btlGroups[g].name.empty())
        return areaName;
    return areaName + "/" + b.btlGroups[g].name;
}

} // namespace

void SortUnitsForOrderOfBattle(BattleState& b)
{
    const int n = b.units.size();
    IntList order(static_cast<std::size_t>(n)); // order[position] = old index
    for (int i = 0; i < n; ++i)
        order[static_cast<std::size_t>(i)] = i;
    // Selection sort: each pass swaps the first unit of the remaining range into place, and order
    // records which old index now sits at each position.
    for (int i = 0; i + 1 < n; ++i) {
        int best = i;
        for (int k = i + 1; k < n; ++k)
            if (ComesBefore(b, k, best))
                best = k;
        if (best != i) {
            std::swap(b.units[i], b.units[best]);
            std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(best)]);
        }
    }
    // newIndex inverts order: newIndex[old index] = new position.
    IntList newIndex(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        newIndex[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] = i;

    // Cell pointers are rebuilt from scratch rather than renumbered, and units off the map leave
    // no cell.
    for (auto& c : b.cells)
        c.unit = -1;
    for (int i = 0; i < n; ++i)
        if (ValidCell(b, b.units[i].hex))
            b.cells[b.units[i].hex].unit = i;

    Renumber(b.selUnit, newIndex);
    for (auto& u : b.units) {
        Renumber(u.targetUnit, newIndex);
        Renumber(u.ccTargets, newIndex);
        Renumber(u.fireTargets, newIndex);
    }
    AiState& ai = b.ai;
    for (IntList* list : {&ai.rallyCands, &ai.reformCands, &ai.resupplyCands, &ai.reinforceCands,
                          &ai.entrenchCands, &ai.withdrawCands, &ai.sharpshootCands, &ai.fireReady,
                          &ai.contactUnits})
        Renumber(*list, newIndex);
}

std::string ObHexText(const BattleState& b, int cell)
{
    if (!ValidCell(b, cell) || b.mapCols <= 0)
        return "-";
    // Row first, then column: cell 305 on a 20-column map gives "1505".
    return Digits2(cell / b.mapCols) + Digits2(cell % b.mapCols);
}

std::vector<ObRow> OrderOfBattleRows(const BattleState& b, int side, bool editMode)
{
    static constexpr std::pair<const char*, const char*> kAreas[] = {
        {"CN", "Center"}, {"LF", "Left"}, {"RF", "Right"}, {"AR", "Artillery"}, {"X", "X"}};
    std::vector<ObRow> rows;
    for (const auto& [code, name] : kAreas) {
        // The area's units in table order, its best leader first (the first
        // of equals). Showing the list draws nothing from the battle's dice.
        IntList area;
        int leader = -1;
        for (int i = 0; i < b.units.size(); ++i) {
            const unit_struct& u = b.units[i];
            if (u.side != side || AreaOfUnit(b, i) != code)
                continue;
            area.push_back(i);
            // A rating of -9 or less never counts as leader, and replacing needs a strictly higher
            // rating, so the first of equals wins.
            if (u.isLeader && u.ldrRating > -9 && (leader < 0 || u.ldrRating > b.units[leader].ldrRating))
                leader = i;
        }
        if (leader >= 0) {
            area.erase(std::find(area.begin(), area.end(), leader));
            area.insert(area.begin(), leader);
        }
        for (int unit : area) {
            const unit_struct& u = b.units[unit];
            ObRow r;
            r.unit = unit;
            r.text[0] =
                u.isLeader != 0 ? u.name + " (Rtg: " + std::to_string(u.ldrRating) + ")" : "     " + u.name;
            r.text[1] = TypeText(u.unitType);
            r.text[2] = ClassText(u.unitClass);
            r.text[3] = StrengthText(u);
            r.text[4] = StatusText(u, editMode);
            r.text[5] = AmmoText(u.ammo);
            r.text[6] = ObAreaText(b, unit, name);
            // No hex is shown for a unit whose status is below 1.
            r.text[7] = u.status < 1 ? "-" : ObHexText(b, u.hex);
            rows.push_back(std::move(r));
        }
    }
    return rows;
}

int CentredViewOrigin(const BattleState& b, int cell, int imageW, int imageH, int stepX, int stepY,
                      int viewCols, int viewRows)
{
    if (!ValidCell(b, cell) || b.mapCols <= 0 || stepX <= 0 || stepY <= 0)
        return 0;
    auto even = [](int v) { return v % 2 != 0 ? v + 1 : v; };
    // Starts half the visible columns (imageW / stepX) left of the cell, not below 0, rounded up
    // to even. Example: 40 columns, cell column 30, imageW 800, stepX 40 gives 30 - 10 = 20; with
    // viewCols 24 the view would pass the right edge, so it becomes 16.
    int col = std::max(0, cell % b.mapCols - (imageW / stepX) / 2);
    int row = std::max(0, cell / b.mapCols - (imageH / stepY) / 2);
    col = even(col);
    row = even(row);
    if (col + viewCols > b.mapCols)
        col = even(std::max(0, b.mapCols - viewCols));
    if (row + viewRows > b.mapRows)
        row = even(std::max(0, b.mapRows - viewRows));
    // Returned as the cell index of the origin.
    return col + row * b.mapCols;
}

} // namespace cb
