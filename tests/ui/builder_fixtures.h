#pragma once
// A main window on a program folder of its own, with a battle open in the
// Battle Builder: the starting point of the Builder's window tests.

#include "game/battle_state.h"
#include "game/dice.h"
#include "ui/builder/builder_controller.h"
#include "ui/builder/edit_history.h"
#include "ui/main_window.h"
#include "ui/map_view.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace cb::test {

inline const QString kBuilderGameDir = QStringLiteral(CB_GAME_DIR);

// The game's folders linked in; "scenarios", "saved games", "sys defs" and
// "symbol sets" are copies so that the tests may write there.
struct BuilderFolder {
    QTemporaryDir dir;
    BuilderFolder()
    {
        QDir src(kBuilderGameDir);
        for (const QFileInfo& fi : src.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot)) {
            const QString dst = dir.filePath(fi.fileName());
            const QString n = fi.fileName();
            if (n == "scenarios" || n == "symbol sets" || n == "sys defs" || n == "saved games") {
                QDir().mkpath(dst);
                for (const QFileInfo& f : QDir(fi.absoluteFilePath()).entryInfoList(QDir::Files))
                    QFile::copy(f.absoluteFilePath(), dst + "/" + f.fileName());
            } else {
                QFile::link(fi.absoluteFilePath(), dst);
            }
        }
    }
    QString base() const { return dir.path() + "/"; }
};

struct BuilderWindowTest : testing::Test {
    std::unique_ptr<BuilderFolder> folder;
    std::unique_ptr<MainWindow> w;
    SeededDice dice{1777};
    std::vector<std::string> questions;
    int answer = 1; // what every question is answered ("Yes")

    void SetUp() override
    {
        if (!QFileInfo::exists(kBuilderGameDir + "/symbol sets/cvnTer.hts") ||
            !QFileInfo::exists(kBuilderGameDir + "/scenarios/cowpens.btl"))
            GTEST_SKIP() << "no program folder in " << kBuilderGameDir.toStdString();
        folder = std::make_unique<BuilderFolder>();
        w = std::make_unique<MainWindow>(folder->base(), WindowOptions{false});
        w->battle().dice = &dice;
        w->battle().windowDice = &dice; // the Battle Builder's draws
        w->host().instantPauses = true;
        w->host().skipModalWindows = true;
        w->host().answerQuestion = [this](const std::string& q) {
            questions.push_back(q);
            return answer;
        };
        w->resize(1200, 800);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return w->StartupFinished(); }));
    }
    void TearDown() override
    {
        if (w) {
            w->host().answerQuestion = [](const std::string&) { return 7; };
            w->close();
        }
    }

    BattleState& b() { return w->battle(); }
    BuilderController& builder() { return *w->builder(); }
    EditHistory& history() { return w->builder()->history(); }

    void OpenCowpens() { ASSERT_TRUE(w->LoadBattle(folder->base() + "scenarios/cowpens.btl")); }

    // The middle of a cell in the map view.
    QPoint CellPoint(int cell)
    {
        // The steps of the composed map scaled as the view shows it.
        const MapDisplayClass& d = b().display;
        const double sx = static_cast<double>(d.cellStepX[2]) * d.viewCellW / d.symCellW[2];
        const double sy = static_cast<double>(d.cellStepY[2]) * d.viewCellW / d.symCellW[2];
        const int row = cell / b().mapCols, col = cell % b().mapCols;
        return QPoint(static_cast<int>(d.mapOffsetX + (col + (row % 2 ? 0.5 : 0.0) + 0.5) * sx),
                      static_cast<int>(d.mapOffsetY + (row + 0.5) * sy));
    }
    void Click(int cell, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(w->mapView(), button, {}, CellPoint(cell));
    }
    std::vector<std::array<int, 7>> Terrain()
    {
        std::vector<std::array<int, 7>> t;
        for (const hextype_struct& c : b().cells)
            t.push_back(c.terrain);
        return t;
    }
};

} // namespace cb::test
