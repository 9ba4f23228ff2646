#pragma once
// The main window ("Corvane Battles"): owns the one battle state and the
// pictures, and joins the panels -- map view, top bars, command panel,
// menus -- to the core. Each panel is its own class; this class dispatches
// their events, keeps the timers and switches between "GAME" and "EDIT".
//
// Every command that starts a rules step first checks that no step is
// running (b.busy()) and that orders are enabled; a close asked for while the
// computer plays or an order runs is carried out when it has finished.

#include "ai/ai_skill.h"
#include "game/battle_state.h"
#include "net/net_session.h"
#include "ui/animation.h"
#include "ui/battle_log.h"
#include "ui/command_panel.h"
#include "ui/main_menus.h"
#include "ui/map_renderer.h"
#include "ui/prefs.h"
#include "ui/dialogs/start_game.h"
#include "ui/email_turns.h"
#include "ui/qt_host.h"
#include "ui/symbol_images.h"
#include "ui/system_images.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class QLineEdit;
class QScrollBar;
class QStackedWidget;
class QTimer;

namespace cb {

class BuilderBar;
class BuilderController;
class LogDock;
class TBattleLog;
class GameBar;
class MapView;
class ReplayWindow;
class OddsPanel;
class SoundPlayer;
class TActionLog;
class TAboutBox;
class TNewGame;
class TStats;
class TTrnMes;
enum class BuilderButton;

struct WindowOptions {
    bool audio = true; // false: no sound device is opened
    // The player's folder for saved games, battles, sets and the recent-games
    // list (game/data_paths.h); empty: they go into the program folder.
    QString userDir{};
    // The file that keeps the Prefs menu's choices between runs; empty: not kept.
    QString prefsFile{};
};

// File dialogs the window asks; tests answer them through `chooseFile`.
enum class FileChoice { OpenBattle, SaveBattle, OpenGame, SaveGame, OpenTurnFile };

// Battle Builder tools that plug into the window's menus and map clicks.
// An empty function leaves its menu item and button disabled.
struct BuilderHooks {
    std::function<void()> createNewBattle;
    std::function<void()> battleSettings; // also "Battle Settings" of the Battle menu
    std::function<void()> placeTerrain;
    std::function<void()> randomGrass;
    std::function<void()> randomPrimary;
    std::function<void()> addEditUnits;
    std::function<void(int side)> orderOfBattle;
    std::function<void()> symbolEditor;
    std::function<void()> clearEditorMode;
    // A click on the map in "EDIT": `previous` is the cell selected before it
    // (a left click has already made `cell` selHex); `right` opens the pop-up menu.
    std::function<void(int cell, int previous, bool right, QPoint globalPos)> editClick;
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(const QString& baseDir, const WindowOptions& opt = {});
    ~MainWindow() override;

    BattleState& battle() { return b_; }
    QtHost& host() { return host_; }
    MainMenus& menus() { return menus_; }
    CommandPanel* commandPanel() const { return panel_; }
    GameBar* gameBar() const { return gameBar_; }
    BuilderBar* builderBar() const { return builderBar_; }
    MapView* mapView() const { return mapView_; }
    MapCanvas& canvas() { return canvas_; }
    const SymbolImages& symbols() const { return symbols_; }
    // A symbol set was edited: its three pictures (black transparent) replace
    // the map's, and the map is drawn again.
    void ReplaceSymbolImages(int which, std::array<QImage, 3> bitmaps);
    const SystemImages& images() const { return images_; }
    SoundPlayer& sound() { return *sound_; }
    AnimationClass& animations() { return anim_; }
    // The windows and dialogs beside the main window are made when first
    // used: the first screen shows none of them.
    TActionLog* actionLog();
    LogDock* logDock();
    // Every line of the battle so far (what "Battle Log" shows).
    QStringList battleLogLines() const;
    void ShowBattleLog();
    TNewGame* newGameDialog();
    TStats* battleReport();
    BuilderHooks& builderHooks() { return hooks_; }
    // The Battle Builder: its undo history, windows and pop-up menu.
    BuilderController* builder() const { return builder_; }
    int editorTool = 0; // Battle Builder sub-mode (0 none)

    // Answers the file dialogs when set (tests); an empty answer is a cancel.
    std::function<QString(FileChoice kind)> chooseFile;
    // Answers the password questions of a game by e-mail when set (tests):
    // `setting` when the player may choose one; a null answer is a cancel.
    std::function<QString(const QString& prompt, bool setting)> askPassword;

    // ---- a game played by e-mail (main_window_email.cpp) ----
    const EmailSession& email() const { return email_; }
    bool OpenTurnFileCommand();                 // "Open Turn File..."
    bool OpenTurnFile(const QString& path);     // a chosen turn file, or one named on the command line
    // "Replay Battle": the open game (or a chosen saved game) in a window of its own.
    void ShowReplay();
    ReplayWindow* replayWindow() const;

    // ---- a game over the network (main_window_net.cpp) ----
    NetSession* netSession() const { return net_; }
    // "Join Network Game...": asks where, joins, and plays the host's game.
    bool JoinNetworkGameCommand();
    bool JoinNetworkGame(const QString& address, int port);
    // "Host Network Game...": the open game (a new one or a saved one opened
    // again), waiting for the other player on a port.
    bool HostOpenGameCommand();
    bool HostNetworkGame(int side, int port);
    // Answers the join question when set (tests): false is a cancel.
    std::function<bool(QString& address, int& port)> askJoin;
    // Sends a line of the message line to the other player.
    void SendChat(const QString& line);
    // Ends the game together (telling the other player why); the game stays.
    void EndNetGame(const QString& why);

    // ---- the map ----
    void ReDrwMapClick();        // the one full redraw (start picture without a battle)
    void RequestRedraw();        // a redraw at the next turn of the event loop
    void FlushRedraw();          // a requested redraw, now
    int PixelToCellAt(int x, int y) const;

    // ---- zoom of the map ("View" menu, Ctrl+wheel), in play and in the Builder ----
    // The map starts fitted to the window; zoomed in, its cells are larger
    // and scroll bars reach every cell beside the Builder's tool windows.
    void ZoomIn();
    void ZoomOut();
    void FitToWindow();
    // Zooms `steps` notches (in when positive), keeping the map's point under
    // `anchor` (view pixels) where it is; outside the view: the middle.
    void ZoomBy(int steps, QPoint anchor = QPoint(-1, -1));
    bool Zoomed() const;
    // A zoomed map scrolls so that `cell` lies in the middle of its part of
    // the view; false (nothing done) while the map is fitted.
    bool ScrollToCell(int cell);
    QScrollBar* mapScrollBar(Qt::Orientation o) const;
    void HoverCell(int x, int y);
    void ClearHover();
    void ShowUnitPanel(int cell);
    void RefreshUnitPanel();
    void DescribeEditedCells();
    void MapMouseDown(int x, int y, Qt::MouseButton button);

    // ---- modes and panels ----
    void SetOpMode(const std::string& mode);
    // Enables the menu items and bar buttons for the mode and the hooks set.
    void UpdateMenuStates();
    // The battle name in the Battle Builder bar.
    void RefreshBuilderBar();
    void UpdateStatusBar();
    void ApplyCommandButtons();
    void OrdersEnabledChanged(bool enabled);
    void ShowAreaIcon(int area);
    void SetInfoLine(const QString& text);
    void AddLogLine(const QString& text);
    // A line of the battle's full account: shown in "Battle Log" only.
    void AddAccountLine(const QString& text);
    void ClearLog();
    void ShowActionLog();
    void StartScreenUpdates();
    void ClickOrder(OrderButton o);

    // ---- sound, animation, dialogs (the host's requests) ----
    void PlaySound(int n);
    void QueueAnimation(int kind, int cell);
    bool AnimationRunning() const;
    void ShowSegmentMessage(int closeMs = 2000);
    void StartCountdown();
    void ShowBattleReport();
    int AskThree(const QString& text, const QString& b1, const QString& b2, const QString& b3);
    // The yes/no/cancel question of the game: 1 yes, 7 no, 2 cancel.
    int Ask(const QString& title, const QString& text);
    void CloseWhenIdle();

    // ---- files ----
    int SavePrompt(); // -1 cancelled, 0 go on
    // True when the battle (in the Builder) or the game differs from what was
    // last saved or opened; a battle or game never saved counts as changed.
    bool ChangedSinceSave();
    void CloseBattle();
    void ClearBattleView(); // the panels, animations and log of the battle on show
    void StartNewGame();
    bool OpenBattle();                          // "Open Battle"
    bool LoadBattle(const QString& path);       // step 4 of "Open Battle"
    bool SaveBattle();                          // "Save Battle"
    bool SaveBattleAs();                        // "Save Battle As..."
    bool OpenSavedGameCommand();                // "Open Saved Game"
    bool LoadSavedGame(const QString& path);    // a chosen or recent game
    bool OpenGameAtStart(const QString& path);  // a saved game or turn file named on the command line
    // "--test-play BATTLE.btl": a game of the battle, the computer commanding
    // side 2, begun as soon as the window is up (the Builder's "Test Play").
    bool PlayBattleAtStart(const QString& path);
    bool SaveGame();                            // "Save Game"
    bool SaveGameAs();                          // "Save Game As"
    void RefreshRecentGames();
    void OpenRecentGame(int index);
    void ViewHelpFile();

    // ---- the odds forecast (main_window_odds.cpp) ----
    // The panel over an enemy the selected unit may fire at or attack, for
    // the cell under the pointer at (x, y) of the map; hidden elsewhere.
    void ShowOdds(int cell, int x, int y);
    void HideOdds();
    // The Prefs switch "Odds Forecast is: On"; the area forecast over the
    // "Ranged Fire" and "Attack" buttons follows it too.
    void SetOddsShown(bool on);
    bool OddsShown() const { return oddsOn_; }
    OddsPanel* oddsPanel() const { return odds_; }

    // ---- the Prefs menu (main_window_prefs.cpp) ----
    void SetGameSpeed(GameSpeed s);
    GameSpeed gameSpeed() const { return host_.speed; }

    // Start-up after the first paint (see FinishStartup); true once it ran.
    bool StartupFinished() const { return startupDone_; }
    void FinishStartup();

    // True while the other player of a game by e-mail or over the network
    // is to move (or the connection to them is down).
    bool WaitingForOther() const;
    // True when the core is in the middle of a step or the computer plays.
    bool OrdersLocked() const { return b_.busy() || !b_.ordersEnabled; }
    // Shows the command panel enabled only while a click on it would be taken.
    void RefreshOrderLock();

    // Runs one event handler: an error inside it stops that action with a
    // message and leaves the window usable; it never reaches Qt's signal code.
    void RunSafely(const std::function<void()>& handler);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    struct PlayerOrderScope;
    void BuildWindow();
    void ConnectMenus();
    void ConnectPanels();
    void ConnectPrefs();
    void ApplyPrefs(const Prefs& p);
    void KeepPrefs();
    void FirstActivation();
    void MapResized();
    void SetupZoom();
    void UpdateScrollBars();
    void WheelOverMap(int delta, Qt::KeyboardModifiers m, int x, int y);
    void AnimationTimerTick();
    void ScreenUpdateTick();
    void SetBottomVisible(bool visible);
    void AfterCommand();
    void BuilderClicked(BuilderButton b);
    QString ChooseFile(FileChoice kind);
    // The window's side of starting a game: a clean view, no file of its own
    // yet, the map sized, the "GAME" mode.
    void EnterNewGame();
    void BeginEmailGame(const NewGameChoice& choice);
    // Writes the turn file once the player's segments are done.
    void CheckEmailTurn();
    bool SendEmailTurn();
    // Plays the opponent's new orders of an accepted turn file in the window.
    // `seat`: the army of the player at this screen.
    bool ReplayTurnFile(const BattleState& battle, const TurnFile& f, int seenEntries, int seat);
    QString AskPassword(const QString& prompt, bool setting);
    void WatchNetSession();
    void NetStarted();
    void ShowNetWaiting();
    void HideNetWaiting();
    void ConnectOdds();
    // The area forecast as the tooltip of "Ranged Fire" or "Attack"; false
    // when the button keeps its own tooltip.
    bool ShowAreaOdds(QObject* button, const QPoint& globalPos);
    TBattleLog* battleLogDialog();
    TTrnMes* segmentMessage();
    TAboutBox* aboutBox();
    // Hides the window if it was ever made.
    static void HideIfMade(QWidget* w);

    BattleState b_;
    QtHost host_;
    QString baseDir_;
    QString prefsFile_;
    SymbolImages symbols_;
    SystemImages images_;
    MapCanvas canvas_;
    AnimationClass anim_;
    std::unique_ptr<SoundPlayer> sound_;
    MainMenus menus_;
    BuilderHooks hooks_;
    BuilderController* builder_ = nullptr;
    EmailSession email_;
    QPointer<ReplayWindow> replay_;
    QPointer<NetSession> net_;
    QPointer<QWidget> netWaiting_;
    QLineEdit* chatLine_ = nullptr;
    QTimer* rejoinTimer_ = nullptr;
    int rejoinTries_ = 0;
    QString lastJoinAddress_ = "localhost";
    int lastNetPort_ = 0;

    QStackedWidget* topBars_ = nullptr;
    GameBar* gameBar_ = nullptr;
    BuilderBar* builderBar_ = nullptr;
    MapView* mapView_ = nullptr;
    CommandPanel* panel_ = nullptr;
    OddsPanel* odds_ = nullptr;
    bool oddsOn_ = true;
    // The skill "AI Assistant" plays the player's segment at (Prefs).
    Skill assistSkill_ = Skill::Normal;

    TActionLog* actionLog_ = nullptr;
    LogDock* logDock_ = nullptr;
    TBattleLog* battleLogDialog_ = nullptr;
    TNewGame* newGame_ = nullptr;
    TStats* stats_ = nullptr;
    TTrnMes* trnMes_ = nullptr;
    TAboutBox* about_ = nullptr;

    QTimer* tmrAnimate_ = nullptr;
    QTimer* upDateScrn_ = nullptr;
    QTimer* genTimer_ = nullptr;

    QScrollBar* hScroll_ = nullptr;
    QScrollBar* vScroll_ = nullptr;
    int wheelRest_ = 0;        // wheel turns short of a notch
    bool settingScroll_ = false;
    int hoverX_ = -1, hoverY_ = -1;
    int panelCell_ = -1; // the cell the unit panel was last shown for
    bool redrawQueued_ = false;
    bool activated_ = false;
    bool closing_ = false;
    bool closeNow_ = false;
    // The battle's or the game's file content as last saved or opened; empty
    // when it has none.
    std::vector<unsigned char> savedContent_;
    std::vector<unsigned char> CurrentContent();
    void MarkSaved() { savedContent_ = CurrentContent(); }
    bool playerOrder_ = false;        // a human player's own order is running
    bool askOnDeferredClose_ = false; // the close waiting for it asks to save first
    bool symbolsLoaded_ = false;
    bool startupQueued_ = false;
    bool startupDone_ = false;
    bool openingSoundPending_ = false;
    bool startPictureShown_ = false; // the view shows the start picture at:
    QSize startPictureSize_;
    qreal startPictureDpr_ = 0;
};

} // namespace cb
