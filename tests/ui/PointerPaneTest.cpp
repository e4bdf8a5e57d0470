#include "MapShellFixture.h"

#include "app/StatusPane.h"
#include "res/Resource.h"
#include "support/ModalDriver.h"
#include "ui/MapWnd.h"
#include "ui/VellumView.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <string>

namespace {

using PointerPaneTest = MapShellFixture;

// A map of 400 x 300 cells in a small main window scrolls in every mode.
constexpr int kColumns = 400, kRows = 300;

struct PointerCase
{
    const char* name;
    int mode;
    QPoint scroll;
    QPoint client;
    const char* text;
};

const PointerCase kPointerCases[] = {
    // 1x1 and 2x2: the surface pixel is the client point plus the scroll position. (A client
    // point of (0, 0) would make the test's mouse go to the middle.)
    {"OnePixelCells", 0, {40, 30}, {5, 7}, "x 45, y 37: 90b5 (37045)"},
    {"TwoPixelCells", 1, {40, 30}, {5, 7}, "x 22, y 18: 4666 (18022)"},
    {"TopLeftCell", 1, {0, 0}, {1, 1}, "x 0, y 0: 0 (0)"},
    // Square (Big): 12-pixel squares after a 2-pixel margin of background.
    {"BigSquareMargin", 12, {0, 0}, {1, 1}, ""},
    {"BigSquareFirst", 12, {0, 0}, {2, 2}, "x 0, y 0: 0 (0)"},
    {"BigSquareScrolled", 12, {100, 50}, {30, 20}, "x 10, y 5: 1392 (5010)"},
    // Hex (Big): glyph centres at (8 + 16 c + 8 (r odd), 6 + 8 r).
    {"HexCentre", 8, {0, 0}, {8, 6}, "x 0, y 0: 0 (0)"},
    {"HexOddRowCentre", 8, {0, 0}, {32, 14}, "x 1, y 1: 3e9 (1001)"},
    {"HexScrolledCentre", 8, {16, 16}, {8, 6}, "x 1, y 2: 7d1 (2001)"},
    // Diamond (Big): centres at (6 + 12 c + 6 (r odd), 6 + 6 r).
    {"DiamondOddRowCentre", 10, {0, 0}, {24, 12}, "x 1, y 1: 3e9 (1001)"},
    {"DiamondCorner", 10, {0, 0}, {1, 1}, ""},
};

class PointerPaneCases : public PointerPaneTest, public ::testing::WithParamInterface<PointerCase>
{
};

TEST_P(PointerPaneCases, ShowsTheCellUnderThePointer)
{
    const PointerCase& c = GetParam();
    Start(kColumns, kRows, c.mode, kSmallFrame);
    ScrollTo(c.scroll.x(), c.scroll.y());
    PointAt(c.client);
    EXPECT_EQ(Pane(), c.text);
    EXPECT_EQ(ActiveMap().GetPointerText(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Modes, PointerPaneCases, ::testing::ValuesIn(kPointerCases),
                         [](const ::testing::TestParamInfo<PointerCase>& generated) {
                             return std::string(generated.param.name);
                         });

TEST_F(PointerPaneTest, EmptyBeyondTheMapAndOnceThePointerLeaves)
{
    // 2x2 cells of a 20 x 10 map end at (40, 20); the rest of the client area is background.
    Start(20, 10, 1);
    PointAt({39, 19});
    EXPECT_EQ(Pane(), "x 19, y 9: 233b (9019)");
    PointAt({40, 19});
    EXPECT_EQ(Pane(), "");
    PointAt({39, 20});
    EXPECT_EQ(Pane(), "");
    PointAt({10, 10});
    EXPECT_EQ(Pane(), "x 5, y 5: 138d (5005)");
    QTest::mouseMove(Frame().statusBar(), QPoint(1, 1));
    QApplication::processEvents();
    EXPECT_EQ(Pane(), "");
}

TEST_F(PointerPaneTest, FollowsTheMapAsItScrollsUnderAStillPointer)
{
    Start(kColumns, kRows, 1);
    PointAt({10, 10});
    ASSERT_EQ(Pane(), "x 5, y 5: 138d (5005)");
    // One notch down is 48 pixels, 24 rows of 2x2 cells.
    const QPointF at(10, 10);
    QWheelEvent wheel(at, ActiveMap().viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(ActiveMap().viewport(), &wheel);
    EXPECT_EQ(Pane(), "x 5, y 29: 714d (29005)");
    // The keys and the bars scroll through the same handling.
    ActiveMap().OnHScroll(ScrollCode::LineDown);
    ActiveMap().OnHScroll(ScrollCode::LineDown);
    EXPECT_EQ(Pane(), "x 6, y 29: 714e (29006)");
    // A mode change renders from the top left again.
    ActiveMap().SetViewMode(0);
    EXPECT_EQ(Pane(), "x 10, y 10: 271a (10010)");
}

// No move tells where the pointer rests once a menu closes, a dialog ends or a window appears
// under it: the pane reads it, and follows the map as it scrolls.
TEST_F(PointerPaneTest, ReadsTheRestingPointerAfterAMenuOrADialog)
{
    Start(kColumns, kRows, 1);
    PointAt({10, 10});
    ASSERT_EQ(Pane(), "x 5, y 5: 138d (5005)");

    QMenu* menu = MenuTitled("&View");
    ASSERT_NE(menu, nullptr);
    menu->popup(ActiveMap().viewport()->mapToGlobal(QPoint(200, 100)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QApplication::processEvents();
    menu->close();
    QApplication::processEvents();
    EXPECT_EQ(Pane(), "x 5, y 5: 138d (5005)");
    ScrollTo(0, 2);
    EXPECT_EQ(Pane(), "x 5, y 6: 1775 (6005)");

    ModalScript script{Ending([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); })};
    Frame().OnCommand(ID_VIEW_GOTO_CELL);
    QApplication::processEvents();
    EXPECT_TRUE(script.AllAnswered());
    EXPECT_EQ(Pane(), "x 5, y 6: 1775 (6005)");
    ScrollTo(0, 4);
    EXPECT_EQ(Pane(), "x 5, y 7: 1b5d (7005)");
}

TEST_F(PointerPaneTest, NamesTheCellOfTheWindowThatComesUnderThePointer)
{
    Start(kColumns, kRows, 1);
    ScrollTo(40, 30);
    PointAt({10, 10});
    ASSERT_EQ(Pane(), "x 25, y 20: 4e39 (20025)");
    // The new window shows the map from its top left.
    Frame().OnCommand(ID_WINDOW_NEW);
    QApplication::processEvents();
    ASSERT_EQ(Windows().size(), 2);
    EXPECT_EQ(Pane(), "x 5, y 5: 138d (5005)");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(Pane(), "x 25, y 20: 4e39 (20025)");
}

TEST_F(PointerPaneTest, WindowsAwayFromThePointerLeaveThePaneAlone)
{
    Start(kColumns, kRows, 1);
    Frame().OnCommand(ID_WINDOW_NEW);
    Frame().OnCommand(ID_WINDOW_TILE_HORZ);
    QApplication::processEvents();
    ASSERT_EQ(Windows().size(), 2);
    CMapWnd& active = ActiveMap();
    CMapWnd* other = nullptr;
    for (QMdiSubWindow* window : Windows()) {
        if (window != Active()) {
            other = static_cast<CChildFrame*>(window)->GetView()->GetMapWnd();
        }
    }
    ASSERT_NE(other, nullptr);
    QTest::mouseMove(other->viewport(), QPoint(11, 11));
    QTest::mouseMove(other->viewport(), QPoint(10, 10));
    QApplication::processEvents();
    ASSERT_EQ(Pane(), "x 5, y 5: 138d (5005)");
    // The active window scrolls and renders while the pointer rests on the other one.
    active.OnVScroll(ScrollCode::LineDown);
    active.SetViewMode(0);
    EXPECT_EQ(Pane(), "x 5, y 5: 138d (5005)");
    // With the last window gone there is no cell to show.
    CloseAll();
    EXPECT_EQ(Pane(), "");
}

TEST_F(PointerPaneTest, StaysWhileAPromptCoversTheMessagePane)
{
    Start(kColumns, kRows, 1);
    PointAt({10, 10});
    Frame().statusBar()->showMessage("Create a new document");
    EXPECT_TRUE(Frame().GetPointerPane()->isVisible());
    EXPECT_EQ(Pane(), "x 5, y 5: 138d (5005)");
}

} // namespace
