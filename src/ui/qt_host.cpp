#include "ui/qt_host.h"

#include "ui/game_text.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

namespace cb {

namespace {

// How often an instant pause lets the window repaint and take input.
constexpr qint64 kInstantEventsMs = 40;
// The segment message of a player's segment stays this long at "Instant".
constexpr int kInstantMessageMs = 500;
// The segment message closes by itself after this long at "Normal".
constexpr int kSegmentMessageMs = 2000;

// Sounds of the orders themselves (fire, combat, movement, a unit lost): at
// "Instant" no pause would let them be heard.
bool OrderSound(int n) { return n == 10 || n == 11 || n == 20 || n == 50 || n == 55 || n == 60 || n == 65; }

qint64 NowMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

} // namespace

const char* GameSpeedName(GameSpeed s)
{
    switch (s) {
    case GameSpeed::Normal: return "Normal";
    case GameSpeed::Fast: return "Fast";
    case GameSpeed::Faster: return "Faster";
    case GameSpeed::Instant: return "Instant";
    }
    return "Normal";
}

int PacedMs(GameSpeed s, int ms)
{
    switch (s) {
    case GameSpeed::Normal: return ms;
    case GameSpeed::Fast: return ms / 2;
    case GameSpeed::Faster: return ms / 4;
    case GameSpeed::Instant: return 0;
    }
    return ms;
}

bool QtHost::ComputerPlaysActiveSide() const
{
    const BattleState& b = w_.battle();
    return b.computerSide == 4 || b.computerSide == b.activeSide;
}

void QtHost::LogLine(const std::string& text, bool infoBar)
{
    if (text.empty())
        return;
    w_.AddLogLine(GameText(text));
    if (infoBar)
        w_.SetInfoLine(GameText(text));
}
void QtHost::AccountLine(const std::string& text) { w_.AddAccountLine(GameText(text)); }
void QtHost::ClearLog() { w_.ClearLog(); }

void QtHost::InfoLine(const std::string& text)
{
    w_.SetInfoLine(GameText(text));
}

void QtHost::Pause(int ms)
{
    if (ms <= 0 || instantPauses)
        return;
    ms = PacedMs(speed, ms);
    if (ms <= 0) {
        // No wait, but the window stays live now and then: it repaints and
        // takes a close request, while the map waits for the segment's end.
        const qint64 now = NowMs();
        if (now - lastEventsMs_ >= kInstantEventsMs) {
            lastEventsMs_ = now;
            w_.RefreshOrderLock();
            QCoreApplication::processEvents();
        }
        return;
    }
    // Show what the rules have done so far, then wait with the window live:
    // timers (animation, screen update) and painting go on meanwhile.
    w_.FlushRedraw();
    w_.RefreshOrderLock();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void QtHost::PlaySoundNo(int n)
{
    if (Instant() && OrderSound(n))
        return;
    w_.PlaySound(n);
}

void QtHost::QueueAnimation(int kind, int cell)
{
    if (!Instant())
        w_.QueueAnimation(kind, cell);
}

void QtHost::RequestRedraw()
{
    // At "Instant" the map is drawn once, when the computer's segment is over.
    if (Instant() && w_.battle().computerActing) {
        redrawHeld_ = true;
        return;
    }
    w_.RequestRedraw();
}

void QtHost::RefreshUnitPanel() { w_.RefreshUnitPanel(); }
void QtHost::RefreshStatus() { w_.UpdateStatusBar(); }

void QtHost::OrdersEnabledChanged(bool enabled)
{
    w_.OrdersEnabledChanged(enabled);
    if (enabled && redrawHeld_) {
        redrawHeld_ = false;
        w_.RequestRedraw();
    }
}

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
    if (skipModalWindows)
        return;
    if (!Instant())
        w_.ShowSegmentMessage(PacedMs(speed, kSegmentMessageMs));
    else if (!ComputerPlaysActiveSide())
        w_.ShowSegmentMessage(kInstantMessageMs); // the player's segment begins
}

void QtHost::StartCountdown()
{
    // The countdown keeps its length; at "Instant" the player's segment follows at once.
    if (!skipModalWindows && !Instant())
        w_.StartCountdown();
}

void QtHost::ShowBattleReport()
{
    if (!skipModalWindows)
        w_.ShowBattleReport();
}

} // namespace cb
