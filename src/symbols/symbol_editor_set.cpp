// The Symbol Editor's work on the set: choosing a set and a symbol, saving,
// adding and copying symbols, importing and exporting pictures.

#include "editor/symbol_set_save.h"
#include "game/battle_state.h"
#include "game/data_paths.h"
#include "game/file_util.h"
#include "game/host.h"
#include "game/symbol_files.h"
#include "symbols/symbol_editor.h"
#include "symbols/symbol_widgets.h"
#include "ui/bitmap_reader.h"
#include "ui/builder/cp1252_text.h"
#include "ui/dialogs/message_box3.h"
#include "ui/symbol_images.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSaveFile>
#include <QScreen>
#include <QStatusBar>
#include <algorithm>

namespace cb
{

namespace
{

// Pictures the editor reads: the set's own bitmaps, and imports no larger
// than any symbol could use.
constexpr int kMaxImportSide = 4096;
// kMaxImportSide and kMaxImportPixels bound a clipboard or file import; kMaxSetPixels bounds each
// of the set's own bitmaps read in LoadSetBitmaps, whose side limit is kMaxSymbolBitmapSide.
constexpr qint64 kMaxImportPixels = 16ll * 1024 * 1024;
constexpr qint64 kMaxSetPixels = 64ll * 1024 * 1024;

// Shows the wait cursor for as long as the object lives; the destructor restores it on every way
// out of the scope.
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

// Sets the referenced flag true for its lifetime and then puts back the value it had, so nested
// guards (RefreshList calling RefreshListLine, which takes its own guard) leave it as the outer
// one found it.
struct LoadingFlag {
    explicit LoadingFlag(bool& f) : flag(f), old(f) { flag = true; }
    ~LoadingFlag() { flag = old; }
    bool& flag;
    bool old;
};

} // namespace

void TSymbolEditor::Open()
{
    // An editor already on screen keeps its set and symbol; only a hidden one picks a set again.
    if (!isVisible()) {
        // The set being edited is kept if it has symbols, else the terrain set (1), else the unit
        // set (2); which stays 0 when none has any, and the editor then shows an empty list and no
        // symbol.
        int which = 0;
        if (SymbolSetOf(b(), editSet_).symCount() > 0)
            which = editSet_;
        else if (b().terrainSet.symCount() > 0)
            which = 1;
        else if (b().unitSet.symCount() > 0)
            which = 2;
        if (which > 0 && LoadSetBitmaps(which)) {
            const SymbolSet& set = SymbolSetOf(b(), which);
            // The first symbol in the set's display order, or symbol 0 when the order is empty.
            LoadSymbol(set.symOrder.size() > 0 ? set.symOrder[0] : 0);
        } else {
            bitmaps_ = {};
            editSym_ = -1;
            RefreshList();
            RefreshView();
            UpdateControls();
        }
    }
    if (!placed_ && parentWidget()) {
        // The first time, over the middle of the main window.
        placed_ = true;
        move(parentWidget()->geometry().center() - QPoint(width() / 2, height() / 2));
        // A small screen: no bigger than the screen's free area, and whole on it.
        if (const QScreen* screen = parentWidget()->screen()) {
            const QRect area = screen->availableGeometry();
            // The height of the title bar and frame, taken off the free height so the whole window
            // fits, not just its client area.
            const int title = frameGeometry().height() - height();
            // Each side is cut to the free area but never below the minimum size hint. Example: a
            // 900-pixel-high window on a screen with 768 free and a 30-pixel frame becomes 738
            // high.
            resize(std::max(minimumSizeHint().width(), std::min(width(), area.width())),
                   std::max(minimumSizeHint().height(), std::min(height(), area.height() - title)));
            // The upper bound is held at least at the lower one because std::clamp needs lo <= hi;
            // a window still wider than the area then sits at the area's left edge.
            move(std::clamp(x(), area.left(), std::max(area.left(), area.right() + 1 - width())),
                 std::clamp(y(), area.top(), std::max(area.top(), area.bottom() + 1 - height() - title)));
        }
    }
    show();
    raise();
    activateWindow();
}

bool TSymbolEditor::LoadSetBitmaps(int which)
{
    // The set number and name are taken first, so SameSetAsLoaded later compares the battle's
    // current name with the one these pictures came from.
    editSet_ = which;
    loadedSetName_ = SetName();
    SetBitmaps loaded;
    // An empty set, a size fault or any of the three bitmaps failing to read leaves ok false; the
    // loop stops at the first failure.
    bool ok = SymbolSetOf(b(), which).symCount() > 0;
    // A rectangle no set can use would have the editor cut enormous pictures.
    const std::string sizeFault = SymbolSizeFault(SymbolSetOf(b(), which));
    if (!sizeFault.empty()) {
        b().host->ShowMessage("Corvane Battles: The symbol set " + loadedSetName_ + " cannot be edited. " + sizeFault,
                              "Corvane Battles", MsgKind::Info);
        ok = false;
    }
    for (int z = 0; z < 3 && ok; ++z) {
        const QImage img = ReadBitmapFile(QString::fromStdString(SymbolBitmapPath(b(), which, z)),
                                          kMaxSymbolBitmapSide, kMaxSetPixels);
        // Index 2 holds the largest picture, and the rest of the editor tests bitmaps_[2] to see
        // whether a set is loaded.
        loaded[z] = FromQImage(img);
        ok = !loaded[z].empty();
    }
    // Pictures just read from the files hold no unsaved changes. Either all three bitmaps and the
    // hex masks are taken, or all are emptied.
    setUnsaved_ = false;
    bitmaps_ = ok ? std::move(loaded) : SetBitmaps{};
    masks_ = ok ? BuildSetMasks(SymbolSetOf(b(), which), which) : HexMasks{};
    // No symbol is chosen afterwards; callers follow with LoadSymbol.
    editSym_ = -1;
    if (!ok)
        statusBar()->showMessage("This symbol set has no symbols or its pictures could not be read.");
    UpdateCaption();
    RefreshList();
    return ok;
}

void TSymbolEditor::RefreshList()
{
    // loading_ stays true while the list is cleared and refilled, and its former value returns on
    // every exit, the early one included.
    LoadingFlag guard(loading_);
    lbSymbols_->clear();
    const SymbolSet& set = SymbolSetOf(b(), editSet_);
    // Without the set's pictures the list stays empty.
    if (bitmaps_[2].empty())
        return;
    for (int i = 0; i < set.symOrder.size(); ++i) {
        auto* item = new QListWidgetItem(lbSymbols_);
        // Each item carries its symbol number, in the set's display order; text and icon are
        // filled in a second pass once every item exists.
        item->setData(Qt::UserRole, set.symOrder[i]);
    }
    for (int i = 0; i < lbSymbols_->count(); ++i)
        RefreshListLine(lbSymbols_->item(i)->data(Qt::UserRole).toInt());
}

void TSymbolEditor::RefreshListLine(int s)
{
    const SymbolSet& set = SymbolSetOf(b(), editSet_);
    // An invalid number, such as -1 for no symbol, changes nothing.
    if (!set.symbols.valid(s))
        return;
    // Every item holding s is updated, and the one for the symbol being edited becomes current
    // under the loading guard.
    for (int i = 0; i < lbSymbols_->count(); ++i) {
        QListWidgetItem* item = lbSymbols_->item(i);
        if (item->data(Qt::UserRole).toInt() != s)
            continue;
        const symDataType_struct& d = set.symbols[s];
        // Example: symbol 12 named Hill shows as "Hill  [12]".
        item->setText(QString("%1  [%2]").arg(FromCp1252(d.name)).arg(s));
        // The largest picture made small: a new symbol's smaller sizes are empty until drawn.
        const RgbImage icon =
            Crop(bitmaps_[2], d.left[2], d.top[2], std::min(d.width(2), 256), std::min(d.height(2), 256));
        item->setIcon(QIcon(QPixmap::fromImage(
            MaskBlack(ToQImage(icon))
                .scaled(lbSymbols_->iconSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation))));
        if (s == editSym_) {
            LoadingFlag guard(loading_);
            lbSymbols_->setCurrentItem(item);
        }
    }
}

void TSymbolEditor::LoadSymbol(int s)
{
    const SymbolSet& set = SymbolSetOf(b(), editSet_);
    // Text entry and any stroke in progress belong to the symbol being left, so they end before
    // the new one is read.
    LeaveTextMode();
    stroking_ = false;
    // An invalid number or a set without pictures leaves no symbol chosen, with empty working
    // images and blank name fields.
    editSym_ = set.symbols.valid(s) && !bitmaps_[2].empty() ? s : -1;
    work_ = editSym_ >= 0 ? LoadWorkingImages(set, bitmaps_, s, xColor_, masks_) : WorkingImages{};
    {
        LoadingFlag guard(loading_);
        edName_->setText(editSym_ >= 0 ? FromCp1252(set.symbols[s].name) : QString());
        lblSymbol_->setText(editSym_ >= 0 ? QString("%1 [%2]").arg(edName_->text()).arg(s) : QString());
    }
    // A freshly read symbol has no changes and starts with an empty undo history; text mode is
    // left for pixel drawing.
    dirty_ = false;
    undo_.clear();
    if (drawMode_ == kSymbolText)
        SetDrawMode(kDrawPixels);
    RefreshListLine(editSym_);
    RefreshView();
    UpdateControls();
}

void TSymbolEditor::SelectSymbol(int s)
{
    // Choosing the symbol already open does nothing, so its unsaved strokes stay.
    if (s == editSym_)
        return;
    if (dirty_ && editSym_ >= 0)
        SaveSymbol(); // choosing another symbol keeps the strokes without asking
    LoadSymbol(s);
}

bool TSymbolEditor::SaveSymbol()
{
    // Without a symbol there is nothing to store. The name check comes before anything is stored,
    // so a name that is too long leaves pictures and set untouched and the symbol still marked
    // changed.
    if (editSym_ < 0)
        return false;
    LeaveTextMode();
    SymbolSet& set = SymbolSetOf(b(), editSet_);
    const std::string name = ToCp1252Lossless(edName_->text());
    // Partner symbols keep their names: they are neither checked nor renamed.
    if (!IsPartnerSymbol(editSet_, editSym_) && !SymbolNameFits(name)) {
        b().host->ShowMessage("Corvane Battles: A symbol name may be at most " +
                                  std::to_string(kMaxSymbolNameBytes) + " characters long; this one has " +
                                  std::to_string(name.size()) + ". Nothing was saved.",
                              "Corvane Battles", MsgKind::Info);
        return false;
    }
    // The working images go back into the set's bitmaps before the set is written, so the files
    // get the strokes.
    StoreWorkingImages(set, bitmaps_, editSym_, work_, xColor_);
    if (!IsPartnerSymbol(editSet_, editSym_))
        set.symbols[editSym_].name = name;
    const bool ok = WriteSet();
    // A terrain symbol that has just been named takes its terrain effects
    // from its name (display text, family or kind).
    if (ok && editSet_ == 1 && b().tec.size() > 0)
        CoverNewSymbolsInTec(b());
    // The list line and caption show the stored name whether or not the write worked.
    RefreshListLine(editSym_);
    lblSymbol_->setText(QString("%1 [%2]").arg(FromCp1252(set.symbols[editSym_].name)).arg(editSym_));
    dirty_ = false; // the symbol is in the set; a set that could not be written is marked as a whole
    if (ok)
        statusBar()->showMessage("Symbol saved.", 4000);
    return ok;
}

bool TSymbolEditor::SameSetAsLoaded()
{
    // A battle opened meanwhile may name another set; these pictures belong
    // to the one they were read from and are never written under its name.
    if (SetName() == loadedSetName_)
        return true;
    b().host->ShowMessage("Corvane Battles: The battle now names the symbol set " + SetName() +
                              ". Close and reopen the Symbol Editor to edit it; nothing was saved.",
                          "Corvane Battles", MsgKind::Info);
    return false;
}

bool TSymbolEditor::WriteSet()
{
    // A set whose name has changed under the editor is not written at all, and setUnsaved_ keeps
    // its former value.
    if (!SameSetAsLoaded())
        return false;
    bool ok;
    {
        BusyCursor busy;
        // The busy cursor covers only the write itself.
        ok = SaveSymbolSet(b(), editSet_, bitmaps_, renameFile);
    }
    // The map shows the set as the editor holds it, saved or not.
    if (links_.setSaved)
        links_.setSaved(editSet_, bitmaps_);
    // What the files lack is kept here, marked, until a save works or the
    // set is left (then the editor goes back to the files).
    setUnsaved_ = !ok;
    UpdateCaption();
    if (!ok)
        statusBar()->showMessage("The symbol set could not be saved: its changes are only in the editor. "
                                 "Save again with \"Save Symbol Set\", or leave the set to go back to its files.");
    return ok;
}

void TSymbolEditor::RevertUnsavedSet()
{
    // Only a set whose last write failed has records that differ from its files.
    if (!setUnsaved_)
        return;
    setUnsaved_ = false;
    // The records as the set's control file has them; the pictures are read
    // again with the set.
    SymbolSet onDisk;
    // If the control file cannot be read, the records in memory are kept; the pictures are read
    // again either way, which also clears the editor's symbol choice.
    if (ReadSymbolControlFrom(SymbolControlPath(b(), editSet_), onDisk,
                              editSet_ == 1 ? kMaxTerrainSymbols : kMaxUnitSymbols)) {
        SymbolSetOf(b(), editSet_) = std::move(onDisk);
        if (editSet_ == 1)
            SortTerrainOrder(b()); // as the game orders a set it loads
    }
    if (LoadSetBitmaps(editSet_) && links_.setSaved)
        links_.setSaved(editSet_, bitmaps_);
    UpdateCaption();
}

std::string TSymbolEditor::SetName() const
{
    // Set 1 is the terrain set; any other number takes the battle's unit set name.
    return FileNamePart(editSet_ == 1 ? links_.battle->terrainSetName : links_.battle->unitSetName);
}

bool TSymbolEditor::SaveSymbolSetCommand()
{
    // Nothing is written when no set is loaded.
    if (bitmaps_[2].empty())
        return false;
    const bool ok = WriteSet();
    statusBar()->showMessage(ok ? "Symbol set saved." : "The symbol set could not be saved.", 4000);
    return ok;
}

bool TSymbolEditor::Ask(const QString& text)
{
    // answerQuestion, when set, answers in place of the dialog; only kMrOk counts as yes.
    if (answerQuestion)
        return answerQuestion(text) == kMrOk;
    return MessageBox3(this, "Save Symbol", text, kMbYesNo) == kMrOk;
}

bool TSymbolEditor::AskSaveWork()
{
    return Ask("Save work to active symbol?");
}

int TSymbolEditor::AskSaveWorkOrCancel()
{
    const QString text = "Save work to active symbol?";
    if (answerQuestion) {
        const int answer = answerQuestion(text);
        // A hook answer other than OK or Cancel is treated as No.
        return answer == kMrOk || answer == kMrCancel ? answer : kMrNo;
    }
    return MessageBox3(this, "Save Symbol", text, kMbYesNoCancel);
}

void TSymbolEditor::EditSet(int which)
{
    // Asking for the set already loaded and on screen keeps the current symbol and its strokes.
    if (which == editSet_ && !bitmaps_[2].empty() && isVisible())
        return;
    // Unsaved strokes, or a set whose last write failed, are offered for saving before the set
    // changes.
    if ((dirty_ || setUnsaved_) && editSym_ >= 0 && AskSaveWork())
        SaveSymbol();
    dirty_ = false;
    // A set still marked unsaved goes back to its files before the new one is read, so its failed
    // changes do not linger in memory.
    RevertUnsavedSet();
    if (!LoadSetBitmaps(which)) {
        LoadSymbol(-1);
        return;
    }
    const SymbolSet& set = SymbolSetOf(b(), which);
    // The terrain set opens at symbol 0, the unit set at the first symbol of its display order (0
    // when that order is empty).
    LoadSymbol(which == 1 || set.symOrder.size() == 0 ? 0 : set.symOrder[0]);
}

void TSymbolEditor::NewSymbol()
{
    // A new symbol needs a loaded set that the battle still names.
    if (bitmaps_[2].empty() || !SameSetAsLoaded())
        return;
    if (dirty_ && editSym_ >= 0 && AskSaveWork())
        SaveSymbol();
    dirty_ = false;
    int s;
    {
        BusyCursor busy;
        // AddNewSymbol returns the new symbol number, or a negative value when the set is full.
        s = AddNewSymbol(b(), editSet_, bitmaps_, xColor_, masks_);
        // CoverNewSymbolsInTec runs only for the terrain set and only when b().tec has entries,
        // here as after saving or copying.
        if (s >= 0 && editSet_ == 1 && b().tec.size() > 0)
            CoverNewSymbolsInTec(b());
    }
    if (s < 0) {
        b().host->ShowMessage("Corvane Battles: There is no room for another symbol in this set.",
                              "Corvane Battles", MsgKind::Info);
        return;
    }
    // The list is rebuilt to hold the new symbol, which is then opened and saved at once, writing
    // the set.
    RefreshList();
    LoadSymbol(s);
    SaveSymbol();
}

void TSymbolEditor::CopySymbolCommand()
{
    // Partner symbols cannot be copied, and no symbol can be while the battle names another set.
    if (editSym_ < 0 || IsPartnerSymbol(editSet_, editSym_) || !SameSetAsLoaded())
        return;
    if (dirty_)
        SaveSymbol(); // the copy is of the symbol as it is shown
    // CopySymbol returns the copy's number, or a negative value when the set has no room.
    const int c = CopySymbol(SymbolSetOf(b(), editSet_), editSet_, bitmaps_, editSym_, xColor_, masks_);
    if (c < 0) {
        b().host->ShowMessage("Corvane Battles: There is no room for another symbol in this set.",
                              "Corvane Battles", MsgKind::Info);
        return;
    }
    // The set is written before the copy is opened, and the list is rebuilt to show it.
    WriteSet();
    if (editSet_ == 1 && b().tec.size() > 0)
        CoverNewSymbolsInTec(b());
    RefreshList();
    LoadSymbol(c);
}

// ---- pictures in and out ----

void TSymbolEditor::TakeImport(QImage img)
{
    // A null picture changes nothing.
    if (img.isNull())
        return;
    // Imported black stays visible; transparent pixels stay transparent.
    pasteBuffer_ = ImportedPicture(img, xColor_);
    // Without a symbol the picture waits in the paste buffer; paste mode starts only when a symbol
    // is open.
    if (editSym_ >= 0)
        SetDrawMode(kPasteImage);
    statusBar()->showMessage("Picture ready: click where its top-left corner goes.", 5000);
}

void TSymbolEditor::ImportClipboard()
{
    const QImage img = QApplication::clipboard()->image();
    // Clipboard pictures larger than kMaxImportSide on either side are ignored without a message.
    if (img.isNull() || img.width() > kMaxImportSide || img.height() > kMaxImportSide)
        return;
    TakeImport(img);
}

void TSymbolEditor::ImportImage()
{
    const QString path = FileChoice("Open Symbol Image", false);
    if (path.isEmpty())
        return;
    // ReadBitmapFile is given the import side and pixel limits; a null result is reported with the
    // file's name only.
    const QImage img = ReadBitmapFile(path, kMaxImportSide, kMaxImportPixels);
    if (img.isNull()) {
        b().host->ShowMessage("Corvane Battles: Could not read the picture " +
                                  QFileInfo(path).fileName().toStdString(),
                              "Corvane Battles", MsgKind::Info);
        return;
    }
    TakeImport(img);
}

void TSymbolEditor::ExportSymbol()
{
    if (editSym_ < 0)
        return;
    QString path = FileChoice("Export Image", true);
    if (path.isEmpty())
        return;
    // A name without a suffix gets .bmp; PNG is chosen only for a .png suffix in any letter case,
    // and every other suffix is written as BMP.
    if (QFileInfo(path).suffix().isEmpty())
        path += ".bmp";
    const bool png = QFileInfo(path).suffix().compare("png", Qt::CaseInsensitive) == 0;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an existing file as it was; each step runs only if the one before worked.
    QSaveFile f(path);
    const bool ok = f.open(QIODevice::WriteOnly) &&
                    ToQImage(work_[editZoom_]).save(&f, png ? "PNG" : "BMP") && f.commit();
    if (!ok)
        b().host->ShowMessage("Corvane Battles: Could not write " + QFileInfo(path).fileName().toStdString(),
                              "Corvane Battles", MsgKind::Info);
}

QString TSymbolEditor::FileChoice(const QString& caption, bool save)
{
    // chooseFile, when set, replaces both dialogs and receives only the caption.
    if (chooseFile)
        return chooseFile(caption);
    // Both dialogs open in the symbol sets folder that WriteFolder returns.
    const QString folder = QString::fromStdString(WriteFolder(b(), kSymbolSetsDir));
    if (save)
        return QFileDialog::getSaveFileName(this, caption, folder,
                                            "BMP Files (*.bmp);;PNG Files (*.png);;All Files (*)");
    return QFileDialog::getOpenFileName(this, caption, folder, "Image Files (*.bmp *.png);;All Files (*)");
}

} // namespace cb
