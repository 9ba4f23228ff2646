/*
 * Creates, loads, commits and removes map texts, each stored in b.mapTexts and named from its cell
 * by index in the cell's mapText field. LoadMapText and CommitMapText convert between the stored
 * style bits (0x10, 0x20, 0x40) and the window's bold, italic and underline flags. CreateMapText
 * and CommitMapText both point the cell at the text's index, and RemoveMapText keeps those indices
 * in step.
 */
#include "editor/map_text_edit.h"

#include "game/record_io.h"

#include <algorithm>
#include <initializer_list>

namespace cb {

namespace {

// The last font of the list that is one of `names`, or "".
std::string LastOf(const std::vector<std::string>& fonts, std::initializer_list<const char*> names)
{
    // Matches follow the order of `fonts`, not of `names`: with fonts {"Cambria", "Arial"} the
    // result is "Arial".
    std::string found;
    for (const std::string& f : fonts)
        for (const char* n : names)
            if (f == n)
                found = f;
    return found;
}

} // namespace

std::string DefaultMapTextFont(const std::vector<std::string>& fonts)
{
    // Linux desktops seldom have Arial or Cambria; their metric twins come
    // next, then the desktop's usual sans, before the first font of all.
    for (auto names : {std::initializer_list<const char*>{"Arial", "Cambria"},
                       std::initializer_list<const char*>{"Liberation Sans", "Caladea"},
                       std::initializer_list<const char*>{"DejaVu Sans"}}) {
        std::string f = LastOf(fonts, names);
        if (!f.empty())
            return f;
    }
    // Falls back to the first installed font, and gives "" only when none is installed.
    return fonts.empty() ? std::string() : fonts.front();
}

std::string MapTextLimitRefusal(const BattleState& b)
{
    if (b.mapTexts.size() < kMaxMapTexts)
        return {};
    return "Corvane Battles: A battle holds at most " + std::to_string(kMaxMapTexts) +
           " map texts, and this one has them all. Remove a map text before adding another.";
}

int CreateMapText(BattleState& b, int cell, const std::string& font)
{
    // `cell` must be a valid index into b.cells; it is not checked here.
    if (!MapTextLimitRefusal(b).empty())
        return -1;
    mapText_Class t;
    t.hex = cell;
    t.text = "Map Text";
    t.fontName = font;
    t.color = 16777215;
    t.fontSize = {10, 18, 26};
    t.showAtZoom = {1, 1, 1};
    t.style = 0;
    b.mapTexts.push_back(t);
    const int index = b.mapTexts.size() - 1;
    b.cells[cell].mapText = index;
    return index;
}

MapTextValues LoadMapText(const BattleState& b, int index, const std::vector<std::string>& fonts)
{
    const mapText_Class& t = b.mapTexts[index];
    MapTextValues v;
    const bool installed = std::find(fonts.begin(), fonts.end(), t.fontName) != fonts.end();
    // With no font list at all, the stored font is kept as it is.
    v.fontName = installed || fonts.empty() ? t.fontName : DefaultMapTextFont(fonts);
    v.color = t.color;
    v.text = t.text;
    v.fontSize = t.fontSize;
    v.bold = (t.style & 0x10) != 0;
    v.italic = (t.style & 0x20) != 0;
    v.underline = (t.style & 0x40) != 0;
    return v;
}

void CommitMapText(BattleState& b, int index, int cell, const MapTextValues& v)
{
    mapText_Class& t = b.mapTexts[index];
    t.hex = cell;
    t.text = v.text.substr(0, kMapTextMax);
    t.fontName = v.fontName;
    t.color = v.color;
    // Each zoom size is clamped to 0..255 so that it fits the file's byte.
    for (int z = 0; z < 3; ++z)
        t.fontSize[static_cast<std::size_t>(z)] =
            std::clamp(v.fontSize[static_cast<std::size_t>(z)], 0, kMapTextSizeMax);
    // Zeroing showAtZoom marks the text as edited.
    t.showAtZoom = {0, 0, 0};
    t.style = (v.bold ? 0x10 : 0) | (v.italic ? 0x20 : 0) | (v.underline ? 0x40 : 0);
    b.cells[cell].mapText = index;
}

int StepMapTextSize(int size, int delta) { return std::clamp(size + delta, 0, kMapTextSizeMax); }

void RemoveMapText(BattleState& b, int index)
{
    // Cells naming later texts drop by one: removing index 2 turns a cell's 3 into 2 and its 2
    // into -1.
    b.mapTexts.erase(index);
    for (auto& c : b.cells) {
        if (c.mapText == index)
            c.mapText = -1;
        else if (c.mapText > index)
            --c.mapText;
    }
}

} // namespace cb
