/*
 * Builds the modal About dialog. It stacks an enlarged bold title, the version text from
 * kVersionText and a wrapped description, then an OK button that accepts the dialog. The dialog is
 * at least 320 pixels wide, and adjustSize fits it to its contents.
 */
#include "ui/dialogs/about_box.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cb {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("About Corvane Battles"));
    setModal(true);

    auto* title = new QLabel(QStringLiteral("Corvane Battles"), this);
    title->setObjectName("lblTitle");
    QFont f = title->font();
    // The title uses 1.6 times the default point size, in bold.
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);

    auto* version = new QLabel(QString::fromLatin1(kVersionText), this);
    version->setObjectName("lblVersion");
    version->setAlignment(Qt::AlignCenter);

    auto* blurb = new QLabel(tr("Tactical battles of the American War of Independence."), this);
    blurb->setAlignment(Qt::AlignCenter);
    blurb->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName("btnOK");
    ok->setText(tr("OK"));
    // As the default button, OK is also triggered by Enter.
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* col = new QVBoxLayout(this);
    col->addWidget(title);
    col->addWidget(version);
    col->addWidget(blurb);
    col->addSpacing(8);
    col->addWidget(buttons);
    setMinimumWidth(320);
    adjustSize();
}

} // namespace cb
