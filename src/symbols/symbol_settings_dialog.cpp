// The Symbol Editor's "Settings": pen and brush, airbrush, grid and the
// colour that stands for transparency while painting.

#include "symbols/symbol_editor.h"
#include "symbols/symbol_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPixmap>
#include <QSpinBox>

namespace cb
{

namespace
{

// Transparent-colour choices, in Windows colour order.
constexpr std::uint32_t kXColors[] = {255, 32896, 16711680, 12632256, 128, 65280, 65535};
// Names pair with kXColors index by index; the transparent-colour list shows each one next to a
// 16-pixel swatch.
const char* const kXColorNames[] = {"Red", "Olive", "Blue", "Silver", "Maroon", "Green", "Yellow"};

// Builds a combo box whose object and accessible names are both name, filled with items and
// showing index current.
QComboBox* Combo(const QString& name, const QStringList& items, int current)
{
    auto* c = new QComboBox;
    c->setObjectName(name);
    c->setAccessibleName(name);
    c->addItems(items);
    c->setCurrentIndex(current);
    return c;
}

// As Combo, for a spin box limited to lo..hi; QSpinBox clamps value into that range.
QSpinBox* Spin(const QString& name, int lo, int hi, int value)
{
    auto* s = new QSpinBox;
    s->setObjectName(name);
    s->setAccessibleName(name);
    s->setRange(lo, hi);
    s->setValue(value);
    return s;
}

} // namespace

void TSymbolEditor::ShowSettings()
{
    QDialog dlg(this);
    dlg.setObjectName("dlgSymbolSettings");
    dlg.setWindowTitle("Settings");
    auto* form = new QFormLayout(&dlg);
    // Every control starts from the current paint settings; settings_ is only read here until the
    // dialog is accepted.
    const PaintSettings& s = settings_;
    auto* pen = Combo("Pen Style", {"Solid", "Dash", "Dot", "Dash Dot", "Clear"}, s.penStyle);
    auto* brush =
        Combo("Brush Style",
              {"Solid", "Clear", "Diagonal A", "Diagonal B", "Cross", "Diag Cross", "Horizontal", "Vertical"},
              s.brushStyle);
    auto* width = Spin("Pen Width", 1, 255, s.penWidth);
    auto* airSize = Spin("AirBrush Size", 1, 64, s.airSize);
    auto* airFlow = Spin("AirBrush Flow", 1, 50, s.airFlow);
    auto* grid = new QCheckBox("Show Grid");
    grid->setObjectName("cbGrid");
    grid->setAccessibleName("Show Grid");
    grid->setChecked(s.grid);
    auto* xc = new QComboBox;
    xc->setObjectName("Transparent Color");
    xc->setAccessibleName("Transparent Color");
    // The combo shows the entry whose colour equals xColor_; when none does, the first entry added
    // stays current.
    for (int i = 0; i < 7; ++i) {
        QPixmap swatch(16, 16);
        swatch.fill(ToQColor(RgbFromWinColor(kXColors[i])));
        xc->addItem(QIcon(swatch), kXColorNames[i]);
        if (RgbFromWinColor(kXColors[i]) == xColor_)
            xc->setCurrentIndex(i);
    }
    form->addRow("Pen Style", pen);
    form->addRow("Brush Style", brush);
    form->addRow("Pen Width", width);
    form->addRow("AirBrush Size", airSize);
    form->addRow("AirBrush Flow", airFlow);
    form->addRow("", grid);
    form->addRow("Transparent Color", xc);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    form->addRow(buttons);
    // Cancel, or closing the dialog, leaves every setting as it was.
    if (dlg.exec() != QDialog::Accepted)
        return;
    // The fields go in the order width, pen style, brush style, airbrush size, airbrush flow,
    // grid; the style values are the combo indices.
    ApplySettings(PaintSettings{width->value(), pen->currentIndex(), brush->currentIndex(), airSize->value(),
                                airFlow->value(), grid->isChecked()});
    // std::max guards against a current index of -1.
    SetXColor(RgbFromWinColor(kXColors[std::max(0, xc->currentIndex())]));
}

} // namespace cb
