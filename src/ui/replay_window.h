#pragma once
// "Replay Battle": a battle played again from its record in a window of its
// own, from its first turn: play and pause, one order or one segment at a
// time, a jump to any turn and a speed slider, with the orders listed as
// they are played. The replay plays a game of its own, read afresh from the
// battle file; the game it came from is never touched.

#include "game/battle_record.h"
#include "game/battle_state.h"
#include "ui/map_renderer.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;
class QSpinBox;
class QTimer;

namespace cb {

class MapView;
class RecordPlayer;

// Object names: map "ReplayMap", buttons "btnReplayPlay" ("Play"/"Pause"),
// "btnReplayStep" ("Step Order"), "btnReplaySegment" ("Step Segment"),
// "btnReplayRestart" ("Restart"), "btnReplayGo" ("Go to Turn"), spin box
// "spnReplayTurn", slider "sldReplaySpeed", list "lstReplayOrders", label
// "lblReplayStatus", and under fog of war or visibility the army whose view
// is shown, "cbReplayView" ("Both Armies" or either army).
class ReplayWindow : public QDialog {
    Q_OBJECT
public:
    // `battle`: the record's battle as read from its file, with its symbol
    // sets and terrain effects. `symbols` and `parchment` are the main
    // window's pictures and must outlive this window.
    ReplayWindow(const BattleState& battle, const BattleRecord& record, const SymbolImages& symbols,
                 const QImage& parchment, QWidget* parent = nullptr);
    ~ReplayWindow() override;

    // False when the record cannot be played on the battle (problem() says why).
    bool ok() const { return problem_.isEmpty(); }
    const QString& problem() const { return problem_; }

    void Play();
    void Pause();
    bool playing() const;
    // One entry of the record; false at its end.
    bool StepOrder();
    // Up to and including the next segment's end.
    void StepSegment();
    // The game as it stood when turn `turn` began (or the record's end).
    void GoToTurn(int turn);
    void Restart();
    // Under fog: the army whose view the map shows, -1 both (the default).
    void SetView(int side);

    const BattleState& game() const;
    int entriesPlayed() const;
    int entryCount() const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool PlayOne(bool show);
    void Redraw();
    void RefreshStatus();
    void SetSpeed(int value);

    BattleRecord record_;
    std::unique_ptr<BattleState> battle_;
    std::unique_ptr<RecordPlayer> player_;
    const SymbolImages& symbols_;
    const QImage& parchment_;
    MapCanvas canvas_;
    QString problem_;

    MapView* map_ = nullptr;
    QPushButton* play_ = nullptr;
    QPushButton* step_ = nullptr;
    QPushButton* segment_ = nullptr;
    QPushButton* restart_ = nullptr;
    QPushButton* go_ = nullptr;
    QSpinBox* turn_ = nullptr;
    QSlider* speed_ = nullptr;
    QComboBox* view_ = nullptr;
    QListWidget* orders_ = nullptr;
    QLabel* status_ = nullptr;
    QTimer* timer_ = nullptr;
};

} // namespace cb
