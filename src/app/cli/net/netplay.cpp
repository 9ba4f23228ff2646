// netplay --host PORT --computer [--seed S] [--side 1|2] BATTLE.btl
// netplay --join HOST:PORT --computer
//
// A whole network game with the computer commanding each program's army,
// across a real connection and with nothing shown: the host picks the
// battle, the seed and its side, the joiner plays the other side. When the
// battle is over each prints the lines simulate prints for that battle and
// seed, so the two can be compared.

#include "app/cli/cli_args.h"
#include "app/cli/commands.h"

#include "app/cli/battle_loading.h"
#include "app/cli/sim_report.h"
#include "game/data_paths.h"
#include "game/dice.h"
#include "game/file_util.h"
#include "games/simulation.h"
#include "map/battle_setup.h"
#include "net/net_session.h"
#include "play/peer_entries.h"

#include <QCoreApplication>
#include <QTimer>

#include <iostream>
#include <memory>

namespace cb {

namespace {

// How long a joiner keeps trying to join again after a dropped connection.
constexpr int kRejoinTries = 120;
// 120 tries at 500 ms apart give a joiner about a minute to get back in.
constexpr int kRejoinEveryMs = 500;

// Filled by ParseArgs. port serves both roles, address and battle are only for joining and hosting
// respectively, and seeded tells a given seed 0 apart from no seed.
struct NetplayOptions {
    bool host = false;
    bool join = false;
    bool computer = false;
    quint16 port = 0;
    std::string address;
    std::string battle;
    std::uint64_t seed = 0;
    bool seeded = false;
    int side = 1;
};

void NetplayUsage()
{
    std::cerr << "usage: corvane-battles netplay --host PORT --computer [--seed S] [--side 1|2] BATTLE.btl\n"
                 "       corvane-battles netplay --join HOST:PORT --computer\n";
}

// Leaves port unchanged unless the text is a whole number from 1 to 65535.
bool ParsePort(const std::string& s, quint16& port)
{
    int p = 0;
    if (!ParseNumber(s, p) || p < 1 || p > 65535)
        return false;
    port = static_cast<quint16>(p);
    return true;
}

// A later repeat of the same flag overrides the earlier one. A flag given last, with no value
// after it, fails as an unexpected argument, because it starts with '-'.
bool ParseArgs(const Args& args, NetplayOptions& o)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--computer") {
            o.computer = true;
        } else if (a == "--host" && hasValue) {
            o.host = true;
            if (!ParsePort(args[++i], o.port)) {
                std::cerr << "netplay: --host wants a port from 1 to 65535\n";
                return false;
            }
        } else if (a == "--join" && hasValue) {
            o.join = true;
            const std::string v = args[++i];
            // The split is at the last colon, so the host part may itself hold colons. A colon at
            // position 0 means an empty host, which is refused.
            const auto colon = v.rfind(':');
            if (colon == std::string::npos || colon == 0 || !ParsePort(v.substr(colon + 1), o.port)) {
                std::cerr << "netplay: --join wants HOST:PORT\n";
                return false;
            }
            o.address = v.substr(0, colon);
        } else if (a == "--seed" && hasValue) {
            if (!ParseNumber(args[++i], o.seed)) {
                std::cerr << "netplay: --seed wants a non-negative number\n";
                return false;
            }
            o.seeded = true;
        } else if (a == "--side" && hasValue) {
            if (!ParseNumber(args[++i], o.side) || (o.side != 1 && o.side != 2)) {
                std::cerr << "netplay: --side wants 1 or 2\n";
                return false;
            }
        } else if (!a.empty() && a[0] != '-' && o.battle.empty()) {
            o.battle = a;
        } else {
            std::cerr << "netplay: unexpected argument \"" << a << "\"\n";
            return false;
        }
    }
    // This catches both --host and --join together, as well as neither.
    if (o.host == o.join) {
        std::cerr << "netplay: give either --host PORT or --join HOST:PORT\n";
        return false;
    }
    if (!o.computer) {
        std::cerr << "netplay: without a window only the computer can play: give --computer\n";
        return false;
    }
    if (o.host && o.battle.empty()) {
        std::cerr << "netplay: the host names the battle file\n";
        return false;
    }
    if (o.join && !o.battle.empty()) {
        std::cerr << "netplay: the joiner plays the host's battle and names none\n";
        return false;
    }
    return true;
}

// The game counts as over only when its status is Over and its record already ends with a
// SegmentEnd entry.
bool BattleOver(const BattleState& b)
{
    return b.gameStatus == GameStatus::Over && !b.record.entries.empty() &&
           b.record.entries.back().kind == EntryKind::SegmentEnd;
}

// Builds a one-game BalanceResult so the two lines match what simulate prints for the same battle
// and seed.
void PrintResult(const BattleState& game)
{
    GameRecord g{1, GameSeed(game), OutcomeOf(game)};
    BalanceResult r;
    r.played = 1;
    // A result of 1 or 2 counts as a win for that side and 3 as a draw; any other value counts as
    // neither.
    if (g.outcome.result == 1 || g.outcome.result == 2)
        ++r.wins[g.outcome.result];
    else if (g.outcome.result == 3)
        ++r.draws;
    r.turnSum = g.outcome.turns;
    std::cout << SimulateGameLine(game, g) << "\n"
              << SimulateSummaryLine(game, 1, r, game.fogOfWar, game.visibility) << "\n";
    std::cout.flush();
}

} // namespace

// Returns 2 for bad arguments and 1 when the battle cannot be read, hosting fails, the connection
// ends early or rejoining gives up.
int RunNetplay(const Args& args)
{
    NetplayOptions o;
    if (!ParseArgs(args, o)) {
        NetplayUsage();
        return 2;
    }
    // argc and argv live in this scope, so they outlast the QCoreApplication that holds them until
    // app.exec returns.
    int argc = 1;
    char name[] = "corvane-battles";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    SimulationHost host;
    // The game lives on the heap so its address stays fixed for the NetSession made from it. A
    // joiner's game starts empty and gets its battle through Join.
    auto game = std::make_unique<BattleState>();
    game->host = &host;
    if (o.host) {
        BattleState battle;
        if (!ReadBattleForPlay(battle, o.battle, "netplay"))
            return 1;
        *game = battle;
        // Copying the battle overwrote host, so it is set again.
        game->host = &host;
        // The game begins as simulate begins it; the computer plays once
        // the other player is there.
        SetUpLoadedBattle(*game, true);
        // Without --seed, the seed is a fresh one reduced below one billion.
        BeginNetworkGame(*game, o.seeded ? o.seed : FreshSeed() % 1000000000u);
    }

    NetSession session(*game);
    int exitCode = 0;
    bool done = false;
    // Only the first call counts. The quit is delayed 300 ms so output still queued can go out
    // first.
    auto finish = [&](int code) {
        if (done)
            return;
        done = true;
        exitCode = code;
        // What is still to be written reaches the other program first.
        QTimer::singleShot(300, &app, &QCoreApplication::quit);
    };
    bool printed = false;
    // printed makes sure the result is shown, and the session left, only once, whichever signal
    // arrives first.
    auto checkOver = [&] {
        if (!printed && BattleOver(*game)) {
            printed = true;
            PrintResult(*game);
            session.Leave("The battle is over.");
            finish(0);
        }
    };
    QObject::connect(&session, &NetSession::listening, [&](quint16 port) {
        std::cerr << "netplay: waiting for a player to join on port " << port << "\n";
    });
    QObject::connect(&session, &NetSession::started, [&] {
        std::cerr << "netplay: playing side " << session.mySide() << "\n";
    });
    QObject::connect(&session, &NetSession::advanced, checkOver);
    QObject::connect(&session, &NetSession::chatReceived,
                     [](const QString& line) { std::cerr << "netplay: " << line.toStdString() << "\n"; });
    QObject::connect(&session, &NetSession::differs, [&](const QString& why) {
        std::cerr << "netplay: " << why.toStdString() << "\n";
        session.Leave(why);
    });
    int rejoins = 0;
    QObject::connect(&session, &NetSession::dropped, [&](const QString& why) {
        std::cerr << "netplay: " << why.toStdString() << "\n";
        // Only a joiner tries again. After kRejoinTries failed attempts it ends with code 1; a
        // host only reports the drop.
        if (!session.isHost() && rejoins++ < kRejoinTries)
            QTimer::singleShot(kRejoinEveryMs, &session, &NetSession::Rejoin);
        else if (!session.isHost())
            finish(1);
    });
    QObject::connect(&session, &NetSession::closed, [&](const QString& why) {
        // A connection that closes once the battle is over is a normal end, not a failure.
        if (BattleOver(*game)) {
            checkOver();
            return;
        }
        std::cerr << "netplay: " << why.toStdString() << "\n";
        finish(1);
    });

    if (o.host) {
        if (!session.Host(o.port, o.side, true)) {
            std::cerr << "netplay: " << session.lastError().toStdString() << "\n";
            return 1;
        }
    } else {
        const GameFolders folders = FindGameFolders(ExecutableFolder());
        session.Join(
            QString::fromStdString(o.address), o.port, true,
            [folders](const std::string& file) {
                BattleState where;
                where.baseDir = folders.dataDir;
                where.userDir = folders.userDir;
                const std::string path = ReadPath(where, kScenariosDir, LocalFileName(file));
                return FileExists(path) ? path : std::string();
            },
            [](const std::string& path, BattleState& battle) { return ReadBattleForPlay(battle, path, "netplay"); });
    }
    // Everything from here on runs in the signal handlers; exitCode is set by finish before the
    // loop quits.
    app.exec();
    return exitCode;
}

} // namespace cb
