/*
 * Decides when a two-player game at one machine needs a blocking screen between segments, builds
 * that screen's message, and shows it as a frameless modal dialog laid over the main window. Any
 * click, the "Continue" button or the keyboard closes it.
 */
#include "ui/dialogs/hand_over.h"

#include "game/battle_state.h"
#include "ui/game_text.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace cb {

// computerSide 3 is the "Neither" choice of the new-game dialog (see TNewGame::ComputerChoice), so
// both armies are human here.
bool NeedsHandOver(const BattleState& b)
{
    // A screen kept to one army's view (a game by e-mail) never changes hands.
    return b.opMode == "GAME" && b.computerSide == 3 && b.seatSide == 0 && (b.fogOfWar != 0 || b.visibility != 0) &&
           b.gameStatus == GameStatus::InProgress;
}

std::string HandOverText(const BattleState& b)
{
    // Any active side other than 2 counts as side 1, so the index into sideName is always 1 or 2.
    const int side = b.activeSide == 2 ? 2 : 1;
    const std::string& name = b.sideName[side];
    // A name ending in s or S takes a bare apostrophe: "Americans" gives "Americans' segment…",
    // while "British Army" gives "British Army's segment…".
    const bool plural = !name.empty() && (name.back() == 's' || name.back() == 'S');
    return name + (plural ? "'" : "'s") + " segment: hand over, then click to continue";
}

THandOver::THandOver(const QString& text, QWidget* window) : QDialog(window)
{
    setObjectName("dlgHandOver");
    setWindowTitle(tr("Hand Over"));
    setModal(true);
    // No title bar, so the covering window has no frame of its own to move or close.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(28, 26, 22));
    pal.setColor(QPalette::WindowText, QColor(235, 225, 200));
    setPalette(pal);
    auto* label = new QLabel(text, this);
    label->setObjectName("lblHandOver");
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    label->setFont(f);
    auto* go = new QPushButton(tr("Continue"), this);
    go->setObjectName("btnContinue");
    go->setDefault(true);
    go->setToolTip(tr("Show the map to the player whose segment begins"));
    // "Continue" is the default button, so Enter also closes the screen; Escape rejects through
    // QDialog.
    connect(go, &QPushButton::clicked, this, &QDialog::accept);
    auto* col = new QVBoxLayout(this);
    col->addStretch(1);
    col->addWidget(label);
    col->addSpacing(16);
    col->addWidget(go, 0, Qt::AlignHCenter);
    col->addStretch(1);
    // The whole window is covered, so nothing of the last player's view shows.
    if (window)
        setGeometry(window->frameGeometry());
}

// A press anywhere on the screen closes it at once; the event is accepted so it does not reach the
// window below.
void THandOver::mousePressEvent(QMouseEvent* e)
{
    e->accept();
    accept();
}

} // namespace cb
