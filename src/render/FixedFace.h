#pragma once

#include <cstdint>

// The built-in fixed-pitch face, drawn for a cell of 6 x 9 pixels: capitals and digits on rows 0
// to 6 with the baseline on row 6, lower case from row 2, descenders on rows 7 and 8. Glyphs use
// columns 0 to 4 only, so column 5 separates neighbouring characters.
constexpr int kFixedFaceWidth = 6;
constexpr int kFixedFaceHeight = 9;

// The face holds what the value labels print, the only text drawn with it: the space and the
// lower-case hexadecimal digits, in this order.
constexpr char kFixedFaceChars[] = " 0123456789abcdef";
constexpr int kFixedFaceCharCount = sizeof kFixedFaceChars - 1;

// The position of c in kFixedFaceChars; -1 for a character the face lacks.
int FixedFaceIndex(unsigned char c);

// The kFixedFaceHeight rows of the glyph at index, top row first; bit k is the pixel in column k.
const std::uint8_t* FixedFaceRows(int index);
