#pragma once

#include "MapFileWriter.h"

#include <memory>

class CMapGrid;

MapFileHeader Header(int width, int height, int bytesPerCell = 1);

// Cell values that change from one cell to the next, so that a shifted picture shows.
std::unique_ptr<CMapGrid> MakeGrid(int width, int height);
