/*
 * Compares two battle states and lists their differences as readable lines, up to a limit.
 * GameDifferences first compares the counts of units, cells and battle groups. It returns right
 * after them when any count differs, because the later loops index both states with a's sizes. It
 * then compares the turn, the side to move and the command points. Next come every unit field in
 * UnitFields, read through member pointers, and each cell's unit, symbols and terrain layers. The
 * battle-report tables, battle-group values and the game dice's position follow. Every comparison
 * goes through Diff::Value, which skips equal values and drops lines once the limit is reached.
 */
#include "game/game_diff.h"

#include "game/text_1252.h"

#include <array>
#include <utility>

namespace cb {

namespace {

// The unit values a saved game keeps, by name.
std::array<std::pair<const char*, int unit_struct::*>, 33> UnitFields()
{
    // The array size 33 must equal the number of entries, so adding a field means adding an entry
    // and raising the size.
    return {{{"arrivalTurn", &unit_struct::arrivalTurn},
             {"hex", &unit_struct::hex},
             {"status", &unit_struct::status},
             {"routTested", &unit_struct::routTested},
             {"losses", &unit_struct::losses},
             {"reserved14", &unit_struct::reserved14},
             {"morale", &unit_struct::morale},
             {"ammo", &unit_struct::ammo},
             {"actionPointsLeft", &unit_struct::actionPointsLeft},
             {"reserved24", &unit_struct::reserved24},
             {"hasAttacked", &unit_struct::hasAttacked},
             {"hasFired", &unit_struct::hasFired},
             {"reserved31", &unit_struct::reserved31},
             {"facing", &unit_struct::facing},
             {"supplyLevel", &unit_struct::supplyLevel},
             {"reserved39", &unit_struct::reserved39},
             {"reserved40", &unit_struct::reserved40},
             {"reserved41", &unit_struct::reserved41},
             {"reserved42", &unit_struct::reserved42},
             {"lossesTotal", &unit_struct::lossesTotal},
             {"reserved44", &unit_struct::reserved44},
             {"reserved45", &unit_struct::reserved45},
             {"reserved46", &unit_struct::reserved46},
             {"symbol", &unit_struct::symbol},
             {"isLeader", &unit_struct::isLeader},
             {"cmndRange", &unit_struct::cmndRange},
             {"ldrRating", &unit_struct::ldrRating},
             {"targetUnit", &unit_struct::targetUnit},
             {"reserved47", &unit_struct::reserved47},
             {"reserved48", &unit_struct::reserved48},
             {"reserved49", &unit_struct::reserved49},
             {"startHex", &unit_struct::startHex},
             {"strength", &unit_struct::strength}}};
}

class Diff {
public:
    Diff(std::string aName, std::string bName, int limit) : a_(std::move(aName)), b_(std::move(bName)), limit_(limit) {}

    // T must be accepted by std::to_string. A line reads like "turn: 3 in the saved game, 4 in the
    // replay", with the names the caller gives.
    template <class T>
    void Value(const std::string& what, const T& a, const T& b)
    {
        // Once the limit is reached, further differences are dropped without notice.
        if (a == b || full())
            return;
        out_.push_back(what + ": " + std::to_string(a) + " in the " + a_ + ", " + std::to_string(b) + " in the " + b_);
    }
    // A limit of 0 or less is full from the start, so the result is empty.
    bool full() const { return static_cast<int>(out_.size()) >= limit_; }
    // Moves the lines out, leaving this Diff empty.
    std::vector<std::string> Take() { return std::move(out_); }

private:
    std::string a_, b_;
    int limit_;
    std::vector<std::string> out_;
};

} // namespace

std::vector<std::string> GameDifferences(const BattleState& a, const BattleState& b, const std::string& aName,
                                         const std::string& bName, int limit)
{
    Diff d(aName, bName, limit);
    d.Value("units", a.units.size(), b.units.size());
    d.Value("cells", a.cells.size(), b.cells.size());
    d.Value("battle groups", a.btlGroups.size(), b.btlGroups.size());
    // Also stops here when the limit is already reached.
    if (d.full() || a.units.size() != b.units.size() || a.cells.size() != b.cells.size() ||
        a.btlGroups.size() != b.btlGroups.size())
        return d.Take();

    d.Value("turn", a.turn, b.turn);
    d.Value("side to move", a.activeSide, b.activeSide);
    d.Value("command points left", a.cmndPtsLeft, b.cmndPtsLeft);
    // The limit is checked per unit; within a unit, Value itself drops lines.
    for (int u = 0; u < a.units.size() && !d.full(); ++u) {
        // Unit names are stored in code page 1252 and converted to UTF-8 for the report.
        const std::string name = "unit " + std::to_string(u) + " \"" + Cp1252ToUtf8(a.units[u].name) + "\" ";
        for (const auto& [field, member] : UnitFields())
            d.Value(name + field, a.units[u].*member, b.units[u].*member);
    }
    for (int c = 0; c < a.cells.size() && !d.full(); ++c) {
        const hextype_struct& x = a.cells[c];
        const hextype_struct& y = b.cells[c];
        const std::string name = "cell " + std::to_string(c) + " ";
        d.Value(name + "unit", x.unit, y.unit);
        d.Value(name + "debris", x.debrisSym, y.debrisSym);
        d.Value(name + "works", x.worksSym, y.worksSym);
        d.Value(name + "caltrops", x.caltropsSym, y.caltropsSym);
        for (std::size_t layer = 0; layer < x.terrain.size(); ++layer)
            d.Value(name + "terrain layer " + std::to_string(layer), x.terrain[layer], y.terrain[layer]);
    }
    // Indexed by the table number t, so there is one name for each table of battleStats.
    static const char* const kTables[] = {"battle report count (first table)", "battle report count (second table)",
                                          "battle report count (third table)"};
    // Table, row and column counts are taken from a.
    for (std::size_t t = 0; t < a.battleStats.size(); ++t)
        for (std::size_t i = 0; i < a.battleStats[t].size(); ++i)
            for (std::size_t j = 0; j < a.battleStats[t][i].size(); ++j)
                d.Value(std::string(kTables[t]) + " " + std::to_string(i) + "," + std::to_string(j),
                        a.battleStats[t][i][j], b.battleStats[t][i][j]);
    for (int g = 0; g < a.btlGroups.size(); ++g) {
        const std::string name = "battle group " + std::to_string(g) + " ";
        d.Value(name + "break point", a.btlGroups[g].breakPoint, b.btlGroups[g].breakPoint);
        // Starts at 1, so reserved[0] is never compared.
        for (std::size_t k = 1; k < a.btlGroups[g].reserved.size(); ++k)
            d.Value(name + "reserved" + std::to_string(k), a.btlGroups[g].reserved[k], b.btlGroups[g].reserved[k]);
    }
    // Compares the own generator even when other dice stand in for it; its seed and draw count
    // together fix where it stands.
    d.Value("game dice seed", a.dice.own().seed(), b.dice.own().seed());
    d.Value("game dice draws", a.dice.own().draws(), b.dice.own().draws());
    return d.Take();
}

} // namespace cb
