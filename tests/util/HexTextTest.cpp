/*
 * Checks the conversions between int and hexadecimal text against tables of cases, and tries the
 * single-digit helper on every char value. The two directions are tied together at the end, where
 * the text expected from IntToHex must give the original value through HexToInt, negative numbers
 * included.
 */
#include "util/HexText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct HexToIntCase
{
    std::string text;
    std::int32_t expected;
};

// Reading ends at the first character after the run. The result keeps the low 32 bits, so
// "1FFFFFFFF" loses its leading 1 and gives 0xFFFFFFFF, which is -1.
TEST(HexText, HexToIntReadsTheFirstRunOfHexDigits)
{
    const std::vector<HexToIntCase> cases = {
        {"ff", 255},
        {"fF", 255},
        {"  1A2b", 6699},
        {"x1F", 31},
        {"0x1F", 0}, // the run is the "0" before the "x"
        {"-5", 5},   // no sign handling
        {"g12", 18},
        {"12 34", 18},
        {"abc def", 0xabc},
        {"", 0},
        {"zz", 0},
        {"ghijklmnopqrstuvwxyz", 0},
        {"\xc3\xa4"
         "1",
         1}, // UTF-8 bytes before the run are skipped like any other character
        {"7fffffff", INT32_MAX},
        {"80000000", INT32_MIN},
        {"FFFFFFFF", -1},
        {"123456789", 0x23456789}, // only the last eight digits count
        {"1FFFFFFFF", -1},
        {"ffffffffffffffff0", -16},
        {"00000000000000ff", 255},
    };
    for (const HexToIntCase& c : cases) {
        EXPECT_EQ(HexToInt(c.text), c.expected) << "text: \"" << c.text << "\"";
    }
}

// A result of 0 does not tell '0' from a character that is no digit, so callers that care must
// test for that themselves.
TEST(HexText, HexDigitValueCoversBothCasesAndGivesZeroForEverythingElse)
{
    const std::string lower = "0123456789abcdef";
    const std::string upper = "0123456789ABCDEF";
    for (int value = 0; value < 16; ++value) {
        EXPECT_EQ(HexDigitValue(lower[value]), value) << lower[value];
        EXPECT_EQ(HexDigitValue(upper[value]), value) << upper[value];
    }
    // The counter is an int because a char could never exceed CHAR_MAX and the loop would not end.
    for (int byte = CHAR_MIN; byte <= CHAR_MAX; ++byte) {
        const char c = static_cast<char>(byte);
        if (lower.find(c) == std::string::npos && upper.find(c) == std::string::npos) {
            EXPECT_EQ(HexDigitValue(c), 0) << "byte " << byte;
        }
    }
}

struct IntToHexCase
{
    int value;
    std::string expected;
};

// Negative values are written as their 32-bit two's complement pattern, so -16 gives "fffffff0".
TEST(HexText, IntToHexWritesLowerCaseWithoutPrefixOrLeadingZeros)
{
    const std::vector<IntToHexCase> cases = {
        {0, "0"},
        {9, "9"},
        {16, "10"},
        {255, "ff"},
        {0xC0C0C0, "c0c0c0"},
        {INT_MAX, "7fffffff"},
        {-1, "ffffffff"},
        {-16, "fffffff0"},
        {INT_MIN, "80000000"},
    };
    for (const IntToHexCase& c : cases) {
        EXPECT_EQ(IntToHex(c.value), c.expected) << "value: " << c.value;
        // What the palette files write must read back as the same colour.
        EXPECT_EQ(HexToInt(c.expected), c.value) << "text: " << c.expected;
    }
}

} // namespace
