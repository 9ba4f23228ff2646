#pragma once
// "Balance Check...": plays a number of computer-versus-computer games of the
// open battle as it stands, on every core and on copies of the battle, and
// shows how often each army wins, the draws, the mean length of a game and a
// chart of the turn in which the games ended. The games run on a thread of
// their own; the window follows them with a progress bar and stays live.
// The same games and seed give what "corvane-battles simulate" gives on the
// battle once saved.

#include "editor/battle_check.h"
#include "game/record_io.h"
#include "games/balance.h"

#include <QDialog>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;

namespace cb {

struct BattleState;
class GamesByTurnChart;

// Object names: "edGames" ("Games:"), "edSeed" ("Seed:"), buttons "btnPlay"
// ("Play Games"), "btnCancel" ("Cancel"), "btnClose" ("Close"), progress bar
// "pbGames", labels "lblSide1", "lblSide2", "lblDraws", "lblTurns",
// "lblStatus", chart "chtTurns".
class BalanceWindow : public QDialog {
    Q_OBJECT
public:
    BalanceWindow(const BattleState& b, QWidget* parent = nullptr);
    ~BalanceWindow() override;

    // Plays the games set in the window (as "Play Games" does).
    void Start();
    void Cancel();
    bool Running() const { return worker_.joinable(); }
    const BalanceResult& result() const { return result_; }
    // The last finished run's counts when it was played on the battle as it
    // stands now (no edit since); nothing otherwise.
    std::optional<BalanceFinding> FindingFor(const BattleState& b) const;
    // Workers for the games (0: one per core).
    int workers = 0;

signals:
    void finished();

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Finish(BalanceResult r);
    void ShowProgress();
    void ShowResult();
    void SetRunning(bool running);
    void StopWorker();

    const BattleState& b_;
    std::unique_ptr<BattleState> battle_; // the copy the games are played on
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    std::atomic<int> done_{0};
    BalanceResult result_;
    Bytes ranOn_; // the battle the last run played, as its file holds it
    int gamesAsked_ = 0;
    std::uint64_t seedAsked_ = 1;
    qint64 startedMs_ = 0;
    qint64 elapsedMs_ = 0;

    QSpinBox* games_ = nullptr;
    QLineEdit* seed_ = nullptr;
    QPushButton* play_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* close_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* side1_ = nullptr;
    QLabel* side2_ = nullptr;
    QLabel* draws_ = nullptr;
    QLabel* turns_ = nullptr;
    QLabel* status_ = nullptr;
    GamesByTurnChart* chart_ = nullptr;
    QTimer* poll_ = nullptr;
};

} // namespace cb
