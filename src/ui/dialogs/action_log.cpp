/*
 * Implements the action log window and the countdown after the computer's segment. Lines go into a
 * read-only memo capped at kMaxLogLines blocks. StartCountdown hides the window, reopens it modal
 * through exec, and lets a one-second timer drive Tick. FinishCountdown stops the timer, hides the
 * countdown controls and ends exec with done(Accepted). The counting_ flag, shared by Tick,
 * eventFilter, reject and the re-entry guard, tells every path whether a countdown is running.
 */
#include "ui/dialogs/action_log.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace cb {

namespace {
// Five one-second ticks.
constexpr int kCountdownMs = 5000;
constexpr int kMaxLogLines = 5000; // the log is cleared every segment; this only bounds a runaway
} // namespace

TActionLog::TActionLog(QWidget* mainWindow) : QDialog(mainWindow, Qt::Tool)
{
    setWindowTitle(QStringLiteral("ActionLog"));
    setModal(false);
    setWindowOpacity(0.85);

    memLog_ = new QPlainTextEdit(this);
    memLog_->setObjectName("memLog");
    memLog_->setReadOnly(true);
    // Past this many blocks, the oldest lines are dropped first.
    memLog_->setMaximumBlockCount(kMaxLogLines);
    memLog_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The log never takes focus, so keyboard focus stays on btnADV during the countdown. The
    // viewport filter catches clicks on the text.
    memLog_->setFocusPolicy(Qt::NoFocus);
    memLog_->viewport()->installEventFilter(this);

    lblADV_ = new QLabel(this);
    lblADV_->setObjectName("lblADV");
    lblADV_->hide();
    btnADV_ = new QPushButton(tr("Advance Trn"), this);
    btnADV_->setObjectName("btnADV");
    btnADV_->setToolTip(tr("Go on to the next segment now"));
    btnADV_->setAutoDefault(true);
    btnADV_->hide();
    connect(btnADV_, &QPushButton::clicked, this, &TActionLog::FinishCountdown);

    auto* row = new QHBoxLayout;
    row->addWidget(lblADV_, 1);
    row->addWidget(btnADV_);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(4, 4, 4, 4);
    col->addWidget(memLog_, 1);
    col->addLayout(row);
    resize(380, 260);

    trnTimer_ = new QTimer(this);
    trnTimer_->setObjectName("TrnTimer");
    trnTimer_->setInterval(1000);
    connect(trnTimer_, &QTimer::timeout, this, &TActionLog::Tick);
}

void TActionLog::AddLine(const QString& text)
{
    if (text.isEmpty())
        return;
    memLog_->appendPlainText(text);
}

void TActionLog::ClearLog() { memLog_->clear(); }

// Returns one entry per text block. An empty document still holds one empty block, which is
// reported as an empty list.
QStringList TActionLog::Lines() const
{
    QStringList out;
    for (QTextBlock blk = memLog_->document()->begin(); blk.isValid(); blk = blk.next())
        out << blk.text();
    if (out.size() == 1 && out.front().isEmpty())
        out.clear();
    return out;
}

void TActionLog::PlaceAndShow(bool clear)
{
    if (clear)
        ClearLog();
    if (QWidget* w = parentWidget()) {
        const QRect main = w->frameGeometry();
        // x is the main window's left edge plus 10. y is bottom + 1 - 290, because QRect's bottom
        // is one pixel above the lower edge. For example, a frame at top 0 with height 800 has
        // bottom 799, giving y = 510.
        move(main.left() + 10, main.bottom() + 1 - 290);
    }
    show();
    raise();
}

void TActionLog::ToggleLog()
{
    if (isVisible())
        hide();
    else
        PlaceAndShow(false);
}

// Clamped to at least 1 ms.
void TActionLog::SetTickInterval(int ms) { trnTimer_->setInterval(std::max(1, ms)); }

void TActionLog::ShowRemaining()
{
    // Integer seconds: 5000 ms shows 5 and 1000 ms shows 1.
    lblADV_->setText(QStringLiteral("Advancing AI Turn in %1 Sec(s)...").arg(remainingMs_ / 1000));
}

void TActionLog::StartCountdown()
{
    // A second call during a countdown returns at once.
    if (counting_)
        return;
    const bool wasVisible = isVisible();
    // Hidden first so that exec reopens the window modally; wasVisible restores the earlier state
    // afterwards.
    hide();

    remainingMs_ = kCountdownMs;
    counting_ = true;
    btnADV_->show();
    ShowRemaining();
    lblADV_->show();
    btnADV_->setFocus();
    trnTimer_->start();

    setModal(true);
    exec();
    setModal(false);

    if (counting_) // closed some other way (the window's close box)
        FinishCountdown();
    if (wasVisible)
        show();
    emit countdownFinished();
}

void TActionLog::Tick()
{
    // Five one-second ticks, whatever the tick's length, so a shortened tick
    // still counts the same way.
    remainingMs_ -= 1000;
    if (remainingMs_ > 0)
        ShowRemaining();
    else
        FinishCountdown();
}

void TActionLog::FinishCountdown()
{
    trnTimer_->stop();
    btnADV_->hide();
    lblADV_->hide();
    // done is called only for a running countdown whose window is shown. Outside a countdown, this
    // just stops the timer and hides the controls.
    const bool wasCounting = counting_;
    counting_ = false;
    if (wasCounting && isVisible())
        done(Accepted);
}

bool TActionLog::eventFilter(QObject* watched, QEvent* e)
{
    // Only clicks on the log text pause the count. Until btnADV, Escape or the close box, nothing
    // advances.
    if (counting_ && e->type() == QEvent::MouseButtonPress && watched == memLog_->viewport()) {
        // The player wants to read the log: hold the count until "Advance Trn".
        trnTimer_->stop();
        lblADV_->setText(QStringLiteral("Click Advance Turn when ready..."));
    }
    return QDialog::eventFilter(watched, e);
}

// Escape or the close box ends a running countdown like the button. Otherwise the window is only
// hidden, and no rejected result is set.
void TActionLog::reject()
{
    if (counting_)
        FinishCountdown();
    else
        hide();
}

} // namespace cb
