/*
 * Collects the colours a picture will contain by scanning the grid for values in use and mapping
 * those through the palette, so the cost follows the cells and not the pixels. The mode then
 * decides whether shades, label ink and background join them.
 */
#include "PictureColors.h"

#include "MapRenderer.h"
#include "map/MapGrid.h"

#include <algorithm>

std::vector<Pixel> GetPictureColors(const CMapRenderer& renderer)
{
    const ViewModeInfo& mode = kViewModes[renderer.GetViewMode()];
    const SurfaceSize size = renderer.GetMapSurfaceSize();
    if (size.width <= 0 || size.height <= 0) {
        return {};
    }
    // The grid is dereferenced unchecked: this relies on the surface size being empty when no grid
    // is attached.
    const CMapGrid& grid = *renderer.GetGrid();
    const int width = grid.HasCells() ? grid.GetWidth() : 0;
    const int height = grid.HasCells() ? grid.GetHeight() : 0;

    bool used[CMapPalette::kSize] = {};
    for (int y = 0; y < height; ++y) {
        const MapCell* row = grid.GetRow(y);
        for (int x = 0; x < width; ++x) {
            // Masked as the palette masks its index: value 0x103 marks entry 3.
            used[row[x].value & 0xFF] = true;
        }
    }
    const CMapPalette& palette = renderer.GetPalette();
    std::vector<Pixel> colors;
    for (int value = 0; value < CMapPalette::kSize; ++value) {
        if (used[value]) {
            colors.push_back(ToPixel(palette.GetMain(value)));
            if (UsesShades(mode)) {
                colors.push_back(ToPixel(palette.GetShade(value)));
            }
        }
    }
    const bool hasCells = width > 0 && height > 0;
    if (hasCells && mode.labels) {
        colors.push_back(ToPixel(0)); // the labels' ink, the drawing context's default text colour
    }
    // Only the block modes without a frame cover their whole surface.
    if (!hasCells || mode.surface.extraWidth > 0 || mode.surface.extraHeight > 0) {
        // Without cells nothing was collected above, so this is the sole colour.
        colors.push_back(ToPixel(kBackgroundColor));
    }
    std::sort(colors.begin(), colors.end());
    // unique drops only neighbours, hence the sort. Different values can share a colour: the
    // default entries 8 and 16 are the same grey.
    colors.erase(std::unique(colors.begin(), colors.end()), colors.end());
    return colors;
}
