#include "ValueSearch.h"

#include "MapGrid.h"

#include <algorithm>

namespace {

// Values below this are counted in a table of their own: nearly every map's are.
constexpr std::uint32_t kTableValues = 65536;

} // namespace

std::vector<ValueCount> CountValues(const CMapGrid& grid)
{
    std::vector<std::uint64_t> table(kTableValues, 0);
    std::vector<std::uint32_t> others;
    for (int y = 0; y < grid.GetHeight(); ++y) {
        const MapCell* row = grid.GetRow(y);
        for (int x = 0; row && x < grid.GetWidth(); ++x) {
            const std::uint32_t value = row[x].value;
            if (value < kTableValues) {
                ++table[value];
            } else {
                others.push_back(value);
            }
        }
    }
    std::vector<ValueCount> counts;
    for (std::uint32_t value = 0; value < kTableValues; ++value) {
        if (table[value] > 0) {
            counts.push_back({value, table[value]});
        }
    }
    std::sort(others.begin(), others.end());
    for (std::size_t i = 0; i < others.size();) {
        const std::size_t end = std::upper_bound(others.begin() + static_cast<std::ptrdiff_t>(i),
                                                 others.end(), others[i]) -
                                others.begin();
        counts.push_back({others[i], end - i});
        i = end;
    }
    return counts;
}

std::uint64_t CountMatching(const CMapGrid& grid, const ValueRange& range)
{
    std::uint64_t count = 0;
    for (int y = 0; y < grid.GetHeight(); ++y) {
        const MapCell* row = grid.GetRow(y);
        for (int x = 0; row && x < grid.GetWidth(); ++x) {
            count += range.Contains(row[x].value);
        }
    }
    return count;
}

std::optional<std::int64_t> FindMatching(const CMapGrid& grid, const ValueRange& range,
                                         std::int64_t from, int direction)
{
    const std::int64_t width = grid.GetWidth();
    const std::int64_t cells = grid.HasCells() ? width * grid.GetHeight() : 0;
    if (cells == 0 || direction == 0) {
        return std::nullopt;
    }
    const std::int64_t step = direction > 0 ? 1 : -1;
    std::int64_t at = from < 0 ? (step > 0 ? -1 : cells) : from;
    for (std::int64_t tried = 0; tried < cells; ++tried) {
        at = ((at + step) % cells + cells) % cells;
        if (range.Contains(grid.GetRow(static_cast<int>(at / width))[at % width].value)) {
            return at;
        }
    }
    return std::nullopt;
}
