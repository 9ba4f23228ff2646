#pragma once
// "Map Size": the columns and rows of the battle being edited, and the edges
// where cells are added or cut (right or left, bottom or top); the dialog
// says beforehand what would be cut with them.

#include "editor/map_resize.h"
#include "game/battle_state.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QSpinBox;

namespace cb {

class TMapSize : public QDialog {
    Q_OBJECT
public:
    TMapSize(const BattleState& b, QWidget* parent);
    int cols() const;
    int rows() const;
    // The resize as chosen: sizes, and the parts at the left and top edges.
    MapResize resize() const;

private:
    void Update();

    const BattleState& b_;
    QSpinBox *cols_ = nullptr, *rows_ = nullptr;
    QComboBox *colsEdge_ = nullptr, *rowsEdge_ = nullptr;
    QLabel* cut_ = nullptr;
};

} // namespace cb
