// What each side sees. A side sees an enemy unit when one of its units in
// play stands next to it, or sees its cell along a clear line within the
// weather's sight range and the unit is not in cover (or has fired from it).
// Units do not block a line, so a move changes only what the moving unit sees
// and who sees it: that is all SightAfterMove looks at.

#include "map/sight.h"

#include "game/weather.h"
#include "map/hexgrid.h"
#include "map/line_of_sight.h"
#include "map/terrain_codes.h"

#include <algorithm>
#include <cctype>

namespace cb {

namespace {

// Terrain of at least these blocking points in a cell's own layers hides
// whoever stands in it (orchards, brush, woods, farms, towns, works).
constexpr int kCoverPoints = 15;

bool InPlayOnMap(const BattleState& b, const unit_struct& u)
{
    return u.status > OutOfPlay && ValidCell(b, u.hex) && (u.side == 1 || u.side == 2);
}

// The cover symbol of a cell: the layer with the most blocking points of at
// least kCoverPoints, ridges and transitions aside; -1 when none.
int CoverSymbol(const BattleState& b, int cell)
{
    const hextype_struct& h = b.cells[cell];
    int best = -1;
    int bestPts = kCoverPoints - 1;
    for (int layer = 1; layer <= 6; ++layer) {
        const int s = h.terrain[static_cast<std::size_t>(layer)];
        if (!b.tec.valid(s) || terrain::NameStarts(b, s, "07") || terrain::NameStarts(b, s, "04"))
            continue;
        if (b.tec[s].losBlkPts > bestPts) {
            bestPts = b.tec[s].losBlkPts;
            best = s;
        }
    }
    return best;
}

// True when `observer` (a unit in play) sees a unit standing in `cell`:
// next to it, or along a clear line within `range` when the cell hides
// nobody (`hidden` false).
bool Observes(const BattleState& b, int observer, int cell, bool hidden, int range, losInfo_struct& los)
{
    const int d = HexDistance(b, b.units[observer].hex, cell);
    if (d <= 1)
        return true;
    if (hidden || d > range)
        return false;
    return CheckLineOfSight(b, observer, -1, cell, los);
}

losInfo_struct& Scratch()
{
    thread_local losInfo_struct los;
    return los;
}

// Whether a unit of `side` in play (only unit `only`, when not -1) stands
// in `cell` or sees it; `hidden`: what is there shows only to a neighbour.
bool SideObserves(const BattleState& b, int side, int cell, bool hidden, int only)
{
    const int range = SightRange(b.weather);
    losInfo_struct& los = Scratch();
    const int n = b.units.size();
    for (int f = only >= 0 ? only : 0; f < (only >= 0 ? only + 1 : n); ++f) {
        const unit_struct& fu = b.units[f];
        if (fu.side != side || !InPlayOnMap(b, fu))
            continue;
        if (fu.hex == cell || Observes(b, f, cell, hidden, range, los))
            return true;
    }
    return false;
}

// True when some unit of `side` sees enemy unit `e`; `only` >= 0 asks that
// one observer alone.
bool Spotted(const BattleState& b, int side, int e, int only = -1)
{
    const unit_struct& eu = b.units[e];
    if (!InPlayOnMap(b, eu))
        return false;
    return SideObserves(b, side, eu.hex, eu.hasFired == 0 && InCover(b, eu.hex), only);
}

bool CellSeenThrough(const BattleState& b, int side, int cell, int only)
{
    return SideObserves(b, side, cell, InCover(b, cell), only);
}

void Fit(BattleState& b, int side)
{
    SideSight& s = b.sight[static_cast<std::size_t>(side)];
    const std::size_t n = static_cast<std::size_t>(b.units.size());
    if (s.seen.size() != n)
        s.seen.resize(n, 0);
    if (s.lastSeen.size() != n)
        s.lastSeen.resize(n);
}

// Sets whether `side` sees enemy unit `e` now; a unit seen leaves its
// place and turn as the side's last sight of it.
void Set(BattleState& b, int side, int e, bool now)
{
    SideSight& s = b.sight[static_cast<std::size_t>(side)];
    const std::size_t i = static_cast<std::size_t>(e);
    s.seen[i] = now ? 1 : 0;
    if (now)
        s.lastSeen[i] = LastSeen{b.units[e].hex, b.turn};
    else if (b.units[e].status <= OutOfPlay)
        s.lastSeen[i] = LastSeen{}; // a unit gone from the battle leaves no marker
}

// Clears the side's markers on cells its units see again (`only` >= 0:
// through that unit alone).
void ClearSeenMarkers(BattleState& b, int side, int only)
{
    SideSight& s = b.sight[static_cast<std::size_t>(side)];
    for (std::size_t i = 0; i < s.lastSeen.size(); ++i) {
        LastSeen& m = s.lastSeen[i];
        if (s.seen[i] || m.cell < 0)
            continue;
        if (!ValidCell(b, m.cell)) {
            m = LastSeen{};
            continue;
        }
        if (only >= 0 && HexDistance(b, b.units[only].hex, m.cell) > SightRange(b.weather))
            continue;
        if (CellSeenThrough(b, side, m.cell, only))
            m = LastSeen{};
    }
}

} // namespace

bool InCover(const BattleState& b, int cell) { return ValidCell(b, cell) && CoverSymbol(b, cell) >= 0; }

std::string CoverName(const BattleState& b, int cell)
{
    if (!ValidCell(b, cell))
        return {};
    const int s = CoverSymbol(b, cell);
    if (s < 0)
        return {};
    std::string name = b.tec[s].name;
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

bool CellSeenBy(const BattleState& b, int side, int cell)
{
    if (b.visibility == 0)
        return true;
    return ValidCell(b, cell) && CellSeenThrough(b, side, cell, -1);
}

void UpdateSight(BattleState& b)
{
    if (b.visibility == 0)
        return;
    for (int side = 1; side <= 2; ++side) {
        Fit(b, side);
        for (int e = 0; e < b.units.size(); ++e)
            if (b.units[e].side != side)
                Set(b, side, e, Spotted(b, side, e));
        ClearSeenMarkers(b, side, -1);
    }
}

void RefreshSight(BattleState& b)
{
    if (b.visibility == 0)
        return;
    const std::size_t n = static_cast<std::size_t>(b.units.size());
    for (int side = 1; side <= 2; ++side) {
        const SideSight& s = b.sight[static_cast<std::size_t>(side)];
        if (s.seen.size() != n || s.lastSeen.size() != n) {
            UpdateSight(b); // never worked out for these units: from nothing
            return;
        }
    }
    for (int side = 1; side <= 2; ++side) {
        const SideSight& s = b.sight[static_cast<std::size_t>(side)];
        for (int e = 0; e < b.units.size(); ++e)
            if (s.seen[static_cast<std::size_t>(e)] != 0 && b.units[e].side != side)
                Set(b, side, e, Spotted(b, side, e));
    }
}

void SightAfterMove(BattleState& b, int unit)
{
    if (b.visibility == 0 || !ValidUnit(b, unit))
        return;
    const unit_struct& mu = b.units[unit];
    const int side = mu.side == 2 ? 2 : 1;
    const int enemy = OtherSide(side);
    Fit(b, side);
    Fit(b, enemy);
    // What the side sees: an enemy it saw may have been seen only from the
    // cell the unit left; one it did not see may be seen from the new cell.
    const SideSight& s = b.sight[static_cast<std::size_t>(side)];
    const int range = SightRange(b.weather);
    const bool onMap = InPlayOnMap(b, mu);
    for (int e = 0; e < b.units.size(); ++e) {
        const unit_struct& eu = b.units[e];
        if (eu.side == side)
            continue;
        const bool was = s.seen[static_cast<std::size_t>(e)] != 0;
        if (was)
            Set(b, side, e, Spotted(b, side, e));
        else if (onMap && InPlayOnMap(b, eu) && HexDistance(b, mu.hex, eu.hex) <= range)
            Set(b, side, e, Spotted(b, side, e, unit));
    }
    if (onMap)
        ClearSeenMarkers(b, side, unit);
    // Whether the enemy sees the unit where it stands now; if not, whether
    // it still sees the cell where it saw the unit last (then it saw it go).
    Set(b, enemy, unit, Spotted(b, enemy, unit));
    LastSeen& m = b.sight[static_cast<std::size_t>(enemy)].lastSeen[static_cast<std::size_t>(unit)];
    if (!SeenBy(b, enemy, unit) && m.cell >= 0 && (!ValidCell(b, m.cell) || CellSeenThrough(b, enemy, m.cell, -1)))
        m = LastSeen{};
}

void SightAfterFire(BattleState& b, int unit)
{
    if (b.visibility == 0 || !ValidUnit(b, unit))
        return;
    const int enemy = OtherSide(b.units[unit].side == 2 ? 2 : 1);
    Fit(b, enemy);
    Set(b, enemy, unit, Spotted(b, enemy, unit));
}

void HiddenCells(const BattleState& b, int side, std::vector<std::uint8_t>& out)
{
    out.assign(static_cast<std::size_t>(b.cells.size()), 0);
    if (b.visibility == 0 || (side != 1 && side != 2))
        return;
    for (int c = 0; c < b.cells.size(); ++c)
        out[static_cast<std::size_t>(c)] = CellSeenThrough(b, side, c, -1) ? 0 : 1;
}

int ViewingSide(const BattleState& b)
{
    if ((b.visibility == 0 && b.fogOfWar == 0) || b.opMode != "GAME")
        return 0;
    if (b.seatSide == 1 || b.seatSide == 2)
        return b.seatSide;
    if (b.seatSide < 0)
        return 0;
    switch (b.computerSide) {
    case 1: return 2;
    case 2: return 1;
    case 3: return b.activeSide == 2 ? 2 : 1;
    default: return 0;
    }
}

bool HiddenInView(const BattleState& b, int unit)
{
    const int side = ViewingSide(b);
    return side != 0 && HiddenFrom(b, side, unit);
}

bool NumbersHidden(const BattleState& b, int unit)
{
    const int side = ViewingSide(b);
    return b.fogOfWar != 0 && side != 0 && ValidUnit(b, unit) && b.units[unit].side != side;
}

std::string StrengthBand(const unit_struct& u)
{
    const int men = std::max(0, u.strength - u.losses) * 25;
    const int band = std::max(100, (men + 50) / 100 * 100);
    return "about " + std::to_string(band) + " men";
}

LastSeen MarkerOf(const BattleState& b, int side, int unit)
{
    if (b.visibility == 0 || side < 1 || side > 2 || !ValidUnit(b, unit) || b.units[unit].side == side)
        return {};
    const SideSight& s = b.sight[static_cast<std::size_t>(side)];
    const std::size_t i = static_cast<std::size_t>(unit);
    if (i >= s.lastSeen.size() || (i < s.seen.size() && s.seen[i]) || b.units[unit].status <= OutOfPlay)
        return {};
    return s.lastSeen[i];
}

} // namespace cb
