#pragma once

#include <string>

class CMapGrid;

// The header line a map window shows above its map: "MapSize=W x H", or "No map loaded" while
// the grid holds no cells.
std::string GetMapSizeText(const CMapGrid& grid);
