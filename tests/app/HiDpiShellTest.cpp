// The main window on a screen of several device pixels to a pixel (QT_SCALE_FACTOR, set for each
// run of this program, on a screen of 1600 x 1000 device pixels): it fits the screen, and its
// pictures are drawn for the device's pixels, none of them smoothed.

#include "ShellFixture.h"

#include "app/Artwork.h"
#include "app/WindowLayout.h"
#include "res/Resource.h"
#include "ui/MapWnd.h"
#include "ui/VellumView.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using HiDpiShellTest = ShellFixture;

// The screen in device pixels, as the tests' configuration gives it; its size in pixels is
// rounded from this.
constexpr int kScreenWidth = 1600;
constexpr int kScreenHeight = 1000;

// The frame, in device pixels, lies on the screen.
void ExpectOnScreen(const QWidget& window)
{
    const qreal ratio = window.devicePixelRatioF();
    ASSERT_GT(ratio, 1.0) << "run with QT_SCALE_FACTOR above 1";
    const QRect frame = window.frameGeometry();
    ASSERT_GT(frame.height(), window.height()) << "the window has no frame yet";
    auto device = [ratio](int pixels) { return std::lround(pixels * ratio); };
    EXPECT_GE(frame.left(), 0);
    EXPECT_GE(frame.top(), 0);
    EXPECT_LE(device(frame.left() + frame.width()), kScreenWidth);
    EXPECT_LE(device(frame.top() + frame.height()), kScreenHeight);
}

// At 1.5 the first start's size would have been 1500 x 1080 device pixels, taller than the
// screen; a size kept at another scale, larger than the screen now, comes back no larger.
TEST_F(HiDpiShellTest, TheMainWindowOpensOnTheScreenWithOrWithoutAKeptSize)
{
    ASSERT_TRUE(m_app->InitInstance({}));
    ASSERT_TRUE(ShowFrame());
    QApplication::processEvents();
    {
        SCOPED_TRACE("the first start");
        ExpectOnScreen(Frame());
    }
    Frame().setGeometry(QRect(QPoint(), Frame().screen()->size() * 2));
    QTest::qWait(CWindowLayout::kSettleMilliseconds + 200);
    Restart();
    ASSERT_TRUE(m_app->InitInstance({}));
    ASSERT_TRUE(ShowFrame());
    QApplication::processEvents();
    SCOPED_TRACE("a kept size");
    ExpectOnScreen(Frame());
}

// Fit to Window counts the room in units of the picture, which at 1.5 are two device pixels and
// so larger than a pixel: a map of one unit to a cell, in a window a little larger in pixels than
// the map has cells, fits at 50 % there, not at 100 %.
TEST_F(HiDpiShellTest, FitToWindowShowsTheWholeMapWithoutScrollBars)
{
    constexpr int kColumns = 600, kRows = 400, kMargin = 20;
    ASSERT_TRUE(m_app->InitInstance({Map("large.map", kColumns, kRows)}));
    ASSERT_TRUE(ShowFrame());
    CMapWnd& map = *Active()->GetView()->GetMapWnd();
    map.SetViewMode(0); // 1x1
    Active()->showNormal();
    Active()->resize(Active()->size() + QSize(kColumns + kMargin, kRows + kMargin) -
                     map.contentsRect().size());
    QApplication::processEvents();
    ASSERT_GE(map.contentsRect().width(), kColumns);
    ASSERT_GE(map.contentsRect().height(), kRows);
    Frame().OnCommand(ID_VIEW_FIT);
    QApplication::processEvents();
    EXPECT_FALSE(map.GetHorizontalModel().IsVisible()) << map.GetZoomText().toStdString();
    EXPECT_FALSE(map.GetVerticalModel().IsVisible()) << map.GetZoomText().toStdString();
}

// Each pixel of the image as a square of `magnify` pixels.
QImage Magnified(const QImage& image, int magnify)
{
    QImage out(image.size() * magnify, QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            out.setPixel(x, y, image.pixel(x / magnify, y / magnify));
        }
    }
    return out;
}

// True when the opaque pixels of the picture lie somewhere on the image exactly as they are.
bool Shows(const QImage& image, const QImage& picture)
{
    for (int top = 0; top + picture.height() <= image.height(); ++top) {
        for (int left = 0; left + picture.width() <= image.width(); ++left) {
            bool all = true;
            for (int y = 0; all && y < picture.height(); ++y) {
                for (int x = 0; all && x < picture.width(); ++x) {
                    const QRgb pixel = picture.pixel(x, y);
                    all = qAlpha(pixel) < 255 || image.pixel(left + x, top + y) == pixel;
                }
            }
            if (all) {
                return true;
            }
        }
    }
    return false;
}

// Every button shows its picture, in the look of its state, with each pixel a square of as many
// device pixels as come nearest the screen's ratio: twice as large at 1.5 and 2, as at 1 at 1.25.
TEST_F(HiDpiShellTest, ToolbarButtonsShowTheirPicturesMagnifiedByAWholeNumber)
{
    ASSERT_TRUE(m_app->InitInstance({}));
    ASSERT_TRUE(ShowFrame());
    const qreal ratio = Frame().devicePixelRatioF();
    const int magnify = static_cast<int>(std::lround(ratio));
    const QImage strip = DrawToolbarStrip();
    QStyleOption option;
    option.palette = QGuiApplication::palette();
    int index = 0;
    for (QAction* action : Frame().GetToolBar()->actions()) {
        auto button = qobject_cast<QToolButton*>(Frame().GetToolBar()->widgetForAction(action));
        if (!button) {
            continue;
        }
        SCOPED_TRACE(index);
        QPixmap picture = QPixmap::fromImage(
            strip.copy(index * kToolbarButtonWidth, 0, kToolbarButtonWidth, kToolbarButtonHeight));
        if (!button->isEnabled()) {
            picture = QApplication::style()->generatedIconPixmap(QIcon::Disabled, picture, &option);
        }
        const QImage shown = button->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(shown.width(), std::lround(button->width() * ratio));
        EXPECT_TRUE(Shows(shown, Magnified(picture.toImage(), magnify)))
            << (button->isEnabled() ? "enabled" : "disabled");
        ++index;
    }
    EXPECT_EQ(index, kToolbarButtonCount);
}

// The icons are drawn at the size asked in device pixels, so that nothing scales them after: the
// window icons as they are drawn at that size on a screen of one device pixel to a pixel.
TEST_F(HiDpiShellTest, IconsAreDrawnAtTheDevicesSize)
{
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    const QSize button = ToolbarIconSize(ratio);
    for (int i = 0; i < kToolbarButtonCount; ++i) {
        const QPixmap shown = ToolbarIcon(i).pixmap(button, ratio);
        EXPECT_EQ(shown.size(), button * ratio) << i;
        EXPECT_EQ(shown.devicePixelRatio(), ratio) << i;
    }
    for (const bool document : {false, true}) {
        const QIcon icon = document ? DocumentIcon() : ProgramIcon();
        for (const int size : {16, 32}) {
            SCOPED_TRACE(size);
            const QPixmap shown = icon.pixmap(QSize(size, size), ratio);
            const int device = static_cast<int>(std::lround(size * ratio));
            EXPECT_EQ(shown.devicePixelRatio(), ratio);
            EXPECT_EQ(shown.toImage().convertToFormat(QImage::Format_ARGB32),
                      DrawGlobeIcon(device, document).convertToFormat(QImage::Format_ARGB32));
        }
    }
}

} // namespace
