#include "CellGlyphs.h"

#include "DrawContext.h"

namespace {

// |dx| + |dy| <= 2.
constexpr GlyphRun kSmallDiamondRuns[] = {
    {-2, 0, 0}, {-1, -1, 1}, {0, -2, 2}, {1, -1, 1}, {2, 0, 0},
};

// The small diamond together with itself moved one pixel left, so that glyphs 6 apart with odd
// rows shifted by 3 cover every pixel exactly once.
constexpr GlyphRun kSmallHexagonRuns[] = {
    {-2, -1, 0}, {-1, -2, 1}, {0, -3, 2}, {1, -2, 1}, {2, -1, 0},
};

// Rows dy = -4 and +4 hold 8 pixels, not 9, so that the slanted edges of rows 8 apart, shifted by
// 8, interlock without overlapping.
constexpr GlyphRun kLargeHexagonRuns[] = {
    {-6, 0, 0}, {-5, -2, 2}, {-4, -4, 3}, {-3, -5, 5}, {-2, -7, 7}, {-1, -8, 8}, {0, -8, 8},
    {1, -8, 8}, {2, -7, 7},  {3, -5, 5},  {4, -4, 3},  {5, -2, 2},  {6, 0, 0},
};

// |dx| + |dy| <= 6.
constexpr GlyphRun kLargeDiamondRuns[] = {
    {-6, 0, 0}, {-5, -1, 1}, {-4, -2, 2}, {-3, -3, 3}, {-2, -4, 4}, {-1, -5, 5}, {0, -6, 6},
    {1, -5, 5}, {2, -4, 4},  {3, -3, 3},  {4, -2, 2},  {5, -1, 1},  {6, 0, 0},
};

template <int N> constexpr int PixelCount(const GlyphRun (&runs)[N])
{
    int count = 0;
    for (const GlyphRun& run : runs) {
        count += run.dxTo - run.dxFrom + 1;
    }
    return count;
}

template <int N> constexpr CellGlyph MakeGlyph(const GlyphRun (&runs)[N])
{
    return {runs, N, PixelCount(runs)};
}

constexpr CellGlyph kSmallDiamond = MakeGlyph(kSmallDiamondRuns);
constexpr CellGlyph kSmallHexagon = MakeGlyph(kSmallHexagonRuns);
constexpr CellGlyph kLargeHexagon = MakeGlyph(kLargeHexagonRuns);
constexpr CellGlyph kLargeDiamond = MakeGlyph(kLargeDiamondRuns);

static_assert(kSmallDiamond.pixelCount == 13);
static_assert(kSmallHexagon.pixelCount == 18);
static_assert(kLargeHexagon.pixelCount == 131);
static_assert(kLargeDiamond.pixelCount == 85);

} // namespace

const CellGlyph* FindCellGlyph(int shape, int size)
{
    // The order of the tests decides the pairs: (16, 16) passes the first test but draws nothing.
    if (shape == size) {
        if (shape == 5) {
            return &kSmallDiamond;
        }
        if (shape == 6) {
            return &kSmallHexagon;
        }
    }
    if (shape == 16) {
        return size == 8 ? &kLargeHexagon : nullptr;
    }
    if (shape == 12 && size == 12) {
        return &kLargeDiamond;
    }
    return nullptr;
}

void DrawCellGlyph(CDC* dc, int x, int y, int shape, int size, COLORREF colour)
{
    const CellGlyph* glyph = FindCellGlyph(shape, size);
    if (!glyph) {
        return;
    }
    for (int row = 0; row < glyph->rowCount; ++row) {
        const GlyphRun& run = glyph->runs[row];
        for (int dx = run.dxFrom; dx <= run.dxTo; ++dx) {
            dc->SetPixel(x + dx, y + run.dy, colour);
        }
    }
}
