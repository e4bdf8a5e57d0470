#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The fixed parts of the deflate format: its limits, and how match lengths and distances map to
// symbols and extra bits.

constexpr int kDeflateMinMatch = 3;
constexpr int kDeflateMaxMatch = 258;
constexpr std::size_t kDeflateWindow = 32768; // how far back a match may reach

constexpr int kDeflateEndOfBlock = 256;
constexpr int kDeflateFirstLengthSymbol = 257;
constexpr int kDeflateLengthSymbols = 29;
constexpr int kDeflateLitLenSymbols = kDeflateFirstLengthSymbol + kDeflateLengthSymbols; // 286
constexpr int kDeflateDistanceSymbols = 30;
constexpr int kDeflateMaxCodeBits = 15;

constexpr std::array<std::uint16_t, kDeflateLengthSymbols> kDeflateLengthBase = {
    3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
    31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, kDeflateLengthSymbols> kDeflateLengthExtraBits = {
    0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, kDeflateDistanceSymbols> kDeflateDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, kDeflateDistanceSymbols> kDeflateDistanceExtraBits = {
    0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

namespace deflate_detail {

constexpr std::array<std::uint8_t, kDeflateMaxMatch + 1> MakeLengthSymbols()
{
    std::array<std::uint8_t, kDeflateMaxMatch + 1> symbols{};
    int symbol = 0;
    for (int length = kDeflateMinMatch; length <= kDeflateMaxMatch; ++length) {
        while (symbol + 1 < kDeflateLengthSymbols && kDeflateLengthBase[symbol + 1] <= length) {
            ++symbol;
        }
        symbols[length] = static_cast<std::uint8_t>(symbol);
    }
    return symbols;
}

// Distances up to 256 by themselves, the longer ones by their distance - 1 over 128, whose
// symbols are as far apart.
constexpr std::array<std::uint8_t, 512> MakeDistanceSymbols()
{
    std::array<std::uint8_t, 512> symbols{};
    int symbol = 0;
    for (int distance = 1; distance <= 256; ++distance) {
        while (kDeflateDistanceBase[symbol + 1] <= distance) {
            ++symbol;
        }
        symbols[distance - 1] = static_cast<std::uint8_t>(symbol);
    }
    for (int high = 2; high < 256; ++high) {
        const int distance = high * 128 + 1;
        while (symbol + 1 < kDeflateDistanceSymbols &&
               kDeflateDistanceBase[symbol + 1] <= distance) {
            ++symbol;
        }
        symbols[256 + high] = static_cast<std::uint8_t>(symbol);
    }
    return symbols;
}

constexpr auto kLengthSymbols = MakeLengthSymbols();
constexpr auto kDistanceSymbols = MakeDistanceSymbols();

} // namespace deflate_detail

// The length's symbol less kDeflateFirstLengthSymbol, for a length of 3 to 258.
inline int DeflateLengthSymbol(int length)
{
    return deflate_detail::kLengthSymbols[static_cast<std::size_t>(length)];
}

// The distance's symbol, for a distance of 1 to 32768.
inline int DeflateDistanceSymbol(int distance)
{
    const auto d = static_cast<std::size_t>(distance - 1);
    return deflate_detail::kDistanceSymbols[d < 256 ? d : 256 + (d >> 7)];
}
