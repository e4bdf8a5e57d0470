#include "MapSizeText.h"

#include "MapGrid.h"

std::string GetMapSizeText(const CMapGrid& grid)
{
    if (!grid.HasCells()) {
        return "No map loaded";
    }
    return "MapSize=" + std::to_string(grid.GetWidth()) + " x " + std::to_string(grid.GetHeight());
}
