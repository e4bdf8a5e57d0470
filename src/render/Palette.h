#pragma once

#include "Color.h"

#include <cstdint>

// The two colour tables of one map window: the main colour of every cell value 0..255, and a
// darker companion used only by the bordered 3x3 modes.
class CMapPalette
{
public:
    static constexpr int kSize = 256;

    // The default tables (greys that repeat every eight entries, pale greens below 8, and three
    // replaced entries: 3, 6 and 147).
    CMapPalette();

    // The one way the tables change: main[index & 0xFF] = colour, and its shade each channel of
    // colour halved.
    void SetEntry(std::uint32_t index, COLORREF colour);

    COLORREF GetMain(int index) const { return m_main[index & 0xFF]; }
    COLORREF GetShade(int index) const { return m_shade[index & 0xFF]; }

private:
    COLORREF m_shade[kSize];
    COLORREF m_main[kSize];
};
