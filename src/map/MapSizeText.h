#pragma once

#include "text/Text.h"

class CMapGrid;

// The header line a map window shows above its map: "MapSize=W x H", or "No map loaded" while
// the grid holds no cells. The sizes are written as digits alone, in every language.
CText GetMapSizeText(const CMapGrid& grid);
