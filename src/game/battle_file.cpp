/*
 * Reads and writes battle files as one flat sequence of 16-bit values and strings in a fixed
 * order, so EncodeBattle and DecodeBattle must change together, field for field. Decoding checks
 * each count against its limit before reserving space and clamps or repairs a few values. It then
 * refuses any battle whose sides, kinds or references fall outside its own tables. ReadBattleFile
 * decodes into a scratch state seeded with the set's terrain effects and moves the result over the
 * live battle only on success. WriteBattleFile raises the revision and writes through
 * WriteFileAtomically, undoing the raise if writing fails.
 */
#include "game/battle_file.h"

#include "game/captures.h"
#include "game/file_util.h"
#include "game/host.h"
#include "game/symbol_files.h"

#include <algorithm>

namespace cb {

namespace {

const char* const kWriteFailed = "Could not write battle file.";
const char* const kUnreadable = "it cannot be read (too large, or not allowed)";

// Shows the busy cursor for the guard's lifetime and turns it off again on every way out of the
// scope, including an early return.
struct CursorGuard {
    explicit CursorGuard(Host* h) : host(h) { host->BusyCursor(true); }
    ~CursorGuard() { host->BusyCursor(false); }
    Host* host;
};

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }
bool IsSide(int v) { return v == 1 || v == 2; }
// -1 (none) or an index below n.
bool RefOk(int v, int n) { return v == -1 || (v >= 0 && v < n); }

// Only the entries for sides 1 and 2 are stored; slot 0 of a PerSide is neither written nor read.
void WritePerSide(ByteWriter& w, const PerSide& v)
{
    WriteInt16(w, v[1]);
    WriteInt16(w, v[2]);
}

void ReadPerSide(ByteReader& r, PerSide& v)
{
    v[1] = ReadInt16(r);
    v[2] = ReadInt16(r);
}

// The order of the fields in this list is the file layout. ReadUnit must list the same fields in
// the same order, or every later value is read from the wrong place.
void WriteUnit(ByteWriter& w, const unit_struct& u)
{
    WriteString(w, u.name);
    for (int v : {u.symbol, u.arrivalTurn, u.side, u.btlGroup, u.status, u.unitType, u.unitClass, u.strength,
                  u.morale, u.combatWeapon, u.missileWeapon, u.ammo, u.armor, u.shield, u.isLeader, u.cmndRange,
                  u.ldrRating, u.actionPoints, u.vpValue, u.hex, u.supplyLevel, u.reserved34, u.defenceWorks,
                  u.startsDisordered, u.facing, u.personality})
        WriteInt16(w, v);
}

unit_struct ReadUnit(ByteReader& r)
{
    unit_struct u;
    u.name = ReadString(r);
    for (int* f : {&u.symbol, &u.arrivalTurn, &u.side, &u.btlGroup, &u.status, &u.unitType, &u.unitClass,
                   &u.strength, &u.morale, &u.combatWeapon, &u.missileWeapon, &u.ammo, &u.armor, &u.shield,
                   &u.isLeader, &u.cmndRange, &u.ldrRating, &u.actionPoints, &u.vpValue, &u.hex, &u.supplyLevel,
                   &u.reserved34, &u.defenceWorks, &u.startsDisordered, &u.facing, &u.personality})
        *f = ReadInt16(r);
    // A strength above full (20) is cut to 20 on reading, and negative ammunition becomes 0.
    if (u.strength > 20)
        u.strength = 20;
    if (u.ammo < 0)
        u.ammo = 0;
    if (u.ammo > 4)
        u.ammo = 3;
    return u;
}

// Writes every terrain layer, then seven fixed fields. debrisSym is not stored, which is why
// ReadCell sets it to -1.
void WriteCell(ByteWriter& w, const hextype_struct& c)
{
    for (int layer : c.terrain)
        WriteInt16(w, layer);
    for (int v : {c.base, c.unit, c.mapText, c.vptIdx, c.arrivalMark, c.caltropsSym, c.worksSym})
        WriteInt16(w, v);
}

hextype_struct ReadCell(ByteReader& r)
{
    hextype_struct c;
    for (int& layer : c.terrain)
        layer = ReadInt16(r);
    for (int* f : {&c.base, &c.unit, &c.mapText, &c.vptIdx, &c.arrivalMark, &c.caltropsSym, &c.worksSym})
        *f = ReadInt16(r);
    // In the file, 0 stands for no marker, caltrops or works symbol; in memory that is -1. So a
    // stored 0 can never name the first symbol for these three fields.
    for (int* f : {&c.arrivalMark, &c.caltropsSym, &c.worksSym})
        if (*f == 0)
            *f = -1;
    // The base is not taken from the file: whatever was stored is read past and replaced by -1.
    c.base = -1;
    c.debrisSym = -1;
    return c;
}

void WriteMapText(ByteWriter& w, const mapText_Class& t)
{
    WriteInt16(w, t.hex);
    WriteString(w, t.text);
    WriteString(w, t.fontName);
    WriteInt32(w, t.color);
    // Each font size and zoom entry takes a single byte, unlike the 16-bit fields elsewhere in the
    // record.
    for (int v : t.fontSize)
        WriteByte(w, v);
    for (int v : t.showAtZoom)
        WriteByte(w, v);
    WriteByte(w, t.style);
}

mapText_Class ReadMapText(ByteReader& r)
{
    mapText_Class t;
    t.hex = ReadInt16(r);
    t.text = ReadString(r);
    t.fontName = ReadString(r);
    t.color = ReadInt32(r);
    for (int& v : t.fontSize)
        v = ReadByte(r);
    for (int& v : t.showAtZoom)
        v = ReadByte(r);
    t.style = ReadByte(r);
    return t;
}

void WriteGroup(ByteWriter& w, const btlgroups_struct& g)
{
    WriteString(w, g.name);
    for (int v : {g.side, g.disposition, g.releasePoint, g.breakPoint, g.infFormation, g.cavFormation,
                  g.mslFormation, g.artyFormation})
        WriteInt16(w, v);
    // The spare values are written so the record keeps its length; ReadGroup reads them back from
    // the same place.
    for (int v : g.grpSpare)
        WriteInt16(w, v);
    WriteInt16(w, g.disorganized);
    WriteInt16(w, g.randomStrength);
    WriteString(w, g.icon);
}

btlgroups_struct ReadGroup(ByteReader& r)
{
    btlgroups_struct g;
    g.name = ReadString(r);
    for (int* f : {&g.side, &g.disposition, &g.releasePoint, &g.breakPoint, &g.infFormation, &g.cavFormation,
                   &g.mslFormation, &g.artyFormation})
        *f = ReadInt16(r);
    for (int& v : g.grpSpare)
        v = ReadInt16(r);
    g.disorganized = ReadInt16(r);
    g.randomStrength = ReadInt16(r);
    g.icon = ReadString(r);
    return g;
}

// Values that play never reads are taken as they come, as another program
// may have written them: `advanceSide`, a group's side, the victory hexes.
// What would matter is repaired: a unit of a group that is not kept joins
// its side's first group, and a victory hex off the map or a cell naming one
// that is not there names none.
void RepairUnreadValues(BattleState& b)
{
    const int groups = b.btlGroups.size();
    for (unit_struct& u : b.units) {
        if (u.btlGroup >= 0 && u.btlGroup < groups)
            continue;
        // Example: with three groups whose sides are 1, 1 and 2, a side-2 unit naming group 7
        // joins group 2. With groups only of side 1 it joins group 0, and with no groups at all it
        // gets -1.
        u.btlGroup = groups > 0 ? 0 : -1;
        for (int g = 0; g < groups; ++g)
            if (b.btlGroups[g].side == u.side) {
                u.btlGroup = g;
                break;
            }
    }
    // A victory hex or a cell's victory index that points outside the other table becomes -1
    // rather than failing the whole read.
    for (VPts_struct& v : b.vpts)
        if (!RefOk(v.hex, b.cells.size()))
            v.hex = -1;
    for (hextype_struct& c : b.cells)
        if (!RefOk(c.vptIdx, b.vpts.size()))
            c.vptIdx = -1;
}

// The references play follows point into the battle's own tables, and sides
// and unit kinds select per-side values and tables; a file whose values could
// reach outside them is refused rather than left to fail later in play.
bool Consistent(const BattleState& b)
{
    for (int v : {b.upperMapSide, b.initiativeSide})
        if (!IsSide(v))
            return false;
    const int cells = b.cells.size();
    for (const unit_struct& u : b.units) {
        // unitType must lie within Infantry..Artillery and unitClass within 0..2, because both
        // select per-kind values. A unit's hex may be -1 (off the map).
        if (!IsSide(u.side) || !InRange(u.unitType, Infantry, Artillery) || !InRange(u.unitClass, 0, 2))
            return false;
        if (!RefOk(u.hex, cells))
            return false;
        if (u.strength < 0)
            return false;
    }
    for (const hextype_struct& c : b.cells) {
        // Each cell's unit and map-text index must be -1 or a valid index. Terrain layers may be
        // -1 (empty) but nothing lower.
        if (!RefOk(c.unit, b.units.size()) || !RefOk(c.mapText, b.mapTexts.size()))
            return false;
        for (int layer : c.terrain)
            if (layer < -1)
                return false;
    }
    for (const mapText_Class& t : b.mapTexts)
        if (!RefOk(t.hex, cells))
            return false;
    return true;
}

} // namespace

Bytes EncodeBattle(BattleState& b)
{
    ByteWriter w;
    // The reservation is only an estimate from the table sizes; `w.bytes` grows further if the
    // battle needs more.
    w.bytes.reserve(4096 + static_cast<std::size_t>(b.cells.size()) * 28 + static_cast<std::size_t>(b.units.size()) * 64);
    // The version written comes from kBattleFileVersion, not from the battle. DecodeBattle reads
    // it back to decide whether capturesPercent is present (101 on).
    WriteInt16(w, kBattleFileVersion);
    WriteInt16(w, b.battleRevision);
    WriteString(w, b.battleName);
    WriteString(w, b.battleIcon);
    WriteInt16(w, b.maxTurns);
    // The three counts sit ahead of the tables they size; the units, structures and victory hexes
    // themselves follow after the side names and history.
    WriteInt16(w, b.units.size());
    WriteInt16(w, b.bases.size());
    WriteInt16(w, b.vpts.size());
    WriteInt16(w, b.upperMapSide);
    WriteInt16(w, b.advanceSide);
    WritePerSide(w, b.sideAction);
    WritePerSide(w, b.sideCommand);
    WritePerSide(w, b.sideSupply);
    WritePerSide(w, b.sideCanResupply);
    WritePerSide(w, b.sideCanReinforce);
    WriteInt16(w, b.initiativeSide);
    WriteInt16(w, b.weather);
    WritePerSide(w, b.armyBreakPoint);
    WritePerSide(w, b.capturesNeeded);
    WriteString(w, b.sideName[1]);
    WriteString(w, b.sideName[2]);
    // History lines longer than kHistoryLineMax are cut on the way out, matching the cut
    // DecodeBattle makes on the way in.
    for (const std::string& line : b.history)
        WriteString(w, line.substr(0, kHistoryLineMax));
    for (const unit_struct& u : b.units)
        WriteUnit(w, u);
    for (const base_struct& s : b.bases) {
        WriteString(w, s.name);
        // The stored order puts value 9 ahead of 8. DecodeBattle reads past these nine values
        // without using them.
        for (int k : {1, 2, 3, 4, 5, 6, 7, 9, 8})
            WriteInt16(w, s.baseVal[k]);
    }
    for (const VPts_struct& v : b.vpts) {
        WriteString(w, v.name);
        WriteInt16(w, v.hex);
        WriteInt16(w, v.symbol);
        WriteInt16(w, v.points);
    }
    WriteString(w, b.terrainSetName);
    WriteString(w, b.unitSetName);
    WriteInt16(w, b.mapCols);
    WriteInt16(w, b.mapRows);
    for (const hextype_struct& c : b.cells)
        WriteCell(w, c);
    WriteInt16(w, b.mapTexts.size());
    for (const mapText_Class& t : b.mapTexts)
        WriteMapText(w, t);
    WritePerSide(w, b.aiStyle);
    WriteString(w, b.mapImageName);
    WriteInt16(w, b.tec.size());
    // Any terrain-effect entry with a move type above 8 is reset to 0 in the battle itself before
    // it is written, which is why the battle is taken by non-const reference.
    for (tecdefs_struct& t : b.tec) {
        if (t.moveType > 8)
            t.moveType = 0;
        WriteString(w, t.name);
        for (int v : {t.elevation, t.moveType, t.atkMod, t.losBlkPts, t.moraleMod})
            WriteInt16(w, v);
    }
    WriteInt16(w, b.btlGroups.size());
    for (const btlgroups_struct& g : b.btlGroups)
        WriteGroup(w, g);
    WritePerSide(w, b.capturesPercent);
    return std::move(w.bytes);
}

bool DecodeBattle(const Bytes& bytes, BattleState& b, int* versionOut)
{
    ByteReader r(bytes);
    const int version = ReadInt16(r);
    b.battleRevision = ReadInt16(r);
    b.battleName = ReadString(r);
    b.battleIcon = ReadString(r);
    // An icon name without an extension gets ".bmp", so "flag" becomes "flag.bmp" while "flag.png"
    // stays as it is.
    if (FileExtension(b.battleIcon).empty())
        b.battleIcon += ".bmp";
    b.maxTurns = ReadInt16(r);
    const int unitCount = ReadInt16(r);
    const int structCount = ReadInt16(r);
    const int vptCount = ReadInt16(r);
    // Counts are checked before anything is reserved, so a damaged count cannot make the read
    // allocate beyond the limits; ranShort reports a read past the end.
    if (r.ranShort() || !InRange(unitCount, 0, kMaxUnits) || !InRange(structCount, 0, kMaxStructures) ||
        !InRange(vptCount, 0, kMaxVictoryHexes))
        return false;
    b.upperMapSide = ReadInt16(r);
    b.advanceSide = ReadInt16(r);
    ReadPerSide(r, b.sideAction);
    ReadPerSide(r, b.sideCommand);
    ReadPerSide(r, b.sideSupply);
    ReadPerSide(r, b.sideCanResupply);
    ReadPerSide(r, b.sideCanReinforce);
    b.initiativeSide = ReadInt16(r);
    b.weather = ReadInt16(r);
    ReadPerSide(r, b.armyBreakPoint);
    ReadPerSide(r, b.capturesNeeded);
    b.sideName[1] = ReadString(r);
    b.sideName[2] = ReadString(r);
    for (std::string& line : b.history) {
        line = ReadString(r);
        if (line.size() > static_cast<std::size_t>(kHistoryLineMax))
            line.resize(kHistoryLineMax);
    }
    if (r.ranShort())
        return false;

    b.units.clear();
    b.units.reserve(unitCount);
    // The table loops stop as soon as the data runs out, and the later ranShort checks turn a
    // half-read table into a refusal.
    for (int i = 0; i < unitCount && !r.ranShort(); ++i) {
        b.units.push_back(ReadUnit(r));
        // fileIndex records each unit's position in the file; WriteBattleFile renumbers it after
        // saving.
        b.units[i].fileIndex = i;
    }
    // Structures are read past: nothing in the game uses them.
    for (int i = 0; i < structCount && !r.ranShort(); ++i) {
        ReadString(r);
        for (int k = 0; k < 9; ++k)
            ReadInt16(r);
    }
    // bases always ends empty after a read, since the structure records were skipped.
    b.bases.clear();
    b.vpts.clear();
    b.vpts.reserve(vptCount);
    for (int i = 0; i < vptCount && !r.ranShort(); ++i) {
        VPts_struct v;
        v.name = ReadString(r);
        v.hex = ReadInt16(r);
        v.symbol = ReadInt16(r);
        v.points = ReadInt16(r);
        b.vpts.push_back(v);
    }
    b.terrainSetName = ReadString(r);
    b.unitSetName = ReadString(r);
    b.mapCols = ReadInt16(r);
    b.mapRows = ReadInt16(r);
    // The product of columns and rows is checked against kMaxCells as well as each dimension on
    // its own.
    if (r.ranShort() || !InRange(b.mapCols, 1, kMaxMapCols) || !InRange(b.mapRows, 1, kMaxMapRows) ||
        b.mapCols * b.mapRows > kMaxCells)
        return false;
    b.cellCount = b.mapCols * b.mapRows;
    b.cells.clear();
    b.cells.reserve(b.cellCount);
    for (int i = 0; i < b.cellCount && !r.ranShort(); ++i)
        b.cells.push_back(ReadCell(r));

    const int textCount = ReadInt16(r);
    if (r.ranShort() || !InRange(textCount, 0, kMaxMapTexts))
        return false;
    b.mapTexts.clear();
    b.mapTexts.reserve(textCount);
    for (int i = 0; i < textCount && !r.ranShort(); ++i)
        b.mapTexts.push_back(ReadMapText(r));
    ReadPerSide(r, b.aiStyle);
    b.mapImageName = ReadString(r);

    // The battle's own terrain effects overwrite the set's, entry by entry;
    // entries beyond the battle's keep the values of the set.
    const int tecCount = ReadInt16(r);
    if (r.ranShort() || !InRange(tecCount, 0, kMaxTecEntries))
        return false;
    for (int i = 0; i < tecCount && !r.ranShort(); ++i) {
        // The table grows only when the battle has more entries than the set. For example, a set
        // of 10 entries and a battle of 12 gives 12, and entries 10 and 11 hold only the battle's
        // values.
        if (i >= b.tec.size())
            b.tec.resize(i + 1);
        tecdefs_struct& t = b.tec[i];
        t.name = ReadString(r);
        t.elevation = ReadInt16(r);
        t.moveType = ReadInt16(r);
        t.atkMod = ReadInt16(r);
        t.losBlkPts = ReadInt16(r);
        t.moraleMod = ReadInt16(r);
        // Elevation above 4 is cut to 4. A line-of-sight block that is negative or not a multiple
        // of 5 becomes 0: 15 stays, 12 becomes 0.
        if (t.elevation > 4)
            t.elevation = 4;
        if (t.losBlkPts < 0 || t.losBlkPts % 5 != 0)
            t.losBlkPts = 0;
    }

    // At most six groups are kept; the records of any more are read past so
    // that the values after them come from the right place.
    const int groupCount = ReadInt16(r);
    if (r.ranShort() || !InRange(groupCount, 0, kMaxGroupRecords))
        return false;
    b.btlGroups.clear();
    for (int i = 0; i < groupCount && !r.ranShort(); ++i) {
        btlgroups_struct g = ReadGroup(r);
        if (i < kMaxBattleGroups)
            b.btlGroups.push_back(std::move(g));
    }
    // Files before version 101 hold no capture percentages, so both sides then take 50.
    if (version >= 101) {
        ReadPerSide(r, b.capturesPercent);
    } else {
        b.capturesPercent[1] = 50;
        b.capturesPercent[2] = 50;
    }
    if (r.ranShort())
        return false;
    // Only now are the tables complete. The repair runs before the consistency check so that stray
    // group and victory references are mended rather than failing the check.
    RepairUnreadValues(b);
    if (!Consistent(b))
        return false;

    // The display copies of the map size are set only after the battle has passed every check.
    b.display.mapRows = b.mapRows;
    b.display.mapCols = b.mapCols;
    b.display.cellCount = b.cellCount;
    for (unit_struct& u : b.units) {
        u.losses = 0;
        u.outOfCommand = 0;
        // A battle saved during a game keeps the units that had left play
        // off the map; they stay out of play rather than coming back to
        // life without a cell.
        u.status = u.hex == -1 ? OutOfPlay : Ready;
    }
    // Every unit in play stands in the cell that names it.
    if (!UnitsAndCellsAgree(b))
        return false;
    // The captures needed that were read from the file are replaced by values computed from the
    // battle and its file version.
    for (int side : {1, 2})
        b.capturesNeeded[side] = CapturesNeeded(b, side, version, -1);
    if (versionOut)
        *versionOut = version;
    return true;
}

void TakeBattleFields(BattleState& to, BattleState&& from)
{
    // Only the members assigned here change. The host, dice, directories and any other member not
    // named keep the values `to` already had.
    to.battleRevision = from.battleRevision;
    to.battleName = std::move(from.battleName);
    to.battleIcon = std::move(from.battleIcon);
    to.maxTurns = from.maxTurns;
    to.upperMapSide = from.upperMapSide;
    to.advanceSide = from.advanceSide;
    to.sideAction = from.sideAction;
    to.sideCommand = from.sideCommand;
    to.sideSupply = from.sideSupply;
    to.sideCanResupply = from.sideCanResupply;
    to.sideCanReinforce = from.sideCanReinforce;
    to.initiativeSide = from.initiativeSide;
    to.weather = from.weather;
    // A battle read afresh is seen whole until a game chooses otherwise.
    to.visibility = from.visibility;
    to.sight = std::move(from.sight);
    to.armyBreakPoint = from.armyBreakPoint;
    to.capturesNeeded = from.capturesNeeded;
    to.capturesPercent = from.capturesPercent;
    to.sideName = std::move(from.sideName);
    to.history = std::move(from.history);
    to.units = std::move(from.units);
    to.bases = std::move(from.bases);
    to.vpts = std::move(from.vpts);
    to.terrainSetName = std::move(from.terrainSetName);
    to.unitSetName = std::move(from.unitSetName);
    to.mapCols = from.mapCols;
    to.mapRows = from.mapRows;
    to.cellCount = from.cellCount;
    to.display.mapCols = from.display.mapCols;
    to.display.mapRows = from.display.mapRows;
    to.display.cellCount = from.display.cellCount;
    to.cells = std::move(from.cells);
    to.mapTexts = std::move(from.mapTexts);
    to.aiStyle = from.aiStyle;
    to.mapImageName = std::move(from.mapImageName);
    to.tec = std::move(from.tec);
    to.btlGroups = std::move(from.btlGroups);
}

std::string QuotedName(const std::string& path)
{
    std::string out = "\"";
    // Only the file-name part is quoted. Bytes below 0x20 and 0x7F become '?', so a name holding a
    // tab shows as "a?b.btl", while bytes from 0x80 pass through unchanged.
    for (unsigned char c : FileNamePart(path))
        out.push_back(c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c));
    return out + "\"";
}

std::string BattleBytesProblem(const Bytes& bytes)
{
    // The empty case is told apart first because it gets its own message.
    if (bytes.empty())
        return "it is empty";
    // Decodes into a throwaway state with no terrain set loaded, only to learn whether the bytes
    // decode at all.
    BattleState s;
    if (!DecodeBattle(bytes, s))
        return "it is not a battle file, or it is damaged";
    return std::string();
}

std::string BattleFileProblem(const std::string& path)
{
    Bytes bytes;
    // A read that fails on an existing file is reported as unreadable; otherwise the file is
    // reported as missing.
    if (!ReadFileBytes(path, bytes))
        return FileExists(path) ? kUnreadable : "there is no such file";
    return BattleBytesProblem(bytes);
}

bool ReadBattleFile(BattleState& b)
{
    // Everything is read into a scratch state and taken over only when the
    // whole file was good, so a failed read changes nothing.
    BattleState s;
    // The scratch state borrows the host, dice and directories, and copies the terrain set name
    // and table, so ReadTec can load the set's effects before the battle's own entries go over
    // them.
    s.host = b.host.get();
    s.dice = &*b.dice;
    s.baseDir = b.baseDir;
    s.userDir = b.userDir;
    s.terrainSetName = b.terrainSetName;
    s.tec = b.tec;
    ReadTec(s); // the set's effects first; the battle's own entries go over them

    auto failed = [&](const std::string& why) {
        b.host->ShowMessage("Corvane Battles: Could not open battle file " + QuotedName(b.battlePath) + ": " + why + ".",
                            "Corvane Battles", MsgKind::Info);
    };
    Bytes bytes;
    if (!ReadFileBytes(b.battlePath, bytes)) {
        failed(FileExists(b.battlePath) ? kUnreadable : "there is no such file");
        return false;
    }
    bool ok;
    {
        CursorGuard cursor(b.host);
        ok = DecodeBattle(bytes, s);
    }
    if (!ok) {
        // The bytes are decoded a second time through BattleBytesProblem only to choose the
        // message.
        failed(BattleBytesProblem(bytes));
        return false;
    }
    TakeBattleFields(b, std::move(s));
    return true;
}

bool WriteBattleFile(BattleState& b)
{
    // The guard keeps the busy cursor up through encoding and writing, and clears it on both
    // returns.
    CursorGuard cursor(b.host);
    const int oldRevision = b.battleRevision;
    // The revision is raised before encoding so the file holds the new number. On failure the old
    // one is put back, so the battle still matches the last file written.
    ++b.battleRevision;
    if (!WriteFileAtomically(b.battlePath, EncodeBattle(b))) {
        b.battleRevision = oldRevision;
        b.host->ShowMessage(kWriteFailed, "Corvane Battles", MsgKind::Info);
        return false;
    }
    // The file now holds the units in table order.
    for (int i = 0; i < b.units.size(); ++i)
        b.units[i].fileIndex = i;
    return true;
}

} // namespace cb
