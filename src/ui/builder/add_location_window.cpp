/*
 * Runs the tool window that edits one cell's map text. OpenMapText picks the cell and creates a
 * text through EditHistory when the cell has none. Load then copies that text's values into v_ and
 * into the controls. Each control's handler updates v_ and calls Commit, which writes all of v_
 * back as an undo step. Typing and the size stepper use merge ids so their steps run together
 * until endMerge. loading_ is held while the code fills the controls, so handlers skip those
 * values, and Refresh reloads after undo or redo.
 */
#include "ui/builder/add_location_window.h"

#include "editor/map_text_edit.h"
#include "game/host.h"
#include "ui/builder/cp1252_text.h"
#include "ui/builder/edit_history.h"
#include "ui/builder/safe_handler.h"
#include "ui/builder/tool_window_place.h"
#include "ui/builder/window_helpers.h"
#include "ui/main_window.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QUndoStack>
#include <QVBoxLayout>

namespace cb {

namespace {

// Merge ids passed to apply: the wording and the size each use their own id, and endMerge ends a
// run of them.
constexpr int kMergeText = 201;
constexpr int kMergeSize = 202;

// Colours are kept as the files keep them: red in the low byte.
QColor ToQColor(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
// The inverse of ToQColor: pure red gives 0x0000FF, pure blue 0xFF0000.
int FromQColor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

} // namespace

TAddLocation::TAddLocation(MainWindow& mw, EditHistory& history)
    : QWidget(&mw, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), mw_(mw), b_(mw.battle()),
      history_(history)
{
    setObjectName("TAddLocation");
    setWindowTitle("Map Text");
    setAccessibleName("Map Text");
    // Slightly translucent, 225 of 255, so the map shows through the window.
    setWindowOpacity(225.0 / 255.0);
    BuildControls();
    connect(&history_, &EditHistory::restored, this, Safely(this, &TAddLocation::Refresh));
    // Reloads only when an undo or redo leaves the cell holding a different text index than the
    // one being edited; edits made here change nothing that this test sees.
    connect(history_.stack(), &QUndoStack::indexChanged, this, Safely(this, [this] {
        if (!loading_ && ValidCell(b_, cell_) && b_.cells[cell_].mapText != index_)
            Refresh(kSnapMapTexts);
    }));
}

void TAddLocation::BuildControls()
{
    fontBox_ = Named(new QGroupBox("Font", this), "FontBox", "Font");
    fntBox_ = Named(new QComboBox(fontBox_), "FntBox", "Font");
    fntBox_->setMinimumContentsLength(18);
    (new QVBoxLayout(fontBox_))->addWidget(fntBox_);

    colorBox_ = Named(new QGroupBox("Color", this), "ColorBox", "Color");
    cpan_ = Named(new QPushButton(colorBox_), "cpan", "Color");
    cpan_->setFixedSize(48, 24);
    cpan_->setToolTip("Choose the colour of the text");
    txtBld_ = Named(new QCheckBox("Bold", colorBox_), "TxtBld", "Bold");
    txtItl_ = Named(new QCheckBox("Italic", colorBox_), "TxtItl", "Italic");
    txtUnd_ = Named(new QCheckBox("Underline", colorBox_), "TxtUnd", "Underline");
    auto* colLay = new QHBoxLayout(colorBox_);
    colLay->addWidget(cpan_);
    colLay->addSpacing(8);
    colLay->addWidget(txtBld_);
    colLay->addWidget(txtItl_);
    colLay->addWidget(txtUnd_);
    colLay->addStretch(1);

    textBox_ = Named(new QGroupBox("Text", this), "TextBox", "Text");
    locText_ = Named(new QLineEdit(textBox_), "LocText", "Text");
    locText_->setMaxLength(kMapTextMax);
    locText_->setMinimumWidth(260);
    RestrictToCp1252(locText_);
    (new QVBoxLayout(textBox_))->addWidget(locText_);

    sizeBox_ = Named(new QGroupBox("Size", this), "SizeBox", "Size");
    fSzePan3_ = Named(new QLabel("Size", sizeBox_), "FSzePan3", "Size");
    fSzePan3_->setFrameShape(QFrame::Panel);
    fSzePan3_->setFrameShadow(QFrame::Sunken);
    upDown3_ = Named(new QSpinBox(sizeBox_), "UpDown3", "Size");
    upDown3_->setRange(0, kMapTextSizeMax);
    upDown3_->setToolTip("Point size of the text on the map");
    tSze3_ = Named(new QLabel(sizeBox_), "TSze3", "Size in points");
    auto* sizeLay = new QHBoxLayout(sizeBox_);
    sizeLay->addWidget(fSzePan3_);
    sizeLay->addWidget(upDown3_);
    sizeLay->addWidget(tSze3_, 1);

    remveBtn_ = Named(new QPushButton("Remove", this), "RemveBtn", "Remove");
    remveBtn_->setToolTip("Remove this text from the map");
    exitBtn_ = Named(new QPushButton("Done", this), "ExitBtn", "Done");
    exitBtn_->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(fontBox_, 0, 0);
    grid->addWidget(sizeBox_, 0, 1);
    grid->addWidget(colorBox_, 1, 0, 1, 2);
    grid->addWidget(textBox_, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(remveBtn_);
    buttons->addStretch(1);
    buttons->addWidget(exitBtn_);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(grid);
    lay->addLayout(buttons);

    connect(locText_, &QLineEdit::textEdited, this, Safely(this, &TAddLocation::LocTextChange));
    connect(locText_, &QLineEdit::editingFinished, &history_, &EditHistory::endMerge);
    connect(fntBox_, &QComboBox::activated, this, Safely(this, &TAddLocation::FntBoxChange));
    connect(cpan_, &QPushButton::clicked, this, Safely(this, &TAddLocation::cpanClick));
    for (QCheckBox* c : {txtBld_, txtItl_, txtUnd_})
        connect(c, &QCheckBox::clicked, this, Safely(this, &TAddLocation::StyleClick));
    connect(upDown3_, &QSpinBox::valueChanged, this, Safely(this, &TAddLocation::UpDown3Change));
    connect(remveBtn_, &QPushButton::clicked, this, Safely(this, &TAddLocation::RemveBtnClick));
    connect(exitBtn_, &QPushButton::clicked, this, Safely(this, &TAddLocation::ExitBtnClick));
}

void TAddLocation::keyPressEvent(QKeyEvent* e)
{
    // Only a bare Escape acts; with any modifier the key passes on to the base class.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        Safely(this, [this] { ExitBtnClick(); })();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TAddLocation::FillFonts()
{
    // The font box is rebuilt only when the installed fonts have changed or the box is still
    // empty.
    if (installed_ == b_.fontList && fntBox_->count() > 0)
        return;
    installed_ = b_.fontList;
    // The battle file keeps a font's name in Windows-1252: fonts whose names
    // it cannot hold are not offered.
    fonts_.clear();
    for (const std::string& f : installed_)
        if (auto name = ToCp1252(QString::fromStdString(f)))
            fonts_.push_back(*name);
    // Held while the box is refilled so that no handler commits a font.
    FlagGuard guard(loading_);
    fntBox_->clear();
    for (const std::string& f : fonts_)
        fntBox_->addItem(FromCp1252(f));
}

void TAddLocation::OpenMapText(int cell)
{
    FillFonts();
    // Another cell chosen: a stream of edits ends with the selection.
    if (cell != cell_)
        history_.endMerge();
    {
        FlagGuard guard(loading_);
        if (!ValidCell(b_, cell)) {
            cell_ = index_ = -1;
            EnableGroups(false);
            locText_->setText("-");
        } else {
            cell_ = cell;
            index_ = b_.cells[cell].mapText;
            // When the cell has no text and MapTextLimitRefusal gives a reason, nothing is
            // created, the message is shown and the window is not placed or shown.
            if (!b_.mapTexts.valid(index_) && !MapTextLimitRefusal(b_).empty()) {
                // A battle file holds no more: say so, and add nothing.
                cell_ = index_ = -1;
                b_.host->ShowMessage(MapTextLimitRefusal(b_), "Corvane Battles", MsgKind::Info);
                return;
            }
            if (!b_.mapTexts.valid(index_)) {
                history_.endMerge();
                const std::string font = DefaultMapTextFont(fonts_);
                // Creating the text is an undo step of its own, closed off from any earlier run.
                // The snapshot covers both texts and cells because the cell receives the new
                // index.
                history_.apply("Add Map Text", kSnapMapTexts | kSnapCells,
                               [&] { index_ = CreateMapText(b_, cell, font); });
            }
            Load();
            EnableGroups(true);
            mw_.RequestRedraw();
        }
    }
    // The text being edited stays in sight beside the window, all of it.
    ShowToolWindow(this, CellOnScreen(mw_, cell).united(MapTextOnScreen(mw_, cell)));
    // Focus and a full selection go to the wording only when there is a text, so typing replaces
    // it at once.
    if (index_ >= 0) {
        locText_->setFocus();
        locText_->selectAll();
    }
}

void TAddLocation::Load()
{
    FlagGuard guard(loading_);
    v_ = LoadMapText(b_, index_, fonts_);
    // A font the box does not list gives -1, which leaves no font selected.
    const int fi = fntBox_->findText(FromCp1252(v_.fontName));
    fntBox_->setCurrentIndex(fi);
    PaintColour();
    locText_->setText(FromCp1252(v_.text));
    // The stored size is clamped into the stepper's 0..kMapTextSizeMax; loading_ keeps this from
    // committing.
    upDown3_->setValue(std::clamp(v_.fontSize[2], 0, kMapTextSizeMax));
    txtBld_->setChecked(v_.bold);
    txtItl_->setChecked(v_.italic);
    txtUnd_->setChecked(v_.underline);
    WriteSizeLabel();
}

void TAddLocation::EnableGroups(bool on)
{
    for (QGroupBox* g : {fontBox_, sizeBox_, textBox_, colorBox_})
        g->setEnabled(on);
    remveBtn_->setEnabled(on);
}

void TAddLocation::PaintColour()
{
    const QColor c = ToQColor(v_.color);
    cpan_->setStyleSheet(QString("background: %1; border: 1px solid #202020;").arg(c.name()));
    cpan_->setToolTip(QString("Choose the colour of the text (now %1)").arg(c.name()));
}

void TAddLocation::WriteSizeLabel() { tSze3_->setText(QString("%1 pt on the map").arg(v_.fontSize[2])); }

void TAddLocation::Commit(const QString& caption, int mergeId)
{
    // Does nothing while controls are being filled, or without a valid text on a valid cell, so
    // only the user's edits are written.
    if (loading_ || !b_.mapTexts.valid(index_) || !ValidCell(b_, cell_))
        return;
    // The whole of v_ is written each time, so one commit carries every control's current value.
    const MapTextValues v = v_;
    history_.apply(
        caption, kSnapMapTexts | kSnapCells, [&] { CommitMapText(b_, index_, cell_, v); }, mergeId, index_);
    mw_.RequestRedraw();
}

void TAddLocation::Refresh(unsigned parts)
{
    // Skips work while hidden, and for snapshots that touch neither map texts nor cells.
    if (!isVisible() || (parts & (kSnapMapTexts | kSnapCells)) == 0)
        return;
    FlagGuard guard(loading_);
    // The index is read again from the cell, since an undo may have removed or recreated the text.
    index_ = ValidCell(b_, cell_) ? b_.cells[cell_].mapText : -1;
    if (b_.mapTexts.valid(index_)) {
        Load();
        EnableGroups(true);
    } else {
        index_ = -1;
        EnableGroups(false);
        locText_->setText("-");
    }
}

void TAddLocation::showEvent(QShowEvent* e)
{
    // Activating the window selects the size: the map shows the zoom-level-2 size.
    fSzePan3_->setFrameShadow(QFrame::Sunken);
    // Under loading_ the stepper is set back to the stored size without a commit.
    if (index_ >= 0) {
        FlagGuard guard(loading_);
        upDown3_->setValue(v_.fontSize[2]);
    }
    QWidget::showEvent(e);
}

void TAddLocation::hideEvent(QHideEvent* e)
{
    // Hiding ends any open run of edits, so the next edit starts a new undo step.
    history_.endMerge();
    QWidget::hideEvent(e);
}

void TAddLocation::LocTextChange(const QString& text)
{
    // Cut to kMapTextMax before conversion. Each keystroke commits with kMergeText, so a run of
    // typing is one undo step until editing finishes.
    v_.text = ToCp1252Lossless(text.left(kMapTextMax));
    Commit("Map Text Wording", kMergeText);
}

void TAddLocation::FntBoxChange(int index)
{
    // An index outside fonts_, such as -1 from an empty box, is ignored.
    if (index < 0 || index >= static_cast<int>(fonts_.size()))
        return;
    v_.fontName = fonts_[static_cast<std::size_t>(index)];
    // The run is closed first so a font change joins no run of typing or size steps.
    history_.endMerge();
    Commit("Map Text Font");
}

void TAddLocation::cpanClick()
{
    if (index_ < 0)
        return;
    const QColor old = ToQColor(v_.color);
    // chooseColor, when set, answers in place of the dialog; an invalid colour from either is a
    // cancel and changes nothing.
    const QColor c = chooseColor ? chooseColor(old) : QColorDialog::getColor(old, this, "Color");
    if (!c.isValid())
        return;
    v_.color = FromQColor(c);
    PaintColour();
    history_.endMerge();
    Commit("Map Text Color");
}

void TAddLocation::StyleClick()
{
    if (loading_)
        return;
    v_.bold = txtBld_->isChecked();
    v_.italic = txtItl_->isChecked();
    v_.underline = txtUnd_->isChecked();
    history_.endMerge();
    Commit("Map Text Style");
}

void TAddLocation::UpDown3Change(int value)
{
    if (loading_)
        return;
    // Every step shares kMergeSize, so repeated presses make one undo step.
    v_.fontSize[2] = StepMapTextSize(value, 0);
    WriteSizeLabel();
    Commit("Map Text Size", kMergeSize);
}

void TAddLocation::RemveBtnClick()
{
    if (!b_.mapTexts.valid(index_))
        return;
    history_.endMerge();
    // Kept in a local because index_ is cleared before the removal's effects are finished here.
    const int index = index_;
    history_.apply("Remove Map Text", kSnapMapTexts | kSnapCells, [&] { RemoveMapText(b_, index); });
    index_ = -1;
    {
        FlagGuard guard(loading_);
        EnableGroups(false);
        locText_->setText("-");
    }
    mw_.RequestRedraw();
    hide();
}

void TAddLocation::ExitBtnClick()
{
    // Closing the run both before and after makes this final commit an undo step that is joined to
    // nothing.
    history_.endMerge();
    Commit("Edit Map Text");
    history_.endMerge();
    hide();
    if (onDone)
        onDone();
}

} // namespace cb
