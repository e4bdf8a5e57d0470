#pragma once

#include <cstdint>

// A colour in memory: 0x00BBGGRR, red in the low byte.
using COLORREF = std::uint32_t;

// The colour the map and screen surfaces are cleared to.
constexpr COLORREF kBackgroundColor = 0x403640;

// The one conversion between a COLORREF and the 0xRRGGBB text form a user types and a palette
// file holds, in either direction: red and blue change places, bits 24..31 are dropped.
constexpr std::uint32_t SwapRedBlue(std::uint32_t v)
{
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

// A surface pixel: 0xFFRRGGBB, the layout Qt paints without conversion (QImage::Format_RGB32).
using Pixel = std::uint32_t;

constexpr Pixel ToPixel(COLORREF colour)
{
    return 0xFF000000u | SwapRedBlue(colour);
}

constexpr COLORREF FromPixel(Pixel pixel)
{
    return SwapRedBlue(pixel);
}
