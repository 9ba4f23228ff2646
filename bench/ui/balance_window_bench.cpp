// The window while "Balance Check..." plays 1,000 games of a 16 x 9 battle
// with 40 units: the longest wait between two paints of a widget that asks to
// be painted every 10 ms, and the time the games take, with the games on
// their own threads.

#include "../battle_16x9.h"

#include "ui/builder/balance_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSpinBox>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using namespace cb;

// A widget that notes the longest time between two of its paints.
class PaintWatch : public QWidget {
public:
    qint64 longestMs = 0;
    void Reset()
    {
        longestMs = 0;
        clock_.restart();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        longestMs = std::max(longestMs, clock_.restart());
    }

private:
    QElapsedTimer clock_;
};

void BM_BalanceWindowStaysLive(benchmark::State& state)
{
    SeededDice dice(5);
    BattleState b = bench::Battle16x9With40Units(dice);
    b.opMode = "EDIT";

    BalanceWindow win(b);
    win.findChild<QSpinBox*>("edGames")->setValue(1000);
    win.show();
    PaintWatch watch;
    watch.resize(100, 100);
    watch.show();
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, &watch, [&watch] { watch.update(); });
    tick.start();
    qint64 longest = 0;
    for (auto _ : state) {
        QCoreApplication::processEvents();
        watch.Reset();
        QEventLoop loop;
        QObject::connect(&win, &BalanceWindow::finished, &loop, &QEventLoop::quit);
        win.Start();
        loop.exec();
        longest = std::max(longest, watch.longestMs);
        benchmark::DoNotOptimize(win.result().played);
    }
    state.counters["longest_paint_gap_ms"] = static_cast<double>(longest);
}
BENCHMARK(BM_BalanceWindowStaysLive)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
