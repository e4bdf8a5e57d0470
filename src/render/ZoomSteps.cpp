#include "ZoomSteps.h"

#include "CellGeometry.h"

#include <cmath>

namespace {

// Glyphs of different shapes do not scale into each other: a point near a glyph's edge may land
// on a neighbour. Then the pixel of the cell nearest to the scaled point is taken, so that the
// cell under the pointer stays. x and y are left as they are if the cell draws no pixel.
void NearestPixelOf(const CCellGeometry& geometry, const CMapGrid& grid, const CellPosition& cell,
                    double pointX, double pointY, int& x, int& y)
{
    const PixelRect rect = geometry.CellRect(cell.column, cell.row);
    double best = -1;
    for (int py = rect.top; py < rect.bottom; ++py) {
        for (int px = rect.left; px < rect.right; ++px) {
            if (geometry.CellAt(px, py, grid) != cell) {
                continue;
            }
            const double ex = px + 0.5 - pointX, ey = py + 0.5 - pointY;
            const double distance = ex * ex + ey * ey;
            if (best < 0 || distance < best) {
                best = distance;
                x = px;
                y = py;
            }
        }
    }
}

} // namespace

std::optional<int> ZoomStep(int mode, int steps)
{
    if (!IsViewMode(mode) || steps == 0) {
        return std::nullopt;
    }
    const ZoomPlace from = kViewModes[mode].zoom;
    if (from.family == ZoomFamily::None) {
        return std::nullopt;
    }
    for (const ViewModeInfo& info : kViewModes) {
        if (info.zoom.family == from.family && info.zoom.step == from.step + steps) {
            return info.id;
        }
    }
    return std::nullopt;
}

ScrollPosition ZoomScrollPosition(int oldMode, int newMode, const CMapGrid& grid, int surfaceX,
                                  int surfaceY, int windowX, int windowY)
{
    const CCellGeometry* from = FindCellGeometry(oldMode);
    const CCellGeometry* to = FindCellGeometry(newMode);
    if (!from || !to) {
        return {surfaceX - windowX, surfaceY - windowY};
    }
    // The point in cell units: (c, r) is the middle of cell (c, r). Odd rows are shifted, so the
    // row decides the horizontal origin: the row of the cell drawn there, or the nearest row.
    const double x = surfaceX + 0.5, y = surfaceY + 0.5;
    const double row = from->RowAt(y);
    const auto cell = from->CellAt(surfaceX, surfaceY, grid);
    const int odd = (cell ? cell->row : static_cast<int>(std::lround(row))) & 1;
    const double column = from->ColumnAt(x, odd);

    const double newX = to->CentreX(column, odd), newY = to->CentreY(row);
    int x1 = static_cast<int>(std::floor(newX)), y1 = static_cast<int>(std::floor(newY));
    if (cell && to->CellAt(x1, y1, grid) != cell) {
        NearestPixelOf(*to, grid, *cell, newX, newY, x1, y1);
    }
    return {x1 - windowX, y1 - windowY};
}
