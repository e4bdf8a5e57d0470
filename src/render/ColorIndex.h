#pragma once

#include "Color.h"

#include <cstdint>
#include <vector>

// A palette position where a picture has its pixels: in the low byte, the high byte set as in every
// pixel, so that a position passes through the drawing context unchanged.
constexpr Pixel PositionPixel(std::uint8_t position)
{
    return 0xFF000000u | position;
}

// The position of each of up to 256 colours in a palette, found in a few steps: a small table
// with open addressing.
class CColorIndex
{
public:
    static constexpr std::size_t kMaxColors = 256;

    explicit CColorIndex(const std::vector<Pixel>& colors);

    // The colour's position; throws std::invalid_argument for a colour not in the palette.
    std::uint8_t Find(Pixel color) const
    {
        const int position = Lookup(color);
        if (position < 0) {
            Missing(color);
        }
        return static_cast<std::uint8_t>(position);
    }

    // The colour's position, or -1 for a colour not in the palette.
    int Lookup(Pixel color) const
    {
        for (std::size_t slot = Slot(color);; slot = (slot + 1) & (kSlots - 1)) {
            if (m_index[slot] < 0 || m_colors[slot] == color) {
                return m_index[slot];
            }
        }
    }

private:
    static constexpr std::size_t kSlots = 1024; // four per colour: short probes

    static std::size_t Slot(Pixel color) { return (color * 0x9E3779B1u) >> 22; }
    [[noreturn]] static void Missing(Pixel color);

    Pixel m_colors[kSlots] = {};
    std::int16_t m_index[kSlots];
};
