// The computer's segment at "Instant": wall time from "Pass Turn Segment" to
// the player's next segment on Cowpens (the computer commands the British),
// in the real window on the offscreen platform, the final redraw included.
// Run with the game's content built (CB_GAME_DIR).

#include "game/dice.h"
#include "ui/command_panel.h"
#include "ui/dialogs/start_game.h"
#include "ui/main_window.h"
#include "ui/dialogs/action_log.h"
#include "ui/map_geometry.h"
#include "ui/map_view.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

using namespace cb;

void BM_ComputerSegmentInstant(benchmark::State& st)
{
    const QString game = QStringLiteral(CB_GAME_DIR);
    MainWindow w(game, WindowOptions{false});
    w.SetGameSpeed(GameSpeed::Instant);
    w.host().skipModalWindows = true; // the player's segment message comes after the mark
    w.resize(1280, 860);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w) || !QTest::qWaitFor([&] { return w.StartupFinished(); })) {
        st.SkipWithError("the window did not start");
        return;
    }
    BattleState& b = w.battle();
    // A new game deals fresh dice; these stand in for them so that every
    // run plays the same games.
    SeededDice dice(1), computerDice(1);
    b.dice = &dice;
    b.ai.dice = &computerDice;
    const std::string cowpens = (game + "/scenarios/cowpens.btl").toStdString();
    long orders = 0;
    for (auto _ : st) {
        st.PauseTiming();
        dice.Seed(static_cast<std::uint64_t>(st.iterations() % 16 + 1));
        computerDice.Seed(static_cast<std::uint64_t>(st.iterations() % 16 + 101));
        NewGameChoice choice;
        choice.battlePath = cowpens;
        choice.computerSide = 2;
        const bool started = StartChosenGame(b, choice, [&] {
            b.gamePath.clear();
            AllocMap(b, w.mapView()->width(), w.mapView()->height());
            w.SetOpMode("GAME");
        });
        if (!started || b.activeSide != 1) {
            st.SkipWithError("Cowpens did not start with the player's segment");
            break;
        }
        const int turn = b.turn;
        st.ResumeTiming();
        w.ClickOrder(OrderButton::EndTurn);
        st.PauseTiming();
        if (b.activeSide != 1 || b.turn != turn + 1)
            st.SkipWithError("the computer's segment did not end in the player's next segment");
        orders += w.actionLog()->Lines().size();
        st.ResumeTiming();
    }
    st.counters["log lines"] = benchmark::Counter(static_cast<double>(orders), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ComputerSegmentInstant)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(16);

} // namespace
