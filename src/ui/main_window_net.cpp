// A game over the network: one player hosts (the new-game dialog's "Network
// Host", or "Host Network Game..." for the open game, a saved game too), the
// other joins with "Join Network Game...". Each plays their own army's
// segments; the other's orders arrive as they are given and are shown as
// the computer's are. A short message line lets the two talk. A dropped
// connection keeps the game: the joiner joins again by itself.

#include "game/data_paths.h"
#include "game/file_util.h"
#include "game/battle_file.h"
#include "net/net_session.h"
#include "ui/game_text.h"
#include "ui/main_window.h"
#include "ui/map_view.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>

namespace cb {

namespace {

// How long each of the other player's orders stays on show before the next
// (at "Normal" game speed; faster speeds shorten it).
constexpr int kNetOrderMs = 500;
// A joiner whose connection dropped tries again this often, this many times.
constexpr int kRejoinEveryMs = 3000;
// With a try every 3000 ms, 100 tries keep a dropped joiner trying for about 300 seconds before it
// gives up.
constexpr int kRejoinTries = 100;

// Only sides 1 and 2 have names; any other value, such as the 0 passed when there is no session,
// gives an empty string.
QString SideName(const BattleState& b, int side)
{
    return side == 1 || side == 2 ? GameText(b.sideName[static_cast<std::size_t>(side)]) : QString();
}

} // namespace

// True while a game by e-mail waits for its turn file, or while a network session in any phase but
// Closed does not let this player give orders; with neither, nothing is waited for.
bool MainWindow::WaitingForOther() const
{
    if (email_.waiting)
        return true;
    return net_ && net_->phase() != NetSession::Phase::Closed && !net_->MayGiveOrders();
}

// ---------------------------------------------------------------- hosting

bool MainWindow::HostOpenGameCommand()
{
    // Only a game in progress can be hosted; a battle open in the Builder or a finished game is
    // refused.
    if (b_.opMode != "GAME" || b_.gameStatus != GameStatus::InProgress) {
        host_.ShowMessage("Corvane Battles: Start or open a game first; then the other player can join it.",
                          "Host Network Game", MsgKind::Info);
        return false;
    }
    if (net_) {
        host_.ShowMessage("Corvane Battles: This game is already played over the network.", "Host Network Game",
                          MsgKind::Info);
        return false;
    }
    // The list holds side 1 then side 2, so index 0 means side 1; when side 2 is to move, its name
    // is preselected.
    QStringList sides{SideName(b_, 1), SideName(b_, 2)};
    bool ok = false;
    const QString side = QInputDialog::getItem(this, tr("Host Network Game"), tr("You command"), sides,
                                               b_.activeSide == 2 ? 1 : 0, false, &ok);
    if (!ok)
        return false;
    // The port is kept between 1024 and 65535, starting from the last one used or else the
    // default.
    const int port = QInputDialog::getInt(this, tr("Host Network Game"), tr("Port"),
                                          lastNetPort_ ? lastNetPort_ : kDefaultNetPort, 1024, 65535, 1, &ok);
    if (!ok)
        return false;
    return HostNetworkGame(sides.indexOf(side) == 1 ? 2 : 1, port);
}

bool MainWindow::HostNetworkGame(int side, int port)
{
    // Ends any session still open and stops a pending rejoin; an empty reason makes the departing
    // message the default one.
    EndNetGame(QString());
    b_.computerSide = 3; // the other army is the other player's
    // Any side other than 2 is seated as side 1.
    b_.seatSide = side == 2 ? 2 : 1;
    net_ = new NetSession(b_, this);
    WatchNetSession();
    // The reason is read from the session before it is deleted, and the seat goes back to 0 so the
    // game plays at one screen again.
    if (!net_->Host(static_cast<quint16>(port), b_.seatSide, false)) {
        const QString why = net_->lastError();
        delete net_;
        b_.seatSide = 0;
        host_.ShowMessage(("Corvane Battles: " + why).toStdString(), "Network Host", MsgKind::Warning);
        RefreshOrderLock();
        return false;
    }
    lastNetPort_ = port;
    ShowNetWaiting();
    RefreshOrderLock();
    ReDrwMapClick();
    return true;
}

// The info line is set even when modal windows are skipped. A range of 0 to 0 shows a busy bar.
// With auto-close and auto-reset off, the window stays until HideNetWaiting removes it. Cancel
// ends the session.
void MainWindow::ShowNetWaiting()
{
    HideNetWaiting();
    if (!net_)
        return;
    const QString text = tr("Waiting for a player to join on port %1...\n\nThe other player joins with "
                            "File > Join Network Game at one of these addresses:\n%2")
                             .arg(net_->port())
                             .arg(LocalAddresses().join(", "));
    SetInfoLine(tr("Waiting for a player to join on port %1...").arg(net_->port()));
    if (host_.skipModalWindows)
        return;
    auto* wait = new QProgressDialog(text, tr("Cancel"), 0, 0, this);
    wait->setObjectName("dlgNetWaiting");
    wait->setWindowTitle(tr("Network Host"));
    wait->setAccessibleName(tr("Network Host"));
    wait->setMinimumDuration(0);
    wait->setAutoClose(false);
    wait->setAutoReset(false);
    wait->setWindowModality(Qt::WindowModal);
    connect(wait, &QProgressDialog::canceled, this, [this] {
        HideNetWaiting();
        EndNetGame(tr("The host stopped waiting."));
        SetInfoLine(tr("The game is no longer hosted."));
    });
    netWaiting_ = wait;
    wait->show();
}

// The member is cleared before hiding so a call made meanwhile finds nothing to hide. deleteLater
// is used because this runs from the dialog's own canceled signal.
void MainWindow::HideNetWaiting()
{
    if (netWaiting_) {
        QWidget* w = netWaiting_;
        netWaiting_ = nullptr;
        w->hide();
        w->deleteLater();
    }
}

// ---------------------------------------------------------------- joining

bool MainWindow::JoinNetworkGameCommand()
{
    // The dialog starts from the last address and port used, or from the default port.
    QString address = lastJoinAddress_;
    int port = lastNetPort_ ? lastNetPort_ : kDefaultNetPort;
    // When askJoin is set, it is asked instead of the dialog, and a false answer cancels the join.
    if (askJoin) {
        if (!askJoin(address, port))
            return false;
    } else {
        QDialog ask(this);
        ask.setObjectName("dlgJoinNetwork");
        ask.setWindowTitle(tr("Join Network Game"));
        auto* form = new QFormLayout(&ask);
        auto* intro = new QLabel(tr("The host's address and port (the host's window shows both while it waits):"),
                                 &ask);
        intro->setWordWrap(true);
        form->addRow(intro);
        auto* edAddress = new QLineEdit(address, &ask);
        edAddress->setObjectName("edNetAddress");
        edAddress->setAccessibleName(tr("Address"));
        auto* spPort = new QSpinBox(&ask);
        spPort->setObjectName("spNetPort");
        spPort->setAccessibleName(tr("Port"));
        spPort->setRange(1, 65535);
        spPort->setValue(port);
        form->addRow(tr("Address"), edAddress);
        form->addRow(tr("Port"), spPort);
        auto* buttons = new QDialogButtonBox(&ask);
        buttons->addButton(tr("Join"), QDialogButtonBox::AcceptRole)->setDefault(true);
        buttons->addButton(QDialogButtonBox::Cancel);
        connect(buttons, &QDialogButtonBox::accepted, &ask, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, &ask, &QDialog::reject);
        form->addRow(buttons);
        // An address that is empty or only spaces counts as a cancel.
        if (ask.exec() != QDialog::Accepted || edAddress->text().trimmed().isEmpty())
            return false;
        address = edAddress->text().trimmed();
        port = spPort->value();
    }
    // The save prompt comes after the address is chosen, so a cancelled join never asks to save.
    if (SavePrompt() == -1)
        return false;
    return JoinNetworkGame(address, port);
}

// Returns true once the join has begun; whether it connects is reported later through the
// session's started and dropped signals. The address and port are kept for the next dialog and for
// rejoining, and the try count starts again from 0.
bool MainWindow::JoinNetworkGame(const QString& address, int port)
{
    EndNetGame(tr("The other player has joined another game."));
    lastJoinAddress_ = address;
    lastNetPort_ = port;
    rejoinTries_ = 0;
    net_ = new NetSession(b_, this);
    WatchNetSession();
    // Taken by value, so the callbacks, which may run after this returns, use the folders as they
    // were at the join and not b_ as it is then.
    const BattleState where = b_; // the folders the battle is looked for in
    net_->Join(
        address, static_cast<quint16>(port), false,
        [where](const std::string& file) {
            // The battle named by the host is looked for only in the scenarios folder; a file that
            // is not there gives an empty path.
            const std::string path = ReadPath(where, kScenariosDir, LocalFileName(file));
            return FileExists(path) ? path : std::string();
        },
        [where](const std::string& path, BattleState& battle) {
            battle = where;
            battle.battlePath = path;
            return ReadBattleFile(battle);
        });
    SetInfoLine(tr("Joining the game at %1, port %2...").arg(address).arg(port));
    RefreshOrderLock();
    return true;
}

// ---------------------------------------------------------------- the game

void MainWindow::WatchNetSession()
{
    // Called for each new session before Host or Join, so no signal is missed. The chat line is
    // made once and reused by later sessions.
    NetSession* s = net_;
    // Each of the other player's orders stays on the map a moment, as the
    // computer's do; nothing else happens in the game meanwhile.
    s->afterPeerEntry = [this] {
        if (closing_)
            return;
        // While the guard holds, b_ counts as busy, so a close asked for during the pause is put
        // off until the order has been shown.
        BusyGuard busy(b_);
        ReDrwMapClick();
        RefreshUnitPanel();
        host_.Pause(kNetOrderMs);
    };
    connect(s, &NetSession::started, this, &MainWindow::NetStarted);
    // The info line tells whose segment it is; after the game ends, neither message is shown.
    connect(s, &NetSession::advanced, this, [this] {
        ApplyCommandButtons();
        UpdateStatusBar();
        AfterCommand();
        if (net_ && net_->MayGiveOrders())
            SetInfoLine(tr("Your segment: %1 to move.").arg(SideName(b_, net_->mySide())));
        else if (net_ && b_.gameStatus == GameStatus::InProgress)
            SetInfoLine(tr("The other player's segment: %1 to move.").arg(SideName(b_, net_->peerSide())));
    });
    connect(s, &NetSession::chatReceived, this, [this](const QString& line) {
        const QString text = SideName(b_, net_ ? net_->peerSide() : 0) + ": " + line;
        AddLogLine(text);
        SetInfoLine(text);
    });
    // A joiner whose connection dropped tries again after 3000 ms, up to kRejoinTries times.
    // NetStarted and JoinNetworkGame reset the count. The single-shot timer is made once and
    // restarted on each drop. Its handler checks net_, because the session may have ended before
    // the timer fires.
    connect(s, &NetSession::dropped, this, [this](const QString& why) {
        SetInfoLine(why);
        RefreshOrderLock();
        // A player who could not join: the host's waiting window says why.
        if (auto* wait = qobject_cast<QProgressDialog*>(netWaiting_.data()); wait && net_)
            wait->setLabelText(why + "\n\n" + tr("The other player joins with File > Join Network Game at one of "
                                                 "these addresses:\n%1")
                                                  .arg(LocalAddresses().join(", ")));
        if (net_ && !net_->isHost() && rejoinTries_ < kRejoinTries) {
            ++rejoinTries_;
            if (!rejoinTimer_) {
                rejoinTimer_ = new QTimer(this);
                rejoinTimer_->setSingleShot(true);
                connect(rejoinTimer_, &QTimer::timeout, this, [this] {
                    if (net_)
                        net_->Rejoin();
                });
            }
            rejoinTimer_->start(kRejoinEveryMs);
        }
    });
    // The question is put off by a zero-delay timer so the modal box is not opened inside the
    // session's handling of the message. The permission is checked again after the box closes,
    // because the session may have changed while it was open.
    connect(s, &NetSession::differs, this, [this](const QString& why) {
        RefreshOrderLock();
        // Asked once the session has finished with the message that told it.
        QTimer::singleShot(0, this, [this, why] {
            if (closing_ || !net_)
                return;
            if (!net_->MayContinueFromHost()) {
                host_.ShowMessage(("Corvane Battles: " + why).toStdString(), "Network Game", MsgKind::Warning);
                return;
            }
            const int answer = host_.MessageBox3(("Corvane Battles: " + why).toStdString(),
                                                 "Continue From Host's Game", "Stop Here", "");
            if (answer == 1 && net_ && net_->MayContinueFromHost()) {
                SetInfoLine(tr("Taking the host's game..."));
                net_->ContinueFromHost();
            }
        });
    });
    // Whether the game was over is read before the teardown. A message box appears only for a game
    // still in progress and not while the window closes. An empty reason shows nothing.
    connect(s, &NetSession::closed, this, [this](const QString& why) {
        HideNetWaiting();
        const bool over = b_.gameStatus != GameStatus::InProgress;
        if (net_)
            net_->deleteLater();
        net_ = nullptr;
        b_.seatSide = 0;
        if (chatLine_)
            chatLine_->hide();
        RefreshOrderLock();
        if (!why.isEmpty() && !closing_) {
            SetInfoLine(why);
            if (!over)
                host_.ShowMessage(("Corvane Battles: " + why).toStdString(), "Network Game", MsgKind::Info);
        }
    });
    // Made once and placed in the status bar; Enter sends the line and empties it.
    if (!chatLine_) {
        chatLine_ = new QLineEdit(this);
        chatLine_->setObjectName("edChat");
        chatLine_->setAccessibleName(tr("Message to the other player"));
        chatLine_->setPlaceholderText(tr("Message to the other player (Enter sends)"));
        chatLine_->setMaxLength(200);
        chatLine_->setMinimumWidth(320);
        statusBar()->addPermanentWidget(chatLine_, 1);
        connect(chatLine_, &QLineEdit::returnPressed, this, [this] {
            SendChat(chatLine_->text());
            chatLine_->clear();
        });
    }
    chatLine_->show();
    statusBar()->show();
}

// The try count is reset so a later drop gets every retry again. When the window does not already
// show this game, seated on this player's side, as happens for a joiner who has just received the
// battle, the view, file path and saved content are reset and the map is made for the new battle.
// The seat is then set in every case.
void MainWindow::NetStarted()
{
    HideNetWaiting();
    if (!net_)
        return;
    rejoinTries_ = 0;
    // The joiner's game has just been played up to where the host's stands.
    if (b_.host.get() != &host_ || b_.opMode != "GAME" || b_.seatSide != net_->mySide()) {
        ClearBattleView();
        b_.host = &host_;
        b_.gamePath.clear();
        savedContent_.clear();
        b_.seatSide = net_->mySide();
        AllocMap(b_, mapView_->width(), mapView_->height());
        SetOpMode("GAME");
    }
    b_.seatSide = net_->mySide();
    SetInfoLine(tr("Your army: %1, in %2, against the player at the other machine.")
                    .arg(SideName(b_, net_->mySide()), GameText(b_.battleName)));
    AddLogLine(tr("Your army: %1.").arg(SideName(b_, net_->mySide())));
    ApplyCommandButtons();
    UpdateStatusBar();
    ReDrwMapClick();
    RefreshOrderLock();
}

// Blank lines are not sent. The line is sent as typed but logged trimmed.
void MainWindow::SendChat(const QString& line)
{
    if (!net_ || line.trimmed().isEmpty())
        return;
    net_->SendChat(line);
    AddLogLine(SideName(b_, net_->mySide()) + ": " + line.trimmed());
}

// net_ is cleared and the session's signals are cut before Leave, so its own closing does not
// reach the closed handler and show a second message. The session is deleted later, since this may
// run from inside one of its signals.
void MainWindow::EndNetGame(const QString& why)
{
    if (rejoinTimer_)
        rejoinTimer_->stop();
    HideNetWaiting();
    if (!net_)
        return;
    NetSession* s = net_;
    net_ = nullptr;
    s->disconnect(this);
    s->Leave(why.isEmpty() ? tr("The other player has left the game.") : why);
    s->deleteLater();
    b_.seatSide = 0;
    if (chatLine_)
        chatLine_->hide();
    RefreshOrderLock();
}

} // namespace cb
