#pragma once
// A host for tests: it never waits, records every log line, sound, animation
// and modal window the rules ask for, and counts the refresh requests.

#include "game/host.h"

#include <string>
#include <vector>

namespace cb::test {

struct RecordingHost : Host {
    std::vector<std::string> log;      // every action-log line, in order
    std::vector<std::string> infoBar;  // the lines also shown on the information bar
    std::vector<int> sounds;
    std::vector<std::pair<int, int>> animations; // (kind, cell)
    std::vector<int> pauses;
    std::vector<std::string> segmentMessages;
    std::vector<std::string> messages; // plain message boxes
    int clears = 0;
    int actionLogShown = 0;
    int screenUpdatesStarted = 0;
    int closes = 0;
    std::vector<int> areas; // every area shown
    int countdowns = 0;
    int reports = 0;
    int redraws = 0;
    int statusRefreshes = 0;
    int buttonRefreshes = 0;
    int unitPanelRefreshes = 0;
    std::vector<bool> ordersEnabled; // every change of the command panel
    int busyCursorDepth = 0;
    // Answer of the three-button question.
    int messageBoxAnswer = 1;

    void LogLine(const std::string& text, bool infoBarToo) override
    {
        log.push_back(text);
        if (infoBarToo)
            infoBar.push_back(text);
    }
    void ClearLog() override { ++clears; }
    void InfoLine(const std::string& text) override { infoBar.push_back(text); }
    void Pause(int ms) override { pauses.push_back(ms); }
    void PlaySoundNo(int n) override { sounds.push_back(n); }
    void QueueAnimation(int kind, int cell) override { animations.emplace_back(kind, cell); }
    void RequestRedraw() override { ++redraws; }
    void RefreshUnitPanel() override { ++unitPanelRefreshes; }
    void RefreshStatus() override { ++statusRefreshes; }
    void OrdersEnabledChanged(bool enabled) override { ordersEnabled.push_back(enabled); }
    void CommandButtonsChanged() override { ++buttonRefreshes; }
    void BusyCursor(bool on) override { busyCursorDepth += on ? 1 : -1; }
    void AreaChanged(int area) override { areas.push_back(area); }
    void ShowActionLog() override { ++actionLogShown; }
    void StartScreenUpdates() override { ++screenUpdatesStarted; }
    void CloseMainWindow() override { ++closes; }
    void ShowMessage(const std::string& text, const std::string&, MsgKind) override { messages.push_back(text); }
    int MessageBox3(const std::string& text, const std::string&, const std::string&, const std::string&) override
    {
        messages.push_back(text);
        return messageBoxAnswer;
    }
    void ShowSegmentMessage(const std::string& text) override { segmentMessages.push_back(text); }
    void StartCountdown() override { ++countdowns; }
    void ShowBattleReport() override { ++reports; }

    // True when some log line equals `text`.
    bool Logged(const std::string& text) const
    {
        for (const auto& l : log)
            if (l == text)
                return true;
        return false;
    }
};

} // namespace cb::test
