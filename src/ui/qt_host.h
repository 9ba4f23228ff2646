#pragma once
// The window's side of the core's host interface: rules messages go to the
// action log and the information line, pauses wait in a nested event loop
// that keeps the window painting and animating, sounds and animations play,
// and questions and reports appear as dialogs.
//
// The pace of play ("Game Speed" in the Prefs menu) lives here only: the rules
// and the computer opponent ask for the same pauses at every speed and draw
// the same dice, so a battle goes the same way however fast it is shown.

#include "game/host.h"

#include <QtGlobal>

#include <functional>
#include <string>

namespace cb {

class MainWindow;

// "Normal": pauses and animations as the rules ask; "Fast": at half length;
// "Faster": a quarter; "Instant": none, and the map is drawn again once the
// computer's segment is over.
enum class GameSpeed { Normal, Fast, Faster, Instant };
inline constexpr int kGameSpeeds = 4;

const char* GameSpeedName(GameSpeed s);
// A pause or delay of `ms` at this speed (0 at "Instant").
int PacedMs(GameSpeed s, int ms);

class QtHost : public Host {
public:
    explicit QtHost(MainWindow& w) : w_(w) {}

    // The pace of pauses, animations, the segment message and the countdown.
    GameSpeed speed = GameSpeed::Normal;

    // ---- settings for tests and tools ----
    // Pauses return at once (the rules still run in order).
    bool instantPauses = false;
    // The segment message, the countdown and the battle report are skipped.
    bool skipModalWindows = false;
    // Answers questions instead of the message box when set (button 1..3 or
    // the message box's answer codes).
    std::function<int(const std::string& text)> answerQuestion;
    // Collects plain messages instead of showing them when set.
    std::function<void(const std::string& text)> noteMessage;

    void LogLine(const std::string& text, bool infoBar) override;
    void AccountLine(const std::string& text) override;
    void ClearLog() override;
    void InfoLine(const std::string& text) override;
    void Pause(int ms) override;
    void PlaySoundNo(int n) override;
    void QueueAnimation(int kind, int cell) override;
    void RequestRedraw() override;
    void RefreshUnitPanel() override;
    void RefreshStatus() override;
    void OrdersEnabledChanged(bool enabled) override;
    void CommandButtonsChanged() override;
    void BusyCursor(bool on) override;
    void AreaChanged(int area) override;
    void ShowActionLog() override;
    void StartScreenUpdates() override;
    void CloseMainWindow() override;
    void ShowMessage(const std::string& text, const std::string& title, MsgKind kind) override;
    int MessageBox3(const std::string& text, const std::string& b1, const std::string& b2,
                    const std::string& b3) override;
    void ShowSegmentMessage(const std::string& text) override;
    void StartCountdown() override;
    void ShowBattleReport() override;

private:
    bool Instant() const { return speed == GameSpeed::Instant; }
    bool ComputerPlaysActiveSide() const;

    MainWindow& w_;
    int cursorDepth_ = 0;
    bool redrawHeld_ = false;  // a redraw left for the end of the computer's segment
    qint64 lastEventsMs_ = 0;  // when an instant pause last let the window work
};

} // namespace cb
