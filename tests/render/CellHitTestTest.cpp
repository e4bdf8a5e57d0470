#include "render/CellHitTest.h"

#include "map/MapGrid.h"
#include "render/MapRenderer.h"
#include "render/MemCanvas.h"
#include "render/PointerText.h"
#include "render/ValueLabel.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Every cell a value of its own low byte, so that its colours name it; every third cell gets high
// digits too, so that its label is wide enough to reach over its neighbours.
void FillDistinct(CMapGrid& grid)
{
    for (int r = 0; r < grid.GetHeight(); ++r) {
        for (int c = 0; c < grid.GetWidth(); ++c) {
            const int index = r * grid.GetWidth() + c;
            const std::uint32_t high = index % 3 == 0 ? 0xabc00u : 0u;
            grid.GetCell(c, r).value = high | static_cast<std::uint32_t>(index + 1);
        }
    }
}

// Mains with every channel at 0x80 or above, so their halved shades (0x40 to 0x7f) meet neither
// them, nor the background's green 0x36, nor the labels' black.
COLORREF DistinctMain(int value)
{
    const COLORREF red = 0x80 + 2 * (value % 64), green = 0x80 + 2 * (value / 64), blue = 0xc0;
    return red | green << 8 | blue << 16;
}

bool IsBlock3x3(int mode)
{
    return mode == 2 || mode == 3;
}

bool HasLabelText(int mode)
{
    return mode == 9 || mode == 11 || mode == 13;
}

// The label points as the modes place them: above the glyph centre in the labelled hexagon and
// diamond modes, in the square's upper middle in the labelled square mode.
void LabelPoint(int mode, int c, int r, int& x, int& y)
{
    const int o = r & 1;
    if (mode == 9) {
        x = 8 + 16 * c + 8 * o;
        y = 3 + 8 * r;
    } else if (mode == 11) {
        x = 6 + 12 * c + 6 * o;
        y = 3 + 6 * r;
    } else {
        x = 8 + 12 * c;
        y = 5 + 12 * r;
    }
}

// Which label inks each pixel: every label drawn alone, in the renderer's order, later ones over
// earlier; -1 where none does.
std::vector<int> LabelOwners(int mode, const CMapGrid& grid, const CFont& font, int width,
                             int height)
{
    std::vector<int> owners(static_cast<std::size_t>(width) * height, -1);
    CMemCanvas scratch;
    scratch.Resize(width, height);
    CDC* dc = scratch.GetMemDC();
    dc->SelectObject(&font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextAlign(TA_CENTER);
    const Pixel black = ToPixel(0);
    for (int r = 0; r < grid.GetHeight(); ++r) {
        for (int c = 0; c < grid.GetWidth(); ++c) {
            dc->FillSolidRect(0, 0, width, height, 0xffffff);
            char text[8];
            const int length = FormatValueLabel(grid.GetCell(c, r).value, text);
            int x = 0, y = 0;
            LabelPoint(mode, c, r, x, y);
            dc->TextOut(x, y, text, length);
            for (int i = 0; i < width * height; ++i) {
                if (scratch.GetPixels()[i] == black) {
                    owners[static_cast<std::size_t>(i)] = r * grid.GetWidth() + c;
                }
            }
        }
    }
    return owners;
}

std::string Describe(const std::optional<CellPosition>& cell)
{
    return cell ? "(" + std::to_string(cell->column) + ", " + std::to_string(cell->row) + ")"
                : "none";
}

struct GridSize
{
    int width, height;
};

// Fills the grid with distinct values, renders it in the mode in colours of their own, and tells
// which cell each colour belongs to.
std::map<Pixel, CellPosition> RenderDistinct(int mode, CMapGrid& grid, CMapRenderer& renderer,
                                             CMemCanvas& surface)
{
    FillDistinct(grid);
    renderer.AttachGrid(&grid);
    renderer.SetViewMode(mode);
    std::map<Pixel, CellPosition> owner;
    for (int r = 0; r < grid.GetHeight(); ++r) {
        for (int c = 0; c < grid.GetWidth(); ++c) {
            const std::uint32_t value = grid.GetCell(c, r).value;
            renderer.SetPaletteColor(value, DistinctMain(value & 0xff));
            const CMapPalette& palette = renderer.GetPalette();
            EXPECT_TRUE(owner.emplace(ToPixel(palette.GetMain(value)), CellPosition{c, r}).second);
            if (IsBlock3x3(mode)) {
                EXPECT_TRUE(
                    owner.emplace(ToPixel(palette.GetShade(value)), CellPosition{c, r}).second);
            }
        }
    }
    renderer.RenderMap(surface);
    return owner;
}

class CellHitTestModes : public ::testing::TestWithParam<int>
{
};

// Over every pixel of the surface the hit test names the cell the renderer painted there: the
// cell its colour belongs to, the label's cell on a label's ink, none on the background.
TEST_P(CellHitTestModes, AgreesWithTheRenderedPixels)
{
    const int mode = GetParam();
    for (const GridSize size :
         {GridSize{9, 7}, GridSize{1, 1}, GridSize{2, 3}, GridSize{1, 4}, GridSize{5, 1}}) {
        SCOPED_TRACE("grid " + std::to_string(size.width) + " x " + std::to_string(size.height));
        CMapGrid grid;
        ASSERT_TRUE(grid.Allocate(size.width, size.height));
        CMapRenderer renderer;
        CMemCanvas surface;
        const std::map<Pixel, CellPosition> owner = RenderDistinct(mode, grid, renderer, surface);
        const int width = surface.GetWidth(), height = surface.GetHeight();
        const std::vector<int> labels =
            HasLabelText(mode) ? LabelOwners(mode, grid, renderer.GetLabelFont(), width, height)
                               : std::vector<int>(static_cast<std::size_t>(width) * height, -1);
        int cellPixels = 0, labelPixels = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * width + x;
                const Pixel pixel = surface.GetPixels()[y * surface.GetStride() + x];
                std::optional<CellPosition> expected;
                if (pixel == ToPixel(0)) {
                    ASSERT_NE(labels[i], -1) << "black without a label at " << x << ", " << y;
                    expected = CellPosition{labels[i] % size.width, labels[i] / size.width};
                    ++labelPixels;
                } else if (pixel != ToPixel(kBackgroundColor)) {
                    ASSERT_EQ(labels[i], -1) << "a label's ink not drawn at " << x << ", " << y;
                    const auto found = owner.find(pixel);
                    ASSERT_NE(found, owner.end()) << "stray colour at " << x << ", " << y;
                    expected = found->second;
                    ++cellPixels;
                }
                const auto hit = CellAtPixel(mode, grid, renderer.GetLabelFont(), x, y);
                ASSERT_EQ(Describe(hit), Describe(expected)) << "at " << x << ", " << y;
            }
        }
        // Nothing is found off the surface.
        for (const auto& [x, y] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{width, 0},
                                   std::pair{0, height}, std::pair{width - 1, height}}) {
            EXPECT_FALSE(CellAtPixel(mode, grid, renderer.GetLabelFont(), x, y)) << x << ", " << y;
        }
        if (mode != 14) {
            EXPECT_GT(cellPixels, 0);
        }
        EXPECT_EQ(labelPixels > 0, HasLabelText(mode));
    }
}

// What painting in bands relies on: every pixel a cell shows lies in its rectangle, and the rows
// and columns said to reach a pixel include the cell that shows there.
TEST_P(CellHitTestModes, CellsStayWithinWhatTheGeometryGivesThem)
{
    const int mode = GetParam();
    const CCellGeometry* geometry = FindCellGeometry(mode);
    if (!geometry) {
        GTEST_SKIP() << "mode " << mode << " has no cells";
    }
    CMapGrid grid;
    ASSERT_TRUE(grid.Allocate(9, 7));
    CMapRenderer renderer;
    CMemCanvas surface;
    const std::map<Pixel, CellPosition> owner = RenderDistinct(mode, grid, renderer, surface);
    for (int y = 0; y < surface.GetHeight(); ++y) {
        const CellSpan rows = geometry->RowsReaching(y, y, grid.GetHeight());
        for (int x = 0; x < surface.GetWidth(); ++x) {
            const auto found = owner.find(surface.GetPixels()[y * surface.GetStride() + x]);
            if (found == owner.end()) {
                continue; // background or a label's ink
            }
            const CellPosition cell = found->second;
            const PixelRect rect = geometry->CellRect(cell.column, cell.row);
            ASSERT_TRUE(x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom)
                << Describe(cell) << " at " << x << ", " << y;
            ASSERT_TRUE(cell.row >= rows.first && cell.row <= rows.last)
                << Describe(cell) << " at " << x << ", " << y;
            const CellSpan columns = geometry->ColumnsReaching(x, x, cell.row, grid.GetWidth());
            ASSERT_TRUE(cell.column >= columns.first && cell.column <= columns.last)
                << Describe(cell) << " at " << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, CellHitTestModes, ::testing::Range(0, kViewModeCount));

// The cells alone, without their labels: a label's ink over a neighbour's glyph shows that glyph's
// cell, and the label's own cell where its glyph lies beneath.
TEST(CellHitTest, CellDrawnAtIgnoresLabels)
{
    CMapGrid grid;
    ASSERT_TRUE(grid.Allocate(2, 2));
    grid.GetCell(0, 0).value = 0x12345678;
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(70, "Terminal"));
    // Mode 13: cell (0, 0)'s eight-digit label is centred on x = 8 and reaches x = 8 + 24 - 1,
    // over the square of cell (1, 0) at 14 <= x < 26; mode 12 draws the squares without labels.
    int inked = 0;
    for (int x = 14; x < 26; ++x) {
        for (int y = 5; y < 14; ++y) {
            const auto withLabel = CellAtPixel(13, grid, font, x, y);
            EXPECT_EQ(CellDrawnAt(13, grid, x, y), (CellPosition{1, 0}));
            EXPECT_EQ(CellDrawnAt(12, grid, x, y), (CellPosition{1, 0}));
            if (withLabel == CellPosition{0, 0}) {
                ++inked;
                EXPECT_EQ(CellAtPixel(12, grid, font, x, y), (CellPosition{1, 0}));
            }
        }
    }
    EXPECT_GT(inked, 0);
}

TEST(CellHitTest, NoCellsWithoutCells)
{
    CMapGrid empty;
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(70, "Terminal"));
    for (int mode = -1; mode <= kViewModeCount; ++mode) {
        for (int x = 0; x < 20; ++x) {
            EXPECT_FALSE(CellAtPixel(mode, empty, font, x, x)) << mode;
        }
    }
}

struct PointerTextCase
{
    int column, row;
    std::uint32_t value;
    const char* text;
};

TEST(PointerText, ColumnRowHexAndDecimal)
{
    const PointerTextCase cases[] = {
        {12, 40, 0x1a3, "x 12, y 40: 1a3 (419)"},
        {0, 0, 5, "x 0, y 0: 5 (5)"},
        {3, 999, 0x1f, "x 3, y 999: 1f (31)"},
        {7, 1, 0, "x 7, y 1: 0 (0)"},
        {1, 2, 0xffffffffu, "x 1, y 2: ffffffff (4294967295)"},
        {999999, 0, 0x100, "x 999999, y 0: 100 (256)"},
    };
    for (const PointerTextCase& c : cases) {
        EXPECT_EQ(PointerText(c.column, c.row, c.value), c.text);
    }
}

} // namespace
