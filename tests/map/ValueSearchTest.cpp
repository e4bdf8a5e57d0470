// What the legend and Find Value read from a grid: the values held and how often, the cells of a
// value or a range, and a value typed in hexadecimal.

#include "map/ValueSearch.h"

#include "map/MapGrid.h"
#include "util/ValueRangeText.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace {

// Takes the values row by row, so the one at column x of row y is values[y * width + x]. The list
// must hold at least width * height entries, since the index is not checked.
CMapGrid GridOf(int width, int height, const std::vector<std::uint32_t>& values)
{
    CMapGrid grid;
    EXPECT_TRUE(grid.Allocate(width, height));
    for (int y = 0; y < height; ++y) {
        MapCell* row = grid.GetRowForWriting(y);
        for (int x = 0; x < width; ++x) {
            row[x].value = values[static_cast<std::size_t>(y) * width + x];
        }
    }
    return grid;
}

// Against a plain count, with values on both sides of the table the counting keeps for small
// ones, the largest included.
TEST(ValueSearch, CountsEveryValueOnce)
{
    std::mt19937 random(4);
    std::vector<std::uint32_t> values(300 * 200);
    std::map<std::uint32_t, std::uint64_t> expected;
    for (std::uint32_t& v : values) {
        const unsigned kind = random() % 4;
        // A quarter of the values span all 32 bits, a quarter are 65535 to 65537, and half lie
        // below 300, so that among 60000 cells the small ones repeat often.
        v = kind == 0 ? random() : kind == 1 ? 65535 + random() % 3 : random() % 300;
        if (random() % 1000 == 0) {
            v = 0xFFFFFFFFu;
        }
        ++expected[v];
    }
    const CMapGrid grid = GridOf(300, 200, values);
    const std::vector<ValueCount> counts = CountValues(grid);
    ASSERT_EQ(counts.size(), expected.size());
    // A std::map runs in ascending order, so walking both side by side also requires CountValues
    // to return its values ascending. The size assertion above keeps the iterator from passing the
    // end.
    auto it = expected.begin();
    for (const ValueCount& count : counts) {
        EXPECT_EQ(count.value, it->first);
        EXPECT_EQ(count.count, it->second);
        ++it;
    }
    EXPECT_TRUE(CountValues(CMapGrid()).empty());
}

TEST(ValueSearch, FindsTheCellsOfARangeInRowOrderRoundTheEnds)
{
    // 3 x 2: 5 9 5 / 7 9 1
    const CMapGrid grid = GridOf(3, 2, {5, 9, 5, 7, 9, 1});
    EXPECT_EQ(CountMatching(grid, {5, 5}), 2u);
    // Both ends of a range count: 5 to 9 takes every cell but the 1.
    EXPECT_EQ(CountMatching(grid, {5, 9}), 5u);
    EXPECT_EQ(CountMatching(grid, {2, 4}), 0u);
    // Cells are numbered y * width + x, so the two 9s are cells 1 and 4. A start of -1 means no
    // cell yet: forward gives 1, backward 4. The starting cell comes last, after a full turn, so
    // the only 1, in cell 5, is found again from 5.
    const struct
    {
        ValueRange range;
        std::int64_t from;
        int direction;
        std::optional<std::int64_t> found;
    } cases[] = {
        {{9, 9}, -1, 1, 1},  {{9, 9}, 1, 1, 4},  {{9, 9}, 4, 1, 1},
        {{9, 9}, -1, -1, 4}, {{9, 9}, 4, -1, 1}, {{9, 9}, 1, -1, 4},
        {{5, 5}, 2, 1, 0},   {{1, 1}, 5, 1, 5},  {{2, 4}, -1, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindMatching(grid, c.range, c.from, c.direction), c.found)
            << c.range.first << " from " << c.from << " by " << c.direction;
    }
    EXPECT_EQ(FindMatching(CMapGrid(), {0, 0}, -1, 1), std::nullopt);
}

TEST(ValueRangeText, ReadsAValueOrARangeInHexadecimal)
{
    // A single value gives a range with equal ends. Reversed ends are refused, not swapped, and
    // 100000000 is 2^32, one more than 32 bits hold.
    const struct
    {
        const char* text;
        std::optional<ValueRange> range;
    } cases[] = {
        {"a0", ValueRange{0xa0, 0xa0}},
        {" A0 ", ValueRange{0xa0, 0xa0}},
        {"a0-af", ValueRange{0xa0, 0xaf}},
        {"a0 - af", ValueRange{0xa0, 0xaf}},
        {"0-ffffffff", ValueRange{0, 0xffffffffu}},
        {"af-a0", std::nullopt},
        {"100000000", std::nullopt},
        {"", std::nullopt},
        {"-5", std::nullopt},
        {"0x1f", std::nullopt},
        {"g", std::nullopt},
        {"1-2-3", std::nullopt},
        {"5-", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseValueRange(c.text), c.range) << '"' << c.text << '"';
    }
}

} // namespace
