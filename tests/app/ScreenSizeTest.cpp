// The main window and its document windows on screens of different sizes: within the screen, and
// normal places and cascades worked out from the client area they really get.

#include "ShellFixture.h"

#include "app/ScreenFit.h"
#include "res/Resource.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QMdiArea>
#include <QScreen>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class ScreenSizeTest : public ShellFixture
{
protected:
    QRect Available() { return Frame().screen()->availableGeometry(); }
    QSize Client() { return Frame().GetMdiArea()->viewport()->size(); }
    int Caption()
    {
        return Windows().value(0)->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr,
                                                        Windows().value(0));
    }
    void OpenMaps(int count)
    {
        std::vector<std::string> maps;
        for (int i = 1; i <= count; ++i) {
            maps.push_back(Map("m" + std::to_string(i) + ".map"));
        }
        ASSERT_TRUE(m_app->InitInstance(maps));
        QApplication::processEvents();
    }
};

struct FitCase
{
    const char* name;
    QSize wanted;
    QRect available;
    QMargins frame;
    QSize size;
};

TEST(ScreenFit, TheWantedSizeWhereItFitsElseWhatTheScreenHolds)
{
    const QMargins frame(1, 20, 1, 5);
    const FitCase cases[] = {
        {"fits", {1000, 720}, {0, 0, 1600, 1000}, frame, {1000, 720}},
        {"too wide and high", {1000, 720}, {0, 0, 800, 600}, frame, {798, 575}},
        {"a panel takes part", {1000, 720}, {0, 30, 1024, 738}, frame, {1000, 713}},
        {"exactly", {1000, 720}, {0, 0, 1002, 745}, frame, {1000, 720}},
    };
    for (const FitCase& c : cases) {
        EXPECT_EQ(FitSize(c.wanted, c.available, c.frame), c.size) << c.name;
    }
    // A frame that sticks out moves in, and is made smaller only as far as it must.
    const QRect screen(0, 0, 800, 600);
    EXPECT_EQ(FitPlace(QRect(100, 50, 802, 625), screen), QRect(0, 0, 800, 600));
    EXPECT_EQ(FitPlace(QRect(300, 200, 600, 500), screen), QRect(200, 100, 600, 500));
    EXPECT_EQ(FitPlace(QRect(-50, -10, 300, 200), screen), QRect(0, 0, 300, 200));
    EXPECT_EQ(FitPlace(QRect(10, 10, 300, 200), screen), QRect(10, 10, 300, 200));
}

::testing::AssertionResult Within(const QRect& inner, const QRect& outer)
{
    if (outer.contains(inner)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << inner.x() << "," << inner.y() << " " << inner.width() << "x" << inner.height()
           << " outside " << outer.x() << "," << outer.y() << " " << outer.width() << "x"
           << outer.height();
}

// The test screen is 800 x 600, smaller than the main window's default.
TEST_F(ScreenSizeTest, TheMainWindowOpensWithinTheScreen)
{
    OpenMaps(1);
    ASSERT_LT(Available().width(), 1000);
    EXPECT_TRUE(Within(Frame().frameGeometry(), Available()));
    // Not much smaller than the screen, the frame that the window manager adds aside.
    EXPECT_GE(Frame().frameGeometry().width(), Available().width() - 16);
}

// On a screen with room the main window opens at its default size, 1000 x 720. The screen is
// another test screen, so the check runs in a program of its own.
TEST(ScreenSize, OnALargeScreenTheMainWindowHasItsDefaultSize)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    const std::string config = dir.Path("screen.json");
    WriteFileBytes(config, R"({"screens": [{"name": "large", "x": 0, "y": 0, "width": 1600,
                                            "height": 1000, "logicalDpi": 96, "dpr": 1}]})");
    const std::string platform = "offscreen:configfile=" + config;
    const ScopedEnvironment largeScreen(
        ScopedEnvironment::Variables{{"QT_QPA_PLATFORM", platform}});
    auto startOnLargeScreen = [] {
        CVellumApp app;
        app.InitInstance({});
        QApplication::processEvents();
        const QWidget& frame = *app.GetMainFrame();
        std::fprintf(stderr, "screen %dx%d, main window %dx%d\n",
                     frame.screen()->availableGeometry().width(),
                     frame.screen()->availableGeometry().height(), frame.width(), frame.height());
        std::_Exit(frame.size() == QSize(1000, 720) ? 0 : 1);
    };
    EXPECT_EXIT(startOnLargeScreen(), ::testing::ExitedWithCode(0),
                "screen 1600x1000, main window 1000x720");
}

// Document windows made before the main window took its size (a -geometry option, a small
// screen) get their normal places from the client area they have when the user sees them.
TEST_F(ScreenSizeTest, RestoredWindowsFitTheClientAreaTheyHaveThen)
{
    OpenMaps(3);
    const QSize before = Client();
    Frame().resize(700, 500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Client() != before; }));
    // Restoring the active window shows the others behind it.
    Active()->showNormal();
    QApplication::processEvents();
    const QSize size(Client().width() * 3 / 4, Client().height() * 3 / 4);
    for (QMdiSubWindow* window : Windows()) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        EXPECT_FALSE(window->isMaximized());
        EXPECT_TRUE(Within(window->geometry(), QRect(QPoint(0, 0), Client())));
        EXPECT_EQ(window->geometry().size(), size);
    }
    // A window the user moved keeps its place.
    QMdiSubWindow* moved = Windows()[0];
    moved->move(5, 7);
    Frame().resize(650, 480);
    QApplication::processEvents();
    EXPECT_EQ(moved->geometry().topLeft(), QPoint(5, 7));
}

// Past the steps that fit, Cascade starts the next column to the right: every window stays in
// the area and the middle of every caption, where its title is, stays in sight.
TEST_F(ScreenSizeTest, ACascadeOfManyWindowsKeepsEveryTitleInSight)
{
    OpenMaps(10);
    Frame().GetAction(ID_WINDOW_CASCADE)->trigger();
    QApplication::processEvents();
    const QList<QMdiSubWindow*> stack =
        Frame().GetMdiArea()->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(stack.size(), 10);
    ASSERT_GT(stack.last()->geometry().left(), stack.last()->geometry().top())
        << "all in one column";
    const QRect area(QPoint(0, 0), Frame().GetMdiArea()->maximumViewportSize());
    for (qsizetype i = 0; i < stack.size(); ++i) {
        SCOPED_TRACE(stack[i]->windowTitle().toStdString());
        const QRect place = stack[i]->geometry();
        EXPECT_TRUE(Within(place, area));
        EXPECT_GE(place.width(), 6 * Caption());
        const QPoint title(place.center().x(), place.top() + Caption() / 2);
        for (qsizetype front = i + 1; front < stack.size(); ++front) {
            EXPECT_FALSE(stack[front]->geometry().contains(title))
                << "covered by " << stack[front]->windowTitle().toStdString();
        }
    }
    // The active window is still the one in front.
    EXPECT_EQ(stack.last(), Active());
}

TEST(Cascade, StepsThatFitMakeOneCascadeAndMoreMakeColumns)
{
    const QSize client(800, 400);
    const int caption = 20;
    // Three quarters of 400 leave room for five steps below the first.
    const std::vector<QRect> six = CChildFrame::CascadePlaces(client, caption, 6);
    ASSERT_EQ(six.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(six[i], CChildFrame::CascadePlace(client, caption, i)) << i;
    }
    const std::vector<QRect> eight = CChildFrame::CascadePlaces(client, caption, 8);
    ASSERT_EQ(eight.size(), 8u);
    // Two columns of 400 pixels: windows as wide as the column less the five steps.
    EXPECT_EQ(eight[0], QRect(0, 0, 300, 300));
    EXPECT_EQ(eight[5], QRect(100, 100, 300, 300));
    EXPECT_EQ(eight[6], QRect(400, 0, 300, 300));
    EXPECT_EQ(eight[7], QRect(420, 20, 300, 300));
    // No narrower than six captions: windows past the columns there is room for start over.
    const std::vector<QRect> many = CChildFrame::CascadePlaces(client, caption, 30);
    for (const QRect& place : many) {
        EXPECT_GE(place.width(), 6 * caption);
        EXPECT_LE(place.right(), client.width() - 1);
    }
    EXPECT_EQ(many[18], many[0]);
}

} // namespace
