/*
 * Turns a cell value into its hexadecimal label and tells how far the widest label reaches.
 */
#include "ValueLabel.h"

#include "Font.h"

namespace {

// Eight hexadecimal digits hold any 32-bit value.
constexpr int kMostCharacters = 8;

} // namespace

int FormatValueLabel(std::uint32_t value, char* text)
{
    static const char kDigits[] = "0123456789abcdef";
    int digits = 1;
    // Stopping at 8 digits also keeps the shift below 32, since shifting a 32-bit value by 32 is
    // undefined.
    while (digits < kMostCharacters && (value >> (4 * digits)) != 0) {
        ++digits;
    }
    const int length = digits < 2 ? 2 : digits;
    for (int i = 0; i < length; ++i) {
        const int shift = 4 * (length - 1 - i);
        text[i] = i < length - digits ? ' ' : kDigits[(value >> shift) & 0xF];
    }
    return length;
}

int ValueLabelHalfWidth(const CFont& font)
{
    return kMostCharacters / 2 * font.GetCharWidth();
}
