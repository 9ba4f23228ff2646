/*
 * Builds the modal battle report and refills it from the live battle state each time it is shown.
 * The text comes from BattleReportData: its lines go into a read-only memo, and once the battle
 * has ended a result label, an optional advantage label and an icon are added. The icon is either
 * one of the three pixmaps given to SetArmyIcons or a picture from the "sys images" folder with a
 * coloured square as fallback. The "Watch Replay" button closes the dialog first and then calls
 * the caller's watchReplay callback.
 */
#include "ui/dialogs/battle_report.h"

#include "game/battle_state.h"
#include "rules/victory.h"
#include "ui/dialogs/dialog_pictures.h"
#include "ui/game_text.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

namespace cb {

namespace {
// Side of the square result icon in pixels; also the size SysPicture scales to.
constexpr int kIconSize = 40;
}

// Only builds the widgets; nothing is read from the battle state until showEvent calls Fill.
TStats::TStats(BattleState& b, QWidget* parent) : QDialog(parent), b_(b)
{
    setWindowTitle(tr("Battle Report"));
    setModal(true);

    hotIcon_ = new QLabel(this);
    hotIcon_->setObjectName("HotIcon");
    hotIcon_->setFixedSize(kIconSize, kIconSize);
    vcLbl_ = new QLabel(this);
    vcLbl_->setObjectName("vcLbl");
    QFont f = vcLbl_->font();
    f.setBold(true);
    // The result line is bold and 1.2 times the default point size.
    f.setPointSizeF(f.pointSizeF() * 1.2);
    vcLbl_->setFont(f);
    lblDrw_ = new QLabel(this);
    lblDrw_->setObjectName("lblDrw");

    memStats_ = new QPlainTextEdit(this);
    memStats_->setObjectName("memStats");
    memStats_->setReadOnly(true);
    // No wrapping, so each report line stays one text block; Lines relies on this.
    memStats_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The memo never takes focus, so Enter still reaches the default OK button.
    memStats_->setFocusPolicy(Qt::NoFocus);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName("Button1");
    ok->setText(tr("OK"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // A finished battle can be watched again from its first turn.
    watch_ = buttons->addButton(tr("Watch Replay"), QDialogButtonBox::ActionRole);
    watch_->setObjectName("btnWatchReplay");
    watch_->setToolTip(tr("Watch the whole battle again from its first turn"));
    watch_->hide();
    // The dialog is accepted before the callback runs, so the report is already closed when the
    // replay starts; the callback is tested again at click time because it may have been cleared
    // since Fill.
    connect(watch_, &QPushButton::clicked, this, [this] {
        accept();
        if (watchReplay)
            watchReplay();
    });

    auto* texts = new QVBoxLayout;
    texts->addWidget(vcLbl_);
    texts->addWidget(lblDrw_);
    auto* head = new QHBoxLayout;
    head->addWidget(hotIcon_);
    head->addLayout(texts, 1);
    auto* col = new QVBoxLayout(this);
    col->addLayout(head);
    col->addWidget(memStats_, 1);
    col->addWidget(buttons);
    resize(420, 380);
}

// Once called, Fill draws these pixmaps unscaled, indexed 0 for a draw and 1 or 2 for the winning
// side, instead of reading the "sys images" files.
void TStats::SetArmyIcons(const QPixmap& neutral, const QPixmap& side1, const QPixmap& side2)
{
    icons_[0] = neutral;
    icons_[1] = side1;
    icons_[2] = side2;
    iconsGiven_ = true;
}

QStringList TStats::Lines() const
{
    // Returns one string per text block of the memo, i.e. the report lines as the last Fill set
    // them; the list is empty before the first show.
    QStringList out;
    for (QTextBlock blk = memStats_->document()->begin(); blk.isValid(); blk = blk.next())
        out << blk.text();
    return out;
}

void TStats::showEvent(QShowEvent* e)
{
    // Fill runs before the base class shows the window, so every exec() shows the current state
    // rather than the state at construction.
    Fill();
    QDialog::showEvent(e);
}

void TStats::Fill()
{
    // Everything from an earlier show is hidden or cleared first, so a report of an unfinished
    // battle shows no stale result.
    vcLbl_->hide();
    lblDrw_->hide();
    hotIcon_->hide();
    memStats_->clear();
    // The replay button is offered only when a callback is set, the game is over, a record was
    // started and the record was not cut.
    watch_->setVisible(watchReplay && b_.gameStatus == GameStatus::Over && b_.record.start != RecordStart::None &&
                       !b_.record.cut);

    // Without a battle in play there is nothing to end: the report's end test
    // must not mark an unopened battle as over.
    const bool noBattle = b_.gameStatus == GameStatus::NoBattle;
    // The status is read before this call because BattleReportData can change it; for an unopened
    // battle it is put back afterwards and the result part is skipped.
    BattleReport rep = BattleReportData(b_);
    if (noBattle) {
        b_.gameStatus = GameStatus::NoBattle;
        rep.ended = false;
    }
    QStringList lines;
    for (const std::string& line : rep.lines)
        lines << GameText(line);
    memStats_->setPlainText(lines.join('\n'));

    if (!rep.ended)
        return;
    // Picks the icon index: result 1 or 2 selects that side's icon and colour, any other result (a
    // draw) selects index 0, the neutral icon in dark grey.
    const int k = rep.result == 1 || rep.result == 2 ? rep.result : 0;
    const QColor fallback = k == 0 ? QColor(Qt::darkGray) : GameColor(b_.sideColor[k]);
    // rep.icon names the "sys images" file; if it cannot be loaded, SysPicture returns a 40 x 40
    // square in the fallback colour.
    const QPixmap icon = iconsGiven_ ? icons_[k] : SysPicture(b_, rep.icon.c_str(), kIconSize, fallback);
    // The icon is drawn at the top-left of a black 40 x 40 square, so a smaller or non-square
    // picture leaves black around it.
    QPixmap pm(kIconSize, kIconSize);
    pm.fill(Qt::black);
    if (!icon.isNull()) {
        QPainter p(&pm);
        p.drawPixmap(0, 0, icon);
    }
    hotIcon_->setPixmap(pm);
    hotIcon_->show();

    // Both labels use the result colour; GameColor reads it as 0x00BBGGRR.
    const QString color = GameColor(rep.resultColor).name();
    vcLbl_->setText(GameText(rep.resultText));
    vcLbl_->setStyleSheet(QStringLiteral("color: %1;").arg(color));
    vcLbl_->show();
    // The second label appears only when the report asks for it, for example to say which side
    // held the advantage in a draw.
    if (rep.showAdvantage) {
        lblDrw_->setText(GameText(rep.advantage));
        lblDrw_->setStyleSheet(QStringLiteral("color: %1;").arg(color));
        lblDrw_->show();
    }
}

} // namespace cb
