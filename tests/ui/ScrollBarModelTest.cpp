#include "ui/ScrollBarModel.h"

#include <gtest/gtest.h>

#include <climits>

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

} // namespace
