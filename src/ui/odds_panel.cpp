#include "ui/odds_panel.h"

#include <QPalette>
#include <QToolTip>

#include <algorithm>

namespace cb {

namespace {

constexpr int kGap = 16; // between the pointer and the panel

} // namespace

OddsPanel::OddsPanel(QWidget* map) : QLabel(map)
{
    setObjectName("pnlOdds");
    setAccessibleName("Odds forecast");
    setTextFormat(Qt::RichText);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setMargin(6);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    hide();
}

void OddsPanel::ShowBeside(const QPoint& pointer, const QString& html)
{
    if (html.isEmpty()) {
        hide();
        return;
    }
    if (html != text())
        setText(html);
    adjustSize();
    const QWidget* map = parentWidget();
    const QSize area = map ? map->size() : size();
    // Below and to the right of the pointer; to the other side where the map ends.
    int x = pointer.x() + kGap;
    int y = pointer.y() + kGap;
    if (x + width() > area.width())
        x = pointer.x() - kGap - width();
    if (y + height() > area.height())
        y = pointer.y() - kGap - height();
    move(std::max(0, x), std::max(0, y));
    show();
    raise();
}

} // namespace cb
