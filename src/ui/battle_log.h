#pragma once
// Where the player reads what the rules report: the action log beside the
// map (the lines of the segment under way; the player may float it and it
// stays where it was put) and "Battle Log", every line of the battle so far.

#include <QDialog>
#include <QDockWidget>
#include <QStringList>

class QPlainTextEdit;

namespace cb {

// Object names: the dock "dockActionLog", its memo "memSegmentLog".
class LogDock : public QDockWidget {
    Q_OBJECT
public:
    explicit LogDock(QWidget* parent = nullptr);
    void AddLine(const QString& text);
    void Clear();
    QStringList Lines() const;

private:
    QPlainTextEdit* memo_ = nullptr;
};

// "Battle Log": the lines in a scrollable, read-only window, newest at the
// bottom. Object names: memo "memBattleLog", button "btnCloseLog".
class TBattleLog : public QDialog {
    Q_OBJECT
public:
    explicit TBattleLog(QWidget* parent = nullptr);
    void ShowLines(const QStringList& lines);
    // A line reported while the window is open.
    void AppendLine(const QString& line);

private:
    QPlainTextEdit* memo_ = nullptr;
};

} // namespace cb
