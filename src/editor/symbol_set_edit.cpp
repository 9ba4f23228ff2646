/*
 * Edits a SymbolSet together with its three zoom-level bitmaps. AddSymbol is where records are
 * appended: it lays out the new rectangles after LastPlaced, grows the bitmaps and paints the
 * rectangles. AddNewSymbol and CopySymbol build on it, and CopySymbol then copies pixels and
 * rebuilds symOrder. LoadWorkingImages and StoreWorkingImages form a pair: loading shows
 * transparent black as xColor and storing turns xColor back into black, so both need the same
 * xColor. The TEC helpers make the terrain effects table at least as long as the terrain set.
 */
#include "editor/symbol_set_edit.h"

#include "game/file_util.h"
#include "game/host.h"
#include "game/record_io.h"
#include "game/symbol_files.h"

#include <algorithm>
#include <numeric>

namespace cb
{

namespace
{

// The symbol new ones are placed after: the lowest row (greatest `top` at
// zoom level 2), and in it the rightmost (greatest `left`).
int LastPlaced(const SymbolSet& set)
{
    // Only zoom level 2 decides the order; an empty set gives -1, so the first symbol is placed at
    // (0, 0).
    int last = -1;
    for (int i = 0; i < set.symCount(); ++i) {
        const symDataType_struct& s = set.symbols[i];
        if (last < 0 || s.top[2] > set.symbols[last].top[2] ||
            (s.top[2] == set.symbols[last].top[2] && s.left[2] > set.symbols[last].left[2]))
            last = i;
    }
    return last;
}

SymbolSizes SizesOf(const symDataType_struct& s)
{
    SymbolSizes z;
    for (int i = 0; i < 3; ++i) {
        z.w[i] = s.width(i);
        z.h[i] = s.height(i);
    }
    return z;
}

bool Fits(const symDataType_struct& s, const RgbImage& bitmap, int z)
{
    // right and bottom are inclusive, so they must be below the bitmap's size.
    return s.width(z) > 0 && s.height(z) > 0 && s.left[z] >= 0 && s.top[z] >= 0 &&
           s.right[z] < bitmap.width && s.bottom[z] < bitmap.height;
}

void CopyPixels(SetBitmaps& bitmaps, const symDataType_struct& from, const symDataType_struct& to)
{
    // Cropping first gives a separate image, so the source and destination rectangles may overlap.
    for (int z = 0; z < 3; ++z)
        Blit(bitmaps[z], Crop(bitmaps[z], from.left[z], from.top[z], from.width(z), from.height(z)),
             to.left[z], to.top[z]);
}

// Selection sort by key: the smallest remaining key comes next, the earlier
// entry first among equals.
std::vector<int> SortedByKey(const std::vector<std::string>& keys)
{
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    // std::string compares bytes as unsigned, so upper case sorts before lower case, and bytes of
    // 0x80 and above sort after ASCII.
    std::stable_sort(order.begin(), order.end(), [&](int a, int c) { return keys[a] < keys[c]; });
    return order;
}

int MaxSymbols(int which)
{
    return which == 1 ? kMaxTerrainSymbols : kMaxUnitSymbols;
}

} // namespace

HexMasks BuildSetMasks(const SymbolSet& set, int which)
{
    HexMasks masks;
    // Every mask takes symbol 0's size at its level; symbols of other sizes are masked only where
    // they overlap that size.
    if (which != 1 || set.symCount() == 0 || (set.gridType != 1 && set.gridType != 2))
        return masks;
    for (int z = 0; z < 3; ++z) {
        const int w = set.symbols[0].width(z), h = set.symbols[0].height(z);
        // A level whose size is out of range keeps an empty mask and is not masked.
        if (w > 0 && h > 0 && w <= kMaxSymbolBitmapSide && h <= kMaxSymbolBitmapSide)
            masks[z] = BuildHexMask(set.gridType, w, h);
    }
    return masks;
}

bool HasMasks(const HexMasks& masks)
{
    return std::any_of(masks.begin(), masks.end(), [](const HexMask& m) { return !m.empty(); });
}

int AddSymbol(SymbolSet& set, SetBitmaps& bitmaps, const std::string& name, const SymbolSizes& sizes,
              Rgb xColor, const HexMasks& masks)
{
    const int n = set.symCount();
    // This cap is the unit maximum for both sets; AddNewSymbol and CopySymbol apply each set's own
    // limit first.
    if (n >= kMaxUnitSymbols)
        return -1;
    for (int z = 0; z < 3; ++z)
        if (sizes.w[z] <= 0 || sizes.h[z] <= 0 || sizes.w[z] > kMaxSymbolBitmapSide ||
            sizes.h[z] > kMaxSymbolBitmapSide)
            return -1;

    symDataType_struct d;
    d.name = name;
    const int last = LastPlaced(set);
    // Decided once, at the largest zoom level: a new row once the set is
    // large and the bitmap is not wide enough for one more symbol.
    const bool newRow =
        last >= 0 && n >= kSymbolsBeforeNewRow && bitmaps[2].width < sizes.w[2] + set.symbols[last].right[2];
    for (int z = 2; z >= 0; --z) {
        int left = 0, top = 0;
        if (last >= 0) {
            const symDataType_struct& l = set.symbols[last];
            if (!newRow) {
                left = l.right[z] + 1;
                top = l.top[z];
            } else {
                // The new row starts at left 0, below the tallest symbol sharing the last symbol's
                // top.
                int bottom = l.bottom[z];
                for (const symDataType_struct& s : set.symbols)
                    if (s.top[z] == l.top[z])
                        bottom = std::max(bottom, s.bottom[z]);
                top = bottom + 1;
            }
        }
        left = std::max(0, left);
        top = std::max(0, top);
        // Returning here changes nothing, because the record is pushed and the bitmaps are grown
        // only after all three levels fit.
        if (left + sizes.w[z] > kMaxSymbolBitmapSide || top + sizes.h[z] > kMaxSymbolBitmapSide)
            return -1;
        d.left[z] = left;
        d.top[z] = top;
        d.right[z] = left + sizes.w[z] - 1;
        d.bottom[z] = top + sizes.h[z] - 1;
    }
    for (int z = 0; z < 3; ++z) {
        GrowTo(bitmaps[z], d.right[z] + 1, d.bottom[z] + 1);
        FillRect(bitmaps[z], d.left[z], d.top[z], sizes.w[z], sizes.h[z], xColor);
        const HexMask& m = masks[z];
        // With an empty mask the loop bounds are 0 and the whole rectangle keeps xColor.
        for (int y = 0; y < std::min(m.height, sizes.h[z]); ++y)
            for (int x = 0; x < std::min(m.width, sizes.w[z]); ++x)
                if (!m.at(x, y))
                    bitmaps[z].set(d.left[z] + x, d.top[z] + y, kBlack);
    }
    set.symbols.push_back(std::move(d));
    // The new index goes at the end of the list order; CopySymbol rebuilds the order afterwards,
    // while AddNewSymbol leaves it there.
    set.symOrder.push_back(n);
    return n;
}

int AddNewSymbol(BattleState& b, int which, SetBitmaps& bitmaps, Rgb xColor, const HexMasks& masks)
{
    SymbolSet& set = SymbolSetOf(b, which);
    // Adding `which` symbols needs `which` slots: one terrain symbol, or two for a unit pair.
    if (set.symCount() + which > MaxSymbols(which))
        return -1;
    // The count before adding is also the new index; for example, a set of 12 gets "Map Sym 12".
    const std::string count = std::to_string(set.symCount());
    SymbolSizes sizes;
    if (which == 1) {
        for (int z = 0; z < 3; ++z) {
            sizes.w[z] = b.display.symCellW[z];
            sizes.h[z] = b.display.symCellH[z];
            // Without a map the cell size is that of the set's first symbol.
            if ((sizes.w[z] <= 0 || sizes.h[z] <= 0) && set.symCount() > 0) {
                sizes.w[z] = set.symbols[0].width(z);
                sizes.h[z] = set.symbols[0].height(z);
            }
        }
        return AddSymbol(set, bitmaps, "Map Sym " + count, sizes, xColor, masks);
    }
    // Keeps every pair on an even index followed by its partner.
    if (set.symCount() % 2 != 0)
        return -1; // a set whose last unit has no partner takes no new pairs
    sizes.w = sizes.h = kUnitSymbolSize;
    const int first = AddSymbol(set, bitmaps, "Unit Sym " + count, sizes, xColor, masks);
    if (first < 0)
        return -1;
    // The partner is not loaded for painting now, so it starts transparent
    // (as a saved empty symbol is) instead of keeping the painting colour.
    if (AddSymbol(set, bitmaps, ".", sizes, kBlack, masks) < 0) {
        // Undoes the first symbol's record and its symOrder entry; the bitmaps may stay enlarged.
        set.symbols.resize(first);
        set.symOrder.resize(set.symOrder.size() - 1);
        return -1;
    }
    return first;
}

bool SymbolNameFits(const std::string& name)
{
    return name.size() <= kMaxSymbolNameBytes && name.find('\0') == std::string::npos;
}

std::string CopyName(const std::string& name)
{
    const std::string tail = " (Cpy)";
    // Cuts at the first NUL (npos when there is none) and to 249 bytes, so a 300-byte name becomes
    // 249 + 6 = 255 bytes.
    return name.substr(0, std::min(name.find('\0'), kMaxSymbolNameBytes - tail.size())) + tail;
}

int CopySymbol(SymbolSet& set, int which, SetBitmaps& bitmaps, int s, Rgb xColor, const HexMasks& masks)
{
    const int n = set.symCount();
    // Partners cannot be copied; in the unit set the pairs must be complete and `s`'s partner must
    // exist.
    if (s < 0 || s >= n || IsPartnerSymbol(which, s) || (which == 2 && (n % 2 != 0 || s + 1 >= n)))
        return -1;
    const int parts = which == 2 ? 2 : 1;
    if (n + parts > MaxSymbols(which))
        return -1;
    // Checks every source rectangle before anything is added, so a failure here leaves the set and
    // the bitmaps unchanged.
    for (int i = s; i < s + parts; ++i)
        for (int z = 0; z < 3; ++z)
            if (!Fits(set.symbols[i], bitmaps[z], z))
                return -1;
    const SymbolSet before = set;
    int copy = -1;
    for (int i = s; i < s + parts; ++i) {
        // Copied by value because AddSymbol's push_back may reallocate `symbols` and invalidate a
        // reference.
        const symDataType_struct original = set.symbols[i];
        const int c = AddSymbol(set, bitmaps, i == s ? CopyName(original.name) : ".", SizesOf(original),
                                xColor, masks);
        if (c < 0) {
            set = before; // the bitmaps only grew; the set no longer points there
            return -1;
        }
        // Runs after AddSymbol grew the bitmaps and filled the new rectangle, then overwrites that
        // rectangle with the original's pixels.
        CopyPixels(bitmaps, original, set.symbols[c]);
        if (i == s)
            copy = c;
    }
    // The copy sits at the end of symOrder until this rebuild.
    if (which == 1)
        RebuildTerrainOrder(set);
    else
        RebuildUnitOrder(set);
    return copy;
}

namespace {

// Grows `tec` to the set's symbols and names its placeholders; true when
// anything changed.
bool CoverSymbols(const SymbolSet& set, Table<tecdefs_struct>& tec)
{
    bool changed = false;
    const int n = set.symCount();
    for (int s = 0; s < n; ++s) {
        // Only missing entries and placeholders are touched.
        if (s < tec.size() && !IsPlaceholderTec(tec[s]))
            continue;
        // Appending a missing entry counts as a change; a placeholder is replaced only when the
        // new entry has a name other than "?".
        const tecdefs_struct e = TecForNewSymbol(set, tec, s);
        if (s >= tec.size())
            tec.push_back(e);
        else if (e.name != "?")
            tec[s] = e;
        else
            continue;
        changed = true;
    }
    return changed;
}

} // namespace

void CoverNewSymbolsInTec(BattleState& b)
{
    Table<tecdefs_struct> file;
    const std::string path = TecPath(b);
    // The file is written only when it was read and something changed. It is read from TecPath and
    // written to TecWritePath, and a failed write only shows a message.
    if (ReadTecFrom(path, file) && CoverSymbols(b.terrainSet, file)) {
        if (!WriteTecTo(file, b.terrainSet, TecWritePath(b)))
            b.host->ShowMessage("Corvane Battles: Could not write TEC file.", "Corvane Battles",
                                MsgKind::Info);
    }
    // The table in memory is covered whatever happened to the file, and the sorted terrain list is
    // rebuilt from it.
    CoverSymbols(b.terrainSet, b.tec);
    BuildSortedTerrainSymbols(b);
}

void RebuildTerrainOrder(SymbolSet& set)
{
    std::vector<std::string> keys;
    for (const symDataType_struct& s : set.symbols)
        keys.push_back(s.name);
    set.symOrder.clear();
    for (int i : SortedByKey(keys))
        set.symOrder.push_back(i);
}

void RebuildUnitOrder(SymbolSet& set)
{
    // Partners sort after every unit, and units whose name begins with "!"
    // after all others.
    const int n = set.symCount();
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) {
        const std::string& name = set.symbols[i].name;
        // Odd indexes get the key "zzzz"; a name starting with "!" is prefixed, so "!Guard" sorts
        // as "zzz!Guard".
        keys.push_back(i % 2 ? "zzzz" : (name.rfind('!', 0) == 0 ? "zzz" + name : name));
    }
    set.symOrder.clear();
    for (int i : SortedByKey(keys)) {
        // Partners are skipped here because each one is emitted right after its even symbol,
        // keeping the pairs together.
        if (i % 2 != 0)
            continue;
        set.symOrder.push_back(i);
        if (i + 1 < n)
            set.symOrder.push_back(i + 1);
    }
    for (int i = 1; i < n; i += 2)
        set.symbols[i].name = ".";
}

WorkingImages LoadWorkingImages(const SymbolSet& set, const SetBitmaps& bitmaps, int s, Rgb xColor,
                                const HexMasks& masks)
{
    WorkingImages work;
    // An index out of range gives three empty images.
    if (s < 0 || s >= set.symCount())
        return work;
    const symDataType_struct& d = set.symbols[s];
    for (int z = 0; z < 3; ++z) {
        if (d.width(z) <= 0 || d.height(z) <= 0 || d.width(z) > kMaxSymbolBitmapSide ||
            d.height(z) > kMaxSymbolBitmapSide)
            continue;
        work[z] = Crop(bitmaps[z], d.left[z], d.top[z], d.width(z), d.height(z));
        // Transparent black is shown as xColor while painting; AndMask then forces the outside of
        // the hex back to black.
        ReplaceColor(work[z], kBlack, xColor);
        if (!masks[z].empty())
            AndMask(work[z], masks[z]);
    }
    return work;
}

void StoreWorkingImages(const SymbolSet& set, SetBitmaps& bitmaps, int s, const WorkingImages& work,
                        Rgb xColor)
{
    if (s < 0 || s >= set.symCount())
        return;
    const symDataType_struct& d = set.symbols[s];
    for (int z = 0; z < 3; ++z) {
        // An empty working image leaves that level's bitmap as it was.
        if (work[z].empty())
            continue;
        RgbImage out = work[z];
        // Every pixel of xColor becomes transparent again, including any painted with that colour
        // on purpose.
        ReplaceColor(out, xColor, kBlack);
        // Cropping to the symbol's size keeps a larger working image from spilling into
        // neighbouring rectangles, and pads a smaller one with black.
        Blit(bitmaps[z], Crop(out, 0, 0, d.width(z), d.height(z)), d.left[z], d.top[z]);
    }
}

DeleteRefusal DeleteSymbolRefusal(int which, const std::string& setName)
{
    // Terrain sets are always refused; a unit set is refused only when its file name without
    // extension, in upper case, is CVNSYM, and any other set gets empty text.
    if (which == 1)
        return {"Symbols cannot be removed from a Corvane Terrain Set", "Corvane Battles Terrain"};
    if (UpperCase(ChangeFileExtension(FileNamePart(setName), "")) == "CVNSYM")
        return {"Symbols cannot be removed from the Corvane Unit Symbol Set", "Corvane Battles Symbols"};
    return {};
}

} // namespace cb
