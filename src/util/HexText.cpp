#include "HexText.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

namespace {

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

std::int32_t HexToInt(const std::string& text)
{
    std::size_t first = 0;
    while (first < text.size() && !IsHexDigit(text[first])) {
        ++first;
    }
    std::size_t end = first;
    while (end < text.size() && IsHexDigit(text[end])) {
        ++end;
    }
    // Unsigned arithmetic wraps instead of overflowing: after eight digits the weight is 16^8,
    // which is 0 modulo 2^32, so earlier digits drop out.
    std::uint32_t value = 0;
    std::uint32_t weight = 1;
    for (std::size_t i = end; i > first; --i) {
        value += static_cast<std::uint32_t>(HexDigitValue(text[i - 1])) * weight;
        weight *= 16;
    }
    // Reinterpreted as two's complement without relying on an out-of-range conversion.
    if (value <= 0x7FFFFFFFu) {
        return static_cast<std::int32_t>(value);
    }
    return -static_cast<std::int32_t>(~value) - 1;
}

int HexDigitOrNone(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::int32_t HexDigitValue(char c)
{
    return std::max(0, HexDigitOrNone(c));
}

std::string IntToHex(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%x",
                  static_cast<unsigned>(static_cast<std::uint32_t>(value)));
    return text;
}
