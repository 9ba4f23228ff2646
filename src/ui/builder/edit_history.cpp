/*
 * Keeps the Builder's undo stack of EditStep commands, each holding before and after snapshots of
 * only the battle parts that an edit changed. apply() snapshots the battle, runs the edit with
 * applying_ raised, snapshots again and pushes a step. Undo and redo write a snapshot back into
 * the battle and report the restored parts through the restored signal. Merging edits join the
 * step on top only while mergeSerial_ is unchanged; undo, redo, clear, endMerge and every
 * non-merging apply bump it. After each push, DropOldSteps empties the oldest steps past the
 * memory limit, and Floor counts those emptied steps so that undo stops above them.
 */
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
    // `serial` is the history's mergeSerial_ when the step was pushed; two steps merge only when
    // the serial, the merge id and the target all match.
    EditStep(EditHistory& h, const QString& caption, BattleChange change, int mergeId, int target, int serial)
        : QUndoCommand(caption), h_(h), change_(std::move(change)), mergeId_(mergeId), target_(target),
          serial_(serial)
    {
    }

    void undo() override
    {
        // The before snapshot holds only the changed parts, and restored names just those parts so
        // that windows refill only what undo touched.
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
        // The flag makes the first redo, which QUndoStack::push makes at once, do nothing; later
        // redos, after an undo, write the after snapshot back.
        pushed_ = true;
    }
    // A step without a merge id reports -1, which QUndoStack never merges.
    int id() const override { return mergeId_ < 0 ? -1 : mergeId_; }
    bool mergeWith(const QUndoCommand* other) override
    {
        // The cast holds because QUndoStack offers only a command with the same id, and every
        // command on this stack is an EditStep.
        const auto* o = static_cast<const EditStep*>(other);
        if (dropped_ || o->mergeId_ != mergeId_ || o->target_ != target_ || o->serial_ != serial_)
            return false;
        // The newer step's change is folded into this one; returning true lets QUndoStack delete
        // the newer step.
        MergeChanges(change_, o->change_);
        // Typed and typed back: the step is dropped.
        setObsolete(IsEmptyChange(change_));
        return true;
    }

    // A dropped step counts as zero bytes, so heldBytes and DropOldSteps pass over it.
    std::size_t bytes() const { return dropped_ ? 0 : ChangeBytes(change_); }
    bool dropped() const { return dropped_; }
    // Lets go of the snapshots; the step is then the floor undo stops at.
    void Drop()
    {
        change_ = BattleChange{};
        dropped_ = true;
    }

private:
    EditHistory& h_;
    BattleChange change_;
    bool dropped_ = false;
    int mergeId_;
    int target_;
    int serial_;
    bool pushed_ = false;
};

EditHistory::EditHistory(BattleState& b, QObject* parent) : QObject(parent), b_(b)
{
    stack_ = new QUndoStack(this);
    // QUndoStack itself deletes the oldest commands beyond kUndoLimit, apart from the memory limit
    // kept by DropOldSteps.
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
    // A change of index or of the clean state both refresh the menu captions and enabled states.
    connect(stack_, &QUndoStack::indexChanged, this, &EditHistory::UpdateActions);
    connect(stack_, &QUndoStack::cleanChanged, this, &EditHistory::UpdateActions);
    UpdateActions();
}

EditHistory::~EditHistory() = default;

bool EditHistory::apply(const QString& caption, unsigned parts, const std::function<void()>& edit,
                        int mergeId, int mergeTarget)
{
    // A nested apply takes no snapshot and pushes nothing; an exception from its edit reaches the
    // outer apply, which rolls back.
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
            // The rollback writes back only the named parts, and no step is pushed.
            RestoreSnapshot(b_, change.before);
            throw;
        }
    }
    change.after = TakeSnapshot(b_, parts);
    // When nothing differs no step is pushed, and the merge serial is left as it was.
    if (!ReduceToChanges(change))
        return false;
    // Bumping the serial for a non-merging step means that typing into a field after a terrain
    // click starts a new step instead of joining the typing before the click.
    if (mergeId < 0)
        ++mergeSerial_;
    // push may merge this step into the top one through mergeWith; a merge that cancels out marks
    // the top step obsolete and the stack removes it.
    stack_->push(new EditStep(*this, caption, std::move(change), mergeId, mergeTarget, mergeSerial_));
    DropOldSteps();
    UpdateActions();
    return true;
}

void EditHistory::endMerge() { ++mergeSerial_; }

void EditHistory::clear()
{
    // The serial is bumped as well, so the first merging edit after clearing starts a fresh step.
    ++mergeSerial_;
    stack_->clear();
    UpdateActions();
    emit cleared();
}

void EditHistory::DropOldSteps()
{
    std::size_t held = 0;
    // Walks down from the newest undoable step and stops at the first dropped one. With a 64 MB
    // limit and 30 MB steps, the newest is kept, the next makes 60 MB and is kept, and the third
    // reaches 90 MB and is dropped; every older step is dropped too, since the total only grows.
    for (int i = stack_->index() - 1; i >= 0; --i) {
        auto* step = static_cast<EditStep*>(const_cast<QUndoCommand*>(stack_->command(i)));
        if (step->dropped())
            break;
        held += step->bytes();
        // The newest step is always kept, however large.
        if (held > memoryLimit_ && i < stack_->index() - 1)
            step->Drop();
    }
}

int EditHistory::Floor() const
{
    int floor = 0;
    // Counts dropped steps from the bottom of the stack up to the first kept one.
    while (floor < stack_->count() && static_cast<const EditStep*>(stack_->command(floor))->dropped())
        ++floor;
    return floor;
}

std::size_t EditHistory::heldBytes() const
{
    std::size_t held = 0;
    for (int i = 0; i < stack_->count(); ++i)
        held += static_cast<const EditStep*>(stack_->command(i))->bytes();
    return held;
}

// Undo stops at the floor, because a dropped step holds no snapshot to restore.
bool EditHistory::canUndo() const { return stack_->index() > Floor(); }
bool EditHistory::canRedo() const { return stack_->canRedo(); }
QString EditHistory::undoText() const { return stack_->undoText(); }
QString EditHistory::redoText() const { return stack_->redoText(); }
// The count leaves out the dropped steps at the bottom.
int EditHistory::count() const { return stack_->count() - Floor(); }

bool EditHistory::Idle() const
{
    // An empty `allowed` counts as yes.
    return applying_ == 0 && QApplication::activeModalWidget() == nullptr && (!allowed || allowed());
}

void EditHistory::undo()
{
    if (!canUndo() || !Idle())
        return;
    // The bump keeps the next merging edit from joining the step now on top after the undo.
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
    undoAction_->setEnabled(canUndo());
    redoAction_->setEnabled(stack_->canRedo());
    // Captions follow the step on top, for example "Undo Place Terrain"; with nothing to undo they
    // read plain "Undo".
    undoAction_->setText(canUndo() ? "Undo " + stack_->undoText() : QString("Undo"));
    redoAction_->setText(stack_->canRedo() ? "Redo " + stack_->redoText() : QString("Redo"));
}

} // namespace cb
