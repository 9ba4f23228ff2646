/*
 * Draws one stacked bar per turn from a BalanceResult. SetResult copies the result, the axis
 * length and the two armies' colours and names, then schedules a repaint; Clear resets only the
 * result. paintEvent shows placeholder text while played is 0. Otherwise it scales every bar to
 * the highest per-turn count, labels turn 1 and every fifth turn, and draws a legend below the
 * plot.
 */
#include "ui/builder/games_by_turn_chart.h"

#include <QPainter>

#include <algorithm>

namespace cb {

GamesByTurnChart::GamesByTurnChart(QWidget* parent) : QWidget(parent)
{
    setObjectName("chtTurns");
    setAccessibleName(tr("Games ended by turn"));
    setToolTip(tr("How many games ended in each turn: wins of each army and draws"));
    // Fixed greys for results 0 and 3; slots 1 and 2 take the armies' colours in SetResult.
    colors_[0] = QColor(120, 120, 120);
    colors_[3] = QColor(150, 150, 150);
}

void GamesByTurnChart::SetResult(const BalanceResult& r, int maxTurns, const QColor& side1,
                                 const QColor& side2, const QString& side1Name, const QString& side2Name)
{
    side1Name_ = side1Name;
    side2Name_ = side2Name;
    r_ = r;
    maxTurns_ = maxTurns;
    colors_[1] = side1;
    colors_[2] = side2;
    update();
}

void GamesByTurnChart::Clear()
{
    // maxTurns_, the colours and the names stay as they were until the next SetResult.
    r_ = BalanceResult{};
    update();
}

void GamesByTurnChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.base());

    if (r_.played == 0) {
        p.setPen(pal.color(QPalette::PlaceholderText));
        p.drawText(rect(), Qt::AlignCenter, tr("No games played yet"));
        return;
    }
    const QFontMetrics fm = fontMetrics();
    // The axis runs to the later of the result's last turn and maxTurns_, and at least to 1, so
    // the slot division below never divides by zero.
    const int lastTurn = std::max({r_.LastTurn(), maxTurns_, 1});
    int most = 0;
    // The highest count over turns 0..lastTurn sets the vertical scale.
    for (int t = 0; t <= lastTurn; ++t)
        most = std::max(most, r_.EndedIn(t));
    // The left margin fits the wider of the top count and "10", plus 8 pixels.
    const int left = fm.horizontalAdvance(QString::number(std::max(most, 10))) + 8;
    const int legendH = fm.height() + 6;
    // The plot leaves 6 pixels above and 8 to the right, and below it room for the turn numbers
    // and the legend.
    const QRect plot(left, 6, width() - left - 8, height() - 6 - fm.height() - 6 - legendH);
    // When the widget is too small, only the background is drawn.
    if (plot.width() < 20 || plot.height() < 20)
        return;

    // Axes, the highest count and the turns every five.
    p.setPen(pal.color(QPalette::Text));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.drawText(QRect(0, plot.top() - fm.ascent() / 2, left - 4, fm.height()), Qt::AlignRight,
               QString::number(most));
    p.drawText(QRect(0, plot.bottom() - fm.height() / 2, left - 4, fm.height()), Qt::AlignRight, "0");
    // Every turn gets an equal slot centred at (t - 0.5) * slot. For example, 400 pixels over 20
    // turns gives 20-pixel slots, with turn 1 centred 10 pixels from the left.
    const double slot = static_cast<double>(plot.width()) / lastTurn;
    for (int t = 1; t <= lastTurn; ++t) {
        if (t != 1 && t % 5 != 0)
            continue;
        const int x = plot.left() + static_cast<int>((t - 0.5) * slot);
        p.drawText(QRect(x - 20, plot.bottom() + 3, 40, fm.height()), Qt::AlignHCenter, QString::number(t));
    }

    // One bar a turn: side 1's wins at the bottom, then side 2's, then draws.
    if (most > 0) {
        // Bars take three quarters of the slot, and at least 1 pixel.
        const int barW = std::max(1, static_cast<int>(slot * 0.75));
        for (int t = 1; t <= lastTurn; ++t) {
            int y = plot.bottom();
            const int x = plot.left() + static_cast<int>((t - 0.5) * slot) - barW / 2;
            // Stacks results 1, 2, 3 and then 0 upward from the axis. A turn past the end of a
            // result's vector counts as 0.
            for (int res : {1, 2, 3, 0}) {
                const std::vector<int>& byTurn = r_.endedByTurn[static_cast<std::size_t>(res)];
                const int n = t < static_cast<int>(byTurn.size()) ? byTurn[static_cast<std::size_t>(t)] : 0;
                if (n == 0)
                    continue;
                // Height is proportional to the highest count, with at least 1 pixel, so a single
                // game still shows.
                const int h = std::max(1, static_cast<int>(static_cast<double>(n) * plot.height() / most));
                p.fillRect(QRect(x, y - h, barW, h), colors_[res]);
                y -= h;
            }
        }
    }

    // Legend.
    const int ly = height() - legendH + 3;
    int lx = left;
    const QString names[4] = {tr("not ended"), side1Name_, side2Name_,
                              tr("draws")};
    // The legend has entries for results 1 to 3 only; names[0] has no entry.
    for (int res : {1, 2, 3}) {
        p.fillRect(QRect(lx, ly + 2, fm.height() - 4, fm.height() - 4), colors_[res]);
        lx += fm.height();
        p.setPen(pal.color(QPalette::Text));
        p.drawText(QPoint(lx, ly + fm.ascent()), names[res]);
        lx += fm.horizontalAdvance(names[res]) + 14;
    }
}

} // namespace cb
