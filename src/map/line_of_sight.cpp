// Whether a firer sees its target: the cell line between them, higher ground
// on it, the blocking points of woods, towns and ridges along it, and the
// range limit. The caller keeps the outcome; the battle is only read.

#include "map/line_of_sight.h"

#include "map/hexgrid.h"
#include "map/terrain_codes.h"

namespace cb {

namespace {

constexpr int kMaxSightCells = 20;
constexpr int kBlockedPoints = 100;

// Blocking points of the ridge symbols of `cell` on its upper or lower edges,
// from the game's table of terrain facts when it holds the cell.
int ReliefOn(const BattleState& b, int cell, bool upper)
{
    if (const CellTerrainFacts* c = terrain::CellFacts(b, cell, b.cells[cell]))
        return upper ? c->upperRelief : c->lowerRelief;
    return EdgeReliefPoints(b, cell, upper);
}

// HexsideReliefPoints of a step between two cells whose facts are known.
int ReliefBetween(const CellTerrainFacts& from, int rowFrom, const CellTerrainFacts& to, int rowTo)
{
    if (rowFrom == rowTo)
        return 0;
    return rowTo < rowFrom ? from.upperRelief + to.lowerRelief : from.lowerRelief + to.upperRelief;
}

} // namespace

int HexsideReliefPoints(const BattleState& b, int from, int to)
{
    const int rf = CellRowCol(b, from).row;
    const int rt = CellRowCol(b, to).row;
    if (rf == rt)
        return 0; // a step along a row crosses no ridge edge
    const bool up = rt < rf;
    // Leaving upwards crosses the upper edges of `from` and the lower edges of `to`.
    return ReliefOn(b, from, up) + ReliefOn(b, to, !up);
}

int EdgeReliefPoints(const BattleState& b, int cell, bool upper)
{
    int pts = 0;
    const hextype_struct& h = b.cells[cell];
    for (int layer = 1; layer <= 6; ++layer) {
        const int s = h.terrain[static_cast<std::size_t>(layer)];
        if (!b.tec.valid(s) || !terrain::NameStarts(b, s, "04") || !terrain::NameContains(b, s, upper ? "1-6" : "3-4"))
            continue;
        pts += b.tec[s].losBlkPts;
    }
    return pts;
}

int LayerBlockPoints(const BattleState& b, int cell, bool withRidges)
{
    int pts = 0;
    const hextype_struct& h = b.cells[cell];
    for (int layer = 1; layer <= 6; ++layer) {
        const int s = h.terrain[static_cast<std::size_t>(layer)];
        if (!b.tec.valid(s) || terrain::NameStarts(b, s, "07"))
            continue;
        if (!withRidges && terrain::NameStarts(b, s, "04"))
            continue;
        pts += b.tec[s].losBlkPts;
    }
    return pts;
}

int CellLosBlockPoints(const BattleState& b, int cell, int prev)
{
    // Ridges count only through the edges crossed on the way in.
    const int relief = prev >= 0 ? HexsideReliefPoints(b, prev, cell) : 0;
    if (const CellTerrainFacts* c = terrain::CellFacts(b, cell, b.cells[cell]))
        return relief + (prev >= 0 ? c->losPointsFlat : c->losPoints);
    return relief + LayerBlockPoints(b, cell, prev < 0);
}

bool CheckLineOfSight(const BattleState& b, int firer, int targetUnit, int targetCell)
{
    losInfo_struct los;
    return CheckLineOfSight(b, firer, targetUnit, targetCell, los);
}

bool CheckLineOfSight(const BattleState& b, int firer, int targetUnit, int targetCell, losInfo_struct& los)
{
    los.losResult = "NONE";
    los.blockPoints = 0;
    los.screenHex = -1;
    los.losPath.clear();

    const int origin = b.units[firer].hex;
    const int target = targetUnit >= 0 ? b.units[targetUnit].hex : targetCell;
    const int eO = CellElevation(b, origin);
    const int eT = CellElevation(b, target);

    const int steps = HexLine(b, origin, target, los.losPath);
    if (steps == 0) {
        los.losResult = "XPTH";
        return false;
    }
    const int cells = static_cast<int>(los.losPath.size());
    if (cells < 2) {
        // Adjacent: always in sight, whatever lies on the shared edge.
        los.blockPoints = HexsideReliefPoints(b, origin, target);
        return true;
    }
    if (cells > kMaxSightCells) {
        los.losResult = "XRNG";
        return false;
    }
    // In a computer game the facts of each cell are looked up once for the
    // whole line; the cell before is the firer's for the first cell.
    const CellTerrainFacts* prevFacts = terrain::CellFacts(b, origin, b.cells[origin]);
    for (int i = 0; i < cells; ++i) {
        const int d = los.losPath[static_cast<std::size_t>(i)];
        const int prev = i == 0 ? origin : los.losPath[static_cast<std::size_t>(i - 1)];
        const CellTerrainFacts* facts = prevFacts ? terrain::CellFacts(b, d, b.cells[d]) : nullptr;
        int eD = 0;
        int p = 0; // unused for the first cell
        if (facts) {
            eD = facts->elevation;
            if (i > 0)
                p = facts->losPointsFlat + ReliefBetween(*prevFacts, prev / b.mapCols, *facts, d / b.mapCols);
        } else {
            eD = CellElevation(b, d);
            if (i > 0)
                p = CellLosBlockPoints(b, d, prev);
        }
        prevFacts = facts;
        if (d != origin && d != target && eD > eT && eD > eO) {
            los.losResult = "ELVBLK";
            return false;
        }
        if (los.screenHex == -1 && b.cells[d].unit >= 0 && d != target && eD == eT && eO <= eT)
            los.screenHex = d;
        // The cell next to the firer adds nothing; the target's own cell does.
        if (i > 0)
            los.blockPoints += p;
    }
    if (los.blockPoints >= kBlockedPoints) {
        los.losResult = "BLKPTS";
        return false;
    }
    return true;
}

} // namespace cb
