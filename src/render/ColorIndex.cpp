/*
 * Fills the hash table that Find and Lookup probe, and reports colours it lacks.
 */
#include "ColorIndex.h"

#include <algorithm>
#include <stdexcept>
#include <string>

CColorIndex::CColorIndex(const std::vector<Pixel>& colors)
{
    // The limit keeps free slots in the table, and a free slot ends a failed probe.
    if (colors.size() > kMaxColors) {
        throw std::invalid_argument("a palette holds at most 256 colours");
    }
    std::fill(std::begin(m_index), std::end(m_index), std::int16_t{-1});
    for (std::size_t i = 0; i < colors.size(); ++i) {
        std::size_t slot = Slot(colors[i]);
        // A repeated colour stops at its own slot and keeps its first position.
        while (m_index[slot] >= 0 && m_colors[slot] != colors[i]) {
            slot = (slot + 1) & (kSlots - 1);
        }
        if (m_index[slot] < 0) {
            m_colors[slot] = colors[i];
            m_index[slot] = static_cast<std::int16_t>(i);
        }
    }
}

void CColorIndex::Missing(Pixel color)
{
    throw std::invalid_argument("colour " + std::to_string(color) + " is not in the palette");
}
