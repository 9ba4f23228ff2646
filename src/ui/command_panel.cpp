#include "ui/command_panel.h"

#include "ui/order_icons.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace cb {

namespace {

struct ButtonSpec {
    Order order;
    const char* objectName;
    const char* hint;
    const char* caption; // short text under the picture
    OrderIcon icon;
};

const ButtonSpec kButtons[kOrderCount] = {
    {Order::Advance, "SB_Advance", "Advance", "Advance", OrderIcon::Advance},
    {Order::Retreat, "SB_Retreat", "Retreat", "Retreat", OrderIcon::Retreat},
    {Order::RangedFire, "SB_RngFire", "Ranged Fire", "Fire", OrderIcon::RangedFire},
    {Order::Attack, "SB_Attack", "Attack", "Attack", OrderIcon::Attack},
    {Order::Rally, "SB_RALLY", "Rally", "Rally", OrderIcon::Rally},
    {Order::Resupply, "SB_SUPPLY", "ReSupply", "Supply", OrderIcon::Resupply},
    {Order::Reform, "SB_REFORM", "Reform", "Reform", OrderIcon::Reform},
    {Order::Reinforce, "SB_REINFORCE", "Reinforce", "Reinforce", OrderIcon::Reinforce},
    {Order::Entrench, "SB_ENTRENCH", "Fortify Position", "Fortify", OrderIcon::Entrench},
    {Order::Sharpshoot, "SB_SHARPSHOOT", "Sharp Shoot", "Sharp", OrderIcon::Sharpshoot},
    {Order::Withdraw, "SB_WITHDRAW", "Withdraw from Battle", "Withdraw", OrderIcon::Withdraw},
    {Order::AiAssist, "SB_AIASSIST", "AI Assistant", "AI Assist", OrderIcon::AiAssist},
    {Order::EndTurn, "SB_ENDTURN", "Pass Turn Segment", "Pass", OrderIcon::EndTurn},
};

QLabel* Line(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFixedHeight(22);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    l->setContentsMargins(6, 0, 6, 0);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return l;
}

} // namespace

CommandPanel::CommandPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName("pnlBase");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 2, 4, 4);
    outer->setSpacing(2);
    pnlTer_ = Line(this, "pnlTer");
    pnlInf_ = Line(this, "pnlInf");
    outer->addWidget(pnlTer_);
    outer->addWidget(pnlInf_);

    pnlCmnd_ = new QWidget(this);
    pnlCmnd_->setObjectName("pnlCmnd");
    auto* row = new QHBoxLayout(pnlCmnd_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    outer->addWidget(pnlCmnd_, 1);

    cmndIcon_ = new QLabel(pnlCmnd_);
    cmndIcon_->setObjectName("CmndIcon");
    cmndIcon_->setFixedSize(100, 100);
    cmndIcon_->setFrameShape(QFrame::Box);
    cmndIcon_->setAlignment(Qt::AlignCenter);
    cmndIcon_->setToolTip("Command area: click for the next area of the army");
    cmndIcon_->setCursor(Qt::PointingHandCursor);
    cmndIcon_->installEventFilter(this);
    row->addWidget(cmndIcon_, 0, Qt::AlignVCenter);

    // Every button as wide as the longest caption needs, so that none is cut
    // whatever the font; the movement buttons swap "Advance" and "Retreat".
    int buttonWidth = 66;
    for (const ButtonSpec& s : kButtons)
        buttonWidth = std::max(buttonWidth, fontMetrics().horizontalAdvance(QString::fromLatin1(s.caption)) + 14);
    buttonWidth = std::max(buttonWidth, fontMetrics().horizontalAdvance(QStringLiteral("Advance")) + 14);
    for (const ButtonSpec& s : kButtons) {
        auto* b = new QToolButton(pnlCmnd_);
        b->setObjectName(s.objectName);
        b->setToolTip(s.hint);
        b->setStatusTip(s.hint);
        b->setText(s.caption);
        b->setAccessibleName(s.hint);
        b->setIcon(MakeOrderIcon(s.icon));
        b->setIconSize(QSize(30, 30));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setFixedSize(buttonWidth, 52);
        b->setEnabled(false);
        b->setAutoRaise(false);
        const Order o = s.order;
        connect(b, &QToolButton::clicked, this, [this, o] { emit orderClicked(o); });
        buttons_[static_cast<int>(s.order)] = b;
    }

    // Group orders on the first row, orders for the selected unit below.
    auto* grid = new QGridLayout();
    grid->setSpacing(3);
    moveRow_ = new QHBoxLayout();
    moveRow_->setSpacing(3);
    moveRow_->addWidget(button(Order::Advance));
    moveRow_->addWidget(button(Order::Retreat));
    grid->addLayout(moveRow_, 0, 0, 1, 2);
    grid->addWidget(button(Order::RangedFire), 0, 2);
    grid->addWidget(button(Order::Attack), 0, 3);
    const Order unitOrders[] = {Order::Rally, Order::Resupply, Order::Reform, Order::Reinforce,
                                Order::Entrench, Order::Sharpshoot, Order::Withdraw};
    for (int i = 0; i < 7; ++i)
        grid->addWidget(button(unitOrders[i]), 1, i);
    row->addLayout(grid);

    // Keyboard: pass the segment without reaching for the mouse.
    button(Order::EndTurn)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    button(Order::AiAssist)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));

    // The segment buttons close the first row, apart from the group orders.
    grid->addWidget(button(Order::AiAssist), 0, 5);
    grid->addWidget(button(Order::EndTurn), 0, 6);

    unitPanel_ = new QWidget(pnlCmnd_);
    unitPanel_->setObjectName("pnlUntInfo");
    auto* up = new QHBoxLayout(unitPanel_);
    up->setContentsMargins(6, 0, 0, 0);
    untImg_ = new QLabel(unitPanel_);
    untImg_->setObjectName("UntImg");
    untImg_->setFixedSize(65, 65);
    up->addWidget(untImg_, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    uNam_ = new QLabel(unitPanel_);
    uNam_->setObjectName("UNam");
    QFont bold = uNam_->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.1);
    uNam_->setFont(bold);
    gNam_ = new QLabel(unitPanel_);
    gNam_->setObjectName("GNam");
    lblSts_ = new QLabel(unitPanel_);
    lblSts_->setObjectName("lblSts");
    texts->addStretch();
    texts->addWidget(uNam_);
    texts->addWidget(gNam_);
    texts->addWidget(lblSts_);
    texts->addStretch();
    up->addLayout(texts, 1);
    // The panel keeps its room while no unit is shown; its status line breaks
    // where it must, and a long name never widens the window.
    for (QLabel* l : {uNam_, gNam_, lblSts_})
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblSts_->setWordWrap(true);
    unitPanel_->setMinimumWidth(65 + 12 + fontMetrics().horizontalAdvance(QStringLiteral("CLS: Vet STS: XCmnd  ")));
    QSizePolicy keep = unitPanel_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    unitPanel_->setSizePolicy(keep);
    row->addWidget(unitPanel_, 1);
    unitPanel_->hide();
}

void CommandPanel::SetTerrainLine(const QString& text) { pnlTer_->setText(text); }
void CommandPanel::SetInfoLine(const QString& text) { pnlInf_->setText(text); }
QString CommandPanel::InfoLine() const { return pnlInf_->text(); }
QString CommandPanel::TerrainLine() const { return pnlTer_->text(); }

void CommandPanel::ApplyButtons(const CommandButtons& c)
{
    button(Order::Advance)->setEnabled(c.advance);
    button(Order::Retreat)->setEnabled(c.retreat);
    button(Order::RangedFire)->setEnabled(c.rngFire);
    button(Order::Attack)->setEnabled(c.attack);
    button(Order::Rally)->setEnabled(c.rally);
    button(Order::Resupply)->setEnabled(c.resupply);
    button(Order::Reform)->setEnabled(c.reform);
    button(Order::Reinforce)->setEnabled(c.reinforce);
    button(Order::Entrench)->setEnabled(c.entrench);
    button(Order::Sharpshoot)->setEnabled(c.sharpshoot);
    button(Order::Withdraw)->setEnabled(c.withdraw);
    button(Order::AiAssist)->setEnabled(c.aiAssist);
    button(Order::EndTurn)->setEnabled(c.endTurn);
    if (c.advanceFirst != advanceFirst_) {
        advanceFirst_ = c.advanceFirst;
        QToolButton* adv = button(Order::Advance);
        QToolButton* ret = button(Order::Retreat);
        moveRow_->removeWidget(adv);
        moveRow_->removeWidget(ret);
        moveRow_->addWidget(advanceFirst_ ? adv : ret);
        moveRow_->addWidget(advanceFirst_ ? ret : adv);
    }
    // The pictures stay (up and down the map); the button standing first is
    // the one the active side advances with.
    QToolButton* first = advanceFirst_ ? button(Order::Advance) : button(Order::Retreat);
    QToolButton* second = advanceFirst_ ? button(Order::Retreat) : button(Order::Advance);
    for (auto [btn, caption] : {std::pair{first, "Advance"}, std::pair{second, "Retreat"}}) {
        btn->setToolTip(caption);
        btn->setStatusTip(caption);
        btn->setText(caption);
        btn->setAccessibleName(caption);
    }
}

void CommandPanel::SetAreaIcon(const QImage& icon)
{
    if (icon.isNull())
        cmndIcon_->clear();
    else
        cmndIcon_->setPixmap(QPixmap::fromImage(icon.scaled(100, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void CommandPanel::ShowUnit(const QImage& picture, const QString& name, const QString& side, const QString& status)
{
    untImg_->setPixmap(QPixmap::fromImage(picture));
    uNam_->setText(name);
    gNam_->setText(side);
    lblSts_->setText(status);
    unitPanel_->show();
}

void CommandPanel::HideUnit() { unitPanel_->hide(); }

void CommandPanel::SetGameControlsVisible(bool visible)
{
    cmndIcon_->setVisible(visible);
    for (QToolButton* b : buttons_)
        b->setVisible(visible);
    if (!visible)
        unitPanel_->hide();
}

void CommandPanel::SetOrdersEnabled(bool enabled) { pnlCmnd_->setEnabled(enabled); }

bool CommandPanel::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == cmndIcon_ && e->type() == QEvent::MouseButtonPress) {
        emit areaIconClicked();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace cb
