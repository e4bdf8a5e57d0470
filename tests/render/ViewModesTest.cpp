#include "render/ViewModes.h"

#include "map/MapGrid.h"
#include "render/MapRenderer.h"
#include "render/MemCanvas.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {

// A main colour for every value that no other value, no shade, the background and the black of
// the labels share: red 0x80, green the value.
COLORREF DistinctMain(int value)
{
    return 0x80u | static_cast<COLORREF>(value) << 8;
}

using PixelSet = std::set<std::pair<int, int>>;

// The mode's picture of a grid whose cell values are 1 + c + columns * r, in distinct colours.
struct Picture
{
    Picture(int mode, int columns, int rows)
    {
        grid.Allocate(columns, rows);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                grid.GetCell(c, r).value = static_cast<std::uint32_t>(1 + c + columns * r);
            }
        }
        for (int value = 0; value < CMapPalette::kSize; ++value) {
            renderer.SetPaletteColor(static_cast<std::uint32_t>(value), DistinctMain(value));
        }
        renderer.AttachGrid(&grid);
        renderer.SetViewMode(mode);
        renderer.RenderMap(surface);
    }

    // Where the cell's main colour shows, moved by (-dx, -dy).
    PixelSet CellPixels(int c, int r, int dx = 0, int dy = 0) const
    {
        const Pixel main = ToPixel(DistinctMain(1 + c + grid.GetWidth() * r));
        PixelSet pixels;
        for (int y = 0; y < surface.GetHeight(); ++y) {
            for (int x = 0; x < surface.GetWidth(); ++x) {
                if (surface.GetPixels()[y * surface.GetStride() + x] == main) {
                    pixels.insert({x - dx, y - dy});
                }
            }
        }
        return pixels;
    }

    CMapGrid grid;
    CMapRenderer renderer;
    CMemCanvas surface;
};

int LeftOf(const PixelSet& pixels)
{
    int left = pixels.begin()->first;
    for (const auto& p : pixels) {
        left = std::min(left, p.first);
    }
    return left;
}

int TopOf(const PixelSet& pixels)
{
    int top = pixels.begin()->second;
    for (const auto& p : pixels) {
        top = std::min(top, p.second);
    }
    return top;
}

SurfaceSize SizeFor(int mode, int columns, int rows)
{
    CMapGrid grid;
    grid.Allocate(columns, rows);
    return GetMapSurfaceSize(mode, &grid);
}

} // namespace

// The menu offers the modes by the program's own texts, in the order of their commands; the
// table's numbering is checked where it is written.
TEST(ViewModes, ModesAreNamedByTheirMenuTexts)
{
    const std::pair<int, const char*> rows[] = {
        {0, "1x1"}, {5, "Hex A"}, {9, "Hex+# (Big)"}, {12, "Square (Big)"}, {14, "None"}};
    for (const auto& [mode, text] : rows) {
        EXPECT_EQ(std::string(kViewModes[mode].menuText), text);
    }
    EXPECT_TRUE(IsViewMode(0) && IsViewMode(14));
    EXPECT_FALSE(IsViewMode(-1) || IsViewMode(15));
}

// The room a mode gives each column and row of cells is the distance at which it draws them:
// found on the picture from two inner cells that the same neighbours overlap alike.
TEST(ViewModes, EachCellAddsTheRoomItIsDrawnIn)
{
    constexpr int kColumns = 5, kRows = 6;
    for (int mode = 0; mode < kViewModeCount; ++mode) {
        const Picture picture(mode, kColumns, kRows);
        const PixelSet first = picture.CellPixels(2, 1);
        if (first.empty()) {
            EXPECT_EQ(SizeFor(mode, kColumns, kRows).width, 0) << "mode " << mode;
            continue;
        }
        // Labels put different digits on every cell; the labelled modes are their base modes
        // plus labels (the next test), so the pitch of their base stands for theirs.
        if (std::string(kViewModes[mode].menuText).find("+#") != std::string::npos) {
            continue;
        }
        const PixelSet right = picture.CellPixels(3, 1);
        const PixelSet below = picture.CellPixels(2, 3);
        ASSERT_FALSE(right.empty() || below.empty()) << "mode " << mode;
        const int pitchX = LeftOf(right) - LeftOf(first);
        const int pitchY = (TopOf(below) - TopOf(first)) / 2; // two rows: the same odd-row shift
        EXPECT_EQ(picture.CellPixels(3, 1, pitchX, 0), first) << "mode " << mode;
        EXPECT_EQ(picture.CellPixels(2, 3, 0, 2 * pitchY), first) << "mode " << mode;

        const SurfaceSize size = SizeFor(mode, kColumns, kRows);
        EXPECT_EQ(SizeFor(mode, kColumns + 1, kRows).width - size.width, pitchX) << "mode " << mode;
        EXPECT_EQ(SizeFor(mode, kColumns, kRows + 1).height - size.height, pitchY)
            << "mode " << mode;
    }
}

// "+#" in a mode's text means the picture of the mode named without it, with each cell's value
// printed over it in black; no other mode prints anything black.
TEST(ViewModes, ALabelledModeIsTheModeItNamesPlusLabels)
{
    constexpr int kColumns = 4, kRows = 3;
    int labelled = 0;
    for (int mode = 0; mode < kViewModeCount; ++mode) {
        std::string base = kViewModes[mode].menuText;
        const std::size_t mark = base.find("+#");
        const Picture picture(mode, kColumns, kRows);
        const CMemCanvas& surface = picture.surface;
        int black = 0;
        for (int y = 0; y < surface.GetHeight(); ++y) {
            for (int x = 0; x < surface.GetWidth(); ++x) {
                black += surface.GetPixels()[y * surface.GetStride() + x] == ToPixel(0);
            }
        }
        if (mark == std::string::npos) {
            EXPECT_EQ(black, 0) << "mode " << mode;
            continue;
        }
        ++labelled;
        EXPECT_GT(black, 0) << "mode " << mode;
        base.erase(mark, 2);
        int baseMode = -1;
        for (int other = 0; other < kViewModeCount; ++other) {
            if (base == kViewModes[other].menuText) {
                baseMode = other;
            }
        }
        ASSERT_NE(baseMode, -1) << "no mode named \"" << base << "\"";
        const Picture plain(baseMode, kColumns, kRows);
        const CMemCanvas& plainSurface = plain.surface;
        ASSERT_EQ(surface.GetWidth(), plainSurface.GetWidth()) << "mode " << mode;
        ASSERT_EQ(surface.GetHeight(), plainSurface.GetHeight()) << "mode " << mode;
        for (int y = 0; y < surface.GetHeight(); ++y) {
            for (int x = 0; x < surface.GetWidth(); ++x) {
                const Pixel pixel = surface.GetPixels()[y * surface.GetStride() + x];
                if (pixel != ToPixel(0)) {
                    ASSERT_EQ(pixel, plainSurface.GetPixels()[y * plainSurface.GetStride() + x])
                        << "mode " << mode << " at " << x << "," << y;
                }
            }
        }
    }
    EXPECT_EQ(labelled, 3);
}

TEST(ViewModes, SurfaceSizesFollowTheGrid)
{
    struct Case
    {
        int width, height;
        int sizes[kViewModeCount][2];
    };
    const Case cases[] = {
        {3,
         2,
         {{3, 2},
          {6, 4},
          {9, 6},
          {9, 6},
          {12, 8},
          {20, 11},
          {24, 11},
          {24, 11},
          {64, 32},
          {64, 32},
          {48, 24},
          {48, 24},
          {40, 28},
          {40, 28},
          {0, 0}}},
        {10,
         4,
         {{10, 4},
          {20, 8},
          {30, 12},
          {30, 12},
          {40, 16},
          {55, 17},
          {66, 17},
          {66, 17},
          {176, 48},
          {176, 48},
          {132, 36},
          {132, 36},
          {124, 52},
          {124, 52},
          {0, 0}}},
        // A grid of no cells still has a frame of background in some modes.
        {0,
         0,
         {{0, 0},
          {0, 0},
          {0, 0},
          {0, 0},
          {0, 0},
          {5, 5},
          {6, 5},
          {6, 5},
          {16, 16},
          {16, 16},
          {12, 12},
          {12, 12},
          {4, 4},
          {4, 4},
          {0, 0}}},
        {1000000,
         1,
         {{1000000, 1},
          {2000000, 2},
          {3000000, 3},
          {3000000, 3},
          {4000000, 4},
          {5000005, 8},
          {6000006, 8},
          {6000006, 8},
          {16000016, 24},
          {16000016, 24},
          {12000012, 18},
          {12000012, 18},
          {12000004, 16},
          {12000004, 16},
          {0, 0}}},
    };
    for (const Case& c : cases) {
        CMapGrid grid;
        grid.Allocate(c.width, c.height);
        for (int mode = 0; mode < kViewModeCount; ++mode) {
            const SurfaceSize size = GetMapSurfaceSize(mode, &grid);
            EXPECT_EQ(size.width, c.sizes[mode][0])
                << c.width << "x" << c.height << " mode " << mode;
            EXPECT_EQ(size.height, c.sizes[mode][1])
                << c.width << "x" << c.height << " mode " << mode;
        }
    }
}

TEST(ViewModes, NoGridOrNoModeMeansNoSurface)
{
    CMapGrid grid;
    grid.Allocate(3, 2);
    for (int mode : {-1, 0, 8, 15}) {
        const SurfaceSize none = GetMapSurfaceSize(mode, nullptr);
        EXPECT_EQ(none.width, 0);
        EXPECT_EQ(none.height, 0);
    }
    for (int mode : {-1, 15, 1000}) {
        const SurfaceSize size = GetMapSurfaceSize(mode, &grid);
        EXPECT_EQ(size.width, 0);
        EXPECT_EQ(size.height, 0);
    }
}
