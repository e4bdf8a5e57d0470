/*
 * Converts between cell indices and surface pixels from a fixed placement: an origin, a pitch per
 * axis and an extent around each cell's reference point. The span queries reduce to
 * ReferencesWithin, which inverts that placement; CellAt narrows the candidates with them and
 * leaves the exact shape to the derived class's Covers. FindCellGeometry holds the shared
 * instances, one for each block or glyph mode.
 */
#include "CellGeometry.h"

#include "BlockGeometry.h"
#include "GlyphGeometry.h"
#include "map/MapGrid.h"
#include "util/FloorDivision.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

// A grid read from a file has at most a million cells, so these stay far below the limit; a grid
// allocated larger by hand still gets a size rather than an overflow.
int Dimension(int perCell, int cells, int extra)
{
    const long long size = static_cast<long long>(perCell) * cells + extra;
    return static_cast<int>(std::min<long long>(size, 0x7FFFFFFF));
}

} // namespace

CCellGeometry::CCellGeometry(const ViewModeInfo& mode, const Placement& placement)
    : m_mode(mode), m_originX(placement.originX), m_originY(placement.originY),
      m_pitchX(placement.pitchX), m_pitchY(placement.pitchY), m_oddShift(placement.oddShift),
      m_labelDx(placement.labelDx), m_labelDy(placement.labelDy), m_centreDx(placement.centreDx),
      m_centreDy(placement.centreDy), m_extent(placement.extent)
{
}

SurfaceSize CCellGeometry::SurfaceSizeFor(const CMapGrid& grid) const
{
    const SurfaceFormula& surface = m_mode.surface;
    return {Dimension(surface.cellWidth, grid.GetWidth(), surface.extraWidth),
            Dimension(surface.cellHeight, grid.GetHeight(), surface.extraHeight)};
}

bool CCellGeometry::IsOnSurface(int x, int y, const CMapGrid& grid) const
{
    const SurfaceSize size = SurfaceSizeFor(grid);
    return x >= 0 && y >= 0 && x < size.width && y < size.height;
}

PixelRect CCellGeometry::CellRect(int column, int row) const
{
    // The extent's right and bottom are inclusive, so 1 is added to give the exclusive edges of a
    // PixelRect.
    const PixelPoint reference = Reference(column, row);
    return {reference.x + m_extent.left, reference.y + m_extent.top,
            reference.x + m_extent.right + 1, reference.y + m_extent.bottom + 1};
}

CellSpan CCellGeometry::ReferencesWithin(int low, int high, int origin, int pitch, int count)
{
    // Both bounds are inclusive. With origin 2 and pitch 4, the range 5 to 13 gives cells 1 and 2,
    // whose references are 6 and 10. Differences can be negative, and rounding them toward zero
    // would wrongly admit cell 0. When nothing fits, first exceeds last and loops over the span do
    // not run.
    return {std::max(0, CeilDiv(low - origin, pitch)),
            std::min(count - 1, FloorDiv(high - origin, pitch))};
}

CellSpan CCellGeometry::RowsReaching(int top, int bottom, int rows) const
{
    // A row reaches the range when its lowest pixel is at or below top and its highest at or above
    // bottom, so the extent's edges are subtracted crosswise.
    return ReferencesWithin(top - m_extent.bottom, bottom - m_extent.top, m_originY, m_pitchY,
                            rows);
}

CellSpan CCellGeometry::ColumnsReaching(int left, int right, int row, int columns) const
{
    return ReferencesWithin(left - m_extent.right, right - m_extent.left, Reference(0, row).x,
                            m_pitchX, columns);
}

CellSpan CCellGeometry::LabelRowsReaching(int top, int bottom, int labelHeight, int rows) const
{
    // A label covers labelHeight rows from its own y down, hence the + 1: at height 10, one
    // starting at y 11 still touches row 20.
    return ReferencesWithin(top - labelHeight + 1, bottom, m_originY + m_labelDy, m_pitchY, rows);
}

CellSpan CCellGeometry::LabelColumnsReaching(int left, int right, int halfWidth, int row,
                                             int columns) const
{
    return ReferencesWithin(left - halfWidth, right + halfWidth, LabelPoint(0, row).x, m_pitchX,
                            columns);
}

std::optional<CellPosition> CCellGeometry::CellAt(int x, int y, const CMapGrid& grid) const
{
    if (!IsOnSurface(x, y, grid)) {
        return std::nullopt;
    }
    // Later rows, and later cells in a row, are drawn over earlier ones.
    const CellSpan rows = RowsReaching(y, y, grid.GetHeight());
    // Walking backwards makes the first hit the cell drawn last, the one seen there. The spans
    // only test the rectangular extent, so Covers must still confirm the pixel.
    for (int r = rows.last; r >= rows.first; --r) {
        const CellSpan columns = ColumnsReaching(x, x, r, grid.GetWidth());
        for (int c = columns.last; c >= columns.first; --c) {
            const PixelPoint reference = Reference(c, r);
            if (Covers(x - reference.x, y - reference.y)) {
                return CellPosition{c, r};
            }
        }
    }
    return std::nullopt;
}

const CCellGeometry* FindCellGeometry(int mode)
{
    // Built once from the table; immutable afterwards, so any thread may ask.
    static const auto kGeometries = [] {
        std::array<std::unique_ptr<const CCellGeometry>, kViewModeCount> geometries;
        for (int m = 0; m < kViewModeCount; ++m) {
            const ViewModeInfo& info = kViewModes[m];
            if (info.kind == ViewModeKind::Blocks) {
                geometries[m] = std::make_unique<CBlockGeometry>(info);
            } else if (info.kind == ViewModeKind::Glyphs) {
                geometries[m] = std::make_unique<CGlyphGeometry>(info);
            }
        }
        return geometries;
    }();
    // The range check comes before the indexing. The result is null for an unknown mode and for a
    // kind that got no geometry above; the static array keeps ownership.
    return IsViewMode(mode) ? kGeometries[mode].get() : nullptr;
}
