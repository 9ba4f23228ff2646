#pragma once
// The one narrow door through which the core reaches the screen, the sound
// and the clock. The window implements it with widgets and timers; tests and
// the command-line tool use a host that records and never waits. Every method
// has a harmless default so a host implements only what it shows.

#include <string>

namespace cb {

enum class MsgKind { Info, Warning, Error };

struct Host {
    virtual ~Host() = default;

    // ---- action log and information bar ----
    virtual void LogLine(const std::string& /*text*/, bool /*infoBar*/) {}
    // A line of the battle's full account, for "Battle Log" only.
    virtual void AccountLine(const std::string& /*text*/) {}
    virtual void ClearLog() {}
    virtual void InfoLine(const std::string& /*text*/) {}

    // ---- pacing, sound and animation ----
    // Waits while the window keeps painting and animating; headless: returns at once.
    virtual void Pause(int /*ms*/) {}
    virtual void PlaySoundNo(int /*n*/) {}
    virtual void QueueAnimation(int /*kind*/, int /*cell*/) {}

    // ---- redraw and panel refresh requests ----
    virtual void RequestRedraw() {}
    virtual void RefreshUnitPanel() {}
    virtual void RefreshStatus() {}
    virtual void OrdersEnabledChanged(bool /*enabled*/) {}
    virtual void CommandButtonsChanged() {}
    virtual void BusyCursor(bool /*on*/) {}
    // The computer opponent has finished one order (its name, e.g. "Rally");
    // the simulator checks the battle here.
    virtual void OrderDone(const std::string& /*order*/) {}
    // The selected area of the army changed: show its icon (selArea 0..4).
    virtual void AreaChanged(int /*area*/) {}

    // ---- turn flow ----
    // Places the action log at the lower left of the main window and shows it.
    virtual void ShowActionLog() {}
    // A segment has begun: the window starts its one-second screen update.
    virtual void StartScreenUpdates() {}
    // A close asked for while orders were disabled is carried out now.
    virtual void CloseMainWindow() {}

    // ---- modal messages ----
    // A plain message box with an OK button (file failures and the like).
    virtual void ShowMessage(const std::string& /*text*/, const std::string& /*title*/, MsgKind /*kind*/) {}
    // The three-button question; returns the number of the button chosen (1..3).
    virtual int MessageBox3(const std::string& /*text*/, const std::string& /*b1*/, const std::string& /*b2*/,
                            const std::string& /*b3*/)
    {
        return 1;
    }
    // The segment message, the countdown after the computer's segment and the battle report.
    virtual void ShowSegmentMessage(const std::string& /*text*/) {}
    virtual void StartCountdown() {}
    virtual void ShowBattleReport() {}
};

// A host that does nothing; every battle state starts with it.
Host& NullHost();

// The host a battle state speaks through; never null. A copy of a state
// speaks to nobody (NullHost) until it is given a host of its own, so a copy
// played forward never shows anything in the original's window. A moved
// state keeps its host.
class HostRef {
public:
    HostRef() : p_(&NullHost()) {}
    HostRef(Host* p) : p_(p ? p : &NullHost()) {} // NOLINT: a host converts
    HostRef(const HostRef&) : p_(&NullHost()) {}
    HostRef(HostRef&& o) noexcept : p_(o.p_) {}
    HostRef& operator=(const HostRef&)
    {
        p_ = &NullHost();
        return *this;
    }
    HostRef& operator=(HostRef&& o) noexcept
    {
        p_ = o.p_;
        return *this;
    }
    HostRef& operator=(Host* p)
    {
        p_ = p ? p : &NullHost();
        return *this;
    }
    Host* operator->() const { return p_; }
    Host& operator*() const { return *p_; }
    Host* get() const { return p_; }
    operator Host*() const { return p_; } // NOLINT: passed where a Host* is wanted

private:
    Host* p_;
};

} // namespace cb
