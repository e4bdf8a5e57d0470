#include "ViewModes.h"

#include "map/MapGrid.h"

#include <algorithm>

namespace {

// A grid read from a file has at most a million cells, so these stay far below the limit; a grid
// allocated larger by hand still gets a size rather than an overflow.
int Dimension(int perCell, int cells, int extra)
{
    const long long size = static_cast<long long>(perCell) * cells + extra;
    return static_cast<int>(std::min<long long>(size, 0x7FFFFFFF));
}

} // namespace

SurfaceSize GetMapSurfaceSize(int mode, const CMapGrid* grid)
{
    if (!grid || !IsViewMode(mode)) {
        return {0, 0};
    }
    const SurfaceFormula& surface = kViewModes[mode].surface;
    return {Dimension(surface.cellWidth, grid->GetWidth(), surface.extraWidth),
            Dimension(surface.cellHeight, grid->GetHeight(), surface.extraHeight)};
}
