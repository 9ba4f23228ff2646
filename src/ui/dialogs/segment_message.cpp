/*
 * Builds the segment message and closes it in one place. The constructor lays out the icon beside
 * three bold panels and watches all four for clicks. Each showEvent refills them from the battle
 * state and restarts a single-shot timer. The timer, a click on a watched widget and Enter, Escape
 * or Space all go through CloseNow.
 */
#include "ui/dialogs/segment_message.h"

#include "game/battle_state.h"
#include "rules/status_text.h"
#include "ui/dialogs/dialog_pictures.h"
#include "ui/game_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace cb {

namespace {

// Shared look of the three text panels; the pointing cursor shows that a click closes the dialog.
QLabel* MakePanel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumHeight(28);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

} // namespace

TTrnMes::TTrnMes(BattleState& b, QWidget* parent) : QDialog(parent), b_(b)
{
    setWindowTitle(tr("Next Segment"));
    setModal(true);

    imgIcn_ = new QLabel(this);
    imgIcn_->setObjectName("imgIcn");
    imgIcn_->setFixedSize(120, 120);
    imgIcn_->setAlignment(Qt::AlignCenter);
    imgIcn_->setCursor(Qt::PointingHandCursor);
    panel2_ = MakePanel(this, "Panel2");
    panel3_ = MakePanel(this, "Panel3");
    panel4_ = MakePanel(this, "Panel4");
    // The casts give the initializer list a single element type; the filter sends these widgets'
    // mouse presses to eventFilter.
    for (QWidget* w : {static_cast<QWidget*>(imgIcn_), static_cast<QWidget*>(panel2_),
                       static_cast<QWidget*>(panel3_), static_cast<QWidget*>(panel4_)}) {
        w->installEventFilter(this);
        w->setToolTip(tr("Click to go on at once"));
    }

    auto* panels = new QVBoxLayout;
    panels->addWidget(panel2_);
    panels->addWidget(panel3_);
    panels->addWidget(panel4_);
    auto* row = new QHBoxLayout(this);
    row->addWidget(imgIcn_);
    row->addLayout(panels, 1);
    setMinimumWidth(380);

    timer1_ = new QTimer(this);
    timer1_->setObjectName("Timer1");
    timer1_->setSingleShot(true);
    timer1_->setInterval(2000);
    connect(timer1_, &QTimer::timeout, this, &TTrnMes::CloseNow);
    // Stopping on finished keeps a pending timeout from reaching CloseNow after the dialog closed
    // another way.
    connect(this, &QDialog::finished, timer1_, &QTimer::stop);
}

// Negative delays become 0, so the timer fires on the next pass of the event loop.
void TTrnMes::SetCloseDelay(int ms) { timer1_->setInterval(std::max(0, ms)); }

void TTrnMes::showEvent(QShowEvent* e)
{
    // Stopping first keeps a timeout left from an earlier showing from closing this one; starting
    // after the base showEvent counts the delay from the show.
    timer1_->stop();
    Fill();
    QDialog::showEvent(e);
    timer1_->start();
}

void TTrnMes::Fill()
{
    imgIcn_->setPixmap(BattleIconPicture(b_, b_.battleIcon, 120));

    const SegmentMessage msg = SegmentMessageData(b_);
    panel2_->setText(GameText(msg.initiative));
    panel2_->setStyleSheet(QStringLiteral("color: %1;").arg(GameColor(msg.initiativeColor).name()));
    panel3_->setText(GameText(msg.turn));
    panel4_->setText(GameText(msg.captures));
}

bool TTrnMes::eventFilter(QObject* watched, QEvent* e)
{
    // The press is swallowed only while the dialog is up; otherwise it goes to the base filter.
    if (e->type() == QEvent::MouseButtonPress && isVisible()) {
        CloseNow();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void TTrnMes::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Space:
        CloseNow();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

void TTrnMes::CloseNow()
{
    timer1_->stop();
    // The visibility check keeps a late timeout or a second click from calling done on a closed
    // dialog.
    if (isVisible())
        done(Accepted);
}

} // namespace cb
