#include "ui/dialogs/message_box3.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace cb {

// Builds the box for one of the three button sets, sizes it to be at least 563 pixels wide and
// centres it on the owner's screen. Each button stores its answer through Finish, and Escape is
// mapped by reject. The free functions create a box on the stack, run exec() and read Answer(), so
// one box serves one question.
THvrMsgBox::THvrMsgBox(QWidget* owner, const QString& title, const QString& message, int buttons)
    : QDialog(owner)
{
    setWindowTitle(title);
    setModal(true);

    lblMsg_ = new QLabel(message, this);
    lblMsg_->setObjectName("lblMsg");
    lblMsg_->setWordWrap(true);
    lblMsg_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // With kMbOk the first button reads "Ok" and is the only one shown; it still answers kMrOk.
    btnYes_ = new QPushButton(buttons == kMbOk ? tr("Ok") : tr("Yes"), this);
    btnYes_->setObjectName("btnYes");
    btnNo_ = new QPushButton(tr("No"), this);
    btnNo_->setObjectName("btnNo");
    btnCancel_ = new QPushButton(tr("Cancel"), this);
    btnCancel_->setObjectName("btnCancel");
    // "No" is shown for every set except kMbOk.
    btnNo_->setVisible(buttons != kMbOk);
    // "Cancel" is shown for kMbYesNoCancel and for any value other than kMbOk and kMbYesNo.
    btnCancel_->setVisible(buttons != kMbOk && buttons != kMbYesNo);
    btnYes_->setDefault(true);
    btnYes_->setAutoDefault(true);

    // Each button passes its own answer; Answer() keeps kMrCancel until a button or reject sets
    // it.
    connect(btnYes_, &QPushButton::clicked, this, [this] { Finish(kMrOk); });
    connect(btnNo_, &QPushButton::clicked, this, [this] { Finish(kMrNo); });
    connect(btnCancel_, &QPushButton::clicked, this, [this] { Finish(kMrCancel); });

    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(btnYes_);
    row->addWidget(btnNo_);
    row->addWidget(btnCancel_);
    auto* col = new QVBoxLayout(this);
    col->addWidget(lblMsg_, 1);
    col->addLayout(row);

    // adjustSize may shrink the box to fit its text, so the 563 width is enforced again
    // afterwards; a long message can still make it wider.
    setMinimumWidth(360);
    resize(563, 88);
    adjustSize();
    if (width() < 563)
        resize(563, height());
    // The box is centred on the owner's screen, or on the primary screen when there is no owner;
    // with no screen at all it stays where Qt places it.
    if (QScreen* s = owner ? owner->screen() : QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void THvrMsgBox::SetCaptions(const QString& b1, const QString& b2, const QString& b3)
{
    // The buttons are matched by position: b1 to Yes/Ok, b2 to No, b3 to Cancel.
    QPushButton* btns[3] = {btnYes_, btnNo_, btnCancel_};
    const QString caps[3] = {b1, b2, b3};
    for (int i = 0; i < 3; ++i) {
        btns[i]->setText(caps[i]);
        // This overrides the visibility chosen in the constructor, so any of the three buttons can
        // be hidden or shown.
        btns[i]->setVisible(!caps[i].isEmpty());
    }
}

void THvrMsgBox::Finish(int answer)
{
    answer_ = answer;
    // Only kMrOk makes exec() return Accepted; No and Cancel both return Rejected, so callers must
    // read Answer() to tell them apart.
    done(answer == kMrOk ? Accepted : Rejected);
}

void THvrMsgBox::reject()
{
    // Escape answers with the most cautious button on show.
    if (escapeAnswer_ != 0)
        Finish(escapeAnswer_);
    else if (!btnCancel_->isHidden())
        Finish(kMrCancel);
    else if (!btnNo_->isHidden())
        Finish(kMrNo);
    else
        Finish(kMrOk);
}

int MessageBox3(QWidget* owner, const QString& title, const QString& message, int buttons)
{
    // The box lives on the stack, so it is destroyed when the function returns.
    THvrMsgBox box(owner, title, message, buttons);
    box.exec();
    return box.Answer();
}

int AskThreeButtons(QWidget* owner, const QString& title, const QString& message, const QString& b1,
                    const QString& b2, const QString& b3)
{
    THvrMsgBox box(owner, title, message, kMbYesNoCancel);
    // When all three captions are empty, the first button gets "Ok" so that at least one button is
    // on show.
    box.SetCaptions(b1.isEmpty() && b2.isEmpty() && b3.isEmpty() ? QObject::tr("Ok") : b1, b2, b3);
    box.exec();
    // kMrCancel and anything else map to 3, so Escape on a box that shows Cancel returns 3.
    switch (box.Answer()) {
    case kMrOk:
        return 1;
    case kMrNo:
        return 2;
    default:
        return 3;
    }
}

} // namespace cb
