#include "ZoomSteps.h"

#include "CellHitTest.h"
#include "CellLayout.h"

#include <cmath>
#include <iterator>

namespace {

constexpr int kSquares[] = {0, 1, 4, 12};
constexpr int kHexagons[] = {5, 8};
constexpr int kDiamonds[] = {7, 10};

struct Family
{
    const int* modes;
    int count;
};

constexpr Family kFamilies[] = {
    {kSquares, static_cast<int>(std::size(kSquares))},
    {kHexagons, static_cast<int>(std::size(kHexagons))},
    {kDiamonds, static_cast<int>(std::size(kDiamonds))},
};

// The middle of cell (0, 0) in continuous surface coordinates, where pixel x covers [x, x + 1).
double FirstCentreX(const CellLayout& layout)
{
    return layout.kind == CellLayout::Blocks ? layout.margin + layout.pitchX / 2.0
                                             : layout.originX + 0.5;
}

double FirstCentreY(const CellLayout& layout)
{
    return layout.kind == CellLayout::Blocks ? layout.margin + layout.pitchY / 2.0
                                             : layout.originY + 0.5;
}

int OddShift(const CellLayout& layout)
{
    return layout.kind == CellLayout::Glyphs ? layout.oddShift : 0;
}

// Glyphs of different shapes do not scale into each other: a point near a glyph's edge may land
// on a neighbour. Then the pixel of the cell nearest to the scaled point, within a pitch, is
// taken, so that the cell under the pointer stays. x and y are left as they are if none is found.
void NearestPixelOf(int mode, const CMapGrid& grid, const CellPosition& cell,
                    const CellLayout& layout, double pointX, double pointY, int& x, int& y)
{
    const int originX = x, originY = y;
    double best = -1;
    for (int dy = -layout.pitchY; dy <= layout.pitchY; ++dy) {
        for (int dx = -layout.pitchX; dx <= layout.pitchX; ++dx) {
            const int px = originX + dx, py = originY + dy;
            if (CellDrawnAt(mode, grid, px, py) != cell) {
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
    for (const Family& family : kFamilies) {
        for (int i = 0; i < family.count; ++i) {
            if (family.modes[i] == mode) {
                const int to = i + steps;
                if (steps == 0 || to < 0 || to >= family.count) {
                    return std::nullopt;
                }
                return family.modes[to];
            }
        }
    }
    return std::nullopt;
}

ScrollPosition ZoomScrollPosition(int oldMode, int newMode, const CMapGrid& grid, int surfaceX,
                                  int surfaceY, int windowX, int windowY)
{
    const CellLayout* from = FindCellLayout(oldMode);
    const CellLayout* to = FindCellLayout(newMode);
    if (!from || !to) {
        return {surfaceX - windowX, surfaceY - windowY};
    }
    // The point in cell units: (c, r) is the middle of cell (c, r). Odd rows are shifted, so the
    // row decides the horizontal origin: the row of the cell drawn there, or the nearest row.
    const double x = surfaceX + 0.5, y = surfaceY + 0.5;
    const double row = (y - FirstCentreY(*from)) / from->pitchY;
    const auto cell = CellDrawnAt(oldMode, grid, surfaceX, surfaceY);
    const int odd = (cell ? cell->row : static_cast<int>(std::lround(row))) & 1;
    const double column = (x - FirstCentreX(*from) - OddShift(*from) * odd) / from->pitchX;

    const double newX = FirstCentreX(*to) + OddShift(*to) * odd + column * to->pitchX;
    const double newY = FirstCentreY(*to) + row * to->pitchY;
    int x1 = static_cast<int>(std::floor(newX)), y1 = static_cast<int>(std::floor(newY));
    if (cell && CellDrawnAt(newMode, grid, x1, y1) != cell) {
        NearestPixelOf(newMode, grid, *cell, *to, newX, newY, x1, y1);
    }
    return {x1 - windowX, y1 - windowY};
}
