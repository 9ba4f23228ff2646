// Network games over the loopback: a host and a joiner in one process (and
// the netplay command in two) play whole battles that end as simulate ends
// them; a stranger's bad orders are refused and change nothing; a dropped
// connection is taken up again where it was; a player with another version
// of the program or of the battle file is refused with the reason.

#include "app/cli/battle_loading.h"
#include "app/cli/sim_report.h"
#include "game/state_hash.h"
#include "games/simulation.h"
#include "map/battle_setup.h"
#include "net/net_session.h"
#include "play/peer_entries.h"
#include "play/segment_flow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

namespace cb {
namespace {

const std::string kGame = CB_GAME_DIR;

std::string Scenario(const std::string& file) { return kGame + "/scenarios/" + file; }

bool ReadBattle(const std::string& path, BattleState& b) { return ReadBattleForPlay(b, path, "net test"); }

// Runs the event loop until `done` holds; false after `ms` without.
bool WaitFor(const std::function<bool()>& done, int ms = 240000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// A program's host that may send each order as soon as it is given, as the
// window does.
class SendingHost : public SimulationHost {
public:
    std::function<void()> afterOrder;
    void OrderDone(const std::string& order) override
    {
        SimulationHost::OrderDone(order);
        if (afterOrder)
            afterOrder();
    }
};

// One program's side of a network game.
struct Player {
    SendingHost host;
    std::unique_ptr<BattleState> game = std::make_unique<BattleState>();
    std::unique_ptr<NetSession> session;
    QString closedWith;
    bool closed = false;
    int drops = 0;
    int differs = 0;
    bool rejoin = true;

    Player() { game->host = &host; }
    void Watch()
    {
        QObject::connect(session.get(), &NetSession::closed, [this](const QString& why) {
            closed = true;
            closedWith = why;
        });
        QObject::connect(session.get(), &NetSession::differs, [this](const QString&) { ++differs; });
        QObject::connect(session.get(), &NetSession::dropped, [this](const QString&) {
            ++drops;
            if (rejoin && !session->isHost())
                QTimer::singleShot(50, session.get(), &NetSession::Rejoin);
        });
    }
    bool Over() const
    {
        return game->gameStatus == GameStatus::Over && !game->record.entries.empty() &&
               game->record.entries.back().kind == EntryKind::SegmentEnd;
    }
};

void HostGame(Player& p, const std::string& file, std::uint64_t seed, int side, bool computer)
{
    BattleState battle;
    ASSERT_TRUE(ReadBattle(Scenario(file), battle));
    *p.game = battle;
    p.game->host = &p.host;
    SetUpLoadedBattle(*p.game, true);
    BeginNetworkGame(*p.game, seed);
    p.session = std::make_unique<NetSession>(*p.game);
    p.Watch();
    ASSERT_TRUE(p.session->Host(0, side, computer)) << p.session->lastError().toStdString();
}

void JoinGame(Player& p, quint16 port, const std::function<std::string(const std::string&)>& finder = Scenario)
{
    p.session = std::make_unique<NetSession>(*p.game);
    p.Watch();
    p.session->Join("127.0.0.1", port, true, finder, ReadBattle);
}

// What simulate makes of the battle and seed: its line and its game.
struct Simulated {
    std::string line;
    std::uint64_t hash = 0;
};
Simulated Simulate(const std::string& file, std::uint64_t seed)
{
    BattleState battle;
    EXPECT_TRUE(ReadBattle(Scenario(file), battle));
    BattleState game = battle;
    SetUpLoadedBattle(game, true);
    SeedGame(game, seed);
    SimulationHost host;
    PlayComputerGame(game, host);
    return {SimulateGameLine(game, GameRecord{1, seed, OutcomeOf(game)}), PlayStateHash(game)};
}

std::string LineOf(const BattleState& game)
{
    return SimulateGameLine(game, GameRecord{1, GameSeed(game), OutcomeOf(game)});
}

struct WholeGameCase {
    std::string battle;
    std::uint64_t seed;
    int hostSide;
    // Entries after which the joiner's and then the host's connection is
    // cut (0: never).
    std::size_t joinerDropsAt;
    std::size_t hostDropsAt;
    // Each of the other's orders stays on show a moment, in an event loop
    // of its own, as the window shows it (0: not at all).
    int showMs = 0;
};

// Sends each order as it is given, and shows each of the other player's
// orders for `ms` as the window does: the game busy, and the events of the
// program going on meanwhile (the other player's next messages among them).
void Spin(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, ms);
}
void ShowPeerOrders(Player& p, int ms)
{
    BattleState& game = *p.game;
    NetSession* session = p.session.get();
    // Its own orders are shown too, so the other's arrive one by one.
    p.host.afterOrder = [session, ms] {
        session->Flush();
        Spin(ms);
    };
    p.session->afterPeerEntry = [&game, ms] {
        const BusyGuard busy(game);
        Spin(ms);
    };
}

TEST(NetPlay, WholeBattlesEndAsSimulateEndsThemEvenAcrossDroppedConnections)
{
    const WholeGameCase cases[] = {
        {"drill field.btl", 7, 1, 0, 0},
        {"cowpens.btl", 5, 2, 0, 0},
        {"drill field.btl", 4, 2, 25, 45},
        {"monmouth.btl", 11, 1, 60, 120},
        {"cowpens.btl", 3, 1, 0, 0, 3},
    };
    for (const WholeGameCase& c : cases) {
        SCOPED_TRACE(c.battle + " seed " + std::to_string(c.seed));
        const Simulated expected = Simulate(c.battle, c.seed);
        Player host, joiner;
        HostGame(host, c.battle, c.seed, c.hostSide, true);
        JoinGame(joiner, host.session->port());
        if (c.showMs > 0) {
            ShowPeerOrders(host, c.showMs);
            ShowPeerOrders(joiner, c.showMs);
        }
        // Each connection is cut right after a batch of the other's orders
        // was played, when its own answer may still be on its way.
        bool joinerDropped = c.joinerDropsAt == 0;
        bool hostDropped = c.hostDropsAt == 0;
        QObject::connect(joiner.session.get(), &NetSession::advanced, [&] {
            if (!joinerDropped && joiner.game->record.entries.size() >= c.joinerDropsAt) {
                joinerDropped = true;
                joiner.session->Drop();
            }
        });
        QObject::connect(host.session.get(), &NetSession::advanced, [&] {
            if (!hostDropped && joinerDropped && host.drops > 0 && host.game->record.entries.size() >= c.hostDropsAt) {
                hostDropped = true;
                host.session->Drop();
            }
        });
        ASSERT_TRUE(WaitFor([&] {
            return (host.Over() && joiner.Over() &&
                    host.game->record.entries.size() == joiner.game->record.entries.size()) ||
                   host.closed || joiner.closed;
        })) << "the game did not end";
        EXPECT_FALSE(host.closed) << host.closedWith.toStdString();
        EXPECT_FALSE(joiner.closed) << joiner.closedWith.toStdString();
        EXPECT_EQ(LineOf(*host.game), expected.line);
        EXPECT_EQ(LineOf(*joiner.game), expected.line);
        EXPECT_EQ(PlayStateHash(*host.game), expected.hash);
        EXPECT_EQ(GameStateHash(*joiner.game), GameStateHash(*host.game));
        EXPECT_EQ(joiner.session->mySide(), 3 - c.hostSide);
        const int drops = (c.joinerDropsAt ? 1 : 0) + (c.hostDropsAt ? 1 : 0);
        ASSERT_TRUE(joinerDropped && hostDropped) << "the game had " << host.game->record.entries.size() << " entries";
        EXPECT_EQ(joiner.drops, drops);
        EXPECT_EQ(host.drops, drops);
        // The battle is over: nobody may join it any more.
        EXPECT_FALSE(host.session->portOpen());
    }
}

// When one program's game has come apart from the other's, play stops on
// both, and the joiner may go on from the host's game, which it plays again
// from the battle file. Where the joiner's game came apart, both then play
// the battle to its end as one game. Where the host's did, the host's
// orders do not make the host's game, and the joiner keeps its own.
TEST(NetPlay, GamesThatDifferGoOnFromTheHostsGame)
{
    struct Case {
        bool hostApart;
        const char* joinerHears; // after asking for the host's game ("": it goes on)
    };
    const Case cases[] = {
        {false, ""},
        {true, "The host's orders do not make the host's game on your copy of drill field.btl, so you keep your own "
               "game; you can save it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hostApart ? "the host's game" : "the joiner's game");
        Player host, joiner;
        HostGame(host, "drill field.btl", 21, 1, true);
        JoinGame(joiner, host.session->port());
        Player& apart = c.hostApart ? host : joiner;
        bool changed = false;
        QObject::connect(apart.session.get(), &NetSession::advanced, [&] {
            if (changed || apart.game->record.entries.size() < 30)
                return;
            changed = true;
            // A value the rules read, changed behind the game's back.
            for (unit_struct& u : apart.game->units)
                if (u.hex >= 0)
                    u.morale = u.morale > 1 ? u.morale - 1 : u.morale + 1;
        });
        std::uint64_t joinerBefore = 0;
        QObject::connect(joiner.session.get(), &NetSession::differs, [&] {
            ASSERT_TRUE(joiner.session->MayContinueFromHost());
            joinerBefore = GameStateHash(*joiner.game);
            QTimer::singleShot(0, joiner.session.get(), &NetSession::ContinueFromHost);
        });
        ASSERT_TRUE(WaitFor([&] {
            return (host.Over() && joiner.Over() &&
                    host.game->record.entries.size() == joiner.game->record.entries.size()) ||
                   host.closed || joiner.closed;
        })) << "the game did not end";
        EXPECT_TRUE(changed);
        EXPECT_EQ(host.differs, 1);
        EXPECT_EQ(joiner.differs, 1);
        if (*c.joinerHears == 0) {
            EXPECT_FALSE(host.closed) << host.closedWith.toStdString();
            EXPECT_FALSE(joiner.closed) << joiner.closedWith.toStdString();
            EXPECT_EQ(GameStateHash(*joiner.game), GameStateHash(*host.game));
            EXPECT_EQ(LineOf(*joiner.game), LineOf(*host.game));
        } else {
            ASSERT_TRUE(WaitFor([&] { return host.closed && joiner.closed; }, 20000));
            EXPECT_EQ(joiner.closedWith.toStdString(), c.joinerHears);
            EXPECT_EQ(GameStateHash(*joiner.game), joinerBefore) << "the joiner's own game is kept";
        }
    }
}

// A peer that speaks the protocol by hand.
class FakePeer {
public:
    explicit FakePeer(quint16 port)
    {
        socket_.connectToHost("127.0.0.1", port);
        EXPECT_TRUE(socket_.waitForConnected(10000));
    }
    void Send(const NetMessage& m) { SendBytes(EncodeNetMessage(m)); }
    void SendBytes(const Bytes& b)
    {
        socket_.write(reinterpret_cast<const char*>(b.data()), static_cast<qint64>(b.size()));
        socket_.flush();
    }
    // The next message, or one of type Hello with text "none" when none came.
    NetMessage Receive()
    {
        NetMessage m;
        m.text = "none";
        Bytes body;
        WaitFor(
            [&] {
                const QByteArray in = socket_.readAll();
                reader_.Append(reinterpret_cast<const unsigned char*>(in.constData()), static_cast<std::size_t>(in.size()));
                return reader_.Take(body) == FrameReader::Next::Frame;
            },
            20000);
        if (!body.empty()) {
            EXPECT_EQ(DecodeNetMessage(body.data(), body.size(), m), NetDecode::Ok);
        }
        return m;
    }
    // Hello, Welcome, Ready both ways.
    NetMessage Join()
    {
        NetMessage hello;
        hello.type = NetType::Hello;
        hello.programVersion = NetProgramVersion();
        Send(hello);
        const NetMessage welcome = Receive();
        EXPECT_EQ(welcome.type, NetType::Welcome);
        NetMessage ready;
        ready.type = NetType::Ready;
        ready.stateHash = welcome.stateHash;
        Send(ready);
        EXPECT_EQ(Receive().type, NetType::Ready);
        return welcome;
    }

private:
    QTcpSocket socket_;
    FrameReader reader_;
};

int ReadyUnitOf(const BattleState& b, int side)
{
    for (int u = 0; u < b.units.size(); ++u)
        if (b.units[u].side == side && b.units[u].status == 1 && b.units[u].hex >= 0)
            return u;
    return -1;
}

TEST(NetPlay, BadOrdersFromThePeerAreRefusedAndChangeNothing)
{
    BattleState probe;
    ASSERT_TRUE(ReadBattle(Scenario("drill field.btl"), probe));
    const int first = probe.initiativeSide == 2 ? 2 : 1;
    enum class Bad { WrongSide, CannotTakeIt, OutOfTurn, Malformed, OutOfStep };
    struct Case {
        Bad bad;
        const char* says;
    };
    const Case cases[] = {
        {Bad::WrongSide, "The other player sent an order for your army."},
        {Bad::CannotTakeIt, "The other player sent an order the game does not allow (the unit is not routed)."},
        {Bad::OutOfTurn, "The other player sent an order during your segment."},
        {Bad::Malformed, "The other player's program sent a damaged message."},
        {Bad::OutOfStep, "The two games are out of step."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // The peer moves first, except where it is to speak out of turn.
        const int hostSide = c.bad == Bad::OutOfTurn ? first : 3 - first;
        const int peerSide = 3 - hostSide;
        Player host;
        HostGame(host, "drill field.btl", 3, hostSide, false);
        FakePeer peer(host.session->port());
        peer.Join();
        ASSERT_TRUE(WaitFor([&] { return host.session->phase() == NetSession::Phase::Playing; }, 20000));
        const std::uint64_t before = GameStateHash(*host.game);
        const std::size_t entries = host.game->record.entries.size();

        NetMessage m;
        m.type = NetType::Entries;
        m.first = static_cast<std::uint32_t>(entries);
        m.counsel = TakeCounsel(*host.game);
        RecordEntry e;
        e.order.what = OrderKind::Rally;
        e.order.side = peerSide;
        e.order.unit = ReadyUnitOf(*host.game, peerSide);
        switch (c.bad) {
        case Bad::WrongSide:
            e.order.side = hostSide;
            e.order.unit = ReadyUnitOf(*host.game, hostSide);
            break;
        case Bad::OutOfStep: m.first += 1; break;
        default: break;
        }
        m.entries = {e};
        Bytes frame = EncodeNetMessage(m);
        if (c.bad == Bad::Malformed)
            frame[frame.size() - 5] = 0xEE; // the order's last byte, a flag of 0 or 1
        peer.SendBytes(frame);
        ASSERT_TRUE(WaitFor([&] { return host.closed; }, 20000));
        EXPECT_EQ(host.closedWith.toStdString(), c.says);
        EXPECT_EQ(GameStateHash(*host.game), before);
        EXPECT_EQ(host.game->record.entries.size(), entries);
        if (c.bad != Bad::Malformed && c.bad != Bad::OutOfStep) {
            const NetMessage bye = peer.Receive();
            EXPECT_EQ(bye.type, NetType::Bye);
            EXPECT_EQ(bye.text, std::string("The other player's game refused an order of yours: ") + c.says);
        }
    }
}

// The other player's next orders may arrive while one of theirs is still on
// show: they are played as soon as it has been shown, with nothing more
// from the other player needed to wake the game.
TEST(NetPlay, OrdersThatArriveWhileOneIsShownAreAllPlayed)
{
    BattleState probe;
    ASSERT_TRUE(ReadBattle(Scenario("drill field.btl"), probe));
    const int peerSide = probe.initiativeSide == 2 ? 2 : 1;
    Player host;
    HostGame(host, "drill field.btl", 9, 3 - peerSide, false);
    const std::size_t before = host.game->record.entries.size();

    // The other player's first segment, as the computer plays it for them.
    SimulationHost elsewhere;
    BattleState theirs = *host.game;
    theirs.host = &elsewhere;
    theirs.computerSide = peerSide;
    PlayComputerSegments(theirs);
    const std::vector<RecordEntry> segment(theirs.record.entries.begin() + static_cast<std::ptrdiff_t>(before),
                                           theirs.record.entries.end());
    ASSERT_GE(segment.size(), 3u);
    const auto message = [&](std::size_t from, std::size_t count) {
        NetMessage m;
        m.type = NetType::Entries;
        m.first = static_cast<std::uint32_t>(before + from);
        m.counsel = TakeCounsel(*host.game);
        m.entries.assign(segment.begin() + static_cast<std::ptrdiff_t>(from),
                         segment.begin() + static_cast<std::ptrdiff_t>(from + count));
        return m;
    };

    FakePeer peer(host.session->port());
    peer.Join();
    ASSERT_TRUE(WaitFor([&] { return host.session->phase() == NetSession::Phase::Playing; }, 20000));
    // The rest of the segment comes while the first order is on show.
    bool restSent = false;
    BattleState& game = *host.game;
    host.session->afterPeerEntry = [&] {
        const BusyGuard busy(game);
        if (!restSent) {
            restSent = true;
            peer.Send(message(1, segment.size() - 1));
        }
        Spin(100);
    };
    peer.Send(message(0, 1));
    EXPECT_TRUE(WaitFor([&] { return host.game->record.entries.size() == before + segment.size(); }, 20000))
        << "played " << host.game->record.entries.size() - before << " of " << segment.size();
    EXPECT_FALSE(host.closed) << host.closedWith.toStdString();
    EXPECT_EQ(host.game->activeSide, 3 - peerSide);
}

TEST(NetPlay, AnotherVersionOfTheProgramOrTheBattleIsRefusedWithItsName)
{
    {
        Player host;
        HostGame(host, "drill field.btl", 1, 1, true);
        FakePeer peer(host.session->port());
        NetMessage hello;
        hello.type = NetType::Hello;
        hello.programVersion = "0.9.1";
        peer.Send(hello);
        const NetMessage no = peer.Receive();
        EXPECT_EQ(no.type, NetType::Refuse);
        EXPECT_EQ(no.text, std::string("The other player has a different version of Corvane Battles (0.9.1, this one is ") +
                               NetProgramVersion() + ").");
        // The host goes on waiting for a player who can join.
        EXPECT_EQ(host.session->phase(), NetSession::Phase::Listening);
    }
    {
        QTemporaryDir dir;
        const std::string changed = dir.filePath("drill field.btl").toStdString();
        std::filesystem::copy_file(Scenario("drill field.btl"), changed);
        {
            std::fstream f(changed, std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(40);
            f.put('\x7F');
        }
        Player host, joiner;
        HostGame(host, "drill field.btl", 1, 1, true);
        JoinGame(joiner, host.session->port(), [&](const std::string&) { return changed; });
        ASSERT_TRUE(WaitFor([&] { return joiner.closed && host.drops == 1; }, 20000));
        EXPECT_EQ(joiner.closedWith.toStdString(), "The other player has a different version of drill field.btl.");
        // The host is told, and goes on waiting for a player who can join.
        EXPECT_FALSE(host.closed);
        EXPECT_EQ(host.session->phase(), NetSession::Phase::Listening);
        Player another;
        JoinGame(another, host.session->port());
        EXPECT_TRUE(WaitFor([&] { return another.session->phase() == NetSession::Phase::Playing; }, 20000));
    }
}

// The command itself, as two programs: each prints what simulate prints.
TEST(NetPlay, TheNetplayCommandPrintsWhatSimulatePrints)
{
    const QString program = QString::fromStdString(kGame + "/corvane-battles");
    const QString battle = QString::fromStdString(Scenario("drill field.btl"));
    QProcess simulate;
    simulate.start(program, {"simulate", battle, "--seed", "12"});
    ASSERT_TRUE(simulate.waitForFinished(120000));
    const QByteArray expected = simulate.readAllStandardOutput();
    ASSERT_TRUE(expected.startsWith("game 1 (seed 12): "));

    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    QProcess hostProc, joinProc;
    hostProc.start(program, {"netplay", "--host", QString::number(port), "--computer", "--seed", "12", battle});
    ASSERT_TRUE(WaitFor([&] { return hostProc.readAllStandardError().contains("waiting"); }, 60000));
    joinProc.start(program, {"netplay", "--join", "localhost:" + QString::number(port), "--computer"});
    ASSERT_TRUE(joinProc.waitForFinished(240000));
    ASSERT_TRUE(hostProc.waitForFinished(60000));
    EXPECT_EQ(joinProc.exitCode(), 0) << joinProc.readAllStandardError().toStdString();
    EXPECT_EQ(hostProc.exitCode(), 0);
    EXPECT_EQ(hostProc.readAllStandardOutput(), expected);
    EXPECT_EQ(joinProc.readAllStandardOutput(), expected);
}

} // namespace
} // namespace cb
