#pragma once

#include <cstdint>

// The built-in fixed-pitch face, drawn for a cell of 6 x 9 pixels: capitals and digits on rows 0
// to 6 with the baseline on row 6, lower case from row 2, descenders on rows 7 and 8. Glyphs use
// columns 0 to 4 only, so column 5 separates neighbouring characters.
constexpr int kFixedFaceWidth = 6;
constexpr int kFixedFaceHeight = 9;

// The face covers printable ASCII, ' ' to '~'.
constexpr int kFixedFaceFirstChar = 0x20;
constexpr int kFixedFaceCharCount = 95;

// The kFixedFaceHeight rows of the glyph of c, top row first; bit k is the pixel in column k.
// c must be a character the face covers.
const std::uint8_t* FixedFaceRows(unsigned char c);
