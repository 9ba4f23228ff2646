/*
 * Implements the terrain tool on a BattleState's cells. Each cell's terrain has a primary layer 0
 * and a secondary stack on layers 1..6, where -1 marks an empty layer. Symbols form families by
 * the first four characters of their names. symbolFamily lists a family in sortedTerrainSymbols
 * order, and FamilyDraw picks members with the battle's windowDice. The placing operations write
 * the chosen symbol back into TerrainTool::curTerrainSymbol, so each draw starts from the symbol
 * placed just before. FillTerrain marks a region by comparing family-based keys, fills it, and can
 * undo the fill through its keep callback. CopyTecToFamily copies one symbol's entry in b.tec to
 * its family.
 */
#include "editor/terrain_placement.h"

#include "game/dice.h"

#include <algorithm>
#include <unordered_map>

namespace cb {

namespace {

// Does no range check of its own; every caller tests ValidSymbol first.
const std::string& SymName(const BattleState& b, int s) { return b.terrainSet.symbols[s].name; }
bool ValidSymbol(const BattleState& b, int s) { return s >= 0 && s < b.terrainSet.symCount(); }
// A name shorter than four characters gives a shorter code, and that code prefix-matches only
// names that begin with it.
std::string FamilyCode(const BattleState& b, int s) { return SymName(b, s).substr(0, 4); }

// The family key of every terrain symbol at once, for the map-wide searches.
std::vector<int> AllFamilyKeys(const BattleState& b)
{
    // emplace never overwrites, so the first member in name order becomes the key. This matches
    // familyKey, which takes the front of symbolFamily.
    std::unordered_map<std::string, int> first;
    for (int s : b.sortedTerrainSymbols)
        if (ValidSymbol(b, s))
            first.emplace(FamilyCode(b, s), s);
    std::vector<int> keys(static_cast<std::size_t>(b.terrainSet.symCount()), -1);
    for (int s = 0; s < b.terrainSet.symCount(); ++s) {
        auto it = first.find(FamilyCode(b, s));
        // A symbol whose code matches no valid entry of sortedTerrainSymbols gets -1.
        keys[static_cast<std::size_t>(s)] = it == first.end() ? -1 : it->second;
    }
    return keys;
}

// RandomFamilyMember with the family looked up once for a run of draws.
class FamilyDraw {
public:
    explicit FamilyDraw(BattleState& b) : b_(b) {}
    int Next(int s)
    {
        // The cached family is reused while s belongs to it. An invalid s always triggers a fresh
        // lookup, which returns an empty family.
        if (!ValidSymbol(b_, s) || std::find(family_.begin(), family_.end(), s) == family_.end())
            family_ = symbolFamily(b_, s);
        const int n = static_cast<int>(family_.size());
        if (n == 0)
            return 0;
        if (n == 1)
            return family_[0];
        // Draws over n - 1 members, as the header describes. A family of 3 gives index 0 or 1.
        return family_[static_cast<std::size_t>(b_.windowDice.Random(n - 1))];
    }

private:
    BattleState& b_;
    IntList family_;
};

bool OnBorder(const BattleState& b, int cell)
{
    // With no columns, every cell counts as a border cell and is left alone by the map-wide
    // commands.
    if (b.mapCols < 1)
        return true;
    const int row = cell / b.mapCols, col = cell % b.mapCols;
    return row == 0 || col == 0 || row == b.mapRows - 1 || col == b.mapCols - 1;
}

bool HasSecondary(const hextype_struct& c)
{
    for (int k = 1; k <= 6; ++k)
        if (c.terrain[static_cast<std::size_t>(k)] != -1)
            return true;
    return false;
}

// Layer k of the cell := s, unless duplicates are refused and the cell holds s.
void PutSymbol(hextype_struct& c, const TerrainTool& t, int k, int s)
{
    // The search covers layer 0 as well. The refusal applies only while the window is shown and
    // duplicates are not allowed.
    const bool held = std::find(c.terrain.begin(), c.terrain.end(), s) != c.terrain.end();
    if (t.windowShown && !t.allowDuplicates && held)
        return;
    c.terrain[static_cast<std::size_t>(k)] = s;
}

int FirstEmptyOrTop(const hextype_struct& c)
{
    for (int k = 1; k <= 6; ++k)
        if (c.terrain[static_cast<std::size_t>(k)] == -1)
            return k;
    // On a full stack, the top layer 6 is overwritten.
    return 6;
}

} // namespace

std::string SymbolCategory(const BattleState& b, int s)
{
    return ValidSymbol(b, s) ? SymName(b, s).substr(0, 2) : std::string();
}
bool IsPrimarySymbol(const BattleState& b, int s) { return SymbolCategory(b, s) == "01"; }
bool IsSpecializedSymbol(const BattleState& b, int s) { return SymbolCategory(b, s) == "08"; }

std::string SymbolDisplayText(const BattleState& b, int s)
{
    // The name needs at least 8 characters; substr(7) starts at the 8th.
    if (!ValidSymbol(b, s) || SymName(b, s).size() < 8)
        return {};
    return SymName(b, s).substr(7);
}

std::string SymbolVariant(const BattleState& b, int s)
{
    if (!ValidSymbol(b, s) || SymName(b, s).size() < 4)
        return {};
    // A name of exactly 4 characters gives "", and a name of 5 gives a single character.
    return SymName(b, s).substr(4, 2);
}

IntList symbolFamily(const BattleState& b, int s)
{
    IntList f;
    if (!ValidSymbol(b, s))
        return f;
    const std::string code = FamilyCode(b, s);
    for (int m : b.sortedTerrainSymbols)
        if (ValidSymbol(b, m) && SymName(b, m).compare(0, 4, code) == 0)
            f.push_back(m);
    return f;
}

int familyKey(const BattleState& b, int s)
{
    const IntList f = symbolFamily(b, s);
    return f.empty() ? -1 : f.front();
}

// A fresh FamilyDraw is made for each call, so nothing is cached between calls.
int RandomFamilyMember(BattleState& b, int s) { return FamilyDraw(b).Next(s); }

void PlacePrimaryTerrain(BattleState& b, TerrainTool& t, int cell)
{
    if (!ValidCell(b, cell))
        return;
    // The next click draws from the family of the symbol placed now.
    t.curTerrainSymbol = RandomFamilyMember(b, t.curTerrainSymbol);
    b.cells[cell].terrain[0] = t.curTerrainSymbol;
}

void PlaceSecondaryTerrain(BattleState& b, TerrainTool& t, int cell)
{
    if (!ValidCell(b, cell))
        return;
    // A mode of 0 or less is set to kPlaceSelected, and that change stays in t.
    if (t.placeMode <= 0)
        t.placeMode = kPlaceSelected;
    const int cur = t.curTerrainSymbol;
    if (!ValidSymbol(b, cur))
        return;
    hextype_struct& c = b.cells[cell];
    const IntList f = symbolFamily(b, cur);
    if (IsSpecializedSymbol(b, cur)) {
        // A cell keeps at most one specialized symbol.
        for (int k = 1; k <= 6; ++k)
            if (IsSpecializedSymbol(b, c.terrain[static_cast<std::size_t>(k)])) {
                // A new specialized symbol takes the layer of the first specialized symbol already
                // there, subject to PutSymbol's duplicate rule. Without such a layer, placement
                // goes on by mode.
                PutSymbol(c, t, k, cur);
                return;
            }
    }
    if (t.placeMode == kPlaceSelected) {
        PutSymbol(c, t, FirstEmptyOrTop(c), cur);
        return;
    }
    // kPlaceFill and unknown modes place nothing here.
    if (f.empty() || (t.placeMode != kPlaceCycle && t.placeMode != kPlaceRandom))
        return;
    // The layer that holds a member of the family, or a free one.
    int layer = -1, pos = -1;
    // Only the lowest layer holding a member of the family is considered.
    for (int k = 1; k <= 6 && layer < 0; ++k) {
        auto it = std::find(f.begin(), f.end(), c.terrain[static_cast<std::size_t>(k)]);
        if (it != f.end()) {
            layer = k;
            pos = static_cast<int>(it - f.begin());
        }
    }
    if (layer < 0)
        layer = FirstEmptyOrTop(c);
    const int n = static_cast<int>(f.size());
    int next;
    if (t.placeMode == kPlaceCycle)
        next = pos + 1 >= n ? 0 : pos + 1;
    else
        next = b.windowDice.Random(n);
    PutSymbol(c, t, layer, f[static_cast<std::size_t>(next)]);
}

void DeleteTopTerrain(BattleState& b, int cell)
{
    if (!ValidCell(b, cell))
        return;
    auto& layers = b.cells[cell].terrain;
    // Only the highest occupied layer is cleared. Gaps lower in the stack stay as they are.
    for (int k = 6; k >= 1; --k)
        if (layers[static_cast<std::size_t>(k)] != -1) {
            layers[static_cast<std::size_t>(k)] = -1;
            return;
        }
}

void PushTerrain(BattleState& b, int cell)
{
    if (!ValidCell(b, cell))
        return;
    auto& layers = b.cells[cell].terrain;
    for (int k = 6; k >= 1; --k) {
        const int s = layers[static_cast<std::size_t>(k)];
        if (s == -1)
            continue;
        // Layers 1..k-1 each move up one place and the top symbol drops to layer 1. A stack of A,
        // B, C becomes C, A, B.
        for (int j = k; j >= 2; --j)
            layers[static_cast<std::size_t>(j)] = layers[static_cast<std::size_t>(j - 1)];
        layers[1] = s;
        return;
    }
}

void FillTerrain(BattleState& b, TerrainTool& t, int cell, int layer, const std::function<bool()>& keep)
{
    // Only layer 0 or 1 can be filled.
    if (!ValidCell(b, cell) || (layer != 0 && layer != 1) || b.mapCols < 1)
        return;
    const int n = b.cells.size();
    const std::vector<int> fk = AllFamilyKeys(b);
    auto keyOf = [&](int s) {
        const int k = s >= 0 && s < static_cast<int>(fk.size()) ? fk[static_cast<std::size_t>(s)] : -1;
        // Empty layers and symbols without a family all map to key 0, so they compare alike.
        return k < 0 ? 0 : k;
    };
    // Each cell's old value on the filled layer, kept so the fill can be undone.
    std::vector<int> saved(static_cast<std::size_t>(n));
    std::vector<long long> key(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const auto& layers = b.cells[i].terrain;
        saved[static_cast<std::size_t>(i)] = layers[static_cast<std::size_t>(layer)];
        // The key is the primary's family key, plus for layer 1 the family keys of every occupied
        // secondary layer. A primary key of 12 with secondaries of keys 40 and 7 gives 59. A long
        // long holds a sum of up to seven int keys.
        long long k = keyOf(layers[0]);
        if (layer == 1)
            for (int j = 1; j <= 6; ++j)
                if (layers[static_cast<std::size_t>(j)] != -1)
                    k += keyOf(layers[static_cast<std::size_t>(j)]);
        key[static_cast<std::size_t>(i)] = k;
    }
    // The region: storage-grid neighbours (left, right, up, down) with the same key.
    std::vector<char> in(static_cast<std::size_t>(n), 0);
    std::vector<int> todo{cell};
    in[static_cast<std::size_t>(cell)] = 1;
    const long long want = key[static_cast<std::size_t>(cell)];
    const int cols = b.mapCols;
    while (!todo.empty()) {
        const int c = todo.back();
        todo.pop_back();
        const int row = c / cols, col = c % cols;
        // The column tests stop the left and right steps from wrapping onto the next row. The
        // downward step is bounded by the cell count.
        const int next[4] = {col > 0 ? c - 1 : -1, col < cols - 1 ? c + 1 : -1, row > 0 ? c - cols : -1,
                             c + cols < n ? c + cols : -1};
        for (int m : next)
            if (m >= 0 && m < n && !in[std::size_t(m)] && key[std::size_t(m)] == want) {
                in[std::size_t(m)] = 1;
                todo.push_back(m);
            }
    }
    FamilyDraw draw(b);
    for (int i = 0; i < n; ++i)
        if (in[static_cast<std::size_t>(i)]) {
            // Cells are filled in index order, each draw starting from the symbol drawn before.
            // The tool ends holding the last symbol drawn.
            t.curTerrainSymbol = draw.Next(t.curTerrainSymbol);
            b.cells[i].terrain[static_cast<std::size_t>(layer)] = t.curTerrainSymbol;
        }
    // The undo restores only the cell layers. t.curTerrainSymbol keeps the last symbol drawn.
    if (keep && !keep())
        for (int i = 0; i < n; ++i)
            b.cells[i].terrain[static_cast<std::size_t>(layer)] = saved[static_cast<std::size_t>(i)];
}

void PlaceRandomGrasses(BattleState& b)
{
    static constexpr int kNoGrass[] = {110, 61, 94, 89, 6};
    static constexpr int kGrass[] = {143, 152, 153, 154, 155};
    for (int i = 0; i < b.cells.size(); ++i) {
        hextype_struct& c = b.cells[i];
        // Border cells and cells with any secondary symbol keep their layers unchanged.
        if (OnBorder(b, i) || HasSecondary(c))
            continue;
        if (std::find(std::begin(kNoGrass), std::end(kNoGrass), c.terrain[0]) != std::end(kNoGrass))
            continue;
        // Only layer 1 is written. A passing roll puts a symbol from kGrass chosen by Random(5).
        if (b.windowDice.Random(100) > 50)
            c.terrain[1] = kGrass[b.windowDice.Random(5)];
    }
}

void RandomizePrimaryTerrain(BattleState& b)
{
    FamilyDraw draw(b);
    for (int i = 0; i < b.cells.size(); ++i)
        if (!OnBorder(b, i))
            b.cells[i].terrain[0] = draw.Next(b.cells[i].terrain[0]);
}

void CopyTecToFamily(BattleState& b, int s)
{
    if (!ValidSymbol(b, s))
        return;
    // Pads b.tec with placeholder entries named "?" with move type 0, so that index n - 1 exists.
    auto grow = [&b](int n) {
        while (b.tec.size() < n) {
            tecdefs_struct e;
            e.name = "?";
            e.moveType = 0;
            b.tec.push_back(e);
        }
    };
    grow(s + 1);
    // Copied by value, because the grow calls below use push_back and may reallocate b.tec.
    const tecdefs_struct from = b.tec[s];
    const std::string code = FamilyCode(b, s);
    // Scans every symbol, not only the sorted list, and includes s itself. Fields other than the
    // six below keep their values.
    for (int m = 0; m < b.terrainSet.symCount(); ++m) {
        if (FamilyCode(b, m) != code)
            continue;
        grow(m + 1);
        tecdefs_struct& e = b.tec[m];
        e.name = from.name;
        e.atkMod = from.atkMod;
        e.losBlkPts = from.losBlkPts;
        e.moraleMod = from.moraleMod;
        e.moveType = from.moveType;
        e.elevation = from.elevation;
    }
}

} // namespace cb
