#pragma once
// The window's side of the core's host interface: rules messages go to the
// action log and the information line, pauses wait in a nested event loop
// that keeps the window painting and animating, sounds and animations play,
// and questions and reports appear as dialogs.

#include "game/host.h"

#include <functional>
#include <string>

namespace cb {

class MainWindow;

class QtHost : public Host {
public:
    explicit QtHost(MainWindow& w) : w_(w) {}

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
    MainWindow& w_;
    int cursorDepth_ = 0;
};

} // namespace cb
