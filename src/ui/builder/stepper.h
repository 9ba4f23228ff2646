#pragma once
// An up-down stepper: two arrow buttons that step a value within a range.
// The value is shown by a label of the owner's, not by the stepper. Each
// step is offered to `allowChange` first (new value, true for a step down),
// which may refuse it; an accepted step emits `stepped`.

#include <QWidget>

#include <functional>

class QToolButton;

namespace cb {

class Stepper : public QWidget {
    Q_OBJECT
public:
    // `name` is the control's accessible name (its caption); the buttons are
    // named "<name> down" and "<name> up" (or left/right when horizontal).
    Stepper(const QString& objectName, const QString& name, int min, int max, int step, Qt::Orientation o,
            QWidget* parent = nullptr);

    int value() const { return value_; }
    // Sets the position without asking or signalling.
    void setValue(int v);
    int minimum() const { return min_; }
    int maximum() const { return max_; }
    QToolButton* downButton() const { return down_; }
    QToolButton* upButton() const { return up_; }
    void stepDown() { Step(-1); }
    void stepUp() { Step(1); }

    std::function<bool(int newValue, bool down)> allowChange;

signals:
    // The value changed by a click: `up` true for the up (right) button.
    void stepped(int value, bool up);

protected:
    void changeEvent(QEvent* e) override;

private:
    void Step(int dir);
    void UpdateButtons();

    QToolButton* down_ = nullptr;
    QToolButton* up_ = nullptr;
    int min_, max_, step_, value_;
};

} // namespace cb
