/*
 * Resizes the map of a battle that the dialog reads but never changes. Spin boxes set the size and
 * combo boxes pick the edge on each axis. Every change runs Update, which builds the request
 * through resize(), asks ResizeLoss what it would cut and shows ResizeLossText of the answer. The
 * caller reads cols, rows and resize after the dialog closes.
 */
#include "ui/builder/map_size_dialog.h"

#include "editor/battle_settings.h"
#include "editor/map_resize.h"
#include "game/record_io.h"
#include "ui/builder/window_helpers.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace cb {

// b_ is a reference, so the battle must outlive the dialog.
TMapSize::TMapSize(const BattleState& b, QWidget* parent) : QDialog(parent), b_(b)
{
    setObjectName("TMapSize");
    setWindowTitle("Map Size");
    setAccessibleName("Map Size");
    // Each spin box starts at the battle's current size, within kMinMapSide and that axis's
    // maximum.
    auto spin = [this](const char* name, const QString& caption, int max, int value) {
        auto* s = Named(new QSpinBox(this), name, caption);
        s->setRange(kMinMapSide, max);
        s->setValue(value);
        return s;
    };
    cols_ = spin("udMapCols", "Columns", kMaxMapCols, b.mapCols);
    rows_ = spin("udMapRows", "Rows", kMaxMapRows, b.mapRows);
    cols_->setToolTip("Cells across the map");
    rows_->setToolTip("Cells down the map");
    colsEdge_ = Named(new QComboBox(this), "cbColsEdge", "Columns at");
    colsEdge_->addItems({"the right edge", "the left edge"});
    colsEdge_->setToolTip("The edge where columns are added or cut");
    rowsEdge_ = Named(new QComboBox(this), "cbRowsEdge", "Rows at");
    rowsEdge_->addItems({"the bottom edge", "the top edge"});
    rowsEdge_->setToolTip("The edge where rows are added or cut");
    QString text = "New cells continue the ground at the edge; everything on the kept cells stays where it is.";
    // The pairing note is added only for an axis whose EdgeStep exceeds 1.
    if (EdgeStep(b, true) > 1)
        text += " Columns go at the left edge in pairs, so that every hex keeps its neighbours; an odd one goes "
                "at the right.";
    if (EdgeStep(b, false) > 1)
        text += " Rows go at the top edge in pairs, so that every hex keeps its neighbours; an odd one goes at "
                "the bottom.";
    auto* note = new QLabel(text, this);
    note->setWordWrap(true);
    cut_ = Named(new QLabel(this), "lblCut", "What would be cut");
    cut_->setWordWrap(true);
    cut_->setStyleSheet("color: #ff8a80;");
    auto* form = new QFormLayout;
    form->addRow("&Columns:", cols_);
    form->addRow("Columns &at:", colsEdge_);
    form->addRow("&Rows:", rows_);
    form->addRow("Rows a&t:", rowsEdge_);
    QDialogButtonBox* buttons = OkCancelButtons(this);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addWidget(note);
    lay->addWidget(cut_);
    lay->addWidget(buttons);
    // Every control change re-runs Update, and the constructor calls it once so that the label
    // matches the starting values.
    connect(cols_, &QSpinBox::valueChanged, this, &TMapSize::Update);
    connect(rows_, &QSpinBox::valueChanged, this, &TMapSize::Update);
    connect(colsEdge_, &QComboBox::currentIndexChanged, this, &TMapSize::Update);
    connect(rowsEdge_, &QComboBox::currentIndexChanged, this, &TMapSize::Update);
    setMinimumWidth(380);
    Update();
}

int TMapSize::cols() const { return cols_->value(); }
int TMapSize::rows() const { return rows_->value(); }

MapResize TMapSize::resize() const
{
    // On the right or bottom edge, left and top stay 0. On the left or top edge the size
    // difference goes there: 30 columns to 34 gives left = 4, and 30 to 26 gives left = -4.
    // FittedResize then adjusts the request for this battle.
    MapResize r{cols(), rows(), 0, 0};
    if (colsEdge_->currentIndex() == 1)
        r.left = r.cols - b_.mapCols;
    if (rowsEdge_->currentIndex() == 1)
        r.top = r.rows - b_.mapRows;
    return FittedResize(b_, r);
}

void TMapSize::Update()
{
    const std::string text = ResizeLossText(ResizeLoss(b_, resize()));
    // The loss text's bytes are read as Latin-1.
    cut_->setText(QString::fromLatin1(text.c_str()));
    // The label shows only when something would be cut.
    cut_->setVisible(!text.empty());
    // The dialog grows for the warning and shrinks again without it.
    adjustSize();
}

} // namespace cb
