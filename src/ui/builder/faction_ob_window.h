#pragma once
// The order of battle of one side (class TFactionOB): a modal window listing
// every unit of the side by area of the army. A click shows the unit on the
// map; a double click (or Enter) chooses it and closes the window.

#include "editor/order_of_battle.h"

#include <QDialog>

#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace cb {

class MainWindow;

class TFactionOB : public QDialog {
    Q_OBJECT
public:
    explicit TFactionOB(MainWindow& mw);

    // Fills the window for `side` and shows it modally; the chosen unit, or -1.
    int Run(int side);
    // Fills the window for `side` without showing it (tests, screenshots).
    void Fill(int side);
    QTableWidget* grid() const { return obGrd_; }

private:
    void OBGrdClick(int row);
    void OBGrdDblClick(int row);
    void Button1Click();
    int UnitOfRow(int row) const;

    MainWindow& mw_;
    std::vector<ObRow> rows_;
    int chosen_ = -1;
    QLabel* label1_ = nullptr;
    QLabel* hotIcon_ = nullptr;
    QTableWidget* obGrd_ = nullptr;
    QPushButton* button1_ = nullptr;
};

} // namespace cb
