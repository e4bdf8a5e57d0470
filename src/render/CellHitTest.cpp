#include "CellHitTest.h"

#include "CellGlyphs.h"
#include "CellLayout.h"
#include "Font.h"
#include "ValueLabel.h"
#include "ViewModes.h"
#include "map/MapGrid.h"

#include <algorithm>

namespace {

int FloorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

int CeilDiv(int a, int b)
{
    return -FloorDiv(-a, b);
}

// The cells whose reference point lies in [low, high] along one axis: first..last, clamped to
// 0..count - 1 (empty when first > last).
struct Span
{
    int first, last;
};

Span ReferencesWithin(int low, int high, int origin, int pitch, int count)
{
    return {std::max(0, CeilDiv(low - origin, pitch)),
            std::min(count - 1, FloorDiv(high - origin, pitch))};
}

bool OnSurface(int mode, const CMapGrid& grid, int x, int y)
{
    const SurfaceSize size = GetMapSurfaceSize(mode, &grid);
    return x >= 0 && y >= 0 && x < size.width && y < size.height;
}

bool GlyphCovers(const CellGlyph& glyph, int dx, int dy)
{
    const int i = dy - glyph.runs[0].dy;
    if (i < 0 || i >= glyph.rowCount) {
        return false;
    }
    return dx >= glyph.runs[i].dxFrom && dx <= glyph.runs[i].dxTo;
}

std::optional<CellPosition> GlyphAt(const CellLayout& layout, const CMapGrid& grid, int x, int y)
{
    const CellGlyph* glyph = FindCellGlyph(layout.shape, layout.glyphSize);
    if (!glyph) {
        return std::nullopt;
    }
    int left = 0, right = 0;
    for (int i = 0; i < glyph->rowCount; ++i) {
        left = std::min(left, glyph->runs[i].dxFrom);
        right = std::max(right, glyph->runs[i].dxTo);
    }
    const int top = glyph->runs[0].dy, bottom = glyph->runs[glyph->rowCount - 1].dy;
    const Span rows =
        ReferencesWithin(y - bottom, y - top, layout.originY, layout.pitchY, grid.GetHeight());
    // Later rows, and later cells in a row, are drawn over earlier ones.
    for (int r = rows.last; r >= rows.first; --r) {
        const int originX = layout.ReferenceX(0, r);
        const Span columns =
            ReferencesWithin(x - right, x - left, originX, layout.pitchX, grid.GetWidth());
        for (int c = columns.last; c >= columns.first; --c) {
            if (GlyphCovers(*glyph, x - layout.ReferenceX(c, r), y - layout.ReferenceY(r))) {
                return CellPosition{c, r};
            }
        }
    }
    return std::nullopt;
}

// Whether the label of cell (c, r) inks pixel (x, y): its text is centred on the label point as
// the drawing context's centred text places it, and only the set bits of the font's masks draw.
bool LabelInks(const CellLayout& layout, const CMapGrid& grid, const CFont& font, int c, int r,
               int x, int y)
{
    char text[8];
    const int length = FormatValueLabel(grid.GetCell(c, r).value, text);
    const int charWidth = font.GetCharWidth();
    const int left = layout.ReferenceX(c, r) + layout.labelDx - length * charWidth / 2;
    const int row = y - (layout.ReferenceY(r) + layout.labelDy);
    const int offset = x - left;
    if (row < 0 || row >= font.GetHeight() || offset < 0 || offset >= length * charWidth) {
        return false;
    }
    const std::uint32_t* masks =
        font.GetGlyphRows(static_cast<unsigned char>(text[offset / charWidth]));
    return ((masks[row] >> (offset % charWidth)) & 1) != 0;
}

std::optional<CellPosition> LabelAt(const CellLayout& layout, const CMapGrid& grid,
                                    const CFont& font, int x, int y)
{
    if (!font.IsCreated()) {
        return std::nullopt;
    }
    // A label holds at most 8 characters, centred on its point.
    const int reach = 4 * font.GetCharWidth();
    const int pointY0 = layout.ReferenceY(0) + layout.labelDy;
    const Span rows =
        ReferencesWithin(y - font.GetHeight() + 1, y, pointY0, layout.pitchY, grid.GetHeight());
    for (int r = rows.last; r >= rows.first; --r) {
        const int pointX0 = layout.ReferenceX(0, r) + layout.labelDx;
        const Span columns =
            ReferencesWithin(x - reach, x + reach, pointX0, layout.pitchX, grid.GetWidth());
        for (int c = columns.last; c >= columns.first; --c) {
            if (LabelInks(layout, grid, font, c, r, x, y)) {
                return CellPosition{c, r};
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<CellPosition> CellDrawnAt(int mode, const CMapGrid& grid, int x, int y)
{
    const CellLayout* layout = FindCellLayout(mode);
    if (!layout || !OnSurface(mode, grid, x, y)) {
        return std::nullopt;
    }
    if (layout->kind == CellLayout::Glyphs) {
        return GlyphAt(*layout, grid, x, y);
    }
    const int c = FloorDiv(x - layout->margin, layout->pitchX);
    const int r = FloorDiv(y - layout->margin, layout->pitchY);
    if (c < 0 || r < 0 || c >= grid.GetWidth() || r >= grid.GetHeight()) {
        return std::nullopt;
    }
    return CellPosition{c, r};
}

std::optional<CellPosition> CellAtPixel(int mode, const CMapGrid& grid, const CFont& labelFont,
                                        int x, int y)
{
    const CellLayout* layout = FindCellLayout(mode);
    if (!layout || !OnSurface(mode, grid, x, y)) {
        return std::nullopt;
    }
    if (layout->labels) {
        if (const auto label = LabelAt(*layout, grid, labelFont, x, y)) {
            return label;
        }
    }
    return CellDrawnAt(mode, grid, x, y);
}
