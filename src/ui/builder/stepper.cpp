/*
 * Implements a two-button stepper whose value moves by step_ within min_ to max_. Both buttons go
 * through Step, which refuses moves that leave the range or that allowChange rejects, then emits
 * stepped. setValue clamps silently. UpdateButtons keeps each arrow enabled only while its step
 * stays in range and reruns on every value change and enabled change.
 */
#include "ui/builder/stepper.h"

#include <QBoxLayout>
#include <QEvent>
#include <QToolButton>

#include <algorithm>

namespace cb {

Stepper::Stepper(const QString& objectName, const QString& name, int min, int max, int step,
                 Qt::Orientation o, QWidget* parent)
    : QWidget(parent), min_(min), max_(max), step_(step), value_(min)
{
    setObjectName(objectName);
    setAccessibleName(name);
    const bool horizontal = o == Qt::Horizontal;
    QBoxLayout* lay = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this)) : new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(1);
    down_ = new QToolButton(this);
    up_ = new QToolButton(this);
    down_->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
    up_->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
    down_->setObjectName(objectName + "Down");
    up_->setObjectName(objectName + "Up");
    down_->setAccessibleName(name + (horizontal ? " lower" : " down"));
    up_->setAccessibleName(name + (horizontal ? " higher" : " up"));
    down_->setToolTip(horizontal ? "Lower" : "Down");
    up_->setToolTip(horizontal ? "Higher" : "Up");
    // Holding a button repeats its click, and each repeat goes through Step.
    down_->setAutoRepeat(true);
    up_->setAutoRepeat(true);
    if (horizontal) {
        lay->addWidget(down_);
        lay->addWidget(up_);
    } else {
        // A vertical stepper puts up above down, each 12 pixels high.
        lay->addWidget(up_);
        lay->addWidget(down_);
        up_->setFixedHeight(12);
        down_->setFixedHeight(12);
    }
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
    connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
    UpdateButtons();
}

void Stepper::setValue(int v)
{
    // With a range of 0 to 10, setValue(15) gives 10, with no allowChange and no stepped.
    value_ = std::clamp(v, min_, max_);
    UpdateButtons();
}

void Stepper::Step(int dir)
{
    if (!isEnabled())
        return;
    // A step that would overshoot is dropped whole: with 0 to 10, step 3 and value 9, up would
    // give 12, so the value stays 9 and never reaches 10.
    const int next = value_ + dir * step_;
    // A click counts only when the position changes.
    if (next < min_ || next > max_)
        return;
    if (allowChange && !allowChange(next, dir < 0))
        return;
    value_ = next;
    UpdateButtons();
    emit stepped(value_, dir > 0);
}

void Stepper::UpdateButtons()
{
    down_->setEnabled(isEnabled() && value_ - step_ >= min_);
    up_->setEnabled(isEnabled() && value_ + step_ <= max_);
}

void Stepper::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::EnabledChange)
        UpdateButtons();
}

} // namespace cb
