#pragma once

#include "ValueRange.h"

#include <cstdint>
#include <optional>
#include <vector>

class CMapGrid;

// How often one value occurs in a grid.
struct ValueCount
{
    std::uint32_t value;
    std::uint64_t count;
};

// Every value the grid's cells hold, smallest first, with how many cells hold it: one pass over
// the cells.
std::vector<ValueCount> CountValues(const CMapGrid& grid);

// How many cells hold a value of the range.
std::uint64_t CountMatching(const CMapGrid& grid, const ValueRange& range);

// The next cell holding a value of the range, in row order, after the cell at index from (row
// times width plus column) for direction > 0 or before it for direction < 0, going round past
// the end; from -1 starts before the first cell. Nothing when no cell matches.
std::optional<std::int64_t> FindMatching(const CMapGrid& grid, const ValueRange& range,
                                         std::int64_t from, int direction);
