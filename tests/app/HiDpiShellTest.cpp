// The main window on a screen of several device pixels to a pixel (QT_SCALE_FACTOR, set for each
// run of this program, on a screen of 1600 x 1000 device pixels): it fits the screen.

#include "ShellFixture.h"

#include "app/WindowLayout.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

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
    Frame().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
    QApplication::processEvents();
    {
        SCOPED_TRACE("the first start");
        ExpectOnScreen(Frame());
    }
    Frame().setGeometry(QRect(QPoint(), Frame().screen()->size() * 2));
    QTest::qWait(CWindowLayout::kSettleMilliseconds + 200);
    EndApp();
    m_app = std::make_unique<CVellumApp>();
    ASSERT_TRUE(m_app->InitInstance({}));
    Frame().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
    QApplication::processEvents();
    SCOPED_TRACE("a kept size");
    ExpectOnScreen(Frame());
}

} // namespace
