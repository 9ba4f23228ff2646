/*
 * Builds the objective dialog's form from a battle's terrain set and an objective's current
 * values, and reads the edited values back. The constructor fills a name field, a points spin box
 * from 0 to kObjectivePointsMax and a symbol list keyed by symbol index. values() turns the
 * controls back into ObjectiveValues. Remove closes the dialog through accept() after setting
 * remove_, so after exec() returns accepted the caller tells Remove from OK by removeChosen().
 */
#include "ui/builder/objective_dialog.h"

#include "ui/builder/cp1252_text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace cb {

TObjective::TObjective(const BattleState& b, const ObjectiveValues& v, bool existing, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("TObjective");
    setWindowTitle("Objective");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);

    name_ = new QLineEdit(FromCp1252(v.name), this);
    name_->setObjectName("edObjName");
    name_->setMaxLength(kObjectiveNameMax);
    name_->setAccessibleName("Name:");
    name_->setToolTip("The name shown on the map, at most 20 characters");
    RestrictToCp1252(name_);
    form->addRow("&Name:", name_);

    points_ = new QSpinBox(this);
    points_->setObjectName("udObjPoints");
    points_->setRange(0, kObjectivePointsMax);
    points_->setValue(v.points);
    points_->setAccessibleName("Points:");
    points_->setToolTip("Victory points for the side that holds it (0 to 100)");
    form->addRow("&Points:", points_);

    // Every named symbol of the terrain set, by its name without the category code.
    symbol_ = new QComboBox(this);
    symbol_->setObjectName("cbObjSymbol");
    symbol_->setAccessibleName("Symbol:");
    symbol_->setToolTip("The terrain symbol drawn in the objective's ring");
    for (int s = 0; s < b.terrainSet.symCount(); ++s) {
        const std::string& full = b.terrainSet.symbols[s].name;
        // The part after the first space is the name shown; a full name with no space is used
        // whole.
        const auto space = full.find(' ');
        const std::string name = space == std::string::npos ? full : full.substr(space + 1);
        // Unnamed symbols and those named "Free" are left out, so list rows don't match symbol
        // indices; each row carries its symbol index as item data.
        if (name.empty() || name == "Free")
            continue;
        // The caption is the index, two spaces, then the name; findData and values() use the
        // stored index, never the row.
        symbol_->addItem(QString("%1  %2").arg(s).arg(FromCp1252(name)), s);
    }
    // If the objective's symbol isn't listed (for instance one named "Free"), the box stays on its
    // first row, or on no row when the list is empty.
    const int at = symbol_->findData(v.symbol);
    if (at >= 0)
        symbol_->setCurrentIndex(at);
    form->addRow("&Symbol:", symbol_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    removeBtn_ = buttons->addButton("&Remove", QDialogButtonBox::DestructiveRole);
    removeBtn_->setObjectName("btnObjRemove");
    removeBtn_->setAccessibleName("Remove");
    removeBtn_->setVisible(existing);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("btnObjOk");
    layout->addWidget(buttons);
    // An objective needs a name to be shown by.
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    // OK is enabled only while the name has a non-space character. The next line sets the first
    // state because the text given to the constructor raises no textChanged.
    connect(name_, &QLineEdit::textChanged, this, [ok](const QString& t) { ok->setEnabled(!t.trimmed().isEmpty()); });
    ok->setEnabled(!name_->text().trimmed().isEmpty());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Remove closes with accept() like OK, so remove_ is the only way to tell the two apart.
    connect(removeBtn_, &QPushButton::clicked, this, [this] {
        remove_ = true;
        accept();
    });
    name_->selectAll();
    name_->setFocus();
}

ObjectiveValues TObjective::values() const
{
    ObjectiveValues v;
    v.name = ToCp1252Lossless(name_->text());
    v.points = points_->value();
    // With no symbol row at all (an empty list) the symbol falls back to 0.
    v.symbol = symbol_->currentIndex() >= 0 ? symbol_->currentData().toInt() : 0;
    return v;
}

} // namespace cb
