/*
 * Reads and writes a battle's symbol set control files (.hts for terrain, .hus for units) and its
 * terrain effects table (.tec), all kept in the symbol sets directory, and builds their names from
 * the set names. Encode and Decode work on bytes only; the To and From variants add the file; the
 * BattleState variants add the path, a busy cursor where shown, and a message on failure.
 * Throughout, `which` 1 means the terrain set and any other value the unit set. The tec table runs
 * parallel to the terrain symbols by index, so growing the set means growing the table through
 * TecForNewSymbol before lists sorted by name are rebuilt.
 */
#include "game/symbol_files.h"

#include "game/data_paths.h"
#include "game/file_util.h"
#include "game/host.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace cb {

namespace {

// Shows the busy cursor for as long as the guard lives; the destructor restores it on any way out
// of the scope. The host pointer must not be null.
struct CursorGuard {
    explicit CursorGuard(Host* h) : host(h) { host->BusyCursor(true); }
    ~CursorGuard() { host->BusyCursor(false); }
    Host* host;
};

const std::string& SetName(const BattleState& b, int which)
{
    return which == 1 ? b.terrainSetName : b.unitSetName;
}

SymbolSet& SetOf(BattleState& b, int which) { return which == 1 ? b.terrainSet : b.unitSet; }

// Symbol indices 0..n-1 sorted by name; equal names keep their index order.
void SortByName(std::vector<int>& order, const SymbolSet& set)
{
    // Stable sort, so two symbols with the same name keep their index order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int c) {
        return set.symbols[a].name < set.symbols[c].name;
    });
}

// Appends entries until the table holds n; it never shrinks. Each new entry is made for index
// tec.size(), so an entry appended earlier in the loop can already serve as a family model for a
// later one.
void GrowTec(BattleState& b, int n)
{
    while (b.tec.size() < n)
        b.tec.push_back(TecForNewSymbol(b.terrainSet, b.tec, b.tec.size()));
}

} // namespace

bool IsPlaceholderTec(const tecdefs_struct& e)
{
    // A placeholder is exactly name "?" with every value zero; a symbol with real values that
    // happen to be zero and a name of "-" is not one.
    return e == tecdefs_struct{"?", 0, 0, 0, 0, 0};
}

tecdefs_struct TecForNewSymbol(const SymbolSet& set, const Table<tecdefs_struct>& tec, int s)
{
    // An index outside the set gives an empty name and so the placeholder.
    const std::string& name = set.symbols.valid(s) ? set.symbols[s].name : std::string();
    // Until its name carries a category code and a display text the symbol
    // keeps the placeholder, so that naming it later gives it its values.
    const bool named = name.size() > 7 && std::all_of(name.begin(), name.begin() + 4, [](char c) {
                           return c >= '0' && c <= '9';
                       });
    if (!named)
        return tecdefs_struct{"?", 0, 0, 0, 0, 0};
    // The values: a family member's first, then the first of the same kind's.
    auto from = [&](std::size_t prefix) -> const tecdefs_struct* {
        // Finds the first other symbol whose name shares its first `prefix` characters and whose
        // entry is real: prefix 4 matches the same four-digit code, prefix 2 the same first two
        // digits.
        for (int m = 0; m < set.symCount() && m < tec.size(); ++m)
            if (m != s && set.symbols[m].name.compare(0, prefix, name, 0, prefix) == 0 &&
                !IsPlaceholderTec(tec[m]))
                return &tec[m];
        return nullptr;
    };
    // Used only when no other symbol matches; a name beginning "01" gets a different default value
    // here.
    tecdefs_struct e{"", name.rfind("01", 0) == 0 ? 1 : 0, 1, 0, 0, 0};
    if (const tecdefs_struct* f = from(4))
        e = *f;
    else if (const tecdefs_struct* k = from(2))
        e = *k;
    // The display text starts at position 7 and keeps at most 20 characters; for the name "0412
    // Woods" it is "Woods".
    e.name = name.substr(7, 20);
    return e;
}

// ---- paths ----

std::string SymbolControlName(const BattleState& b, int which)
{
    // A name that already ends in .HTS or .HUS, in any case, is kept; any other extension is
    // replaced, so "Valley.txt" becomes "Valley.hts".
    std::string name = FileNamePart(SetName(b, which));
    const std::string ext = which == 1 ? ".HTS" : ".HUS";
    if (UpperCase(FileExtension(name)) != ext)
        name = ChangeFileExtension(name, which == 1 ? ".hts" : ".hus");
    return name;
}

std::string SymbolBitmapName(const BattleState& b, int which, int zoom)
{
    const std::string stem = ChangeFileExtension(FileNamePart(SetName(b, which)), "");
    // The zoom is clamped to 0..2, so "Valley.hts" gives "Valley-t1.bmp" at zoom 0 and
    // "Valley-t3.bmp" at zoom 5.
    return stem + (which == 1 ? "-t" : "-u") + std::to_string(std::clamp(zoom, 0, 2) + 1) + ".bmp";
}

std::string TecName(const BattleState& b) { return ChangeFileExtension(FileNamePart(b.terrainSetName), ".tec"); }

std::string SymbolControlPath(const BattleState& b, int which)
{
    return ReadPath(b, kSymbolSetsDir, SymbolControlName(b, which));
}

std::string SymbolBitmapPath(const BattleState& b, int which, int zoom)
{
    return ReadPath(b, kSymbolSetsDir, SymbolBitmapName(b, which, zoom));
}

std::string TecPath(const BattleState& b) { return ReadPath(b, kSymbolSetsDir, TecName(b)); }

std::string SymbolControlWritePath(const BattleState& b, int which)
{
    return WritePath(b, kSymbolSetsDir, SymbolControlName(b, which));
}

std::string SymbolBitmapWritePath(const BattleState& b, int which, int zoom)
{
    return WritePath(b, kSymbolSetsDir, SymbolBitmapName(b, which, zoom));
}

std::string TecWritePath(const BattleState& b) { return WritePath(b, kSymbolSetsDir, TecName(b)); }

// ---- control files ----

Bytes EncodeSymbolControl(const SymbolSet& set)
{
    // Layout: version, grid type, symbol count, then per symbol its name and left, top, right and
    // bottom for each of the three zooms, then one order entry per symbol; all numbers are 16-bit.
    ByteWriter w;
    WriteInt16(w, kSymbolControlVersion);
    WriteInt16(w, set.gridType);
    WriteInt16(w, set.symbols.size());
    for (const symDataType_struct& s : set.symbols) {
        WriteString(w, s.name);
        for (int z = 0; z < 3; ++z)
            for (int v : {s.left[z], s.top[z], s.right[z], s.bottom[z]})
                WriteInt16(w, v);
    }
    // The order lists every symbol once; a short order is filled up in index order.
    for (int i = 0; i < set.symbols.size(); ++i)
        WriteInt16(w, i < set.symOrder.size() ? set.symOrder[i] : i);
    return std::move(w.bytes);
}

std::string SymbolSizeFault(const SymbolSet& set)
{
    // Reports the first symbol and zoom that is too wide or too high; the magnitude is tested
    // because an inverted rectangle gives a negative width or height. Returns "" when every symbol
    // fits.
    for (int i = 0; i < set.symbols.size(); ++i) {
        const symDataType_struct& d = set.symbols[i];
        for (int z = 0; z < 3; ++z) {
            const int w = d.width(z), h = d.height(z);
            if (std::abs(w) <= kMaxSymbolSide && std::abs(h) <= kMaxSymbolSide)
                continue;
            return "Symbol " + std::to_string(i) + " is " + std::to_string(w) + " x " + std::to_string(h) +
                   " pixels at zoom level " + std::to_string(z + 1) + "; no symbol may be wider or higher than " +
                   std::to_string(kMaxSymbolSide) + " pixels.";
        }
    }
    return std::string();
}

bool DecodeSymbolControl(const Bytes& bytes, SymbolSet& set, int maxSymbols, std::string* fault)
{
    ByteReader r(bytes);
    ReadInt16(r); // version, not checked
    // Everything is built in a local set, so `set` is changed only on success; `fault` is filled
    // only for a size fault.
    SymbolSet s;
    s.gridType = ReadInt16(r);
    const int n = ReadInt16(r);
    // A count of zero is accepted and yields an empty set.
    if (r.ranShort() || n < 0 || n > maxSymbols)
        return false;
    s.symbols.reserve(n);
    // The loop stops as soon as the data runs short; that case is rejected after the order has
    // been read.
    for (int i = 0; i < n && !r.ranShort(); ++i) {
        symDataType_struct d;
        d.name = ReadString(r);
        for (int z = 0; z < 3; ++z)
            for (int* f : {&d.left[z], &d.top[z], &d.right[z], &d.bottom[z]})
                *f = ReadInt16(r);
        s.symbols.push_back(std::move(d));
    }
    s.symOrder.resize(n);
    for (int i = 0; i < n && !r.ranShort(); ++i) {
        const int v = ReadInt16(r);
        if (v < 0 || v >= n)
            return false; // symbol lists show symbols through the order
        s.symOrder[i] = v;
    }
    if (r.ranShort())
        return false;
    // A rectangle no set can use would make every picture of it enormous.
    const std::string size = SymbolSizeFault(s);
    if (!size.empty()) {
        if (fault)
            *fault = size;
        return false;
    }
    set = std::move(s);
    return true;
}

bool WriteSymbolControlTo(const SymbolSet& set, const std::string& path)
{
    return WriteFileAtomically(path, EncodeSymbolControl(set));
}

bool ReadSymbolControlFrom(const std::string& path, SymbolSet& set, int maxSymbols, std::string* fault)
{
    Bytes bytes;
    return ReadFileBytes(path, bytes) && DecodeSymbolControl(bytes, set, maxSymbols, fault);
}

bool ReadSymbolControl(BattleState& b, int which)
{
    SymbolSet s;
    std::string fault;
    // A terrain set must also have a grid type of 1 to 3; that failure leaves `fault` empty, so
    // the message shows no reason.
    const bool ok = ReadSymbolControlFrom(SymbolControlPath(b, which), s,
                                          which == 1 ? kMaxTerrainSymbols : kMaxUnitSymbols, &fault) &&
                    (which != 1 || (s.gridType >= 1 && s.gridType <= 3));
    if (!ok) {
        b.host->ShowMessage(fault.empty() ? "Could not open symbol control file."
                                          : "Could not open symbol control file. " + fault,
                            "Warning", MsgKind::Warning);
        return false;
    }
    // The battle's set is replaced only when the read succeeded.
    SetOf(b, which) = std::move(s);
    return true;
}

bool WriteSymbolControl(BattleState& b, int which)
{
    if (!WriteSymbolControlTo(SetOf(b, which), SymbolControlWritePath(b, which))) {
        b.host->ShowMessage("Corvane Battles: Could not open symbol set control file for save.",
                            "Corvane Battles", MsgKind::Info);
        return false;
    }
    return true;
}

// ---- terrain effects ----

Bytes EncodeTec(Table<tecdefs_struct>& tec, const SymbolSet& terrainSet)
{
    ByteWriter w;
    WriteInt16(w, kTecVersion);
    WriteInt16(w, tec.size());
    for (int i = 0; i < tec.size(); ++i) {
        // The changes below stay in the table after the write, not only in the bytes. Entries
        // beyond the symbol set are written as they stand.
        tecdefs_struct& t = tec[i];
        // A free place in the symbol set has no terrain effects.
        if (i < terrainSet.symbols.size() && terrainSet.symbols[i].name.rfind("99", 0) == 0)
            t = tecdefs_struct{"-", 0, 0, 0, 0, 0};
        if (t.moveType > 8)
            t.moveType = 0;
        WriteString(w, t.name);
        for (int v : {t.elevation, t.moveType, t.atkMod, t.losBlkPts, t.moraleMod})
            WriteInt16(w, v);
    }
    return std::move(w.bytes);
}

bool DecodeTec(const Bytes& bytes, Table<tecdefs_struct>& tec)
{
    ByteReader r(bytes);
    const int version = ReadInt16(r);
    const int n = ReadInt16(r);
    if (r.ranShort() || n < 0 || n > kMaxTecEntries)
        return false;
    Table<tecdefs_struct> out;
    out.reserve(n);
    for (int i = 0; i < n && !r.ranShort(); ++i) {
        tecdefs_struct t;
        t.name = ReadString(r);
        t.elevation = ReadInt16(r);
        t.moveType = ReadInt16(r);
        t.atkMod = ReadInt16(r);
        t.losBlkPts = ReadInt16(r);
        // Files of version 299 and older hold no morale modifier; it reads as 0.
        t.moraleMod = version > 299 ? ReadInt16(r) : 0;
        // Elevation is capped at 4 from above only.
        if (t.elevation > 4)
            t.elevation = 4;
        // In newer files the line-of-sight blocking must be a non-negative multiple of 5: 15 is
        // kept, 12 becomes 0.
        if (version > 299 && (t.losBlkPts < 0 || t.losBlkPts % 5 != 0))
            t.losBlkPts = 0;
        out.push_back(std::move(t));
    }
    if (r.ranShort())
        return false;
    tec = std::move(out);
    return true;
}

bool WriteTecTo(Table<tecdefs_struct>& tec, const SymbolSet& terrainSet, const std::string& path)
{
    return WriteFileAtomically(path, EncodeTec(tec, terrainSet));
}

bool ReadTecFrom(const std::string& path, Table<tecdefs_struct>& tec)
{
    Bytes bytes;
    return ReadFileBytes(path, bytes) && DecodeTec(bytes, tec);
}

bool ReadTec(BattleState& b)
{
    // The cursor's scope closes before the message, so the busy cursor is gone while the warning
    // is shown.
    bool ok;
    {
        CursorGuard cursor(b.host);
        ok = ReadTecFrom(TecPath(b), b.tec);
    }
    if (!ok) {
        b.host->ShowMessage("Corvane Battles Error: Could not open " + FileNamePart(TecPath(b)), "Corvane Battles",
                            MsgKind::Info);
        return false;
    }
    return true;
}

bool WriteTec(BattleState& b)
{
    bool ok;
    {
        CursorGuard cursor(b.host);
        ok = WriteTecTo(b.tec, b.terrainSet, TecWritePath(b));
    }
    if (!ok) {
        b.host->ShowMessage("Corvane Battles: Could not write TEC file.", "Corvane Battles", MsgKind::Info);
        return false;
    }
    return true;
}

// ---- order and coverage ----

void BuildSortedTerrainSymbols(BattleState& b)
{
    // Fills sortedTerrainSymbols with the symbol indices in name order; the set's own symOrder is
    // left as it is.
    IntList order(static_cast<std::size_t>(b.terrainSet.symCount()));
    std::iota(order.begin(), order.end(), 0);
    SortByName(order, b.terrainSet);
    b.sortedTerrainSymbols = std::move(order);
}

void SortTerrainOrder(BattleState& b)
{
    // Unlike BuildSortedTerrainSymbols this rewrites the set's own order, and grows the tec table
    // first so every symbol has an entry.
    const int n = b.terrainSet.symCount();
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    GrowTec(b, n);
    SortByName(order, b.terrainSet);
    b.terrainSet.symOrder.resize(n);
    for (int i = 0; i < n; ++i)
        b.terrainSet.symOrder[i] = order[static_cast<std::size_t>(i)];
}

void EnsureTecCoversSymbols(BattleState& b)
{
    // The table is grown to the symbol count and the sorted list is rebuilt in any case.
    const int before = b.tec.size();
    GrowTec(b, b.terrainSet.symCount());
    BuildSortedTerrainSymbols(b);
    // Only a table that had to grow is stored; writing it unasked would put
    // the open battle's own terrain effects into the set's file.
    if (b.tec.size() != before)
        WriteTec(b);
}

bool LoadSymbolControls(BattleState& b)
{
    // The terrain file must exist before the set name is cut down to its file part.
    if (!FileExists(SymbolControlPath(b, 1))) {
        b.host->ShowMessage("Corvane Battles: Terrain Symbol Set Load Error", "Corvane Battles", MsgKind::Error);
        return false;
    }
    b.terrainSetName = FileNamePart(b.terrainSetName);
    if (!ReadSymbolControl(b, 1))
        return false;
    // Cell sizes are copied from terrain symbol 0 only when the set has any symbols.
    if (b.terrainSet.symCount() > 0) {
        const symDataType_struct& s0 = b.terrainSet.symbols[0];
        for (int z = 0; z < 3; ++z) {
            b.display.symCellW[z] = s0.width(z);
            b.display.symCellH[z] = s0.height(z);
        }
    }
    // The terrain set is already replaced at this point, so a missing or unreadable unit set
    // leaves the new terrain set with the old unit set.
    if (!FileExists(SymbolControlPath(b, 2))) {
        b.host->ShowMessage("Corvane Battles: Unit Symbol Set Load Error", "Corvane Battles", MsgKind::Error);
        return false;
    }
    b.unitSetName = FileNamePart(b.unitSetName);
    return ReadSymbolControl(b, 2);
}

} // namespace cb
