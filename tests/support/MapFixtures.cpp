/*
 * Builds map headers and grids with predictable contents for tests. MakeGrid fills its grid from
 * GridCells, and GridValues reads a grid back in the same row-by-row order, so the two lists can
 * be compared directly.
 */
#include "support/MapFixtures.h"

#include "map/MapGrid.h"

#include <cstddef>
#include <cstdint>

MapFileHeader Header(int width, int height, int bytesPerCell)
{
    MapFileHeader header;
    header.width = width;
    header.height = height;
    header.bytesPerCell = bytesPerCell;
    return header;
}

std::vector<std::uint32_t> GridCells(int width, int height)
{
    std::vector<std::uint32_t> cells;
    cells.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Steps by 1 to the right and by 3 downwards: cell (5, 2) holds 11. The mask keeps
            // values within one byte, so (250, 2) gives 256 and wraps to 0.
            cells.push_back(static_cast<std::uint32_t>(x + 3 * y) & 0xFF);
        }
    }
    return cells;
}

std::unique_ptr<CMapGrid> MakeGrid(int width, int height)
{
    auto grid = std::make_unique<CMapGrid>();
    grid->Allocate(width, height);
    const std::vector<std::uint32_t> cells = GridCells(width, height);
    for (int y = 0; y < height; ++y) {
        MapCell* row = grid->GetRowForWriting(y);
        for (int x = 0; x < width; ++x) {
            // Row y starts at index y * width of the flat list.
            row[x].value = cells[static_cast<std::size_t>(y) * width + x];
        }
    }
    return grid;
}

std::vector<std::uint32_t> GridValues(const CMapGrid& grid)
{
    std::vector<std::uint32_t> values;
    for (int y = 0; y < grid.GetHeight(); ++y) {
        for (int x = 0; x < grid.GetWidth(); ++x) {
            values.push_back(grid.GetCell(x, y).value);
        }
    }
    return values;
}
