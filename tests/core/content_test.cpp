// The default content of the program folder: the symbol sets hold every
// symbol the game uses by number, in its role, with sensible terrain effects;
// pictures and sounds are where the game looks for them.

#include "game/battle_file.h"
#include "game/file_util.h"
#include "game/symbol_files.h"
#include "map/hexgrid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

using namespace cb;

namespace {

// CB_GAME_DIR is a preprocessor constant that names the game folder, and every path below is built
// from it.
const std::string kGame = CB_GAME_DIR;
const std::string kSets = kGame + "/symbol sets/";

// A 24-bit Windows bitmap, enough of it to read pixels.
struct Bmp {
    // The first three fields come from the file header. data holds the whole file, and offset is
    // where the pixel rows begin.
    int width = 0, height = 0, bits = 0;
    std::vector<unsigned char> data;
    std::size_t offset = 0;

    // Reads the whole file, then takes fixed little-endian header fields: the pixel offset at byte
    // 10, the width at 18, the height at 22 and the bit count at 28. Only 24-bit images with
    // positive sizes are accepted, and only if every padded row fits inside the bytes read, so
    // later Rgb calls within width and height stay inside data.
    bool Load(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        data.assign(std::istreambuf_iterator<char>(in), {});
        // A file shorter than the 54-byte header, or one without the BM signature, is rejected
        // before any field is read.
        if (data.size() < 54 || data[0] != 'B' || data[1] != 'M')
            return false;
        offset = U32(10);
        width = static_cast<int>(U32(18));
        height = static_cast<int>(U32(22));
        bits = data[28] | (data[29] << 8);
        return bits == 24 && width > 0 && height > 0 && offset + Stride() * height <= data.size();
    }
    // Each row is padded to a multiple of 4 bytes. For example, width 10 gives 30 bytes of pixels,
    // and (30 + 3) / 4 * 4 = 32.
    std::size_t Stride() const { return (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4; }
    // Rows are stored bottom-up; (0, 0) is the top left.
    std::uint32_t Rgb(int x, int y) const
    {
        // The y value is flipped because the file stores the bottom row first. For example, y = 0
        // maps to row height - 1, the last one in the file.
        const std::size_t at = offset + Stride() * (height - 1 - y) + static_cast<std::size_t>(x) * 3;
        // Pixels are stored as blue, green, red, and are put back together as 0xRRGGBB. The tests
        // treat 0, which is black, as transparent.
        return (data[at + 2] << 16) | (data[at + 1] << 8) | data[at];
    }
    std::uint32_t U32(std::size_t at) const
    {
        // The top byte is cast before the shift so that shifting by 24 is done on an unsigned
        // 32-bit value.
        return data[at] | (data[at + 1] << 8) | (data[at + 2] << 16) | (static_cast<std::uint32_t>(data[at + 3]) << 24);
    }
};

// The category is the first two characters of a symbol's name. For example, a name starting with
// "01" is ground and one starting with "99" is a free place.
std::string Category(const SymbolSet& set, int i) { return set.symbols[i].name.substr(0, 2); }

class DefaultContent : public ::testing::Test {
protected:
    // Tests skip instead of failing when the folder has no terrain set. Otherwise the terrain set
    // is read with kMaxTerrainSymbols as its cap, followed by the unit set and the terrain
    // effects, and any failed read ends the test.
    void SetUp() override
    {
        if (!FileExists(kSets + "cvnTer.hts"))
            GTEST_SKIP() << "no default content in " << kGame;
        ASSERT_TRUE(ReadSymbolControlFrom(kSets + "cvnTer.hts", terrain, kMaxTerrainSymbols));
        ASSERT_TRUE(ReadSymbolControlFrom(kSets + "cvnSym.hus", units));
        ASSERT_TRUE(ReadTecFrom(kSets + "cvnTer.tec", tec));
    }
    // Terrain effects are indexed by terrain symbol number, in parallel with terrain.symbols.
    const tecdefs_struct& Tec(int i) const { return tec[i]; }

    SymbolSet terrain, units;
    Table<tecdefs_struct> tec;
};

} // namespace

TEST_F(DefaultContent, TerrainSetHasHexRowsAndOneCellBox)
{
    EXPECT_EQ(terrain.gridType, 2);
    EXPECT_GE(terrain.symCount(), 180);
    EXPECT_LE(terrain.symCount(), 250);
    // Every terrain symbol must fill a square box of this size at zoom 0, 1 and 2.
    const int box[3] = {10, 35, 65};
    for (int i = 0; i < terrain.symCount(); ++i)
        for (int z = 0; z < 3; ++z) {
            EXPECT_EQ(terrain.symbols[i].width(z), box[z]) << "symbol " << i << " zoom " << z;
            EXPECT_EQ(terrain.symbols[i].height(z), box[z]) << "symbol " << i << " zoom " << z;
        }
}

TEST_F(DefaultContent, NumberedTerrainSymbolsHaveTheirRoles)
{
    struct Role {
        std::vector<int> symbols;
        const char* category;
    };
    // These are symbol numbers the game uses directly. Each must exist and carry the category of
    // its role.
    const Role roles[] = {
        {{0, 51, 67, 4, 78}, "01"},                                                  // ground of a new battle
        {{110, 61, 94, 89, 6}, "01"},                                                // ground that never gets grass
        {{143, 152, 153, 154, 155}, "02"},                                           // grass overlays
        {{7, 17, 19, 24, 34, 134, 135, 175, 29, 28, 122, 123, 20, 168, 179}, "98"}, // markers
        {{32}, "08"},                                                                // entrenchment overlay
    };
    for (const Role& r : roles)
        for (int i : r.symbols) {
            // ASSERT stops the test, so an index past the set is never used to read symbols or
            // names.
            ASSERT_LT(i, terrain.symCount());
            EXPECT_EQ(Category(terrain, i), r.category) << "symbol " << i << " " << terrain.symbols[i].name;
        }
    // New ground is level, open and passable; grass changes nothing under it.
    for (int i : {0, 51, 67, 4, 78})
        EXPECT_EQ(Tec(i).elevation, 1) << i;
    for (int i : {143, 152, 153, 154, 155}) {
        EXPECT_EQ(Tec(i).moveType, 1) << i;
        EXPECT_EQ(Tec(i).atkMod, 0) << i;
        EXPECT_EQ(Tec(i).losBlkPts, 0) << i;
    }
    // The entrenchment protects and is dug only where the attack modifier is 0.
    EXPECT_GT(Tec(32).atkMod, 0);
}

TEST_F(DefaultContent, TerrainVocabularyCoversTheGamesFeatures)
{
    // Returns true as soon as any terrain symbol's name and effects satisfy pred, and false if
    // none do.
    auto any = [&](auto pred) {
        for (int i = 0; i < terrain.symCount(); ++i)
            if (pred(terrain.symbols[i].name, Tec(i)))
                return true;
        return false;
    };
    // rfind with start position 0 can only match at the very beginning, so this is a prefix test.
    auto starts = [](const std::string& s, const char* p) { return s.rfind(p, 0) == 0; };
    EXPECT_TRUE(any([&](auto& n, auto& t) { return starts(n, "01") && t.elevation == 2; })) << "hill level 2";
    EXPECT_TRUE(any([&](auto& n, auto& t) { return starts(n, "01") && t.elevation == 3; })) << "hill level 3";
    EXPECT_TRUE(any([&](auto& n, auto&) { return starts(n, "0218"); })) << "slope";
    EXPECT_TRUE(any([&](auto& n, auto&) { return starts(n, "0219"); })) << "works";
    // Requires a category 04 symbol that blocks sight and whose name contains "1-6". The next line
    // asks the same for "3-4".
    EXPECT_TRUE(any([&](auto& n, auto& t) { return starts(n, "04") && n.find("1-6") != n.npos && t.losBlkPts > 0; }));
    EXPECT_TRUE(any([&](auto& n, auto& t) { return starts(n, "04") && n.find("3-4") != n.npos && t.losBlkPts > 0; }));
    EXPECT_TRUE(any([&](auto& n, auto&) { return starts(n, "07"); })) << "transition";
    EXPECT_TRUE(any([&](auto& n, auto&) { return starts(n, "99"); })) << "free place";
    // Woods slow movement, block sight and help the defender.
    EXPECT_TRUE(any([&](auto& n, auto& t) {
        return starts(n, "02") && n.find("Woods") != n.npos && t.moveType >= 2 && t.losBlkPts > 0 && t.atkMod > 0;
    }));
    // A river stops movement until a bridge or ford is laid over it.
    int river = -1, bridge = -1;
    // If several symbols match, the last river and the last bridge found are the ones checked.
    for (int i = 0; i < terrain.symCount(); ++i) {
        const auto& n = terrain.symbols[i].name;
        if (starts(n, "03") && n.find("River") != n.npos)
            river = i;
        if (starts(n, "08") && n.find("Bridge") != n.npos)
            bridge = i;
    }
    ASSERT_GE(river, 0);
    ASSERT_GE(bridge, 0);
    // The river alone must stop movement. Its move type added to the bridge's must fall between 1
    // and 4, so the bridge's own move type is at least 1.
    EXPECT_EQ(Tec(river).moveType, 0);
    EXPECT_GE(Tec(river).moveType + Tec(bridge).moveType, 1);
    EXPECT_LE(Tec(river).moveType + Tec(bridge).moveType, 4);
}

TEST_F(DefaultContent, EveryTerrainSymbolHasSensibleTerrainEffects)
{
    // There is exactly one effects entry per terrain symbol, so Tec(i) below never reads past the
    // table.
    ASSERT_EQ(tec.size(), terrain.symCount());
    for (int i = 0; i < terrain.symCount(); ++i) {
        const auto& name = terrain.symbols[i].name;
        const auto& t = Tec(i);
        SCOPED_TRACE(std::to_string(i) + " " + name);
        // Free places carry the placeholder name "-" and are exempt from every other check.
        if (Category(terrain, i) == "99") {
            EXPECT_EQ(t.name, "-");
            continue;
        }
        // Names: category, family and variant, then the display text.
        ASSERT_GT(name.size(), 7u);
        EXPECT_FALSE(t.name.empty());
        EXPECT_NE(t.name, "?");
        EXPECT_LE(t.name.size(), 20u);
        EXPECT_GE(t.elevation, -1);
        EXPECT_LE(t.elevation, 4);
        EXPECT_GE(t.moveType, 0);
        EXPECT_LE(t.moveType, 3);
        EXPECT_GE(t.atkMod, -3);
        EXPECT_LE(t.atkMod, 3);
        // Line-of-sight blocking comes in steps of 5, such as 0, 5 or 10.
        EXPECT_EQ(t.losBlkPts % 5, 0);
        EXPECT_GE(t.moraleMod, -8);
        EXPECT_LE(t.moraleMod, 8);
        // Ground is drawn only at levels 1 to 3.
        if (Category(terrain, i) == "01") {
            EXPECT_GE(t.elevation, 1);
            EXPECT_LE(t.elevation, 3);
        }
    }
}

TEST_F(DefaultContent, SymbolPicturesAreTransparentOutsideTheHex)
{
    // There is one terrain picture per zoom, named -t1 to -t3. Each symbol's rectangle is checked
    // inside the picture for its zoom.
    for (int z = 0; z < 3; ++z) {
        Bmp bmp;
        ASSERT_TRUE(bmp.Load(kSets + "cvnTer-t" + std::to_string(z + 1) + ".bmp")) << z;
        for (int i = 0; i < terrain.symCount(); ++i) {
            const auto& s = terrain.symbols[i];
            // The symbol's rectangle must lie within the bitmap, because Rgb itself does no bounds
            // checking.
            ASSERT_LT(s.right[z], bmp.width);
            ASSERT_LT(s.bottom[z], bmp.height);
            // All four corners of each symbol's box must be black (0), which is what counts as
            // transparent here.
            for (auto [x, y] : {std::pair{s.left[z], s.top[z]}, {s.right[z], s.top[z]}, {s.left[z], s.bottom[z]},
                                {s.right[z], s.bottom[z]}})
                EXPECT_EQ(bmp.Rgb(x, y), 0u) << "corner of symbol " << i << " zoom " << z;
            // Ground covers its cell: the middle is never transparent.
            if (Category(terrain, i) == "01") {
                EXPECT_NE(bmp.Rgb((s.left[z] + s.right[z]) / 2, (s.top[z] + s.bottom[z]) / 2), 0u) << i;
            }
        }
    }
}

TEST_F(DefaultContent, UnitSetComesInFacingPairs)
{
    // Symbols come in pairs: each even index carries a name, and the odd one after it is named
    // ".". Symbol 14 must be the generic one.
    ASSERT_EQ(units.symCount() % 2, 0);
    ASSERT_GT(units.symCount(), 14);
    EXPECT_NE(units.symbols[14].name.find("Generic"), std::string::npos);
    // Unit boxes are smaller than terrain boxes at zoom 0 and 2 (9 and 60 pixels against 10 and
    // 65). The top-left corner must be transparent and the centre must not.
    const int box[3] = {9, 35, 60};
    Bmp bmp[3];
    for (int z = 0; z < 3; ++z)
        ASSERT_TRUE(bmp[z].Load(kSets + "cvnSym-u" + std::to_string(z + 1) + ".bmp"));
    for (int i = 0; i < units.symCount(); ++i) {
        const auto& s = units.symbols[i];
        if (i % 2)
            EXPECT_EQ(s.name, ".") << i;
        else
            EXPECT_TRUE(!s.name.empty() && s.name != ".") << i;
        for (int z = 0; z < 3; ++z) {
            EXPECT_EQ(s.width(z), box[z]) << i;
            EXPECT_EQ(s.height(z), box[z]) << i;
            EXPECT_EQ(bmp[z].Rgb(s.left[z], s.top[z]), 0u) << i;
            EXPECT_NE(bmp[z].Rgb((s.left[z] + s.right[z]) / 2, (s.top[z] + s.bottom[z]) / 2), 0u) << i;
        }
    }
}

TEST_F(DefaultContent, PicturesAndSoundsAreWhereTheGameLooks)
{
    struct Picture {
        std::string path;
        int width, height; // 0: any size
    };
    const Picture pictures[] = {
        {"sys images/cmnd_grp_army.bmp", 100, 100}, {"sys images/cmnd_grp_cntr.bmp", 100, 100},
        {"sys images/cmnd_grp_flnkl.bmp", 100, 100}, {"sys images/cmnd_grp_flnkr.bmp", 100, 100},
        {"sys images/cmnd_grp_arty.bmp", 100, 100},  {"sys images/cmnd_grp_back.bmp", 100, 100},
        {"sys images/ca.bmp", 40, 40},               {"sys images/gb.bmp", 40, 40},
        {"sys images/dr.bmp", 40, 40},               {"sys images/xpal.bmp", 165, 88},
        {"sys images/gflag.bmp", 0, 0},              {"sys images/bflag.bmp", 0, 0},
        {"sys images/rflag.bmp", 0, 0},              {"sys images/xflag.bmp", 0, 0},
        {"sys images/cvParchment.bmp", 0, 0},        {"sys images/cvsplash.bmp", 0, 0},
        {"sys images/blank personality.bmp", 0, 0},  {"icons/join or die.bmp", 120, 120},
        {"icons/1776.bmp", 120, 120},                {"icons/battle.bmp", 120, 120},
        {"icons/groups/rebels.bmp", 0, 0},           {"icons/groups/redcoats.bmp", 0, 0},
    };
    // Every picture must load as a 24-bit bitmap. Only pictures with a given width also have their
    // size checked.
    for (const Picture& p : pictures) {
        Bmp bmp;
        ASSERT_TRUE(bmp.Load(kGame + "/" + p.path)) << p.path;
        if (p.width) {
            EXPECT_EQ(bmp.width, p.width) << p.path;
            EXPECT_EQ(bmp.height, p.height) << p.path;
        }
    }
    // Animation strips: square frames, so many a row, enough rows for the frames.
    struct Strip {
        const char* file;
        int perRow, frames;
    };
    // Each frame is a square whose side is the strip width divided by perRow. The height must be
    // that side times the number of rows needed. For example, blood has 9 frames at 3 per row, so
    // 3 rows; a 96-pixel width would give 32-pixel frames and a height of 96.
    for (const Strip& s : {Strip{"smoke.bmp", 8, 64}, {"explosion.bmp", 8, 36}, {"blood.bmp", 3, 9},
                           {"bflags.bmp", 6, 18}, {"rflags.bmp", 6, 18}}) {
        Bmp bmp;
        ASSERT_TRUE(bmp.Load(kGame + "/sys images/" + s.file)) << s.file;
        ASSERT_EQ(bmp.width % s.perRow, 0) << s.file;
        const int f = bmp.width / s.perRow;
        EXPECT_EQ(bmp.height, (s.frames + s.perRow - 1) / s.perRow * f) << s.file;
    }
    // Each sound must be a RIFF WAVE file. The test reads the format tag at byte 20, which must be
    // 1 for PCM, and the bits per sample at byte 34, which must be 16.
    for (const char* wav : {"cvt000", "cvt001", "cvt010", "cvt011", "cvt012", "cvt013", "cvt014", "cvt020", "cvt030",
                            "cvt050", "cvt055", "cvt060", "cvt065"}) {
        Bytes bytes;
        ASSERT_TRUE(ReadFileBytes(kGame + "/sounds/" + wav + ".wav", bytes)) << wav;
        // 44 bytes is the size of the canonical WAV header, so anything shorter cannot hold the
        // fields read below.
        ASSERT_GT(bytes.size(), 44u) << wav;
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF") << wav;
        EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ") << wav;
        EXPECT_EQ(bytes[20] | (bytes[21] << 8), 1) << wav << " is PCM";
        EXPECT_EQ(bytes[34] | (bytes[35] << 8), 16) << wav << " has 16-bit samples";
    }
    Bytes pdf;
    ASSERT_TRUE(ReadFileBytes(kGame + "/Corvane Battles Docs.pdf", pdf));
    // The manual's date is one a reader shows as written (not before 1970).
    const std::string text(pdf.begin(), pdf.end());
    // The PDF's creation date entry is located, and its year is read from the four characters
    // right after the 17-character text "/CreationDate (D:".
    const std::size_t at = text.find("/CreationDate (D:");
    ASSERT_NE(at, std::string::npos);
    const int year = std::stoi(text.substr(at + 17, 4));
    EXPECT_GE(year, 2000);
    EXPECT_LE(year, 2100);
}

// The battles that come with the game: a 16 x 9 map drawn with the default
// sets, both armies on passable ground, one unit per cell, pairs of symbols.
TEST_F(DefaultContent, BattlesUseTheDefaultSetsSoundly)
{
    // Each shipped scenario is decoded with the default symbol sets and terrain effects already
    // loaded into the state.
    for (const char* file : {"cowpens.btl", "drill field.btl"}) {
        SCOPED_TRACE(file);
        Bytes bytes;
        ASSERT_TRUE(ReadFileBytes(kGame + "/scenarios/" + file, bytes));
        BattleState b;
        b.terrainSet = terrain;
        b.unitSet = units;
        b.tec = tec;
        ASSERT_TRUE(DecodeBattle(bytes, b));
        EXPECT_EQ(b.mapRows, 9);
        EXPECT_EQ(b.mapCols, 16);
        EXPECT_EQ(b.terrainSetName, "cvnTer");
        EXPECT_EQ(b.unitSetName, "cvnSym");
        EXPECT_TRUE(FileExists(kGame + "/icons/" + b.battleIcon)) << b.battleIcon;
        EXPECT_FALSE(b.history[0].empty());
        // Every cell's ground layer must be a category 01 symbol. The other layers are checked
        // only against the top of the set.
        for (int i = 0; i < b.cells.size(); ++i) {
            const auto& c = b.cells[i];
            ASSERT_GE(c.terrain[0], 0) << "cell " << i;
            EXPECT_EQ(Category(terrain, c.terrain[0]), "01") << "cell " << i;
            for (int layer : c.terrain)
                EXPECT_LT(layer, terrain.symCount()) << "cell " << i;
        }
        int perSide[3] = {0, 0, 0};
        // Every unit must sit on a valid cell that names it back, on ground it can enter, and on
        // the even member of a symbol pair whose odd partner exists. Its battle group must belong
        // to the same side.
        for (int u = 0; u < b.units.size(); ++u) {
            const unit_struct& unit = b.units[u];
            SCOPED_TRACE(unit.name);
            ASSERT_TRUE(ValidCell(b, unit.hex));
            EXPECT_EQ(b.cells[unit.hex].unit, u);
            EXPECT_GT(CellMoveType(b, unit.hex), 0);
            EXPECT_EQ(unit.symbol % 2, 0);
            EXPECT_LT(unit.symbol + 1, units.symCount());
            EXPECT_TRUE(unit.side == 1 || unit.side == 2);
            EXPECT_EQ(b.btlGroups[unit.btlGroup].side, unit.side);
            ++perSide[unit.side];
        }
        EXPECT_GT(perSide[1], 0);
        EXPECT_GT(perSide[2], 0);
    }
}
