/*
 * Tallies the values in a grid's cells and searches the cells for a range of values. CountValues
 * sends small values to a flat table and the rest to a hash table, then joins the two into one
 * ascending list. CountMatching and FindMatching keep no counts: they test cells directly against
 * the range, the first over the whole grid, the second from a starting index until a match.
 */
#include "ValueSearch.h"

#include "MapGrid.h"

#include <algorithm>

namespace {

// Values below this are counted in a table of their own: nearly every map's are.
constexpr std::uint32_t kTableValues = 65536;

// The counts of the other values, by open addressing: a map of thousands of large values is
// counted in one pass that stays in the cache.
class CLargeValueCounts
{
public:
    void Add(std::uint32_t value)
    {
        // Growing before the probe keeps the table at most half full, so the loop below always
        // meets a free slot. The first Add finds no slots and makes 1024; with 512 values held,
        // the next call doubles them to 2048.
        if (2 * (m_used + 1) > m_slots.size()) {
            Grow();
        }
        // The mask stands in for a modulo, which works only because the slot count is a power of
        // two.
        std::size_t at = Hash(value) & (m_slots.size() - 1);
        while (m_slots[at].count != 0 && m_slots[at].value != value) {
            at = (at + 1) & (m_slots.size() - 1);
        }
        if (m_slots[at].count++ == 0) {
            m_slots[at].value = value;
            ++m_used;
        }
    }

    void AppendTo(std::vector<ValueCount>& counts) const
    {
        const std::size_t first = counts.size();
        for (const Slot& slot : m_slots) {
            if (slot.count != 0) {
                counts.push_back({slot.value, slot.count});
            }
        }
        // Slots lie in hash order, so the appended part is sorted; entries already in the list
        // stay untouched.
        std::sort(counts.begin() + static_cast<std::ptrdiff_t>(first), counts.end(),
                  [](const ValueCount& a, const ValueCount& b) { return a.value < b.value; });
    }

private:
    struct Slot
    {
        std::uint32_t value = 0;
        std::uint32_t count = 0; // 0: free; a grid holds fewer than 2^32 cells
    };

    static std::size_t Hash(std::uint32_t value)
    {
        return static_cast<std::size_t>((value * 0x9E3779B97F4A7C15ull) >> 32);
    }

    void Grow()
    {
        std::vector<Slot> old(std::max<std::size_t>(1024, 2 * m_slots.size()));
        old.swap(m_slots);
        // Each position depends on the slot count, so entries are placed afresh. They are
        // distinct, so only a free slot is looked for.
        for (const Slot& slot : old) {
            if (slot.count != 0) {
                std::size_t at = Hash(slot.value) & (m_slots.size() - 1);
                while (m_slots[at].count != 0) {
                    at = (at + 1) & (m_slots.size() - 1);
                }
                m_slots[at] = slot;
            }
        }
    }

    std::vector<Slot> m_slots;
    std::size_t m_used = 0;
};

} // namespace

std::vector<ValueCount> CountValues(const CMapGrid& grid)
{
    std::vector<std::uint32_t> table(kTableValues, 0);
    CLargeValueCounts others;
    for (int y = 0; y < grid.GetHeight(); ++y) {
        const MapCell* row = grid.GetRow(y);
        // A null row is skipped as if it had no cells.
        for (int x = 0; row && x < grid.GetWidth(); ++x) {
            const std::uint32_t value = row[x].value;
            if (value < kTableValues) {
                ++table[value];
            } else {
                others.Add(value);
            }
        }
    }
    std::vector<ValueCount> counts;
    for (std::uint32_t value = 0; value < kTableValues; ++value) {
        if (table[value] > 0) {
            counts.push_back({value, table[value]});
        }
    }
    // These values are all 65536 or more, so appending them keeps the whole list ascending.
    others.AppendTo(counts);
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
    // Widened before multiplying, so that a large grid does not overflow int.
    const std::int64_t cells =
        grid.HasCells() ? static_cast<std::int64_t>(grid.GetWidth()) * grid.GetHeight() : 0;
    if (cells == 0 || direction == 0) {
        return std::nullopt;
    }
    // The rows lie one after another in one block, so the index steps through it directly.
    const MapCell* cell = grid.GetRow(0);
    const std::int64_t step = direction > 0 ? 1 : -1;
    // Starts one step outside the grid for a negative index, so the first step lands on cell 0
    // going forward or on the last cell going back. An index past the end wraps: 14 in 12 cells
    // counts as 2.
    std::int64_t at = from < 0 ? (step > 0 ? -1 : cells) : from % cells;
    // As many steps as cells: from cell 11 of 12 going forward, 0 is tried first and 11 itself
    // last.
    for (std::int64_t tried = 0; tried < cells; ++tried) {
        at += step;
        if (at == cells) {
            at = 0;
        } else if (at < 0) {
            at = cells - 1;
        }
        if (range.Contains(cell[at].value)) {
            return at;
        }
    }
    return std::nullopt;
}
