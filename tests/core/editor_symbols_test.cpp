// Symbol editor operations on sets: where new symbols go, copies of terrain
// symbols and unit pairs, the list order, hex masks, and saving a set with
// its bitmaps all together or not at all.

#include "editor/symbol_set_edit.h"
#include "editor/symbol_set_save.h"
#include "files_test_helpers.h"
#include "recording_host.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace cb::test
{
namespace
{

constexpr Rgb kGreen = 0x00FF00;

// A set of `n` square symbols of the given sizes laid out `perRow` to a row,
// with bitmaps exactly as large as the rows need.
void MakeGridSet(SymbolSet& set, SetBitmaps& bitmaps, int n, int perRow, std::array<int, 3> box,
                 int gridType = 2)
{
    set = SymbolSet{};
    set.gridType = gridType;
    for (int i = 0; i < n; ++i) {
        symDataType_struct s;
        s.name = "01 sym " + std::to_string(i);
        for (int z = 0; z < 3; ++z) {
            s.left[z] = (i % perRow) * box[z];
            s.top[z] = (i / perRow) * box[z];
            s.right[z] = s.left[z] + box[z] - 1;
            s.bottom[z] = s.top[z] + box[z] - 1;
        }
        set.symbols.push_back(s);
        set.symOrder.push_back(i);
    }
    const int rows = (n + perRow - 1) / perRow;
    for (int z = 0; z < 3; ++z) {
        bitmaps[z] = RgbImage(std::min(n, perRow) * box[z], rows * box[z]);
        for (int i = 0; i < n; ++i) // each symbol its own colour
            FillRect(bitmaps[z], set.symbols[i].left[z], set.symbols[i].top[z], box[z], box[z], 0x100000 + i);
    }
}

SymbolSizes Square(std::array<int, 3> box)
{
    return SymbolSizes{box, box};
}

TEST(SymbolPlacement, RowsOfFiftyThenNewRows)
{
    const std::array<int, 3> box{10, 35, 65};
    struct Case {
        int n, perRow;
        int wantLeft2, wantTop2, wantBitmapW2, wantBitmapH2;
    } cases[] = {
        {0, 16, 0, 0, 65, 65},             // the first symbol of an empty set
        {3, 16, 195, 0, 260, 65},          // a short set extends its row, the bitmap widens
        {49, 50, 49 * 65, 0, 3250, 65},    // the 50th still extends the first row
        {50, 50, 0, 65, 3250, 130},        // the 51st on a full-width bitmap starts a row
        {60, 16, 12 * 65, 195, 1040, 260}, // room left in the last row of a wide bitmap
        {64, 16, 0, 260, 1040, 325},       // the last row full: a new row below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("symbols " + std::to_string(c.n));
        SymbolSet set;
        SetBitmaps bm;
        MakeGridSet(set, bm, c.n, c.perRow, box);
        const int s = AddSymbol(set, bm, "Map Sym", Square(box), kGreen, {});
        ASSERT_EQ(s, c.n);
        const symDataType_struct& d = set.symbols[s];
        EXPECT_EQ(d.left[2], c.wantLeft2);
        EXPECT_EQ(d.top[2], c.wantTop2);
        EXPECT_EQ(bm[2].width, c.wantBitmapW2);
        EXPECT_EQ(bm[2].height, c.wantBitmapH2);
        // The smaller zoom levels follow the same decision.
        EXPECT_EQ(d.left[0], c.wantLeft2 / 65 * 10);
        EXPECT_EQ(d.top[1], c.wantTop2 / 65 * 35);
        for (int z = 0; z < 3; ++z) {
            EXPECT_EQ(d.width(z), box[z]);
            EXPECT_EQ(bm[z].rgb(d.right[z], d.bottom[z]), kGreen);
        }
        EXPECT_EQ(set.symOrder.back(), s);
        if (c.n > 0) { // the old picture stays where it was
            EXPECT_EQ(bm[2].rgb(0, 0), 0x100000u);
        }
    }
}

TEST(SymbolPlacement, NewTerrainSymbolIsAHexOfTheTransparentColour)
{
    BattleState b;
    SetBitmaps bm;
    MakeGridSet(b.terrainSet, bm, 4, 16, {10, 35, 65});
    b.display.symCellW = b.display.symCellH = {10, 35, 65};
    const HexMasks masks = BuildSetMasks(b.terrainSet, 1);
    ASSERT_TRUE(HasMasks(masks));
    const int s = AddNewSymbol(b, 1, bm, kGreen, masks);
    ASSERT_EQ(s, 4);
    EXPECT_EQ(b.terrainSet.symbols[s].name, "Map Sym 4");
    for (int z = 0; z < 3; ++z) {
        const symDataType_struct& d = b.terrainSet.symbols[s];
        const int w = d.width(z), h = d.height(z);
        EXPECT_EQ(bm[z].rgb(d.left[z] + w / 2, d.top[z] + h / 2), kGreen) << z;
        for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
            EXPECT_EQ(bm[z].rgb(d.left[z] + x, d.top[z] + y), kBlack) << z;
    }
    // Loaded for painting the hex shows green; stored back it is all black.
    WorkingImages work = LoadWorkingImages(b.terrainSet, bm, s, kGreen, masks);
    EXPECT_EQ(work[2].rgb(32, 32), kGreen);
    StoreWorkingImages(b.terrainSet, bm, s, work, kGreen);
    const symDataType_struct& d = b.terrainSet.symbols[s];
    EXPECT_EQ(bm[2].rgb(d.left[2] + 32, d.top[2] + 32), kBlack);
}

TEST(HexMasks, CornersOutsideCentreInsideAtEveryZoomLevel)
{
    for (int grid : {1, 2}) {
        for (auto [w, h] : {std::pair{5, 5}, {10, 10}, {35, 35}, {65, 65}, {60, 52}}) {
            SCOPED_TRACE("grid " + std::to_string(grid) + " size " + std::to_string(w));
            const HexMask m = BuildHexMask(grid, w, h);
            ASSERT_EQ(m.width, w);
            EXPECT_TRUE(m.at(w / 2, h / 2));
            EXPECT_FALSE(m.at(0, 0));
            EXPECT_FALSE(m.at(w - 1, 0));
            EXPECT_FALSE(m.at(0, h - 1));
            EXPECT_FALSE(m.at(w - 1, h - 1));
            // The flat sides lie on the edge: hexes in rows touch left and
            // right at half height, hexes in columns the top and bottom.
            EXPECT_TRUE(grid == 2 ? m.at(0, h / 2) : m.at(w / 2, 0));
        }
    }
    EXPECT_TRUE(BuildHexMask(3, 65, 65).empty());
    SymbolSet units;
    SetBitmaps bm;
    MakeGridSet(units, bm, 2, 16, {9, 35, 60});
    EXPECT_FALSE(HasMasks(BuildSetMasks(units, 2)));
}

TEST(SymbolCopy, UnitPairOfSymbolTenAndTheListOrder)
{
    SymbolSet set;
    SetBitmaps bm;
    MakeGridSet(set, bm, 20, 16, {9, 35, 60});
    const char* names[] = {"Militia", "!Spare",  "Dragoons", "Artillery", "Grenadiers",
                           "Rangers", "Hussars", "Guards",   "Baggage",   "Engineers"};
    for (int i = 0; i < 20; ++i)
        set.symbols[i].name = i % 2 ? "odd" : names[i / 2];
    const int c = CopySymbol(set, 2, bm, 10, kGreen, {});
    ASSERT_EQ(c, 20);
    ASSERT_EQ(set.symCount(), 22);
    EXPECT_EQ(set.symbols[20].name, "Rangers (Cpy)");
    EXPECT_EQ(set.symbols[21].name, ".");
    for (int z = 0; z < 3; ++z)
        for (int i : {10, 11}) {
            const symDataType_struct &from = set.symbols[i], &to = set.symbols[i + 10];
            EXPECT_EQ(Crop(bm[z], from.left[z], from.top[z], from.width(z), from.height(z)),
                      Crop(bm[z], to.left[z], to.top[z], to.width(z), to.height(z)));
        }
    // Even symbols in name order ("!" last), each followed by its partner.
    const std::vector<int> want = {6,  7,  16, 17, 4, 5,  18, 19, 8,  9, 14,
                                   15, 12, 13, 0,  1, 10, 11, 20, 21, 2, 3};
    EXPECT_EQ(std::vector<int>(set.symOrder.begin(), set.symOrder.end()), want);
    for (int i = 1; i < 22; i += 2)
        EXPECT_EQ(set.symbols[i].name, ".");
    EXPECT_EQ(set.symbols[2].name, "!Spare");
    // A partner cannot be copied.
    EXPECT_EQ(CopySymbol(set, 2, bm, 11, kGreen, {}), -1);
    EXPECT_EQ(set.symCount(), 22);
}

TEST(SymbolCopy, TerrainOrderSortedByNameEqualNamesKeepTheirPlace)
{
    SymbolSet set;
    SetBitmaps bm;
    MakeGridSet(set, bm, 4, 16, {10, 35, 65});
    set.symbols[0].name = "02 wood";
    set.symbols[1].name = "01 grass";
    set.symbols[2].name = "99";
    set.symbols[3].name = "01 grass";
    const int c = CopySymbol(set, 1, bm, 0, kGreen, {});
    ASSERT_EQ(c, 4);
    EXPECT_EQ(set.symbols[4].name, "02 wood (Cpy)");
    EXPECT_EQ(std::vector<int>(set.symOrder.begin(), set.symOrder.end()), (std::vector<int>{1, 3, 0, 4, 2}));
}

TEST(SymbolDelete, RefusedWithTheSetsMessage)
{
    EXPECT_EQ(DeleteSymbolRefusal(1, "anything").text,
              "Symbols cannot be removed from a Corvane Terrain Set");
    EXPECT_EQ(DeleteSymbolRefusal(2, "cvnSym.hus").caption, "Corvane Battles Symbols");
    EXPECT_TRUE(DeleteSymbolRefusal(2, "myUnits").text.empty());
}

TEST(SymbolPixels, FillSwitchAndPaintableBlack)
{
    RgbImage img(8, 8, 0xFFFFFF);
    DrawSegment(img, 0, 4, 7, 4, 0x0000FF); // a wall across the middle
    EXPECT_EQ(FloodFill(img, 2, 1, 0xFF0000), 32);
    EXPECT_EQ(img.rgb(7, 3), 0xFF0000u);
    EXPECT_EQ(img.rgb(3, 6), 0xFFFFFFu);
    EXPECT_EQ(FloodFill(img, 2, 1, 0xFF0000), 0);
    EXPECT_EQ(ReplaceColor(img, 0xFFFFFF, 0x00FF00), 24);
    EXPECT_EQ(PaintableColor(kBlack), kNearBlack);
    EXPECT_EQ(PaintableColor(0x123456), 0x123456u);
    EXPECT_EQ(RgbFromWinColor(255), 0xFF0000u); // Windows red
}

// ---- saving ----

struct SetOnDisk : ::testing::Test {
    TempGameDir dir;
    SymbolSet set;
    SetBitmaps bm;
    SymbolSetFiles files;
    void SetUp() override
    {
        MakeGridSet(set, bm, 6, 16, {10, 35, 65});
        files.control = dir.path(kSymbolSetsDir, "mine.hts");
        for (int z = 0; z < 3; ++z)
            files.bitmaps[z] = dir.path(kSymbolSetsDir, "mine-t" + std::to_string(z + 1) + ".bmp");
    }
    void ExpectOnDisk(const SymbolSet& wantSet, const SetBitmaps& wantBm)
    {
        SymbolSet read;
        ASSERT_TRUE(ReadSymbolControlFrom(files.control, read));
        EXPECT_EQ(read, wantSet);
        for (int z = 0; z < 3; ++z) {
            Bytes bytes;
            RgbImage img;
            ASSERT_TRUE(ReadFileBytes(files.bitmaps[z], bytes));
            ASSERT_TRUE(DecodeBmp24(bytes, img));
            EXPECT_EQ(img, wantBm[z]) << z;
        }
    }
};

TEST_F(SetOnDisk, SaveAndReloadGiveTheSamePixels)
{
    bm[2].set(3, 1, 0x123456); // an odd width (35) needs row padding too
    ASSERT_EQ(SaveSymbolSetTo(set, bm, files), -1);
    ExpectOnDisk(set, bm);
    for (const auto& e : std::filesystem::directory_iterator(dir.root / kSymbolSetsDir))
        EXPECT_NE(e.path().filename().string()[0], '.') << e.path(); // no temporary file left
}

TEST_F(SetOnDisk, FailedSaveLeavesTheOldSet)
{
    ASSERT_EQ(SaveSymbolSetTo(set, bm, files), -1);
    const SymbolSet oldSet = set;
    const SetBitmaps oldBm = bm;
    ASSERT_EQ(AddSymbol(set, bm, "Map Sym 6", Square({10, 35, 65}), kGreen, {}), 6);
    // The largest bitmap cannot be written: nothing of the new set lands.
    SymbolSetFiles broken = files;
    broken.bitmaps[2] = (dir.root / "no such folder" / "mine-t3.bmp").string();
    EXPECT_EQ(SaveSymbolSetTo(set, bm, broken), 3);
    ExpectOnDisk(oldSet, oldBm);
    // The control file itself failing (its rename refused) puts the three
    // bitmaps already replaced back.
    bool asItWas = false;
    auto refuse = [](const std::string& path) {
        return [path](const std::string& from, const std::string& to) {
            return to != path && std::rename(from.c_str(), to.c_str()) == 0;
        };
    };
    EXPECT_EQ(SaveSymbolSetTo(set, bm, files, &asItWas, refuse(files.control)), 0);
    EXPECT_TRUE(asItWas);
    ExpectOnDisk(oldSet, oldBm);
    for (const auto& e : std::filesystem::directory_iterator(dir.root / kSymbolSetsDir))
        EXPECT_NE(e.path().filename().string()[0], '.') << e.path(); // no temporary file left
    for (const auto& e : std::filesystem::directory_iterator(dir.root / kSymbolSetsDir))
        EXPECT_NE(e.path().extension(), ".bak") << e.path();

    // A bitmap that cannot be put back either keeps its backup, and the set
    // on disk still reads: the new bitmap holds the old symbols where they were.
    EXPECT_EQ(SaveSymbolSetTo(set, bm, files, &asItWas,
                              [&](const std::string& from, const std::string& to) {
                                  if (to == files.control || (to == files.bitmaps[1] && from == to + ".bak"))
                                      return false;
                                  return std::rename(from.c_str(), to.c_str()) == 0;
                              }),
              0);
    EXPECT_FALSE(asItWas);
    ASSERT_TRUE(std::filesystem::exists(files.bitmaps[1] + ".bak"));
    for (int z : {0, 2})
        EXPECT_FALSE(std::filesystem::exists(files.bitmaps[z] + ".bak")) << z;
    SymbolSet read;
    ASSERT_TRUE(ReadSymbolControlFrom(files.control, read));
    EXPECT_EQ(read, oldSet);
    for (int z = 0; z < 3; ++z) {
        Bytes bytes;
        RgbImage img;
        ASSERT_TRUE(ReadFileBytes(files.bitmaps[z], bytes));
        ASSERT_TRUE(DecodeBmp24(bytes, img));
        EXPECT_EQ(Crop(img, 0, 0, oldBm[z].width, oldBm[z].height), oldBm[z]) << z;
    }
}

TEST_F(SetOnDisk, SaveThroughTheBattleShowsTheMessageOnFailure)
{
    BattleState b;
    RecordingHost host;
    b.host = &host;
    b.baseDir = dir.base();
    b.terrainSetName = "mine";
    b.terrainSet = set;
    EXPECT_TRUE(SaveSymbolSet(b, 1, bm));
    ExpectOnDisk(set, bm);
    EXPECT_FALSE(SaveSymbolSet(b, 1, bm, [](const std::string&, const std::string&) { return false; }));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("mine-t1.bmp"), std::string::npos);
}

TEST_F(SetOnDisk, NewTerrainSymbolsGetTecEntriesAndTheFileKeepsItsValues)
{
    BattleState b;
    RecordingHost host;
    b.host = &host;
    b.baseDir = dir.base();
    b.terrainSetName = "mine";
    b.terrainSet = set;
    Table<tecdefs_struct> real;
    for (int i = 0; i < 6; ++i)
        real.push_back(tecdefs_struct{"Woods " + std::to_string(i), 1, 2, -1, 15, 1});
    ASSERT_TRUE(WriteTecTo(real, set, TecPath(b)));
    // Before a battle is opened the table in memory holds only placeholders.
    b.tec.clear();
    for (int i = 0; i < 6; ++i)
        b.tec.push_back(tecdefs_struct{"?", 0, 0, 0, 0, 0});
    ASSERT_EQ(AddSymbol(b.terrainSet, bm, "Map Sym 6", Square({10, 35, 65}), kGreen, {}), 6);
    CoverNewSymbolsInTec(b);
    Table<tecdefs_struct> file;
    ASSERT_TRUE(ReadTecFrom(TecPath(b), file));
    ASSERT_EQ(file.size(), 7);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(file[i], real[i]) << i;
    EXPECT_EQ(file[6].name, "?");
    EXPECT_EQ(b.tec.size(), 7);
    EXPECT_EQ(b.sortedTerrainSymbols.size(), 7u);

    // Named into a family, the new symbol takes the family's values and its
    // display text; its family keeps theirs.
    b.terrainSet.symbols[2].name = "0205011Woods";
    b.terrainSet.symbols[6].name = "0205021Dark Woods";
    CoverNewSymbolsInTec(b);
    ASSERT_TRUE(ReadTecFrom(TecPath(b), file));
    EXPECT_EQ(file[6], (tecdefs_struct{"Dark Woods", 1, 2, -1, 15, 1}));
    EXPECT_EQ(file[2], real[2]);
    // Of a kind of its own, it is open ground that units may enter.
    EXPECT_EQ(TecForNewSymbol(b.terrainSet, Table<tecdefs_struct>{}, 6), (tecdefs_struct{"Dark Woods", 0, 1, 0, 0, 0}));
}

TEST(Bmp24, RefusesDamagedFiles)
{
    const Bytes good = EncodeBmp24(RgbImage(3, 2, 0x0A0B0C));
    RgbImage img;
    ASSERT_TRUE(DecodeBmp24(good, img));
    EXPECT_EQ(img.rgb(2, 1), 0x0A0B0Cu);
    EXPECT_FALSE(DecodeBmp24(Bytes(good.begin(), good.end() - 1), img));
    Bytes huge = good;
    huge[19] = 0x7F; // width beyond any symbol bitmap
    EXPECT_FALSE(DecodeBmp24(huge, img));
}

} // namespace
} // namespace cb::test
