/*
 * Builds the main window's bottom area and relays its clicks. The constructor stacks two
 * fixed-height text lines above a command row. That row holds the clickable area icon, a grid of
 * order buttons made from the kButtons table, and a unit panel that keeps its space while hidden.
 * Buttons start disabled; ApplyButtons enables them from a CommandButtons value and reorders and
 * relabels the two movement buttons. Button clicks leave as orderClicked with their OrderButton,
 * and an event filter turns a press on the area icon into areaIconClicked. buttons_ is indexed by
 * the OrderButton value, which button() relies on.
 */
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

// One button per entry. The hint serves as tooltip, status tip and accessible name, the caption is
// the short text under the picture, and icon picks the drawn picture.
struct ButtonSpec {
    OrderButton order;
    const char* objectName;
    const char* hint;
    const char* caption; // short text under the picture
    OrderIcon icon;
};

// Sized by kOrderCount. The constructor stores each button at buttons_[order], so every
// OrderButton value needs exactly one entry here or button() returns a null slot.
const ButtonSpec kButtons[kOrderCount] = {
    {OrderButton::Advance, "SB_Advance", "Advance", "Advance", OrderIcon::Advance},
    {OrderButton::Retreat, "SB_Retreat", "Retreat", "Retreat", OrderIcon::Retreat},
    {OrderButton::RangedFire, "SB_RngFire", "Ranged Fire", "Fire", OrderIcon::RangedFire},
    {OrderButton::Attack, "SB_Attack", "Attack", "Attack", OrderIcon::Attack},
    {OrderButton::Rally, "SB_RALLY", "Rally", "Rally", OrderIcon::Rally},
    {OrderButton::Resupply, "SB_SUPPLY", "ReSupply", "Supply", OrderIcon::Resupply},
    {OrderButton::Reform, "SB_REFORM", "Reform", "Reform", OrderIcon::Reform},
    {OrderButton::Reinforce, "SB_REINFORCE", "Reinforce", "Reinforce", OrderIcon::Reinforce},
    {OrderButton::Entrench, "SB_ENTRENCH", "Fortify Position", "Fortify", OrderIcon::Entrench},
    {OrderButton::Sharpshoot, "SB_SHARPSHOOT", "Sharp Shoot", "Sharp", OrderIcon::Sharpshoot},
    {OrderButton::Withdraw, "SB_WITHDRAW", "Withdraw from Battle", "Withdraw", OrderIcon::Withdraw},
    {OrderButton::AiAssist, "SB_AIASSIST", "AI Assistant", "AI Assist", OrderIcon::AiAssist},
    {OrderButton::EndTurn, "SB_ENDTURN", "Pass Turn Segment", "Pass", OrderIcon::EndTurn},
};

// A sunken, 22-pixel-high, non-selectable text line. Its Ignored horizontal policy lets long text
// be clipped instead of widening the window.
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
    // The terrain line sits above the information line. The command row below them gets all
    // remaining stretch (factor 1).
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
    // 100 by 100 pixels, the same box SetAreaIcon scales pictures into. Presses reach eventFilter
    // because the panel filters this label.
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
    // Width starts at 66 pixels and grows to the widest caption plus 14 pixels of padding. For
    // example, a caption measuring 70 pixels makes every button 84 wide. All buttons share this
    // width.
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
        // Every button starts disabled until ApplyButtons runs. The lambda captures its own order,
        // so one signal serves all thirteen buttons.
        b->setEnabled(false);
        b->setAutoRaise(false);
        const OrderButton o = s.order;
        connect(b, &QToolButton::clicked, this, [this, o] { emit orderClicked(o); });
        buttons_[static_cast<int>(s.order)] = b;
    }

    // Group orders on the first row, orders for the selected unit below.
    auto* grid = new QGridLayout();
    grid->setSpacing(3);
    moveRow_ = new QHBoxLayout();
    moveRow_->setSpacing(3);
    // Advance and Retreat share a nested row spanning grid columns 0 and 1. ApplyButtons can then
    // swap them without touching the grid.
    moveRow_->addWidget(button(OrderButton::Advance));
    moveRow_->addWidget(button(OrderButton::Retreat));
    grid->addLayout(moveRow_, 0, 0, 1, 2);
    grid->addWidget(button(OrderButton::RangedFire), 0, 2);
    grid->addWidget(button(OrderButton::Attack), 0, 3);
    // The seven unit orders fill row 1, columns 0 to 6; the loop bound matches the array length.
    const OrderButton unitOrders[] = {OrderButton::Rally, OrderButton::Resupply, OrderButton::Reform, OrderButton::Reinforce,
                                OrderButton::Entrench, OrderButton::Sharpshoot, OrderButton::Withdraw};
    for (int i = 0; i < 7; ++i)
        grid->addWidget(button(unitOrders[i]), 1, i);
    row->addLayout(grid);

    // Keyboard: pass the segment without reaching for the mouse.
    button(OrderButton::EndTurn)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    button(OrderButton::AiAssist)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));

    // The segment buttons close the first row, apart from the group orders.
    grid->addWidget(button(OrderButton::AiAssist), 0, 5);
    grid->addWidget(button(OrderButton::EndTurn), 0, 6);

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
    // The unit name is bold and 1.1 times the label's point size.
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
    // Minimum width is the 65-pixel picture, 12 pixels of spacing, and the width of a sample
    // status text in the panel's font.
    unitPanel_->setMinimumWidth(65 + 12 + fontMetrics().horizontalAdvance(QStringLiteral("CLS: Vet STS: XCmnd  ")));
    // RetainSizeWhenHidden keeps the panel's slot in the row, so showing or hiding a unit does not
    // shift the buttons.
    QSizePolicy keep = unitPanel_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    unitPanel_->setSizePolicy(keep);
    row->addWidget(unitPanel_, 1);
    // The panel starts hidden until ShowUnit is called.
    unitPanel_->hide();
}

void CommandPanel::SetTerrainLine(const QString& text) { pnlTer_->setText(text); }
void CommandPanel::SetInfoLine(const QString& text) { pnlInf_->setText(text); }
QString CommandPanel::InfoLine() const { return pnlInf_->text(); }
QString CommandPanel::TerrainLine() const { return pnlTer_->text(); }

// Each flag in the CommandButtons value sets one button's enabled state.
void CommandPanel::ApplyButtons(const CommandButtons& c)
{
    button(OrderButton::Advance)->setEnabled(c.advance);
    button(OrderButton::Retreat)->setEnabled(c.retreat);
    button(OrderButton::RangedFire)->setEnabled(c.rngFire);
    button(OrderButton::Attack)->setEnabled(c.attack);
    button(OrderButton::Rally)->setEnabled(c.rally);
    button(OrderButton::Resupply)->setEnabled(c.resupply);
    button(OrderButton::Reform)->setEnabled(c.reform);
    button(OrderButton::Reinforce)->setEnabled(c.reinforce);
    button(OrderButton::Entrench)->setEnabled(c.entrench);
    button(OrderButton::Sharpshoot)->setEnabled(c.sharpshoot);
    button(OrderButton::Withdraw)->setEnabled(c.withdraw);
    button(OrderButton::AiAssist)->setEnabled(c.aiAssist);
    button(OrderButton::EndTurn)->setEnabled(c.endTurn);
    // The row is rebuilt only when the order changes: both buttons are removed and added back in
    // the new order. With advanceFirst false, SB_Retreat comes first.
    if (c.advanceFirst != advanceFirst_) {
        advanceFirst_ = c.advanceFirst;
        QToolButton* adv = button(OrderButton::Advance);
        QToolButton* ret = button(OrderButton::Retreat);
        moveRow_->removeWidget(adv);
        moveRow_->removeWidget(ret);
        moveRow_->addWidget(advanceFirst_ ? adv : ret);
        moveRow_->addWidget(advanceFirst_ ? ret : adv);
    }
    // The pictures stay (up and down the map); the button standing first is
    // the one the active side advances with.
    QToolButton* first = advanceFirst_ ? button(OrderButton::Advance) : button(OrderButton::Retreat);
    QToolButton* second = advanceFirst_ ? button(OrderButton::Retreat) : button(OrderButton::Advance);
    for (auto [btn, caption] : {std::pair{first, "Advance"}, std::pair{second, "Retreat"}}) {
        btn->setToolTip(caption);
        btn->setStatusTip(caption);
        btn->setText(caption);
        btn->setAccessibleName(caption);
    }
}

// A null image empties the label. Any other image is scaled smoothly to fit 100 by 100 with its
// aspect ratio kept.
void CommandPanel::SetAreaIcon(const QImage& icon)
{
    if (icon.isNull())
        cmndIcon_->clear();
    else
        cmndIcon_->setPixmap(QPixmap::fromImage(icon.scaled(100, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// The picture goes into the 65-pixel label as given, without scaling. Showing a unit always
// reveals the panel.
void CommandPanel::ShowUnit(const QImage& picture, const QString& name, const QString& side, const QString& status)
{
    untImg_->setPixmap(QPixmap::fromImage(picture));
    uNam_->setText(name);
    gNam_->setText(side);
    lblSts_->setText(status);
    unitPanel_->show();
}

void CommandPanel::HideUnit() { unitPanel_->hide(); }

// Toggles the icon and all order buttons. Hiding also hides the unit panel, but showing does not
// bring it back; only ShowUnit does.
void CommandPanel::SetGameControlsVisible(bool visible)
{
    cmndIcon_->setVisible(visible);
    for (QToolButton* b : buttons_)
        b->setVisible(visible);
    if (!visible)
        unitPanel_->hide();
}

// Enables or disables the whole command row, including its children; the two text lines above it
// are not affected.
void CommandPanel::SetOrdersEnabled(bool enabled) { pnlCmnd_->setEnabled(enabled); }

bool CommandPanel::eventFilter(QObject* watched, QEvent* e)
{
    // A press on the area icon is consumed (returns true) after the signal is emitted. All other
    // events go to the base class.
    if (watched == cmndIcon_ && e->type() == QEvent::MouseButtonPress) {
        emit areaIconClicked();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace cb
