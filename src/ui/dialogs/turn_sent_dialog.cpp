/*
 * Tells the player where an e-mail turn file was written and offers to send it. The label's second
 * paragraph depends on `over`. The two action buttons call SendByEmail and ShowInFolder, which
 * only read path_ and leave the dialog open. Only Close or Escape ends it.
 */
#include "ui/dialogs/turn_sent_dialog.h"

#include "ui/email_turns.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace cb {

TurnSentDialog::TurnSentDialog(const QString& path, const QString& opponent, bool over, QWidget* parent)
    : QDialog(parent), path_(path)
{
    setWindowTitle(tr("Turn File Written"));
    setModal(true);
    const QFileInfo info(path);
    // `next` is joined to the first paragraph before arg, so %1 takes the file name, %2 the folder
    // and %3 the opponent; all three are escaped because the label shows rich text.
    const QString next = over ? tr("<p>The battle is over. Send it to the %3, so that they see its end.</p>")
                              : tr("<p>Send it to the %3. The game goes on when you open the turn file "
                                   "they send back (File &gt; Open Turn File).</p>");
    text_ = new QLabel((tr("<p>Your turn is in the file<br><b>%1</b><br>in the folder %2.</p>") + next)
                           .arg(info.fileName().toHtmlEscaped(),
                                QDir::toNativeSeparators(info.absolutePath()).toHtmlEscaped(),
                                opponent.toHtmlEscaped()),
                       this);
    text_->setObjectName("lblTurnFile");
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QDialogButtonBox(this);
    // ActionRole buttons emit neither accepted nor rejected, so these two never close the dialog.
    QPushButton* send = buttons->addButton(tr("Send by e-mail"), QDialogButtonBox::ActionRole);
    send->setObjectName("btnSendEmail");
    send->setToolTip(tr("Open your mail program with the turn file attached"));
    QPushButton* folder = buttons->addButton(tr("Show in folder"), QDialogButtonBox::ActionRole);
    folder->setObjectName("btnShowFolder");
    folder->setToolTip(tr("Open the folder that holds the turn file"));
    QPushButton* close = buttons->addButton(tr("Close"), QDialogButtonBox::RejectRole);
    close->setObjectName("btnClose");
    // Close is the default, so Enter closes the dialog instead of starting the mail program.
    close->setDefault(true);
    connect(send, &QPushButton::clicked, this, &TurnSentDialog::SendByEmail);
    connect(folder, &QPushButton::clicked, this, &TurnSentDialog::ShowInFolder);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* col = new QVBoxLayout(this);
    col->addWidget(text_);
    col->addWidget(buttons);
    setMinimumWidth(460);
}

void TurnSentDialog::SendByEmail()
{
    // completeBaseName drops only the last suffix: "game.turn.cbl" gives "game.turn".
    const QString subject = tr("Corvane Battles: %1").arg(QFileInfo(path_).completeBaseName());
    if (!SendFileByEmail(path_, subject))
        QMessageBox::warning(this, tr("Send by e-mail"),
                             tr("No mail program could be started (xdg-email). Attach the turn file to a "
                                "message by hand:\n%1")
                                 .arg(QDir::toNativeSeparators(path_)));
}

void TurnSentDialog::ShowInFolder()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path_).absolutePath()));
}

} // namespace cb
