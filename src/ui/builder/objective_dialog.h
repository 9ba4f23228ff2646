#pragma once
// The objective dialog ("Objective"): names an objective of the map, gives
// it its points (0 to 100) and the symbol it is drawn with, or removes it.

#include "editor/objective_edit.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace cb {

class TObjective : public QDialog {
    Q_OBJECT
public:
    // `existing`: the cell already holds an objective ("Remove" is offered).
    TObjective(const BattleState& b, const ObjectiveValues& values, bool existing, QWidget* parent = nullptr);

    ObjectiveValues values() const;
    // True when the dialog closed by "Remove".
    bool removeChosen() const { return remove_; }

private:
    QLineEdit* name_ = nullptr;
    QSpinBox* points_ = nullptr;
    QComboBox* symbol_ = nullptr;
    QPushButton* removeBtn_ = nullptr;
    bool remove_ = false;
};

} // namespace cb
