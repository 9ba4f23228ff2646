#pragma once
// The action log: a small tool window titled "ActionLog" that stays above the
// main window and collects every rules message, one line each. After the
// computer's segment it doubles as the countdown before the next segment:
// "Advancing AI Turn in 5 Sec(s)..." counts down; a click on the log stops
// the count until "Advance Trn" is pressed.
//
// Main window use: create once with the main window as parent.
//   host LogLine  -> actionLog->AddLine(text)
//   host ClearLog -> actionLog->ClearLog()
//   segment start -> actionLog->PlaceAndShow(true)   (lower left of the main window, cleared)
//   "Toggle Action Log" -> actionLog->ToggleLog()
//   host StartCountdown -> actionLog->StartCountdown() (modal; returns when the count ends;
//                          countdownFinished() is emitted just before it returns)
//   CloseBattle / "EDIT" mode -> actionLog->hide()

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace cb {

// Object names: memo "memLog", label "lblADV", button "btnADV", timer "TrnTimer".
class TActionLog : public QDialog {
    Q_OBJECT
public:
    explicit TActionLog(QWidget* mainWindow = nullptr);

    void AddLine(const QString& text); // an empty text is ignored
    void ClearLog();
    QStringList Lines() const;

    // Places the log at the lower left of its main window (10 pixels in from
    // the left edge, its top 290 pixels above the bottom edge) and shows it,
    // clearing it first when asked.
    void PlaceAndShow(bool clear);
    // Closes the log when it is visible, else places and shows it unchanged.
    void ToggleLog();

    // The countdown after the computer's segment: modal, returns when it ends.
    void StartCountdown();
    bool CountingDown() const { return counting_; }
    // The countdown's tick; 1000 ms unless a test shortens it. Five ticks end it.
    void SetTickInterval(int ms);
    void reject() override; // Escape during the countdown advances, as the button does

signals:
    void countdownFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Tick();
    void FinishCountdown();
    void ShowRemaining();

    QPlainTextEdit* memLog_ = nullptr;
    QLabel* lblADV_ = nullptr;
    QPushButton* btnADV_ = nullptr;
    QTimer* trnTimer_ = nullptr;
    int remainingMs_ = 0;
    bool counting_ = false;
};

} // namespace cb
