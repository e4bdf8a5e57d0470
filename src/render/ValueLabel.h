#pragma once

#include <cstdint>

class CFont;

// The label of a cell value: lower-case hexadecimal, at least two characters, padded on the left
// with a space (5 gives " 5", 0x1f "1f", 0x123 "123"). Writes up to 8 characters to text and
// returns how many.
int FormatValueLabel(std::uint32_t value, char* text);

// How far a label in the font reaches to either side of its point: it holds at most 8
// characters, centred on the point.
int ValueLabelHalfWidth(const CFont& font);
