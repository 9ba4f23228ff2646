#include "ui/builder/edit_history.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QUndoCommand>
#include <QUndoStack>

#include <utility>

namespace cb {

// One Builder edit: the changed parts of the battle before and after it.
class EditStep : public QUndoCommand {
public:
    EditStep(EditHistory& h, const QString& caption, BattleChange change, int mergeId, int serial)
        : QUndoCommand(caption), h_(h), change_(std::move(change)), mergeId_(mergeId), serial_(serial)
    {
    }

    void undo() override
    {
        RestoreSnapshot(h_.b_, change_.before);
        h_.Restored(change_.before.parts);
    }
    void redo() override
    {
        // The edit itself has already run when the step is pushed.
        if (pushed_) {
            RestoreSnapshot(h_.b_, change_.after);
            h_.Restored(change_.after.parts);
        }
        pushed_ = true;
    }
    int id() const override { return mergeId_ < 0 ? -1 : mergeId_; }
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* o = static_cast<const EditStep*>(other);
        if (o->mergeId_ != mergeId_ || o->serial_ != serial_)
            return false;
        MergeChanges(change_, o->change_);
        // Typed and typed back: the step is dropped.
        setObsolete(IsEmptyChange(change_));
        return true;
    }

private:
    EditHistory& h_;
    BattleChange change_;
    int mergeId_;
    int serial_;
    bool pushed_ = false;
};

EditHistory::EditHistory(BattleState& b, QObject* parent) : QObject(parent), b_(b)
{
    stack_ = new QUndoStack(this);
    stack_->setUndoLimit(kUndoLimit);
    undoAction_ = new QAction("Undo", this);
    undoAction_->setObjectName("MM_Undo");
    undoAction_->setShortcut(QKeySequence::Undo);
    redoAction_ = new QAction("Redo", this);
    redoAction_->setObjectName("MM_Redo");
    // Ctrl+Shift+Z, and the desktop's other redo keys (a key listed twice would be ambiguous).
    QList<QKeySequence> redoKeys{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
    for (const QKeySequence& k : QKeySequence::keyBindings(QKeySequence::Redo))
        if (!redoKeys.contains(k))
            redoKeys << k;
    redoAction_->setShortcuts(redoKeys);
    connect(undoAction_, &QAction::triggered, this, &EditHistory::undo);
    connect(redoAction_, &QAction::triggered, this, &EditHistory::redo);
    connect(stack_, &QUndoStack::indexChanged, this, &EditHistory::UpdateActions);
    connect(stack_, &QUndoStack::cleanChanged, this, &EditHistory::UpdateActions);
    UpdateActions();
}

EditHistory::~EditHistory() = default;

bool EditHistory::apply(const QString& caption, unsigned parts, const std::function<void()>& edit,
                        int mergeId)
{
    if (applying_ > 0) {
        // An edit inside another: the outer step holds its changes.
        edit();
        return true;
    }
    BattleChange change;
    change.before = TakeSnapshot(b_, parts);
    {
        // An edit may wait in a dialog; no undo may run under it meanwhile.
        struct Applying {
            int& n;
            explicit Applying(int& depth) : n(depth) { ++n; }
            ~Applying() { --n; }
        } applying(applying_);
        try {
            edit();
        } catch (...) {
            RestoreSnapshot(b_, change.before);
            throw;
        }
    }
    change.after = TakeSnapshot(b_, parts);
    if (!ReduceToChanges(change))
        return false;
    if (mergeId < 0)
        ++mergeSerial_;
    stack_->push(new EditStep(*this, caption, std::move(change), mergeId, mergeSerial_));
    UpdateActions();
    return true;
}

void EditHistory::endMerge() { ++mergeSerial_; }

void EditHistory::clear()
{
    ++mergeSerial_;
    stack_->clear();
    UpdateActions();
}

bool EditHistory::canUndo() const { return stack_->canUndo(); }
bool EditHistory::canRedo() const { return stack_->canRedo(); }
QString EditHistory::undoText() const { return stack_->undoText(); }
QString EditHistory::redoText() const { return stack_->redoText(); }
int EditHistory::count() const { return stack_->count(); }

bool EditHistory::Idle() const
{
    return applying_ == 0 && QApplication::activeModalWidget() == nullptr && (!allowed || allowed());
}

void EditHistory::undo()
{
    if (!stack_->canUndo() || !Idle())
        return;
    ++mergeSerial_;
    stack_->undo();
}

void EditHistory::redo()
{
    if (!stack_->canRedo() || !Idle())
        return;
    ++mergeSerial_;
    stack_->redo();
}

void EditHistory::Restored(unsigned parts) { emit restored(parts); }

void EditHistory::UpdateActions()
{
    undoAction_->setEnabled(stack_->canUndo());
    redoAction_->setEnabled(stack_->canRedo());
    undoAction_->setText(stack_->canUndo() ? "Undo " + stack_->undoText() : QString("Undo"));
    redoAction_->setText(stack_->canRedo() ? "Redo " + stack_->redoText() : QString("Redo"));
}

} // namespace cb
