// The main window's menus: battle files, saved games and the recent-games
// list, the new game, preferences, help, and closing the program.
#include "ui/main_window.h"

#include "map/sight.h"
#include "game/battle_file.h"
#include "game/data_paths.h"
#include "game/file_util.h"
#include "game/recent_games.h"
#include "game/saved_game.h"
#include "map/battle_setup.h"
#include "play/segment_flow.h"
#include "rules/turn.h"
#include "rules/victory.h"
#include "ui/builder/builder_controller.h"
#include "ui/builder/edit_history.h"
#include "ui/builder/designer_aids.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/action_log.h"
#include "ui/dialogs/message_box3.h"
#include "ui/dialogs/new_game_dialog.h"
#include "ui/dialogs/start_game.h"
#include "ui/dialogs/battle_report.h"
#include "ui/file_dialogs.h"
#include "ui/game_text.h"
#include "ui/map_view.h"
#include "ui/sound_player.h"
#include "ui/top_bars.h"

#include <QCloseEvent>

#include <exception>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStackedWidget>
#include <QToolButton>
#include <QTimer>
#include <QUrl>

#include <exception>

namespace cb {

// The dialogs start in the player's folders and never save into the installed data.
QString MainWindow::ChooseFile(FileChoice kind)
{
    if (chooseFile)
        return chooseFile(kind);
    switch (kind) {
    case FileChoice::OpenBattle:
        return AskOpenFile(this, b_, "Open Battle File", kScenariosDir, "Battle files (*.btl);;All files (*)",
                           b_.battlePath);
    case FileChoice::SaveBattle:
        return AskSaveFile(this, b_, "Save Battle File", kScenariosDir, "Battle files (*.btl)", ".btl",
                           SuggestedFileName(b_.battlePath, GameText(b_.battleName), ".btl"));
    case FileChoice::OpenGame:
        return AskOpenFile(this, b_, "Open Saved Game", kSavedGamesDir, "Saved games (*.cgme);;All files (*)",
                           b_.gamePath);
    case FileChoice::SaveGame:
        return AskSaveFile(this, b_, "Save Game", kSavedGamesDir, "Saved games (*.cgme)", ".cgme",
                           SuggestedFileName(b_.gamePath, GameText(b_.battleName), ".cgme"));
    case FileChoice::OpenTurnFile:
        return AskOpenFile(this, b_, "Open Turn File", kSavedGamesDir, "Turn files (*.cbt);;All files (*)");
    }
    return {};
}

void MainWindow::ConnectMenus()
{
    MainMenus& m = menus_;
    // Commands that load, save or start something wait until no rules step runs.
    auto guarded = [this](QAction* a, std::function<void()> f) {
        connect(a, &QAction::triggered, this, [this, f] {
            RunSafely([this, &f] {
                if (!OrdersLocked() && !closing_)
                    f();
            });
        });
    };
    guarded(m.newGame, [this] { StartNewGame(); });
    guarded(m.openGame, [this] { OpenSavedGameCommand(); });
    guarded(m.openTurnFile, [this] { OpenTurnFileCommand(); });
    guarded(m.joinNetwork, [this] { JoinNetworkGameCommand(); });
    guarded(m.hostNetwork, [this] { HostOpenGameCommand(); });
    guarded(m.saveGame, [this] { SaveGame(); });
    guarded(m.saveGameAs, [this] { SaveGameAs(); });
    guarded(m.openBattle, [this] { OpenBattle(); });
    guarded(m.saveBattle, [this] { SaveBattle(); });
    guarded(m.saveBattleAs, [this] { SaveBattleAs(); });
    for (int i = 0; i < kRecentItems; ++i)
        guarded(m.recent[i], [this, i] { OpenRecentGame(i); });
    connect(m.exit, &QAction::triggered, this, &MainWindow::close);

    guarded(m.showSettings, [this] {
        if (hooks_.battleSettings)
            hooks_.battleSettings();
        UpdateStatusBar();
    });
    // Under fog the enemy's order of battle, with every unit's place and
    // numbers, is not the player's to read.
    auto orderOfBattle = [this](int side) {
        const int viewer = ViewingSide(b_);
        if (viewer != 0 && side != viewer) {
            host_.ShowMessage("Corvane Battles: The enemy's order of battle is not known under fog of war.",
                              "Corvane Battles", MsgKind::Info);
            return;
        }
        if (hooks_.orderOfBattle)
            hooks_.orderOfBattle(side);
    };
    guarded(m.obSide1, [orderOfBattle] { orderOfBattle(1); });
    guarded(m.obSide2, [orderOfBattle] { orderOfBattle(2); });
    connect(m.battleReport, &QAction::triggered, this, [this] { ShowBattleReport(); });
    connect(m.actionLog, &QAction::triggered, this, [this] { logDock()->setVisible(!logDock()->isVisible()); });
    connect(m.battleLog, &QAction::triggered, this, [this] {
        // The full account tells every die of both armies: under fog it is
        // for after the battle.
        if (ViewingSide(b_) != 0 && b_.gameStatus == GameStatus::InProgress) {
            host_.ShowMessage("Corvane Battles: Under fog of war the Battle Log is shown once the battle is over.",
                              "Corvane Battles", MsgKind::Info);
            return;
        }
        ShowBattleLog();
    });
    connect(m.replayBattle, &QAction::triggered, this, [this] { RunSafely([this] { ShowReplay(); }); });

    guarded(m.newBattle, [this] {
        if (hooks_.createNewBattle)
            hooks_.createNewBattle();
    });
    guarded(m.editSettings, [this] {
        if (hooks_.battleSettings)
            hooks_.battleSettings();
    });
    guarded(m.placeTerrain, [this] {
        if (hooks_.placeTerrain)
            hooks_.placeTerrain();
    });
    guarded(m.randomGrass, [this] {
        if (hooks_.randomGrass)
            hooks_.randomGrass();
    });
    guarded(m.randomPrimary, [this] {
        if (hooks_.randomPrimary)
            hooks_.randomPrimary();
    });
    guarded(m.units, [this] {
        if (hooks_.addEditUnits)
            hooks_.addEditUnits();
    });
    guarded(m.builderOb1, [this] {
        if (hooks_.orderOfBattle)
            hooks_.orderOfBattle(1);
    });
    guarded(m.builderOb2, [this] {
        if (hooks_.orderOfBattle)
            hooks_.orderOfBattle(2);
    });
    guarded(m.symbolEditor, [this] {
        if (hooks_.symbolEditor)
            hooks_.symbolEditor();
    });

    ConnectPrefs(); // map grid, map text, sound, game speed (main_window_prefs.cpp)
    connect(m.randomCmnd, &QAction::triggered, this,
            [this] { menus_.randomCmnd->setText(QString::fromStdString(ToggleRandomCmndPts(b_))); });

    connect(m.helpFile, &QAction::triggered, this, &MainWindow::ViewHelpFile);
    connect(m.about, &QAction::triggered, this, [this] { aboutBox()->exec(); });
}

// ---------------------------------------------------------------- closing a battle

std::vector<unsigned char> MainWindow::CurrentContent()
{
    if (b_.cells.empty())
        return {};
    return b_.opMode == "GAME" ? SavedGameContent(b_) : EncodeBattle(b_);
}

bool MainWindow::ChangedSinceSave() { return savedContent_.empty() || CurrentContent() != savedContent_; }

int MainWindow::SavePrompt()
{
    if (b_.cells.empty() || b_.opMode.empty() || b_.closeRequested)
        return 0;
    // Nothing to lose: nothing changed since the last save.
    if (!ChangedSinceSave())
        return 0;
    if (b_.opMode == "EDIT") {
        const int r = Ask("Save Battle?", "Save changes to this battle?");
        if (r == kMrCancel)
            return -1;
        // A save that did not happen (cancelled or failed) must not let the
        // battle be thrown away.
        if (r == kMrOk && !SaveBattle())
            return -1;
        return 0;
    }
    if (BattleResultNow(b_) != kBattleGoesOn)
        return 0;
    const int r = Ask("Save Game?", "Save game in progress?");
    if (r == kMrCancel)
        return -1;
    if (r == kMrOk && !SaveGame())
        return -1;
    return 0;
}

void MainWindow::CloseBattle()
{
    ClearBattleView();
    b_.cells.clear();
    b_.units.clear();
    ClearBattleLog(b_);
    savedContent_.clear();
    b_.opMode.clear();
    b_.gamePath.clear();
    b_.battlePath.clear();
    b_.gameStatus = GameStatus::NoBattle;
    b_.capturesAchieved = {0, 0, 0};
    b_.selUnit = -1;
    b_.selHex = -1;
    b_.display.viewTopLeftCell = 0;
    canvas_.scroll = QPoint();
    topBars_->hide();
    panel_->SetGameControlsVisible(false);
    SetBottomVisible(false);
    UpdateMenuStates();
    ReDrwMapClick();
}

void MainWindow::ClearBattleView()
{
    panel_->SetTerrainLine("");
    panel_->SetInfoLine("");
    panel_->HideUnit();
    tmrAnimate_->stop();
    anim_.queue.clear();
    anim_.picture = QImage();
    upDateScrn_->stop();
    // The Builder's windows and undo history belong to the battle on show.
    if (builder_) {
        builder_->history().clear();
        builder_->CloseEditorTools();
    }
    HideIfMade(actionLog_);
    HideIfMade(logDock_);
    HideIfMade(battleLogDialog_);
    // A game by e-mail belongs to the battle on show.
    email_ = EmailSession();
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    // An error half-way through closing is reported, and leaves a window
    // that asks again on the next close rather than one that cannot close.
    std::exception_ptr error;
    try {
        [&] {
            if (closing_) {
                e->accept();
                return;
            }
            if (!closeNow_) {
                if (b_.busy() || !RequestClose(b_)) {
                    // The computer plays or an order runs: close when it has finished,
                    // and then ask to save like any other close.
                    b_.closeRequested = true;
                    askOnDeferredClose_ = true;
                    e->ignore();
                    return;
                }
                if (SavePrompt() != 0) {
                    e->ignore();
                    return;
                }
            } else if (b_.busy()) {
                e->ignore();
                CloseWhenIdle();
                return;
            } else if (askOnDeferredClose_) {
                askOnDeferredClose_ = false;
                b_.closeRequested = false;
                if (SavePrompt() != 0) {
                    closeNow_ = false;
                    e->ignore();
                    return;
                }
            }
            closing_ = true;
            EndNetGame(tr("The other player has closed the game."));
            CloseBattle();
            tmrAnimate_->stop();
            upDateScrn_->stop();
            genTimer_->stop();
            HideIfMade(actionLog_);
            e->accept();
        }();
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        closing_ = false;
        closeNow_ = false;
        askOnDeferredClose_ = false;
        e->ignore();
        RunSafely([&] { std::rethrow_exception(error); });
    }
}

// ---------------------------------------------------------------- new game

void MainWindow::StartNewGame()
{
    if (SavePrompt() == -1)
        return;
    EndNetGame(tr("The other player has begun another game."));
    TNewGame* dialog = newGameDialog();
    if (dialog->exec() != QDialog::Accepted)
        return;
    const NewGameChoice choice = dialog->Choice();
    if (choice.battlePath.empty())
        return;
    // The open battle stays until the chosen one has been read.
    const bool started = StartChosenGame(b_, choice, [this] { EnterNewGame(); });
    if (started && choice.email)
        BeginEmailGame(choice);
    if (started && choice.networkHost)
        HostNetworkGame(choice.networkSide, choice.networkPort);
    AfterCommand();
}

void MainWindow::EnterNewGame()
{
    ClearBattleView();
    // A new game has no file of its own until it is saved.
    b_.gamePath.clear();
    savedContent_.clear();
    b_.capturesAchieved = {0, 0, 0};
    AllocMap(b_, mapView_->width(), mapView_->height());
    SetOpMode("GAME");
}

// ---------------------------------------------------------------- battle files

bool MainWindow::OpenBattle()
{
    if (SavePrompt() == -1)
        return false;
    const QString file = ChooseFile(FileChoice::OpenBattle);
    if (file.isEmpty())
        return false;
    return LoadBattle(file);
}

bool MainWindow::LoadBattle(const QString& path)
{
    // The battle is read first; a file that cannot be read leaves whatever
    // was open as it was (the reader has said why).
    const std::string previous = b_.battlePath;
    const QString info = panel_->InfoLine();
    b_.battlePath = path.toStdString();
    SetInfoLine("Loading battle... ");
    if (!ReadBattleFile(b_)) {
        b_.battlePath = previous;
        SetInfoLine(info);
        return false;
    }
    ClearBattleView();
    ClearBattleLog(b_);
    b_.gamePath.clear();
    b_.gameStatus = GameStatus::NoBattle;
    b_.selUnit = -1;
    b_.display.viewTopLeftCell = 0;
    canvas_.scroll = QPoint();
    SetUpLoadedBattle(b_, true);
    AllocMap(b_, mapView_->width(), mapView_->height());
    // The Builder edits the turn limit the battle holds; the length rule is
    // for the start of a game, and saving writes back what was read.
    const int turns = b_.maxTurns;
    ResetBattleStats(b_);
    b_.maxTurns = turns;
    SetOpMode("EDIT");
    SetInfoLine("Battle Active.");
    MarkSaved();
    return true;
}

bool MainWindow::SaveBattle()
{
    if (b_.opMode != "EDIT" || b_.cells.empty())
        return false;
    // An installed battle is not replaced: it is saved as the player's own.
    if (b_.battlePath.empty() || InProtectedDataFolder(b_, b_.battlePath))
        return SaveBattleAs();
    if (!WriteBattleFile(b_))
        return false;
    MarkSaved();
    SetInfoLine(SavedBattleInfo(b_));
    genTimer_->start();
    builderBar_->button(BuilderButton::Save)->setEnabled(true);
    return true;
}

bool MainWindow::SaveBattleAs()
{
    if (b_.opMode != "EDIT" || b_.cells.empty())
        return false;
    const QString file = ChooseFile(FileChoice::SaveBattle);
    if (file.isEmpty())
        return false;
    const std::string old = b_.battlePath;
    b_.battlePath = file.toStdString();
    if (!WriteBattleFile(b_)) {
        b_.battlePath = old;
        return false;
    }
    MarkSaved();
    menus_.saveBattle->setEnabled(true);
    builderBar_->button(BuilderButton::Save)->setEnabled(true);
    SetInfoLine(SavedBattleInfo(b_));
    genTimer_->start();
    return true;
}

// ---------------------------------------------------------------- saved games

bool MainWindow::OpenSavedGameCommand()
{
    if (SavePrompt() == -1)
        return false;
    const QString file = ChooseFile(FileChoice::OpenGame);
    if (file.isEmpty())
        return false;
    return LoadSavedGame(file);
}

bool MainWindow::LoadSavedGame(const QString& path)
{
    // The game is read in full before anything of the open one is let go; a
    // file that cannot be read leaves it as it was.
    if (!ReadSavedGame(b_, path.toStdString()))
        return false;
    EndNetGame(tr("The other player has opened another game."));
    ClearBattleView();
    // A game by e-mail reopened from a saved game is played at one screen.
    b_.seatSide = 0;
    b_.gamePath = path.toStdString();
    AddRecentGame(b_, b_.gamePath);
    RefreshRecentGames();
    SetUpLoadedBattle(b_, false);
    AllocMap(b_, mapView_->width(), mapView_->height());
    SetOpMode("GAME");
    b_.gameStatus = GameStatus::InProgress;
    ResumeSavedGame(b_);
    MarkSaved();
    AfterCommand();
    return true;
}

bool MainWindow::PlayBattleAtStart(const QString& path)
{
    bool started = false;
    RunSafely([this, &path, &started] {
        FinishStartup();
        if (closing_)
            return;
        NewGameChoice choice;
        choice.battlePath = QFileInfo(path).absoluteFilePath().toStdString();
        choice.computerSide = 2;
        started = StartChosenGame(b_, choice, [this] { EnterNewGame(); });
        setWindowTitle(windowTitle() + " - Test Play");
    });
    AfterCommand();
    return started;
}

bool MainWindow::OpenGameAtStart(const QString& path)
{
    bool opened = false;
    RunSafely([this, &path, &opened] {
        // The game is drawn with the symbol sets: the rest of start-up first.
        FinishStartup();
        if (closing_)
            return;
        const QFileInfo info(path);
        // A turn file of a game by e-mail (by its name).
        if (info.suffix().compare(QLatin1String("cbt"), Qt::CaseInsensitive) == 0)
            opened = OpenTurnFile(info.absoluteFilePath());
        else
            opened = LoadSavedGame(info.absoluteFilePath());
    });
    return opened;
}

bool MainWindow::SaveGame()
{
    if (b_.opMode != "GAME" || b_.cells.empty())
        return false;
    if (b_.gamePath.empty() || InProtectedDataFolder(b_, b_.gamePath))
        return SaveGameAs();
    if (!WriteSavedGame(b_, b_.gamePath))
        return false;
    MarkSaved();
    AddRecentGame(b_, b_.gamePath);
    RefreshRecentGames();
    return true;
}

bool MainWindow::SaveGameAs()
{
    if (b_.opMode != "GAME" || b_.cells.empty())
        return false;
    const QString file = ChooseFile(FileChoice::SaveGame);
    if (file.isEmpty())
        return false;
    const std::string old = b_.gamePath;
    b_.gamePath = file.toStdString();
    if (!WriteSavedGame(b_, b_.gamePath)) {
        b_.gamePath = old;
        return false;
    }
    MarkSaved();
    menus_.saveGame->setEnabled(true);
    AddRecentGame(b_, b_.gamePath);
    RefreshRecentGames();
    return true;
}

void MainWindow::RefreshRecentGames()
{
    ReadRecentGames(b_);
    ShowRecentGames(menus_, b_.recentGames);
}

void MainWindow::OpenRecentGame(int index)
{
    const QString path = menus_.recent[index]->data().toString();
    if (path.isEmpty())
        return;
    // The game in progress is offered for saving first: loading over it
    // without asking would lose it.
    if (SavePrompt() == -1)
        return;
    LoadSavedGame(path);
}

void MainWindow::ViewHelpFile()
{
    const QString doc = baseDir_ + "Corvane Battles Docs.pdf";
    if (!QFileInfo::exists(doc) || !QDesktopServices::openUrl(QUrl::fromLocalFile(doc)))
        host_.ShowMessage("Corvane Battles: Could not open the help file.\nIt is " +
                              QDir::toNativeSeparators(doc).toStdString() + " and may be opened by hand.",
                          "Corvane Battles", MsgKind::Warning);
}

} // namespace cb
