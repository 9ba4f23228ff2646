/*
 * Walks a battle's units, cells and game-wide fields and writes one text line for each broken
 * invariant into a Report, which caps how many lines it prints. CheckConsistency first compares
 * the map dimensions with the cell count and the cell table's size, then runs the unit, cell and
 * game checks in that order, so unit faults come before cell faults in the text. Units and cells
 * are checked from both ends: a unit in play must stand on a cell that names it back, and a cell
 * that names a unit must hold one in play that stands there. Nothing is changed, and an empty
 * result means no fault was found.
 */
#include "rules/consistency.h"

#include <sstream>

namespace cb {

namespace {

// Faults past this count are still counted but not written.
constexpr int kMaxReported = 30;

class Report {
public:
    template <class... Parts>
    void Add(const Parts&... parts)
    {
        // Counting comes before the cap test so that Text's tally of dropped faults is exact: with
        // 35 faults, 30 lines are written and Text adds "... and 5 more".
        ++count_;
        if (count_ > kMaxReported)
            return;
        (out_ << ... << parts);
        out_ << '\n';
    }
    std::string Text()
    {
        if (count_ > kMaxReported)
            out_ << "... and " << (count_ - kMaxReported) << " more\n";
        return out_.str();
    }

private:
    std::ostringstream out_;
    int count_ = 0;
};

// Reads the unit's name, so u must already be a valid index into the unit table.
std::string UnitName(const BattleState& b, int u)
{
    return "unit " + std::to_string(u) + " (" + b.units[u].name + ")";
}

bool IsSide(int s) { return s == 1 || s == 2; }

// One line for each bad entry, so an index that appears twice in the list is reported twice.
void CheckUnitList(const BattleState& b, Report& r, int u, const IntList& list, const char* what)
{
    for (int t : list)
        if (!ValidUnit(b, t))
            r.Add(UnitName(b, u), ": ", what, " names unit ", t, " outside the unit table");
}

void CheckUnits(const BattleState& b, Report& r)
{
    for (int u = 0; u < b.units.size(); ++u) {
        const unit_struct& x = b.units[u];
        if (!IsSide(x.side))
            r.Add(UnitName(b, u), ": side ", x.side, " is not 1 or 2");
        if (x.status < 0 || x.status > 3)
            r.Add(UnitName(b, u), ": status ", x.status, " outside 0..3");
        // A status above 3 has already been reported here, but it still counts as in play and gets
        // this cell check.
        if (x.status > 0) {
            if (!ValidCell(b, x.hex))
                r.Add(UnitName(b, u), ": in play (status ", x.status, ") but stands on cell ", x.hex,
                      " outside the map");
            else if (b.cells[x.hex].unit != u)
                r.Add(UnitName(b, u), ": stands on cell ", x.hex, " but that cell names unit ",
                      b.cells[x.hex].unit);
        } else if (x.status == 0 && x.hex != -1) {
            // A negative status skips both branches: only status 0 requires the unit to be off the
            // map with hex -1.
            r.Add(UnitName(b, u), ": out of play but still on cell ", x.hex);
        }
        if (x.strength < 0)
            r.Add(UnitName(b, u), ": strength ", x.strength, " below 0");
        // Losses may equal strength but not exceed it; a negative strength usually trips this
        // check as well.
        if (x.losses < 0 || x.losses > x.strength)
            r.Add(UnitName(b, u), ": losses ", x.losses, " outside 0..strength ", x.strength);
        if (x.ammo < 0 || x.ammo > 4)
            r.Add(UnitName(b, u), ": ammunition ", x.ammo, " outside 0..4");
        if (x.actionPointsLeft < 0)
            r.Add(UnitName(b, u), ": action points left ", x.actionPointsLeft, " below 0");
        if (x.targetUnit != -1 && !ValidUnit(b, x.targetUnit))
            r.Add(UnitName(b, u), ": target unit ", x.targetUnit, " outside the unit table");
        CheckUnitList(b, r, u, x.ccTargets, "close-combat target list");
        CheckUnitList(b, r, u, x.fireTargets, "fire target list");
    }
}

void CheckCells(const BattleState& b, Report& r)
{
    // A symbol count of 0 turns off the upper bound, leaving only the check against -1.
    const int symCount = b.terrainSet.symCount();
    for (int c = 0; c < b.cells.size(); ++c) {
        const hextype_struct& cell = b.cells[c];
        // -1 is accepted as no unit; any other value is tested in order: valid index, then
        // back-link, then in play.
        if (cell.unit != -1) {
            if (!ValidUnit(b, cell.unit))
                r.Add("cell ", c, ": names unit ", cell.unit, " outside the unit table");
            else if (b.units[cell.unit].hex != c)
                r.Add("cell ", c, ": names ", UnitName(b, cell.unit), " which stands on cell ",
                      b.units[cell.unit].hex);
            else if (b.units[cell.unit].status <= 0)
                r.Add("cell ", c, ": names ", UnitName(b, cell.unit), " which is out of play");
        }
        // -1 is accepted in every layer; layer 0 is checked only against the lower bound.
        for (int layer = 0; layer < 7; ++layer) {
            const int t = cell.terrain[layer];
            // Set-up trims the overlay layers to the symbol set; the ground layer is kept as read.
            if (t < -1 || (layer > 0 && symCount > 0 && t >= symCount))
                r.Add("cell ", c, ": terrain layer ", layer, " holds symbol ", t, " outside the terrain set");
        }
    }
}

void CheckGame(const BattleState& b, Report& r)
{
    if (b.cmndPtsLeft < 0)
        r.Add("command points left ", b.cmndPtsLeft, " below 0");
    if (!IsSide(b.activeSide))
        r.Add("active side ", b.activeSide, " is not 1 or 2");
    if (b.selUnit != -1 && !ValidUnit(b, b.selUnit))
        r.Add("selected unit ", b.selUnit, " outside the unit table");
    if (b.selHex != -1 && !ValidCell(b, b.selHex))
        r.Add("selected cell ", b.selHex, " outside the map");
    if (b.selArea < 0 || b.selArea > 4)
        r.Add("selected area ", b.selArea, " outside 0..4");
    for (int v = 0; v < b.vpts.size(); ++v)
        if (b.vpts[v].holder < 0 || b.vpts[v].holder > 2)
            r.Add("objective ", v, " held by side ", b.vpts[v].holder);
    if (b.objectiveWinner < 0 || b.objectiveWinner > 2)
        r.Add("objective winner ", b.objectiveWinner, " is not 0, 1 or 2");
    // Only the entries for sides 1 and 2 are checked; entry 0 is not read.
    for (int s = 1; s <= 2; ++s)
        if (b.capturesAchieved[s] < 0)
            r.Add("captures of side ", s, " below 0: ", b.capturesAchieved[s]);
    // All nine candidate lists are scanned the same way; a line names the bad unit but not the
    // list that held it.
    const IntList* lists[] = {&b.ai.rallyCands,     &b.ai.reformCands,     &b.ai.resupplyCands,
                              &b.ai.reinforceCands, &b.ai.entrenchCands,   &b.ai.withdrawCands,
                              &b.ai.sharpshootCands, &b.ai.fireReady,      &b.ai.contactUnits};
    for (const IntList* l : lists)
        for (int u : *l)
            if (!ValidUnit(b, u))
                r.Add("computer opponent's candidate list names unit ", u, " outside the unit table");
}

} // namespace

std::string CheckConsistency(const BattleState& b)
{
    Report r;
    // A failed map check does not stop the walk: the unit, cell and game checks still run and add
    // their own lines.
    if (b.mapRows < 0 || b.mapCols < 0 || b.cellCount != b.mapRows * b.mapCols)
        r.Add("map of ", b.mapRows, " x ", b.mapCols, " does not give ", b.cellCount, " cells");
    if (b.cells.size() != b.cellCount)
        r.Add("cell table holds ", b.cells.size(), " cells, the map ", b.cellCount);
    CheckUnits(b, r);
    CheckCells(b, r);
    CheckGame(b, r);
    return r.Text();
}

} // namespace cb
