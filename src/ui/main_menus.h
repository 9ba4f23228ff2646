#pragma once
// The main window's menus with their captions and object names. The window
// connects the actions; this file only builds them.

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <array>

namespace cb {

constexpr int kRecentItems = 5;

struct MainMenus {
    QMenu* file = nullptr;
    QMenu* battle = nullptr;
    QMenu* view = nullptr;
    QMenu* builder = nullptr;
    QMenu* prefs = nullptr;
    QMenu* help = nullptr;

    // "File "
    QAction* newGame = nullptr;
    QAction* openGame = nullptr;
    QAction* openTurnFile = nullptr; // "Open Turn File..." (a game by e-mail)
    QAction* joinNetwork = nullptr;  // "Join Network Game..."
    QAction* hostNetwork = nullptr;  // "Host Network Game..." (the open game)
    QAction* saveGame = nullptr;
    QAction* saveGameAs = nullptr;
    QAction* openBattle = nullptr;
    QAction* saveBattle = nullptr;
    QAction* saveBattleAs = nullptr;
    std::array<QAction*, kRecentItems> recent{};
    QAction* exit = nullptr;

    // "Battle"
    QAction* showSettings = nullptr;
    QMenu* orderOfBattle = nullptr;
    QAction* obSide1 = nullptr;
    QAction* obSide2 = nullptr;
    QAction* battleReport = nullptr;
    QAction* actionLog = nullptr;
    QAction* battleLog = nullptr;
    QAction* replayBattle = nullptr; // "Replay Battle"

    // "View": the map's zoom
    QAction* zoomIn = nullptr;
    QAction* zoomOut = nullptr;
    QAction* fitToWindow = nullptr;

    // "Battle Builder"
    QAction* newBattle = nullptr;
    QAction* editSettings = nullptr;
    QMenu* mapTerrain = nullptr;
    QAction* placeTerrain = nullptr;
    QAction* randomGrass = nullptr;
    QAction* randomPrimary = nullptr;
    QAction* units = nullptr;
    QMenu* builderOb = nullptr;
    QAction* builderOb1 = nullptr;
    QAction* builderOb2 = nullptr;
    QAction* checkBattle = nullptr;  // the designer's aids
    QAction* balanceCheck = nullptr;
    QAction* symbolEditor = nullptr;

    // "Prefs"
    QAction* grid = nullptr;
    QAction* mapText = nullptr;
    QAction* sound = nullptr;
    QAction* randomCmnd = nullptr;
    QAction* odds = nullptr;               // "Odds Forecast is: On"
    QMenu* gameSpeed = nullptr;            // "Game Speed"
    std::array<QAction*, 4> speed{};       // "Normal", "Fast", "Faster", "Instant"
    QMenu* assistSkill = nullptr;          // "AI Assistant Skill"
    std::array<QAction*, 3> assist{};      // "Easy", "Normal", "Hard" (in the order of cb::Skill: Normal, Easy, Hard)

    // "Help"
    QAction* helpFile = nullptr;
    QAction* about = nullptr;
};

MainMenus BuildMainMenus(QMenuBar* bar);

// Shows the recent-game items for the listed paths (an item without a path is hidden).
void ShowRecentGames(MainMenus& m, const std::vector<std::string>& paths);

} // namespace cb
