/*
 * Finds a map's surface size by handing its grid to the mode's cell geometry.
 */
#include "ViewModes.h"

#include "CellGeometry.h"

SurfaceSize GetMapSurfaceSize(int mode, const CMapGrid* grid)
{
    const CCellGeometry* geometry = FindCellGeometry(mode);
    return grid && geometry ? geometry->SurfaceSizeFor(*grid) : SurfaceSize{0, 0};
}
