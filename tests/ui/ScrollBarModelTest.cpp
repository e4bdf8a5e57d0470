#include "ui/ScrollBarModel.h"
#include "ui/WindowScrollBars.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

struct BarCase
{
    const char* name;
    int minimum, maximum, page, position;
    int expectedPos, expectedMaxPos;
    bool visible;
};

const BarCase kBarCases[] = {
    {"InsideStays", 0, 1000, 100, 300, 300, 901, true},
    {"ClampedToMaxMinusPagePlusOne", 0, 1000, 100, 5000, 901, 901, true},
    {"BelowMinimumToMinimum", 0, 1000, 100, -5, 0, 901, true},
    {"PageZeroReachesMaximum", 0, 1000, 0, 5000, 1000, 1000, true},
    {"PageEqualToRangeMovesByOne", 0, 800, 800, 5, 1, 1, true},
    {"PageOneAboveRangeHides", 0, 800, 801, 5, 0, 0, false},
    {"EmptyRangeHides", 0, 0, 0, 5, 0, 0, false},
    {"EmptyRangeAwayFromZeroHides", 7, 7, 0, 9, 7, 7, false},
    {"HiddenRestsAtNonZeroMinimum", 10, 500, 600, 300, 10, 10, false},
    {"NonZeroMinimumClampsBothEnds", 10, 110, 50, 100, 61, 61, true},
    {"NonZeroMinimumFromBelow", 10, 110, 50, 0, 10, 61, true},
    {"BeyondSixteenBitsClamped", 0, 16000016, 800, 16000000, 15999217, 15999217, true},
    {"BeyondSixteenBitsInside", 0, 16000016, 800, 70000, 70000, 15999217, true},
    {"WholeIntRangeWithoutOverflow", INT_MIN, INT_MAX, 0, INT_MAX, INT_MAX, INT_MAX, true},
    {"PageOfIntMax", 0, INT_MAX, INT_MAX, INT_MAX, 1, 1, true},
};

class ScrollBarModelCases : public ::testing::TestWithParam<BarCase>
{
};

TEST_P(ScrollBarModelCases, HoldsPositionAndVisibility)
{
    const BarCase& c = GetParam();
    CScrollBarModel bar;
    bar.SetRange(c.minimum, c.maximum);
    bar.SetPage(c.page);
    bar.SetPos(c.position);
    EXPECT_EQ(bar.GetPos(), c.expectedPos);
    EXPECT_EQ(bar.GetMaxPos(), c.expectedMaxPos);
    EXPECT_EQ(bar.IsVisible(), c.visible);
    EXPECT_EQ(bar.GetMin(), c.minimum);
    EXPECT_EQ(bar.GetMax(), c.maximum);
    EXPECT_EQ(bar.GetPage(), c.page);
}

INSTANTIATE_TEST_SUITE_P(Bars, ScrollBarModelCases, ::testing::ValuesIn(kBarCases),
                         [](const ::testing::TestParamInfo<BarCase>& row) {
                             return std::string(row.param.name);
                         });

// The bar keeps its rule whatever changes last: a later page or range moves the position too.
TEST(ScrollBarModel, ReclampsWhenPageOrRangeChanges)
{
    CScrollBarModel bar;
    bar.SetRange(0, 1000);
    bar.SetPage(100);
    bar.SetPos(900);
    bar.SetPage(500);
    EXPECT_EQ(bar.GetPos(), 501);
    bar.SetRange(0, 400); // page now exceeds the range: hidden, at the minimum
    EXPECT_FALSE(bar.IsVisible());
    EXPECT_EQ(bar.GetPos(), 0);
    bar.SetRange(0, 1000); // shown again, the position stays where hiding put it
    EXPECT_TRUE(bar.IsVisible());
    EXPECT_EQ(bar.GetPos(), 0);
}

TEST(ScrollBarModel, NewBarIsEmptyAndHidden)
{
    const CScrollBarModel bar;
    EXPECT_FALSE(bar.IsVisible());
    EXPECT_EQ(bar.GetPos(), 0);
    EXPECT_EQ(bar.GetMaxPos(), 0);
}

// A scroll area whose bars are the emulated window bars; it records what the emulation reports.
class EmulatedArea : public QAbstractScrollArea
{
public:
    EmulatedArea()
        : bars(
              *this, [this](int cx, int cy) { sized.push_back(QSize(cx, cy)); },
              [this] { ++scrolls; })
    {
    }

    const CScrollBarModel& Model(Qt::Orientation orientation) const
    {
        return bars.GetModel(orientation);
    }
    QScrollBar* Widget(Qt::Orientation orientation) const
    {
        return orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    }
    bool Shows(Qt::Orientation orientation) const
    {
        const Qt::ScrollBarPolicy policy =
            orientation == Qt::Horizontal ? horizontalScrollBarPolicy() : verticalScrollBarPolicy();
        return policy == Qt::ScrollBarAlwaysOn;
    }

    CWindowScrollBars bars;
    std::vector<QSize> sized;
    int scrolls = 0;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QAbstractScrollArea::resizeEvent(event);
        bars.OnSize(viewport()->width(), viewport()->height());
    }
};

constexpr Qt::Orientation kOrientations[] = {Qt::Horizontal, Qt::Vertical};

struct ScrollCase
{
    const char* name;
    int extent, start;
    ScrollCode code;
    int track;
    int expected;
};

// A client area of 300 x 200 pixels over a surface of extent x extent.
const ScrollCase kScrollCases[] = {
    {"LineDown", 1000, 300, ScrollCode::LineDown, 0, 301},
    {"LineUp", 1000, 300, ScrollCode::LineUp, 0, 299},
    {"LineUpAtZeroStays", 1000, 0, ScrollCode::LineUp, 0, 0},
    {"PageUpStopsAtZero", 1000, 50, ScrollCode::PageUp, 0, 0},
    {"ThumbPositionStays", 1000, 300, ScrollCode::ThumbPosition, 0, 300},
    {"EndScrollStays", 1000, 300, ScrollCode::EndScroll, 0, 300},
    {"ThumbTrackTakesTheTrack", 1000, 0, ScrollCode::ThumbTrack, 456, 456},
    {"ThumbTrackBeyondSixteenBits", 16000000, 0, ScrollCode::ThumbTrack, 9000000, 9000000},
    {"ThumbTrackBelowZeroToZero", 1000, 300, ScrollCode::ThumbTrack, -40, 0},
    {"TopIsZero", 1000, 300, ScrollCode::Top, 0, 0},
};

class WindowScrollBarsCodes : public ::testing::TestWithParam<ScrollCase>
{
};

TEST_P(WindowScrollBarsCodes, MoveTheBarAndAskForARepaint)
{
    const ScrollCase& c = GetParam();
    for (Qt::Orientation orientation : kOrientations) {
        SCOPED_TRACE(orientation == Qt::Horizontal ? "horizontal" : "vertical");
        EmulatedArea area;
        area.resize(300, 200);
        area.show();
        area.bars.SetRanges(c.extent, c.extent);
        area.bars.OnScroll(orientation, ScrollCode::ThumbTrack, c.start);
        ASSERT_EQ(area.Model(orientation).GetPos(), c.start);
        const int scrolls = area.scrolls;
        area.bars.OnScroll(orientation, c.code, c.track);
        EXPECT_EQ(area.Model(orientation).GetPos(), c.expected);
        EXPECT_EQ(area.Widget(orientation)->value(), c.expected);
        EXPECT_EQ(area.scrolls, scrolls + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, WindowScrollBarsCodes, ::testing::ValuesIn(kScrollCases),
                         [](const ::testing::TestParamInfo<ScrollCase>& each) {
                             return std::string(each.param.name);
                         });

// Page down and Bottom near the end stop where the bar holds its position: one page before the
// end of the range, plus one.
TEST(WindowScrollBars, PageDownAndBottomStopAtTheEnd)
{
    for (ScrollCode code : {ScrollCode::PageDown, ScrollCode::Bottom}) {
        SCOPED_TRACE(static_cast<int>(code));
        EmulatedArea area;
        area.resize(300, 300);
        area.show();
        area.bars.SetRanges(1000, 1000);
        const int page = area.Model(Qt::Vertical).GetPage();
        area.bars.OnScroll(Qt::Vertical, ScrollCode::ThumbTrack, 1000 - page - 10);
        area.bars.OnScroll(Qt::Vertical, code, 0);
        EXPECT_EQ(area.Model(Qt::Vertical).GetPos(), 1000 - page + 1);
        EXPECT_EQ(area.Widget(Qt::Vertical)->maximum(), 1000 - page + 1);
    }
}

TEST(WindowScrollBars, NewRangesBringBothPositionsBackToZero)
{
    EmulatedArea area;
    area.resize(300, 200);
    area.show();
    area.bars.SetRanges(1000, 1000);
    area.bars.ScrollBy(Qt::Horizontal, 120);
    area.bars.ScrollBy(Qt::Vertical, 80);
    ASSERT_EQ(area.Model(Qt::Horizontal).GetPos(), 120);
    ASSERT_EQ(area.Model(Qt::Vertical).GetPos(), 80);
    area.bars.SetRanges(2000, 2000);
    for (Qt::Orientation orientation : kOrientations) {
        EXPECT_EQ(area.Model(orientation).GetPos(), 0);
        EXPECT_EQ(area.Model(orientation).GetMax(), 2000);
        EXPECT_EQ(area.Widget(orientation)->value(), 0);
    }
}

// Another way of moving the Qt bar, as its context menu's "Scroll here" does, reaches the model.
TEST(WindowScrollBars, AQtBarMovedFromElsewhereMovesTheModel)
{
    EmulatedArea area;
    area.resize(300, 200);
    area.show();
    area.bars.SetRanges(1000, 1000);
    for (Qt::Orientation orientation : kOrientations) {
        const int scrolls = area.scrolls;
        area.Widget(orientation)->setValue(345);
        EXPECT_EQ(area.Model(orientation).GetPos(), 345);
        EXPECT_GT(area.scrolls, scrolls);
    }
}

struct SettleCase
{
    const char* name;
    bool shown;
    bool hiddenAgain;  // shown once and hidden again before the new surface
    int width, height; // of the surface, in an area of 200 x 150
};

// Showing or hiding one bar changes the room for the other; whatever the order, the pages and the
// last size reported end at the client area the bars leave, and a bar shows exactly while its
// model is visible.
const SettleCase kSettleCases[] = {
    {"ShownWideOnly", true, false, 1000, 100},
    {"ShownTallOnly", true, false, 100, 1000},
    {"ShownBoth", true, false, 1000, 1000},
    {"ShownNeither", true, false, 100, 100},
    {"ShownJustFitting", true, false, 195, 140},
    {"NeverShownWideOnly", false, false, 1000, 100},
    {"NeverShownBoth", false, false, 1000, 1000},
    {"HiddenAgainWideOnly", true, true, 1000, 100},
    {"HiddenAgainTallOnly", true, true, 100, 1000},
    {"HiddenAgainBoth", true, true, 1000, 1000},
    {"HiddenAgainJustFitting", true, true, 195, 140},
};

class WindowScrollBarsSettle : public ::testing::TestWithParam<SettleCase>
{
};

TEST_P(WindowScrollBarsSettle, PagesAndReportedSizeMatchTheClientArea)
{
    const SettleCase& c = GetParam();
    EmulatedArea area;
    area.resize(200, 150);
    if (c.shown) {
        area.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    }
    area.bars.OnSize(area.viewport()->width(), area.viewport()->height());
    if (c.hiddenAgain) {
        area.hide();
    }
    area.sized.clear();
    area.bars.SetRanges(c.width, c.height);
    // A size notification of the client area as it is now; the bars it shows or hides change it.
    area.bars.OnSize(area.viewport()->width(), area.viewport()->height());
    const QSize client = area.viewport()->size();
    ASSERT_FALSE(area.sized.empty());
    EXPECT_EQ(area.sized.back(), client);
    EXPECT_EQ(area.Model(Qt::Horizontal).GetPage(), client.width());
    EXPECT_EQ(area.Model(Qt::Vertical).GetPage(), client.height());
    for (Qt::Orientation orientation : kOrientations) {
        EXPECT_EQ(area.Shows(orientation), area.Model(orientation).IsVisible()) << orientation;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowScrollBarsSettle, ::testing::ValuesIn(kSettleCases),
                         [](const ::testing::TestParamInfo<SettleCase>& each) {
                             return std::string(each.param.name);
                         });

// A shown area over an 800 x 600 surface resized so that one bar, both or neither stay: the pages
// and the last size reported are those of the client area the bars leave.
class WindowScrollBarsResized : public ::testing::TestWithParam<QSize>
{
};

TEST_P(WindowScrollBarsResized, PagesMatchTheClientArea)
{
    EmulatedArea area;
    area.resize(300, 200);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    area.bars.SetRanges(800, 600);
    area.resize(GetParam());
    QApplication::processEvents();
    const QSize client = area.viewport()->size();
    EXPECT_EQ(area.Model(Qt::Horizontal).GetPage(), client.width());
    EXPECT_EQ(area.Model(Qt::Vertical).GetPage(), client.height());
    ASSERT_FALSE(area.sized.empty());
    EXPECT_EQ(area.sized.back(), client);
    for (Qt::Orientation orientation : kOrientations) {
        EXPECT_EQ(area.Shows(orientation), area.Model(orientation).IsVisible()) << orientation;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowScrollBarsResized,
                         ::testing::Values(QSize(500, 400), QSize(900, 300), QSize(300, 700),
                                           QSize(900, 700), QSize(802, 602), QSize(810, 610)));

} // namespace
