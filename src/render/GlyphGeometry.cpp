/*
 * Describes map cells drawn as glyphs made of one horizontal run per row. The glyph is looked up
 * once from the mode's shape and size, and its bounding box goes to the base class as part of the
 * placement. Painting, hit testing and the cell outline then all use that same glyph, or treat
 * null as an empty shape.
 */
#include "GlyphGeometry.h"

#include "CellGlyphs.h"
#include "MapPainting.h"

#include <algorithm>

namespace {

// The glyph's bounding box around its centre; a pair that draws nothing covers no pixel.
CCellGeometry::Placement PlacementOf(const GlyphLayout& g, const CellGlyph* glyph)
{
    CCellGeometry::Placement placement{g.originX, g.originY, g.pitchX, g.pitchY, g.oddShift,
                                       0,         g.labelDy, 0.5,      0.5,      {0, 0, -1, -1}};
    if (glyph) {
        CCellGeometry::Extent& e = placement.extent;
        // Left and right start at 0, so the box always includes the centre column.
        e = {0, glyph->runs[0].dy, 0, glyph->runs[glyph->rowCount - 1].dy};
        for (int i = 0; i < glyph->rowCount; ++i) {
            e.left = std::min(e.left, glyph->runs[i].dxFrom);
            e.right = std::max(e.right, glyph->runs[i].dxTo);
        }
    }
    return placement;
}

} // namespace

CGlyphGeometry::CGlyphGeometry(const ViewModeInfo& mode)
    : CGlyphGeometry(mode, FindCellGlyph(mode.glyphs.shape, mode.glyphs.glyphSize))
{
}

CGlyphGeometry::CGlyphGeometry(const ViewModeInfo& mode, const CellGlyph* glyph)
    : CCellGeometry(mode, PlacementOf(mode.glyphs, glyph)), m_glyph(glyph)
{
}

void CGlyphGeometry::Paint(const MapPaintJob& job, const PictureTarget& target) const
{
    PaintGlyphs(*this, job, target);
}

bool CGlyphGeometry::Covers(int dx, int dy) const
{
    if (!m_glyph) {
        return false;
    }
    // Indexing by dy relies on the runs being consecutive rows, top first: if the first dy is -3,
    // dy 0 is run 3.
    const int i = dy - m_glyph->runs[0].dy;
    return i >= 0 && i < m_glyph->rowCount && dx >= m_glyph->runs[i].dxFrom &&
           dx <= m_glyph->runs[i].dxTo;
}

std::vector<PixelRect> CGlyphGeometry::CellShape() const
{
    std::vector<PixelRect> rows;
    for (int i = 0; m_glyph && i < m_glyph->rowCount; ++i) {
        const GlyphRun& run = m_glyph->runs[i];
        // Runs include their last pixel, while the rectangle's right and bottom are exclusive,
        // hence the + 1.
        rows.push_back({run.dxFrom, run.dy, run.dxTo + 1, run.dy + 1});
    }
    return rows;
}
