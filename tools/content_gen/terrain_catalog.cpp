/*
 * Builds the catalogue of kTerrainSymbolCount terrain symbols by filling a Builder. Markers go to
 * fixed indices. Families take any fixed indices listed for them, then the lowest index that is
 * neither used nor reserved. Every index still empty at the end becomes a "Free" placeholder. Each
 * name is a six-character code, a space and the display text: family "0103" variant 2 becomes
 * "010302 Hill". Order matters: the markers are placed before any FirstFree call, because
 * FirstFree would otherwise hand out their indices and the later Put would throw.
 */
#include "terrain_catalog.h"

#include <cstdio>
#include <stdexcept>

namespace cb::gen {

namespace {

// Terrain effects: elevation, move type, attack modifier, blocking points.
tecdefs_struct Tec(const std::string& text, int elevation, int move, int atk, int los, int morale = 0)
{
    // Only the first 20 characters of the text are kept. The other values go into the aggregate in
    // parameter order (elevation, move, atk, los, morale), so that must match the member order of
    // tecdefs_struct.
    return tecdefs_struct{text.substr(0, 20), elevation, move, atk, los, morale};
}

std::string Code(const char* catFamily, int variant)
{
    char buf[8];
    // The variant is written as two digits with a leading zero, so ("0102", 3) gives "010203".
    // Four family characters and two digits use seven of the eight bytes with the terminator, and
    // snprintf cuts off anything longer.
    std::snprintf(buf, sizeof buf, "%s%02d", catFamily, variant);
    return buf;
}

// set holds the definitions by index, used marks indices already placed, and reserved marks
// indices FirstFree must skip because a later call claims them by number.
struct Builder {
    std::vector<TerrainSymbolDef> set;
    std::vector<bool> used;
    std::vector<bool> reserved; // numbers the game gives a fixed role

    Builder() : set(kTerrainSymbolCount), used(kTerrainSymbolCount, false), reserved(kTerrainSymbolCount, false)
    {
        // Each of these 16 indices is claimed by number further down: the five Clear places, Pond,
        // Marsh, Village Green, Ploughed, Rocky Ground, the five Grass places and Entrenchment.
        // Reserving them stops families placed earlier from taking them through FirstFree.
        for (int i : {0, 4, 51, 67, 78, 110, 61, 94, 89, 6, 143, 152, 153, 154, 155, 32})
            reserved[i] = true;
    }

    void Put(int index, const std::string& code, const std::string& text, tecdefs_struct tec, TerrainArt art,
             int variant = 0, int dir = 0, int side = 0)
    {
        // An out-of-range index and a second placement on the same index both throw, so any clash
        // stops generation instead of overwriting a symbol. Reserved indices are not checked,
        // because an explicit Put is how they get filled.
        if (index < 0 || index >= kTerrainSymbolCount || used[index])
            throw std::logic_error("terrain symbol placed twice: " + std::to_string(index));
        used[index] = true;
        // For example "010101 Clear": the code and its space take seven characters, so the display
        // text starts at character 8.
        set[index] = TerrainSymbolDef{code + " " + text, tec, art, variant, dir, side};
    }
    int FirstFree() const
    {
        // Scans from 0 upwards, so families fill the gaps between markers and reserved places in
        // ascending order.
        for (int i = 0; i < kTerrainSymbolCount; ++i)
            if (!used[i] && !reserved[i])
                return i;
        throw std::logic_error("terrain set is full");
    }
    // Places a family: fixed indices first (when given), then free places.
    void Family(const char* catFamily, const std::string& text, tecdefs_struct tec, TerrainArt art, int count,
                std::vector<int> fixed = {})
    {
        for (int v = 1; v <= count; ++v) {
            // Fixed indices serve the first variants, and the rest go to free places. Marsh with
            // {61} and count 2 puts variant 1 at 61 and variant 2 at the first free index. The
            // stored variant is zero-based.
            const int index = v - 1 < static_cast<int>(fixed.size()) ? fixed[v - 1] : FirstFree();
            Put(index, Code(catFamily, v), text, tec, art, v - 1);
        }
    }
    // A family whose variants point different ways: each named for its way
    // (the last word of the name: "E-W", "S"), so that a mirror in the
    // Battle Builder finds the variant that points the mirrored way.
    void Pointing(const char* catFamily, const std::string& text, tecdefs_struct tec, TerrainArt art,
                  const std::vector<std::string>& ways)
    {
        // An empty way leaves the bare text; otherwise the way is appended, as in "Slope S". The
        // zero-based variant follows the order of `ways`, which is the order PaintCover's Slope
        // and Works cases switch on.
        for (int v = 1; v <= static_cast<int>(ways.size()); ++v)
            Put(FirstFree(), Code(catFamily, v), ways[v - 1].empty() ? text : text + " " + ways[v - 1], tec, art,
                v - 1);
    }
    // Linear symbols: one per hex direction.
    void Linear(const char* catFamily, const std::string& text, tecdefs_struct tec, TerrainArt art)
    {
        // Entry 0 only pads the table so that dirs[d] lines up with direction numbers 1 to 6.
        static const char* dirs[7] = {"", "NE", "E", "SE", "SW", "W", "NW"};
        // All six pieces keep variant 0 and differ only in dir, so Road yields "030101 Road NE"
        // through "030106 Road NW".
        for (int d = 1; d <= 6; ++d)
            Put(FirstFree(), Code(catFamily, d), text + " " + dirs[d], tec, art, 0, d);
    }
};

} // namespace

std::vector<TerrainSymbolDef> TerrainCatalog()
{
    Builder b;
    // Places a marker at its fixed index with all-zero effects, a zero-based variant and an
    // optional side; the calls below use 1 for Blue and 2 for Red.
    const auto M = [&](int index, const char* family, int variant, const std::string& text, TerrainArt art,
                       int side = 0) {
        b.Put(index, Code(family, variant), text, Tec(text, 0, 0, 0, 0), art, variant - 1, 0, side);
    };

    // ---- markers the game uses by number ----
    M(7, "9801", 1, "Grid", TerrainArt::GridOutline);
    M(17, "9802", 1, "Selected Cell", TerrainArt::SelectedCell);
    M(19, "9803", 1, "Reachable", TerrainArt::Reachable);
    M(24, "9804", 1, "Selected Unit", TerrainArt::SelectedUnit);
    M(34, "9805", 1, "Under Fire", TerrainArt::UnderFire);
    M(134, "9806", 1, "Melee Target", TerrainArt::CloseTarget);
    M(135, "9806", 2, "Fire+Melee Target", TerrainArt::FireAndCloseTarget);
    M(175, "9806", 3, "Fire Target", TerrainArt::FireTarget);
    M(29, "9807", 1, "Arrival Blue", TerrainArt::Arrival, 1);
    M(28, "9807", 2, "Arrival Red", TerrainArt::Arrival, 2);
    M(122, "9808", 1, "Stakes Blue", TerrainArt::Stakes, 1);
    M(123, "9808", 2, "Stakes Red", TerrainArt::Stakes, 2);
    M(20, "9809", 1, "Wreckage", TerrainArt::DebrisWagon);
    M(168, "9809", 2, "Lost Gun", TerrainArt::DebrisCannon);
    M(179, "9809", 3, "Fallen", TerrainArt::DebrisFallen);

    // ---- ground (01): the level of the cell ----
    b.Family("0101", "Clear", Tec("Clear", 1, 1, 0, 0), TerrainArt::Clear, 5, {0, 4, 51, 67, 78});
    b.Family("0102", "Pasture", Tec("Pasture", 1, 1, 0, 0), TerrainArt::Pasture, 3);
    b.Family("0103", "Hill", Tec("Hill", 2, 1, 0, 0), TerrainArt::Hill2, 3);
    b.Family("0104", "High Hill", Tec("High Hill", 3, 2, 0, 0), TerrainArt::Hill3, 3);
    b.Family("0105", "Rough", Tec("Rough", 1, 2, 0, 0), TerrainArt::Rough, 2);
    b.Family("0106", "Marsh", Tec("Marsh", 1, 3, -1, 0, -1), TerrainArt::Marsh, 2, {61});
    b.Family("0107", "Pond", Tec("Pond", 1, 0, 0, 0), TerrainArt::Water, 2, {6});
    b.Family("0108", "Village Green", Tec("Village Green", 1, 1, 0, 0), TerrainArt::TownGround, 1, {89});
    b.Family("0109", "Ploughed", Tec("Ploughed", 1, 2, 0, 0), TerrainArt::Ploughed, 2, {94});
    b.Family("0110", "Rocky Ground", Tec("Rocky Ground", 1, 2, 1, 0, 1), TerrainArt::Rocky, 1, {110});

    // ---- secondary (02): what stands on the ground ----
    b.Family("0201", "Light Woods", Tec("Light Woods", 4, 2, 1, 30, 1), TerrainArt::LightWoods, 4);
    b.Family("0202", "Heavy Woods", Tec("Heavy Woods", 4, 3, 1, 50, 1), TerrainArt::HeavyWoods, 3);
    b.Family("0203", "Grass", Tec("Grass", 0, 1, 0, 0), TerrainArt::Grass, 5, {143, 152, 153, 154, 155});
    b.Family("0204", "Orchard", Tec("Orchard", 2, 2, 1, 15), TerrainArt::Orchard, 2);
    b.Family("0205", "Corn Field", Tec("Corn Field", 1, 2, 0, 10), TerrainArt::Crops, 3);
    b.Family("0206", "Fields", Tec("Fields", 0, 1, 0, 0), TerrainArt::Fields, 3);
    b.Family("0207", "Farm", Tec("Farm", 3, 2, 2, 30, 1), TerrainArt::Farm, 3);
    b.Family("0208", "Town", Tec("Town", 3, 2, 2, 50, 2), TerrainArt::Town, 4);
    b.Family("0209", "Church", Tec("Church", 4, 2, 2, 50, 2), TerrainArt::Church, 2);
    b.Family("0210", "Stone Wall", Tec("Stone Wall", 1, 2, 1, 0, 1), TerrainArt::StoneWall, 3);
    b.Family("0211", "Rail Fence", Tec("Rail Fence", 1, 2, 1, 0), TerrainArt::RailFence, 3);
    b.Family("0212", "Brush", Tec("Brush", 1, 2, 0, 15), TerrainArt::Brush, 2);
    b.Family("0213", "Reeds", Tec("Reeds", 1, 3, -1, 10, -1), TerrainArt::Reeds, 2);
    b.Family("0214", "Boulders", Tec("Boulders", 1, 2, 1, 10, 1), TerrainArt::Rocks, 2);
    b.Family("0215", "Abatis", Tec("Abatis", 1, 3, 1, 10, 1), TerrainArt::Abatis, 1);
    b.Family("0216", "Mill", Tec("Mill", 3, 2, 2, 40, 1), TerrainArt::Mill, 1);
    b.Family("0217", "Camp", Tec("Camp", 1, 1, 0, 10), TerrainArt::Camp, 2);
    // Slopes fall towards the south, north, east or west; of the works the
    // redoubt faces every way, the breastwork, fleche and battery south.
    b.Pointing("0218", "Slope", Tec("Slope", 1, 2, 0, 0), TerrainArt::Slope, {"S", "N", "E", "W"});
    b.Pointing("0219", "Works", Tec("Works", 1, 2, 2, 20, 2), TerrainArt::Works,
               {"Redoubt", "Breastwork S", "Fleche S", "Battery S"});
    b.Family("0220", "Burying Ground", Tec("Burying Ground", 1, 1, 1, 0), TerrainArt::Cemetery, 1);
    b.Family("0221", "Scattered Trees", Tec("Scattered Trees", 3, 1, 0, 10), TerrainArt::ScatteredTrees, 3);

    // ---- linear (03) along the hex directions, relief on hexsides (04) ----
    b.Linear("0301", "Road", Tec("Road", 0, 1, 0, 0), TerrainArt::Road);
    b.Linear("0302", "Trail", Tec("Trail", 0, 1, 0, 0), TerrainArt::Trail);
    b.Linear("0303", "Stream", Tec("Stream", 0, 2, -1, 0), TerrainArt::Stream);
    b.Linear("0304", "River", Tec("River", 0, 0, -1, 0), TerrainArt::River);
    // Each relief family is placed piece by piece because its two pieces differ in dir: 1 for the
    // one named "1-6", 2 for "3-4".
    b.Put(b.FirstFree(), "040101", "Ridge 1-6", Tec("Ridge", 1, 1, 0, 25), TerrainArt::Ridge, 0, 1);
    b.Put(b.FirstFree(), "040102", "Ridge 3-4", Tec("Ridge", 1, 1, 0, 25), TerrainArt::Ridge, 0, 2);
    b.Put(b.FirstFree(), "040201", "Crest 1-6", Tec("Crest", 2, 1, 0, 50), TerrainArt::Crest, 0, 1);
    b.Put(b.FirstFree(), "040202", "Crest 3-4", Tec("Crest", 2, 1, 0, 50), TerrainArt::Crest, 0, 2);
    b.Put(b.FirstFree(), "040301", "Bank 1-6", Tec("Bank", 1, 1, 0, 15), TerrainArt::Bank, 0, 1);
    b.Put(b.FirstFree(), "040302", "Bank 3-4", Tec("Bank", 1, 1, 0, 15), TerrainArt::Bank, 0, 2);

    // ---- transitions (07): soft edges between kinds of ground ----
    b.Linear("0701", "Shore", Tec("Shore", 0, 1, 0, 0), TerrainArt::Shore);
    b.Linear("0702", "Woods Edge", Tec("Woods Edge", 0, 1, 0, 0), TerrainArt::WoodsFringe);

    // ---- specialised overlays (08): added to the ground under them ----
    b.Pointing("0801", "Bridge", Tec("Bridge", 0, 1, 0, 0), TerrainArt::Bridge, {"E-W", "NE-SW", "NW-SE"});
    b.Pointing("0802", "Ford", Tec("Ford", 0, 2, -1, 0, -1), TerrainArt::Ford, {"E-W", "NE-SW", "NW-SE"});
    // The entrenchment that "Fortify Position" digs: an overlay, so its
    // protection and its slower going are added to the ground it is dug in.
    b.Put(32, "080301", "Entrenchment", Tec("Entrenchment", 1, 1, 2, 10, 2), TerrainArt::Entrenchment);

    // ---- free places ----
    for (int i = 0; i < kTerrainSymbolCount; ++i)
        if (!b.used[i]) {
            // The index becomes four digits after "99", so 200 gives "990200", which fits the
            // eight-byte buffer.
            char code[8];
            std::snprintf(code, sizeof code, "99%04d", i);
            // Unfilled indices get "-" effects text, all-zero values and TerrainArt::Free;
            // variant, dir and side keep their zero defaults.
            b.set[i] = TerrainSymbolDef{std::string(code) + " Free", Tec("-", 0, 0, 0, 0), TerrainArt::Free};
        }
    // The vector index is the terrain symbol number.
    return b.set;
}

} // namespace cb::gen
