#include "HuffmanCode.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::size_t kMaxSymbols = 288;
constexpr int kMaxBits = 15;

} // namespace

void BuildHuffmanLengths(const std::uint32_t* frequencies, std::size_t count, int maxBits,
                         std::uint8_t* lengths)
{
    std::fill(lengths, lengths + count, 0);
    // The symbols that occur, least frequent first.
    std::array<std::uint16_t, kMaxSymbols> order;
    std::size_t used = 0;
    for (std::size_t symbol = 0; symbol < count; ++symbol) {
        if (frequencies[symbol] > 0) {
            order[used++] = static_cast<std::uint16_t>(symbol);
        }
    }
    if (used < 2) {
        for (std::size_t symbol = 0; used < 2 && symbol < count; ++symbol) {
            if (frequencies[symbol] == 0) {
                order[used++] = static_cast<std::uint16_t>(symbol);
            }
        }
        for (std::size_t i = 0; i < used; ++i) {
            lengths[order[i]] = 1;
        }
        return;
    }
    std::stable_sort(order.begin(), order.begin() + used, [&](std::uint16_t a, std::uint16_t b) {
        return frequencies[a] < frequencies[b];
    });

    // The tree, built from two queues: the leaves in order, then the inner nodes as they are
    // made, each heavier than the last. A node's parent comes after it.
    std::array<std::uint64_t, 2 * kMaxSymbols> weight;
    std::array<std::uint16_t, 2 * kMaxSymbols> parent;
    for (std::size_t i = 0; i < used; ++i) {
        weight[i] = frequencies[order[i]];
    }
    std::size_t leaf = 0;
    std::size_t inner = used;
    const std::size_t nodes = 2 * used - 1;
    auto lightest = [&](std::size_t made) {
        if (leaf < used && (inner >= made || weight[leaf] <= weight[inner])) {
            return leaf++;
        }
        return inner++;
    };
    for (std::size_t made = used; made < nodes; ++made) {
        const std::size_t a = lightest(made);
        const std::size_t b = lightest(made);
        weight[made] = weight[a] + weight[b];
        parent[a] = parent[b] = static_cast<std::uint16_t>(made);
    }
    // Depths from the root down, reusing the weights; then how many leaves lie at each depth,
    // those deeper than the limit counted at it.
    std::array<std::uint32_t, kMaxSymbols> atDepth{};
    weight[nodes - 1] = 0;
    for (std::size_t node = nodes - 1; node-- > 0;) {
        weight[node] = weight[parent[node]] + 1;
        if (node < used) {
            ++atDepth[std::min<std::uint64_t>(weight[node], static_cast<std::uint64_t>(maxBits))];
        }
    }
    // Lifting leaves to the limit overfills the code; each step takes one leaf off the deepest
    // level and splits a shallower one in two, until the lengths fill the code exactly.
    std::uint32_t total = 0;
    for (int bits = 1; bits <= maxBits; ++bits) {
        total += atDepth[static_cast<std::size_t>(bits)] << (maxBits - bits);
    }
    for (; total > (1u << maxBits); --total) {
        --atDepth[static_cast<std::size_t>(maxBits)];
        for (int bits = maxBits - 1; bits > 0; --bits) {
            if (atDepth[static_cast<std::size_t>(bits)] > 0) {
                --atDepth[static_cast<std::size_t>(bits)];
                atDepth[static_cast<std::size_t>(bits) + 1] += 2;
                break;
            }
        }
    }
    // The least frequent symbols take the longest codes.
    std::size_t next = 0;
    for (int bits = maxBits; bits > 0; --bits) {
        for (std::uint32_t i = 0; i < atDepth[static_cast<std::size_t>(bits)]; ++i) {
            lengths[order[next++]] = static_cast<std::uint8_t>(bits);
        }
    }
}

void BuildHuffmanCodes(const std::uint8_t* lengths, std::size_t count, std::uint16_t* codes)
{
    std::array<std::uint16_t, kMaxBits + 2> next{};
    for (std::size_t symbol = 0; symbol < count; ++symbol) {
        ++next[lengths[symbol] + 1u];
    }
    next[1] = 0; // symbols of length 0 take no code
    for (int bits = 1; bits <= kMaxBits; ++bits) {
        next[static_cast<std::size_t>(bits) + 1] = static_cast<std::uint16_t>(
            (next[static_cast<std::size_t>(bits)] + next[static_cast<std::size_t>(bits) + 1]) << 1);
    }
    for (std::size_t symbol = 0; symbol < count; ++symbol) {
        const int bits = lengths[symbol];
        std::uint32_t code = bits > 0 ? next[static_cast<std::size_t>(bits)]++ : 0;
        std::uint32_t reversed = 0;
        for (int i = 0; i < bits; ++i, code >>= 1) {
            reversed = (reversed << 1) | (code & 1);
        }
        codes[symbol] = static_cast<std::uint16_t>(reversed);
    }
}
