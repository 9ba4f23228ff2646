#pragma once
// A small bar chart of a balance check: for each turn, how many games ended
// in it, each bar split into the wins of either army and the draws, in the
// armies' colours.

#include "games/balance.h"

#include <QColor>
#include <QString>
#include <QWidget>

namespace cb {

class GamesByTurnChart : public QWidget {
    Q_OBJECT
public:
    explicit GamesByTurnChart(QWidget* parent = nullptr);

    // The result to draw, the last turn of the battle (the axis runs to it
    // at least), and the colours and names of the two armies.
    void SetResult(const BalanceResult& r, int maxTurns, const QColor& side1, const QColor& side2,
                   const QString& side1Name, const QString& side2Name);
    void Clear();

    QSize sizeHint() const override { return {440, 170}; }
    QSize minimumSizeHint() const override { return {240, 120}; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    BalanceResult r_;
    int maxTurns_ = 0;
    QColor colors_[4];
    QString side1Name_, side2Name_;
};

} // namespace cb
