/*
 * Describes square cells to the base class, which does the span and hit arithmetic from the
 * placement built here, and passes painting on to PaintBlocks.
 */
#include "BlockGeometry.h"

#include "MapPainting.h"

namespace {

CCellGeometry::Placement PlacementOf(const BlockLayout& b)
{
    const double middle = b.size / 2.0;
    // The extent's last two values are inclusive, hence size - 1: a cell of size 4 covers offsets
    // 0 to 3.
    return {b.margin,   b.margin,  b.size, b.size, 0,
            b.size / 2, b.labelDy, middle, middle, {0, 0, b.size - 1, b.size - 1}};
}

} // namespace

CBlockGeometry::CBlockGeometry(const ViewModeInfo& mode)
    : CCellGeometry(mode, PlacementOf(mode.blocks))
{
}

void CBlockGeometry::Paint(const MapPaintJob& job, const PictureTarget& target) const
{
    PaintBlocks(*this, job, target);
}

bool CBlockGeometry::Covers(int dx, int dy) const
{
    return dx >= 0 && dy >= 0 && dx < GetSize() && dy < GetSize();
}

std::vector<PixelRect> CBlockGeometry::CellShape() const
{
    return {{0, 0, GetSize(), GetSize()}};
}
