// Code lengths that keep their limit, fill the code exactly and cost what Huffman's do where the
// limit allows; and the canonical codes deflate derives from lengths.

#include "render/HuffmanCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <queue>
#include <random>
#include <utility>
#include <vector>

namespace {

std::vector<std::uint8_t> Lengths(const std::vector<std::uint32_t>& frequencies, int maxBits)
{
    std::vector<std::uint8_t> lengths(frequencies.size(), 99);
    BuildHuffmanLengths(frequencies.data(), frequencies.size(), maxBits, lengths.data());
    return lengths;
}

// Within the limit, every used symbol coded, the code exactly full (Kraft's sum 1), and no
// symbol's code longer than that of a rarer one.
::testing::AssertionResult IsSoundCode(const std::vector<std::uint32_t>& frequencies,
                                       const std::vector<std::uint8_t>& lengths, int maxBits)
{
    std::uint64_t kraft = 0;
    for (std::size_t s = 0; s < lengths.size(); ++s) {
        if (lengths[s] > maxBits || (frequencies[s] > 0 && lengths[s] == 0)) {
            return ::testing::AssertionFailure()
                   << "symbol " << s << " has length " << int{lengths[s]};
        }
        if (lengths[s] > 0) {
            kraft += std::uint64_t{1} << (maxBits - lengths[s]);
        }
        for (std::size_t t = 0; t < lengths.size(); ++t) {
            if (frequencies[t] > 0 && frequencies[s] > frequencies[t] && lengths[s] > lengths[t]) {
                return ::testing::AssertionFailure()
                       << "symbol " << s << " is commoner than " << t << " but has the longer code";
            }
        }
    }
    if (kraft != std::uint64_t{1} << maxBits) {
        return ::testing::AssertionFailure() << "the code is not exactly full";
    }
    return ::testing::AssertionSuccess();
}

std::uint64_t Cost(const std::vector<std::uint32_t>& frequencies,
                   const std::vector<std::uint8_t>& lengths)
{
    std::uint64_t bits = 0;
    for (std::size_t s = 0; s < lengths.size(); ++s) {
        bits += std::uint64_t{frequencies[s]} * lengths[s];
    }
    return bits;
}

// What an unlimited Huffman code costs, the sum of the weights of its inner nodes, and how deep
// its tree is.
struct Huffman
{
    std::uint64_t cost = 0;
    int depth = 0;
};

Huffman UnlimitedHuffman(const std::vector<std::uint32_t>& frequencies)
{
    using Node = std::pair<std::uint64_t, int>; // weight, depth below
    std::priority_queue<Node, std::vector<Node>, std::greater<>> queue;
    for (const std::uint32_t f : frequencies) {
        if (f > 0) {
            queue.push({f, 0});
        }
    }
    Huffman huffman;
    while (queue.size() > 1) {
        const Node a = queue.top();
        queue.pop();
        const Node b = queue.top();
        queue.pop();
        huffman.cost += a.first + b.first;
        queue.push({a.first + b.first, std::max(a.second, b.second) + 1});
    }
    huffman.depth = queue.empty() ? 0 : queue.top().second;
    return huffman;
}

TEST(HuffmanCode, LengthsOfSmallAlphabets)
{
    const struct
    {
        const char* name;
        std::vector<std::uint32_t> frequencies;
        int maxBits;
        std::vector<std::uint8_t> lengths;
    } cases[] = {
        {"Even", {1, 1, 1, 1}, 15, {2, 2, 2, 2}},
        {"Halving", {8, 4, 2, 1, 1}, 15, {1, 2, 3, 4, 4}},
        {"UnusedSymbolsTakeNoCode", {5, 0, 3, 0, 1, 1}, 15, {1, 0, 2, 0, 3, 3}},
        // A lone symbol and the first unused one make a code of two one-bit codes.
        {"OneSymbol", {0, 0, 7, 0}, 15, {1, 0, 1, 0}},
        {"NoSymbol", {0, 0, 0}, 15, {1, 1, 0}},
        // Halving frequencies would make a code 6 deep; 3 bits are the most allowed.
        {"Limited", {32, 16, 8, 4, 2, 1, 1}, 3, {2, 3, 3, 3, 3, 3, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> lengths = Lengths(c.frequencies, c.maxBits);
        EXPECT_EQ(lengths, c.lengths);
        EXPECT_TRUE(IsSoundCode(c.frequencies, lengths, c.maxBits));
    }
}

// Random frequencies over deflate's three alphabets, some so skewed that a Huffman code would be
// deeper than the limit.
TEST(HuffmanCode, RandomAlphabetsGiveSoundCodesAsShortAsHuffmansWithinTheLimit)
{
    std::mt19937 random(18);
    const struct
    {
        std::size_t symbols;
        int maxBits;
    } alphabets[] = {{286, 15}, {30, 15}, {19, 7}};
    for (const auto& alphabet : alphabets) {
        for (int round = 0; round < 200; ++round) {
            std::vector<std::uint32_t> frequencies(alphabet.symbols);
            const int skew = round % 4; // 0: flat ... 3: a few symbols take nearly everything
            for (std::uint32_t& f : frequencies) {
                const std::uint32_t draw = random();
                f = draw % 3 == 0 ? 0 : (draw >> 8) % (1u << (4 + 7 * skew)) >> (draw % 29);
            }
            SCOPED_TRACE(::testing::Message() << alphabet.symbols << " symbols, round " << round);
            const std::vector<std::uint8_t> lengths = Lengths(frequencies, alphabet.maxBits);
            ASSERT_TRUE(IsSoundCode(frequencies, lengths, alphabet.maxBits));
            // Where a Huffman tree stays well within the limit, however its ties fall, the code
            // costs what Huffman's does.
            const Huffman huffman = UnlimitedHuffman(frequencies);
            if (huffman.depth + 2 <= alphabet.maxBits &&
                std::count_if(frequencies.begin(), frequencies.end(),
                              [](std::uint32_t f) { return f > 0; }) >= 2) {
                EXPECT_EQ(Cost(frequencies, lengths), huffman.cost);
            }
        }
    }
}

// The example of the deflate format's description: lengths (3, 3, 3, 3, 3, 2, 4, 4) give the
// codes 010, 011, 100, 101, 110, 00, 1110, 1111, here with their bits reversed.
TEST(HuffmanCode, CanonicalCodesAsDeflateDerivesThem)
{
    const std::uint8_t lengths[] = {3, 3, 3, 3, 3, 2, 4, 4, 0};
    std::uint16_t codes[9];
    BuildHuffmanCodes(lengths, 9, codes);
    const std::uint16_t reversed[] = {0b010, 0b110, 0b001, 0b101, 0b011, 0b00, 0b0111, 0b1111, 0};
    for (int s = 0; s < 9; ++s) {
        EXPECT_EQ(codes[s], reversed[s]) << "symbol " << s;
    }
}

} // namespace
