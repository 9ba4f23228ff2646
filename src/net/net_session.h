#pragma once
// One side of a network game: the host, which listens on a port for the
// time of the game, or the joiner, which connects to it. Both play the same
// game from the same battle file and seed; each sends the other the record
// entries its player gives (orders and segment ends), and plays the other's
// entries as they come, each checked as a click is checked. After each
// segment both compare a hash of the whole game. A dropped connection keeps
// the game on both sides: the host listens again, the joiner joins again,
// and the entries either missed are sent. When the two games are found to
// differ, play stops on both sides, and the joiner may go on from the
// host's game: the host sends its whole game again, and the joiner plays
// it from the battle file, every order checked, in place of its own.
//
// Everything runs on the event loop of the thread that owns the session;
// nothing here waits. The game (`game`) belongs to the caller, who must not
// change it while game.busy() is false and it is not its player's segment.

#include "game/battle_state.h"
#include "net/net_message.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace cb {

// The program's version, which both players must share.
const char* NetProgramVersion();
// The digest of a battle file's bytes; false when it cannot be read.
bool BattleFileDigest(const std::string& path, Digest256& out);
// The addresses of this machine another player may join ("192.168.1.20"),
// loopback last.
QStringList LocalAddresses();

constexpr quint16 kDefaultNetPort = 47261;

class NetSession : public QObject {
    Q_OBJECT
public:
    enum class Phase {
        Idle,
        Listening,  // host: waiting for a player to join
        Connecting, // joiner: connecting
        Handshake,  // the first exchange is under way
        Playing,
        Dropped, // the connection was lost; the game is kept
        Closed,  // the game together has ended (a refusal, a fault, or Bye)
    };
    // Joiner: finds the battle file the host names in the player's own
    // folders ("" when there is none).
    using BattleFinder = std::function<std::string(const std::string& fileName)>;
    // Joiner: reads a battle file with its symbol sets and terrain
    // effects, not set up for play.
    using BattleReader = std::function<bool(const std::string& path, BattleState& battle)>;

    explicit NetSession(BattleState& game, QObject* parent = nullptr);
    ~NetSession() override;

    // Host: the game in `game` has begun (nobody commanding either side
    // yet), as a new game or a saved game opened again; its player plays
    // `hostSide`, with the computer's help when `computer`. Listens on
    // `port` (0: any free port). False (see lastError()) when it cannot.
    bool Host(quint16 port, int hostSide, bool computer);
    // Joiner: connects; the game in `game` is replaced by the host's.
    void Join(const QString& address, quint16 port, bool computer, BattleFinder finder, BattleReader reader);
    // Joiner after a drop: connects again and goes on where the game was.
    void Rejoin();

    // Sends the entries the player (or the computer) has given since the
    // last call; the window calls it after every order and segment end.
    void Flush();
    void SendChat(const QString& line);
    // Leaves the game: tells the other player and closes.
    void Leave(const QString& why);
    // Cuts the connection at once, as a pulled cable does (tests).
    void Drop();

    Phase phase() const { return phase_; }
    bool isHost() const { return host_; }
    int mySide() const { return mySide_; }
    int peerSide() const { return mySide_ == 1 ? 2 : 1; }
    quint16 port() const { return port_; }
    // Host: true while another player may join (the port is open).
    bool portOpen() const;
    const QString& lastError() const { return error_; }
    std::uint64_t gameId() const { return gameId_; }
    // True while the player may give orders: playing, in their own segment.
    bool MayGiveOrders() const;
    // Joiner: true once the two games were found to differ and play has
    // stopped; ContinueFromHost then takes the host's game in place of
    // this one (the signal started() says when it has).
    bool MayContinueFromHost() const;
    void ContinueFromHost();

    // Called after each of the other player's entries has been played (the
    // window shows it a moment); it must not change the game.
    std::function<void()> afterPeerEntry;

signals:
    void listening(quint16 port);
    // The game together has begun (or gone on after a drop).
    void started();
    // The other player's entries have been played on the game.
    void advanced();
    void chatReceived(const QString& line);
    // The connection was lost; the game is kept.
    void dropped(const QString& message);
    // The game together has ended, with the reason.
    void closed(const QString& message);
    // The two games differ (found here or by the other program): play has
    // stopped.
    void differs(const QString& message);

private:
    void Accept();
    void Attach(QTcpSocket* s);
    void OnReadable();
    // Takes the whole messages that have come into the queue.
    void ReadFrames();
    void OnDisconnected();
    void ProcessQueue();
    void Handle(const NetMessage& m);
    void HandleHello(const NetMessage& m);
    void HandleWelcome(const NetMessage& m);
    void HandleReady(const NetMessage& m);
    void HandleEntries(const NetMessage& m);
    void Begin();
    void Send(const NetMessage& m);
    void SendEntries();
    // The battle is over and the other player has all of it.
    bool BattleDone() const;
    // Ends the game together with `message` for this player; `peerMessage`,
    // when not empty, is sent to the other player first.
    void Close(const QString& message, const QString& peerMessage);
    void Refuse(const QString& message);
    // Host: lets the player who was joining go, and waits for another.
    void WaitAgain();
    // Closes the connection once what was written has left.
    void LetSocketGo();
    // Stops play because the two games differ (`why`); `tell`: the other
    // program is told.
    void StopDiffering(const QString& why, bool tell);
    void MarkAtRest();

    BattleState& game_;
    bool host_ = false;
    bool computer_ = false;
    int mySide_ = 0;
    quint16 port_ = 0;
    QString address_;
    Phase phase_ = Phase::Idle;
    QString error_;
    std::uint64_t gameId_ = 0;
    QTcpServer* server_ = nullptr;
    QPointer<QTcpSocket> socket_;
    FrameReader frames_;
    std::deque<NetMessage> queue_;
    QTimer* retry_ = nullptr;
    BattleFinder finder_;
    BattleReader reader_;
    // The host's battle file, named and digested for the joiner.
    std::string battleFile_;
    Digest256 battleDigest_{};
    // Entries of the record the other player has (sent or received).
    std::size_t sent_ = 0;
    // The last segment end played from the other player, and the game's
    // hash right after it, for when their hash comes.
    std::size_t peerSegmentEnd_ = 0;
    std::uint64_t peerSegmentHash_ = 0;
    // The last own segment end whose hash has been sent.
    std::size_t hashSent_ = 0;
    bool stoppedDiffering_ = false;
    // Host: the joiner came back with entries this game lacks.
    bool helloAhead_ = false;
    // True while one of the other player's entries is being played.
    bool playingPeer_ = false;
    // Joiner: the host's whole game has been asked for, to go on from it.
    bool afresh_ = false;
    // Host: a player has joined and the game has begun together.
    bool joined_ = false;
};

} // namespace cb
