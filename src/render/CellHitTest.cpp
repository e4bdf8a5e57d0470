/*
 * Finds the cell that a surface pixel shows. Labels lie over the glyphs, so CellAtPixel tries
 * LabelAt first and turns to the geometry's CellAt when no label inks the pixel, while CellDrawnAt
 * goes straight to CellAt. LabelAt narrows the search to the cells whose labels can reach the
 * pixel and walks them against the drawing order, so its first hit is the label on top.
 */
#include "CellHitTest.h"

#include "Font.h"
#include "ValueLabel.h"
#include "map/MapGrid.h"

namespace {

// Whether the label of cell (c, r) inks pixel (x, y): its text is centred on the label point as
// the drawing context's centred text places it, and only the set bits of the font's masks draw.
bool LabelInks(const CCellGeometry& geometry, const CMapGrid& grid, const CFont& font, int c, int r,
               int x, int y)
{
    char text[8];
    const int length = FormatValueLabel(grid.GetCell(c, r).value, text);
    const int charWidth = font.GetCharWidth();
    const PixelPoint point = geometry.LabelPoint(c, r);
    const int row = y - point.y;
    const int offset = x - (point.x - length * charWidth / 2);
    // These bounds keep the lookups below in range: an offset under length * charWidth picks a
    // character of the text, and a row under the font's height picks a mask.
    if (row < 0 || row >= font.GetHeight() || offset < 0 || offset >= length * charWidth) {
        return false;
    }
    const std::uint32_t* masks =
        font.GetGlyphRows(static_cast<unsigned char>(text[offset / charWidth]));
    // Bit 0 is a character's leftmost column: with characters 6 wide, offset 8 tests bit 2 of the
    // second one.
    return ((masks[row] >> (offset % charWidth)) & 1) != 0;
}

std::optional<CellPosition> LabelAt(const CCellGeometry& geometry, const CMapGrid& grid,
                                    const CFont& font, int x, int y)
{
    if (!font.IsCreated()) {
        return std::nullopt;
    }
    const int reach = ValueLabelHalfWidth(font);
    const CellSpan rows = geometry.LabelRowsReaching(y, y, font.GetHeight(), grid.GetHeight());
    for (int r = rows.last; r >= rows.first; --r) {
        const CellSpan columns = geometry.LabelColumnsReaching(x, x, reach, r, grid.GetWidth());
        for (int c = columns.last; c >= columns.first; --c) {
            if (LabelInks(geometry, grid, font, c, r, x, y)) {
                return CellPosition{c, r};
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<CellPosition> CellDrawnAt(int mode, const CMapGrid& grid, int x, int y)
{
    const CCellGeometry* geometry = FindCellGeometry(mode);
    return geometry ? geometry->CellAt(x, y, grid) : std::nullopt;
}

std::optional<CellPosition> CellAtPixel(int mode, const CMapGrid& grid, const CFont& labelFont,
                                        int x, int y)
{
    const CCellGeometry* geometry = FindCellGeometry(mode);
    // LabelAt does not check the surface's bounds, so a pixel outside is turned away first.
    if (!geometry || !geometry->IsOnSurface(x, y, grid)) {
        return std::nullopt;
    }
    if (geometry->GetMode().labels) {
        if (const auto label = LabelAt(*geometry, grid, labelFont, x, y)) {
            return label;
        }
    }
    return geometry->CellAt(x, y, grid);
}
