#include "ValueLabel.h"

int FormatValueLabel(std::uint32_t value, char* text)
{
    static const char kDigits[] = "0123456789abcdef";
    int digits = 1;
    while (digits < 8 && (value >> (4 * digits)) != 0) {
        ++digits;
    }
    const int length = digits < 2 ? 2 : digits;
    for (int i = 0; i < length; ++i) {
        const int shift = 4 * (length - 1 - i);
        text[i] = i < length - digits ? ' ' : kDigits[(value >> shift) & 0xF];
    }
    return length;
}
