// The colours a picture will hold, told before drawing, against the colours the renderer draws.

#include "render/PictureColors.h"
#include "map/MapGrid.h"
#include "render/ColorIndex.h"
#include "render/MapRenderer.h"
#include "render/MemCanvas.h"
#include "render/PictureSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

// Renders the whole map and gathers its pixels in a set. The result is therefore sorted and free
// of duplicates, the form GetPictureColors must also return, since the tests compare the two
// vectors element by element.
std::vector<Pixel> DrawnColors(CMapRenderer& renderer)
{
    CMemCanvas surface;
    renderer.RenderMap(surface);
    std::set<Pixel> colors;
    for (int y = 0; y < surface.GetHeight(); ++y) {
        // Rows start a stride apart, but only the width is read, so padding at the end of a row
        // cannot add a colour.
        const Pixel* row = surface.GetPixels() + y * surface.GetStride();
        colors.insert(row, row + surface.GetWidth());
    }
    return {colors.begin(), colors.end()};
}

// Gives each cell a number below `values`, repeated in two bytes by the factor 0x101, plus
// `offset`. Cell (2, 1) with 40 values gets 13 * 0x101 = 0xD0D, whose low byte is still 13; an
// offset of 0x100 makes it 0xE0D without changing that byte. ASSERT_TRUE needs a function
// returning void.
void Fill(CMapGrid& grid, int width, int height, std::uint32_t values, std::uint32_t offset)
{
    ASSERT_TRUE(grid.Allocate(width, height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Some values beyond the palette: they take the colour of their low 8 bits.
            grid.GetCell(x, y).value =
                (static_cast<std::uint32_t>(x * 5 + y * 3) % values) * 0x101 + offset;
        }
    }
}

// 256 different main colours, whose shades differ as well.
void SetDistinctPalette(CMapRenderer& renderer)
{
    // Entries 0 and 128 get 0x010101 and 0x04030201. Their lowest bytes agree, but the carry makes
    // the next byte 0x02 instead of 0x01, so the two stay apart even when each channel is halved.
    for (std::uint32_t i = 0; i < 256; ++i) {
        renderer.SetPaletteColor(i, 0x80402 * i + 0x10101);
    }
}

struct Case
{
    const char* name;
    int width, height;
    // The modulus and the added constant that Fill uses for the cell values.
    std::uint32_t values, offset;
    bool distinctPalette; // 256 different main colours and shades, instead of the defaults
};

const Case kCases[] = {
    {"OneCell", 1, 1, 1, 5, false},
    {"DefaultPalette", 23, 17, 40, 0, false},
    {"ValuesBeyondThePalette", 23, 17, 40, 0x100, false},
    {"DistinctPalette", 23, 17, 40, 0, true},
    {"EveryEntryDistinct", 32, 32, 256, 0, true},
    {"OneRow", 600, 1, 256, 0, true},
};

// The case's grid, drawn with the case's palette.
class PictureColorsCase : public ::testing::TestWithParam<Case>
{
protected:
    void SetUp() override
    {
        const Case& c = GetParam();
        Fill(m_grid, c.width, c.height, c.values, c.offset);
        m_renderer.AttachGrid(&m_grid);
        if (c.distinctPalette) {
            SetDistinctPalette(m_renderer);
        }
    }

    // Declared before the renderer, which is given its address, so it is destroyed after the
    // renderer.
    CMapGrid m_grid;
    CMapRenderer m_renderer;
};

TEST_P(PictureColorsCase, AreTheColoursEveryModeDraws)
{
    for (int mode = 0; mode < kViewModeCount; ++mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        m_renderer.SetViewMode(mode);
        // Whole lists are compared, so a predicted colour that no pixel shows fails just as a
        // missing one does.
        EXPECT_EQ(GetPictureColors(m_renderer), DrawnColors(m_renderer));
    }
}

// The renderer paints palette positions itself; any other picture has its colours looked up.
// Both must give every pixel the position of its colour, in a sorted palette and in one that
// holds black (the labels' ink) anywhere else.
TEST_P(PictureColorsCase, PositionsPaintedAreThoseOfTheColoursDrawn)
{
    for (int mode = 0; mode < kViewModeCount; ++mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        m_renderer.SetViewMode(mode);
        std::vector<Pixel> colors = GetPictureColors(m_renderer);
        // A mode without colours, or with more than the index can hold, has no palette positions
        // to compare.
        if (colors.empty() || colors.size() > CColorIndex::kMaxColors) {
            continue;
        }
        CMemCanvas surface;
        m_renderer.RenderMap(surface);
        const CSurfacePicture drawn(surface);
        const CMapPicture painted(m_renderer);
        for (const bool reversed : {false, true}) {
            if (reversed) {
                // Reversed in place on the second pass, before the index is built, so the same
                // colours get new positions.
                std::reverse(colors.begin(), colors.end());
            }
            const CColorIndex palette(colors);
            const std::size_t size =
                static_cast<std::size_t>(surface.GetWidth()) * surface.GetHeight();
            // Both buffers are packed, one width per row, so they can be compared whole without
            // stride padding.
            std::vector<Pixel> expected(size), actual(size);
            PaintScratch scratch;
            drawn.InPositions(palette)->DrawRows(0, surface.GetHeight(), expected.data(),
                                                 surface.GetWidth(), scratch);
            painted.InPositions(palette)->DrawRows(0, surface.GetHeight(), actual.data(),
                                                   surface.GetWidth(), scratch);
            EXPECT_EQ(actual, expected) << (reversed ? "reversed palette" : "sorted palette");
            // Ties the result to the index itself; otherwise both paths could agree on the same
            // wrong positions.
            EXPECT_EQ(expected[0], PositionPixel(palette.Find(surface.GetPixels()[0])));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Grids, PictureColorsCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& row) {
                             return std::string(row.param.name);
                         });

// The renderer paints positions itself unless the labels' black ink would not be position 0.
TEST(PictureColors, PositionsArePaintedDirectlyWhereTheLabelsInkIsFirst)
{
    CMapGrid grid;
    Fill(grid, 8, 8, 8, 0);
    CMapRenderer renderer;
    renderer.AttachGrid(&grid);
    struct PaintCase
    {
        const char* name;
        int mode;
        bool reversed; // black last instead of first
        bool direct;
    };
    const PaintCase cases[] = {
        {"labels, black first", 13, false, true},
        {"labels, black last", 13, true, false},
        {"no labels, black last", 12, true, true},
    };
    for (const PaintCase& c : cases) {
        SCOPED_TRACE(c.name);
        renderer.SetViewMode(c.mode);
        std::vector<Pixel> colors = GetPictureColors(renderer);
        // Black may be in the list already. Sorting brings equal colours together, which
        // std::unique needs to drop the second one, and puts black first; reversing then puts it
        // last.
        colors.push_back(ToPixel(0));
        std::sort(colors.begin(), colors.end());
        colors.erase(std::unique(colors.begin(), colors.end()), colors.end());
        if (c.reversed) {
            std::reverse(colors.begin(), colors.end());
        }
        PaintPixels pixels;
        // False is a valid answer here: it says that this palette cannot be painted directly in
        // this mode.
        EXPECT_EQ(renderer.GetPositionPixels(CColorIndex(colors), pixels), c.direct);
    }
}

TEST(PictureColors, SomeModesGoBeyondAPalette)
{
    CMapGrid grid;
    // 5 and 256 have no common factor, so x * 5 % 256 takes every value from 0 to 255 in the first
    // row alone.
    Fill(grid, 256, 2, 256, 0); // every value
    CMapRenderer renderer;
    renderer.AttachGrid(&grid);
    SetDistinctPalette(renderer);
    // Indexed by view mode, so a new mode needs a count here as well.
    const std::size_t expected[] = {256, 256, 512, 512, 256, 257, 257, 257,
                                    257, 258, 257, 258, 257, 258, 0};
    for (int mode = 0; mode < kViewModeCount; ++mode) {
        renderer.SetViewMode(mode);
        EXPECT_EQ(GetPictureColors(renderer).size(), expected[mode]) << "mode " << mode;
    }
}

TEST(PictureColors, AGridWithoutCellsShowsOnlyTheBackground)
{
    CMapRenderer renderer;
    // Asked before any grid is attached, the answer must be an empty list.
    EXPECT_EQ(GetPictureColors(renderer), std::vector<Pixel>()) << "no grid";
    CMapGrid grid;
    renderer.AttachGrid(&grid);
    renderer.SetViewMode(5);
    EXPECT_EQ(GetPictureColors(renderer), std::vector<Pixel>{ToPixel(kBackgroundColor)});
    // An attached grid with no cells still draws at least one pixel, since a surface without
    // pixels would give an empty list.
    EXPECT_EQ(DrawnColors(renderer), std::vector<Pixel>{ToPixel(kBackgroundColor)});
}

} // namespace
