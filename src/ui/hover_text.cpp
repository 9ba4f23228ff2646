/*
 * Builds the plain strings shown as the pointer moves over the map, reading only the BattleState
 * and the rules' queries. TerrainLine puts together the cell's location, ground, height, attack
 * value, distance and objective, plus the Builder's layer details in "EDIT". HoverInfoLine gives
 * the information line for the selected unit in "GAME", and UnitPanelUnit picks the unit whose
 * lines UnitPanelTexts writes. Each function checks its cell or unit first and gives back an empty
 * or absent result rather than reading out of range.
 */
#include "ui/hover_text.h"

#include "game/ammo_text.h"
#include "map/hexgrid.h"
#include "map/movement.h"
#include "map/sight.h"
#include "rules/casualties.h"
#include "rules/close_combat.h"
#include "ui/map_renderer.h"

namespace cb {

// Only 0..9 gain a leading zero: 7 gives "07", 12 gives "12", and a negative number is left as it
// is, so -3 gives "-3".
std::string TwoDigits(int n) { return n >= 0 && n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

namespace {

const char* MoveText(int moveType)
{
    switch (moveType) {
    case 1: return " Mve: Nrm";
    case 2: return " Mve: Slw";
    case 3: return " Mve: Hlt";
    default: return " Mve: X";
    }
}

std::string TecName(const BattleState& b, int sym)
{
    return b.tec.valid(sym) ? b.tec[sym].name : std::string("?");
}

} // namespace

std::string TerrainLine(const BattleState& b, int cell)
{
    // The column-count guard keeps the division and modulo below from dividing by zero.
    if (!ValidCell(b, cell) || b.mapCols <= 0)
        return {};
    // Cells are numbered row by row: with 20 columns, cell 45 is row 2, column 5, written "Loc:
    // 0205".
    const int row = cell / b.mapCols, col = cell % b.mapCols;
    std::string s = "Loc: " + TwoDigits(row) + TwoDigits(col);
    s += " Type: ";
    const int base = BaseTerrainSymbol(b, cell);
    // The move type is the cell's as the rules take it: a bridge or a ford
    // opens the river under it.
    if (base >= 0 && b.tec.valid(base))
        s += b.tec[base].name + MoveText(CellMoveType(b, cell));
    else
        s += "?";
    int v = CellElevation(b, cell);
    if (HasSpecialFeature19(b, cell))
        v += 1;
    s += " Elv: ";
    // Each level counts 5 m: level 2 reads "+10m", level 0 reads "-".
    s += v == 0 ? std::string("-") : "+" + std::to_string(5 * v) + "m";
    const int atk = CellAttackModifier(b, cell);
    s += " Atk: ";
    s += atk == 0 ? std::string("-") : std::to_string(atk);
    if (b.selHex >= 0 && ValidCell(b, b.selHex))
        s += " Dst: " + std::to_string(HexDistance(b, b.selHex, cell));
    const int obj = b.cells[cell].vptIdx;
    // The cell's objective index is used only when it is in range and that objective points back
    // at this very cell.
    if (obj >= 0 && obj < b.vpts.size() && b.vpts[obj].hex == cell) {
        const VPts_struct& o = b.vpts[obj];
        s += " Obj: " + o.name + " " + std::to_string(o.points) + " pts";
        if (b.opMode == "GAME")
            s += o.holder == 1 || o.holder == 2 ? " (" + b.sideName[o.holder] + ")" : std::string(" (not taken)");
    }
    if (b.opMode == "EDIT") {
        const hextype_struct& h = b.cells[cell];
        if (b.mapTexts.valid(h.mapText))
            s += " Txt: " + b.mapTexts[h.mapText].text;
        s += " ";
        for (int layer = 0; layer < 7; ++layer) {
            const int sym = h.terrain[layer];
            if (sym < 0)
                continue;
            s += TecName(b, sym) + " " + " (" + std::to_string(sym) + ")" + " ";
        }
    }
    return s;
}

std::optional<std::string> HoverInfoLine(const BattleState& b, int cell)
{
    // No value at all leaves the information line as it was; the empty string returned below, when
    // the cell is no target, clears it.
    if (b.opMode != "GAME" || !ValidUnit(b, b.selUnit) || !ValidCell(b, cell))
        return std::nullopt;
    const hextype_struct& h = b.cells[cell];
    if (h.rngTarget && h.ccTarget)
        return std::string("Ranged Fire/Close Combat");
    if (h.ccTarget) {
        std::string odds;
        // The odds need a defender in the cell; without one the text ends in "Close Combat " with
        // nothing after it.
        if (ValidUnit(b, h.unit))
            odds = CombatOdds(b, b.selUnit, h.unit).label;
        return "Close Combat " + odds;
    }
    if (h.rngTarget)
        return std::string("Ranged Fire");
    return std::string();
}

int UnitPanelUnit(const BattleState& b, int cell)
{
    if (b.units.empty())
        return -1;
    // A unit hidden from the viewing side is not there to hover over.
    if (ValidCell(b, cell) && ValidUnit(b, b.cells[cell].unit) && !HiddenInView(b, b.cells[cell].unit))
        return b.cells[cell].unit;
    return ValidUnit(b, b.selUnit) && !HiddenInView(b, b.selUnit) ? b.selUnit : -1;
}

std::string AmmoText(int ammo) { return AmmoName(ammo); }

UnitPanelText UnitPanelTexts(const BattleState& b, int unit)
{
    UnitPanelText t;
    if (!ValidUnit(b, unit))
        return t;
    const unit_struct& u = b.units[unit];
    const bool edit = b.opMode == "EDIT";
    t.side = (u.side == 1 || u.side == 2) ? b.sideName[u.side] : std::string();
    t.name = u.name;
    if (u.isLeader)
        t.name += " Ldr: " + std::string(u.ldrRating > 0 ? "+" : "") + std::to_string(u.ldrRating);
    if (edit && u.startsDisordered)
        t.name += "-";
    const char* cls = u.unitClass == 0 ? "Mil" : u.unitClass == 1 ? "Vet" : u.unitClass == 2 ? "Crk" : "?";
    std::string sts;
    // The order sets precedence: in the Builder the starting-disorder mark wins, then a rout, then
    // being out of command, then the status itself, with any other status shown as " BRKN".
    if (edit && u.startsDisordered)
        sts = " XORD";
    else if (u.status == Routed)
        sts = " ROUT";
    else if (u.outOfCommand)
        sts = " XCmnd";
    else if (u.status == Ready)
        sts = " RDY";
    else if (u.status == Disordered)
        sts = " XORD";
    else
        sts = " BRKN";
    // The name is reset, dropping the leader rating and the Builder mark, and class, men and
    // ammunition give way to the coarse status and StrengthBand.
    if (NumbersHidden(b, unit)) {
        // Under fog of war: what can be seen of an enemy unit, no more.
        t.name = u.name;
        const char* seen = u.status == Routed ? " ROUT" : u.status == Disordered ? " XORD" : " RDY";
        t.status = std::string("STS:") + seen + "  " + StrengthBand(u);
        return t;
    }
    t.status = std::string("CLS: ") + cls + " STS:" + sts + "  Men: " + std::to_string(MenPercent(u)) + "%" +
               "  Ammo: " + AmmoText(u.ammo);
    return t;
}

} // namespace cb
