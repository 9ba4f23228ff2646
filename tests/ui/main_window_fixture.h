#pragma once
// The main window against a copy of the real program folder: the fixture
// shared by the window's play tests.

#include "game/battle_state.h"
#include "game/dice.h"
#include "map/movement.h"
#include "rules/selection.h"
#include "rules/victory.h"
#include "ui/command_panel.h"
#include "ui/dialogs/new_game_dialog.h"
#include "ui/main_window.h"
#include "ui/map_view.h"
#include "ui/sound_player.h"
#include "ui/top_bars.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace cb::test {

inline const QString kGameDir = QStringLiteral(CB_GAME_DIR);

inline bool HaveContent()
{
    return QFileInfo::exists(kGameDir + "/symbol sets/cvnTer.hts") &&
           !QDir(kGameDir + "/scenarios").entryList({"*.btl"}, QDir::Files).isEmpty();
}

// A program folder of its own: the game's pictures, sets and battles linked
// in, with empty "saved games" and "sys defs" so the tests leave no trace.
struct ProgramFolder {
    QTemporaryDir dir;
    ProgramFolder()
    {
        QDir src(kGameDir);
        for (const QFileInfo& fi : src.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot)) {
            const QString dst = dir.filePath(fi.fileName());
            if (fi.fileName() == "saved games" || fi.fileName() == "sys defs")
                QDir().mkpath(dst);
            else
                QFile::link(fi.absoluteFilePath(), dst);
        }
        QDir().mkpath(dir.filePath("saved games"));
        QDir().mkpath(dir.filePath("sys defs"));
    }
    QString base() const { return dir.path() + "/"; }
};

// The command panel's button that shows this caption, hint and accessible name.
inline QToolButton* Captioned(MainWindow& w, const QString& caption)
{
    for (QToolButton* b : w.commandPanel()->findChildren<QToolButton*>())
        if (b->accessibleName() == caption && b->text() == caption && b->toolTip() == caption)
            return b;
    return nullptr;
}

struct MainWindowTest : testing::Test {
    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<MainWindow> w;
    SeededDice dice{20240};
    std::vector<std::string> questions;

    void SetUp() override
    {
        if (!HaveContent())
            GTEST_SKIP() << "no program folder in " << kGameDir.toStdString();
        folder = std::make_unique<ProgramFolder>();
        w = std::make_unique<MainWindow>(folder->base(), WindowOptions{false});
        w->host().instantPauses = true;
        w->host().skipModalWindows = true;
        w->host().answerQuestion = [this](const std::string& q) {
            questions.push_back(q);
            return 7; // "No"
        };
        w->resize(1280, 860);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        // The rest of start-up follows the first paint.
        ASSERT_TRUE(QTest::qWaitFor([this] { return w->StartupFinished(); }));
    }
    void TearDown() override
    {
        if (w) {
            w->battle().ordersEnabled = true;
            w->battle().busyDepth = 0;
            w->close();
        }
    }

    BattleState& b() { return w->battle(); }

    // The middle of a cell in the map view, as the mouse finds it again.
    QPoint CellPoint(int cell)
    {
        // The steps of the composed map scaled as the view shows it.
        const MapDisplayClass& d = b().display;
        const double sx = static_cast<double>(d.cellStepX[2]) * d.viewCellW / d.symCellW[2];
        const double sy = static_cast<double>(d.cellStepY[2]) * d.viewCellW / d.symCellW[2];
        const int row = cell / b().mapCols, col = cell % b().mapCols;
        const QPoint p(static_cast<int>(d.mapOffsetX + (col + (row % 2 ? 0.5 : 0.0) + 0.5) * sx),
                       static_cast<int>(d.mapOffsetY + (row + 0.5) * sy));
        EXPECT_EQ(PixelToCell(b(), p.x(), p.y()), cell);
        return p;
    }
    void Click(int cell, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(w->mapView(), button, {}, CellPoint(cell));
    }
    QToolButton* Button(const char* name) { return w->findChild<QToolButton*>(name); }

    // "Start New Game" through the dialog: the battle of that file name (the
    // first listed when empty), the computer on the side of that radio button.
    void BeginNewGame(const QString& file = {}, const char* computer = "rbSide2")
    {
        QTimer::singleShot(0, [this, file, computer] {
            TNewGame* d = w->newGameDialog();
            if (!file.isEmpty()) {
                const auto& files = d->BattleFiles();
                for (std::size_t i = 0; i < files.size(); ++i)
                    if (QFileInfo(QString::fromStdString(files[i])).fileName() == file)
                        d->findChild<QListWidget*>("lbBattles")->setCurrentRow(static_cast<int>(i));
            }
            QRadioButton* rb = d->findChild<QRadioButton*>(computer);
            QTest::mouseClick(rb, Qt::LeftButton, {}, QPoint(6, rb->height() / 2));
            d->findChild<QPushButton*>("btnBegin")->click();
        });
        w->menus().newGame->trigger();
    }

    void Place(int u, int cell)
    {
        BattleState& s = b();
        if (ValidCell(s, s.units[u].hex) && s.cells[s.units[u].hex].unit == u)
            s.cells[s.units[u].hex].unit = -1;
        s.units[u].hex = cell;
        s.cells[cell].unit = u;
    }
};

} // namespace cb::test
