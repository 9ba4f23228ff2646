#pragma once
// The message shown at the start of every segment after the first: the battle
// icon, the side with the initiative in its colour, the turn and the side's
// captures. It closes itself after two seconds, or at once on a click on the
// icon or a panel (Enter and Escape close it too).
//
// Main window use (the host's ShowSegmentMessage): create once with the main
// window as parent and the battle state, then `trnMes->exec()`. It reads the
// battle state each time it is shown and changes nothing.

#include <QDialog>

class QLabel;
class QTimer;

namespace cb {

struct BattleState;

// Object names: "imgIcn" (120 x 120), "Panel2", "Panel3", "Panel4", timer "Timer1".
class TTrnMes : public QDialog {
    Q_OBJECT
public:
    TTrnMes(BattleState& b, QWidget* parent = nullptr);
    // How long the message stays up; 2000 ms unless a test shortens it.
    void SetCloseDelay(int ms);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override; // Enter, Escape or Space: go on at once

private:
    void Fill();
    void CloseNow();

    BattleState& b_;
    QLabel* imgIcn_ = nullptr;
    QLabel* panel2_ = nullptr;
    QLabel* panel3_ = nullptr;
    QLabel* panel4_ = nullptr;
    QTimer* timer1_ = nullptr;
};

} // namespace cb
