/*
 * Creates the main window's six menus on the given bar in their on-screen order and records each
 * action in a MainMenus value, so the window reaches every item through that struct. Each item
 * comes from MenuItem with its caption, object name and, where it has one, a shortcut. Tooltips,
 * checkable groups and per-action data are set here. The recent-game slots are created hidden and
 * empty, and ShowRecentGames later fills, numbers and reveals them from a path list, so it can
 * only run on a MainMenus that BuildMainMenus has filled.
 */
#include "ui/main_menus.h"

#include "ui/menu_item.h"

#include <QActionGroup>
#include <QFileInfo>
#include <QKeySequence>

namespace cb {

MainMenus BuildMainMenus(QMenuBar* bar)
{
    MainMenus m;
    m.file = bar->addMenu("File ");
    m.file->setObjectName("MM_File");
    m.newGame = MenuItem(m.file, "Start New Game", "MM_NewGame", QKeySequence::New);
    m.openGame = MenuItem(m.file, "Open Saved Game", "MM_OpenGame", QKeySequence::Open);
    m.saveGame = MenuItem(m.file, "Save Game", "MM_SaveGame", QKeySequence::Save);
    m.saveGameAs = MenuItem(m.file, "Save Game As", "MM_SaveGameAs", QKeySequence::SaveAs);
    m.openTurnFile =
        MenuItem(m.file, "Open Turn File...", "MM_OpenTurnFile", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    m.openTurnFile->setToolTip("Open the turn file your opponent sent in a game by e-mail");
    m.joinNetwork = MenuItem(m.file, "Join Network Game...", "MM_JoinNetwork", QKeySequence(Qt::CTRL | Qt::Key_J));
    m.joinNetwork->setToolTip("Join a game another player hosts over the network");
    m.hostNetwork = MenuItem(m.file, "Host Network Game...", "MM_HostNetwork");
    m.hostNetwork->setToolTip("Wait for another player to join the open game over the network");
    m.file->addSeparator();
    m.openBattle = MenuItem(m.file, "Open Battle", "MM_OpenBattle", QKeySequence(Qt::CTRL | Qt::Key_B));
    m.saveBattle = MenuItem(m.file, "Save Battle", "MM_SaveBattle");
    m.saveBattleAs = MenuItem(m.file, "Save Battle As...", "MM_SaveBattleAs");
    m.file->addSeparator();
    m.file->setToolTipsVisible(true); // the recent games' paths
    // The slots are made once, named MM_Recent1 to MM_Recent5, and stay hidden until
    // ShowRecentGames gives them a path; the loop builds exactly kRecentItems of them, the size of
    // the recent array.
    for (int i = 0; i < kRecentItems; ++i) {
        m.recent[i] = MenuItem(m.file, "", QString("MM_Recent%1").arg(i + 1).toLatin1().constData());
        m.recent[i]->setVisible(false);
    }
    m.file->addSeparator();
    m.exit = MenuItem(m.file, "Exit", "MM_Exit", QKeySequence(Qt::CTRL | Qt::Key_Q));

    m.battle = bar->addMenu("Battle");
    m.battle->setObjectName("MM_Battle");
    m.showSettings = MenuItem(m.battle, "Battle Settings", "MM_ShwSettings");
    // The two Order of Battle captions here are defaults; the window renames both items after the
    // open battle's armies whenever these submenus are about to show.
    m.orderOfBattle = m.battle->addMenu("Order of Battle");
    m.orderOfBattle->setObjectName("MM_OB");
    m.obSide1 = MenuItem(m.orderOfBattle, "Continental Army", "WestOB");
    m.obSide2 = MenuItem(m.orderOfBattle, "British Army", "EastOB");
    m.battleReport = MenuItem(m.battle, "Battle Report", "MM_BtlStats", QKeySequence(Qt::CTRL | Qt::Key_R));
    m.actionLog = MenuItem(m.battle, "Toggle Action Log", "MMActionLog", QKeySequence(Qt::CTRL | Qt::Key_L));
    m.battleLog = MenuItem(m.battle, "Battle Log", "MM_BattleLog", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    m.replayBattle = MenuItem(m.battle, "Replay Battle", "MM_ReplayBattle", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    m.replayBattle->setToolTip("Watch the battle again from its first turn");

    m.view = bar->addMenu("View");
    m.view->setObjectName("MM_View");
    m.view->setToolTipsVisible(true);
    m.zoomIn = MenuItem(m.view, "Zoom In", "MM_ZoomIn", QKeySequence::ZoomIn);
    // Ctrl+= as well: the same key as "+" without Shift on most keyboards.
    m.zoomIn->setShortcuts({QKeySequence::keyBindings(QKeySequence::ZoomIn).value(0, QKeySequence(Qt::CTRL | Qt::Key_Plus)),
                            QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    m.zoomIn->setToolTip("Larger cells; the map scrolls (also Ctrl+wheel over the map)");
    m.zoomOut = MenuItem(m.view, "Zoom Out", "MM_ZoomOut", QKeySequence::ZoomOut);
    m.zoomOut->setToolTip("Smaller cells, down to the whole map in the window");
    m.fitToWindow = MenuItem(m.view, "Fit to Window", "MM_FitToWindow", QKeySequence(Qt::CTRL | Qt::Key_0));
    m.fitToWindow->setToolTip("The whole map in the window");

    m.builder = bar->addMenu("Battle Builder");
    m.builder->setObjectName("MM_Builder");
    m.newBattle = MenuItem(m.builder, "Create New Battle", "mmNewBtl");
    m.editSettings = MenuItem(m.builder, "Battle Settings", "MM_EdtSettings");
    m.mapTerrain = m.builder->addMenu("Map/Terrain");
    m.mapTerrain->setObjectName("MM_MapTerrain");
    m.placeTerrain = MenuItem(m.mapTerrain, "Place Terrain", "PlaceLv1Ter");
    m.randomGrass = MenuItem(m.mapTerrain, "Place Random Grasses", "MM_RndGrass");
    m.randomPrimary = MenuItem(m.mapTerrain, "Randomize Primary Terrain", "MM_RndPrime");
    m.units = MenuItem(m.builder, "Add/Edit Units", "MMUnits");
    m.builderOb = m.builder->addMenu("Order of Battle");
    m.builderOb->setObjectName("ME_OB");
    m.builderOb1 = MenuItem(m.builderOb, "Continental Army", "ME_OB1");
    m.builderOb2 = MenuItem(m.builderOb, "British Army", "ME_OB2");
    m.builder->addSeparator();
    m.checkBattle = MenuItem(m.builder, "Check Battle", "MM_CheckBattle", QKeySequence(Qt::Key_F7));
    m.balanceCheck = MenuItem(m.builder, "Balance Check...", "MM_BalanceCheck", QKeySequence(Qt::SHIFT | Qt::Key_F7));
    m.builder->addSeparator();
    m.symbolEditor = MenuItem(m.builder, "Symbol Editor", "MM_SymEdit");

    m.prefs = bar->addMenu("Prefs");
    m.prefs->setObjectName("MM_Prefs");
    m.grid = MenuItem(m.prefs, "Map Grid is: On", "MM_Grid", QKeySequence(Qt::CTRL | Qt::Key_G));
    m.mapText = MenuItem(m.prefs, "Map Text is: On", "MM_MapText");
    m.sound = MenuItem(m.prefs, "Sound is: On", "MM_Sound");
    m.randomCmnd = MenuItem(m.prefs, "Random Command Point Allocation: On", "MM_RandCmnd");
    m.odds = MenuItem(m.prefs, "Odds Forecast is: On", "MM_Odds", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    m.prefs->addSeparator();
    m.gameSpeed = m.prefs->addMenu("Game Speed");
    m.gameSpeed->setObjectName("MM_GameSpeed");
    m.gameSpeed->setToolTipsVisible(true);
    // A QActionGroup is exclusive by default, so checking one speed unchecks the others; the group
    // is parented to the submenu.
    auto* speeds = new QActionGroup(m.gameSpeed);
    const char* names[] = {"MM_SpeedNormal", "MM_SpeedFast", "MM_SpeedFaster", "MM_SpeedInstant"};
    const char* tips[] = {"Pauses and animations at their full length",
                          "Pauses and animations at half length", "Pauses and animations at a quarter length",
                          "No pauses or animations: the computer's segment is shown when it is over"};
    const char* captions[] = {"Normal", "Fast", "Faster", "Instant"};
    for (int i = 0; i < 4; ++i) {
        QAction* a = MenuItem(m.gameSpeed, captions[i], names[i]);
        a->setCheckable(true);
        a->setToolTip(tips[i]);
        // The stored data is the item's position, 0 for Normal up to 3 for Instant, the same index
        // the item has in m.speed.
        a->setData(i);
        speeds->addAction(a);
        m.speed[static_cast<std::size_t>(i)] = a;
    }
    // Normal is the speed checked at start.
    m.speed[0]->setChecked(true);
    // The skill at which "AI Assistant" plays the player's segment.
    m.assistSkill = m.prefs->addMenu("AI Assistant Skill");
    m.assistSkill->setObjectName("MM_AssistSkill");
    m.assistSkill->setToolTipsVisible(true);
    auto* skills = new QActionGroup(m.assistSkill);
    const char* skillNames[] = {"MM_AssistEasy", "MM_AssistNormal", "MM_AssistHard"};
    const char* skillCaptions[] = {"Easy", "Normal", "Hard"};
    // The menu lists Easy, Normal, Hard, but each action is stored and tagged by its skill value,
    // so Easy lands in assist[1], Normal in assist[0] and Hard in assist[2].
    const int skillValues[] = {1, 0, 2}; // cb::Skill
    for (int i = 0; i < 3; ++i) {
        QAction* a = MenuItem(m.assistSkill, skillCaptions[i], skillNames[i]);
        a->setCheckable(true);
        a->setData(skillValues[i]);
        skills->addAction(a);
        m.assist[static_cast<std::size_t>(skillValues[i])] = a;
    }
    // assist[0] is therefore the Normal item, the one checked at start.
    m.assist[0]->setChecked(true);

    m.help = bar->addMenu("Help");
    m.help->setObjectName("MM_HelpMenu");
    m.helpFile = MenuItem(m.help, "View Help File", "MM_Help", QKeySequence::HelpContents);
    m.about = MenuItem(m.help, "About Corvane Battles", "MM_About");
    // The struct is returned by value and holds only pointers; the menus it points to belong to
    // the bar.
    return m;
}

// Only the first kRecentItems paths are used; with fewer paths the remaining slots are hidden, and
// an empty list hides them all.
void ShowRecentGames(MainMenus& m, const std::vector<std::string>& paths)
{
    for (int i = 0; i < kRecentItems; ++i) {
        const bool shown = i < static_cast<int>(paths.size());
        QAction* a = m.recent[i];
        a->setVisible(shown);
        if (shown) {
            const QString path = QString::fromStdString(paths[static_cast<size_t>(i)]);
            // The game's name, numbered for the keyboard; the whole path in
            // the tooltip. '&' would otherwise turn into a mnemonic.
            QString name = QFileInfo(path).completeBaseName();
            // A name that comes out empty, as for a file called ".cgme", falls back to the whole
            // path.
            if (name.isEmpty())
                name = path;
            // Doubling keeps a literal ampersand: "Fort & River" is set as "Fort && River" and
            // shown with one "&".
            name.replace('&', "&&");
            // The first slot reads "&1 Trenton", which makes 1 its accelerator key while the menu
            // is open.
            a->setText(QString("&%1 %2").arg(i + 1).arg(name));
            a->setToolTip(path);
            a->setStatusTip(path);
            // The full path travels in the action's data for whoever handles the click.
            a->setData(path);
        } else {
            // A hidden slot is emptied so that no path from an earlier list lingers in it.
            a->setData(QString());
            a->setToolTip(QString());
            a->setStatusTip(QString());
        }
    }
}

} // namespace cb
