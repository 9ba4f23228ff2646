#pragma once
// Helpers for the dialog tests: a throw-away program folder, battle files
// written by the game's own writer, and a way to act inside a modal dialog.

#include "../core/fixtures.h"
#include "../core/recording_host.h"

#include "game/battle_file.h"
#include "game/battle_state.h"
#include "game/dice.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace cb::test {

// A program folder in a temporary directory; removed with the object.
struct TempProgramFolder {
    QTemporaryDir dir;
    std::string base() const { return dir.path().toStdString() + "/"; }
    std::string file(const std::string& rel) const { return base() + rel; }
    void mkdir(const char* rel) const { QDir(dir.path()).mkpath(QString::fromLatin1(rel)); }
    // A one-colour picture, for icons.
    void picture(const std::string& rel, Qt::GlobalColor color) const
    {
        QImage img(16, 16, QImage::Format_RGB32);
        img.fill(color);
        img.save(QString::fromStdString(file(rel)), "BMP");
    }
};

// A small battle for side names, history and two units a side, written to `path`.
inline void WriteTestBattle(const std::string& path, const std::string& name, const std::string& side1,
                            const std::string& side2, const std::string& history, const std::string& icon)
{
    BattleState b = MakeTestBattle();
    b.battleName = name;
    b.sideName[1] = side1;
    b.sideName[2] = side2;
    b.history[0] = history;
    b.battleIcon = icon;
    b.initiativeSide = 1;
    b.maxTurns = 15;
    AddUnit(b, 1, Infantry, Cell(b, 7, 3));
    AddUnit(b, 1, Infantry, Cell(b, 7, 5));
    AddUnit(b, 2, Infantry, Cell(b, 1, 3));
    AddUnit(b, 2, Infantry, Cell(b, 1, 5));
    b.battlePath = path;
    WriteBattleFile(b);
}

// Runs `act` once the dialog's modal loop runs; a safety timer closes any
// modal window left open after five seconds so a failing test never hangs.
inline void WhileModal(const std::function<void()>& act)
{
    QTimer::singleShot(0, act);
    QTimer::singleShot(5000, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
}

} // namespace cb::test
