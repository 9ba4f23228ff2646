#pragma once
// "Map Size": the columns and rows of the battle being edited. Cells are
// added or cut at the right and bottom edges; the dialog says beforehand
// what would be cut with them.

#include "game/battle_state.h"

#include <QDialog>

class QLabel;
class QSpinBox;

namespace cb {

class TMapSize : public QDialog {
    Q_OBJECT
public:
    TMapSize(const BattleState& b, QWidget* parent);
    int cols() const;
    int rows() const;

private:
    void Update();

    const BattleState& b_;
    QSpinBox *cols_ = nullptr, *rows_ = nullptr;
    QLabel* cut_ = nullptr;
};

} // namespace cb
