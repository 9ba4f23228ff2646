#include "ui/style/dark_style.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace cb {

void ApplyDarkStyle(QApplication& app)
{
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(fusion);

    const QColor window(0x2B, 0x2F, 0x36);
    const QColor base(0x1F, 0x22, 0x27);
    const QColor alternate(0x33, 0x38, 0x40);
    const QColor text(0xE6, 0xE6, 0xE6);
    const QColor disabledText(0x7F, 0x84, 0x8C);
    const QColor button(0x3A, 0x40, 0x49);
    const QColor highlight(0x3D, 0x7F, 0xC1);

    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, alternate);
    p.setColor(QPalette::ToolTipBase, QColor(0x44, 0x4A, 0x54));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, disabledText);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, QColor(0xFF, 0x5A, 0x5A));
    p.setColor(QPalette::Light, button.lighter(140));
    p.setColor(QPalette::Midlight, button.lighter(120));
    p.setColor(QPalette::Mid, button.darker(120));
    p.setColor(QPalette::Dark, button.darker(160));
    p.setColor(QPalette::Shadow, QColor(0x10, 0x10, 0x10));
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, highlight.lighter(130));
    p.setColor(QPalette::LinkVisited, highlight.lighter(110));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x50, 0x55, 0x5E));
    p.setColor(QPalette::Disabled, QPalette::HighlightedText, disabledText);
    app.setPalette(p);
}

} // namespace cb
