#include "editor/battle_snapshot.h"

#include <utility>

namespace cb {

CellRecord StoredCell(const hextype_struct& c)
{
    CellRecord r;
    for (int k = 0; k < 7; ++k)
        r.v[static_cast<std::size_t>(k)] = c.terrain[static_cast<std::size_t>(k)];
    r.v[7] = c.unit;
    r.v[8] = c.base;
    r.v[9] = c.mapText;
    r.v[10] = c.vptIdx;
    r.v[11] = c.arrivalMark;
    r.v[12] = c.caltropsSym;
    r.v[13] = c.worksSym;
    r.v[14] = c.debrisSym;
    return r;
}

void PutStoredCell(hextype_struct& c, const CellRecord& r)
{
    for (int k = 0; k < 7; ++k)
        c.terrain[static_cast<std::size_t>(k)] = r.v[static_cast<std::size_t>(k)];
    c.unit = r.v[7];
    c.base = r.v[8];
    c.mapText = r.v[9];
    c.vptIdx = r.v[10];
    c.arrivalMark = r.v[11];
    c.caltropsSym = r.v[12];
    c.worksSym = r.v[13];
    c.debrisSym = r.v[14];
}

namespace {

BattleSettings ReadSettings(const BattleState& b)
{
    BattleSettings s;
    s.battleName = b.battleName;
    s.battleIcon = b.battleIcon;
    s.maxTurns = b.maxTurns;
    s.upperMapSide = b.upperMapSide;
    s.advanceSide = b.advanceSide;
    s.initiativeSide = b.initiativeSide;
    s.weather = b.weather;
    s.sideAction = b.sideAction;
    s.sideCommand = b.sideCommand;
    s.sideSupply = b.sideSupply;
    s.sideCanResupply = b.sideCanResupply;
    s.sideCanReinforce = b.sideCanReinforce;
    s.armyBreakPoint = b.armyBreakPoint;
    s.capturesPercent = b.capturesPercent;
    s.capturesNeeded = b.capturesNeeded;
    s.aiStyle = b.aiStyle;
    s.sideName = b.sideName;
    s.history = b.history;
    s.terrainSetName = b.terrainSetName;
    s.unitSetName = b.unitSetName;
    s.mapImageName = b.mapImageName;
    s.btlGroups = b.btlGroups;
    s.bases = b.bases;
    s.vpts = b.vpts;
    return s;
}

void WriteSettings(BattleState& b, const BattleSettings& s)
{
    b.battleName = s.battleName;
    b.battleIcon = s.battleIcon;
    b.maxTurns = s.maxTurns;
    b.upperMapSide = s.upperMapSide;
    b.advanceSide = s.advanceSide;
    b.initiativeSide = s.initiativeSide;
    b.weather = s.weather;
    b.sideAction = s.sideAction;
    b.sideCommand = s.sideCommand;
    b.sideSupply = s.sideSupply;
    b.sideCanResupply = s.sideCanResupply;
    b.sideCanReinforce = s.sideCanReinforce;
    b.armyBreakPoint = s.armyBreakPoint;
    b.capturesPercent = s.capturesPercent;
    b.capturesNeeded = s.capturesNeeded;
    b.aiStyle = s.aiStyle;
    b.sideName = s.sideName;
    b.history = s.history;
    b.terrainSetName = s.terrainSetName;
    b.unitSetName = s.unitSetName;
    b.mapImageName = s.mapImageName;
    b.btlGroups = s.btlGroups;
    b.bases = s.bases;
    b.vpts = s.vpts;
}

// A snapshot of every cell rather than a list of changed ones.
bool CellsFull(const BattleSnapshot& s)
{
    return (s.parts & kSnapCells) && s.cellIndex.empty() && s.cells.size() == std::size_t(s.cellCount);
}

// The cells of `top` laid over those of `base`: a full base stays full, two
// lists join in ascending order, and `top` wins where both name a cell.
void OverlayCells(const BattleSnapshot& base, const BattleSnapshot& top, BattleSnapshot& out)
{
    std::vector<int> idx;
    std::vector<CellRecord> cells;
    if (CellsFull(top)) {
        idx = top.cellIndex;
        cells = top.cells;
    } else if (CellsFull(base)) {
        cells = base.cells;
        for (std::size_t i = 0; i < top.cellIndex.size(); ++i) {
            const int c = top.cellIndex[i];
            if (c >= 0 && std::size_t(c) < cells.size())
                cells[std::size_t(c)] = top.cells[i];
        }
    } else {
        std::size_t i = 0, j = 0;
        while (i < base.cellIndex.size() || j < top.cellIndex.size()) {
            const bool takeTop = j < top.cellIndex.size() &&
                                 (i >= base.cellIndex.size() || top.cellIndex[j] <= base.cellIndex[i]);
            if (takeTop) {
                if (i < base.cellIndex.size() && base.cellIndex[i] == top.cellIndex[j])
                    ++i;
                idx.push_back(top.cellIndex[j]);
                cells.push_back(top.cells[j]);
                ++j;
            } else {
                idx.push_back(base.cellIndex[i]);
                cells.push_back(base.cells[i]);
                ++i;
            }
        }
    }
    out.cellIndex = std::move(idx);
    out.cells = std::move(cells);
}

void DropPart(BattleSnapshot& s, unsigned part)
{
    s.parts &= ~part;
    switch (part) {
    case kSnapCells:
        s.cellIndex.clear();
        s.cells.clear();
        break;
    case kSnapUnits: s.units.clear(); break;
    case kSnapMapTexts: s.mapTexts.clear(); break;
    case kSnapSettings: s.settings = BattleSettings{}; break;
    case kSnapTec: s.tec.clear(); break;
    default: break;
    }
}

bool SamePart(const BattleSnapshot& a, const BattleSnapshot& b, unsigned part)
{
    switch (part) {
    case kSnapCells:
        return a.mapRows == b.mapRows && a.mapCols == b.mapCols && a.cellCount == b.cellCount &&
               a.cellIndex == b.cellIndex && a.cells == b.cells;
    case kSnapUnits: return a.units == b.units;
    case kSnapMapTexts: return a.mapTexts == b.mapTexts;
    case kSnapSettings: return a.settings == b.settings;
    case kSnapTec: return a.tec == b.tec;
    default: return true;
    }
}

void CopyPart(BattleSnapshot& to, const BattleSnapshot& from, unsigned part)
{
    to.parts |= part;
    switch (part) {
    case kSnapCells:
        to.mapRows = from.mapRows;
        to.mapCols = from.mapCols;
        to.cellCount = from.cellCount;
        to.cellIndex = from.cellIndex;
        to.cells = from.cells;
        break;
    case kSnapUnits: to.units = from.units; break;
    case kSnapMapTexts: to.mapTexts = from.mapTexts; break;
    case kSnapSettings: to.settings = from.settings; break;
    case kSnapTec: to.tec = from.tec; break;
    default: break;
    }
}

constexpr unsigned kParts[] = {kSnapCells, kSnapUnits, kSnapMapTexts, kSnapSettings, kSnapTec};

} // namespace

BattleSnapshot TakeSnapshot(const BattleState& b, unsigned parts)
{
    BattleSnapshot s;
    s.parts = parts & kSnapAll;
    if (parts & kSnapCells) {
        s.mapRows = b.mapRows;
        s.mapCols = b.mapCols;
        s.cellCount = b.cells.size();
        s.cells.reserve(std::size_t(b.cells.size()));
        for (const hextype_struct& c : b.cells)
            s.cells.push_back(StoredCell(c));
    }
    if (parts & kSnapUnits)
        s.units = b.units;
    if (parts & kSnapMapTexts)
        s.mapTexts = b.mapTexts;
    if (parts & kSnapSettings)
        s.settings = ReadSettings(b);
    if (parts & kSnapTec)
        s.tec = b.tec;
    return s;
}

void RestoreSnapshot(BattleState& b, const BattleSnapshot& s)
{
    if (s.parts & kSnapCells) {
        if (s.cellIndex.empty()) {
            // The whole map: its size too.
            b.mapRows = s.mapRows;
            b.mapCols = s.mapCols;
            b.cellCount = s.cellCount;
            b.cells.resize(static_cast<int>(s.cells.size()));
            for (std::size_t i = 0; i < s.cells.size(); ++i)
                PutStoredCell(b.cells[static_cast<int>(i)], s.cells[i]);
        } else {
            for (std::size_t i = 0; i < s.cellIndex.size(); ++i)
                if (ValidCell(b, s.cellIndex[i]))
                    PutStoredCell(b.cells[s.cellIndex[i]], s.cells[i]);
        }
    }
    if (s.parts & kSnapUnits)
        b.units = s.units;
    if (s.parts & kSnapMapTexts)
        b.mapTexts = s.mapTexts;
    if (s.parts & kSnapSettings)
        WriteSettings(b, s.settings);
    if (s.parts & kSnapTec)
        b.tec = s.tec;
}

bool ReduceToChanges(BattleChange& c)
{
    BattleSnapshot& a = c.before;
    BattleSnapshot& z = c.after;
    const unsigned both = a.parts & z.parts;
    // A part only one side holds cannot be compared; keep it whole.
    for (unsigned part : kParts) {
        if (!(both & part))
            continue;
        if (part == kSnapCells && CellsFull(a) && CellsFull(z) && a.cellCount == z.cellCount &&
            a.mapRows == z.mapRows && a.mapCols == z.mapCols) {
            std::vector<int> idx;
            std::vector<CellRecord> was, now;
            for (std::size_t i = 0; i < a.cells.size(); ++i)
                if (!(a.cells[i] == z.cells[i])) {
                    idx.push_back(static_cast<int>(i));
                    was.push_back(a.cells[i]);
                    now.push_back(z.cells[i]);
                }
            a.cellIndex = idx;
            a.cells = std::move(was);
            z.cellIndex = std::move(idx);
            z.cells = std::move(now);
            if (z.cellIndex.empty()) {
                DropPart(a, part);
                DropPart(z, part);
            }
            continue;
        }
        if (SamePart(a, z, part)) {
            DropPart(a, part);
            DropPart(z, part);
        }
    }
    return !IsEmptyChange(c);
}

void MergeChanges(BattleChange& older, const BattleChange& newer)
{
    for (unsigned part : kParts) {
        if (!(newer.before.parts & part))
            continue;
        if (!(older.before.parts & part)) {
            // The earlier edit left this part alone: the later one's `before` is its state then.
            CopyPart(older.before, newer.before, part);
            CopyPart(older.after, newer.after, part);
            continue;
        }
        if (part == kSnapCells) {
            // Earlier values win in `before`, later ones in `after`.
            BattleSnapshot b, a;
            OverlayCells(newer.before, older.before, b);
            OverlayCells(older.after, newer.after, a);
            older.before.cellIndex = std::move(b.cellIndex);
            older.before.cells = std::move(b.cells);
            older.after.cellIndex = std::move(a.cellIndex);
            older.after.cells = std::move(a.cells);
            older.after.mapRows = newer.after.mapRows;
            older.after.mapCols = newer.after.mapCols;
            older.after.cellCount = newer.after.cellCount;
        } else {
            CopyPart(older.after, newer.after, part);
        }
    }
}

bool IsEmptyChange(const BattleChange& c)
{
    for (unsigned part : kParts) {
        const bool inA = c.before.parts & part;
        const bool inZ = c.after.parts & part;
        if (inA != inZ)
            return false;
        if (inA && !SamePart(c.before, c.after, part))
            return false;
    }
    return true;
}

std::size_t ChangeBytes(const BattleChange& c)
{
    std::size_t n = sizeof(BattleChange);
    for (const BattleSnapshot* s : {&c.before, &c.after}) {
        n += s->cellIndex.capacity() * sizeof(int) + s->cells.capacity() * sizeof(CellRecord);
        n += std::size_t(s->units.size()) * sizeof(unit_struct);
        n += std::size_t(s->mapTexts.size()) * sizeof(mapText_Class);
        n += std::size_t(s->tec.size()) * sizeof(tecdefs_struct);
        n += std::size_t(s->settings.btlGroups.size()) * sizeof(btlgroups_struct);
        n += std::size_t(s->settings.vpts.size()) * sizeof(VPts_struct);
        n += std::size_t(s->settings.bases.size()) * sizeof(base_struct);
    }
    return n;
}

} // namespace cb
