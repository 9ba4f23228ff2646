/*
 * Reads the program's fixed pictures by name from the sys images and icons folders into one
 * struct, each through the same size-capped bitmap reader. The parchment and the animation sheets
 * are split out so they can be read after the rest. Only the sheets get their black masked to
 * transparent.
 */
#include "ui/system_images.h"

#include "ui/bitmap_reader.h"
#include "ui/symbol_images.h"

namespace cb {

QImage LoadProgramImage(const QString& path)
{
    // Each side is capped at 8192 and the total at 8192 squared, so any picture within the side
    // limit passes.
    return ReadBitmapFile(path, 8192, qint64(8192) * 8192);
}

SystemImages LoadSystemImages(const QString& baseDir, const QString& battleIcon, bool large)
{
    const QString sys = baseDir + "sys images/";
    auto load = [&](const char* name) { return LoadProgramImage(sys + name); };
    SystemImages s;
    s.splash = load("cvsplash.bmp");
    s.drawIcon = load("dr.bmp");
    s.side1Icon = load("ca.bmp");
    s.side2Icon = load("gb.bmp");
    s.openSlot = load("gflag.bmp");
    s.side1Flag = load("bflag.bmp");
    s.side2Flag = load("rflag.bmp");
    s.closedSlot = load("xflag.bmp");
    s.palette = load("xpal.bmp");
    s.areaBack = load("cmnd_grp_back.bmp");
    const char* areas[kAreaIcons] = {"cmnd_grp_army.bmp", "cmnd_grp_cntr.bmp", "cmnd_grp_flnkl.bmp",
                                     "cmnd_grp_flnkr.bmp", "cmnd_grp_arty.bmp"};
    for (int i = 0; i < kAreaIcons; ++i)
        s.areaIcons[i] = load(areas[i]);
    s.battleIcon = LoadProgramImage(baseDir + "icons/" + battleIcon);
    if (large)
        LoadLargeSystemImages(baseDir, s);
    return s;
}

void LoadLargeSystemImages(const QString& baseDir, SystemImages& s)
{
    const QString sys = baseDir + "sys images/";
    s.parchment = LoadProgramImage(sys + "cvParchment.bmp");
    const char* sheets[kAnimTypes] = {"smoke.bmp", "explosion.bmp", "blood.bmp", "bflags.bmp", "rflags.bmp"};
    for (int i = 0; i < kAnimTypes; ++i)
        s.animSheets[i] = MaskBlack(LoadProgramImage(sys + sheets[i]));
}

} // namespace cb
