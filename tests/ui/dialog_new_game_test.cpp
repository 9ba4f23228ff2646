// "Begin New Game": the battle list of the scenarios folder, the preview, the
// computer's side, and starting the chosen battle.

#include "dialog_fixtures.h"

#include "game/symbol_files.h"
#include "ai/ai_skill.h"
#include "ui/dialogs/new_game_dialog.h"
#include "ui/dialogs/start_game.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

namespace cb::test {
namespace {

struct NewGameTest : testing::Test {
    TempProgramFolder folder;
    RecordingHost host;
    SeededDice dice{7};
    BattleState b = MakeTestBattle();

    void SetUp() override
    {
        b.host = &host;
        b.dice = &dice;
        b.baseDir = folder.base();
        b.opMode = "EDIT";
        b.gameStatus = GameStatus::NoBattle;
        b.battlePath = "/somewhere/open.btl";
        b.units.clear();
        folder.mkdir("scenarios");
        folder.mkdir("icons");
        folder.mkdir("symbol sets");
        WriteTec(b); // the terrain effects the battle reader loads first
        folder.picture("icons/1776.bmp", Qt::red);
        folder.picture("icons/brandywine.bmp", Qt::blue);
        WriteTestBattle(folder.file("scenarios/b_brandywine.btl"), "Brandywine", "Patriots", "Hessians",
                        "September 1777.", "brandywine");
        WriteTestBattle(folder.file("scenarios/a_trenton.btl"), "Trenton", "", "", "Christmas night.",
                        "nowhere.bmp");
        std::ofstream(folder.file("scenarios/notes.txt")) << "not a battle";
    }
    void AddBrokenBattle()
    {
        std::ofstream(folder.file("scenarios/c_broken.BTL"), std::ios::binary) << '\0' << 'e' << '\0' << '\1' << "Bro";
    }

    template <class T> T* Find(TNewGame& d, const char* name) { return d.findChild<T*>(name); }
    QListWidget* List(TNewGame& d) { return Find<QListWidget>(d, "lbBattles"); }
    QString History(TNewGame& d) { return Find<QPlainTextEdit>(d, "memHistory")->toPlainText(); }
    // A click on a radio button's circle.
    void ClickRadio(TNewGame& d, const char* name)
    {
        QRadioButton* rb = Find<QRadioButton>(d, name);
        QTest::mouseClick(rb, Qt::LeftButton, {}, QPoint(6, rb->height() / 2));
    }
    QColor IconColor(TNewGame& d) { return Find<QLabel>(d, "imgBattle")->pixmap().toImage().pixelColor(60, 60); }
    // Opens the dialog, lets `act` work in it, and returns how it closed.
    int Run(TNewGame& d, const std::function<void()>& act)
    {
        WhileModal(act);
        return d.exec();
    }
};

TEST_F(NewGameTest, ListsTheBattlesAndPreviewsTheSelectedOne)
{
    AddBrokenBattle();
    TNewGame d(b);
    QStringList names, sides1, histories;
    QList<QColor> icons;
    QString tip;
    int listed = 0;
    Run(d, [&] {
        listed = List(d)->count();
        tip = List(d)->item(listed - 1)->toolTip();
        for (int row = 0; row < listed; ++row) {
            names << List(d)->item(row)->text();
            List(d)->setCurrentRow(row);
            sides1 << Find<QRadioButton>(d, "rbSide1")->text() + "/" + Find<QRadioButton>(d, "rbSide2")->text();
            histories << History(d);
            icons << IconColor(d);
        }
        d.reject();
    });
    ASSERT_EQ(listed, 3); // the text file is not a battle
    // The broken battle is listed by its file name, greyed, saying what is
    // wrong; it is not previewed and the previous preview stays.
    EXPECT_EQ(names, QStringList({"Trenton", "Brandywine", "c_broken.BTL (unreadable)"}));
    EXPECT_EQ(tip, "c_broken.BTL: it is not a battle file, or it is damaged.");
    EXPECT_EQ(sides1, QStringList({"Continental Army/British Army", "Patriots/Hessians", "Patriots/Hessians"}));
    EXPECT_EQ(histories, QStringList({"Christmas night.", "September 1777.", "September 1777."}));
    EXPECT_EQ(icons, QList<QColor>({Qt::red, Qt::blue, Qt::blue})); // a missing icon shows 1776.bmp
    EXPECT_TRUE(host.messages.empty());
    // Nothing of the open battle changed.
    EXPECT_EQ(b.battlePath, "/somewhere/open.btl");
    EXPECT_EQ(b.history[0], "");
}

TEST_F(NewGameTest, BeginStoresTheChoiceAndCancelKeepsItOutOfTheGame)
{
    struct Case {
        const char* radio;
        int computerSide;
    };
    const Case cases[] = {{"rbSide1", 1}, {"rbSide2", 2}, {"rbNeither", 3}, {"rbBoth", 4}};
    const int open = b.computerSide;
    TNewGame d(b);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // A fresh dialog checks "Neither"; later ones show the last choice.
        const char* shownFirst = i == 0 ? "rbNeither" : cases[i - 1].radio;
        bool shown = false;
        const int r = Run(d, [&] {
            shown = Find<QRadioButton>(d, shownFirst)->isChecked();
            List(d)->setCurrentRow(1);
            ClickRadio(d, c.radio);
            Find<QPushButton>(d, "btnBegin")->click();
        });
        SCOPED_TRACE(c.radio);
        EXPECT_EQ(r, QDialog::Accepted);
        EXPECT_TRUE(shown);
        // Nothing of the open battle changes before the chosen one is read.
        EXPECT_EQ(d.Choice().computerSide, c.computerSide);
        EXPECT_EQ(b.computerSide, open);
        EXPECT_EQ(d.ChosenBattlePath(), folder.file("scenarios/b_brandywine.btl"));
        EXPECT_EQ(d.Choice().battlePath, d.ChosenBattlePath());
        EXPECT_EQ(host.sounds.back(), 30);
    }

    // Cancel: the choice is remembered for the next opening but the game keeps its own.
    bool side2Shown = false;
    Run(d, [&] {
        ClickRadio(d, "rbSide2");
        Find<QPushButton>(d, "btnCancel")->click();
    });
    EXPECT_EQ(b.computerSide, open);
    Run(d, [&] {
        side2Shown = Find<QRadioButton>(d, "rbSide2")->isChecked();
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_TRUE(side2Shown);
    EXPECT_EQ(b.computerSide, open);

    // With a game under way the dialog shows that game's computer side.
    b.gameStatus = GameStatus::InProgress;
    b.computerSide = 1;
    bool side1Shown = false;
    Run(d, [&] {
        side1Shown = Find<QRadioButton>(d, "rbSide1")->isChecked();
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_TRUE(side1Shown);
}

TEST_F(NewGameTest, StartsTheChosenBattleWithTheComputerOnOneSide)
{
    TNewGame d(b);
    const int r = Run(d, [&] {
        List(d)->setCurrentRow(1);
        ClickRadio(d, "rbSide1");
        QTest::keyClick(List(d), Qt::Key_Return);
    });
    ASSERT_EQ(r, QDialog::Accepted);

    int modeSwitches = 0;
    ASSERT_TRUE(StartChosenGame(b, d.Choice(), [&] {
        ++modeSwitches;
        EXPECT_EQ(b.units.size(), 4); // read and set up before the window switches
    }));
    EXPECT_EQ(modeSwitches, 1);
    EXPECT_EQ(b.battleName, "Brandywine");
    EXPECT_EQ(b.battlePath, folder.file("scenarios/b_brandywine.btl"));
    EXPECT_EQ(b.opMode, "GAME");
    EXPECT_EQ(b.computerSide, 1);
    EXPECT_EQ(b.selBattleFile, "b_brandywine.btl");
    EXPECT_EQ(b.gameOptions[1], 1);
    EXPECT_EQ(b.turn, 1);
    // The computer played side 1's first segment and counted down; side 2 is to move.
    EXPECT_EQ(host.countdowns, 1);
    EXPECT_EQ(b.activeSide, 2);
    EXPECT_EQ(b.gameStatus, GameStatus::InProgress);
}

// "Skill" and "AI Style" beside "Computer Is": Normal and the battle's own
// style at first, greyed while nobody is the computer, the last choice shown
// again, and both given to the computer's side of the game begun.
TEST_F(NewGameTest, SkillAndStyleGoToTheComputersSideAndAreRemembered)
{
    TNewGame d(b);
    QString skillShown, styleShown;
    bool enabledForNeither = true, enabledForSide = false;
    QStringList styles;
    Run(d, [&] {
        auto* skill = Find<QComboBox>(d, "cbSkill");
        auto* style = Find<QComboBox>(d, "cbAiStyle");
        skillShown = skill->currentText();
        styleShown = style->currentText();
        for (int i = 0; i < style->count(); ++i)
            styles << style->itemText(i);
        enabledForNeither = skill->isEnabled() || style->isEnabled();
        List(d)->setCurrentRow(1);
        ClickRadio(d, "rbSide2");
        enabledForSide = skill->isEnabled() && style->isEnabled();
        EXPECT_EQ(skill->accessibleName(), "Skill");
        EXPECT_EQ(style->accessibleName(), "AI Style");
        skill->setCurrentIndex(skill->findText("Hard"));
        style->setCurrentIndex(style->findText("Aggressive"));
        Find<QPushButton>(d, "btnBegin")->click();
    });
    EXPECT_EQ(skillShown, "Normal");
    EXPECT_EQ(styleShown, "As the battle sets");
    EXPECT_EQ(styles, QStringList({"As the battle sets", "Balanced", "Aggressive", "Cautious", "Chaotic"}));
    EXPECT_FALSE(enabledForNeither);
    EXPECT_TRUE(enabledForSide);
    EXPECT_EQ(d.Choice().skill, Skill::Hard);
    EXPECT_EQ(d.Choice().aiStyle, 2);

    ASSERT_TRUE(StartChosenGame(b, d.Choice(), {}));
    EXPECT_EQ(SideSkill(b, 2), Skill::Hard);
    EXPECT_EQ(SideSkill(b, 1), Skill::Normal);
    EXPECT_EQ(b.newGameAiStyle, 2);
    EXPECT_EQ(b.aiStyle[2], 1); // Aggressive
    EXPECT_EQ(ComputerDescription(b), "Computer: Hessians, Hard, Aggressive");

    // The next opening shows the last choice.
    Run(d, [&] {
        skillShown = Find<QComboBox>(d, "cbSkill")->currentText();
        styleShown = Find<QComboBox>(d, "cbAiStyle")->currentText();
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(skillShown, "Hard");
    EXPECT_EQ(styleShown, "Aggressive");
}

TEST_F(NewGameTest, ABattleThatCannotBeReadChangesNothing)
{
    AddBrokenBattle();
    TNewGame d(b);
    bool stayedOpen = false;
    Run(d, [&] {
        List(d)->setCurrentRow(2);
        d.accept(); // nothing to begin
        stayedOpen = d.isVisible();
        d.reject();
    });
    EXPECT_TRUE(stayedOpen);
    // A battle spoilt after it was listed.
    host.messages.clear();
    const BattleState before = b;
    NewGameChoice choice;
    choice.battlePath = folder.file("scenarios/c_broken.BTL");
    choice.computerSide = 4;
    EXPECT_FALSE(StartChosenGame(b, choice, [] { ADD_FAILURE() << "no game mode"; }));
    EXPECT_EQ(b.computerSide, before.computerSide); // the choices wait for a battle that reads
    EXPECT_EQ(b.weather, before.weather);
    EXPECT_EQ(host.messages, std::vector<std::string>{"Corvane Battles: Could not open battle file "
                                                      "\"c_broken.BTL\": it is not a battle file, or it is damaged."});
    EXPECT_EQ(b.battlePath, before.battlePath);
    EXPECT_EQ(b.opMode, "EDIT");
    EXPECT_EQ(b.units.size(), before.units.size());
    EXPECT_EQ(b.cells.size(), before.cells.size());
}

TEST_F(NewGameTest, AnEmptyScenariosFolderLeavesNothingToBegin)
{
    for (const char* f : {"scenarios/a_trenton.btl", "scenarios/b_brandywine.btl"})
        std::remove(folder.file(f).c_str());
    TNewGame d(b);
    bool stillOpen = false, beginEnabled = true, noteShown = false;
    Run(d, [&] {
        beginEnabled = Find<QPushButton>(d, "btnBegin")->isEnabled();
        noteShown = Find<QLabel>(d, "lblNoBattles")->isVisible();
        d.accept(); // Enter with nothing listed
        stillOpen = d.isVisible();
        d.reject();
    });
    EXPECT_FALSE(beginEnabled);
    EXPECT_TRUE(noteShown);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(d.ChosenBattlePath().empty());
    EXPECT_TRUE(host.sounds.empty());
}

} // namespace
} // namespace cb::test

namespace cb::test {
namespace {

// The preview reads only the head of a battle file: a file cut anywhere before
// the end of its history is refused, one cut later previews in full, and
// garbage of any size is read safely.
TEST(DialogBattlePreview, RefusesAFileCutShortAndReadsGarbageSafely)
{
    TempProgramFolder folder;
    const std::string full = folder.file("full.btl");
    WriteTestBattle(full, "Monmouth", "Patriots", "Crown", "June 1778.", "monmouth.bmp");
    std::string bytes;
    {
        std::ifstream in(full, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto whole = ReadBattlePreview(full);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->battleName, "Monmouth");
    EXPECT_EQ(whole->battleIcon, "monmouth.bmp");
    EXPECT_EQ(whole->sideName[2], "Crown");
    EXPECT_EQ(whole->history.size(), 100u);
    EXPECT_EQ(whole->history[0], "June 1778.");

    const std::vector<unsigned char> data(bytes.begin(), bytes.end());
    std::size_t firstGood = 0;
    for (std::size_t len = 0; len <= data.size(); ++len) {
        const auto p = DecodeBattlePreview({data.begin(), data.begin() + static_cast<std::ptrdiff_t>(len)});
        if (p && firstGood == 0)
            firstGood = len;
        EXPECT_EQ(p.has_value(), firstGood != 0 && len >= firstGood) << len;
        if (p) {
            EXPECT_EQ(p->history, whole->history) << len;
        }
    }
    EXPECT_GT(firstGood, 0u);

    const std::string cut = folder.file("cut.btl");
    std::mt19937 gen(5);
    for (std::size_t size : {1u, 3u, 50u, 4000u, 25000u}) {
        std::string junk(size, '\0');
        for (char& c : junk)
            c = static_cast<char>(gen() % 7 == 0 ? 0 : 'A' + gen() % 26);
        std::ofstream(cut, std::ios::binary | std::ios::trunc) << junk;
        const auto p = ReadBattlePreview(cut); // refused or read, never more than the head
        if (p) {
            EXPECT_LE(p->battleName.size(), 10000u);
            for (const auto& line : p->history)
                EXPECT_LE(line.size(), 99u);
        }
        EXPECT_TRUE(ReadBattleName(cut));
    }
    EXPECT_FALSE(ReadBattlePreview(folder.file("none.btl")));
    EXPECT_FALSE(ReadBattleName(folder.base())); // a folder is not a battle
}

} // namespace
} // namespace cb::test
