#pragma once
// The small three-button question box the whole game uses ("Save Battle?",
// "Save Game?" ...). A box is made for each question and destroyed after it.
//
// Main window use:
//   int r = cb::MessageBox3(this, "Save Battle?", "Save changes to this battle?", cb::kMbYesNoCancel);
//   if (r == cb::kMrCancel) return -1;
// The core's host question (three captions, answer 1..3) goes through
// AskThreeButtons.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace cb {

// Button sets.
constexpr int kMbOk = 1;          // one button captioned "Ok"
constexpr int kMbYesNo = 2;       // "Yes" and "No"
constexpr int kMbYesNoCancel = 3; // any other value: "Yes", "No" and "Cancel"

// Answers.
constexpr int kMrOk = 1;     // "Yes" or "Ok"
constexpr int kMrCancel = 2; // "Cancel"
constexpr int kMrNo = 7;     // "No"

// The dialog itself; object names "lblMsg", "btnYes", "btnNo", "btnCancel".
class THvrMsgBox : public QDialog {
    Q_OBJECT
public:
    THvrMsgBox(QWidget* owner, const QString& title, const QString& message, int buttons);
    // Captions the three buttons; an empty caption hides that button.
    void SetCaptions(const QString& b1, const QString& b2, const QString& b3);
    // What Escape or the close box answers, instead of the most cautious button.
    void SetEscapeAnswer(int answer) { escapeAnswer_ = answer; }
    // The answer after exec(): kMrOk, kMrNo or kMrCancel.
    int Answer() const { return answer_; }
    void reject() override; // Escape or the window's close box

private:
    void Finish(int answer);

    QLabel* lblMsg_ = nullptr;
    QPushButton* btnYes_ = nullptr;
    QPushButton* btnNo_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
    int answer_ = kMrCancel;
    int escapeAnswer_ = 0;
};

// Asks the question modally and returns kMrOk (1), kMrNo (7) or kMrCancel (2).
// Escape gives "Cancel" when that button is shown, else "No", else "Ok".
int MessageBox3(QWidget* owner, const QString& title, const QString& message, int buttons);

// The same box with three captions of the caller's choosing (an empty caption
// hides its button); returns the number of the button chosen, 1..3.
int AskThreeButtons(QWidget* owner, const QString& title, const QString& message, const QString& b1,
                    const QString& b2, const QString& b3);

} // namespace cb
