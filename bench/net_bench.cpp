// Network play over the loopback: how long an order takes to reach the
// other program and come back (the round trip: encoded, sent, received and
// decoded twice), and how many orders a second one program can send the
// other, each in a message of its own.

#include "net/net_message.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>

#include <benchmark/benchmark.h>

#include <memory>

namespace cb {
namespace {

// Qt sockets need a QCoreApplication; the statics keep argc and argv alive as long as the
// application, which holds on to them, and only the first call creates one.
void EnsureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "corvane_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

// Two ends of a loopback connection.
struct Link {
    QTcpServer server;
    QTcpSocket a;
    std::unique_ptr<QTcpSocket> b;
    bool ok = false;

    Link()
    {
        EnsureApplication();
        // Port 0 lets the system choose a free port.
        if (!server.listen(QHostAddress::LocalHost, 0))
            return;
        a.connectToHost(QHostAddress::LocalHost, server.serverPort());
        // Blocking waits of up to 5 seconds each; `ok` stays false if either end fails.
        if (!a.waitForConnected(5000) || !server.waitForNewConnection(5000))
            return;
        b.reset(server.nextPendingConnection());
        // Low delay turns off the batching of small writes, so each message goes out at once
        // instead of waiting for more.
        a.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        b->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        ok = true;
    }
};

// A single move order; `first` numbers it and the hash is derived from it, so every message
// differs.
NetMessage OneOrder(std::uint32_t first)
{
    NetMessage m;
    m.type = NetType::Entries;
    m.first = first;
    RecordEntry e;
    e.order.what = OrderKind::Move;
    e.order.side = 1;
    e.order.unit = 12;
    e.order.cell = 140;
    e.hash = first * 2654435761u;
    m.entries = {e};
    return m;
}

void Write(QTcpSocket& s, const Bytes& bytes)
{
    s.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    // Pushes the bytes out now, without waiting for an event loop.
    s.flush();
}

// Reads until `count` whole messages have been decoded.
bool ReadMessages(QTcpSocket& s, FrameReader& reader, int count, NetMessage& last)
{
    // Frames already buffered in the reader are decoded before waiting for more; it fails on a bad
    // message or after 5 seconds of silence. Bytes left over stay in the reader, so each receiving
    // end must keep its reader across calls.
    Bytes frame;
    int got = 0;
    while (got < count) {
        while (reader.Take(frame) == FrameReader::Next::Frame) {
            if (DecodeNetMessage(frame.data(), frame.size(), last) != NetDecode::Ok)
                return false;
            if (++got == count)
                return true;
        }
        if (s.bytesAvailable() == 0 && !s.waitForReadyRead(5000))
            return false;
        const QByteArray in = s.readAll();
        reader.Append(reinterpret_cast<const unsigned char*>(in.constData()), static_cast<std::size_t>(in.size()));
    }
    return true;
}

void BM_NetOrderRoundTrip(benchmark::State& state)
{
    Link link;
    if (!link.ok) {
        state.SkipWithError("no loopback connection");
        return;
    }
    // One reader for each receiving end, kept across iterations.
    FrameReader atA, atB;
    NetMessage got;
    std::uint32_t n = 0;
    for (auto _ : state) {
        Write(link.a, EncodeNetMessage(OneOrder(n++)));
        if (!ReadMessages(*link.b, atB, 1, got)) {
            state.SkipWithError("the order did not arrive");
            return;
        }
        // The decoded message is encoded again and sent back.
        Write(*link.b, EncodeNetMessage(got));
        if (!ReadMessages(link.a, atA, 1, got)) {
            state.SkipWithError("the answer did not arrive");
            return;
        }
    }
}
BENCHMARK(BM_NetOrderRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_NetOrdersPerSecond(benchmark::State& state)
{
    Link link;
    if (!link.ok) {
        state.SkipWithError("no loopback connection");
        return;
    }
    // 256 messages are sent, then all of them are read back together.
    const int batch = 256;
    FrameReader atB;
    NetMessage got;
    std::uint32_t n = 0;
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i)
            Write(link.a, EncodeNetMessage(OneOrder(n++)));
        if (!ReadMessages(*link.b, atB, batch, got)) {
            state.SkipWithError("the orders did not arrive");
            return;
        }
    }
    // Iterations times 256 gives the orders sent per second.
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_NetOrdersPerSecond)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace cb
