#include "ui/main_window.h"

#include "game/weather.h"

#include "ai/ai_hard.h"
#include "ai/ai_skill.h"
#include "game/scenario_setup.h"
#include "map/hexgrid.h"
#include "net/net_session.h"
#include "play/segment_flow.h"
#include "rules/recovery.h"
#include "rules/selection.h"
#include "rules/status_text.h"
#include "rules/turn.h"
#include "ui/builder/designer_aids.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/action_log.h"
#include "ui/dialogs/hand_over.h"
#include "ui/dialogs/battle_report.h"
#include "ui/dialogs/message_box3.h"
#include "ui/dialogs/new_game_dialog.h"
#include "ui/builder/builder_controller.h"
#include "ui/builder/edit_history.h"
#include "ui/dialogs/segment_message.h"
#include "ui/game_text.h"
#include "ui/hover_text.h"
#include "ui/map_view.h"
#include "ui/sound_player.h"
#include "ui/top_bars.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStackedWidget>
#include <QGridLayout>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <future>

namespace cb {

namespace {
// The map keeps at least this much room, so that even at the smallest
// window a battle of 20 x 12 cells is drawn with cells of 35 pixels (its
// units still read); the bars, the command panel and the log beside the map
// add what their controls need to stay whole.
constexpr int kMinMapWidth = 640;
constexpr int kMinMapHeight = 440;

// Why "Reform" is greyed, for a refusal code of CanReform ("" otherwise).
QString ReformRefusal(int code)
{
    switch (code) {
    case -1: return "it needs 2 command points";
    case -2: return "skirmishers never need to reform";
    case -4: return "only a disordered unit reforms";
    case -5: return "this unit has already acted this segment";
    case -6: return "the ground here is too broken to reform on";
    default: return {};
    }
}

// Why "Reinforce" is greyed, for a refusal code of CanReinforce ("" otherwise).
QString ReinforceRefusal(int code)
{
    switch (code) {
    case -1: return "it needs 4 command points";
    case -2: return "this army receives no reinforcements in this battle";
    case -3: return "a routed unit must rally first";
    case -5: return "only a unit down to 75 % of its men or fewer is reinforced";
    case -6: return "not while an enemy unit stands next to it";
    default: return {};
    }
}

// An order button's hint, with the reason when it is greyed.
void ShowRefusal(QToolButton* button, const QString& caption, const QString& why)
{
    const QString hint = why.isEmpty() ? caption : caption + QStringLiteral(": ") + why;
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setAccessibleDescription(why);
}

// The Order of Battle submenus name the open battle's two armies (a menu
// caption shows "&" only when doubled).
void NameArmiesInMenus(MainMenus& m, const BattleState& b)
{
    const char* const fallback[3] = {"", "Continental Army", "British Army"};
    for (int side = 1; side <= 2; ++side) {
        QString name = GameText(b.sideName[side]).trimmed();
        if (name.isEmpty())
            name = fallback[side];
        name.replace('&', "&&");
        (side == 1 ? m.obSide1 : m.obSide2)->setText(name);
        (side == 1 ? m.builderOb1 : m.builderOb2)->setText(name);
    }
}
} // namespace

MainWindow::MainWindow(const QString& baseDir, const WindowOptions& opt)
    : host_(*this), baseDir_(baseDir), prefsFile_(opt.prefsFile)
{
    if (!baseDir_.endsWith('/'))
        baseDir_ += '/';
    setWindowTitle("Corvane Battles");
    setObjectName("TMainForm");

    // Start-up values.
    b_.host = &host_;
    // While a Hard computer weighs its plans the window stays live and says
    // how far it has come.
    SetHardThinking([this](int done, int total) {
        SetInfoLine(QStringLiteral("The computer is thinking... %1%").arg(total > 0 ? done * 100 / total : 0));
        RefreshOrderLock();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    });
    // Dice that differ from run to run, for the game and for the Builder.
    SeedGame(b_, FreshSeed());
    b_.windowDice.own().Seed(FreshSeed());
    b_.opMode = "EDIT";
    b_.baseDir = baseDir_.toStdString();
    b_.userDir = opt.userDir.toStdString();
    if (!b_.userDir.empty() && b_.userDir.back() != '/')
        b_.userDir += '/';
    b_.terrainSetName = "cvnTer";
    b_.unitSetName = "cvnSym";
    b_.battleIcon = "join or die.bmp";
    b_.randomCmndPts = true;
    b_.sideColor = {0, 13206307, 255};
    b_.display.debrisList = {20, 168, 179};
    b_.display.zoomLevel = 2;
    b_.display.showGrid = true;
    b_.display.showMapText = true;
    b_.display.showUnits = true;
    b_.gameStatus = GameStatus::NoBattle;
    b_.ordersEnabled = true;
    b_.selArea = 0;
    // The start picture and the small pictures now, read on a second thread
    // while the window's widgets are made; the rest of start-up
    // (FinishStartup) runs once the window has been painted.
    std::future<SystemImages> pictures =
        std::async(std::launch::async, [dir = baseDir_, icon = QString::fromStdString(b_.battleIcon)] {
            return LoadSystemImages(dir, icon, false);
        });
    sound_ = std::make_unique<SoundPlayer>(baseDir_ + "sounds/", opt.audio);

    BuildWindow();
    ConnectMenus();
    InstallDesignerAids(*this);
    ConnectPanels();
    ConnectOdds();
    qApp->installEventFilter(this);
    images_ = pictures.get();

    // The Prefs menu as the player left it.
    if (!prefsFile_.isEmpty())
        ApplyPrefs(LoadPrefs(prefsFile_));
    ShowAreaIcon(0);
    panel_->SetTerrainLine("");
    panel_->HideUnit();
    SetBottomVisible(false);

    builder_ = new BuilderController(*this);
    UpdateMenuStates();
}

// The part of start-up the first screen does not need: the font list, the
// parchment and animation sheets, the symbol sets and the audio output (and
// with it the opening sound). It runs right after the window's first paint,
// or at once when the user acts before that.
void MainWindow::FinishStartup()
{
    if (startupDone_ || closing_)
        return;
    startupDone_ = true;
    qApp->removeEventFilter(this);
    // The icon for the task bar and every window of the game: the icon theme's
    // folders are searched for it, so not before the first paint.
    QApplication::setWindowIcon(QIcon::fromTheme("corvane-battles"));
    for (const QString& f : QFontDatabase::families())
        b_.fontList.push_back(f.toStdString());
    LoadLargeSystemImages(baseDir_, images_);
    // A symbol set that fails to load has shown its message; the program runs on.
    symbolsLoaded_ = LoadSymbolSets(b_, symbols_);
    UpdateMenuStates();
    sound_->Open();
    if (openingSoundPending_) {
        openingSoundPending_ = false;
        PlaySound(0);
    }
}

void MainWindow::ReplaceSymbolImages(int which, std::array<QImage, 3> bitmaps)
{
    for (int z = 0; z < 3; ++z)
        (which == 1 ? symbols_.terrain : symbols_.unit)[z] = MaskBlack(std::move(bitmaps[z]));
    ReDrwMapClick();
    RefreshUnitPanel();
}

bool MainWindow::event(QEvent* e)
{
    if (e->type() == QEvent::Paint && !startupDone_ && !startupQueued_) {
        startupQueued_ = true;
        QTimer::singleShot(0, this, &MainWindow::FinishStartup);
    }
    return QMainWindow::event(e);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::ToolTip && ShowAreaOdds(watched, static_cast<QHelpEvent*>(e)->globalPos()))
        return true;
    // Nothing the user starts may find start-up half done.
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::ContextMenu:
        FinishStartup();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, e);
}

MainWindow::~MainWindow()
{
    // Nothing the core may still call should outlive the window's parts.
    b_.host = &NullHost();
    SetHardThinking({});
    // The panels and dialogs hold the battle state by reference: take them
    // down while it still exists.
    tmrAnimate_->stop();
    upDateScrn_->stop();
    genTimer_->stop();
    const QList<QWidget*> children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* c : children)
        delete c;
}

void MainWindow::BuildWindow()
{
    auto* central = new QWidget(this);
    auto* col = new QVBoxLayout(central);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    topBars_ = new QStackedWidget(central);
    topBars_->setFixedHeight(60);
    gameBar_ = new GameBar(topBars_);
    builderBar_ = new BuilderBar(topBars_);
    topBars_->addWidget(gameBar_);
    topBars_->addWidget(builderBar_);
    topBars_->hide();
    col->addWidget(topBars_);

    // The map with its scroll bars, shown only while it is zoomed past the window.
    auto* mapBox = new QWidget(central);
    auto* grid = new QGridLayout(mapBox);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    mapView_ = new MapView(mapBox);
    mapView_->SetPicture(&canvas_.view, &canvas_.startPicture);
    mapView_->setMinimumSize(kMinMapWidth, kMinMapHeight);
    hScroll_ = new QScrollBar(Qt::Horizontal, mapBox);
    hScroll_->setObjectName("MapScrollH");
    hScroll_->setAccessibleName("Scroll the map left and right");
    vScroll_ = new QScrollBar(Qt::Vertical, mapBox);
    vScroll_->setObjectName("MapScrollV");
    vScroll_->setAccessibleName("Scroll the map up and down");
    hScroll_->hide();
    vScroll_->hide();
    grid->addWidget(mapView_, 0, 0);
    grid->addWidget(vScroll_, 0, 1);
    grid->addWidget(hScroll_, 1, 0);
    col->addWidget(mapBox, 1);

    panel_ = new CommandPanel(central);
    panel_->setFixedHeight(161);
    col->addWidget(panel_);
    setCentralWidget(central);

    menus_ = BuildMainMenus(menuBar());
    SetupZoom();
    for (QMenu* m : {menus_.orderOfBattle, menus_.builderOb})
        connect(m, &QMenu::aboutToShow, this, [this] { NameArmiesInMenus(menus_, b_); });

    tmrAnimate_ = new QTimer(this);
    tmrAnimate_->setObjectName("tmrAnimate");
    tmrAnimate_->setInterval(60);
    upDateScrn_ = new QTimer(this);
    upDateScrn_->setObjectName("UpDateScrn");
    upDateScrn_->setInterval(1000);
    genTimer_ = new QTimer(this);
    genTimer_->setObjectName("GenTimer");
    genTimer_->setInterval(2000);
    connect(tmrAnimate_, &QTimer::timeout, this, [this] { RunSafely([this] { AnimationTimerTick(); }); });
    connect(upDateScrn_, &QTimer::timeout, this, [this] { RunSafely([this] { ScreenUpdateTick(); }); });
    connect(genTimer_, &QTimer::timeout, this, [this] {
        SetInfoLine("Battle Active");
        genTimer_->stop();
    });

    // No fixed floor: the window's smallest size is the one at which the
    // layouts keep every control whole (the map's room included).
    QSize want(1280, 860);
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QSize avail = s->availableSize();
        want = want.boundedTo(QSize(avail.width() * 95 / 100, avail.height() * 92 / 100));
    }
    resize(want.expandedTo(minimumSizeHint()));
}

TActionLog* MainWindow::actionLog()
{
    if (!actionLog_)
        actionLog_ = new TActionLog(this);
    return actionLog_;
}

LogDock* MainWindow::logDock()
{
    if (!logDock_) {
        logDock_ = new LogDock(this);
        addDockWidget(Qt::RightDockWidgetArea, logDock_);
        logDock_->hide();
    }
    return logDock_;
}

TBattleLog* MainWindow::battleLogDialog()
{
    if (!battleLogDialog_)
        battleLogDialog_ = new TBattleLog(this);
    return battleLogDialog_;
}

TNewGame* MainWindow::newGameDialog()
{
    if (!newGame_)
        newGame_ = new TNewGame(b_, this);
    return newGame_;
}

TStats* MainWindow::battleReport()
{
    if (!stats_) {
        stats_ = new TStats(b_, this);
        // After the segment that ended the battle has been recorded.
        stats_->watchReplay = [this] {
            QTimer::singleShot(0, this, [this] { RunSafely([this] { ShowReplay(); }); });
        };
    }
    return stats_;
}

TTrnMes* MainWindow::segmentMessage()
{
    if (!trnMes_)
        trnMes_ = new TTrnMes(b_, this);
    return trnMes_;
}

TAboutBox* MainWindow::aboutBox()
{
    if (!about_)
        about_ = new TAboutBox(this);
    return about_;
}

void MainWindow::HideIfMade(QWidget* w)
{
    if (w)
        w->hide();
}

void MainWindow::ConnectPanels()
{
    connect(mapView_, &MapView::pressed, this, [this](int x, int y, Qt::MouseButton button) {
        RunSafely([=, this] { MapMouseDown(x, y, button); });
    });
    connect(mapView_, &MapView::moved, this,
            [this](int x, int y) { RunSafely([=, this] { HoverCell(x, y); }); });
    connect(mapView_, &MapView::left, this, [this] {
        hoverX_ = -1;
        hoverY_ = -1;
    });
    connect(mapView_, &MapView::resized, this, &MainWindow::MapResized);
    connect(panel_, &CommandPanel::orderClicked, this,
            [this](OrderButton o) { RunSafely([=, this] { ClickOrder(o); }); });
    connect(panel_, &CommandPanel::areaIconClicked, this, [this] {
        RunSafely([this] {
            if (OrdersLocked() || b_.opMode != "GAME" || b_.gameStatus != GameStatus::InProgress || WaitingForOther())
                return;
            CycleArea(b_);
            AfterCommand();
        });
    });
    connect(builderBar_, &BuilderBar::clicked, this,
            [this](BuilderButton bt) { RunSafely([=, this] { BuilderClicked(bt); }); });
}

void MainWindow::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!activated_)
        FirstActivation();
}

void MainWindow::FirstActivation()
{
    activated_ = true;
    b_.display.firstActivation = 0;
    editorTool = 0;
    b_.cells.clear();
    b_.selHex = -1;
    RefreshRecentGames();
    SetMarkerSymbols(b_);
    // The opening sound waits for the audio output, opened after the first paint.
    if (startupDone_)
        PlaySound(0);
    else
        openingSoundPending_ = true;
    ReDrwMapClick();
}

// ---------------------------------------------------------------- the map

void MainWindow::MapResized()
{
    if (closing_)
        return;
    SetViewGeometry(canvas_, mapView_->size(), mapView_->devicePixelRatioF());
    if (!b_.cells.empty())
        AllocMap(b_, mapView_->width(), mapView_->height());
    ReDrwMapClick();
}

void MainWindow::ReDrwMapClick()
{
    redrawQueued_ = false;
    if (closing_)
        return;
    SetViewGeometry(canvas_, mapView_->size(), mapView_->devicePixelRatioF());
    // The start picture is drawn again only when the view changed size or
    // showed something else in between.
    auto startPicture = [this] {
        if (startPictureShown_ && startPictureSize_ == canvas_.viewSize && startPictureDpr_ == canvas_.dpr)
            return;
        ShowStartPicture(canvas_, images_.splash);
        startPictureShown_ = true;
        startPictureSize_ = canvas_.viewSize;
        startPictureDpr_ = canvas_.dpr;
    };
    if (b_.cells.empty() || !symbolsLoaded_) {
        startPicture();
    } else if (DrawMap(b_, canvas_, symbols_, RenderOptions{editorTool, false})) {
        startPictureShown_ = false;
        ShowMap(b_, canvas_, images_.parchment, nullptr, &symbols_);
        if (AnimationRunning() && !anim_.picture.isNull())
            ShowMap(b_, canvas_, images_.parchment, &anim_.picture);
    } else {
        startPicture();
    }
    b_.display.redrawPending = false;
    UpdateStatusBar();
    UpdateScrollBars();
    // Only what changed goes to the screen.
    mapView_->update(canvas_.changed);
    DescribeEditedCells();
}

void MainWindow::RequestRedraw()
{
    if (redrawQueued_)
        return;
    redrawQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        if (redrawQueued_)
            ReDrwMapClick();
    });
}

void MainWindow::FlushRedraw()
{
    if (redrawQueued_)
        ReDrwMapClick();
}
int MainWindow::PixelToCellAt(int x, int y) const { return PixelToCell(b_, x, y); }

void MainWindow::HoverCell(int x, int y)
{
    if (b_.cells.empty()) {
        ClearHover();
        return;
    }
    hoverX_ = x;
    hoverY_ = y;
    const int cell = PixelToCell(b_, x, y);
    if (cell < 0) {
        ClearHover();
        return;
    }
    if (auto info = HoverInfoLine(b_, cell))
        SetInfoLine(GameText(*info));
    panel_->SetTerrainLine(GameText(TerrainLine(b_, cell)));
    ShowUnitPanel(cell);
    ShowOdds(cell, x, y);
}

void MainWindow::ClearHover()
{
    HideOdds();
    panel_->SetTerrainLine("");
    ShowUnitPanel(-1);
}

void MainWindow::ShowUnitPanel(int cell)
{
    panelCell_ = cell;
    const int u = UnitPanelUnit(b_, cell);
    if (u < 0 || (b_.opMode != "GAME" && b_.opMode != "EDIT")) {
        panel_->HideUnit();
        return;
    }
    const QImage pic = UnitPanelPicture(b_, symbols_, b_.units[u]);
    const UnitPanelText t = UnitPanelTexts(b_, u);
    panel_->ShowUnit(pic, GameText(t.name), GameText(t.side), GameText(t.status));
}

// A Builder edit may have changed the ground under the pointer or the unit the
// panel shows; both are described again as they now stand, without waiting
// for the pointer to move.
void MainWindow::DescribeEditedCells()
{
    if (b_.opMode != "EDIT")
        return;
    if (hoverX_ >= 0 && hoverY_ >= 0)
        HoverCell(hoverX_, hoverY_);
    else if (panelCell_ >= 0)
        ShowUnitPanel(panelCell_);
}

// After an order the panel shows the selected unit, as selecting it does;
// the unit under the pointer comes back with the next mouse move.
void MainWindow::RefreshUnitPanel()
{
    ShowUnitPanel(ValidUnit(b_, b_.selUnit) ? b_.units[b_.selUnit].hex : -1);
}

// ---------------------------------------------------------------- modes and panels
void MainWindow::SetBottomVisible(bool visible) { panel_->setVisible(visible); }

void MainWindow::SetOpMode(const std::string& mode)
{
    b_.opMode = mode;
    // A battle opened, created or begun as a game starts a new undo history;
    // a game leaves the Builder's tools.
    builder_->history().clear();
    if (mode != "EDIT")
        builder_->CloseEditorTools();
    builder_->CloseEditorTools(); // they showed the battle that was open before
    CloseDesignerAids(*this);
    topBars_->show();
    if (mode == "EDIT") {
        b_.selUnit = -1;
        topBars_->setCurrentWidget(builderBar_);
        builderBar_->SetBattleName(GameText(b_.battleName));
        panel_->SetGameControlsVisible(false);
        HideIfMade(actionLog_);
        HideIfMade(logDock_);
    } else {
        topBars_->setCurrentWidget(gameBar_);
        panel_->SetGameControlsVisible(true);
    }
    SetBottomVisible(true);
    UpdateMenuStates();
    ReDrwMapClick();
}

void MainWindow::UpdateMenuStates()
{
    const bool game = b_.opMode == "GAME" && !b_.cells.empty();
    const bool edit = b_.opMode == "EDIT" && !b_.cells.empty();
    menus_.saveGame->setEnabled(game);
    menus_.saveGameAs->setEnabled(game);
    menus_.battle->setEnabled(game);
    menus_.saveBattle->setEnabled(edit);
    menus_.saveBattleAs->setEnabled(edit);
    menus_.showSettings->setEnabled(game && bool(hooks_.battleSettings));
    menus_.orderOfBattle->setEnabled(game && bool(hooks_.orderOfBattle));
    menus_.newBattle->setEnabled(bool(hooks_.createNewBattle));
    menus_.editSettings->setEnabled(edit && bool(hooks_.battleSettings));
    menus_.mapTerrain->setEnabled(!game && (hooks_.placeTerrain || hooks_.randomGrass || hooks_.randomPrimary));
    menus_.placeTerrain->setEnabled(edit && bool(hooks_.placeTerrain));
    menus_.randomGrass->setEnabled(edit && bool(hooks_.randomGrass));
    menus_.randomPrimary->setEnabled(edit && bool(hooks_.randomPrimary));
    menus_.units->setEnabled(edit && bool(hooks_.addEditUnits));
    menus_.builderOb->setEnabled(edit && bool(hooks_.orderOfBattle));
    menus_.symbolEditor->setEnabled(!game && bool(hooks_.symbolEditor));
    menus_.checkBattle->setEnabled(edit);
    menus_.balanceCheck->setEnabled(edit);
    builderBar_->button(BuilderButton::Save)->setEnabled(edit);
    builderBar_->button(BuilderButton::SymbolEditor)->setEnabled(bool(hooks_.symbolEditor));
    builderBar_->button(BuilderButton::Settings)->setEnabled(edit && bool(hooks_.battleSettings));
    builderBar_->button(BuilderButton::Terrain)->setEnabled(edit && bool(hooks_.placeTerrain));
    builderBar_->button(BuilderButton::Units)->setEnabled(edit && bool(hooks_.addEditUnits));
    builderBar_->button(BuilderButton::ClearMode)->setEnabled(edit && editorTool != 0);
    NameArmiesInMenus(menus_, b_);
}

void MainWindow::RefreshBuilderBar() { builderBar_->SetBattleName(GameText(b_.battleName)); }

void MainWindow::UpdateStatusBar()
{
    if (b_.opMode != "GAME" || b_.cells.empty() || b_.gameStatus == GameStatus::NoBattle)
        return;
    gameBar_->Show(StatusLineData(b_), images_);
    gameBar_->SetComputer(GameText(ComputerDescription(b_)));
    QString weather = tr(WeatherName(b_.weather));
    if (b_.fogOfWar)
        weather += tr(" - Fog of War");
    if (b_.visibility)
        weather += tr(" - Upon Detection");
    gameBar_->SetWeather(weather, tr("The weather the battle is fought in; with Fog of War the enemy's numbers are "
                                     "estimates, with Upon Detection only the enemy your units see is shown"));
}
void MainWindow::ApplyCommandButtons()
{
    panel_->ApplyButtons(b_.buttons);
    // A greyed "Reform" or "Reinforce" says why, for a unit of the side to move.
    const int u = b_.selUnit;
    const bool own = ValidUnit(b_, u) && b_.units[u].side == b_.activeSide && b_.units[u].status > 0;
    ShowRefusal(panel_->button(OrderButton::Reform), QStringLiteral("Reform"),
                own && !b_.buttons.reform ? ReformRefusal(CanReform(b_, u)) : QString());
    ShowRefusal(panel_->button(OrderButton::Reinforce), QStringLiteral("Reinforce"),
                own && !b_.buttons.reinforce ? ReinforceRefusal(CanReinforce(b_, u)) : QString());
}

void MainWindow::OrdersEnabledChanged(bool enabled)
{
    // The menu commands check OrdersLocked() too, so their shortcuts start
    // nothing while the menus are grey.
    menus_.file->setEnabled(enabled);
    menus_.builder->setEnabled(enabled);
    RefreshOrderLock();
}

void MainWindow::RefreshOrderLock()
{
    // Clicks are refused while a rules step runs (its pauses and messages
    // included), whenever the computer commands the side to move, and while
    // a game by e-mail waits for the opponent's turn file.
    const bool computerToMove = b_.gameStatus == GameStatus::InProgress && ComputerToMove(b_);
    panel_->SetOrdersEnabled(!OrdersLocked() && !computerToMove && !WaitingForOther());
}

void MainWindow::ShowAreaIcon(int area)
{
    if (area >= 0 && area < kAreaIcons)
        panel_->SetAreaIcon(images_.areaIcons[area]);
}
void MainWindow::SetInfoLine(const QString& text) { panel_->SetInfoLine(text); }
// Every rules line goes to the segment's log beside the map, to the
// countdown window's memo and to the battle's whole log.
void MainWindow::AddLogLine(const QString& text)
{
    actionLog()->AddLine(text);
    logDock()->AddLine(text);
    if (battleLogDialog_ && battleLogDialog_->isVisible())
        battleLogDialog_->AppendLine(text);
}

// The account's lines stand indented under the lines of the action log.
static const QString kAccountIndent = QStringLiteral("      ");

void MainWindow::AddAccountLine(const QString& text)
{
    if (battleLogDialog_ && battleLogDialog_->isVisible())
        battleLogDialog_->AppendLine(kAccountIndent + text);
}

QStringList MainWindow::battleLogLines() const
{
    QStringList lines;
    lines.reserve(static_cast<int>(b_.battleLog.size()));
    for (const std::string& l : b_.battleLog)
        lines << (l.starts_with('\t') ? kAccountIndent + GameText(l.substr(1)) : GameText(l));
    return lines;
}

void MainWindow::ClearLog()
{
    if (actionLog_)
        actionLog_->ClearLog();
    if (logDock_)
        logDock_->Clear();
}

void MainWindow::ShowActionLog()
{
    if (isVisible())
        logDock()->show();
}

void MainWindow::ShowBattleLog()
{
    TBattleLog* d = battleLogDialog();
    d->ShowLines(battleLogLines());
    d->show();
    d->raise();
}
void MainWindow::StartScreenUpdates() { upDateScrn_->start(); }

// ---------------------------------------------------------------- timers, sound, animation
void MainWindow::PlaySound(int n) { sound_->Play(n); }

void MainWindow::QueueAnimation(int kind, int cell)
{
    if (cb::QueueAnimation(anim_, kind, cell) && !tmrAnimate_->isActive())
        tmrAnimate_->start();
}
bool MainWindow::AnimationRunning() const { return tmrAnimate_->isActive() && !anim_.queue.empty(); }

void MainWindow::AnimationTimerTick()
{
    if (anim_.queue.empty() || closing_) {
        tmrAnimate_->stop();
        return;
    }
    const bool more = AnimationTick(b_, anim_, canvas_, images_);
    if (!more)
        tmrAnimate_->stop();
    if (!anim_.picture.isNull()) {
        startPictureShown_ = false;
        ShowMap(b_, canvas_, images_.parchment, &anim_.picture);
        mapView_->repaint();
    }
}

void MainWindow::ScreenUpdateTick()
{
    if (b_.display.redrawPending)
        ReDrwMapClick();
}

// ---------------------------------------------------------------- dialogs

void MainWindow::ShowSegmentMessage(int closeMs)
{
    RefreshOrderLock();
    // Two players and fog: the seat changes hands before the new view shows.
    if (NeedsHandOver(b_) && !host_.skipModalWindows) {
        THandOver cover(GameText(HandOverText(b_)), this);
        cover.exec();
        ReDrwMapClick();
    }
    TTrnMes* m = segmentMessage();
    m->SetCloseDelay(closeMs);
    m->exec();
}

void MainWindow::StartCountdown()
{
    RefreshOrderLock();
    actionLog()->StartCountdown();
}
void MainWindow::ShowBattleReport()
{
    // The other player of a network game learns the battle is over while
    // this report is open, not once it is closed.
    if (net_)
        net_->Flush();
    battleReport()->exec();
}

int MainWindow::AskThree(const QString& text, const QString& b1, const QString& b2, const QString& b3)
{
    return AskThreeButtons(this, "Corvane Battles", text, b1, b2, b3);
}

int MainWindow::Ask(const QString& title, const QString& text)
{
    if (host_.answerQuestion)
        return host_.answerQuestion(text.toStdString());
    return MessageBox3(this, title, text, kMbYesNoCancel);
}

} // namespace cb
