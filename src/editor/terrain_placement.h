#pragma once
// The Battle Builder's terrain tool: placing, stacking, deleting and filling
// terrain symbols on map cells, the map-wide random commands, and copying a
// symbol's terrain effects to its family.
//
// A terrain symbol's name starts with a code: characters 1-2 its category
// ("01" primary, "02" secondary, "03"/"04" linear, "07" transition, "08"
// specialized), 1-4 its family, 5-6 its variant ("01" the first), and from
// character 8 the text shown to the designer. Families are listed in name
// order (`sortedTerrainSymbols`).
//
// Random numbers come from the battle's dice.

#include "game/battle_state.h"

#include <functional>
#include <string>

namespace cb {

// Place modes of the terrain tool.
enum PlaceMode { kPlaceCycle = 1, kPlaceRandom = 2, kPlaceSelected = 3, kPlaceFill = 4 };

// The terrain tool's choices that the placing operations read.
struct TerrainTool {
    int placeMode = kPlaceCycle;
    int curTerrainSymbol = 0;    // the symbol placed next
    bool windowShown = false;    // duplicates are refused only while the window is shown
    bool allowDuplicates = false; // "Allow Duplicates in Loc"
};

// Category code of a terrain symbol ("01", "02", ...); "" when out of range.
std::string SymbolCategory(const BattleState& b, int s);
bool IsPrimarySymbol(const BattleState& b, int s);
bool IsSpecializedSymbol(const BattleState& b, int s);
// The text shown for a symbol: its name from the 8th character on.
std::string SymbolDisplayText(const BattleState& b, int s);
// The variant code ("01" the first of a family).
std::string SymbolVariant(const BattleState& b, int s);

// Members of s's family in name order (s included); empty for -1.
IntList symbolFamily(const BattleState& b, int s);
// First member of s's family; -1 for -1.
int familyKey(const BattleState& b, int s);
// A member of s's family: 0 for an empty family, the only member of one, else
// the member at (random mod (n - 1)) -- never the last in name order.
int RandomFamilyMember(BattleState& b, int s);

// Puts a member of the current symbol's family on layer 0.
void PlacePrimaryTerrain(BattleState& b, TerrainTool& t, int cell);
// Puts the current symbol (or a family member, by mode) on layers 1..6.
void PlaceSecondaryTerrain(BattleState& b, TerrainTool& t, int cell);
// Removes the top secondary symbol ("Delete Terrain", "Pop Terrain").
void DeleteTopTerrain(BattleState& b, int cell);
// Moves the top secondary symbol to layer 1, the others up by one ("Push Terrain").
void PushTerrain(BattleState& b, int cell);

// Fills layer 0 or 1 of the region of cells alike the clicked one, joined
// through left, right, upper and lower neighbours in the row/column grid,
// then asks `keep`; when it says no every cell's layer gets its old value
// back. `keep` may be empty (keep always).
void FillTerrain(BattleState& b, TerrainTool& t, int cell, int layer, const std::function<bool()>& keep);

// "Place Random Grasses" and "Randomize Primary Terrain" (border cells untouched).
void PlaceRandomGrasses(BattleState& b);
void RandomizePrimaryTerrain(BattleState& b);

// Gives every symbol of s's family the terrain effects of s (growing `tec`
// to cover s first).
void CopyTecToFamily(BattleState& b, int s);

} // namespace cb
