// Button icons are drawn when first shown; they must give the same pictures
// as icons made from the two finished pixmaps, at every size and mode.

#include "ui/order_icons.h"

#include <QImage>
#include <gtest/gtest.h>

namespace cb::test {
namespace {

TEST(OrderIcons, LazyIconsMatchIconsMadeFromPixmaps)
{
    for (OrderIcon kind : {OrderIcon::Advance, OrderIcon::RangedFire, OrderIcon::EndTurn, OrderIcon::Grid,
                           OrderIcon::ClearMode}) {
        QIcon plain;
        plain.addPixmap(DrawOrderIcon(kind, false), QIcon::Normal);
        plain.addPixmap(DrawOrderIcon(kind, true), QIcon::Disabled);
        const QIcon lazy = MakeOrderIcon(kind);
        for (int side : {16, 24, 32, 64, 96})
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
                SCOPED_TRACE(testing::Message() << int(kind) << " side " << side << " mode " << int(mode));
                const QSize size(side, side);
                EXPECT_EQ(lazy.actualSize(size, mode), plain.actualSize(size, mode));
                const QImage a = lazy.pixmap(size, mode).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
                const QImage b = plain.pixmap(size, mode).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
                EXPECT_EQ(a, b);
            }
        EXPECT_NE(lazy.pixmap(32, QIcon::Normal).toImage(), lazy.pixmap(32, QIcon::Disabled).toImage());
    }
}

} // namespace
} // namespace cb::test
