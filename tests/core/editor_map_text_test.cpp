/*
 * Checks the map text editing helpers against one test battle. The default font comes from the
 * installed font list, and a new text is created on a cell and linked to it through the cell's
 * index. Loading a text into editable values and committing them back filters its style bits and
 * its length. Size steps are bounded, and removing a text shifts the indices that later cells
 * hold.
 */
#include "editor/map_text_edit.h"
#include "test_game.h"

#include <gtest/gtest.h>

using namespace cb;
using namespace cb::test;

TEST(MapTextEdit, NewTextIsWhiteMapTextInTheDefaultFont)
{
    struct Case {
        std::vector<std::string> fonts;
        std::string font;
    };
    // The cases imply a preference order of Arial, then Cambria, then Liberation Sans, then DejaVu
    // Sans, then the first listed font. Names must match exactly, since "Liberation" alone is
    // passed over.
    for (const Case& c : {Case{{"DejaVu Sans", "Arial", "Cambria", "Arial"}, "Arial"},
                          Case{{"DejaVu Sans", "Cambria", "Liberation"}, "Cambria"},
                          Case{{"Caladea", "DejaVu Sans", "Liberation Sans"}, "Liberation Sans"},
                          Case{{"C059", "DejaVu Sans", "Liberation"}, "DejaVu Sans"},
                          Case{{"C059", "Z003"}, "C059"}, Case{{}, ""}})
        EXPECT_EQ(DefaultMapTextFont(c.fonts), c.font);

    BattleState b = MakeTestBattle();
    const int t = CreateMapText(b, 17, "Arial");
    EXPECT_EQ(b.cells[17].mapText, t);
    const mapText_Class& m = b.mapTexts[t];
    EXPECT_EQ(m.text, "Map Text");
    // 16777215 is 0xFFFFFF.
    EXPECT_EQ(m.color, 16777215);
    EXPECT_EQ(m.fontSize, (std::array<int, 3>{10, 18, 26}));
    EXPECT_EQ(m.showAtZoom, (std::array<int, 3>{1, 1, 1}));
    EXPECT_EQ(m.hex, 17);
}

TEST(MapTextEdit, CommitKeepsStyleBitsOnlyAndMarksTheTextEdited)
{
    BattleState b = MakeTestBattle();
    const int t = CreateMapText(b, 3, "Arial");
    // Only 0x10 is read back as bold; 0x01 and 0x80 fall outside the bits the commit keeps.
    b.mapTexts[t].style = 0x10 | 0x01 | 0x80;
    b.mapTexts[t].fontName = "No Such Font";
    MapTextValues v = LoadMapText(b, t, {"Cambria", "Arial"});
    EXPECT_TRUE(v.bold);
    EXPECT_FALSE(v.italic);
    EXPECT_EQ(v.fontName, "Arial"); // not installed: the default font

    v.text = "Brandywine Creek";
    CommitMapText(b, t, 3, v);
    EXPECT_EQ(b.mapTexts[t].style, 0x10); // still bold after editing the wording
    EXPECT_EQ(b.mapTexts[t].showAtZoom, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(b.mapTexts[t].text, "Brandywine Creek");
    EXPECT_EQ(b.mapTexts[t].fontName, "Arial");

    v.italic = v.underline = true;
    // 100 characters go in and the commit cuts them to 80.
    v.text = std::string(100, 'x');
    CommitMapText(b, t, 3, v);
    EXPECT_EQ(b.mapTexts[t].style, 0x70);
    EXPECT_EQ(b.mapTexts[t].text.size(), 80u);
}

TEST(MapTextEdit, SizeStaysWithinWhatTheFileHolds)
{
    int size = 26;
    // Three hundred steps each way are more than enough to reach both bounds, so each loop ends on
    // the clamp value.
    for (int i = 0; i < 300; ++i)
        size = StepMapTextSize(size, +1);
    EXPECT_EQ(size, 255);
    for (int i = 0; i < 300; ++i)
        size = StepMapTextSize(size, -1);
    EXPECT_EQ(size, 0);
}

TEST(MapTextEdit, RemovingTheMiddleTextRenumbersLaterCells)
{
    BattleState b = MakeTestBattle();
    CreateMapText(b, 5, "Arial");
    CreateMapText(b, 6, "Arial");
    CreateMapText(b, 7, "Arial");
    b.mapTexts[2].text = "third";
    // Text 1 sits on cell 6, so cell 6 goes to -1 and cell 7 drops from 2 to 1.
    RemoveMapText(b, 1);
    ASSERT_EQ(b.mapTexts.size(), 2);
    EXPECT_EQ(b.cells[5].mapText, 0);
    EXPECT_EQ(b.cells[6].mapText, -1);
    EXPECT_EQ(b.cells[7].mapText, 1);
    EXPECT_EQ(b.mapTexts[1].text, "third");
    EXPECT_EQ(b.mapTexts[1].hex, 7);
}
