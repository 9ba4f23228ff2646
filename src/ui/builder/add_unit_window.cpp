/*
 * Runs the "Units" tool window, which adds, edits and removes the unit standing on one chosen
 * cell. Fill resets every control, then LoadUnit copies the cell's unit into them. Each control
 * handler sends its single change through Edit or EditUnit into EditHistory, and the map is
 * redrawn when that reports a change. The loading_ flag keeps handlers from recording edits while
 * controls are being set from data. refilling_ marks a refill caused by undo, redo or renumbering.
 * Leaving by "Done", "Remove", hiding or closing ends the current merge stream.
 */
#include "ui/builder/add_unit_window.h"

#include "editor/symbol_set_edit.h"
#include "editor/unit_edit.h"
#include "game/host.h"
#include "editor/unit_symbol_order.h"
#include "ui/builder/cp1252_text.h"
#include "ui/builder/edit_history.h"
#include "ui/builder/safe_handler.h"
#include "ui/builder/stepper.h"
#include "ui/builder/symbol_picture.h"
#include "ui/builder/tool_window_place.h"
#include "ui/builder/window_helpers.h"
#include "ui/main_window.h"
#include "ui/map_renderer.h"
#include "ui/system_images.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QUndoStack>

namespace cb {

namespace {

// Merge ids passed to history_.apply: each control that fires once per keystroke or step has its
// own id, so only its own repeated steps join into one undo step.
constexpr int kMergeName = 101;   // typing in "Name"
constexpr int kMergeRating = 102; // pressing the rating stepper
constexpr int kMergeAddDone = 103; // "Add New" and a "Done" straight after it
constexpr int kMergeArrival = 104; // stepping the arrival turn
constexpr int kMergeMorale = 105;  // stepping the morale

} // namespace

TAddUnit::TAddUnit(MainWindow& mw, EditHistory& history)
    : QWidget(&mw, Qt::Tool), mw_(mw), b_(mw.battle()), history_(history)
{
    setObjectName("TAddUnit");
    setWindowTitle("Units");
    setAccessibleName("Units");
    // 225 of 255, so the window is about 88% opaque.
    setWindowOpacity(225.0 / 255.0);
    BuildControls();
    // Refresh receives the snapshot parts that were restored and ignores changes that do not touch
    // units, cells or settings.
    connect(&history_, &EditHistory::restored, this, Safely(this, &TAddUnit::Refresh));
    // Another edit may renumber the units (a cut elsewhere, the order of
    // battle): the window follows the unit of its cell.
    connect(history_.stack(), &QUndoStack::indexChanged, this, Safely(this, [this] {
        // Refills only a shown, idle window whose cell now holds a different unit index than the
        // one loaded.
        if (isVisible() && !loading_ && ValidCell(b_, editCell_) && b_.cells[editCell_].unit != unit_) {
            // refilling_ keeps SideClick, which Fill reaches through LoadUnit, from recording a
            // side edit while the window only follows the battle.
            FlagGuard guard(refilling_);
            Fill(editCell_);
        }
    }));
}

void TAddUnit::OpenUnitEditor(int cell)
{
    // Fill runs before showing, so the window never appears with the previous cell's values.
    Fill(cell);
    // The unit being edited stays in sight beside the window.
    ShowToolWindow(this, CellOnScreen(mw_, cell));
}

void TAddUnit::Fill(int cell)
{
    // Widget signals raised by the resets below reach handlers that return early on loading_.
    FlagGuard guard(loading_);
    // Another cell chosen: a stream of edits ends with the selection.
    if (cell != editCell_)
        history_.endMerge();
    // editCell_ is stored even for an invalid cell; the early return below then leaves every group
    // disabled.
    editCell_ = cell;
    RebuildUnitOrder(b_.unitSet);
    // unit_ is cleared before the previews are reset, so ShowPortrait shows the blank portrait and
    // the side click records nothing.
    unit_ = -1;
    // Sides are numbered 1 and 2, and these entries of sideName label the two radio buttons.
    aSideBtn_->setText(FromCp1252(b_.sideName[1]));
    bSideBtn_->setText(FromCp1252(b_.sideName[2]));
    aSideBtn_->setAccessibleName(aSideBtn_->text());
    bSideBtn_->setAccessibleName(bSideBtn_->text());
    frmLbl_->setText("Units");
    EnableGroups(false);
    symName_->clear();
    for (auto* rb : {aSideBtn_, bSideBtn_})
        rb->setAutoExclusive(false), rb->setChecked(false), rb->setAutoExclusive(true);
    // The type group gets the same treatment: an exclusive QButtonGroup would keep one button
    // checked.
    types_->setExclusive(false);
    for (auto* rb : types_->buttons())
        rb->setChecked(false);
    types_->setExclusive(true);
    wingLdrBtn_->setChecked(false);
    startsDsrpt_->setChecked(false);
    rateUD_->setValue(0);
    unitRank_->setCurrentIndex(-1);

    syms_ = UnitSymbolChoices(b_.unitSet);
    pers_ = PortraitChoices(b_.unitSet);
    lbSyms_->clear();
    for (int s : syms_)
        new QListWidgetItem(QIcon(SymbolPicture(b_, mw_.symbols(), 2, s, 32)),
                            FromCp1252(b_.unitSet.symbols[s].name), lbSyms_);
    lbPers_->clear();
    for (int s : pers_)
        new QListWidgetItem(QIcon(SymbolPicture(b_, mw_.symbols(), 2, s, 32)),
                            FromCp1252(PortraitDisplayName(b_.unitSet.symbols[s].name)), lbPers_);
    // With no unit loaded, the first listed symbol is previewed, or nothing when the set offers
    // none.
    lbSyms_->setCurrentRow(syms_.empty() ? -1 : 0);
    ShowSymbol(syms_.empty() ? -1 : syms_.front());
    ShowPortrait(-1);
    cbGroup_->clear();
    groups_.clear();
    SetRateLabel(0);

    // u stays -1 for an invalid cell, so both "no cell" and "empty cell" take the early return.
    const int u = ValidCell(b_, cell) ? b_.cells[cell].unit : -1;
    if (!ValidUnit(b_, u)) {
        // "Add New" is offered only for a valid cell that has no unit.
        btnAddNew_->setEnabled(ValidCell(b_, cell));
        remBtn_->setEnabled(false);
        hint_->setText(ValidCell(b_, cell) ? "No unit stands here: \"Add New\" places one."
                                           : "No cell chosen.");
        return;
    }
    hint_->setText("Every change takes effect at once; \"Done\" closes the window.");
    // unit_ must be set before LoadUnit, which reads b_.units[unit_].
    unit_ = u;
    LoadUnit();
    mw_.RequestRedraw();
    EnableGroups(true);
    remBtn_->setEnabled(true);
    btnAddNew_->setEnabled(false);
}

void TAddUnit::LoadUnit()
{
    const unit_struct& u = b_.units[unit_];
    symName_->setText(FromCp1252(u.name));
    // Any side value other than 2 is loaded as side 1.
    side_ = u.side == 2 ? 2 : 1;
    (side_ == 1 ? aSideBtn_ : bSideBtn_)->setChecked(true);
    // SideClick also previews the symbol and refills the battle groups for the side; the unit's
    // own group is selected afterwards.
    SideClick(side_);
    // button() gives null for a type id with no button, and then no type stays checked.
    if (auto* rb = types_->button(u.unitType))
        rb->setChecked(true);
    wingLdrBtn_->setChecked(u.isLeader == 1);
    startsDsrpt_->setChecked(u.startsDisordered != 0);
    rateUD_->setValue(std::clamp(u.ldrRating, -kMaxLeaderRating, kMaxLeaderRating));
    // The stepper is enabled for any positive isLeader, while the checkbox is checked only for
    // exactly 1.
    rateUD_->setEnabled(u.isLeader > 0);
    // The class combo has entries 0 to 2, so out-of-range classes show as the nearest one.
    unitRank_->setCurrentIndex(std::clamp(u.unitClass, 0, 2));
    // The list marks the symbol the preview shows, or none when it is not listed.
    const int shown = ShownSymbol();
    // Symbols are listed by even number, so an odd symbol is matched by its even neighbour: shown
    // 7 looks up 6, shown 6 looks up 6.
    const int even = shown - (shown % 2 != 0 ? 1 : 0);
    const auto it = std::find(syms_.begin(), syms_.end(), even);
    lbSyms_->setCurrentRow(it == syms_.end() ? -1 : int(it - syms_.begin()));
    if (it == syms_.end())
        lbSyms_->clearSelection();
    ShowSymbol(shown);
    const auto pt = std::find(pers_.begin(), pers_.end(), u.personality);
    lbPers_->setCurrentRow(pt == pers_.end() ? -1 : int(pt - pers_.begin()));
    ShowPortrait(u.personality);
    // Replaces SideClick's default first-group pick with the unit's stored group when that group
    // belongs to the side.
    FillGroups(u.btlGroup);
    SetRateLabel(u.ldrRating);
    FillStart();
}

void TAddUnit::FillStart()
{
    // Takes its own guard because UnitRankChange calls it outside Fill.
    FlagGuard guard(loading_);
    const unit_struct& u = b_.units[unit_];
    udArrival_->setValue(std::clamp(u.arrivalTurn, 1, kMaxArrivalTurn));
    udMorale_->setValue(std::clamp(u.morale, 0, 100));
    // Maps strength to the four combo rows with rounding: 20 gives (0+4)/5 = 0, 15 gives 1, 12
    // gives 16/5 = 3? no: (20-12+4)/5 = 12/5 = 2, and 0 gives 24/5 = 4, clamped to 3.
    cbStrength_->setCurrentIndex(std::clamp((20 - u.strength + 4) / 5, 0, 3));
    cbEntrenched_->setChecked(UnitEntrenched(b_, unit_));
}

void TAddUnit::SideClick(int side)
{
    // side_ is updated even with no unit loaded, so FillGroups lists the chosen side's groups.
    side_ = side;
    // Refilling after undo or redo shows the battle as it is; it changes nothing.
    if (unit_ >= 0 && !refilling_)
        Edit("Unit Side", kSnapUnits | kSnapCells, [&] { SetUnitSide(b_, unit_, side, editCell_); });
    ShowSymbol(unit_ >= 0 ? ShownSymbol() : -1);
    FillGroups(-1);
}

void TAddUnit::FillGroups(int select)
{
    // An empty group list or a select that is absent (such as -1) selects the first group, or none
    // when the side has no groups.
    groups_ = SideGroups(b_, side_);
    cbGroup_->clear();
    for (int g : groups_)
        cbGroup_->addItem(FromCp1252(b_.btlGroups[g].name));
    const auto it = std::find(groups_.begin(), groups_.end(), select);
    cbGroup_->setCurrentIndex(groups_.empty() ? -1 : it == groups_.end() ? 0 : int(it - groups_.begin()));
}

// Requires unit_ to be a valid unit index, as it indexes b_.units directly.
int TAddUnit::ShownSymbol() const
{
    // A symbol the set does not hold is drawn on the map as the stand-in.
    const int s = b_.units[unit_].symbol;
    return b_.unitSet.symbols.valid(s) ? s : kStandInUnitSymbol;
}

void TAddUnit::ShowSymbol(int sym)
{
    // An invalid symbol, including -1, shows "-" and an empty preview.
    if (!b_.unitSet.symbols.valid(sym)) {
        symNamPan_->setText("-");
        image1_->clear();
        return;
    }
    symNamPan_->setText(FromCp1252(b_.unitSet.symbols[sym].name) + QString(" (%1)").arg(sym));
    image1_->setPixmap(SymbolPicture(b_, mw_.symbols(), 2, sym, kPicture));
}

void TAddUnit::ShowPortrait(int sym)
{
    // With no unit loaded the blank portrait is shown whatever sym is.
    if (unit_ < 0 || !b_.unitSet.symbols.valid(sym)) {
        pnlPerNam_->setText("-");
        const QImage blank =
            LoadProgramImage(QString::fromStdString(b_.baseDir) + "sys images/blank personality.bmp");
        // When the blank image cannot be loaded, the label gets an empty pixmap instead of
        // failing.
        image2_->setPixmap(blank.isNull() ? QPixmap()
                                          : QPixmap::fromImage(blank.scaled(kPicture, kPicture)));
        return;
    }
    pnlPerNam_->setText(FromCp1252(PortraitDisplayName(b_.unitSet.symbols[sym].name)));
    image2_->setPixmap(SymbolPicture(b_, mw_.symbols(), 2, sym, kPicture));
}

void TAddUnit::SetRateLabel(int rating) { rateLbl_->setText(QString("Rating: %1").arg(rating)); }

void TAddUnit::EnableGroups(bool on)
{
    // Covers every group box that edits the unit, so a window with no unit offers only "Add New"
    // and the buttons.
    for (QGroupBox* g : {symBox_, factionGroup_, nameGroup_, typeGroup_, rankGroup_, commandGroup_, groupBox_,
                         persGroup_, startGroup_})
        g->setEnabled(on);
}

// Returns whether history_.apply reports a change, and the map is redrawn only in that case.
bool TAddUnit::Edit(const QString& caption, unsigned parts, const std::function<void()>& edit, int mergeId)
{
    const bool changed = history_.apply(caption, parts, edit, mergeId);
    if (changed)
        mw_.RequestRedraw();
    return changed;
}

bool TAddUnit::EditUnit(const QString& caption, const std::function<void(unit_struct&)>& edit, int mergeId)
{
    // Every unit handler passes through this check, so none of them touches b_.units without a
    // valid unit_.
    if (!ValidUnit(b_, unit_))
        return false;
    // Steps of a stream merge only while they edit this one unit.
    const bool changed = history_.apply(caption, kSnapUnits, [&] { edit(b_.units[unit_]); }, mergeId, unit_);
    if (changed)
        mw_.RequestRedraw();
    return changed;
}

// Refills from editCell_, the cell, rather than from unit_, because undo may have moved, removed
// or restored the unit.
void TAddUnit::Refresh(unsigned parts)
{
    if (!isVisible() || (parts & (kSnapUnits | kSnapCells | kSnapSettings)) == 0)
        return;
    FlagGuard guard(refilling_);
    Fill(editCell_);
}

void TAddUnit::lbSymsClick()
{
    const int row = lbSyms_->currentRow();
    // currentRow is -1 when the list has no current item, and then nothing happens.
    if (row < 0 || row >= static_cast<int>(syms_.size()))
        return;
    const int sym = syms_[static_cast<std::size_t>(row)];
    // With no unit loaded, a click only previews the symbol.
    if (unit_ >= 0)
        EditUnit("Unit Symbol", [sym](unit_struct& u) { u.symbol = sym; });
    ShowSymbol(sym);
}

void TAddUnit::SymNameChange(const QString& text)
{
    if (loading_ || unit_ < 0)
        return;
    // The text is cut to kUnitNameMax characters before being converted to CP1252.
    const std::string name = ToCp1252Lossless(text.left(kUnitNameMax));
    EditUnit("Unit Name", [&](unit_struct& u) { u.name = name; }, kMergeName);
}

void TAddUnit::TypeClick(int type)
{
    if (loading_)
        return;
    EditUnit("Unit Type", [type](unit_struct& u) { SetUnitType(u, type, true); });
}

void TAddUnit::UnitRankChange(int index)
{
    if (loading_)
        return;
    EditUnit("Unit Class", [index](unit_struct& u) { SetUnitClass(u, index); });
    // FillStart reloads morale and the other start values that SetUnitClass may have changed.
    FillStart(); // the class sets the morale
}

void TAddUnit::StartsDsrptClick()
{
    if (loading_)
        return;
    EditUnit("Starts DisOrdered", [](unit_struct& u) { ToggleStartsDisordered(u); });
}

void TAddUnit::WingLdrBtnClick()
{
    if (loading_ || unit_ < 0)
        return;
    EditUnit("Battle Leader", [](unit_struct& u) { ToggleLeader(u); });
    // Re-reads the unit so the checkbox shows what ToggleLeader left; the guard keeps the
    // stepper's reset from recording a rating edit.
    FlagGuard guard(loading_);
    wingLdrBtn_->setChecked(b_.units[unit_].isLeader == 1);
    rateUD_->setValue(0);
    rateUD_->setEnabled(b_.units[unit_].isLeader > 0);
    SetRateLabel(0);
}

void TAddUnit::RateUDChange(int value)
{
    if (loading_ || unit_ < 0)
        return;
    // SetLeaderRating is tried on a copy first, so a value it refuses records no undo step and
    // leaves the battle untouched.
    unit_struct probe = b_.units[unit_];
    if (SetLeaderRating(probe, value))
        EditUnit("Leader Rating", [value](unit_struct& u) { SetLeaderRating(u, value); }, kMergeRating);
    // Setting the stepper back to the stored rating makes a refused value snap back.
    rateUD_->setValue(b_.units[unit_].ldrRating); // a unit that is no leader keeps 0
    SetRateLabel(b_.units[unit_].ldrRating);
}

void TAddUnit::GroupChange(int index)
{
    // Rejects -1, which the combo reports when cleared, and any index past the side's groups.
    if (loading_ || index < 0 || index >= static_cast<int>(groups_.size()))
        return;
    const int g = groups_[static_cast<std::size_t>(index)];
    EditUnit("Battle Group", [g](unit_struct& u) { u.btlGroup = g; });
}

void TAddUnit::ArrivalChange(int turn)
{
    if (loading_ || !ValidUnit(b_, unit_))
        return;
    const int u = unit_;
    // The arrival marker of the cell changes with the turn: one step with the cells.
    history_.apply("Arrival Turn", kSnapUnits | kSnapCells, [&] { SetArrivalTurn(b_, u, turn); }, kMergeArrival, u);
    // Redraws even when nothing changed.
    mw_.RequestRedraw();
}

void TAddUnit::StrengthChange(int index)
{
    if (loading_ || index < 0)
        return;
    // Row to strength: 0 gives 20, 1 gives 15, 2 gives 10, 3 gives 5.
    EditUnit("Unit Strength", [index](unit_struct& u) { SetUnitStrength(u, 20 - 5 * index); });
}

void TAddUnit::MoraleChange(int morale)
{
    if (loading_)
        return;
    EditUnit("Unit Morale", [morale](unit_struct& u) { SetUnitMorale(u, morale); }, kMergeMorale);
}

void TAddUnit::EntrenchedClick()
{
    if (loading_ || !ValidUnit(b_, unit_))
        return;
    const int u = unit_;
    const bool on = cbEntrenched_->isChecked();
    // The message appears only when turning the entrenchment on fails; a failed removal stays
    // silent.
    if (!Edit("Entrenched", kSnapCells, [&] { SetUnitEntrenched(b_, u, on); }) && on)
        b_.host->ShowMessage("Corvane Battles: The unit's cell has no free layer for an entrenchment. "
                             "Remove a piece of terrain there first.",
                             "Corvane Battles", MsgKind::Info);
    FlagGuard guard(loading_);
    // The checkbox is re-read from the battle, so a refused entrenchment shows unchecked again.
    cbEntrenched_->setChecked(UnitEntrenched(b_, unit_));
}

void TAddUnit::lbPersClick()
{
    const int row = lbPers_->currentRow();
    if (unit_ < 0 || row < 0 || row >= static_cast<int>(pers_.size()))
        return;
    const int p = pers_[static_cast<std::size_t>(row)];
    EditUnit("Unit Portrait", [p](unit_struct& u) { u.personality = p; });
    ShowPortrait(p);
}

void TAddUnit::btnClrPersonClick()
{
    if (unit_ < 0)
        return;
    // -1 is the value ShowPortrait and the portrait list treat as no portrait.
    EditUnit("Clear Portrait", [](unit_struct& u) { u.personality = -1; });
    lbPers_->setCurrentRow(-1);
    lbPers_->clearSelection();
    ShowPortrait(-1);
}

void TAddUnit::btnAddNewClick()
{
    // Acts only on a valid cell whose unit is -1, which also covers a second click after a unit
    // was added.
    if (!ValidCell(b_, editCell_) || b_.cells[editCell_].unit != -1)
        return;
    if (const std::string full = UnitLimitRefusal(b_); !full.empty()) {
        b_.host->ShowMessage(full, "Corvane Battles", MsgKind::Info);
        return;
    }
    // Ends any open stream first, so the new unit never joins an earlier edit; its own stream,
    // keyed by the cell, stays open for "Done".
    history_.endMerge();
    history_.apply("Add Unit", kSnapUnits | kSnapCells, [&] { NewUnit(b_, editCell_); }, kMergeAddDone, editCell_);
    mw_.RequestRedraw();
    // Refills the window with the new unit and enables its controls; the name is selected so
    // typing replaces it.
    OpenUnitEditor(editCell_);
    symName_->setFocus();
    symName_->selectAll();
}

void TAddUnit::RemBtnClick()
{
    if (!ValidUnit(b_, unit_))
        return;
    history_.endMerge();
    // The index is copied because the lambda runs inside history_.apply.
    const int u = unit_;
    Edit("Remove Unit", kSnapUnits | kSnapCells, [&] { RemoveUnit(b_, u); });
    // Cleared before hide, so nothing in the window refers to the removed index.
    unit_ = -1;
    hide();
}

void TAddUnit::ExitBtnClick()
{
    if (ValidUnit(b_, unit_)) {
        UnitCommit c;
        c.name = ToCp1252Lossless(symName_->text());
        c.side = aSideBtn_->isChecked() ? 1 : 2;
        // checkedId is -1 when no type is checked; that and any non-positive id are written as 0.
        c.unitType = types_->checkedId() > 0 ? types_->checkedId() : 0;
        c.leader = wingLdrBtn_->isChecked();
        // No selected group reads as the first entry, and an empty group list gives -1.
        const int pos = cbGroup_->currentIndex() < 0 ? 0 : cbGroup_->currentIndex();
        c.btlGroup = pos < static_cast<int>(groups_.size()) ? groups_[static_cast<std::size_t>(pos)] : -1;
        // "Done" straight after "Add New" is part of adding the unit: one step.
        history_.apply(
            "Edit Unit", kSnapUnits | kSnapCells, [&] { CommitUnit(b_, unit_, c, editCell_); }, kMergeAddDone,
            editCell_);
        // Ends the stream so that a later "Add New" or edit starts a new undo step.
        history_.endMerge();
        mw_.RequestRedraw();
    }
    hide();
}

void TAddUnit::closeEvent(QCloseEvent* e)
{
    // The title bar's close skips "Done": the edits made stay applied.
    history_.endMerge();
    QWidget::closeEvent(e);
}

void TAddUnit::hideEvent(QHideEvent* e)
{
    // Every hide, including "Done" and "Remove", ends the stream, so reopening the window never
    // extends an old step.
    history_.endMerge();
    QWidget::hideEvent(e);
}

} // namespace cb
