#pragma once
// The bottom area of the main window: the terrain line (pnlTer), the
// information line (pnlInf) and the command panel (pnlCmnd) with the area
// icon, the order buttons, the two segment buttons and the unit panel.
// It shows what the rules computed (CommandButtons) and reports clicks; it
// decides nothing itself.

#include "game/battle_state.h"

#include <QWidget>

#include <array>

class QLabel;
class QToolButton;
class QHBoxLayout;

namespace cb {

enum class OrderButton {
    Advance, Retreat, RangedFire, Attack, Rally, Resupply, Reform, Reinforce, Entrench, Sharpshoot, Withdraw,
    AiAssist, EndTurn
};
constexpr int kOrderCount = 13;

class CommandPanel : public QWidget {
    Q_OBJECT
public:
    explicit CommandPanel(QWidget* parent = nullptr);

    void SetTerrainLine(const QString& text);
    void SetInfoLine(const QString& text);
    QString InfoLine() const;
    QString TerrainLine() const;

    // Enables each button as the rules say, and stands the movement buttons
    // for the active side (with `advanceFirst` SB_Advance first, hint "Advance").
    void ApplyButtons(const CommandButtons& cb);
    void SetAreaIcon(const QImage& icon);

    // The unit panel: picture, name (UNam), side (GNam) and status (lblSts).
    void ShowUnit(const QImage& picture, const QString& name, const QString& side, const QString& status);
    void HideUnit();

    // The order buttons and the unit panel are hidden outside "GAME".
    void SetGameControlsVisible(bool visible);
    void SetOrdersEnabled(bool enabled);

    QToolButton* button(OrderButton o) const { return buttons_[static_cast<int>(o)]; }

signals:
    void orderClicked(cb::OrderButton order);
    void areaIconClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLabel* pnlTer_ = nullptr;
    QLabel* pnlInf_ = nullptr;
    QWidget* pnlCmnd_ = nullptr;
    QLabel* cmndIcon_ = nullptr;
    std::array<QToolButton*, kOrderCount> buttons_{};
    QHBoxLayout* moveRow_ = nullptr;
    QWidget* unitPanel_ = nullptr;
    QLabel* untImg_ = nullptr;
    QLabel* uNam_ = nullptr;
    QLabel* gNam_ = nullptr;
    QLabel* lblSts_ = nullptr;
    bool advanceFirst_ = true;
};

} // namespace cb
