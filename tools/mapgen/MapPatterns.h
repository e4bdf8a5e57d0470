#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Cell patterns for generated maps. Every pattern is deterministic for a given seed.
//   terrain   smooth noise turned into land-use codes of the default palette (water, grass,
//             hills, snow, a few towns); ignores maxValue
//   random    uniform values 0..maxValue
//   gradient  0 at the top left rising evenly to maxValue at the bottom right
//   checker   0 and maxValue alternating
//   constant  maxValue everywhere
enum class MapPattern
{
    Terrain,
    Random,
    Gradient,
    Checker,
    Constant
};

// Parses a pattern name as listed above; false if unknown.
bool ParseMapPattern(const std::string& name, MapPattern& pattern);

// width x height values, row by row.
std::vector<std::uint32_t> MakeMapCells(MapPattern pattern, int width, int height,
                                        std::uint32_t maxValue, std::uint32_t seed);
