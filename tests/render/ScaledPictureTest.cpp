// The picture at a display scale: the steps of the scales, and the pixels magnified, reduced and
// drawn a region at a time.

#include "render/ScaledPicture.h"

#include "map/MapGrid.h"
#include "render/DisplayScale.h"
#include "render/MapRenderer.h"
#include "render/MemCanvas.h"
#include "support/MapFixtures.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

TEST(DisplayScale, ZoomStepsGoThroughTheScalesAndStopAtTheEnds)
{
    std::vector<int> up, down;
    // Step returns an empty optional past the last scale, which ends the loop; a list that is too
    // long or too short fails the comparison below.
    for (std::optional<CDisplayScale> s = CDisplayScale(); s; s = s->Step(1)) {
        up.push_back(s->GetPerCent());
    }
    for (std::optional<CDisplayScale> s = CDisplayScale(); s; s = s->Step(-1)) {
        down.push_back(s->GetPerCent());
    }
    EXPECT_EQ(up, (std::vector<int>{100, 200, 300, 400, 600, 800, 1200, 1600, 2400, 3200}));
    // Shown per cents are rounded: a third gives 33, a sixth 17, and an eighth, 12.5, goes up to
    // 13.
    EXPECT_EQ(down, (std::vector<int>{100, 50, 33, 25, 17, 13, 8, 6, 4, 3, 2, 1}));
    // Zero names no direction, so there is no next scale.
    EXPECT_FALSE(CDisplayScale().Step(0));
    // From a scale between the steps, the next step either way.
    EXPECT_EQ(CDisplayScale::Magnified(5).Step(1), CDisplayScale::Magnified(6));
    EXPECT_EQ(CDisplayScale::Magnified(5).Step(-1), CDisplayScale::Magnified(4));
    // For reduced scales a larger picture means a smaller factor, so stepping up from 10 leads to
    // 8 and stepping down to 12.
    EXPECT_EQ(CDisplayScale::Reduced(10).Step(1), CDisplayScale::Reduced(8));
    EXPECT_EQ(CDisplayScale::Reduced(10).Step(-1), CDisplayScale::Reduced(12));
}

TEST(DisplayScale, APerCentGoesToTheNearestWholeFactor)
{
    const struct
    {
        double perCent;
        // Above 100 the per cent itself is rounded to whole hundreds, with 150 going up to 200.
        // Below 100 the reducing factor is rounded: 60 gives 1 / 0.6 = 1.67, so factor 2, shown as
        // 50. Values outside the range stop at 3200 or 1, and 0 must not lead to a division by
        // zero.
        int shown;
    } cases[] = {{100, 100}, {149, 100}, {150, 200}, {260, 300}, {3200, 3200}, {99999, 3200},
                 {80, 100},  {60, 50},   {30, 33},   {1, 1},     {0.2, 1},     {0, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(CDisplayScale::FromPerCent(c.perCent).GetPerCent(), c.shown) << c.perCent;
    }
}

TEST(DisplayScale, LengthsAndPixels)
{
    const CDisplayScale three = CDisplayScale::Magnified(3), half = CDisplayScale::Reduced(2);
    EXPECT_EQ(three.ToScreen(7), 21);
    EXPECT_EQ(half.ToScreen(7), 4); // the last picture pixel still shows
    EXPECT_EQ(three.ToPicture(8), 2);
    // Rounds down, not towards zero: the screen pixel left of the picture must not land on picture
    // pixel 0.
    EXPECT_EQ(three.ToPicture(-1), -1);
    EXPECT_EQ(half.ToPicture(3), 7); // the middle of the square 6..7
    // Fractional positions are not rounded, so going to the screen and back returns the same
    // point: 2.25 becomes 6.75 and then 2.25 again.
    EXPECT_DOUBLE_EQ(three.ToPicture(three.ToScreen(2.25)), 2.25);
    EXPECT_DOUBLE_EQ(half.ToPicture(half.ToScreen(5.5)), 5.5);
}

class ScaledPicture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_grid = MakeGrid(23, 17);
        m_renderer.AttachGrid(m_grid.get());
    }

    // Draws one region into a packed buffer whose first pixel is the region's top left corner.
    // Right and bottom are exclusive, so the width is their plain difference and also serves as
    // the row stride.
    std::vector<Pixel> Draw(const CDisplayScale& scale, const PixelRect& region)
    {
        const int width = region.right - region.left;
        std::vector<Pixel> pixels(static_cast<std::size_t>(width) * (region.bottom - region.top));
        ScaleScratch scratch;
        DrawScaledRegion(m_renderer, scale, region, pixels.data(), width, scratch);
        return pixels;
    }

    // Owns the grid whose raw pointer the renderer receives; declared first so that it is
    // destroyed last.
    std::unique_ptr<CMapGrid> m_grid;
    CMapRenderer m_renderer;
};

// Each screen pixel is the picture pixel it lies in, magnified; the average of its square,
// reduced, over the picture's pixels alone where the square passes the picture's edge.
TEST_F(ScaledPicture, MagnifiedPixelsRepeatAndReducedOnesAverage)
{
    for (int mode : {0, 3, 8, 13}) {
        m_renderer.SetViewMode(mode);
        CMemCanvas whole;
        m_renderer.RenderMap(whole);
        // Reads the unscaled picture through its stride, which need not equal its width.
        auto at = [&](int x, int y) { return whole.GetPixels()[y * whole.GetStride() + x]; };
        for (int factor : {2, 3, 7}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + ", factor " + std::to_string(factor));
            const CDisplayScale magnified = CDisplayScale::Magnified(factor);
            const SurfaceSize big = ScaledPictureSize(m_renderer, magnified);
            ASSERT_EQ(big.width, whole.GetWidth() * factor);
            const std::vector<Pixel> large = Draw(magnified, {0, 0, big.width, big.height});
            for (int y = 0; y < big.height; ++y) {
                for (int x = 0; x < big.width; ++x) {
                    // Integer division finds the source pixel: at factor 3, screen columns 6, 7
                    // and 8 all show picture column 2.
                    ASSERT_EQ(large[static_cast<std::size_t>(y) * big.width + x],
                              at(x / factor, y / factor))
                        << x << ", " << y;
                }
            }
            const CDisplayScale reduced = CDisplayScale::Reduced(factor);
            const SurfaceSize small = ScaledPictureSize(m_renderer, reduced);
            // Rounded up, so a partly filled last square still gets a pixel. A width of 23 at
            // factor 7 gives 29 / 7 = 4, the last square holding just columns 21 and 22.
            ASSERT_EQ(small.width, (whole.GetWidth() + factor - 1) / factor);
            const std::vector<Pixel> little = Draw(reduced, {0, 0, small.width, small.height});
            for (int y = 0; y < small.height; ++y) {
                for (int x = 0; x < small.width; ++x) {
                    // Because the size is rounded up, each square holds at least one picture
                    // pixel, so `count` is not zero when it divides.
                    unsigned sum[3] = {}, count = 0;
                    // The upper bound stops at the picture's edge, so nothing beyond it darkens or
                    // lightens the average.
                    for (int py = y * factor; py < std::min(whole.GetHeight(), (y + 1) * factor);
                         ++py) {
                        for (int px = x * factor; px < std::min(whole.GetWidth(), (x + 1) * factor);
                             ++px) {
                            const Pixel p = at(px, py);
                            sum[0] += (p >> 16) & 0xFF;
                            sum[1] += (p >> 8) & 0xFF;
                            sum[2] += p & 0xFF;
                            ++count;
                        }
                    }
                    // Adding half the count rounds each channel to the nearest value, halves
                    // upwards: a sum of 10 over 4 pixels gives (10 + 2) / 4 = 3. The channels are
                    // averaged apart, and the top byte is always 0xFF.
                    const Pixel want = 0xFF000000u | ((sum[0] + count / 2) / count) << 16 |
                                       ((sum[1] + count / 2) / count) << 8 |
                                       (sum[2] + count / 2) / count;
                    ASSERT_EQ(little[static_cast<std::size_t>(y) * small.width + x], want)
                        << x << ", " << y;
                }
            }
        }
    }
}

// Any region drawn alone, as a window's tile is, holds the whole scaled picture's pixels there,
// and background beyond it.
TEST_F(ScaledPicture, ARegionDrawnAloneMatchesTheWholeScaledPicture)
{
    // The fixed seed gives the same regions on each run, so a failure can be repeated.
    std::mt19937 random(3);
    for (int mode : {1, 5, 9, 12}) {
        m_renderer.SetViewMode(mode);
        for (const CDisplayScale& scale :
             {CDisplayScale::Magnified(3), CDisplayScale::Reduced(2), CDisplayScale::Reduced(5),
              CDisplayScale::Reduced(100)}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + " at " +
                         std::to_string(scale.GetPerCent()) + " %");
            const SurfaceSize size = ScaledPictureSize(m_renderer, scale);
            // The reference is drawn by the same function in one go, so this test checks that
            // regions agree with each other; the pixel values themselves are checked in the test
            // above.
            const std::vector<Pixel> whole = Draw(scale, {0, 0, size.width, size.height});
            for (int trial = 0; trial < 20; ++trial) {
                // Starts from 3 pixels before the picture to 2 past its far edge. The remainder is
                // cast to int before the subtraction, because an unsigned result could not go
                // below zero.
                const int left = static_cast<int>(random() % (size.width + 6)) - 3;
                const int top = static_cast<int>(random() % (size.height + 6)) - 3;
                // At least 1, so no region is empty, and at most 4 more than the picture, so a
                // region can pass both edges at once.
                const int w = 1 + static_cast<int>(random() % (size.width + 4));
                const int h = 1 + static_cast<int>(random() % (size.height + 4));
                const std::vector<Pixel> part = Draw(scale, {left, top, left + w, top + h});
                for (int y = 0; y < h; ++y) {
                    for (int x = 0; x < w; ++x) {
                        const int px = left + x, py = top + y;
                        // Tested in picture coordinates before `whole` is indexed, since px and py
                        // can be negative or past the end.
                        const bool inside =
                            px >= 0 && py >= 0 && px < size.width && py < size.height;
                        const Pixel want =
                            inside ? whole[static_cast<std::size_t>(py) * size.width + px]
                                   : ToPixel(kBackgroundColor);
                        // `part` is indexed from the region's own corner with stride w, while
                        // `whole` uses the picture's coordinates and width.
                        ASSERT_EQ(part[static_cast<std::size_t>(y) * w + x], want)
                            << "region " << left << ", " << top << " of " << w << " x " << h
                            << " at " << px << ", " << py;
                    }
                }
            }
        }
    }
}

} // namespace
