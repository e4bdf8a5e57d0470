#include "Adler32.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::uint32_t kModulus = 65521;
// The most bytes after which the sums, reduced before, still fit in 32 bits; a multiple of 16.
constexpr std::size_t kBlockBytes = 5552;

void AddBytes(std::uint32_t& sum, std::uint32_t& sums, const unsigned char* bytes,
              std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        sum += bytes[i];
        sums += sum;
    }
}

#if defined(__SSE2__)
// Sixteen bytes at a time: each adds its own sum to the sum, and to the sum of sums the sum before
// it sixteen times and its bytes weighted 16 down to 1. count is a multiple of 16, at most a block.
void AddChunks(std::uint32_t& sum, std::uint32_t& sums, const unsigned char* bytes,
               std::size_t count)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i firstWeights = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i lastWeights = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    __m128i chunkSums = zero;  // in the low halves of two 64-bit lanes
    __m128i sumsBefore = zero; // the same
    __m128i weighted = zero;   // in four 32-bit lanes
    for (std::size_t i = 0; i < count; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        sumsBefore = _mm_add_epi32(sumsBefore, chunkSums);
        chunkSums = _mm_add_epi32(chunkSums, _mm_sad_epu8(chunk, zero));
        weighted =
            _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(chunk, zero), firstWeights));
        weighted =
            _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(chunk, zero), lastWeights));
    }
    alignas(16) std::uint32_t lanes[3][4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes[0]), chunkSums);
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes[1]), sumsBefore);
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes[2]), weighted);
    const std::uint64_t added = std::uint64_t{lanes[0][0]} + lanes[0][2];
    const std::uint64_t before = std::uint64_t{lanes[1][0]} + lanes[1][2];
    const std::uint64_t weights =
        std::uint64_t{lanes[2][0]} + lanes[2][1] + lanes[2][2] + lanes[2][3];
    sums = static_cast<std::uint32_t>((sums + count * std::uint64_t{sum} + 16 * before + weights) %
                                      kModulus);
    sum = static_cast<std::uint32_t>((sum + added) % kModulus);
}
#endif

} // namespace

std::uint32_t UpdateAdler32(std::uint32_t adler, const unsigned char* bytes, std::size_t count)
{
    std::uint32_t sum = adler & 0xFFFF;
    std::uint32_t sums = adler >> 16;
    while (count > 0) {
        const std::size_t block = std::min(count, kBlockBytes);
        std::size_t done = 0;
#if defined(__SSE2__)
        done = block & ~std::size_t{15};
        AddChunks(sum, sums, bytes, done);
#endif
        AddBytes(sum, sums, bytes + done, block - done);
        sum %= kModulus;
        sums %= kModulus;
        bytes += block;
        count -= block;
    }
    return sums << 16 | sum;
}

std::uint32_t UpdateAdler32WithZeros(std::uint32_t adler, std::uint64_t count)
{
    // Zeros leave the sum as it is and add it count times to the sum of sums.
    const std::uint32_t sum = adler & 0xFFFF;
    const std::uint64_t sums = ((adler >> 16) + count % kModulus * sum) % kModulus;
    return static_cast<std::uint32_t>(sums << 16 | sum);
}
