#include "ui/builder/map_size_dialog.h"

#include "editor/battle_settings.h"
#include "editor/map_resize.h"
#include "game/record_io.h"
#include "ui/builder/window_helpers.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace cb {

TMapSize::TMapSize(const BattleState& b, QWidget* parent) : QDialog(parent), b_(b)
{
    setObjectName("TMapSize");
    setWindowTitle("Map Size");
    setAccessibleName("Map Size");
    auto spin = [this](const char* name, const QString& caption, int max, int value) {
        auto* s = Named(new QSpinBox(this), name, caption);
        s->setRange(kMinMapSide, max);
        s->setValue(value);
        return s;
    };
    cols_ = spin("udMapCols", "Columns", kMaxMapCols, b.mapCols);
    rows_ = spin("udMapRows", "Rows", kMaxMapRows, b.mapRows);
    cols_->setToolTip("Cells across the map: added or cut at the right edge");
    rows_->setToolTip("Cells down the map: added or cut at the bottom edge");
    auto* note = new QLabel("Cells are added or cut at the right and bottom edges; new cells continue the "
                            "ground at the edge.",
                            this);
    note->setWordWrap(true);
    cut_ = Named(new QLabel(this), "lblCut", "What would be cut");
    cut_->setWordWrap(true);
    cut_->setStyleSheet("color: #ff8a80;");
    auto* form = new QFormLayout;
    form->addRow("&Columns:", cols_);
    form->addRow("&Rows:", rows_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("OK");
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName("OK");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("Cancel");
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName("Cancel");
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addWidget(note);
    lay->addWidget(cut_);
    lay->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(cols_, &QSpinBox::valueChanged, this, &TMapSize::Update);
    connect(rows_, &QSpinBox::valueChanged, this, &TMapSize::Update);
    setMinimumWidth(380);
    Update();
}

int TMapSize::cols() const { return cols_->value(); }
int TMapSize::rows() const { return rows_->value(); }

void TMapSize::Update()
{
    const std::string text = ResizeLossText(ResizeLoss(b_, cols(), rows()));
    cut_->setText(QString::fromLatin1(text.c_str()));
    cut_->setVisible(!text.empty());
    // The dialog grows for the warning and shrinks again without it.
    adjustSize();
}

} // namespace cb
