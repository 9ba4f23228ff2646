#pragma once
// Whole games with the computer on both sides and nothing on screen: the host
// that never waits, makes no sound and shows no animation, optionally writes
// the action log and checks the battle after every order; and the game runner
// that the simulator, the soak test and the benchmarks share.

#include "game/host.h"
#include "game/battle_state.h"

#include <atomic>
#include <ostream>
#include <stdexcept>
#include <string>

namespace cb {

// Thrown out of a game when the battle check finds a fault after an order.
struct ConsistencyError : std::runtime_error {
    ConsistencyError(std::string orderName, int turnNo, int sideNo, const std::string& report);
    std::string order;
    int turn;
    int side;
    std::string report;
};

// Thrown when a game runs far past its last turn (a game that never ends).
struct RunawayGameError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Thrown out of a game when the one who asked for the games called them off.
struct GameCancelled : std::runtime_error {
    GameCancelled() : std::runtime_error("the games were cancelled") {}
};

class SimulationHost : public Host {
public:
    // `log`: where the action log goes (nullptr: nowhere). `check`: run the
    // battle check after every order of the computer opponent.
    explicit SimulationHost(std::ostream* log = nullptr, bool check = false) : log_(log), check_(check) {}

    // The battle the host serves (needed for the check and the segment count).
    void Attach(BattleState* b)
    {
        battle_ = b;
        segments_ = 0;
        orders_ = 0;
    }
    // A flag that calls the games off: the game in progress stops at its
    // next order by throwing GameCancelled.
    void SetCancelFlag(const std::atomic<bool>* cancel) { cancel_ = cancel; }
    int segments() const { return segments_; }
    long orders() const { return orders_; }

    void LogLine(const std::string& text, bool infoBar) override;
    void ShowMessage(const std::string& text, const std::string& title, MsgKind kind) override;
    void OrderDone(const std::string& order) override;

private:
    std::ostream* log_;
    bool check_;
    BattleState* battle_ = nullptr;
    const std::atomic<bool>* cancel_ = nullptr;
    int segments_ = 0;
    long orders_ = 0;
};

struct GameOutcome {
    int result = 0;   // 1 or 2: that side won; 3: draw; 0: not ended
    int turns = 0;    // turns played
    PerSide captures{0, 0, 0};
    int segments = 0; // segments the computer played
};

// Plays a whole game of the battle in `b` (which is set up for play) with
// the computer on both sides; `b.host` must be `host`. Throws
// ConsistencyError or RunawayGameError as described above.
GameOutcome PlayComputerGame(BattleState& b, SimulationHost& host);

} // namespace cb
