#pragma once
// "Battle Groups": the names of each army's groups, with how many units each
// holds. A name takes only characters a battle file can hold.

#include "game/battle_state.h"

#include <QDialog>

#include <string>
#include <vector>

class QLineEdit;

namespace cb {

// Object names: one line edit "edGroup<g>" per group g of the battle, buttons "OK" and "Cancel".
class TBattleGroups : public QDialog {
    Q_OBJECT
public:
    TBattleGroups(const BattleState& b, QWidget* parent);
    // The names as typed, in the battle's group order (Windows-1252).
    std::vector<std::string> names() const;

private:
    std::vector<QLineEdit*> edits_;
};

} // namespace cb
