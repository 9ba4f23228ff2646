#pragma once
// The Battle Builder's one undo history.
//
// Every edit a Builder window makes to the battle goes through `apply`:
//
//     history.apply("Place Terrain", kSnapCells, [&] { PlacePrimaryTerrain(b, cell); });
//
// `apply` snapshots the named parts (editor/battle_snapshot.h), runs the
// edit, snapshots them again and pushes one step holding only what changed;
// an edit that changed nothing pushes no step. Name every part the edit may
// touch (a unit move: kSnapCells | kSnapUnits); a part left out is not
// restored by undo. Edits that come in a stream -- typing in a name field,
// clicking a stepper -- pass a merge id (any number of the window's own, the
// same for the whole stream) so that they join the step on top while no other
// step came between; `endMerge()` closes the stream (call it when the field
// loses focus or the window closes).
//
// Undo and redo write the snapshot back and emit `restored(parts)`. The
// Builder's controller (builder_controller.h) redraws the map on it; a
// window that shows battle data (a list of units, a settings field)
// connects to `restored` as well and refills itself when its parts are among
// those restored. Nothing else may change the battle under an undo step:
// opening, creating or closing a battle and beginning a game call `clear()`.
//
// Windows reach the history through the main window:
//     MainWindow::builder()->history()   (BuilderController, owned by the main window)

#include "editor/battle_snapshot.h"

#include <QObject>
#include <QString>

#include <cstddef>
#include <functional>

class QAction;
class QUndoStack;

namespace cb {

class EditHistory : public QObject {
    Q_OBJECT
public:
    // Steps kept; older ones are dropped. With only changed cell fields
    // stored, a step costs at most ~170 KB on a 100 x 100 map.
    static constexpr int kUndoLimit = 100;
    // ...and the memory they may hold together; the oldest go first.
    static constexpr std::size_t kUndoBytes = std::size_t{64} << 20;

    explicit EditHistory(BattleState& b, QObject* parent = nullptr);
    ~EditHistory() override;

    // Runs `edit` as one step captioned `caption` ("Undo <caption>" in the
    // menu). True when the edit changed something and a step was pushed or
    // merged. An edit that throws is rolled back before the error goes on.
    // An apply inside another's edit runs as part of the outer step (name its
    // parts in the outer one too).
    // `mergeTarget` names what a merging edit changes (a unit, a map text):
    // a step merges only with the one before it on the same target.
    bool apply(const QString& caption, unsigned parts, const std::function<void()>& edit, int mergeId = -1,
               int mergeTarget = -1);
    // Ends the current stream of merging edits: the next one starts a new step.
    void endMerge();
    void clear();

    bool canUndo() const;
    bool canRedo() const;
    QString undoText() const;
    QString redoText() const;
    int count() const;
    // The memory the steps that can still be undone hold, in bytes.
    std::size_t heldBytes() const;
    void setMemoryLimit(std::size_t bytes) { memoryLimit_ = bytes; }
    void undo();
    void redo();

    QUndoStack* stack() const { return stack_; }
    // "Undo"/"Redo" menu items with their shortcuts, captioned with the step.
    QAction* undoAction() const { return undoAction_; }
    QAction* redoAction() const { return redoAction_; }
    // Undo and redo run only while this says yes (no rules step, "EDIT" mode),
    // and never while an edit runs or a modal dialog is open.
    std::function<bool()> allowed;

signals:
    // The battle's `parts` were written back by undo or redo.
    void restored(unsigned parts);
    // The history was emptied: another battle was opened, made or closed, or a game began.
    void cleared();

private:
    friend class EditStep;
    void Restored(unsigned parts);
    bool Idle() const;
    void UpdateActions();
    // Lets go of the oldest steps beyond the memory limit; they can no longer be undone.
    void DropOldSteps();
    int Floor() const; // steps at the bottom that were let go

    BattleState& b_;
    QUndoStack* stack_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    int mergeSerial_ = 0;
    int applying_ = 0; // edits running now
    std::size_t memoryLimit_ = kUndoBytes;
};

} // namespace cb
