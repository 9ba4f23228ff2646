/*
 * Runs one network game between a host and a joiner over a single TCP connection, using the frames
 * of net_message. Host listens and Join/Rejoin connect; arriving bytes go through ReadFrames into
 * a queue, which ProcessQueue drains only while the game is not busy. Handle routes each message
 * by its type and by phase_. The handshake runs Hello, Welcome, the joiner's Ready and then the
 * host's Ready, after which Begin starts play and Entries flow both ways through SendEntries and
 * HandleEntries, with sent_, hashSent_ and peerSegmentEnd_ tracking what each program already
 * holds. A mismatch stops play through StopDiffering; Close ends the session, and a lost
 * connection puts the host back to listening or leaves the joiner Dropped.
 */
#include "net/net_session.h"

#include "game/dice.h"
#include "game/file_util.h"
#include "game/flag_guard.h"
#include "game/saved_game.h"
#include "game/state_hash.h"
#include "map/battle_setup.h"
#include "play/peer_entries.h"
#include "play/record_replay.h"
#include "play/segment_flow.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

#ifndef CB_PROGRAM_VERSION
// Builds without CB_PROGRAM_VERSION all report "0", and HandleHello and HandleWelcome demand
// exactly equal versions.
#define CB_PROGRAM_VERSION "0"
#endif

namespace cb {

namespace {

// Bytes taken from the connection at a time, and what Qt may hold unread.
constexpr qint64 kReadChunk = 64 * 1024;
// Passed to setReadBufferSize in Attach, which caps what Qt holds unread; ReadFrames takes it
// kReadChunk bytes at a time.
constexpr qint64 kSocketBuffer = 1024 * 1024;
// While the game is busy (an order shown, a message open) the other
// player's messages wait and are looked at again this often.
constexpr int kBusyRetryMs = 20;

QString Text(const std::string& s) { return QString::fromStdString(s); }

// A chat line as it is shown: printable characters only.
QString CleanLine(const QString& line)
{
    // Control characters such as newlines and tabs are dropped and the ends are trimmed, so a
    // received line always shows as one line.
    QString out;
    for (const QChar c : line)
        if (c.isPrint())
            out += c;
    return out.trimmed();
}

bool SegmentEndAt(const BattleRecord& r, std::size_t count)
{
    // True when the first count entries of the record end with a segment end; a count of 0 or one
    // beyond the record gives false.
    return count > 0 && count <= r.entries.size() && r.entries[count - 1].kind == EntryKind::SegmentEnd;
}

} // namespace

const char* NetProgramVersion() { return CB_PROGRAM_VERSION; }

// Hashes the whole battle file with SHA-256, so a file with the same name but other contents is
// told apart.
bool BattleFileDigest(const std::string& path, Digest256& out)
{
    Bytes bytes;
    if (!ReadFileBytes(path, bytes))
        return false;
    out = Sha256Of(bytes.data(), bytes.size());
    return true;
}

QStringList LocalAddresses()
{
    QStringList out;
    QStringList loopback;
    // IPv4 addresses only, with loopback ones placed last so that an address another machine can
    // reach is listed first.
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
        if (a.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        (a.isLoopback() ? loopback : out) << a.toString();
    }
    return out + loopback;
}

NetSession::NetSession(BattleState& game, QObject* parent) : QObject(parent), game_(game)
{
    // This single-shot timer reruns ProcessQueue while the game is busy; the session owns it as
    // its parent.
    retry_ = new QTimer(this);
    retry_->setSingleShot(true);
    retry_->setInterval(kBusyRetryMs);
    connect(retry_, &QTimer::timeout, this, &NetSession::ProcessQueue);
}

NetSession::~NetSession()
{
    if (socket_) {
        // The socket is unhooked before abort, so its disconnected signal never reaches the
        // session being destroyed.
        socket_->disconnect(this);
        socket_->abort();
    }
}

bool NetSession::MayGiveOrders() const
{
    // Orders are taken only during play, only while play has not stopped for a difference, and
    // only on this program's side's turn.
    return phase_ == Phase::Playing && !stoppedDiffering_ && game_.activeSide == mySide_;
}

bool NetSession::portOpen() const { return server_ && server_->isListening(); }

// Only the joiner may ask for the host's whole game, and only after play has stopped for a
// difference.
bool NetSession::MayContinueFromHost() const { return !host_ && phase_ == Phase::Playing && stoppedDiffering_; }

void NetSession::ContinueFromHost()
{
    if (!MayContinueFromHost())
        return;
    // Hello again, holding no entries: the host answers with its whole game.
    afresh_ = true;
    // Going back to Handshake lets the coming Welcome be accepted. afresh_ makes HandleWelcome
    // rebuild the game rather than resume it, and makes Handle ignore the Entries or Differs the
    // host sent meanwhile.
    phase_ = Phase::Handshake;
    NetMessage hello;
    hello.type = NetType::Hello;
    hello.programVersion = NetProgramVersion();
    // entriesHeld stays 0, which HandleHello reads as nothing to resume from.
    hello.gameId = gameId_;
    Send(hello);
}

// ---- hosting and joining ----

bool NetSession::Host(quint16 port, int hostSide, bool computer)
{
    host_ = true;
    computer_ = computer;
    // Any side other than 2 becomes side 1.
    mySide_ = hostSide == 2 ? 2 : 1;
    // Without a whole record the joiner could not replay the game so far, so hosting stops here.
    if (!game_.record.recording()) {
        error_ = "This game's record was not kept whole, so it cannot be played over the network.";
        return false;
    }
    battleFile_ = LocalFileName(game_.battlePath);
    if (!BattleFileDigest(game_.battlePath, battleDigest_)) {
        error_ = "The battle file " + Text(battleFile_) + " cannot be read.";
        return false;
    }
    gameId_ = FreshSeed() | 1; // never 0, which means no game
    server_ = new QTcpServer(this);
    connect(server_, &QTcpServer::newConnection, this, &NetSession::Accept);
    // With port 0 the system picks a port, which is why port_ is read back from the server once it
    // listens.
    if (!server_->listen(QHostAddress::Any, port)) {
        error_ = "Cannot listen on port " + QString::number(port) + ": " + server_->errorString();
        delete server_;
        server_ = nullptr;
        return false;
    }
    port_ = server_->serverPort();
    phase_ = Phase::Listening;
    emit listening(port_);
    return true;
}

void NetSession::Join(const QString& address, quint16 port, bool computer, BattleFinder finder, BattleReader reader)
{
    host_ = false;
    computer_ = computer;
    address_ = address;
    port_ = port;
    finder_ = std::move(finder);
    reader_ = std::move(reader);
    // A gameId_ of 0 marks a joiner with no game yet: its Hello asks for a fresh game, and a
    // failed connection closes the session instead of dropping it.
    gameId_ = 0;
    Rejoin();
}

void NetSession::Rejoin()
{
    // Does nothing for the host, after Close, or while a socket is still attached, so repeated
    // calls never open a second connection.
    if (host_ || phase_ == Phase::Closed || socket_)
        return;
    auto* s = new QTcpSocket(this);
    Attach(s);
    phase_ = Phase::Connecting;
    connect(s, &QTcpSocket::connected, this, [this] {
        phase_ = Phase::Handshake;
        NetMessage hello;
        hello.type = NetType::Hello;
        hello.programVersion = NetProgramVersion();
        hello.gameId = gameId_;
        const auto& entries = game_.record.entries;
        // A joiner that asked for the host's whole game asks for it again.
        if (gameId_ != 0 && !afresh_) {
            // Sending the entry count and the last entry's hash lets the host resume from what
            // both hold instead of sending the whole record.
            hello.entriesHeld = static_cast<std::uint32_t>(entries.size());
            hello.lastHash = entries.empty() ? 0 : entries.back().hash;
        }
        Send(hello);
    });
    connect(s, &QTcpSocket::errorOccurred, this, [this, s](QAbstractSocket::SocketError) {
        // Errors after connecting are left to OnDisconnected; this handler acts only on the
        // attempt still in progress on this socket.
        if (phase_ != Phase::Connecting || socket_ != s)
            return;
        const QString why = "Could not reach " + address_ + " on port " + QString::number(port_) + ": " +
                            s->errorString();
        s->disconnect(this);
        s->deleteLater();
        socket_ = nullptr;
        // A joiner that already has a game keeps it and may rejoin; one that never got a game has
        // nothing to keep, so the session closes.
        if (gameId_ != 0) {
            phase_ = Phase::Dropped;
            emit dropped(why);
        } else {
            Close(why, QString());
        }
    });
    s->connectToHost(address_, port_);
}

void NetSession::Accept()
{
    // Each pending connection is taken in turn; one is kept only while listening with no
    // connection attached.
    while (QTcpSocket* s = server_->nextPendingConnection()) {
            if (socket_ || phase_ != Phase::Listening) {
            // One player joins a game; anyone else is told and let go.
            NetMessage no;
            no.type = NetType::Refuse;
            no.text = "A player has already joined this game.";
            const Bytes bytes = EncodeNetMessage(no);
            // The Refuse is written straight to the stranger's socket, because Send writes only to
            // socket_.
            s->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
            s->disconnectFromHost();
            // The refused socket deletes itself once its disconnect completes; the session keeps
            // no pointer to it.
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            continue;
        }
        Attach(s);
        phase_ = Phase::Handshake;
    }
}

void NetSession::Attach(QTcpSocket* s)
{
    socket_ = s;
    // Each new connection starts with an empty frame reader and queue, so nothing from an earlier
    // connection is decoded or handled.
    frames_ = FrameReader();
    queue_.clear();
    s->setReadBufferSize(kSocketBuffer);
    s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(s, &QTcpSocket::readyRead, this, &NetSession::OnReadable);
    connect(s, &QTcpSocket::disconnected, this, &NetSession::OnDisconnected);
}

// ---- receiving ----

void NetSession::OnReadable()
{
    // Frames are decoded at once, so the socket's buffer is emptied while its signal is still
    // being handled.
    ReadFrames();
    // The messages are handled once this signal has returned: showing one
    // of them runs the program's events, and a socket does not signal
    // again while its signal is still being handled, so what came
    // meanwhile would otherwise wait for the other player's next message.
    QMetaObject::invokeMethod(this, &NetSession::ProcessQueue, Qt::QueuedConnection);
}

void NetSession::ReadFrames()
{
    // The socket is held locally because Close inside the loop clears socket_, and the loop stops
    // as soon as socket_ no longer matches it.
    QTcpSocket* s = socket_;
    if (!s)
        return;
    Bytes frame;
    while (s->bytesAvailable() > 0 && phase_ != Phase::Closed && socket_ == s) {
        const QByteArray chunk = s->read(kReadChunk);
        frames_.Append(reinterpret_cast<const unsigned char*>(chunk.constData()), static_cast<std::size_t>(chunk.size()));
        for (;;) {
            const FrameReader::Next next = frames_.Take(frame);
            if (next == FrameReader::Next::Wait)
                break;
            if (next == FrameReader::Next::TooLong) {
                // The first text is shown to this player; the second is sent to the other player
                // in a Bye.
                Close("The other player's program sent a message far longer than any this game sends.",
                      "Your program sent a message the other player's game cannot read.");
                return;
            }
            NetMessage m;
            const NetDecode d = DecodeNetMessage(frame.data(), frame.size(), m);
            if (d == NetDecode::OtherVersion) {
                Close("The other player has a different version of Corvane Battles.",
                      "The other player has a different version of Corvane Battles.");
                return;
            }
            if (d != NetDecode::Ok) {
                Close("The other player's program sent a damaged message.",
                      "Your program sent a message the other player's game cannot read.");
                return;
            }
            // Decoded messages are only queued here; ProcessQueue handles them when the game
            // allows.
            queue_.push_back(std::move(m));
        }
    }
}

void NetSession::ProcessQueue()
{
    // Whatever has come and not been signalled yet is taken first.
    ReadFrames();
    // Handle may close the session, which clears the queue, so the phase is checked on every turn
    // of the loop.
    while (!queue_.empty() && phase_ != Phase::Closed) {
        // A message that changes the game waits while the game is busy (an
        // order being shown, the computer playing, a message open).
        if (game_.busy()) {
            // The message stays at the front of the queue, and the timer tries again after
            // kBusyRetryMs milliseconds.
            retry_->start();
            return;
        }
        // The message is taken out before Handle runs, because Handle can clear queue_ through
        // Close or WaitAgain.
        const NetMessage m = std::move(queue_.front());
        queue_.pop_front();
        Handle(m);
    }
}

void NetSession::Handle(const NetMessage& m)
{
    // Chat is accepted only while the two programs are talking, not while listening, connecting or
    // dropped.
    const bool talking = phase_ == Phase::Handshake || phase_ == Phase::Playing;
    switch (m.type) {
    case NetType::Refuse:
    case NetType::Bye:
        // A player who cannot join this game (another battle file, a copy
        // that cannot play it) leaves before it has begun: the host goes on
        // waiting for one who can.
        if (host_ && phase_ == Phase::Handshake && !joined_) {
            // Until some joiner has finished a handshake, the host lets this one go and keeps
            // listening with its game unchanged.
            WaitAgain();
            emit dropped(Text(m.text) + " Waiting for a player to join on port " + QString::number(port_) + "...");
            return;
        }
        // Otherwise a Refuse or a Bye ends the session with the other player's text and sends
        // nothing back.
        Close(Text(m.text), QString());
        return;
    case NetType::Chat:
        if (talking) {
            const QString line = CleanLine(QString::fromUtf8(m.text.data(), static_cast<qsizetype>(m.text.size())));
            if (!line.isEmpty())
                emit chatReceived(line);
            return;
        }
        break;
    case NetType::Hello:
        // After the games were found to differ, the joiner may ask for the
        // host's whole game.
        if (host_ && (phase_ == Phase::Handshake || (phase_ == Phase::Playing && stoppedDiffering_))) {
            // Going back to Handshake lets the joiner's coming Ready be accepted.
            phase_ = Phase::Handshake;
            return HandleHello(m);
        }
        break;
    case NetType::Welcome:
        if (!host_ && phase_ == Phase::Handshake)
            return HandleWelcome(m);
        break;
    case NetType::Ready:
        if (phase_ == Phase::Handshake)
            return HandleReady(m);
        break;
    case NetType::Entries:
        if (phase_ == Phase::Playing)
            return HandleEntries(m);
        // What the host sent before it was asked for its whole game comes
        // with the game.
        if (afresh_ && phase_ == Phase::Handshake)
            return;
        break;
    case NetType::Differs:
        if (phase_ == Phase::Playing) {
            // The other player's text is cleaned like a chat line, and an empty one falls back to
            // a standard message; false means no Differs is sent back, since the sender already
            // knows.
            const QString why = CleanLine(QString::fromUtf8(m.text.data(), static_cast<qsizetype>(m.text.size())));
            StopDiffering(why.isEmpty() ? QStringLiteral("The other player's game differs from yours.") : why, false);
            return;
        }
        // A Differs that arrives after this joiner asked afresh is ignored, because its game is
        // about to be replaced anyway.
        if (afresh_ && phase_ == Phase::Handshake)
            return;
        break;
    }
    // Any message not expected in the current phase ends the session.
    Close("The other player's program sent a message out of turn.",
          "Your program sent a message the other player's game did not expect.");
}

void NetSession::HandleHello(const NetMessage& m)
{
    // Versions must match exactly; otherwise this joiner is refused and the host goes back to
    // listening.
    if (m.programVersion != NetProgramVersion()) {
        Refuse("The other player has a different version of Corvane Battles (" + Text(m.programVersion) +
               ", this one is " + NetProgramVersion() + ").");
        return;
    }
    const BattleRecord& record = game_.record;
    const std::size_t have = record.entries.size();
    // A player coming back to this game goes on from what both have.
    std::size_t first = 0;
    // Resuming needs the same game and some entries held. A joiner holding more than the host gets
    // first = have; otherwise its last entry's hash must match the host's entry at that index, or
    // first stays 0 and the whole record goes. For example, with the host holding 10 and the
    // joiner 7 with a matching hash, first is 7 and entries 7..9 travel.
    if (m.gameId == gameId_ && m.entriesHeld > 0) {
        const std::size_t theirs = m.entriesHeld;
        if (theirs > have || record.entries[theirs - 1].hash == m.lastHash)
            first = std::min(theirs, have);
    }
    NetMessage w;
    w.type = NetType::Welcome;
    w.programVersion = NetProgramVersion();
    w.gameId = gameId_;
    w.battleFile = battleFile_;
    w.battleTitle = game_.battleName;
    w.battleDigest = battleDigest_;
    w.joinerSide = peerSide();
    w.first = static_cast<std::uint32_t>(first);
    w.record = record;
    // The whole record is copied and its entries are then cut to those from first on, so the start
    // travels whole.
    w.record.entries.assign(record.entries.begin() + static_cast<std::ptrdiff_t>(first), record.entries.end());
    w.counsel = TakeCounsel(game_);
    w.stateHash = PlayStateHash(game_);
    Send(w);
    // After this Welcome the joiner holds every entry the host has, so sent_ = have keeps any of
    // them from being sent again.
    sent_ = have;
    // The joiner's answer is compared with this game only when it has no
    // entries this one lacks.
    helloAhead_ = m.gameId == gameId_ && m.entriesHeld > have;
}

void NetSession::HandleWelcome(const NetMessage& m)
{
    if (m.programVersion != NetProgramVersion()) {
        const QString why = "The other player has a different version of Corvane Battles (" +
                            Text(m.programVersion) + ", this one is " + NetProgramVersion() + ").";
        Close(why, why);
        return;
    }
    const QString file = Text(m.battleFile);
    // Resuming happens only when this joiner already plays the same game and did not ask afresh;
    // otherwise the game is rebuilt from the battle file.
    const bool resume = !afresh_ && gameId_ != 0 && m.gameId == gameId_;
    // A joiner that asked afresh must be given the same game back, not another one.
    if (afresh_ && m.gameId != gameId_) {
        const QString why = "The host sent another game than the one you play together.";
        Close(why, why);
        return;
    }
    if (!resume) {
        // finder_ maps the file name to a local path; an empty path means the file is not held
        // here.
        const std::string path = finder_ ? finder_(m.battleFile) : std::string();
        if (path.empty()) {
            Close("You do not have the battle file " + file + " that the other player hosts.",
                  "The other player does not have the battle file " + file + ".");
            return;
        }
        Digest256 digest{};
        if (!BattleFileDigest(path, digest) || digest != m.battleDigest) {
            const QString why = "The other player has a different version of " + file + ".";
            Close(why, why);
            return;
        }
        BattleState battle;
        // A game built from the battle file must come whole, starting at entry 0.
        if (m.first != 0 || !reader_ || !reader_(path, battle)) {
            Close("The battle file " + file + " cannot be read.",
                  "The other player cannot read the battle file " + file + ".");
            return;
        }
        // The game so far is played again from the battle file, every order
        // checked as a click is; it replaces this program's game only when
        // it has been played whole and ends as the host's.
        BattleState played;
        RecordPlayer player(battle, m.record, played);
        // The game counts as played whole only if both Begin and PlayToEnd succeed.
        const bool whole = player.Begin() && player.PlayToEnd();
        if (whole)
            PutCounsel(played, m.counsel);
        // When the game was asked for afresh, a failure keeps this program's own game and closes,
        // telling the player that game can be saved.
        if (afresh_ && (!whole || PlayStateHash(played) != m.stateHash)) {
            Close("The host's orders do not make the host's game on your copy of " + file +
                      ", so you keep your own game; you can save it.",
                  "The other player's program cannot make your game from your orders, so each of you keeps their "
                  "own game; you can save yours.");
            return;
        }
        if (!whole) {
            const QString why = "The game the other player hosts cannot be played on your copy of " + file + ": " +
                                Text(player.problem()) + ".";
            Close(why, "The other player's game cannot follow yours: " + Text(player.problem()) + ".");
            return;
        }
        if (PlayStateHash(played) != m.stateHash) {
            const QString why = "Your game of " + file + " differs from the other player's as it begins.";
            Close(why, why);
            return;
        }
        // The game's host link is saved before the move and put back after it, so the new game
        // keeps this program's host.
        cb::Host* host = game_.host.get();
        game_ = std::move(played);
        game_.host = host;
        gameId_ = m.gameId;
    } else {
        const std::size_t have = game_.record.entries.size();
        // A first beyond what is held here, or a first below it that brings entries, means the two
        // records went apart. A first below it with no entries means the joiner is ahead and keeps
        // its extra entries to send later.
        if (m.first > have || (m.first < have && !m.record.entries.empty())) {
            const QString why = "The two games went apart while the connection was lost.";
            Close(why, why);
            return;
        }
        // When first equals what is held, the host's newer entries are played here as the other
        // player's, and the hash that results must match the host's.
        if (m.first == have) {
            PutCounsel(game_, m.counsel);
            for (const RecordEntry& e : m.record.entries) {
                const PeerPlay p = PlayPeerEntry(game_, peerSide(), e);
                if (!p.ok()) {
                    Close(Text(p.message), "The other player's game refused an order of yours: " + Text(p.message));
                    return;
                }
            }
            if (PlayStateHash(game_) != m.stateHash) {
                const QString why = "The two games went apart while the connection was lost.";
                Close(why, why);
                return;
            }
        }
    }
    // The side is taken from the host on every Welcome, resumed games included.
    mySide_ = m.joinerSide;
    // What the host has; anything beyond is sent once play goes on.
    sent_ = m.first + m.record.entries.size();
    // hashSent_ counts the current entries as already covered, so no hash is sent for a segment
    // end both programs share.
    hashSent_ = game_.record.entries.size();
    NetMessage ready;
    ready.type = NetType::Ready;
    ready.stateHash = PlayStateHash(game_);
    Send(ready);
}

void NetSession::HandleReady(const NetMessage& m)
{
    if (host_) {
        // When the joiner held entries the host lacks, its hash includes them and would not match
        // this game, so the check is skipped.
        if (!helloAhead_ && m.stateHash != PlayStateHash(game_)) {
            const QString why = "The other player's game differs from yours as it begins.";
            Close(why, why);
            return;
        }
        NetMessage ready;
        ready.type = NetType::Ready;
        ready.stateHash = PlayStateHash(game_);
        Send(ready);
        // hashSent_ is set after the Ready, so a segment end already in the record is not hashed
        // again.
        hashSent_ = game_.record.entries.size();
    }
    Begin();
}

void NetSession::Begin()
{
    phase_ = Phase::Playing;
    // joined_ makes any later Refuse or Bye close the session instead of returning to listening.
    joined_ = true;
    afresh_ = false;
    stoppedDiffering_ = false;
    peerSegmentEnd_ = 0;
    peerSegmentHash_ = 0;
    // The computer plays this program's side when asked to; otherwise it gets side 3, which is
    // neither playing side.
    game_.computerSide = computer_ ? mySide_ : 3;
    emit started();
    // A handler of started may close the session, in which case nothing more is played or sent.
    if (phase_ != Phase::Playing)
        return;
    if (!game_.busy())
        PlayComputerSegments(game_);
    Flush();
    emit advanced();
}

void NetSession::HandleEntries(const NetMessage& m)
{
    // Once play has stopped, nothing more is played here.
    if (stoppedDiffering_)
        return;
    BattleRecord& record = game_.record;
    // The other player's entries must start exactly where this record ends; any gap or overlap
    // closes the session.
    if (m.first != record.entries.size()) {
        const QString why = "The two games are out of step.";
        Close(why, why);
        return;
    }
    PutCounsel(game_, m.counsel);
    for (const RecordEntry& e : m.entries) {
        PeerPlay p;
        {
            // playingPeer_ is held while the entry is played, so a SendEntries reached during it
            // does not echo the entry back.
            const FlagGuard playing(playingPeer_);
            p = PlayPeerEntry(game_, peerSide(), e);
        }
        if (p.fault == PeerFault::Differs) {
            StopDiffering(Text(p.message), true);
            return;
        }
        if (!p.ok()) {
            Close(Text(p.message), "The other player's game refused an order of yours: " + Text(p.message));
            return;
        }
        // The other player holds what it sent: a Flush while its orders
        // are shown must not send them back.
        sent_ = record.entries.size();
        if (e.kind == EntryKind::SegmentEnd) {
            // The position and hash after the other player's segment end are kept to compare with
            // the hash its message carries.
            peerSegmentEnd_ = record.entries.size();
            peerSegmentHash_ = PlayStateHash(game_);
        }
        // afterPeerEntry runs after each entry and may close the session, which ends the loop.
        if (afterPeerEntry) {
            afterPeerEntry();
            if (phase_ == Phase::Closed)
                return;
        }
    }
    sent_ = record.entries.size();
    // The hash is compared only when the message ends exactly at the other player's last segment
    // end played here. For example, with first 20, 5 entries and a segment end at entry 25,
    // peerSegmentEnd_ (25) equals 20 + 5, so the hashes must agree.
    if (m.hasHash && m.first + m.entries.size() == peerSegmentEnd_ && m.stateHash != peerSegmentHash_) {
        StopDiffering("The two games differ after the segment that has just ended.", true);
        return;
    }
    // The computer's reply and this side's own new entries go out in the same Flush.
    PlayComputerSegments(game_);
    Flush();
    emit advanced();
}

// ---- sending ----

void NetSession::Send(const NetMessage& m)
{
    if (!socket_)
        return;
    const Bytes bytes = EncodeNetMessage(m);
    socket_->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

bool NetSession::BattleDone() const
{
    const BattleRecord& record = game_.record;
    // The battle counts as done when it is over, its record ends with a segment end, and every
    // entry has gone to the other player.
    return game_.gameStatus == GameStatus::Over && SegmentEndAt(record, record.entries.size()) &&
           sent_ >= record.entries.size();
}

void NetSession::Flush()
{
    SendEntries();
    // Once both have the whole battle, nobody need join again: the port is
    // let go.
    if (host_ && server_ && server_->isListening() && BattleDone())
        server_->close();
}

void NetSession::SendEntries()
{
    // The other player's own entries, while they are played here, are not
    // sent back.
    if (phase_ != Phase::Playing || stoppedDiffering_ || playingPeer_)
        return;
    const BattleRecord& record = game_.record;
    const std::size_t n = record.entries.size();
    // The game's hash goes with the segment end once the game is at rest
    // after it (the next segment begun and, if it is the computer's, not
    // yet played).
    const bool withHash = !game_.busy() && SegmentEndAt(record, n) && hashSent_ < n && peerSegmentEnd_ != n;
    // With nothing new and no hash due, nothing is sent; peerSegmentEnd_ != n above keeps a hash
    // off a segment end the other player sent.
    if (n <= sent_ && !withHash)
        return;
    const ComputerCounsel counsel = TakeCounsel(game_);
    // After a segment the game as the orders and the dice made it is
    // compared (the computer's own counsel travels with the entries).
    const std::uint64_t hash = PlayStateHash(game_);
    // The do loop sends at least one message, so a hash can travel alone; a larger backlog is
    // split into messages of at most kMaxEntriesPerMessage. For example, 5000 new entries go as
    // 4096 and then 904, with the hash only on the last.
    do {
        NetMessage m;
        m.type = NetType::Entries;
        m.first = static_cast<std::uint32_t>(sent_);
        const std::size_t count = std::min(n - sent_, kMaxEntriesPerMessage);
        m.entries.assign(record.entries.begin() + static_cast<std::ptrdiff_t>(sent_),
                         record.entries.begin() + static_cast<std::ptrdiff_t>(sent_ + count));
        m.counsel = counsel;
        sent_ += count;
        if (sent_ == n && withHash) {
            m.hasHash = true;
            m.stateHash = hash;
            // hashSent_ records that this segment end's hash has gone, so it is sent only once.
            hashSent_ = n;
        }
        Send(m);
    } while (sent_ < n);
}

void NetSession::SendChat(const QString& line)
{
    const QString clean = CleanLine(line);
    // Chat is sent only during the handshake or play, and a line that is empty after cleaning is
    // dropped.
    if (clean.isEmpty() || (phase_ != Phase::Playing && phase_ != Phase::Handshake))
        return;
    NetMessage m;
    m.type = NetType::Chat;
    QByteArray utf8 = clean.toUtf8();
    // Cut on a character's first byte, never inside one.
    if (utf8.size() > static_cast<qsizetype>(kMaxChatBytes)) {
        qsizetype at = static_cast<qsizetype>(kMaxChatBytes);
        // Bytes of the form 10xxxxxx continue a character, so the cut moves back to the byte that
        // starts one; the loop reads in bounds because the size exceeds kMaxChatBytes.
        while (at > 0 && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80)
            --at;
        utf8.truncate(at);
    }
    m.text = utf8.toStdString();
    Send(m);
}

// ---- ending ----

void NetSession::Refuse(const QString& message)
{
    NetMessage no;
    no.type = NetType::Refuse;
    no.text = message.toStdString();
    // Used by the host: the refused joiner is let go and the host listens again.
    Send(no);
    WaitAgain();
}

void NetSession::LetSocketGo()
{
    if (!socket_)
        return;
    // What was written still leaves before the connection closes.
    QTcpSocket* s = socket_;
    // Unhooking first keeps the coming disconnected signal from reaching OnDisconnected.
    s->disconnect(this);
    // The socket deletes itself at once if already unconnected, or once the written data has left
    // and it has disconnected.
    s->disconnectFromHost();
    if (s->state() == QAbstractSocket::UnconnectedState)
        s->deleteLater();
    else
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    socket_ = nullptr;
}

void NetSession::WaitAgain()
{
    LetSocketGo();
    // Messages still queued from the joiner that was let go are dropped.
    queue_.clear();
    phase_ = Phase::Listening;
}

void NetSession::Close(const QString& message, const QString& peerMessage)
{
    // Close runs only once; any later call does nothing.
    if (phase_ == Phase::Closed)
        return;
    if (socket_) {
        // A Bye is sent only when there is something to tell the other player.
        if (!peerMessage.isEmpty()) {
            NetMessage bye;
            bye.type = NetType::Bye;
            bye.text = peerMessage.toStdString();
            Send(bye);
        }
        LetSocketGo();
    }
    // The listening port is given up too, so no one can join a closed session.
    if (server_)
        server_->close();
    retry_->stop();
    queue_.clear();
    phase_ = Phase::Closed;
    emit closed(message);
}

void NetSession::Leave(const QString& why) { Close(why, why); }

void NetSession::StopDiffering(const QString& why, bool tell)
{
    if (stoppedDiffering_)
        return;
    stoppedDiffering_ = true;
    if (tell) {
        NetMessage n;
        n.type = NetType::Differs;
        // Each UTF-16 unit of the QString takes at most four UTF-8 bytes, so 250 units stay within
        // the reader's 1000-byte limit.
        n.text = why.left(static_cast<qsizetype>(kMaxNetTextBytes / 4)).toStdString();
        Send(n);
    }
    // The host is told that its joiner may go on from its game, and the joiner that it may go on
    // from the host's; both may save.
    emit differs(why + (host_ ? " Play has stopped. The other player may go on from your game; either of you can "
                                "save the game as it stands on your screen."
                              : " Play has stopped. You may go on from the host's game, or save the game as it "
                                "stands on your screen."));
}

void NetSession::Drop()
{
    // Cuts the connection at once, with no Bye, and then handles it like a lost connection.
    if (!socket_)
        return;
    QTcpSocket* s = socket_;
    s->disconnect(this);
    s->abort();
    s->deleteLater();
    socket_ = nullptr;
    // OnDisconnected is called directly because the socket's signals were unhooked above.
    OnDisconnected();
}

void NetSession::OnDisconnected()
{
    if (phase_ == Phase::Closed)
        return;
    if (socket_) {
        socket_->disconnect(this);
        socket_->deleteLater();
        socket_ = nullptr;
    }
    retry_->stop();
    queue_.clear();
    // A finished battle needs no rejoining, so the session closes.
    if (BattleDone()) {
        Close("The battle is over and the other player has left.", QString());
        return;
    }
    // For the host the game has begun only while play is under way; for the joiner, once it holds
    // a game id.
    const bool begun = host_ ? phase_ == Phase::Playing : gameId_ != 0;
    if (host_) {
        // The host always goes back to listening, but reports the loss only when a game was in
        // play.
        phase_ = Phase::Listening;
        if (begun)
            emit dropped("The connection to the other player was lost. Waiting for them to join again on port " +
                         QString::number(port_) + "...");
        return;
    }
    if (!begun) {
        Close("The host closed the connection before the game began.", QString());
        return;
    }
    // Dropped keeps the joiner's game, so Rejoin can resume it later.
    phase_ = Phase::Dropped;
    emit dropped("The connection to the host was lost. The game is kept: join again to go on.");
}

} // namespace cb
