/*
 * Builds the non-modal "Check Battle" list and refills it from CheckBattle(b_) when the window is
 * shown, when it is activated and when "Check Again" is pressed, passing along whatever Balance
 * Check finding the `balance` hook returns. Each row stores its index into problems_ under
 * Qt::UserRole. A click or activation looks the problem up by that index and hands its cell, or
 * the cell of the unit it names, to the `showCell` hook. The window reads the battle through a
 * reference, so the battle must outlive it.
 */
#include "ui/builder/check_battle_window.h"

#include "game/battle_state.h"
#include "ui/builder/safe_handler.h"
#include "ui/game_text.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace cb {

namespace {

// The place a problem concerns, as the hover line writes cells ("0305"), or
// the unit's name when it stands on no cell.
QString Where(const BattleState& b, const BattleProblem& p)
{
    // Row first, then column, two digits each: with 30 columns, cell 95 is row 3, column 5,
    // written "0305". The mapCols test keeps the division and modulo away from zero.
    if (ValidCell(b, p.cell) && b.mapCols > 0)
        return QString("%1%2")
            .arg(p.cell / b.mapCols, 2, 10, QChar('0'))
            .arg(p.cell % b.mapCols, 2, 10, QChar('0'));
    // A problem without a valid cell falls back to its unit's name; when neither is valid the Loc
    // column stays empty.
    if (ValidUnit(b, p.unit))
        return GameText(b.units[p.unit].name);
    return QString();
}

} // namespace

CheckBattleWindow::CheckBattleWindow(const BattleState& b, QWidget* parent) : QDialog(parent), b_(b)
{
    setObjectName("CheckBattle");
    setWindowTitle(tr("Check Battle"));
    setWindowFlag(Qt::Tool);
    setModal(false);

    summary_ = new QLabel(this);
    summary_->setObjectName("lblSummary");
    summary_->setWordWrap(true);

    list_ = new QTreeWidget(this);
    list_->setObjectName("lstProblems");
    list_->setAccessibleName(tr("Problems"));
    list_->setColumnCount(2);
    list_->setHeaderLabels({tr("Problem"), tr("Loc")});
    list_->setRootIsDecorated(false);
    list_->setAlternatingRowColors(true);
    list_->setWordWrap(true);
    list_->setTextElideMode(Qt::ElideNone);
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    list_->setToolTip(tr("Choose a problem to show its place on the map"));
    // A mouse click and an activation both choose the problem, so either way of picking a row
    // shows its place.
    connect(list_, &QTreeWidget::itemClicked, this, Safely(this, [this](QTreeWidgetItem* item) { ProblemChosen(item); }));
    connect(list_, &QTreeWidget::itemActivated, this, Safely(this, [this](QTreeWidgetItem* item) { ProblemChosen(item); }));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* again = buttons->addButton(tr("Check Again"), QDialogButtonBox::ActionRole);
    again->setObjectName("btnCheckAgain");
    again->setAccessibleName(again->text());
    again->setShortcut(QKeySequence::Refresh);
    again->setToolTip(tr("Check the battle as it stands now (F5)"));
    QPushButton* close = buttons->addButton(tr("Close"), QDialogButtonBox::RejectRole);
    close->setObjectName("btnClose");
    close->setAccessibleName(close->text());
    connect(again, &QPushButton::clicked, this, Safely(this, &CheckBattleWindow::Recheck));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto* col = new QVBoxLayout(this);
    col->addWidget(summary_);
    col->addWidget(list_, 1);
    col->addWidget(buttons);
    resize(720, 380);
}

void CheckBattleWindow::Recheck()
{
    // With no balance hook, or no finding from it, CheckBattle gets a null finding.
    const std::optional<BalanceFinding> finding = balance ? balance() : std::nullopt;
    std::vector<BattleProblem> now = CheckBattle(b_, finding ? &*finding : nullptr);
    // An unchanged list stays as it is, with the problem the user chose.
    if (now != problems_ || list_->topLevelItemCount() != static_cast<int>(now.size())) {
        problems_ = std::move(now);
        list_->clear();
        for (int i = 0; i < static_cast<int>(problems_.size()); ++i) {
            const BattleProblem& p = problems_[static_cast<std::size_t>(i)];
            auto* item = new QTreeWidgetItem(list_, {GameText(p.message), Where(b_, p)});
            // The index, not the row's text, ties a row to problems_; ProblemChosen checks it
            // against the current list before using it.
            item->setData(0, Qt::UserRole, i);
            item->setToolTip(0, item->text(0));
        }
    }
    // An empty cell list means no battle is loaded, whatever the problem list holds.
    if (b_.cells.empty())
        summary_->setText(tr("No battle is open."));
    else if (problems_.empty())
        summary_->setText(tr("No problems found: the battle is ready to play."));
    else
        summary_->setText(
            tr("%1 found. Choose one to show its place on the map.")
                .arg(QString::fromStdString(ProblemCountText(static_cast<int>(problems_.size())))));
    summary_->setAccessibleName(summary_->text());
}

void CheckBattleWindow::ProblemChosen(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const int i = item->data(0, Qt::UserRole).toInt();
    if (i < 0 || i >= static_cast<int>(problems_.size()))
        return;
    const BattleProblem& p = problems_[static_cast<std::size_t>(i)];
    int cell = p.cell;
    // A problem on no valid cell falls back to its unit's hex; if that is not a valid cell either,
    // nothing is shown.
    if (!ValidCell(b_, cell) && ValidUnit(b_, p.unit))
        cell = b_.units[p.unit].hex;
    if (ValidCell(b_, cell) && showCell)
        showCell(cell);
}

void CheckBattleWindow::showEvent(QShowEvent* e)
{
    // Rechecking before the base showEvent fills the list before the window appears.
    Recheck();
    QDialog::showEvent(e);
}

void CheckBattleWindow::changeEvent(QEvent* e)
{
    // Coming back to the window after editing the battle shows the battle as it is now.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Recheck();
    QDialog::changeEvent(e);
}

} // namespace cb
