/*
 * Checks a battle for the problems a designer should see before play and returns them as a list.
 * CheckBattle refuses a map with no cells or no columns, then builds a Checker around the battle
 * and the optional Balance Check finding. Run calls each check in a fixed order, and each check
 * appends problems through Add, so the list comes out grouped by check. Reach, a flood fill over
 * passable ground from a side's units, is shared by the capture and objective checks. The checks
 * only read the battle, apart from the const_cast handed to CapturesNeeded.
 */
#include "editor/battle_check.h"

#include "editor/objective_edit.h"
#include "game/battle_file.h"
#include "game/captures.h"
#include "map/hexgrid.h"

#include <deque>

namespace cb {

namespace {

// "Loc 0305": the row and column as the hover line writes them.
std::string Loc(const BattleState& b, int cell)
{
    // Splits the cell index by the map width and pads each part to two digits: with 16 columns,
    // cell 53 is row 3, column 5, written "Loc 0305"; a part of 100 or more prints all its digits.
    auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return "Loc " + two(cell / b.mapCols) + two(cell % b.mapCols);
}

std::string UnitName(const BattleState& b, int u)
{
    const std::string& name = b.units[u].name;
    // An unnamed unit is named by its 1-based index, so unit 0 without a name reads Unit "#1".
    return "Unit \"" + (name.empty() ? "#" + std::to_string(u + 1) : name) + "\"";
}

std::string SideName(const BattleState& b, int side)
{
    // An unnamed side falls back to its number, e.g. "Side 2".
    return b.sideName[side].empty() ? "Side " + std::to_string(side) : b.sideName[side];
}

class Checker {
public:
    // Holds a reference to the battle, so the battle must outlive the checker; CheckBattle only
    // uses it as a temporary.
    Checker(const BattleState& b, const BalanceFinding* balance) : b_(b), balance_(balance) {}

    // The order of these calls is the order of the problems in the result.
    std::vector<BattleProblem> Run()
    {
        Sides();
        Units();
        Captures();
        Actions();
        Symbols();
        TerrainPieces();
        MapTexts();
        Objectives();
        Placeholders();
        Balance();
        return std::move(out_);
    }

private:
    void Add(ProblemKind k, std::string text, int cell = -1, int unit = -1)
    {
        out_.push_back(BattleProblem{k, std::move(text), cell, unit});
    }
    // A unit counts as on the map when its hex passes ValidCell; the checks test this before
    // indexing cells with the hex.
    bool OnMap(int u) const { return ValidCell(b_, b_.units[u].hex); }

    void Sides()
    {
        for (int side : {1, 2}) {
            // fromStart holds the first unit of the side whose arrivalTurn is at most 1, and stays
            // -1 if every unit arrives later.
            int count = 0, fromStart = -1, leaders = 0;
            for (int u = 0; u < b_.units.size(); ++u) {
                if (b_.units[u].side != side)
                    continue;
                ++count;
                leaders += b_.units[u].isLeader != 0;
                if (fromStart < 0 && b_.units[u].arrivalTurn <= 1)
                    fromStart = u;
            }
            // A side with no units gets only this problem: the first-turn test is the else branch,
            // and the leader test needs at least one unit.
            if (count == 0)
                Add(ProblemKind::SideWithoutUnits, SideName(b_, side) + " has no units");
            else if (fromStart < 0)
                Add(ProblemKind::NoUnitFromFirstTurn,
                    SideName(b_, side) +
                        " has no unit present from turn 1 (every unit is set to arrive later, "
                        "yet a game puts them all on the map at once)");
            if (count > 0 && leaders == 0)
                Add(ProblemKind::SideWithoutLeader,
                    SideName(b_, side) +
                        " has no Battle Leader: no leader steadies its units when they are tested for rout");
        }
    }

    void Units()
    {
        for (int u = 0; u < b_.units.size(); ++u) {
            const int hex = b_.units[u].hex;
            // Tested before the on-map check, so an off-map unit can report both; its cell is then
            // -1.
            if (b_.units[u].arrivalTurn > b_.maxTurns)
                Add(ProblemKind::ArrivesAfterLastTurn,
                    UnitName(b_, u) + " is due on turn " + std::to_string(b_.units[u].arrivalTurn) +
                        ", after the battle's last turn (" + std::to_string(b_.maxTurns) + ")",
                    OnMap(u) ? hex : -1, u);
            if (!OnMap(u)) {
                Add(ProblemKind::UnitOffMap, UnitName(b_, u) + " stands on no cell of the map", -1, u);
                // An off-map hex cannot index cells, so the remaining tests are skipped for this
                // unit.
                continue;
            }
            if (CellMoveType(b_, hex) == 0)
                Add(ProblemKind::UnitOnImpassable,
                    UnitName(b_, u) + " stands on impassable ground at " + Loc(b_, hex), hex, u);
            // Each unit's cell must name it back; a cell naming a different unit yields this and
            // may yield a second report from the cell loop below.
            if (b_.cells[hex].unit != u)
                Add(ProblemKind::UnitCellMismatch,
                    UnitName(b_, u) + " stands at " + Loc(b_, hex) + ", but the cell does not name it", hex,
                    u);
        }
        // A cell that names a unit standing elsewhere (or no unit at all).
        for (int c = 0; c < b_.cells.size(); ++c) {
            const int u = b_.cells[c].unit;
            // Empty cells (-1) and cells whose unit stands on them pass; a cell naming an index
            // outside the units is reported with unit -1.
            if (u == -1 || (ValidUnit(b_, u) && b_.units[u].hex == c))
                continue;
            Add(ProblemKind::UnitCellMismatch,
                Loc(b_, c) + " names " + (ValidUnit(b_, u) ? UnitName(b_, u) : "a unit that does not exist") +
                    ", which stands elsewhere",
                c, ValidUnit(b_, u) ? u : -1);
        }
    }

    // Cells the units of `side` can walk to over passable ground, whatever
    // stands in the way: the most a side could ever reach.
    std::vector<char> Reach(int side) const
    {
        std::vector<char> seen(static_cast<std::size_t>(b_.cells.size()), 0);
        std::deque<int> queue;
        // Seeds the search with the cell of every on-map unit of the side, once each; a unit's own
        // cell is seeded even when it is impassable.
        for (int u = 0; u < b_.units.size(); ++u)
            if (b_.units[u].side == side && OnMap(u) && !seen[b_.units[u].hex]) {
                seen[b_.units[u].hex] = 1;
                queue.push_back(b_.units[u].hex);
            }
        while (!queue.empty()) {
            const int cur = queue.front();
            queue.pop_front();
            // Spreads through the eight neighbour slots, 1 to 8; a negative entry is no neighbour,
            // only cells with a move type above 0 are entered, and units are never obstacles.
            for (int d = 1; d <= 8; ++d) {
                const int n = NeighbourCells(b_, cur)[d];
                if (n >= 0 && !seen[n] && CellMoveType(b_, n) > 0) {
                    seen[n] = 1;
                    queue.push_back(n);
                }
            }
        }
        return seen;
    }

    // A side wins by destroying or capturing enough enemy units; an enemy
    // unit counts as within reach when the side can stand in or next to its cell.
    void Captures()
    {
        for (int side : {1, 2}) {
            const int enemy = OtherSide(side);
            bool hasUnits = false, enemyHasUnits = false;
            for (const unit_struct& u : b_.units) {
                hasUnits = hasUnits || u.side == side;
                enemyHasUnits = enemyHasUnits || u.side == enemy;
            }
            if (!hasUnits || !enemyHasUnits)
                continue; // an army without units is a problem of its own
            // Version 101 never changes the battle: it only counts.
            const int needed = CapturesNeeded(const_cast<BattleState&>(b_), side, kBattleFileVersion, -1);
            const std::vector<char> seen = Reach(side);
            int reachable = 0, firstOut = -1;
            for (int u = 0; u < b_.units.size(); ++u) {
                if (b_.units[u].side != enemy || !OnMap(u))
                    continue;
                const int hex = b_.units[u].hex;
                // An enemy unit counts when its own cell or any neighbour was reached, so one on
                // impassable ground beside reachable ground still counts.
                bool near = seen[hex];
                for (int d = 1; d <= 8 && !near; ++d) {
                    const int n = NeighbourCells(b_, hex)[d];
                    near = n >= 0 && seen[n];
                }
                if (near)
                    ++reachable;
                else if (firstOut < 0)
                    firstOut = u;
            }
            // Example: needing 3 captures with 2 reachable reports the first unreachable enemy
            // unit; if every on-map enemy was reachable yet there are still too few, the problem
            // carries no cell and no unit.
            if (reachable >= needed)
                continue;
            Add(ProblemKind::CapturesOutOfReach,
                SideName(b_, side) + " needs " + std::to_string(needed) +
                    " captures to win but can reach only " + std::to_string(reachable) + " of the units of " +
                    SideName(b_, enemy),
                firstOut >= 0 ? b_.units[firstOut].hex : -1, firstOut);
        }
    }

    void Actions()
    {
        if (b_.sideAction[1] == 0 && b_.sideAction[2] == 0)
            Add(ProblemKind::BothDefending, "Both armies are \"Defending\": every game ends in a draw");
    }

    void Symbols()
    {
        const int unitSyms = b_.unitSet.symCount();
        for (int u = 0; u < b_.units.size(); ++u) {
            const unit_struct& unit = b_.units[u];
            const int cell = OnMap(u) ? unit.hex : -1;
            if (unit.symbol < 0 || unit.symbol >= unitSyms)
                Add(ProblemKind::UnitSymbolOutsideSet,
                    UnitName(b_, u) + " has symbol " + std::to_string(unit.symbol) +
                        ", which the unit set \"" + b_.unitSetName + "\" does not hold",
                    cell, u);
            // A portrait of -1 passes, unlike a unit symbol, which must be at least 0; both must
            // stay below the unit set's symbol count.
            if (unit.personality < -1 || unit.personality >= unitSyms)
                Add(ProblemKind::PortraitOutsideSet,
                    UnitName(b_, u) + " has portrait " + std::to_string(unit.personality) +
                        ", which the unit set \"" + b_.unitSetName + "\" does not hold",
                    cell, u);
        }
        const int terrainSyms = b_.terrainSet.symCount();
        for (int c = 0; c < b_.cells.size(); ++c) {
            std::string bad;
            // A -1 in a cell's terrain list is skipped; every bad symbol of the cell is gathered
            // into one problem, e.g. "has terrain 40, 41".
            for (int sym : b_.cells[c].terrain)
                if (sym != -1 && (sym < 0 || sym >= terrainSyms))
                    bad += (bad.empty() ? "" : ", ") + std::to_string(sym);
            if (!bad.empty())
                Add(ProblemKind::TerrainOutsideSet,
                    Loc(b_, c) + " has terrain " + bad + ", which the terrain set \"" + b_.terrainSetName +
                        "\" does not hold",
                    c);
        }
    }

    // Pieces whose terrain effects were never given (a new symbol still "?",
    // which may also shut its cells to every unit), once per symbol with its
    // first cell. Ground a designer made impassable on purpose is no problem.
    void TerrainPieces()
    {
        // The first cell of each terrain symbol whose effects carry an empty or "?" name; symbols
        // not valid in tec are ignored here.
        std::vector<int> firstAt(static_cast<std::size_t>(b_.tec.size()), -1);
        for (int c = 0; c < b_.cells.size(); ++c)
            for (int sym : b_.cells[c].terrain)
                if (b_.tec.valid(sym) && (b_.tec[sym].name.empty() || b_.tec[sym].name == "?") &&
                    firstAt[static_cast<std::size_t>(sym)] < 0)
                    firstAt[static_cast<std::size_t>(sym)] = c;
        // Reports follow symbol order, not map order, one per symbol at its first cell.
        for (int s = 0; s < static_cast<int>(firstAt.size()); ++s) {
            const int at = firstAt[static_cast<std::size_t>(s)];
            if (at < 0)
                continue;
            std::string text = "Terrain symbol " + std::to_string(s) + " has no name";
            if (b_.tec[s].moveType == 0)
                text += " and no unit may enter it";
            Add(ProblemKind::UnnamedTerrain, text + " (first at " + Loc(b_, at) + ")", at);
        }
    }

    void MapTexts()
    {
        for (int t = 0; t < b_.mapTexts.size(); ++t) {
            const int hex = b_.mapTexts[t].hex;
            // A map text counts as placed only when its cell names it back by index.
            if (ValidCell(b_, hex) && b_.cells[hex].mapText == t)
                continue;
            Add(ProblemKind::MapTextOnNoCell, "Map text \"" + b_.mapTexts[t].text + "\" stands on no cell",
                ValidCell(b_, hex) ? hex : -1);
        }
    }

    void Objectives()
    {
        // A cell an army can walk to is one it can hold; an objective that
        // neither can reach counts for nobody.
        // Without units on the map (a problem of its own) nothing is reached.
        std::vector<char> reach1, reach2;
        bool armies[3] = {false, false, false};
        for (int u = 0; u < b_.units.size(); ++u)
            if ((b_.units[u].side == 1 || b_.units[u].side == 2) && OnMap(u))
                armies[b_.units[u].side] = true;
        // Reach is computed only when both armies have units on the map and there are objectives;
        // otherwise no objective is ever reported out of reach.
        const bool reachKnown = armies[1] && armies[2] && !b_.vpts.empty();
        if (reachKnown) {
            reach1 = Reach(1);
            reach2 = Reach(2);
        }
        for (int v = 0; v < b_.vpts.size(); ++v) {
            const VPts_struct& o = b_.vpts[v];
            const std::string what = "Objective \"" + o.name + "\"";
            const int hex = ValidCell(b_, o.hex) ? o.hex : -1;
            int shared = -1;
            // Looks for the earliest earlier objective on the same cell, so with objectives 0 and
            // 2 on one cell only objective 2 is reported, naming 0.
            for (int w = 0; w < v && hex >= 0 && shared < 0; ++w)
                if (b_.vpts[w].hex == hex)
                    shared = w;
            // These three tests are exclusive, in this order: a shared cell hides the other two
            // for the later objective, and otherwise the objective counts as placed only when its
            // cell's vptIdx names it back.
            if (shared >= 0)
                Add(ProblemKind::ObjectivesShareCell,
                    what + " and \"" + b_.vpts[shared].name + "\" stand on one cell (" + Loc(b_, hex) + ")", hex);
            else if (hex < 0 || b_.cells[hex].vptIdx != v)
                Add(ProblemKind::ObjectiveOnNoCell, what + " stands on no cell", hex);
            else if (reachKnown && !reach1[static_cast<std::size_t>(hex)] && !reach2[static_cast<std::size_t>(hex)])
                Add(ProblemKind::ObjectiveOutOfReach,
                    what + " at " + Loc(b_, hex) + " cannot be reached by either army, so neither can hold it",
                    hex);
            // The points, name and symbol tests run for every objective, whatever the placement
            // result above.
            if (o.points < 0 || o.points > kObjectivePointsMax)
                Add(ProblemKind::ObjectivePoints,
                    what + " is worth " + std::to_string(o.points) + " points (0 to 100 may be given)", hex);
            if (o.name.empty())
                Add(ProblemKind::ObjectiveName, "An objective has no name" + (hex >= 0 ? " (at " + Loc(b_, hex) + ")" : std::string()), hex);
            else if (static_cast<int>(o.name.size()) > kObjectiveNameMax)
                Add(ProblemKind::ObjectiveName,
                    what + " has a name of " + std::to_string(o.name.size()) + " characters (at most 20)", hex);
            if (o.symbol < 0 || o.symbol >= b_.terrainSet.symCount())
                Add(ProblemKind::ObjectiveSymbol,
                    what + " shows symbol " + std::to_string(o.symbol) + ", which the terrain set does not hold", hex);
        }
    }

    void Placeholders()
    {
        // The history counts as the default only when its first line is exactly "Battle
        // Description" and each later line up to kHistoryLines is empty.
        bool placeholder = b_.history[0] == "Battle Description";
        for (int i = 1; i < kHistoryLines && placeholder; ++i)
            placeholder = b_.history[i].empty();
        if (placeholder)
            Add(ProblemKind::DefaultHistory, "The history is still \"Battle Description\"");
        if (b_.battleName == "New Battle")
            Add(ProblemKind::DefaultName, "The battle is still named \"New Battle\"");
    }

    void Balance()
    {
        // Nothing is reported without a finding or with fewer than kOneSidedMinGames games played.
        if (!balance_ || balance_->played < kOneSidedMinGames)
            return;
        for (int side : {1, 2}) {
            const int won = balance_->wins[side];
            // Integer test for more than kOneSidedPercent of the games: with 20 played and 90, the
            // limit is 1800, so 19 wins (1900) is reported and 18 (1800) is not; the message's
            // percentage truncates, 19 of 20 giving 95.
            if (won * 100 <= kOneSidedPercent * balance_->played)
                continue;
            Add(ProblemKind::OneSided, "Balance Check: the " + SideName(b_, side) + " won " + std::to_string(won) +
                                           " of " + std::to_string(balance_->played) + " games (" +
                                           std::to_string(won * 100 / balance_->played) +
                                           " %); the battle may be too one-sided");
        }
    }

    const BattleState& b_;
    const BalanceFinding* balance_ = nullptr;
    std::vector<BattleProblem> out_;
};

} // namespace

std::vector<BattleProblem> CheckBattle(const BattleState& b, const BalanceFinding* balance)
{
    // A map with no cells or no columns yields no problems at all, which also keeps Loc from
    // dividing by zero.
    if (b.cells.empty() || b.mapCols <= 0)
        return {};
    return Checker(b, balance).Run();
}

std::string ProblemCountText(int count)
{
    // Only exactly 1 is singular: 0 gives "0 problems".
    return std::to_string(count) + (count == 1 ? " problem" : " problems");
}

} // namespace cb
