/*
 * Opens the Symbol Editor, creating it on first use as a child of the main window; later uses find
 * that direct child by the object name "TSymbolEditor". InstallSymbolEditor makes this the
 * Builder's symbolEditor hook.
 */
#include "ui/builder/symbol_editor_link.h"

#include "symbols/symbol_editor.h"
#include "symbols/symbol_widgets.h"
#include "ui/main_window.h"

namespace cb {

namespace {

TSymbolEditor* SymbolEditorOf(MainWindow& main)
{
    if (auto* ed = main.findChild<TSymbolEditor*>("TSymbolEditor", Qt::FindDirectChildrenOnly))
        return ed;
    main.FinishStartup(); // the sets and the palette are read by then
    SymbolEditorLinks links;
    links.battle = &main.battle();
    links.palette = main.images().palette;
    links.battleIcon = main.images().battleIcon;
    // A save replaces the set's images with the three saved bitmaps.
    links.setSaved = [&main](int which, const SetBitmaps& bitmaps) {
        main.ReplaceSymbolImages(which, {ToQImage(bitmaps[0]), ToQImage(bitmaps[1]), ToQImage(bitmaps[2])});
    };
    return new TSymbolEditor(&main, std::move(links));
}

} // namespace

void InstallSymbolEditor(MainWindow& main)
{
    main.builderHooks().symbolEditor = [&main] { SymbolEditorOf(main)->Open(); };
    main.UpdateMenuStates();
}

} // namespace cb
