#pragma once

#include "MapFileWriter.h"

#include <cstdint>
#include <memory>
#include <vector>

class CMapGrid;

MapFileHeader Header(int width, int height, int bytesPerCell = 1);

// Cell values that change from one cell to the next, so that a shifted picture shows: row by row
// for a map file, and as a grid.
std::vector<std::uint32_t> GridCells(int width, int height);
std::unique_ptr<CMapGrid> MakeGrid(int width, int height);
// The grid's values row by row.
std::vector<std::uint32_t> GridValues(const CMapGrid& grid);
