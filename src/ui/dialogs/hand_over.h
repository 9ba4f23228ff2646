#pragma once
// Between the segments of two players at one machine with fog of war or
// visibility on: a screen over the whole window that hides the map until the
// next player has taken the seat and clicks ("Americans' segment: hand over,
// then click to continue").

#include <QDialog>
#include <QString>

#include <string>

namespace cb {

struct BattleState;

// True when the segment that begins needs the hand-over screen: two human
// players, and fog of war or visibility "Upon Detection".
bool NeedsHandOver(const BattleState& b);
// "Americans' segment: hand over, then click to continue" for the side to move.
std::string HandOverText(const BattleState& b);

// Object name "dlgHandOver"; its label "lblHandOver". A click, a key or
// "Continue" closes it.
class THandOver : public QDialog {
    Q_OBJECT
public:
    THandOver(const QString& text, QWidget* window);

protected:
    void mousePressEvent(class QMouseEvent* e) override;
};

} // namespace cb
