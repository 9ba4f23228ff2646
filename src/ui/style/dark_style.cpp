/*
 * Installs the Fusion style behind a proxy, and a fixed dark palette, on the application. The
 * proxy returns the two toolbar extension icons as icons whose engine asks the base style for the
 * real icon only at its first paint, pixmap or size query, and then keeps it. Every other standard
 * icon goes straight to the base style.
 */
#include "ui/style/dark_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>

namespace cb {

namespace {

// A standard icon of the style, read from its picture only when it is first
// drawn. The menu bar asks for its overflow button's icon when it is made,
// and that button shows only in a very narrow window: reading the picture
// then costs the start of every game for nothing.
class DeferredStandardIcon : public QIconEngine {
public:
    DeferredStandardIcon(QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Real().paint(p, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Real().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Real().actualSize(size, mode, state);
    }
    // A clone starts unread and reads its own copy when it is first used.
    QIconEngine* clone() const override { return new DeferredStandardIcon(style_, which_); }

private:
    const QIcon& Real()
    {
        if (!read_) {
            read_ = true;
            // QPointer turns null when the style is deleted, so the icon then stays empty instead
            // of calling a dead style; read_ keeps it from trying again.
            if (style_)
                real_ = style_->standardIcon(which_);
        }
        return real_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    bool read_ = false;
    QIcon real_;
};

// Fusion, with the toolbar and menu bar overflow icons read when first drawn.
class GameStyle : public QProxyStyle {
public:
    explicit GameStyle(QStyle* base) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        // baseStyle() is the Fusion style, not this proxy, so the deferred read cannot come back
        // here and defer again.
        if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new DeferredStandardIcon(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

} // namespace

void ApplyDarkStyle(QApplication& app)
{
    // If Fusion cannot be made, the current style stays and the palette is still set. The
    // application takes ownership of the proxy, and the proxy takes ownership of Fusion.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(new GameStyle(fusion));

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
    // The bevel shades come from the button colour: lighter(140) makes it 40% brighter, and
    // darker(160) divides its brightness by 1.6.
    p.setColor(QPalette::Light, button.lighter(140));
    p.setColor(QPalette::Midlight, button.lighter(120));
    p.setColor(QPalette::Mid, button.darker(120));
    p.setColor(QPalette::Dark, button.darker(160));
    p.setColor(QPalette::Shadow, QColor(0x10, 0x10, 0x10));
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, highlight.lighter(130));
    p.setColor(QPalette::LinkVisited, highlight.lighter(110));
    // setColor without a group set every group above, so these disabled-only overrides must come
    // after it.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x50, 0x55, 0x5E));
    p.setColor(QPalette::Disabled, QPalette::HighlightedText, disabledText);
    app.setPalette(p);
}

} // namespace cb
