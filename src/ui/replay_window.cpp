/*
 * A dialog that replays a BattleRecord on its own copy of the battle. A RecordPlayer steps through
 * the record's entries one at a time, each played entry is described in the order list, and the
 * map is drawn again from the player's game state. Play drives StepOrder from a timer whose
 * interval the speed slider sets, while Step Segment and Go to Turn call PlayOne repeatedly
 * without drawing and redraw once at the end. A failed step stores the player's problem text,
 * which then shows in the status line. The view box picks the seat whose sight the map shows.
 */
#include "ui/replay_window.h"

#include "play/record_replay.h"
#include "ui/game_text.h"
#include "ui/map_geometry.h"
#include "ui/map_view.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace cb {

namespace {

// The pause between two orders at the slider's settings 1 (slowest) to 10.
int StepMs(int speed) { return std::max(20, 1600 / std::max(1, speed) - 140); }

} // namespace

ReplayWindow::ReplayWindow(const BattleState& battle, const BattleRecord& record, const SymbolImages& symbols,
                           const QImage& parchment, QWidget* parent)
    : QDialog(parent), record_(record), battle_(std::make_unique<BattleState>(battle)), symbols_(symbols),
      parchment_(parchment)
{
    setWindowTitle(tr("Replay Battle - %1").arg(GameText(battle.battleName)));
    setWindowFlag(Qt::Window);
    // Closing only hides the dialog; it is not deleted.
    setAttribute(Qt::WA_DeleteOnClose, false);

    map_ = new MapView(this);
    map_->setObjectName("ReplayMap");
    // The map view shows the canvas's picture; Redraw paints into it and then asks the view to
    // update.
    map_->SetPicture(&canvas_.view);
    map_->setMinimumSize(480, 320);
    // Each resize of the map draws it again at the new size.
    connect(map_, &MapView::resized, this, [this] { Redraw(); });

    orders_ = new QListWidget(this);
    orders_->setObjectName("lstReplayOrders");
    orders_->setAccessibleName(tr("Orders"));
    orders_->setToolTip(tr("The orders played so far"));
    orders_->setMinimumWidth(320);
    // Long orders wrap rather than run past the list's edge.
    orders_->setWordWrap(true);
    orders_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto button = [this](const QString& text, const char* name, const QString& tip) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        // With autoDefault off, Enter does not press any of the dialog's buttons.
        b->setAutoDefault(false);
        return b;
    };
    play_ = button(tr("Play"), "btnReplayPlay", tr("Play the battle on, or pause it (Space)"));
    step_ = button(tr("Step Order"), "btnReplayStep", tr("Play the next order (Right)"));
    segment_ = button(tr("Step Segment"), "btnReplaySegment", tr("Play to the end of the segment (Ctrl+Right)"));
    restart_ = button(tr("Restart"), "btnReplayRestart", tr("Back to the first turn (Home)"));
    go_ = button(tr("Go to Turn"), "btnReplayGo", tr("Show the battle as the chosen turn began"));
    turn_ = new QSpinBox(this);
    turn_->setObjectName("spnReplayTurn");
    turn_->setAccessibleName(tr("Turn"));
    // At least 1, even when the battle sets no turn limit.
    turn_->setRange(1, std::max(1, battle.maxTurns));
    speed_ = new QSlider(Qt::Horizontal, this);
    speed_->setObjectName("sldReplaySpeed");
    speed_->setAccessibleName(tr("Speed"));
    speed_->setToolTip(tr("How fast the orders follow each other"));
    speed_->setRange(1, 10);
    speed_->setValue(5);
    speed_->setFixedWidth(120);
    // Under fog each army saw only part of the battle: the replay shows
    // either army's view, or both armies whole.
    view_ = new QComboBox(this);
    view_->setObjectName("cbReplayView");
    view_->setAccessibleName(tr("View"));
    view_->setToolTip(tr("Watch the battle as either army saw it, or both armies whole"));
    // The item data is the seat: -1 for both armies, otherwise the side number 1 or 2; SetView
    // reads it back.
    view_->addItem(tr("Both Armies"), -1);
    for (int side : {1, 2})
        view_->addItem(GameText(battle.sideName[static_cast<std::size_t>(side)]), side);
    status_ = new QLabel(this);
    status_->setObjectName("lblReplayStatus");
    auto* close = button(tr("Close"), "btnReplayClose", tr("Leave the replay"));

    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, [this] {
        // Playing stops by itself once a step fails or the record ends.
        if (!StepOrder())
            Pause();
    });
    connect(play_, &QPushButton::clicked, this, [this] { playing() ? Pause() : Play(); });
    connect(step_, &QPushButton::clicked, this, [this] {
        // Each manual control pauses first, so the timer cannot step in between.
        Pause();
        StepOrder();
    });
    connect(segment_, &QPushButton::clicked, this, [this] {
        Pause();
        StepSegment();
    });
    connect(restart_, &QPushButton::clicked, this, [this] {
        Pause();
        Restart();
    });
    connect(go_, &QPushButton::clicked, this, [this] {
        Pause();
        GoToTurn(turn_->value());
    });
    connect(speed_, &QSlider::valueChanged, this, &ReplayWindow::SetSpeed);
    connect(view_, &QComboBox::currentIndexChanged, this, [this] { SetView(view_->currentData().toInt()); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* space = new QShortcut(QKeySequence(Qt::Key_Space), this);
    // The shortcuts press the buttons, so a key does nothing while its button is disabled.
    connect(space, &QShortcut::activated, play_, &QPushButton::click);
    auto* right = new QShortcut(QKeySequence(Qt::Key_Right), this);
    connect(right, &QShortcut::activated, step_, &QPushButton::click);
    auto* ctrlRight = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Right), this);
    connect(ctrlRight, &QShortcut::activated, segment_, &QPushButton::click);
    auto* home = new QShortcut(QKeySequence(Qt::Key_Home), this);
    connect(home, &QShortcut::activated, restart_, &QPushButton::click);

    auto* controls = new QHBoxLayout;
    controls->addWidget(restart_);
    controls->addWidget(play_);
    controls->addWidget(step_);
    controls->addWidget(segment_);
    controls->addSpacing(12);
    auto* turnLabel = new QLabel(tr("&Turn"), this);
    turnLabel->setBuddy(turn_);
    controls->addWidget(turnLabel);
    controls->addWidget(turn_);
    controls->addWidget(go_);
    controls->addSpacing(12);
    auto* speedLabel = new QLabel(tr("S&peed"), this);
    speedLabel->setBuddy(speed_);
    controls->addWidget(speedLabel);
    controls->addWidget(speed_);
    controls->addSpacing(12);
    auto* viewLabel = new QLabel(tr("&View"), this);
    viewLabel->setBuddy(view_);
    controls->addWidget(viewLabel);
    controls->addWidget(view_);
    controls->addStretch(1);
    controls->addWidget(close);
    auto* body = new QHBoxLayout;
    body->addWidget(map_, 1);
    body->addWidget(orders_);
    auto* col = new QVBoxLayout(this);
    col->addLayout(body, 1);
    col->addWidget(status_);
    col->addLayout(controls);
    resize(1100, 720);

    SetSpeed(speed_->value());
    // The player starts with seat -1 (both armies); Restart then begins the record and draws it.
    player_ = std::make_unique<RecordPlayer>(*battle_, record_);
    player_->SetSeat(-1);
    Restart();
    // In a battle fought in the open both armies saw everything.
    const bool fog = player_->game().fogOfWar != 0 || player_->game().visibility != 0;
    view_->setEnabled(fog);
    viewLabel->setEnabled(fog);
}

ReplayWindow::~ReplayWindow() = default;

const BattleState& ReplayWindow::game() const { return player_->game(); }
int ReplayWindow::entriesPlayed() const { return player_->next(); }
int ReplayWindow::entryCount() const { return static_cast<int>(record_.entries.size()); }
bool ReplayWindow::playing() const { return timer_->isActive(); }

void ReplayWindow::SetSpeed(int value) { timer_->setInterval(StepMs(value)); }

void ReplayWindow::Play()
{
    // Does nothing once ok() is false or the player is at the end of the record.
    if (!ok() || player_->atEnd())
        return;
    timer_->start();
    play_->setText(tr("Pause"));
}

void ReplayWindow::Pause()
{
    timer_->stop();
    play_->setText(tr("Play"));
}

void ReplayWindow::Restart()
{
    orders_->clear();
    problem_.clear();
    // A failed Begin stores the player's problem, which the status line then shows; the turn box
    // follows the game's turn either way.
    if (!player_->Begin())
        problem_ = QString::fromStdString(player_->problem());
    turn_->setValue(player_->game().turn);
    Redraw();
}

void ReplayWindow::SetView(int side)
{
    // Any value other than 1 or 2 means both armies (-1).
    const int seat = side == 1 || side == 2 ? side : -1;
    player_->SetSeat(seat); // kept when the replay starts again
    // The seat is set in the current game too, so the present view changes at once and not only
    // after the next restart.
    player_->game().seatSide = seat;
    const int index = view_->findData(seat);
    // Keeps the combo box in step when SetView is called from elsewhere; when the combo box itself
    // made the call, the index already matches and no second signal follows.
    if (index >= 0 && index != view_->currentIndex())
        view_->setCurrentIndex(index);
    // The canvas is invalidated so that the change of sight is painted afresh.
    InvalidateMapView(canvas_, false);
    Redraw();
}

bool ReplayWindow::PlayOne(bool show)
{
    if (!ok() || player_->atEnd())
        return false;
    const BattleState& g = player_->game();
    // `g` refers to the live game, which Step changes, so the turn, side and entry index are saved
    // first; the entry is then described with these saved values.
    const int turn = g.turn, side = g.activeSide;
    const int index = player_->next();
    // A failed step stores the problem and updates the status line; no item is added to the list.
    if (!player_->Step()) {
        problem_ = QString::fromStdString(player_->problem());
        RefreshStatus();
        return false;
    }
    const QString text =
        GameText(DescribeEntry(g, record_.entries[static_cast<std::size_t>(index)], turn, side));
    auto* item = new QListWidgetItem(text, orders_);
    item->setToolTip(text);
    // With `show` false, batch stepping skips scrolling and drawing for each entry.
    if (show) {
        orders_->scrollToBottom();
        orders_->setCurrentRow(orders_->count() - 1);
        Redraw();
    }
    return true;
}

bool ReplayWindow::StepOrder() { return PlayOne(true); }

void ReplayWindow::StepSegment()
{
    while (!player_->atEnd() && ok()) {
        // The kind is read before PlayOne moves on, so the SegmentEnd entry itself is played and
        // the loop stops right after it.
        const bool segmentEnd = record_.entries[static_cast<std::size_t>(player_->next())].kind == EntryKind::SegmentEnd;
        if (!PlayOne(false))
            break;
        if (segmentEnd)
            break;
    }
    orders_->scrollToBottom();
    Redraw();
}

void ReplayWindow::GoToTurn(int turn)
{
    // Play only goes forward, so an earlier turn needs a restart. Entries are then played until
    // the game's turn reaches the one wanted; asking for turn 3 while at turn 5 restarts and stops
    // as turn 3 begins.
    if (turn < player_->game().turn)
        Restart();
    while (ok() && !player_->atEnd() && player_->game().turn < turn)
        if (!PlayOne(false))
            break;
    orders_->scrollToBottom();
    Redraw();
}

void ReplayWindow::Redraw()
{
    BattleState& g = player_->game();
    // Nothing is drawn before the map has cells or while the dialog is hidden, but the status line
    // is still updated.
    if (g.cells.empty() || !isVisible())
        return RefreshStatus();
    // The geometry and map buffers follow the widget's size on every redraw; ShowMap runs only
    // when DrawMap reports success.
    SetViewGeometry(canvas_, map_->size(), map_->devicePixelRatioF());
    AllocMap(g, map_->width(), map_->height());
    if (DrawMap(g, canvas_, symbols_, RenderOptions{0, false}))
        ShowMap(g, canvas_, parchment_, nullptr, &symbols_);
    map_->update();
    RefreshStatus();
}

void ReplayWindow::RefreshStatus()
{
    const BattleState& g = player_->game();
    QString text;
    if (!problem_.isEmpty()) {
        text = tr("The record cannot be played further: %1").arg(problem_);
    } else {
        // A side name is shown only for side 1 or 2.
        const QString side = g.activeSide == 1 || g.activeSide == 2
                                 ? GameText(g.sideName[static_cast<std::size_t>(g.activeSide)])
                                 : QString();
        // The turn shown is capped at maxTurns, or 1 when that is smaller, so a game past its last
        // turn reads "Turn 10 of 10" and not "Turn 11 of 10".
        text = tr("Turn %1 of %2, %3 to move. Entry %4 of %5.")
                   .arg(std::min(g.turn, std::max(1, g.maxTurns)))
                   .arg(g.maxTurns)
                   .arg(side)
                   .arg(player_->next())
                   .arg(entryCount());
        if (player_->atEnd())
            text += tr(" The end of the record.");
    }
    status_->setText(text);
    // The step buttons are enabled only while there is more to play; Play also stays enabled while
    // playing, so that it can pause.
    const bool more = ok() && !player_->atEnd();
    step_->setEnabled(more);
    segment_->setEnabled(more);
    play_->setEnabled(more || playing());
}

void ReplayWindow::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // Redraws the map at the dialog's new size.
    Redraw();
}

void ReplayWindow::closeEvent(QCloseEvent* e)
{
    // Pausing on close keeps the timer from stepping a hidden dialog.
    Pause();
    QDialog::closeEvent(e);
}

} // namespace cb
