#include "render/MapRenderer.h"

#include "map/MapGrid.h"
#include "render/CellGlyphs.h"
#include "render/MemCanvas.h"
#include "util/WorkerPool.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

// The picture drawn the slow, literal way: clear to the background, draw every cell in row order
// with the plain drawing operations, then every label. The renderer must match it pixel for pixel.
void RenderLiterally(const CMapGrid& grid, const CMapPalette& palette, int mode, CMemCanvas& out)
{
    const SurfaceSize size = GetMapSurfaceSize(mode, &grid);
    out.Resize(size.width, size.height);
    CDC* dc = out.GetMemDC();
    dc->FillSolidRect(0, 0, size.width, size.height, kBackgroundColor);
    CFont font;
    font.CreatePointFont(70, "Terminal");
    const bool labels = mode == 9 || mode == 11 || mode == 13;
    if (labels) {
        dc->SelectObject(&font);
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextAlign(TA_CENTER);
    }
    for (int r = 0; r < grid.GetHeight(); ++r) {
        const int o = r & 1;
        for (int c = 0; c < grid.GetWidth(); ++c) {
            const std::uint32_t v = grid.GetCell(c, r).value;
            const COLORREF m = palette.GetMain(v & 0xFF), s = palette.GetShade(v & 0xFF);
            switch (mode) {
            case 0:
                dc->SetPixel(c, r, m);
                break;
            case 1:
                dc->FillSolidRect(2 * c, 2 * r, 2, 2, m);
                break;
            case 2:
            case 3:
                dc->FillSolidRect(3 * c, 3 * r, 3, 3, s);
                if (mode == 2) {
                    dc->FillSolidRect(3 * c + 1, 3 * r, 1, 3, m);
                } else {
                    dc->SetPixel(3 * c + 1, 3 * r + 1, m);
                }
                break;
            case 4:
                dc->FillSolidRect(4 * c, 4 * r, 4, 4, m);
                break;
            case 5:
                DrawCellGlyph(dc, 5 * c + 3 * o, 3 * r, 5, 5, m);
                break;
            case 6:
                DrawCellGlyph(dc, 3 + 6 * c + 3 * o, 2 + 3 * r, 5, 5, m);
                break;
            case 7:
                DrawCellGlyph(dc, 3 + 6 * c + 3 * o, 2 + 3 * r, 6, 6, m);
                break;
            case 8:
            case 9:
                DrawCellGlyph(dc, 8 + 16 * c + 8 * o, 6 + 8 * r, 16, 8, m);
                break;
            case 10:
            case 11:
                DrawCellGlyph(dc, 6 + 12 * c + 6 * o, 6 + 6 * r, 12, 12, m);
                break;
            case 12:
            case 13:
                dc->FillSolidRect(2 + 12 * c, 2 + 12 * r, 12, 12, m);
                break;
            }
        }
    }
    if (!labels) {
        return;
    }
    for (int r = 0; r < grid.GetHeight(); ++r) {
        const int o = r & 1;
        for (int c = 0; c < grid.GetWidth(); ++c) {
            char text[16];
            const int length = std::snprintf(text, sizeof text, "%2x", grid.GetCell(c, r).value);
            const int x = mode == 9    ? 8 + 16 * c + 8 * o
                          : mode == 11 ? 6 + 12 * c + 6 * o
                                       : 8 + 12 * c;
            const int y = mode == 9 ? 3 + 8 * r : mode == 11 ? 3 + 6 * r : 5 + 12 * r;
            dc->TextOut(x, y, text, length);
        }
    }
}

void FillRandom(CMapGrid& grid, int width, int height, std::uint32_t seed)
{
    grid.Allocate(width, height);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Mostly palette indices, now and then a value beyond the palette and its label.
            const std::uint32_t roll = random() % 16;
            grid.GetCell(x, y).value = roll == 0   ? random()
                                       : roll == 1 ? 256 + random() % 4096
                                                   : random() % 256;
        }
    }
}

// The first pixel where two surfaces differ, or -1.
long long FirstDifference(const CMemCanvas& a, const CMemCanvas& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) {
        return 0;
    }
    const long long count = static_cast<long long>(a.GetWidth()) * a.GetHeight();
    for (long long i = 0; i < count && a.HasPixels(); ++i) {
        if (a.GetPixels()[i] != b.GetPixels()[i]) {
            return i;
        }
    }
    return -1;
}

// The threads a render may share its bands among: none (the plain path), a pool of one, a few,
// and more than any picture here has rows, so that runs of one band and empty runs occur.
const unsigned kThreadCounts[] = {0, 1, 3, 64};

CWorkerPool* PoolOf(unsigned threads)
{
    static std::unique_ptr<CWorkerPool> pools[65];
    if (threads == 0) {
        return nullptr;
    }
    if (!pools[threads]) {
        pools[threads] = std::make_unique<CWorkerPool>(threads);
    }
    return pools[threads].get();
}

::testing::AssertionResult DrawsLiterally(const CMapGrid& grid, int mode, unsigned threads)
{
    CMapRenderer renderer;
    renderer.SetWorkerPool(PoolOf(threads));
    renderer.AttachGrid(&grid);
    renderer.SetViewMode(mode);
    renderer.SetPaletteColor(7, 0x123456); // a shade that is not a default one
    CMemCanvas surface;
    renderer.RenderMap(surface);
    CMapPalette palette;
    palette.SetEntry(7, 0x123456);
    CMemCanvas expected;
    RenderLiterally(grid, palette, mode, expected);
    const long long at = FirstDifference(surface, expected);
    if (at == -1) {
        return ::testing::AssertionSuccess();
    }
    const int width = std::max(1, expected.GetWidth());
    return ::testing::AssertionFailure()
           << grid.GetWidth() << " x " << grid.GetHeight() << " mode " << mode << ", " << threads
           << " threads: pixel (" << (at % width) << ", " << (at / width) << ")";
}

} // namespace

TEST(MapRenderer, EveryModeDrawsWhatDrawingCellByCellDraws)
{
    struct Grid
    {
        int width, height;
    };
    // Tiny grids, empty ones, and a single column and row that make many bands of few cells.
    const Grid grids[] = {{1, 1}, {2, 2}, {3, 2},  {7, 5}, {40, 30},
                          {0, 3}, {3, 0}, {1, 90}, {90, 1}};
    for (const Grid& g : grids) {
        CMapGrid grid;
        FillRandom(grid, g.width, g.height, static_cast<std::uint32_t>(g.width * 31 + g.height));
        for (unsigned threads : kThreadCounts) {
            for (int mode = 0; mode < kViewModeCount; ++mode) {
                EXPECT_TRUE(DrawsLiterally(grid, mode, threads));
            }
        }
    }
}

// Surfaces large enough to be written around the cache, in many bands per thread.
TEST(MapRenderer, LargeSurfacesDrawTheSamePicture)
{
    CMapGrid grid;
    FillRandom(grid, 200, 200, 99);
    for (unsigned threads : {0u, 3u, 64u}) {
        for (int mode = 0; mode < kViewModeCount; ++mode) {
            EXPECT_TRUE(DrawsLiterally(grid, mode, threads));
        }
    }
}

TEST(MapRenderer, SmallPicturesPixelByPixel)
{
    struct Case
    {
        int mode;
        std::uint32_t value;
        int x, y;
        COLORREF colour;
    };
    const Case cases[] = {
        // 1 x 1 grid of value 0 in the two 3 x 3 modes.
        {3, 0, 1, 1, 0xC0D0C0},
        {3, 0, 0, 0, 0x405040},
        {3, 0, 2, 1, 0x405040},
        {2, 0, 1, 0, 0xC0D0C0},
        {2, 0, 1, 2, 0xC0D0C0},
        {2, 0, 0, 1, 0x405040},
        {2, 0, 2, 2, 0x405040},
        // Value 5 in mode 13: a 2-pixel frame around a 12 x 12 square.
        {13, 5, 0, 0, kBackgroundColor},
        {13, 5, 1, 15, kBackgroundColor},
        {13, 5, 2, 2, 0xE8F8E8},
        {13, 5, 13, 13, 0xE8F8E8},
        {13, 5, 14, 2, kBackgroundColor},
        // Mode 5 places the first centre on (0, 0): only the quarter on the surface shows.
        {5, 1, 0, 0, 0xC8D8C8},
        {5, 1, 2, 0, 0xC8D8C8},
        {5, 1, 0, 2, 0xC8D8C8},
        {5, 1, 1, 1, 0xC8D8C8},
        {5, 1, 3, 0, kBackgroundColor},
        {5, 1, 2, 1, kBackgroundColor},
        {5, 1, 9, 7, kBackgroundColor},
        // Values beyond the palette take the colour of their low 8 bits.
        {0, 0x103, 0, 0, 0x785A00},
    };
    for (const Case& c : cases) {
        CMapGrid grid;
        grid.Allocate(1, 1);
        grid.GetCell(0, 0).value = c.value;
        CMapRenderer renderer;
        renderer.AttachGrid(&grid);
        renderer.SetViewMode(c.mode);
        CMemCanvas surface;
        renderer.RenderMap(surface);
        EXPECT_EQ(surface.GetMemDC()->GetPixel(c.x, c.y), c.colour)
            << "mode " << c.mode << " at " << c.x << "," << c.y;
    }
}

TEST(MapRenderer, LabelsAreBlackAndCentredOnTheirPoints)
{
    // A 2 x 2 grid in mode 9: labels hang from (8, 3), (24, 3), (16, 11) and (32, 11).
    CMapGrid grid;
    grid.Allocate(2, 2);
    for (int i = 0; i < 4; ++i) {
        grid.GetCell(i % 2, i / 2).value = 0x88;
    }
    CMapRenderer renderer;
    renderer.AttachGrid(&grid);
    renderer.SetViewMode(9);
    CMemCanvas surface;
    renderer.RenderMap(surface);
    CDC* dc = surface.GetMemDC();
    const int cw = renderer.GetLabelFont().GetCharWidth(), ch = renderer.GetLabelFont().GetHeight();
    const int points[4][2] = {{8, 3}, {24, 3}, {16, 11}, {32, 11}};
    for (const auto& point : points) {
        int black = 0;
        for (int y = point[1]; y < point[1] + ch; ++y) {
            for (int x = point[0] - cw; x < point[0] + cw; ++x) {
                black += dc->GetPixel(x, y) == 0;
            }
        }
        EXPECT_GT(black, 0) << point[0] << "," << point[1];
        // The two characters span [x - cw, x + cw): the column left of them shows no ink.
        EXPECT_NE(dc->GetPixel(point[0] - cw - 1, point[1] + ch / 2), COLORREF{0})
            << point[0] << "," << point[1];
    }
}

TEST(MapRenderer, RenderingTwiceGivesTheSamePixelsAndNoneIsNothing)
{
    CMapGrid grid;
    FillRandom(grid, 9, 6, 5);
    CMapRenderer renderer;
    renderer.AttachGrid(&grid);
    renderer.SetViewMode(11);
    CMemCanvas first, second;
    renderer.RenderMap(first);
    renderer.RenderMap(second);
    EXPECT_EQ(FirstDifference(first, second), -1);

    renderer.SetViewMode(14);
    renderer.RenderMap(second);
    EXPECT_EQ(second.GetWidth(), 0);
    EXPECT_EQ(second.GetHeight(), 0);
    EXPECT_FALSE(second.HasPixels());

    // Without a grid there is nothing to draw in any mode.
    CMapRenderer detached;
    detached.SetViewMode(8);
    detached.RenderMap(first);
    EXPECT_EQ(first.GetWidth(), 0);
}

// Any rectangle of the picture drawn alone, as a window's tile or an export's band is, holds the
// whole picture's pixels there, also where it cuts glyphs, labels and the cells' frame; beyond the
// picture it is background. Its rows lie apart, as an export's pieces of wide rows do, and what
// lies between them stays as it was.
TEST(MapRenderer, ARegionDrawnAloneMatchesTheWholePicture)
{
    CMapGrid grid;
    FillRandom(grid, 23, 17, 7);
    for (int mode = 0; mode < kViewModeCount; ++mode) {
        CMapRenderer renderer;
        renderer.AttachGrid(&grid);
        renderer.SetViewMode(mode);
        CMemCanvas whole;
        renderer.RenderMap(whole);
        const int width = whole.GetWidth(), height = whole.GetHeight();
        std::mt19937 random(static_cast<std::uint32_t>(mode));
        for (int trial = 0; trial < 60; ++trial) {
            // Edges anywhere, off the picture too, and rectangles of one pixel's width or height.
            const int left = static_cast<int>(random() % (width + 20)) - 10;
            const int top = static_cast<int>(random() % (height + 20)) - 10;
            const int w = 1 + static_cast<int>(random() % (trial % 3 == 0 ? 2 : width + 5));
            const int h = 1 + static_cast<int>(random() % (trial % 3 == 1 ? 2 : height + 5));
            constexpr Pixel kUntouched = 0xFF010203;
            const int stride = w + 3;
            std::vector<Pixel> region(static_cast<std::size_t>(stride) * h, kUntouched);
            renderer.DrawRegion({left, top, left + w, top + h}, region.data(), stride);
            for (int y = 0; y < h; ++y) {
                for (int x = w; x < stride; ++x) {
                    ASSERT_EQ(region[static_cast<std::size_t>(y) * stride + x], kUntouched)
                        << "mode " << mode << ": drawn between rows, at " << x << ", " << y;
                }
                for (int x = 0; x < w; ++x) {
                    const int px = left + x, py = top + y;
                    const bool inside = px >= 0 && py >= 0 && px < width && py < height;
                    const Pixel want = inside ? whole.GetPixels()[py * whole.GetStride() + px]
                                              : ToPixel(kBackgroundColor);
                    ASSERT_EQ(region[static_cast<std::size_t>(y) * stride + x], want)
                        << "mode " << mode << ", region at " << left << ", " << top << " of " << w
                        << " x " << h << ": pixel " << px << ", " << py;
                }
            }
        }
    }
}

TEST(MapRenderer, ANewRendererStartsInModeOneAndIgnoresNoModes)
{
    CMapRenderer renderer;
    EXPECT_EQ(renderer.GetViewMode(), 1);
    renderer.SetViewMode(15);
    renderer.SetViewMode(-1);
    EXPECT_EQ(renderer.GetViewMode(), 1);
    renderer.SetViewMode(14);
    EXPECT_EQ(renderer.GetViewMode(), 14);
    // 10 x 4 cells in mode 1 need a 20 x 8 surface.
    CMapGrid grid;
    grid.Allocate(10, 4);
    CMapRenderer fresh;
    fresh.AttachGrid(&grid);
    EXPECT_EQ(fresh.GetMapSurfaceSize().width, 20);
    EXPECT_EQ(fresh.GetMapSurfaceSize().height, 8);
}
