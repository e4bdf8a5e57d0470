#pragma once

#include <cstddef>
#include <cstdint>

// Code lengths of at most maxBits for count symbols of the given frequencies, near the shortest
// total the limit allows: a Huffman code, its deepest leaves lifted to the limit. Symbols of
// frequency 0 get length 0. The code is always complete, as every decoder takes: when fewer than
// two symbols occur, the first unused ones make up two codes of one bit. count is at most 288,
// maxBits at most 15.
void BuildHuffmanLengths(const std::uint32_t* frequencies, std::size_t count, int maxBits,
                         std::uint8_t* lengths);

// The canonical codes of those lengths, with their bits reversed, as deflate writes a code from
// its first bit on into the low bits of a byte.
void BuildHuffmanCodes(const std::uint8_t* lengths, std::size_t count, std::uint16_t* codes);
