#pragma once
// The battle report ("Battle Report"): each army's victory points, losses,
// withdrawals and captures, and once the battle is over its result with the
// winner's army icon (or, for a draw, which side held the advantage).
//
// Main window use (menu "Battle Report" and the host's ShowBattleReport):
// create once with the main window as parent and the battle state, then
// `stats->exec()`. It reads the battle state each time it is shown.

#include <QDialog>
#include <QPixmap>

#include <functional>

class QLabel;
class QPushButton;
class QPlainTextEdit;

namespace cb {

struct BattleState;

// Object names: memo "memStats", labels "vcLbl" and "lblDrw", icon "HotIcon"
// (40 x 40), buttons "Button1" ("OK") and "btnWatchReplay" ("Watch Replay").
class TStats : public QDialog {
    Q_OBJECT
public:
    TStats(BattleState& b, QWidget* parent = nullptr);
    // Army icons: neutral, side 1, side 2. By default they are read from the
    // "sys images" folder ("dr.bmp", "ca.bmp", "gb.bmp").
    void SetArmyIcons(const QPixmap& neutral, const QPixmap& side1, const QPixmap& side2);
    QStringList Lines() const;
    // "Watch Replay", offered beside the report of a finished battle that
    // kept its record, when set.
    std::function<void()> watchReplay;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Fill();

    BattleState& b_;
    QPlainTextEdit* memStats_ = nullptr;
    QLabel* vcLbl_ = nullptr;
    QLabel* lblDrw_ = nullptr;
    QLabel* hotIcon_ = nullptr;
    QPushButton* watch_ = nullptr;
    QPixmap icons_[3];
    bool iconsGiven_ = false;
};

} // namespace cb
