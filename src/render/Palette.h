#pragma once

#include "Color.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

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

    // Equal when both tables match entry for entry.
    friend bool operator==(const CMapPalette& a, const CMapPalette& b)
    {
        return std::equal(std::begin(a.m_main), std::end(a.m_main), std::begin(b.m_main)) &&
               std::equal(std::begin(a.m_shade), std::end(a.m_shade), std::begin(b.m_shade));
    }
    friend bool operator!=(const CMapPalette& a, const CMapPalette& b) { return !(a == b); }

private:
    COLORREF m_shade[kSize];
    COLORREF m_main[kSize];
};
