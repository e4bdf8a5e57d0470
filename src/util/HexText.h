#pragma once

#include <cstdint>
#include <string>

// The value of the first run of hexadecimal digits in text, 0 when there is none. Everything
// before the run is skipped, a sign included, and there is no prefix: "0x1f" reads as 0, its run
// being the "0". Only the last eight digits of a longer run count, and eight digits above
// 7fffffff give a negative number.
std::int32_t HexToInt(const std::string& text);

// The value of one hexadecimal digit of either case; 0 for any other character.
std::int32_t HexDigitValue(char c);
// The same, but -1 for any other character.
int HexDigitOrNone(char c);

// The value in lower-case hexadecimal without prefix or leading zeros; a negative value as its
// 32-bit two's complement.
std::string IntToHex(int value);
