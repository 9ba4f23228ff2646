#pragma once
// "Check Battle": a tool window of the Battle Builder listing every problem
// that makes the open battle unplayable or surprising, each with the place
// on the map it concerns. Choosing a problem shows its cell on the map. The
// list is made again each time the window is shown or activated, and by
// "Check Again".

#include "editor/battle_check.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace cb {

struct BattleState;

// Object names: list "lstProblems", label "lblSummary", buttons
// "btnCheckAgain" ("Check Again") and "btnClose" ("Close").
class CheckBattleWindow : public QDialog {
    Q_OBJECT
public:
    CheckBattleWindow(const BattleState& b, QWidget* parent = nullptr);

    // Shows a cell of the map (centres the map on it and selects it).
    std::function<void(int cell)> showCell;
    // What the last Balance Check found for the battle as it stands, if anything.
    std::function<std::optional<BalanceFinding>()> balance;

    void Recheck();
    const std::vector<BattleProblem>& problems() const { return problems_; }

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void ProblemChosen(QTreeWidgetItem* item);

    const BattleState& b_;
    std::vector<BattleProblem> problems_;
    QLabel* summary_ = nullptr;
    QTreeWidget* list_ = nullptr;
};

} // namespace cb
