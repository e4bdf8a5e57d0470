/*
 * Builds the default tables by adding 128 to generated shades to get the main colours; an entry
 * replaced later gets its shade from its main colour instead.
 */
#include "Palette.h"

namespace {

// Adds 128 to each channel separately; a channel wraps inside itself, never into its neighbour.
COLORREF AddToChannels(COLORREF colour, std::uint32_t add)
{
    COLORREF out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        out |= (((colour >> shift) + add) & 0xFF) << shift;
    }
    return out;
}

COLORREF Rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    return (red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16;
}

} // namespace

CMapPalette::CMapPalette()
{
    std::uint32_t red = 64, green = 80, blue = 64;
    for (int i = 0; i < kSize; ++i) {
        m_shade[i] = Rgb(red, green, blue);
        // Entry 7 has shade green 136, and 136 + 128 = 264 wraps to 8.
        m_main[i] = AddToChannels(m_shade[i], 128);
        red += 8;
        green += 8;
        blue += 8;
        if (red == 128) {
            red = green = blue = 64;
        }
    }
    m_main[3] = 0x785A00;
    m_shade[3] = 0x644000;
    m_main[6] = 0x826E00;
    m_shade[6] = 0x6E4A00;
    m_main[147] = 0xFA8000;
    m_shade[147] = 0xC84000;
}

void CMapPalette::SetEntry(std::uint32_t index, COLORREF colour)
{
    m_main[index & 0xFF] = colour;
    // The shift moves each channel's low bit into the top of the channel below, and the mask
    // clears it: 0x0100 gives 0, not 0x80.
    m_shade[index & 0xFF] = (colour >> 1) & 0x7F7F7F;
}
