/*
 * Captures chosen parts of a BattleState into a BattleSnapshot, writes them back, and shrinks a
 * before/after pair into one undo step. TakeSnapshot copies whole parts, and every cell's stored
 * fields as a CellRecord. ReduceToChanges drops parts that match on both sides, and when both hold
 * a full map of the same size it turns the cells into ascending field lists keyed cell *
 * kCellFields + field. MergeChanges folds a later reduced step into an earlier one and
 * RestoreSnapshot writes either side back; SnapshotCells and ChangeBytes only read the result.
 */
#include "editor/battle_snapshot.h"

#include <utility>

namespace cb {

// Flattens a cell into a fixed order: the seven terrain layers at 0 to 6, then unit, base, map
// text, victory index, arrival mark and the three marker symbols at 7 to 14. A fieldKey's field
// number is this index, so cell 4's unit field has key 4 * 15 + 7 = 67.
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

// Exact inverse of StoredCell; both must list the fields in the same order, or restored keys would
// land in the wrong field.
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

// Copies each BattleSettings field by name; WriteSettings mirrors it field for field, so a new
// settings field needs a line in both.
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

// True only when the snapshot holds the cells part as the whole map, not as changed fields.
bool CellsFull(const BattleSnapshot& s) { return (s.parts & kSnapCells) && s.cellsFull; }

// The cells of `top` laid over those of `base`: a full base stays full, two
// field lists join in ascending order, and `top` wins where both name a field.
void OverlayCells(const BattleSnapshot& base, const BattleSnapshot& top, BattleSnapshot& out)
{
    out.fieldKey.clear();
    out.fieldValue.clear();
    out.cells.clear();
    // A full top replaces everything under it, so base is not read.
    if (CellsFull(top)) {
        out.cellsFull = true;
        out.cells = top.cells;
        return;
    }
    if (CellsFull(base)) {
        out.cellsFull = true;
        out.cells = base.cells;
        for (std::size_t i = 0; i < top.fieldKey.size(); ++i) {
            // Splits the key back into cell and field: key 67 is cell 4, field 7. Keys of cells
            // past the full map are skipped.
            const std::size_t c = std::size_t(top.fieldKey[i] / kCellFields);
            if (c < out.cells.size())
                out.cells[c].v[std::size_t(top.fieldKey[i] % kCellFields)] = top.fieldValue[i];
        }
        return;
    }
    // Both sides are field lists: a merge of two ascending key lists, which keeps the result
    // ascending. For base keys 3 and 17 and top keys 17 and 30, the result is 3, 17, 30, with 17
    // taken from top.
    out.cellsFull = false;
    std::size_t i = 0, j = 0;
    const std::size_t n = base.fieldKey.size(), m = top.fieldKey.size();
    out.fieldKey.reserve(n + m);
    out.fieldValue.reserve(n + m);
    while (i < n || j < m) {
        if (j < m && (i >= n || top.fieldKey[j] <= base.fieldKey[i])) {
            // On equal keys the base entry is stepped over, so only top's value is written.
            if (i < n && base.fieldKey[i] == top.fieldKey[j])
                ++i;
            out.fieldKey.push_back(top.fieldKey[j]);
            out.fieldValue.push_back(top.fieldValue[j]);
            ++j;
        } else {
            out.fieldKey.push_back(base.fieldKey[i]);
            out.fieldValue.push_back(base.fieldValue[i]);
            ++i;
        }
    }
}

// Clears the part's bit and frees its data, so SamePart, IsEmptyChange and ChangeBytes no longer
// see it. Callers here pass one part at a time.
void DropPart(BattleSnapshot& s, unsigned part)
{
    s.parts &= ~part;
    switch (part) {
    case kSnapCells:
        s.cellsFull = false;
        s.cells.clear();
        s.fieldKey.clear();
        s.fieldValue.clear();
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
        return a.cellsFull == b.cellsFull && a.mapRows == b.mapRows && a.mapCols == b.mapCols &&
               a.cellCount == b.cellCount && a.cells == b.cells && a.fieldKey == b.fieldKey &&
               a.fieldValue == b.fieldValue;
    case kSnapUnits: return a.units == b.units;
    case kSnapMapTexts: return a.mapTexts == b.mapTexts;
    case kSnapSettings: return a.settings == b.settings;
    case kSnapTec: return a.tec == b.tec;
    default: return true;
    }
}

// Sets the part's bit and copies its data; for the cells that includes the map size and both cell
// forms, so the form of `from` is taken over whole.
void CopyPart(BattleSnapshot& to, const BattleSnapshot& from, unsigned part)
{
    to.parts |= part;
    switch (part) {
    case kSnapCells:
        to.mapRows = from.mapRows;
        to.mapCols = from.mapCols;
        to.cellCount = from.cellCount;
        to.cellsFull = from.cellsFull;
        to.cells = from.cells;
        to.fieldKey = from.fieldKey;
        to.fieldValue = from.fieldValue;
        break;
    case kSnapUnits: to.units = from.units; break;
    case kSnapMapTexts: to.mapTexts = from.mapTexts; break;
    case kSnapSettings: to.settings = from.settings; break;
    case kSnapTec: to.tec = from.tec; break;
    default: break;
    }
}

// The order in which the functions below visit the parts; each flag of kSnapAll appears once.
constexpr unsigned kParts[] = {kSnapCells, kSnapUnits, kSnapMapTexts, kSnapSettings, kSnapTec};

} // namespace

BattleSnapshot TakeSnapshot(const BattleState& b, unsigned parts)
{
    BattleSnapshot s;
    s.parts = parts & kSnapAll;
    if (parts & kSnapCells) {
        s.mapRows = b.mapRows;
        s.mapCols = b.mapCols;
        // A fresh snapshot holds the full map; field lists appear only after reduction or merging.
        s.cellCount = b.cells.size();
        s.cellsFull = true;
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
        if (s.cellsFull) {
            // The whole map: its size too.
            b.mapRows = s.mapRows;
            b.mapCols = s.mapCols;
            b.cellCount = s.cellCount;
            // Resizing to the stored count first lets an undo bring back a map of another size.
            b.cells.resize(static_cast<int>(s.cells.size()));
            for (std::size_t i = 0; i < s.cells.size(); ++i)
                PutStoredCell(b.cells[static_cast<int>(i)], s.cells[i]);
        } else {
            // A field list changes only the named fields and leaves the rest of each cell as it
            // is.
            for (std::size_t i = 0; i < s.fieldKey.size(); ++i) {
                const int c = s.fieldKey[i] / kCellFields;
                if (!ValidCell(b, c))
                    continue;
                CellRecord r = StoredCell(b.cells[c]);
                r.v[std::size_t(s.fieldKey[i] % kCellFields)] = s.fieldValue[i];
                PutStoredCell(b.cells[c], r);
            }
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

// Each part both sides hold is compared. Cells of two full maps of equal size are diffed field by
// field. Every other part, and the cells of maps that differ in size, are dropped from both sides
// when equal and otherwise kept whole.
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
            std::vector<int> key, was, now;
            // Visiting cells and then fields in ascending order yields keys that are already
            // sorted, as the field-list form requires.
            for (std::size_t i = 0; i < a.cells.size(); ++i) {
                if (a.cells[i] == z.cells[i])
                    continue;
                for (int f = 0; f < kCellFields; ++f)
                    if (a.cells[i].v[std::size_t(f)] != z.cells[i].v[std::size_t(f)]) {
                        key.push_back(static_cast<int>(i) * kCellFields + f);
                        was.push_back(a.cells[i].v[std::size_t(f)]);
                        now.push_back(z.cells[i].v[std::size_t(f)]);
                    }
            }
            // No field differs, so the cells part is dropped from both sides like any unchanged
            // part.
            if (key.empty()) {
                DropPart(a, part);
                DropPart(z, part);
                continue;
            }
            // ChangeBytes counts capacity, not size, so spare room would be reported as held
            // memory.
            key.shrink_to_fit();
            was.shrink_to_fit();
            now.shrink_to_fit();
            for (BattleSnapshot* s : {&a, &z}) {
                s->cellsFull = false;
                s->cells.clear();
                s->cells.shrink_to_fit();
            }
            // key is copied into before and only then moved into after; the reverse order would
            // leave before with an empty key list.
            a.fieldKey = key;
            a.fieldValue = std::move(was);
            z.fieldKey = std::move(key);
            z.fieldValue = std::move(now);
            continue;
        }
        if (SamePart(a, z, part)) {
            DropPart(a, part);
            DropPart(z, part);
        }
    }
    return !IsEmptyChange(c);
}

// Walks the parts that newer holds. A part older left alone is taken from newer on both sides. A
// cells part both hold is overlaid. For any other part, older keeps its before and takes newer's
// after. Parts only older holds stay as they were.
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
            // Laying older.before over newer.before keeps each field's value from before the first
            // edit, and adds the fields that only the later edit touched.
            OverlayCells(newer.before, older.before, b);
            OverlayCells(older.after, newer.after, a);
            for (auto [to, from] : {std::pair{&older.before, &b}, std::pair{&older.after, &a}}) {
                to->cellsFull = from->cellsFull;
                to->cells = std::move(from->cells);
                to->fieldKey = std::move(from->fieldKey);
                to->fieldValue = std::move(from->fieldValue);
            }
            // The after side takes the map size newer left; the before side keeps older's.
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

// Lists each cell the snapshot touches, without repeats. Ascending keys put all keys of one cell
// side by side, so a check against the last entry is enough: keys 67, 68 and 90 give cells 4 and
// 6.
std::vector<int> SnapshotCells(const BattleSnapshot& s)
{
    std::vector<int> cells;
    if (!(s.parts & kSnapCells))
        return cells;
    if (s.cellsFull) {
        for (int i = 0; i < static_cast<int>(s.cells.size()); ++i)
            cells.push_back(i);
        return cells;
    }
    for (int k : s.fieldKey)
        if (cells.empty() || cells.back() != k / kCellFields)
            cells.push_back(k / kCellFields);
    return cells;
}

std::size_t ChangeBytes(const BattleChange& c)
{
    // An estimate: the fixed size of the change, plus the capacity of the cell vectors, plus each
    // table's element count times its element size.
    std::size_t n = sizeof(BattleChange);
    for (const BattleSnapshot* s : {&c.before, &c.after}) {
        n += (s->fieldKey.capacity() + s->fieldValue.capacity()) * sizeof(int) +
             s->cells.capacity() * sizeof(CellRecord);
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
