// The terrain window at work: showing, the symbol list, the terrain effects
// values and the map clicks. Its controls are built in terrain_window_build.cpp.
#include "ui/builder/terrain_window.h"

#include "editor/terrain_placement.h"
#include "game/symbol_files.h"
#include "map/hexgrid.h"
#include "ui/builder/builder_controller.h"
#include "ui/builder/cp1252_text.h"
#include "ui/builder/edit_history.h"
#include "ui/builder/safe_handler.h"
#include "ui/builder/stepper.h"
#include "ui/builder/terrain_window_controls.h"
#include "ui/builder/window_helpers.h"
#include "ui/main_window.h"
#include "ui/symbol_images.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>

#include <algorithm>

namespace cb {

using namespace terrain_window;

namespace {

// Each placement type takes its category codes: linear takes both 03 and 04; a value outside the
// five types matches nothing.
bool InCategory(const BattleState& b, int s, PlaceType t)
{
    const std::string c = SymbolCategory(b, s);
    switch (t) {
    case kTypePrimary: return c == "01";
    case kTypeSecondary: return c == "02";
    case kTypeLinear: return c == "03" || c == "04";
    case kTypeTransitions: return c == "07";
    case kTypeSpecialized: return c == "08";
    }
    return false;
}

// Names in the terrain set and its terrain effects are Windows-1252 bytes.
QString Q(const std::string& s) { return FromCp1252(s); }

} // namespace

// ---------------------------------------------------------------- showing and closing

void TOstTerrain::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // FormShow runs through RunHandler because showEvent isn't a Safely-connected slot.
    RunHandler(this, [this] { FormShow(); });
}

void TOstTerrain::FormShow()
{
    pos_ = 0;
    tool_.windowShown = true;
    // A terrain set with more symbols than terrain effects gets "?" entries.
    c_.history().apply("Terrain Effects", kSnapTec, [this] { EnsureTecCoversSymbols(b_); });
    // The sorted list is rebuilt before RebuildList walks it.
    BuildSortedTerrainSymbols(b_);
    cbXTer_->setChecked(false);
    // Deleting terrain isn't offered for primary placement, and the check starts cleared each time
    // the window shows.
    cbXTer_->setEnabled(placeType() != kTypePrimary);
    // The place mode comes from the radio buttons, cycle when none of the other three is checked.
    tool_.placeMode = cbRandomSyms_->isChecked()   ? kPlaceRandom
                      : cbSelectSyms_->isChecked() ? kPlaceSelected
                      : cbFillSyms_->isChecked()   ? kPlaceFill
                                                   : kPlaceCycle;
    RebuildList();
    // RebuildList leaves pos_ at -1, so a row is chosen here: the current symbol's, or row 0.
    SelectPosition(CurrentPosition());
    // Only an unset tool (0) is chosen here: 1 for primary placement, 2 for the others.
    if (c_.window().editorTool == 0)
        c_.window().editorTool = placeType() == kTypePrimary ? 1 : 2;
    c_.Redraw();
}

void TOstTerrain::closeEvent(QCloseEvent* e)
{
    // Ending the merge keeps a later change from joining the last undo step.
    c_.history().endMerge();
    checkBox1_->setChecked(false);
    // Closing shows the units again and sets the tool to 0, which makes MapClick ignore clicks.
    b_.display.showUnits = true;
    tool_.windowShown = false;
    c_.window().editorTool = 0;
    c_.SetPrompt(kNoToolPrompt);
    c_.Redraw();
    QWidget::closeEvent(e);
}

void TOstTerrain::Refresh()
{
    if (!isVisible())
        return;
    // The selected row is kept across the rebuild; if the list now has no such row, pos_ becomes
    // -1.
    const int keep = pos_;
    RebuildList();
    {
        // Setting the row under loading_ keeps handlers that check the flag from taking it as the
        // designer's choice.
        FlagGuard loading(loading_);
        if (keep >= 0 && keep < lbSyms_->count())
            lbSyms_->setCurrentRow(keep);
    }
    pos_ = keep < lbSyms_->count() ? keep : -1;
    if (TecEnabled())
        ShowValues();
    // Filling the name under loading_ keeps SymNameChange from writing it back as an edit.
    FlagGuard loading(loading_);
    if (tool_.curTerrainSymbol >= 0 && tool_.curTerrainSymbol < b_.tec.size())
        symName_->setText(Q(b_.tec[tool_.curTerrainSymbol].name));
}

// ---------------------------------------------------------------- the list

PlaceType TOstTerrain::placeType() const
{
    // The first checked of the five type buttons wins; with none checked the type is primary.
    for (int t = 0; t < 5; ++t)
        if (typeButtons_[t]->isChecked())
            return PlaceType(t);
    return kTypePrimary;
}

void TOstTerrain::ChooseMode(int mode)
{
    // Only the selected and cycle modes can be forced; any other mode does nothing, and
    // tool_.placeMode changes only when the button wasn't already checked.
    QRadioButton* rb = mode == kPlaceSelected ? cbSelectSyms_ : mode == kPlaceCycle ? cbCycleSyms_ : nullptr;
    if (rb && !rb->isChecked()) {
        rb->setChecked(true);
        tool_.placeMode = mode;
    }
}

void TOstTerrain::RebuildList()
{
    const PlaceType t = placeType();
    int& editorTool = c_.window().editorTool;
    // Transitions have no terrain effects to edit: the group is disabled and every value label
    // shows "-".
    if (t == kTypeTransitions) {
        editorTool = 2;
        gbTEC_->setEnabled(false);
        for (QLabel* l : udLabel_)
            l->setText("-");
    } else {
        gbTEC_->setEnabled(true);
        // Elevation and line of sight can't be stepped for primary terrain.
        ud_[kElev]->setEnabled(t != kTypePrimary);
        ud_[kLos]->setEnabled(t != kTypePrimary);
        if (t == kTypePrimary)
            editorTool = 1;
    }
    // All four modes are enabled first, then narrowed: specialized allows only selected, and
    // linear and transitions drop random and fill, falling back to cycle.
    for (QRadioButton* rb : {cbSelectSyms_, cbCycleSyms_, cbRandomSyms_, cbFillSyms_})
        rb->setEnabled(true);
    if (t == kTypeSpecialized) {
        editorTool = 2;
        ChooseMode(kPlaceSelected);
        cbCycleSyms_->setEnabled(false);
        cbRandomSyms_->setEnabled(false);
        cbFillSyms_->setEnabled(false);
    } else if (t == kTypeLinear || t == kTypeTransitions) {
        editorTool = 2;
        if (cbRandomSyms_->isChecked() || cbFillSyms_->isChecked())
            ChooseMode(kPlaceCycle);
        cbRandomSyms_->setEnabled(false);
        cbFillSyms_->setEnabled(false);
    }

    {
        FlagGuard loading(loading_);
        lbSyms_->clear();
        listSyms_.clear();
        const SymbolImages& pics = c_.window().symbols();
        const QImage& sheet = pics.terrain[2];
        // In selected mode every variant is listed; otherwise only variant "01" of each family
        // stands for the family.
        const bool everyVariant = tool_.placeMode == kPlaceSelected;
        // Variants share their text: listed one by one, each shows its picture
        // large enough to tell it from its neighbours, and its tip names it.
        lbSyms_->setIconSize(everyVariant ? QSize(40, 40) : QSize(32, 32));
        for (int s : b_.sortedTerrainSymbols) {
            if (!InCategory(b_, s, t) || (!everyVariant && SymbolVariant(b_, s) != "01"))
                continue;
            listSyms_.push_back(s);
            auto* item = new QListWidgetItem(Q(SymbolDisplayText(b_, s)), lbSyms_);
            const IntList family = symbolFamily(b_, s);
            const int n = static_cast<int>(family.size());
            // k is the symbol's 1-based place in its family: the third of four variants gives
            // "variant 3 of 4".
            const int k = static_cast<int>(std::find(family.begin(), family.end(), s) - family.begin()) + 1;
            QString tip = QString("%1 (symbol %2)").arg(item->text()).arg(s);
            // Three tips: one per variant in selected mode, the variant count for a family row,
            // and name and number for a symbol with no other variants.
            if (everyVariant && n > 1)
                tip = QString("%1: variant %2 of %3 (symbol %4)").arg(item->text()).arg(k).arg(n).arg(s);
            else if (n > 1)
                tip = QString("%1 (symbol %2, %3 variants)").arg(item->text()).arg(s).arg(n);
            item->setToolTip(tip);
            item->setData(Qt::AccessibleDescriptionRole, tip);
            // Without a loaded sheet the items have no icon; the source rectangle is clipped to
            // the sheet.
            if (!sheet.isNull()) {
                const QRect r = SymbolRect(b_.terrainSet.symbols[s], 2).intersected(sheet.rect());
                if (!r.isEmpty())
                    item->setIcon(QIcon(QPixmap::fromImage(sheet.copy(r))));
            }
        }
        // An empty list is disabled, and SelectPosition then does nothing.
        lbSyms_->setEnabled(!listSyms_.empty());
    }
    // pos_ stays -1 until a caller chooses a row with SelectPosition.
    pos_ = -1;
    setWindowTitle(kWindowCaption[t]);
}

int TOstTerrain::CurrentPosition() const
{
    // In selected mode this finds the exact symbol; otherwise it finds the first row of its family
    // by familyKey, so a change of mode keeps the family. No current symbol, or one not listed,
    // gives row 0.
    const int cur = tool_.curTerrainSymbol;
    if (cur < 0 || cur >= b_.terrainSet.symCount())
        return 0;
    const int key = familyKey(b_, cur);
    for (std::size_t p = 0; p < listSyms_.size(); ++p) {
        const int s = listSyms_[p];
        if (tool_.placeMode == kPlaceSelected ? s == cur : familyKey(b_, s) == key)
            return static_cast<int>(p);
    }
    return 0;
}

void TOstTerrain::SelectPosition(int p)
{
    // An empty list has nothing to choose.
    if (p < 0 || p >= static_cast<int>(listSyms_.size()))
        return;
    // Merging ends on both sides of the change, so edits to the old symbol and to the new one stay
    // separate undo steps.
    c_.history().endMerge();
    pos_ = p;
    const int s = listSyms_[static_cast<std::size_t>(p)];
    tool_.curTerrainSymbol = s;
    {
        FlagGuard loading(loading_);
        lbSyms_->setCurrentRow(p);
    }
    // Choosing a symbol only shows its terrain effects: the table changes
    // when the designer steps a value or types a name, never by selecting.
    if (s < b_.tec.size()) {
        FlagGuard loading(loading_);
        symName_->setText(Q(b_.tec[s].name));
    }
    if (TecEnabled())
        ShowValues();
    c_.history().endMerge();
    PaintSymbol();
}

// ---------------------------------------------------------------- terrain effects

bool TOstTerrain::TecEnabled() const { return gbTEC_->isEnabled(); }

void TOstTerrain::ShowValues()
{
    const int s = tool_.curTerrainSymbol;
    // ShowValues does nothing for a symbol beyond the terrain effects table.
    if (s < 0 || s >= b_.tec.size())
        return;
    const tecdefs_struct& e = b_.tec[s];
    const bool primary = IsPrimarySymbol(b_, s);
    ud_[kAtk]->setValue(e.atkMod);
    ud_[kLos]->setValue(e.losBlkPts);
    ud_[kMove]->setValue(e.moveType);
    ud_[kElev]->setValue(e.elevation);
    QString elev;
    // Primary terrain reads as height, so level 2 shows "+10m"; other terrain reads relative:
    // below 0 "< Lvl", 1 to 3 "~N m", above 3 ">3 m".
    if (primary)
        // The height as the map's terrain line gives it, 5 m a level.
        elev = e.elevation == 0 ? QString("-") : QString("+%1m").arg(5 * e.elevation);
    else
        elev = e.elevation == 0  ? QString("-")
               : e.elevation < 0 ? QString("< Lvl")
               : e.elevation > 3 ? QString(">3 m")
                                 : QString("~%1 m").arg(e.elevation);
    udLabel_[kElev]->setText(elev);
    // A move type of 0 shows "X".
    udLabel_[kMove]->setText(e.moveType == 0 ? QString("X") : QString::number(e.moveType));
    udLabel_[kAtk]->setText(e.atkMod == 0 ? QString("-") : QString::number(e.atkMod));
    udLabel_[kLos]->setText(e.losBlkPts == 0 ? QString("-") : QString::number(e.losBlkPts));
    symNamPan_->setText(Q(SymbolDisplayText(b_, s)));
}

void TOstTerrain::TecStep(int which, bool /*up*/)
{
    const int s = tool_.curTerrainSymbol;
    if (!TecEnabled() || s < 0 || s >= b_.tec.size())
        return;
    // The stepper has already changed when stepped fires; its value is captured here so the undo
    // step replays that value.
    const int v = ud_[which]->value();
    c_.history().apply(
        QString("Change %1").arg(kTec[which].caption), kSnapTec,
        [this, s, which, v] {
            tecdefs_struct& e = b_.tec[s];
            // which picks the field: kAtk, kLos or kMove, and any other value picks elevation.
            int& field = which == kAtk ? e.atkMod : which == kLos ? e.losBlkPts : which == kMove ? e.moveType
                                                                                             : e.elevation;
            field = v;
            ShowValues();
            CopyTecToFamily(b_, s);
        },
        kMergeTecStep + which);
}

void TOstTerrain::SymNameChange(const QString& text)
{
    const int s = tool_.curTerrainSymbol;
    // Names the window writes itself (under loading_) are skipped, and only symbols inside the
    // terrain set take a name.
    if (loading_ || !TecEnabled() || s < 0 || s >= b_.terrainSet.symCount())
        return;
    c_.history().apply(
        "Scenario Display Text", kSnapTec,
        [this, s, text] {
            CopyTecToFamily(b_, s); // makes sure the entry exists
            // The text is cut to 20 characters before it is converted; the merge key joins a run
            // of typing into one undo step.
            b_.tec[s].name = ToCp1252Lossless(text.left(20));
            CopyTecToFamily(b_, s);
        },
        kMergeSymName);
}

void TOstTerrain::SaveTec()
{
    // Writing also tidies the table (free symbols, move types out of range).
    c_.history().apply("Save To System TEC", kSnapTec, [this] { WriteTec(b_); });
    // Refresh shows the table as writing left it.
    Refresh();
}

void TOstTerrain::ReloadTec()
{
    c_.history().apply("ReLoad System TEC", kSnapTec, [this] { ReadTec(b_); });
    Refresh();
    c_.Redraw();
}

void TOstTerrain::PaintSymbol()
{
    // A fixed 100 x 100 preview on a plain background colour; with no symbol or no sheet only the
    // background is shown.
    QImage img(100, 100, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(170, 159, 140));
    const int s = tool_.curTerrainSymbol;
    const QImage& sheet = c_.window().symbols().terrain[2];
    if (s >= 0 && s < b_.terrainSet.symCount() && !sheet.isNull()) {
        QPainter p(&img);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(0, 0, 100, 100), sheet, SymbolRect(b_.terrainSet.symbols[s], 2));
    }
    image1_->setPixmap(QPixmap::fromImage(img));
}

// ---------------------------------------------------------------- buttons and map clicks

void TOstTerrain::PlaceTypeClick(PlaceType t)
{
    // A type click sets the tool (1 for primary, 2 for the others), clears and locks the delete
    // check for primary, then lists the new type from its first row.
    c_.window().editorTool = t == kTypePrimary ? 1 : 2;
    if (t == kTypePrimary)
        cbXTer_->setChecked(false);
    cbXTer_->setEnabled(t != kTypePrimary);
    RebuildList();
    SelectPosition(0);
}

void TOstTerrain::PlaceModeClick(int mode)
{
    tool_.placeMode = mode;
    RebuildList();
    // The list is rebuilt for the mode, so the row is found again: the exact symbol in selected
    // mode, its family otherwise.
    SelectPosition(CurrentPosition());
}

std::vector<int> TOstTerrain::BrushCells(int cell) const
{
    std::vector<int> cells{cell};
    // Brush index 0, 1 or 2 gives sizes 1, 2 or 3; without a brush the size is 1.
    const int size = brush_ ? brush_->currentIndex() + 1 : 1;
    // A single cell, or an invalid one, is returned alone.
    if (size <= 1 || !ValidCell(b_, cell))
        return cells;
    // 2 across: the cell and three of its neighbours (directions count
    // clockwise from the top); 3 across: the cell and all its neighbours.
    const NeighbourArray n = NeighbourCells(b_, cell);
    const IntList around = size == 2 ? IntList{2, 3, 4} : IntList{1, 2, 3, 4, 5, 6, 7, 8};
    for (int dir : around)
        if (n[static_cast<std::size_t>(dir)] >= 0)
            cells.push_back(n[static_cast<std::size_t>(dir)]);
    return cells;
}

void TOstTerrain::MapClick(int cell)
{
    const int editorTool = c_.window().editorTool;
    // Clicks count only while a terrain tool (1 or 2) is chosen.
    if (editorTool != 1 && editorTool != 2)
        return;
    EditHistory& h = c_.history();
    const std::vector<int> cells = BrushCells(cell);
    // Deleting comes before any place mode and uses the whole brush.
    if (cbXTer_->isChecked()) {
        h.apply("Delete Terrain", kSnapCells, [this, &cells] {
            for (int c : cells)
                DeleteTopTerrain(b_, c);
        });
    } else if (tool_.placeMode == kPlaceFill) {
        // Fill starts at the clicked cell only, without the brush: layer 0 with tool 1, layer 1
        // otherwise.
        const int layer = editorTool == 1 ? 0 : 1;
        h.apply("Fill Terrain", kSnapCells, [this, cell, layer] {
            // CursorBack restores the wait cursor only once: either when the callback asks the
            // designer or when the lambda leaves, an exception included.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            struct CursorBack {
                bool on = true;
                void Off()
                {
                    if (on)
                        QApplication::restoreOverrideCursor();
                    on = false;
                }
                ~CursorBack() { Off(); }
            } cursor;
            // FillTerrain's callback redraws the map, drops the wait cursor before AskKeepFill
            // asks the designer, and returns that answer.
            FillTerrain(b_, tool_, cell, layer, [this, &cursor] {
                c_.window().ReDrwMapClick();
                cursor.Off();
                return c_.AskKeepFill();
            });
        });
    } else if (editorTool == 1) {
        // Every cell of the brush is placed in turn, all in one undo step.
        h.apply("Place Terrain", kSnapCells, [this, &cells] {
            for (int c : cells)
                PlacePrimaryTerrain(b_, tool_, c);
        });
    } else {
        h.apply("Place Terrain", kSnapCells, [this, &cells] {
            for (int c : cells)
                PlaceSecondaryTerrain(b_, tool_, c);
        });
    }
    c_.Redraw();
}

} // namespace cb
