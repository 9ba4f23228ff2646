#pragma once
// The program's own pictures from "sys images" and "icons": the parchment
// and start picture, army icons, captures flags, the area icons of the
// command panel and the animation sheets. Loaded once at start-up; a missing
// picture leaves an empty image, which every painter simply skips.

#include <QImage>
#include <QString>

#include <array>

namespace cb {

// Areas of the army in the order of selArea: AL, CN, LF, RF, AR.
constexpr int kAreaIcons = 5;
constexpr int kAnimTypes = 5;

struct SystemImages {
    QImage parchment;
    QImage splash;
    QImage drawIcon, side1Icon, side2Icon;          // "dr.bmp", "ca.bmp", "gb.bmp"
    QImage openSlot, side1Flag, side2Flag, closedSlot; // captures display
    QImage palette;                                 // "xpal.bmp"
    QImage areaBack;                                // "cmnd_grp_back.bmp"
    std::array<QImage, kAreaIcons> areaIcons;
    std::array<QImage, kAnimTypes> animSheets;      // black is transparent
    QImage battleIcon;                              // current battle icon from "icons"
};

// Reads every picture from `baseDir` (which ends in '/'); never fails. With
// `large` false the parchment and the animation sheets are left out (the
// window shows its start picture first and reads those after).
SystemImages LoadSystemImages(const QString& baseDir, const QString& battleIcon, bool large = true);

// The parchment and the animation sheets.
void LoadLargeSystemImages(const QString& baseDir, SystemImages& s);

// A picture of the program folder, or an empty image when it is missing or absurdly large.
QImage LoadProgramImage(const QString& path);

} // namespace cb
