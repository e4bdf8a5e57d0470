// The Adler-32 checksum gives zlib's for any bytes, lengths and alignments, and for zeros it does
// not read.

#include "render/Adler32.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

TEST(Adler32, GivesZlibsChecksum)
{
    std::mt19937 random(32);
    std::vector<unsigned char> bytes(300000);
    for (unsigned char& byte : bytes) {
        byte = static_cast<unsigned char>(random());
    }
    // Bytes of 255 keep the sums at their largest until they are reduced.
    std::vector<unsigned char> highest(100000, 0xFF);
    // zlib reduces its sums every 5552 bytes, the most that 32 bits can take, so the lengths lie
    // around that block, at two blocks and at the modulus 65521.
    const std::size_t lengths[] = {0,    1,    15,   16,    17,    31,    100,
                                   5551, 5552, 5553, 11104, 65521, 299990};
    for (const std::vector<unsigned char>* data : {&bytes, &highest}) {
        for (const std::size_t length : lengths) {
            for (const std::size_t offset : {0, 1, 7}) {
                // Only the longest length is skipped, and only for the shorter buffer: 299990 + 7
                // still fits in 300000 bytes.
                if (offset + length > data->size()) {
                    continue;
                }
                // The low half is the byte sum and the high half the sum of those sums. 1 is the
                // checksum of no bytes, and 0xFFF0 is 65520, the largest reduced value.
                for (const std::uint32_t start : {1u, 0xFFF0FFF0u, 0x00050007u}) {
                    const unsigned char* at = data->data() + offset;
                    EXPECT_EQ(UpdateAdler32(start, at, length), adler32_z(start, at, length))
                        << length << " bytes from " << offset << ", after " << start;
                }
            }
        }
    }
}

TEST(Adler32, ZerosAsIfRead)
{
    const std::vector<unsigned char> zeros(200000, 0);
    // A zero leaves the low sum alone and adds it to the high one, which therefore repeats after
    // 65521 zeros; the counts straddle that turn.
    for (const std::uint64_t count : {0u, 1u, 65520u, 65521u, 65522u, 200000u}) {
        for (const std::uint32_t start : {1u, 0xFFF0FFF0u, 0x00050007u}) {
            EXPECT_EQ(UpdateAdler32WithZeros(start, count),
                      adler32_z(start, zeros.data(), static_cast<std::size_t>(count)))
                << count << " zeros after " << start;
        }
    }
}

} // namespace
