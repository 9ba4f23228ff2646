/*
 * Builds the two read-only text views that show the rules' reports. Memo makes each plain-text
 * viewer. LogDock wraps one in a dockable panel that collects lines with AddLine and hands them
 * back with Lines. TBattleLog is a dialog that shows a whole list at once with ShowLines and then
 * takes later lines with AppendLine.
 */
#include "ui/battle_log.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

namespace cb {

namespace {

// A battle of fifty turns writes a few thousand lines; this only bounds a runaway.
constexpr int kMaxLines = 100000;

QPlainTextEdit* Memo(QWidget* parent, const char* name)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(name);
    m->setReadOnly(true);
    // Past kMaxLines blocks the view discards its oldest lines, so memory stays bounded.
    m->setMaximumBlockCount(kMaxLines);
    m->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return m;
}

} // namespace

LogDock::LogDock(QWidget* parent) : QDockWidget(QStringLiteral("Action Log"), parent)
{
    setObjectName("dockActionLog");
    setAccessibleName(windowTitle());
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
    memo_ = Memo(this, "memSegmentLog");
    memo_->setAccessibleName(windowTitle());
    // Reading the log never takes the keyboard from the map and the menus.
    memo_->setFocusPolicy(Qt::NoFocus);
    memo_->setMinimumWidth(200);
    setWidget(memo_);
}

void LogDock::AddLine(const QString& text)
{
    // Empty text is ignored, so no blank lines reach the log.
    if (!text.isEmpty())
        memo_->appendPlainText(text);
}

void LogDock::Clear() { memo_->clear(); }

QStringList LogDock::Lines() const
{
    QStringList out;
    for (QTextBlock blk = memo_->document()->begin(); blk.isValid(); blk = blk.next())
        out << blk.text();
    // An empty document still holds one empty block; that case gives an empty list rather than a
    // single blank line.
    if (out.size() == 1 && out.front().isEmpty())
        out.clear();
    return out;
}

TBattleLog::TBattleLog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Battle Log"));
    setObjectName("TBattleLog");
    memo_ = Memo(this, "memBattleLog");
    memo_->setAccessibleName(QStringLiteral("Battle Log"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    close->setObjectName("btnCloseLog");
    close->setAccessibleName(close->text());
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* col = new QVBoxLayout(this);
    col->addWidget(memo_, 1);
    col->addWidget(buttons);
    resize(520, 560);
}

void TBattleLog::ShowLines(const QStringList& lines)
{
    memo_->setPlainText(lines.join('\n'));
    memo_->verticalScrollBar()->setValue(memo_->verticalScrollBar()->maximum());
}

void TBattleLog::AppendLine(const QString& line)
{
    QScrollBar* bar = memo_->verticalScrollBar();
    // New lines are followed only when the reader was already at the bottom; a reader scrolled up
    // stays where they were.
    const bool atEnd = bar->value() == bar->maximum();
    memo_->appendPlainText(line);
    if (atEnd)
        bar->setValue(bar->maximum());
}

} // namespace cb
