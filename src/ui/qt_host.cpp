#include "ui/qt_host.h"

#include "ui/game_text.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

namespace cb {

void QtHost::LogLine(const std::string& text, bool infoBar)
{
    if (text.empty())
        return;
    w_.AddLogLine(GameText(text));
    if (infoBar)
        w_.SetInfoLine(GameText(text));
}
void QtHost::ClearLog() { w_.ClearLog(); }

void QtHost::InfoLine(const std::string& text)
{
    w_.SetInfoLine(GameText(text));
}

void QtHost::Pause(int ms)
{
    if (ms <= 0 || instantPauses)
        return;
    // Show what the rules have done so far, then wait with the window live:
    // timers (animation, screen update) and painting go on meanwhile.
    w_.FlushRedraw();
    w_.RefreshOrderLock();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}
void QtHost::PlaySoundNo(int n) { w_.PlaySound(n); }
void QtHost::QueueAnimation(int kind, int cell) { w_.QueueAnimation(kind, cell); }
void QtHost::RequestRedraw() { w_.RequestRedraw(); }
void QtHost::RefreshUnitPanel() { w_.RefreshUnitPanel(); }
void QtHost::RefreshStatus() { w_.UpdateStatusBar(); }
void QtHost::OrdersEnabledChanged(bool enabled) { w_.OrdersEnabledChanged(enabled); }
void QtHost::CommandButtonsChanged() { w_.ApplyCommandButtons(); }

void QtHost::BusyCursor(bool on)
{
    if (on) {
        ++cursorDepth_;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (cursorDepth_ > 0) {
        --cursorDepth_;
        QApplication::restoreOverrideCursor();
    }
}
void QtHost::AreaChanged(int area) { w_.ShowAreaIcon(area); }
void QtHost::ShowActionLog() { w_.ShowActionLog(); }
void QtHost::StartScreenUpdates() { w_.StartScreenUpdates(); }
void QtHost::CloseMainWindow() { w_.CloseWhenIdle(); }

void QtHost::ShowMessage(const std::string& text, const std::string& title, MsgKind kind)
{
    if (noteMessage) {
        noteMessage(text);
        return;
    }
    const QString t = QString::fromStdString(title.empty() ? std::string("Corvane Battles") : title);
    const QString m = QString::fromStdString(text);
    switch (kind) {
    case MsgKind::Info: QMessageBox::information(&w_, t, m); break;
    case MsgKind::Warning: QMessageBox::warning(&w_, t, m); break;
    case MsgKind::Error: QMessageBox::critical(&w_, t, m); break;
    }
}

int QtHost::MessageBox3(const std::string& text, const std::string& b1, const std::string& b2,
                        const std::string& b3)
{
    if (answerQuestion)
        return answerQuestion(text);
    return w_.AskThree(QString::fromStdString(text), QString::fromStdString(b1), QString::fromStdString(b2),
                       QString::fromStdString(b3));
}

void QtHost::ShowSegmentMessage(const std::string&)
{
    if (!skipModalWindows)
        w_.ShowSegmentMessage();
}

void QtHost::StartCountdown()
{
    if (!skipModalWindows)
        w_.StartCountdown();
}

void QtHost::ShowBattleReport()
{
    if (!skipModalWindows)
        w_.ShowBattleReport();
}

} // namespace cb
