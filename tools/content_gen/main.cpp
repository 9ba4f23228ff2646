// content_gen: draws and writes the default content of the program folder.
//
//   content_gen --game DIR [--manual FILE] [--review DIR] [--battles DIR] [--icons DIR]
//
// Runs without a window; the output is the same, byte for byte, every time.

#include "app_icon.h"
#include "gen_common.h"
#include "review_sheets.h"
#include "symbol_sets_out.h"
#include "sys_pictures.h"
#include "sounds.h"
#include "manual_pdf.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    // Qt's hash tables are seeded at random per run, which reorders the fonts
    // embedded in the manual. The seed is taken as the program loads, so the
    // generator starts itself again with a fixed one.
    if (qgetenv("QT_HASH_SEED") != "0") {
        setenv("QT_HASH_SEED", "0", 1);
        execv("/proc/self/exe", argv);
        std::fprintf(stderr, "content_gen: warning: could not fix the hash seed; the manual may vary\n");
    }
    // Headless: no display, and a private runtime folder when the session has none.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const std::string dir = "/tmp/content_gen-runtime-" + std::to_string(getuid());
        mkdir(dir.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QString game, manual, review, battles, icons;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString key = QString::fromLocal8Bit(argv[i]);
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (key == "--game")
            game = value;
        else if (key == "--manual")
            manual = value;
        else if (key == "--review")
            review = value;
        else if (key == "--battles")
            battles = value; // drawn for review; corvane-battles builds the files
        else if (key == "--icons")
            icons = value; // the desktop's application icons, a hicolor tree
        else {
            std::fprintf(stderr, "content_gen: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (game.isEmpty()) {
        std::fprintf(stderr, "usage: content_gen --game DIR [--manual FILE] [--review DIR] [--icons DIR]\n");
        return 2;
    }

    using namespace cb::gen;
    for (const char* sub : {"symbol sets", "sys images", "icons", "icons/groups", "sounds", "scenarios",
                            "saved games", "sys defs"})
        if (!MakeFolder(game + "/" + sub)) {
            std::fprintf(stderr, "content_gen: cannot make %s/%s\n", qPrintable(game), sub);
            return 1;
        }

    if (!review.isEmpty() && !MakeFolder(review))
        review.clear();

    SymbolPictures terrain, units;
    bool ok = WriteTerrainSet(game + "/symbol sets", terrain);
    ok = WriteUnitSet(game + "/symbol sets", units) && ok;
    ok = WriteSystemPictures(game, RenderMap(terrain, units, ShowcaseMap())) && ok;
    ok = WriteAnimationStrips(game + "/sys images") && ok;
    ok = WriteSounds(game + "/sounds") && ok;
    if (!manual.isEmpty())
        ok = WriteManual(manual, game + "/Corvane Battles Docs.pdf", review.isEmpty() ? QString() : review + "/manual.png") && ok;
    if (!icons.isEmpty())
        ok = WriteAppIcons(icons) && ok;
    if (!review.isEmpty()) {
        ok = WriteContactSheet(terrain, units, review + "/symbols.png") && ok;
        ok = WriteSampleMap(terrain, units, ShowcaseMap(), review + "/sample-map.png") && ok;
        ok = WritePictureSheet(game, review + "/pictures.png") && ok;
        if (!battles.isEmpty())
            ok = WriteBattleMaps(terrain, units, battles, review) && ok;
    }
    return ok ? 0 : 1;
}
