/*
 * Runs a batch of games of the open battle, with the computer commanding both sides, and reports
 * wins, draws and game lengths. Start freezes a playable copy of the battle and records its
 * encoding. It then starts one worker thread that calls RunBalance with the atomic cancel_ flag
 * and done_ counter. A timer copies done_ into the progress bar, and when the run ends the thread
 * queues Finish on the window's thread, which joins the thread and shows the result. FindingFor
 * returns that result only while the battle still encodes the same as when it was played.
 */
#include "ui/builder/balance_window.h"

#include "game/battle_file.h"

#include "game/battle_state.h"
#include "ui/builder/games_by_turn_chart.h"
#include "ui/builder/safe_handler.h"
#include "ui/game_text.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <sys/resource.h>
#include <unistd.h>

namespace cb {

namespace {

constexpr int kDefaultGames = 100;
constexpr int kMostGames = 100000;
constexpr int kGamesNice = 5;

// Reads colours stored with red in the low byte: bits 0-7 red, 8-15 green, 16-23 blue.
QColor StoredColor(int v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

QString Side(const BattleState& b, int side) { return GameText(b.sideName[side]); }

// Adds a rounded percentage when of is positive: 37 of 50 gives "37 (74%)"; with of 0 only "37".
QString Share(int n, int of)
{
    return of > 0 ? QString("%1 (%2%)").arg(n).arg(100.0 * n / of, 0, 'f', 0) : QString::number(n);
}

QLabel* ResultLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

BalanceWindow::BalanceWindow(const BattleState& b, QWidget* parent) : QDialog(parent), b_(b)
{
    setObjectName("BalanceCheck");
    setWindowTitle(tr("Balance Check"));
    setWindowFlag(Qt::Tool);
    setModal(false);

    games_ = new QSpinBox(this);
    games_->setObjectName("edGames");
    games_->setAccessibleName(tr("Games:"));
    games_->setRange(1, kMostGames);
    games_->setValue(kDefaultGames);
    games_->setToolTip(tr("How many games the computer plays against itself"));
    seed_ = new QLineEdit("1", this);
    seed_->setObjectName("edSeed");
    seed_->setAccessibleName(tr("Seed:"));
    // At most 18 digits, which always fits the unsigned 64-bit seed read in Start.
    seed_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{1,18}"), seed_));
    seed_->setToolTip(tr("Game i is played with seed + i - 1: the same seed plays the same games"));

    play_ = new QPushButton(tr("Play Games"), this);
    play_->setObjectName("btnPlay");
    play_->setAccessibleName(play_->text());
    play_->setDefault(true);
    play_->setToolTip(tr("Play the games on a copy of the battle as it stands"));
    connect(play_, &QPushButton::clicked, this, Safely(this, &BalanceWindow::Start));

    progress_ = new QProgressBar(this);
    progress_->setObjectName("pbGames");
    progress_->setAccessibleName(tr("Games played"));
    progress_->setFormat(tr("%v of %m games"));
    progress_->setRange(0, kDefaultGames);
    progress_->setValue(0);
    cancelButton_ = new QPushButton(tr("Cancel"), this);
    cancelButton_->setObjectName("btnCancel");
    cancelButton_->setAccessibleName(cancelButton_->text());
    cancelButton_->setEnabled(false);
    connect(cancelButton_, &QPushButton::clicked, this, Safely(this, &BalanceWindow::Cancel));

    side1_ = ResultLabel(this, "lblSide1");
    side2_ = ResultLabel(this, "lblSide2");
    draws_ = ResultLabel(this, "lblDraws");
    turns_ = ResultLabel(this, "lblTurns");
    status_ = ResultLabel(this, "lblStatus");
    status_->setWordWrap(true);
    // Reserves three lines so the window does not jump when longer results or errors appear.
    status_->setMinimumHeight(status_->fontMetrics().lineSpacing() * 3);
    status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    chart_ = new GamesByTurnChart(this);

    auto* form = new QFormLayout;
    form->addRow(tr("Games:"), games_);
    form->addRow(tr("Seed:"), seed_);
    auto* top = new QHBoxLayout;
    top->addLayout(form);
    top->addStretch(1);
    top->addWidget(play_, 0, Qt::AlignBottom);

    auto* bar = new QHBoxLayout;
    bar->addWidget(progress_, 1);
    bar->addWidget(cancelButton_);

    auto* results = new QGridLayout;
    results->addWidget(side1_, 0, 0);
    results->addWidget(side2_, 0, 1);
    results->addWidget(draws_, 1, 0);
    results->addWidget(turns_, 1, 1);

    auto* buttons = new QDialogButtonBox(this);
    close_ = buttons->addButton(tr("Close"), QDialogButtonBox::RejectRole);
    close_->setObjectName("btnClose");
    close_->setAccessibleName(close_->text());
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto* col = new QVBoxLayout(this);
    col->addLayout(top);
    col->addLayout(bar);
    col->addLayout(results);
    col->addWidget(chart_, 1);
    col->addWidget(status_);
    col->addWidget(buttons);

    // The games report through counters; the window reads them ten times a second.
    poll_ = new QTimer(this);
    poll_->setInterval(100);
    connect(poll_, &QTimer::timeout, this, Safely(this, &BalanceWindow::ShowProgress));
    resize(600, 500);
}

// The thread uses this window, so it must be stopped and joined before the members are destroyed.
BalanceWindow::~BalanceWindow() { StopWorker(); }

void BalanceWindow::showEvent(QShowEvent* e)
{
    // The introduction is shown only before any run and never replaces a result.
    if (!Running() && result_.played == 0)
        status_->setText(tr("Plays games of \"%1\" as it stands, the computer commanding both armies.")
                             .arg(GameText(b_.battleName)));
    QDialog::showEvent(e);
}

void BalanceWindow::Start()
{
    // Also prevents battle_ from being replaced while the thread is still reading it.
    if (Running())
        return;
    result_ = BalanceResult{};
    chart_->Clear();
    for (QLabel* l : {side1_, side2_, draws_, turns_})
        l->clear();
    // The games run on this copy, so editing the battle during a run cannot change them; null
    // means the battle is not playable.
    battle_ = PrepareBattleForPlay(b_);
    ranOn_.clear();
    if (!battle_) {
        status_->setText(b_.cells.empty() ? tr("No battle is open.")
                                          : tr("The battle cannot be played as it stands: \"Check Battle\" "
                                               "lists what is wrong."));
        return;
    }
    {
        // Saving only counts up the revision: the battle stays the same.
        BattleState asItStands = b_;
        asItStands.battleRevision = 0;
        ranOn_ = EncodeBattle(asItStands);
    }
    gamesAsked_ = games_->value();
    bool ok = false;
    // An empty field fails conversion and falls back to 1; writing the number back normalises
    // input such as "007" to "7".
    seedAsked_ = seed_->text().toULongLong(&ok);
    if (!ok)
        seedAsked_ = 1;
    seed_->setText(QString::number(seedAsked_));
    progress_->setRange(0, gamesAsked_);
    progress_->setValue(0);
    // Both atomics are reset before the thread starts, so a run never sees the last run's cancel
    // or count.
    cancel_.store(false);
    done_.store(0);
    status_->setText(tr("Playing %1 games...").arg(gamesAsked_));
    SetRunning(true);
    startedMs_ = QDateTime::currentMSecsSinceEpoch();

    BalanceOptions opt;
    opt.games = gamesAsked_;
    opt.seed = seedAsked_;
    opt.workers = workers;
    const BattleState* battle = battle_.get();
    worker_ = std::thread([this, battle, opt] {
        // The games run a little below the window, so that it always gets its
        // turn to paint; the workers the runner starts inherit this.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kGamesNice);
        BalanceResult r;
        try {
            // The callback runs on the worker thread, so it only stores the count; the timer shows
            // it on the window's thread.
            r = RunBalance(*battle, opt, &cancel_, [this](int done, int) { done_.store(done); });
        } catch (const std::exception& e) { // out of memory or threads: said in the window
            r.failure = BalanceFailure::Failed;
            r.error = e.what();
        }
        // The result is passed by value into a queued call, so only the window's thread touches
        // result_ and the widgets.
        QMetaObject::invokeMethod(this, [this, r = std::move(r)]() mutable { Finish(std::move(r)); },
                                  Qt::QueuedConnection);
    });
    poll_->start();
}

void BalanceWindow::Cancel()
{
    if (!Running())
        return;
    // Only sets the flag; the window stays busy until the thread reports through Finish.
    cancel_.store(true);
    cancelButton_->setEnabled(false);
    status_->setText(tr("Cancelling..."));
}

void BalanceWindow::StopWorker()
{
    if (!worker_.joinable())
        return;
    // Blocks until the games stop; a Finish that is still queued later finds nothing to join.
    cancel_.store(true);
    worker_.join();
}

void BalanceWindow::Finish(BalanceResult r)
{
    // The thread queues Finish as its last act, so this join waits at most for it to return.
    if (worker_.joinable())
        worker_.join();
    poll_->stop();
    elapsedMs_ = QDateTime::currentMSecsSinceEpoch() - startedMs_;
    result_ = std::move(r);
    SetRunning(false);
    progress_->setValue(result_.played);
    ShowResult();
    emit finished();
}

std::optional<BalanceFinding> BalanceWindow::FindingFor(const BattleState& b) const
{
    // No finding while running, before a run, after a run with no games, or after a failure.
    if (Running() || ranOn_.empty() || result_.played == 0 || result_.failure != BalanceFailure::None)
        return std::nullopt;
    BattleState now = b;
    now.battleRevision = 0;
    if (EncodeBattle(now) != ranOn_)
        return std::nullopt;
    return BalanceFinding{result_.played, result_.wins};
}

void BalanceWindow::ShowProgress() { progress_->setValue(done_.load()); }

void BalanceWindow::ShowResult()
{
    const BalanceResult& r = result_;
    // The copy played is used, so the names, colours and turn limit match the games even if the
    // battle was edited since.
    const BattleState& b = battle_ ? *battle_ : b_;
    side1_->setText(tr("%1 wins: %2").arg(Side(b, 1), Share(r.wins[1], r.played)));
    side2_->setText(tr("%1 wins: %2").arg(Side(b, 2), Share(r.wins[2], r.played)));
    // Games that did not end are counted as draws.
    draws_->setText(tr("Draws: %1").arg(Share(r.draws + r.notEnded, r.played)));
    turns_->setText(tr("Mean length: %1 turns").arg(r.MeanTurns(), 0, 'f', 1));
    for (QLabel* l : {side1_, side2_, draws_, turns_})
        l->setAccessibleName(l->text());
    chart_->SetResult(r, b.maxTurns, StoredColor(b.sideColor[1]), StoredColor(b.sideColor[2]), Side(b, 1),
                      Side(b, 2));

    // Game i used seed + i - 1: seed 5 with 3 games played gives "seeds 5 to 7".
    const QString seeds = r.played > 1 ? tr("seeds %1 to %2").arg(seedAsked_).arg(seedAsked_ + r.played - 1)
                                       : tr("seed %1").arg(seedAsked_);
    QString text;
    // A failedGame of 0 means the run failed without a particular game to blame.
    if (r.failure != BalanceFailure::None && r.failedGame == 0)
        text = tr("The games could not be played: %1").arg(QString::fromStdString(r.error));
    else if (r.failure != BalanceFailure::None)
        text = tr("Game %1 (seed %2) went wrong: %3")
                   .arg(r.failedGame)
                   .arg(r.failedSeed)
                   .arg(QString::fromStdString(r.error).trimmed());
    else if (r.cancelled)
        text = tr("Cancelled after %1 of %2 games (%3).").arg(r.played).arg(gamesAsked_).arg(seeds);
    else
        text = tr("%1 games in %2 s (%3).").arg(r.played).arg(elapsedMs_ / 1000.0, 0, 'f', 1).arg(seeds);
    // The command line is offered only for a battle with a file path, naming the file and the
    // games actually played.
    if (!b_.battlePath.empty() && r.played > 0)
        text += "\n" + tr("The same games, once saved: corvane-battles simulate \"%1\" --games %2 --seed %3")
                           .arg(QFileInfo(QString::fromStdString(b_.battlePath)).fileName())
                           .arg(r.played)
                           .arg(seedAsked_);
    status_->setText(text);
    status_->setAccessibleName(text);
}

void BalanceWindow::SetRunning(bool running)
{
    play_->setEnabled(!running);
    games_->setEnabled(!running);
    seed_->setEnabled(!running);
    cancelButton_->setEnabled(running);
    if (running)
        cancelButton_->setFocus();
}

void BalanceWindow::reject()
{
    // Closing the window calls the games off; they stop within an order or two.
    StopWorker();
    QDialog::reject();
}

} // namespace cb
