/*
 * Checks how two scroll bars that compete for one room settle. Each case builds two bar models,
 * passes them to SettleScrollBars with the bars shown before and the kind of change, and checks
 * the outcome. The difficulty is that each bar takes room from the other, so showing or hiding one
 * can change the answer for the other, and for some sizes two answers are consistent. A table pins
 * chosen outcomes, and a sweep checks the rule itself over many sizes.
 */
#include "ui/ScrollBarSettling.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

// A client area of 300 x 200 without bars; the vertical bar takes 16 pixels of its width, the
// horizontal one 12 of its height.
constexpr ScrollBarRoom kRoom{300, 200, 16, 12};
constexpr ShownScrollBars kNone{false, false}, kWide{true, false}, kTall{false, true},
    kBoth{true, true};
constexpr ScrollBarChange kResize = ScrollBarChange::Resize;
constexpr ScrollBarChange kRanges = ScrollBarChange::NewRanges;

// The range is the surface's extent along the bar. No page is set here, so the page a test reads
// afterwards is the one that settling gave the bar.
CScrollBarModel Bar(int range, int position)
{
    CScrollBarModel bar;
    bar.SetRange(0, range);
    bar.SetPos(position);
    return bar;
}

// The fields up to v are the input of one call, and those from horizontal on are what it must
// return.
struct SettleCase
{
    const char* name;
    int width, height; // of the surface
    ShownScrollBars shown;
    ScrollBarChange change;
    int u, v; // positions before
    bool horizontal, vertical;
    int clientWidth, clientHeight;
    int settledU, settledV;
};

// The limits to read the rows by are 300 or, beside a vertical bar, 284 for the width, and 200 or,
// above a horizontal bar, 188 for the height. A surface of 1000 x 195 needs the horizontal bar,
// which cuts the height to 188; as 195 reaches that, the vertical bar shows too and leaves a width
// of 284. At 290 x 195 both extents lie between their two limits, so the starting bars matter.
const SettleCase kSettleCases[] = {
    {"SmallNeedsNeither", 100, 100, kBoth, kResize, 0, 0, false, false, 300, 200, 0, 0},
    {"LargeNeedsBoth", 1000, 1000, kNone, kResize, 0, 0, true, true, 284, 188, 0, 0},
    {"WideNeedsOnlyHorizontal", 1000, 150, kBoth, kResize, 0, 0, true, false, 300, 188, 0, 0},
    {"TallNeedsOnlyVertical", 250, 1000, kNone, kResize, 0, 0, false, true, 284, 200, 0, 0},
    {"AsWideAsTheRoomShowsTheBar", 300, 100, kNone, kResize, 0, 0, true, false, 300, 188, 0, 0},
    {"OnePixelNarrowerThanTheRoomHidesIt", 299, 100, kWide, kResize, 0, 0, false, false, 300, 200,
     0, 0},
    // Showing one bar takes the room the other needed.
    {"HorizontalMakesVerticalNecessary", 1000, 195, kNone, kResize, 0, 0, true, true, 284, 188, 0,
     0},
    {"VerticalMakesHorizontalNecessary", 290, 1000, kNone, kResize, 0, 0, true, true, 284, 188, 0,
     0},
    {"HidingVerticalFreesHorizontal", 295, 150, kBoth, kResize, 0, 0, false, false, 300, 200, 0, 0},
    // Both bars fit, and so does neither: what showed before decides.
    {"EitherFitsResizedFromNone", 290, 195, kNone, kResize, 0, 0, false, false, 300, 200, 0, 0},
    {"EitherFitsResizedFromHorizontal", 290, 195, kWide, kResize, 3, 0, true, true, 284, 188, 0, 0},
    {"EitherFitsResizedFromVertical", 290, 195, kTall, kResize, 0, 5, true, true, 284, 188, 0, 5},
    {"EitherFitsResizedFromBoth", 290, 195, kBoth, kResize, 3, 5, true, true, 284, 188, 3, 5},
    {"EitherFitsNewRangesFromNone", 290, 195, kNone, kRanges, 0, 0, false, false, 300, 200, 0, 0},
    {"EitherFitsNewRangesFromHorizontal", 290, 195, kWide, kRanges, 0, 0, false, false, 300, 200, 0,
     0},
    {"EitherFitsNewRangesFromVertical", 290, 195, kTall, kRanges, 0, 0, true, true, 284, 188, 0, 0},
    {"EitherFitsNewRangesFromBoth", 290, 195, kBoth, kRanges, 0, 0, true, true, 284, 188, 0, 0},
    // Positions are clamped by every page on the way: the one of 300 allows 701 at most, and
    // the later, narrower page does not give the rest back.
    {"PositionCutBackByTheWiderPageStays", 1000, 195, kNone, kResize, 710, 0, true, true, 284, 188,
     701, 0},
    {"PositionWithinTheLastPageStays", 1000, 1000, kBoth, kResize, 710, 800, true, true, 284, 188,
     710, 800},
    {"PositionOfAHiddenBarIsZero", 1000, 150, kBoth, kResize, 600, 40, true, false, 300, 188, 600,
     0},
    {"EmptySurfaceNeedsNeither", 0, 0, kBoth, kRanges, 0, 0, false, false, 300, 200, 0, 0},
};

class ScrollBarSettlingCases : public ::testing::TestWithParam<SettleCase>
{
};

TEST_P(ScrollBarSettlingCases, SettlesBothBars)
{
    const SettleCase& c = GetParam();
    const SettledScrollBars settled =
        SettleScrollBars(Bar(c.width, c.u), Bar(c.height, c.v), c.shown, kRoom, c.change);
    EXPECT_EQ(settled.horizontal.IsVisible(), c.horizontal);
    EXPECT_EQ(settled.vertical.IsVisible(), c.vertical);
    EXPECT_EQ(settled.clientWidth, c.clientWidth);
    EXPECT_EQ(settled.clientHeight, c.clientHeight);
    // The page follows the client size even for a hidden bar: 100 x 100 without bars still gives
    // pages of 300 and 200.
    EXPECT_EQ(settled.horizontal.GetPage(), c.clientWidth);
    EXPECT_EQ(settled.vertical.GetPage(), c.clientHeight);
    EXPECT_EQ(settled.horizontal.GetPos(), c.settledU);
    EXPECT_EQ(settled.vertical.GetPos(), c.settledV);
    EXPECT_EQ(settled.horizontal.GetMax(), c.width);
    EXPECT_EQ(settled.vertical.GetMax(), c.height);
}

INSTANTIATE_TEST_SUITE_P(Rooms, ScrollBarSettlingCases, ::testing::ValuesIn(kSettleCases),
                         CaseName());

// A room narrower than the vertical bar leaves no client width, which the horizontal bar then
// needs to show.
TEST(ScrollBarSettling, RoomNarrowerThanABarLeavesNoClientWidth)
{
    // The vertical bar wants 16 of 10 pixels, and the width must stop at 0 instead of becoming -6.
    const SettledScrollBars settled =
        SettleScrollBars(Bar(5, 0), Bar(1000, 0), kNone, {10, 200, 16, 12}, kResize);
    EXPECT_TRUE(settled.horizontal.IsVisible());
    EXPECT_TRUE(settled.vertical.IsVisible());
    EXPECT_EQ(settled.clientWidth, 0);
    EXPECT_EQ(settled.clientHeight, 188);
}

// Whatever the surface and the bars before, the bars settle on the client area they leave, and
// settling that again changes nothing.
TEST(ScrollBarSettling, AlwaysAgreesWithTheClientAreaItLeaves)
{
    for (int width = 0; width <= 320; width += 1) {
        // The heights sit on and next to both limits, 188 with a horizontal bar and 200 without,
        // while the widths run past 284 and 300.
        for (int height : {0, 150, 187, 188, 189, 195, 199, 200, 201, 1000}) {
            for (ShownScrollBars shown : {kNone, kWide, kTall, kBoth}) {
                for (ScrollBarChange change : {kResize, kRanges}) {
                    SCOPED_TRACE(::testing::Message() << width << " x " << height << " from "
                                                      << shown.horizontal << shown.vertical);
                    const SettledScrollBars settled =
                        SettleScrollBars(Bar(width, 0), Bar(height, 0), shown, kRoom, change);
                    const bool h = settled.horizontal.IsVisible();
                    const bool v = settled.vertical.IsVisible();
                    ASSERT_EQ(settled.clientWidth, kRoom.width - (v ? kRoom.verticalBarWidth : 0));
                    ASSERT_EQ(settled.clientHeight,
                              kRoom.height - (h ? kRoom.horizontalBarHeight : 0));
                    // Equality counts as needing the bar, so a width of 300 in a client width of
                    // 300 shows it and 299 does not.
                    ASSERT_EQ(h, width > 0 && settled.clientWidth <= width);
                    ASSERT_EQ(v, height > 0 && settled.clientHeight <= height);
                    // The result goes back in as the starting state, with the bars it shows as
                    // those shown before.
                    const SettledScrollBars again = SettleScrollBars(
                        settled.horizontal, settled.vertical, {h, v}, kRoom, change);
                    ASSERT_EQ(again.clientWidth, settled.clientWidth);
                    ASSERT_EQ(again.clientHeight, settled.clientHeight);
                }
            }
        }
    }
}

} // namespace
