#include "app/Artwork.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

QImage OverWhite(const QImage& image)
{
    QImage out(image.size(), QImage::Format_ARGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.drawImage(0, 0, image);
    return out;
}

int LargestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

} // namespace

// The desktop's icon is the About box's globe with the square around it taken away: laid on
// white it is the same picture, the corners show whatever lies behind, and the face is opaque.
TEST(ArtworkTest, DesktopGlobeIsTheWindowsGlobeWithoutItsSquare)
{
    for (const int size : kGlobeIconSizes) {
        SCOPED_TRACE(size);
        const QImage white = DrawGlobeIcon(size, false);
        const QImage clear = DrawGlobeIcon(size, false, GlobeBackground::Transparent);
        ASSERT_EQ(clear.size(), QSize(size, size));
        ASSERT_TRUE(clear.hasAlphaChannel());
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                ASSERT_EQ(qAlpha(white.pixel(x, y)), 255) << x << "," << y;
            }
        }
        EXPECT_EQ(LargestDifference(OverWhite(clear), white), 0);
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)}) {
            EXPECT_EQ(qAlpha(clear.pixel(corner)), 0) << corner.x() << "," << corner.y();
        }
        int opaque = 0, seeThrough = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const int alpha = qAlpha(clear.pixel(x, y));
                opaque += alpha == 255 ? 1 : 0;
                seeThrough += alpha == 0 ? 1 : 0;
            }
        }
        // The face covers about pi/4 of the square, the corners the rest.
        EXPECT_GT(opaque, size * size / 2);
        EXPECT_GT(seeThrough, size * size / 8);
    }
}

namespace {

QImage Pixels(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// On a screen of one device pixel to a pixel the icons are what icons of the plain pictures were,
// in every look the style gives them.
TEST(ArtworkTest, AtOneDevicePixelTheIconsAreThePlainPictures)
{
    const QImage strip = DrawToolbarStrip();
    const QSize button(kToolbarButtonWidth, kToolbarButtonHeight);
    EXPECT_EQ(ToolbarIconSize(1.0), button);
    for (int i = 0; i < kToolbarButtonCount; ++i) {
        SCOPED_TRACE(i);
        const QIcon plain(
            QPixmap::fromImage(strip.copy(i * button.width(), 0, button.width(), button.height())));
        for (const QIcon::Mode mode :
             {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
            SCOPED_TRACE(mode);
            EXPECT_EQ(Pixels(ToolbarIcon(i).pixmap(button, 1.0, mode)),
                      Pixels(plain.pixmap(button, 1.0, mode)));
        }
    }
    // Below the button's own size no whole number magnifies it: it is scaled down to fit.
    const QPixmap small = ToolbarIcon(0).pixmap(QSize(8, 8), 1.0);
    EXPECT_FALSE(small.isNull());
    EXPECT_LE(small.width(), 8);
    EXPECT_LE(small.height(), 8);
    EXPECT_TRUE(ToolbarIcon(kToolbarButtonCount).isNull());
    for (const bool document : {false, true}) {
        SCOPED_TRACE(document);
        const QIcon icon = document ? DocumentIcon() : ProgramIcon();
        QList<QSize> sizes;
        for (const int size : kGlobeIconSizes) {
            sizes.append(QSize(size, size));
            EXPECT_EQ(Pixels(icon.pixmap(QSize(size, size), 1.0)),
                      DrawGlobeIcon(size, document).convertToFormat(QImage::Format_ARGB32))
                << size;
        }
        EXPECT_EQ(icon.availableSizes(), sizes);
    }
}
