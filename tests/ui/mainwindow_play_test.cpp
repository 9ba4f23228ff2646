// The main window against the real program folder: start-up, a new game with
// the computer on one side, selecting, moving, firing and attacking by mouse,
// passing the segment to the computer, saving, and reopening the game from
// the recent-games menu.

#include "main_window_fixture.h"

namespace cb::test {
namespace {

// The start state before any game: the battle has no cells, the command panel is hidden and "Save
// Game" is disabled, but the terrain set is already loaded (more than 180 symbols). Menu captions
// are compared exactly, the trailing space of "File " included.
TEST_F(MainWindowTest, StartsOnTheStartPictureWithTheGamesMenus)
{
    EXPECT_EQ(w->windowTitle(), "Corvane Battles");
    QStringList menus;
    for (QAction* a : w->menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, QStringList({"File ", "Battle", "View", "Battle Builder", "Prefs", "Help"}));
    EXPECT_EQ(w->menus().openBattle->text(), "Open Battle");
    EXPECT_EQ(w->menus().saveBattleAs->text(), "Save Battle As...");
    EXPECT_EQ(w->menus().about->text(), "About Corvane Battles");
    EXPECT_FALSE(w->menus().saveGame->isEnabled());
    EXPECT_FALSE(w->commandPanel()->isVisible());
    EXPECT_TRUE(b().cells.empty());
    EXPECT_GT(b().terrainSet.symCount(), 180);
    EXPECT_EQ(w->sound().lastRequested(), 0); // the opening sound
    // The start picture fills the map view.
    const QImage view = w->mapView()->grab().toImage();
    ASSERT_FALSE(view.isNull());
    // The grab is in device pixels, so its width equals the view's width times the device pixel
    // ratio when the picture covers the whole view; a centre pixel that is not black shows the
    // start picture was painted.
    EXPECT_EQ(view.width(), qRound(w->mapView()->width() * view.devicePixelRatio()));
    EXPECT_NE(view.pixelColor(view.width() / 2, view.height() / 2), QColor(Qt::black));
    EXPECT_EQ(Button("SB_ENDTURN")->toolTip(), "Pass Turn Segment");

    // The grid switch keeps its wording.
    w->menus().grid->trigger();
    w->menus().grid->trigger();
    EXPECT_EQ(w->menus().grid->text(), "Map OverLay is: On");
    // One trigger turns sound from its starting state to off.
    w->menus().sound->trigger();
    EXPECT_EQ(w->menus().sound->text(), "Sound is: Off");
}

TEST_F(MainWindowTest, ClickOnTheEmptyMapOpensTheNewGameDialog)
{
    bool opened = false;
    // The mouse click below blocks inside the dialog's modal loop, so this zero-delay timer runs
    // while the dialog is up; Cancel closes it so the click can return. With no modal widget,
    // `opened` stays false and nothing is clicked.
    QTimer::singleShot(0, [&] {
        QWidget* m = QApplication::activeModalWidget();
        opened = m == w->newGameDialog();
        if (m)
            m->findChild<QPushButton*>("btnCancel")->click();
    });
    QTest::mouseClick(w->mapView(), Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(b().cells.empty());
}

TEST_F(MainWindowTest, PlayASegmentSaveItAndReopenItFromTheRecentGames)
{
    // The defaults take the first battle listed and put the computer on side 2, as the next checks
    // expect.
    BeginNewGame();
    ASSERT_EQ(b().opMode, "GAME");
    ASSERT_FALSE(b().cells.empty());
    EXPECT_EQ(b().computerSide, 2);
    EXPECT_EQ(b().activeSide, 1);
    EXPECT_TRUE(w->commandPanel()->isVisible());
    EXPECT_TRUE(w->gameBar()->isVisible());
    EXPECT_TRUE(w->gameBar()->turnText().startsWith("Turn: "));

    // A small fight on open ground: three of ours, two of theirs.
    BattleState& s = b();
    // The seeded dice make every roll of the fire and attack below repeat from run to run.
    s.dice = &dice;
    // Every cell gets terrain 0 in its first layer and -1 in the other six, so moves and sight are
    // the same everywhere.
    for (hextype_struct& c : s.cells)
        c.terrain = {0, -1, -1, -1, -1, -1, -1};
    std::vector<int> ours, theirs;
    // The first three units of side 1 and the first two of any other side are kept; every other
    // unit leaves its cell and goes out of play.
    for (int u = 0; u < s.units.size(); ++u) {
        auto& list = s.units[u].side == 1 ? ours : theirs;
        if (list.size() < (s.units[u].side == 1 ? 3u : 2u))
            list.push_back(u);
        else {
            if (ValidCell(s, s.units[u].hex))
                s.cells[s.units[u].hex].unit = -1;
            s.units[u].hex = -1;
            s.units[u].status = OutOfPlay;
        }
    }
    ASSERT_EQ(ours.size(), 3u);
    ASSERT_EQ(theirs.size(), 2u);
    const int A = ours[0], D = ours[1], M = ours[2], B = theirs[0], C = theirs[1];
    const int cols = s.mapCols;
    // Each kept unit gets the same infantry values (strength 20, ammo 3, one action point); its
    // old cell is cleared only if that cell still names it.
    for (int u : {A, D, M, B, C}) {
        unit_struct& x = s.units[u];
        if (ValidCell(s, x.hex) && s.cells[x.hex].unit == u)
            s.cells[x.hex].unit = -1;
        x.hex = -1;
        x.unitType = Infantry;
        x.status = Ready;
        x.ammo = 3;
        x.actionPoints = x.actionPointsLeft = 1;
        x.hasFired = x.hasAttacked = 0;
        x.strength = 20;
        x.losses = 0;
        x.isLeader = 0;
    }
    // All cells are emptied before `Place`, so no cell keeps a unit index from the scenario's
    // layout.
    for (hextype_struct& c : s.cells)
        c.unit = -1;
    // On row 4, A at column 3 and B at column 5 stand two cells apart for ranged fire; D at 10 and
    // C at 11 are neighbours for close combat; M on row 7 is clear of both.
    Place(A, 4 * cols + 3);
    Place(B, 4 * cols + 5);
    Place(D, 4 * cols + 10);
    Place(C, 4 * cols + 11);
    Place(M, 7 * cols + 7);
    // Each order below costs one command point: 5 becomes 4 after the move, 3 after the fire, 2
    // after the attack.
    s.cmndPtsLeft = 5;
    s.capturesNeeded = {0, 12, 12};
    // Marks and zones of control are worked out again because units were moved by hand, then the
    // map is redrawn.
    ClearCellMarks(s);
    ComputeZonesOfControl(s);
    w->ReDrwMapClick();

    // Select and move by clicks.
    Click(s.units[M].hex);
    ASSERT_EQ(s.selUnit, M);
    EXPECT_EQ(w->findChild<QLabel*>("UNam")->text().toStdString(), s.units[M].name);
    // The destination is the first reachable empty cell in cell order after M was selected.
    int dest = -1;
    for (int c = 0; c < s.cells.size() && dest < 0; ++c)
        if (s.cells[c].reachable && s.cells[c].unit < 0)
            dest = c;
    ASSERT_GE(dest, 0);
    Click(dest);
    EXPECT_EQ(s.units[M].hex, dest);
    EXPECT_EQ(s.cmndPtsLeft, 4);

    // Fire at a target two cells away.
    Click(s.units[A].hex);
    ASSERT_EQ(s.selUnit, A);
    ASSERT_TRUE(s.cells[s.units[B].hex].rngTarget);
    QTest::mouseMove(w->mapView(), CellPoint(s.units[B].hex));
    EXPECT_EQ(w->commandPanel()->InfoLine(), "Ranged Fire");
    // A's target B stands on row 4, and the location shows the row first with two digits, hence
    // "Loc: 04".
    EXPECT_TRUE(w->commandPanel()->TerrainLine().startsWith("Loc: 04"));
    Click(s.units[B].hex);
    EXPECT_EQ(s.units[A].hasFired, 1);
    EXPECT_EQ(s.cmndPtsLeft, 3);

    // Attack the neighbour with the right button.
    Click(s.units[D].hex);
    ASSERT_EQ(s.selUnit, D);
    const int cCell = s.units[C].hex;
    ASSERT_TRUE(s.cells[cCell].ccTarget);
    Click(cCell, Qt::RightButton);
    EXPECT_EQ(s.units[D].hasAttacked, 1);
    EXPECT_EQ(s.cmndPtsLeft, 2);

    // Pass the segment: the computer plays side 2 and hands back.
    const int turn = s.turn;
    ASSERT_TRUE(Button("SB_ENDTURN")->isEnabled());
    // The click returns only after the computer has played side 2, with the fixture's instant
    // pauses, so the checks below see side 1 active again and the turn one higher.
    QTest::mouseClick(Button("SB_ENDTURN"), Qt::LeftButton);
    EXPECT_EQ(s.activeSide, 1);
    EXPECT_TRUE(s.ordersEnabled);
    EXPECT_FALSE(s.busy());
    EXPECT_EQ(BattleResultNow(s), kBattleGoesOn);
    EXPECT_EQ(s.turn, turn + 1);
    EXPECT_TRUE(w->gameBar()->statusText().contains(" Cmnd Pts: "));

    // Save, throw the battle away, and reopen it from the File menu.
    const QString path = folder->dir.filePath("saved games/first.cgme");
    // Only the save dialog is answered; any other file choice gets an empty path.
    w->chooseFile = [&](FileChoice k) { return k == FileChoice::SaveGame ? path : QString(); };
    w->menus().saveGame->trigger();
    ASSERT_TRUE(QFileInfo::exists(path));
    ASSERT_TRUE(w->menus().recent[0]->isVisible());
    EXPECT_EQ(w->menus().recent[0]->data().toString(), path);
    // Listed by its name, the whole path in the tooltip.
    EXPECT_EQ(w->menus().recent[0]->text(), "&1 first");
    EXPECT_EQ(w->menus().recent[0]->toolTip(), path);

    // Each unit's position, status, losses and ammo are kept to compare with the reopened game.
    struct Seen {
        int hex, status, losses, ammo;
    };
    std::vector<Seen> before;
    for (const unit_struct& u : s.units)
        before.push_back({u.hex, u.status, u.losses, u.ammo});
    const int active = s.activeSide, turnNow = s.turn, points = s.cmndPtsLeft;
    w->CloseBattle();
    ASSERT_TRUE(s.cells.empty());
    w->menus().recent[0]->trigger();
    ASSERT_EQ(s.opMode, "GAME");
    ASSERT_EQ(s.units.size(), static_cast<int>(before.size()));
    for (int u = 0; u < s.units.size(); ++u) {
        EXPECT_EQ(s.units[u].hex, before[u].hex) << s.units[u].name;
        EXPECT_EQ(s.units[u].status, before[u].status) << s.units[u].name;
        EXPECT_EQ(s.units[u].losses, before[u].losses) << s.units[u].name;
        EXPECT_EQ(s.units[u].ammo, before[u].ammo) << s.units[u].name;
        // Only units still in play have a cell whose back reference can be checked; out-of-play
        // units have hex -1.
        if (s.units[u].status > 0) {
            EXPECT_EQ(s.cells[s.units[u].hex].unit, u);
        }
    }
    EXPECT_EQ(s.activeSide, active);
    EXPECT_EQ(s.turn, turnNow);
    EXPECT_EQ(s.cmndPtsLeft, points);
    EXPECT_EQ(s.computerSide, 2);
    EXPECT_EQ(s.gamePath, path.toStdString());
}

TEST_F(MainWindowTest, CloseWhileTheComputerPlaysWaitsForTheSegmentEnd)
{
    BeginNewGame();
    ASSERT_EQ(b().opMode, "GAME");
    // With orders off the window behaves as while the computer plays: the close is refused and
    // only remembered in `closeRequested`, with no save question yet.
    b().ordersEnabled = false; // as while the computer plays
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(b().closeRequested);
    EXPECT_TRUE(questions.empty());
    // Clicks and orders start nothing meanwhile.
    const int sel = b().selUnit;
    QTest::mouseClick(w->mapView(), Qt::LeftButton, {}, QPoint(w->mapView()->width() / 2, w->mapView()->height() / 2));
    EXPECT_EQ(b().selUnit, sel);
    // The segment ends: the close asks to save, like any other close.
    b().ordersEnabled = true;
    b().closeRequested = false;
    // After the segment, with the flag cleared, the close goes through the host; the fixture's
    // "No" answer lets the window close, which QTRY_VERIFY waits for.
    w->host().CloseMainWindow();
    QTRY_VERIFY(!w->isVisible());
    EXPECT_EQ(questions, (std::vector<std::string>{"Save game in progress?"}));
}

TEST_F(MainWindowTest, ClosingAGameInProgressAsksToSave)
{
    BeginNewGame();
    ASSERT_EQ(b().opMode, "GAME");
    // "Cancel" to the save question keeps the window open.
    w->host().answerQuestion = [this](const std::string& q) {
        questions.push_back(q);
        return 2; // "Cancel"
    };
    EXPECT_FALSE(w->close());
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Save game in progress?");
    EXPECT_TRUE(w->isVisible());

    // Right after "Save Game" nothing is lost: no question; after an order, again.
    const QString path = folder->dir.filePath("saved games/asked.cgme");
    w->chooseFile = [&](FileChoice) { return path; };
    w->menus().saveGame->trigger();
    for (int u = 0; u < b().units.size(); ++u)
        if (b().units[u].side == b().activeSide && b().units[u].status == Ready) {
            Click(b().units[u].hex); // a selection is no change
            break;
        }
    questions.clear();
    // Just after saving, `SavePrompt` asks nothing and gives 0; after "Advance" it asks again, and
    // the "Cancel" answer still in force gives -1.
    EXPECT_EQ(w->SavePrompt(), 0);
    EXPECT_TRUE(questions.empty());
    QTest::mouseClick(Captioned(*w, "Advance"), Qt::LeftButton);
    EXPECT_EQ(w->SavePrompt(), -1);
    EXPECT_EQ(questions.size(), 1u);
}

TEST_F(MainWindowTest, PauseKeepsTheAnimationsRunning)
{
    BeginNewGame();
    ASSERT_EQ(b().opMode, "GAME");
    // Real pauses are needed here so the animation timer can tick during one.
    w->host().instantPauses = false;
    // Units[0] may be off the map (hex -1); cell 0 is used then.
    const int cell = b().units[0].hex >= 0 ? b().units[0].hex : 0;
    w->host().QueueAnimation(0, cell); // musket smoke
    ASSERT_TRUE(w->AnimationRunning());
    QElapsedTimer t;
    t.start();
    {
        // The guard keeps the battle busy for this block only, so the click during it must not
        // change the selection.
        BusyGuard busy(b());
        w->host().Pause(400);
        // A click during the pause starts nothing.
        const int sel = b().selUnit;
        QTest::mouseClick(w->mapView(), Qt::LeftButton, {}, CellPoint(cell));
        EXPECT_EQ(b().selUnit, sel);
    }
    // 390 rather than 400 leaves room for timer slack; 400 ms of 60 ms ticks gives about six
    // frames, and at least three are required.
    EXPECT_GE(t.elapsed(), 390);
    ASSERT_FALSE(w->animations().queue.empty());
    EXPECT_GE(w->animations().queue[0].frame, 3); // the 60 ms timer ticked meanwhile
}

TEST_F(MainWindowTest, OpenAndSaveABattleInTheBuilder)
{
    const QString battle = QDir(folder->base() + "scenarios").entryInfoList({"*.btl"}, QDir::Files)[0].absoluteFilePath();
    const QString copy = folder->dir.filePath("saved games/copy.btl");
    // Open and save are answered with different files so the save can be told apart from the
    // source battle.
    w->chooseFile = [&](FileChoice k) {
        return k == FileChoice::OpenBattle ? battle : k == FileChoice::SaveBattle ? copy : QString();
    };
    // Opening a battle file enters the builder: EDIT mode, builder bar shown, game bar, pass-turn
    // button and "Save Game" off.
    ASSERT_TRUE(w->OpenBattle());
    EXPECT_EQ(b().opMode, "EDIT");
    EXPECT_FALSE(b().cells.empty());
    EXPECT_TRUE(w->builderBar()->isVisible());
    EXPECT_FALSE(w->gameBar()->isVisible());
    EXPECT_FALSE(Button("SB_ENDTURN")->isVisible());
    EXPECT_FALSE(w->menus().saveGame->isEnabled());
    EXPECT_TRUE(w->menus().saveBattleAs->isEnabled());
    // Hovering in the builder lists the layers of the cell.
    QTest::mouseMove(w->mapView(), CellPoint(0));
    EXPECT_TRUE(w->commandPanel()->TerrainLine().startsWith("Loc: 0000"));
    // Row and column always take two digits each, 9 included.
    ASSERT_GE(b().mapRows, 10);
    QTest::mouseMove(w->mapView(), CellPoint(9 * b().mapCols + 9));
    EXPECT_TRUE(w->commandPanel()->TerrainLine().startsWith("Loc: 0909 ")) << w->commandPanel()->TerrainLine().toStdString();
    EXPECT_TRUE(w->commandPanel()->TerrainLine().contains(" (" + QString::number(b().cells[0].terrain[0]) + ")"));
    w->menus().saveBattleAs->trigger();
    ASSERT_TRUE(QFileInfo::exists(copy));
    EXPECT_EQ(b().battlePath, copy.toStdString());
    EXPECT_EQ(w->commandPanel()->InfoLine(), "Battle Saved");

    // Leaving the battle once it has changed asks to save it; "Cancel" keeps it open.
    b().battleName += " (mine)";
    w->host().answerQuestion = [this](const std::string& q) {
        questions.push_back(q);
        return 2;
    };
    EXPECT_FALSE(w->OpenBattle());
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Save changes to this battle?");
    EXPECT_FALSE(b().cells.empty());

    // A battle that cannot be read leaves the open one as it was.
    const QString junk = folder->dir.filePath("saved games/junk.btl");
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a battle at all");
    f.close();
    // "No" skips the save question, and `noteMessage` collects the read error; cell count, path
    // and mode must stay as before.
    w->host().answerQuestion = [](const std::string&) { return 7; };
    std::vector<std::string> messages;
    w->host().noteMessage = [&](const std::string& m) { messages.push_back(m); };
    w->chooseFile = [&](FileChoice) { return junk; };
    const int cells = b().cells.size();
    EXPECT_FALSE(w->OpenBattle());
    EXPECT_EQ(b().cells.size(), cells);
    EXPECT_EQ(b().battlePath, copy.toStdString());
    EXPECT_EQ(b().opMode, "EDIT");
    EXPECT_FALSE(messages.empty());
}

} // namespace
} // namespace cb::test
