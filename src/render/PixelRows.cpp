/*
 * Copies and fills runs of pixels, either plainly or, when the caller asks and SSE2 is available,
 * with stores that bypass the cache. A streamed run has three parts: plain pixels up to a 16-byte
 * boundary, blocks of four, and a plain remainder. Streamed stores are weakly ordered, so
 * FinishStreaming must come after the last of them and before another thread is told that the
 * pixels are ready.
 */
#include "PixelRows.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::size_t kStreamThresholdBytes = 16 * 1024 * 1024;

#if defined(__SSE2__)
// Plain writes up to the first 16-byte boundary, then 4 pixels per streamed store.
std::size_t HeadToAlignment(const Pixel* dst, std::size_t count)
{
    // A destination 4 bytes past a boundary gets a head of (16 - 4) / 4 = 3 pixels; the min keeps
    // a shorter run from being overrun.
    const auto misalignment = reinterpret_cast<std::uintptr_t>(dst) & 15;
    const std::size_t head = misalignment ? (16 - misalignment) / sizeof(Pixel) : 0;
    return std::min(head, count);
}
#endif

} // namespace

bool ShouldStream(std::size_t surfaceBytes)
{
    return surfaceBytes >= kStreamThresholdBytes;
}

void CopyPixels(Pixel* dst, const Pixel* src, std::size_t count, bool stream)
{
#if defined(__SSE2__)
    // _mm_stream_si128 faults unless its address is 16-byte aligned, and steps of whole pixels
    // reach such an address only from a multiple of 4.
    if (stream && (reinterpret_cast<std::uintptr_t>(dst) & 3) == 0) {
        const std::size_t head = HeadToAlignment(dst, count);
        std::memcpy(dst, src, head * sizeof(Pixel));
        std::size_t i = head;
        for (; i + 4 <= count; i += 4) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            _mm_stream_si128(reinterpret_cast<__m128i*>(dst + i), v);
        }
        std::memcpy(dst + i, src + i, (count - i) * sizeof(Pixel));
        return;
    }
#endif
    (void)stream;
    std::memcpy(dst, src, count * sizeof(Pixel));
}

void FillPixels(Pixel* dst, Pixel value, std::size_t count, bool stream)
{
#if defined(__SSE2__)
    if (stream && (reinterpret_cast<std::uintptr_t>(dst) & 3) == 0) {
        const std::size_t head = HeadToAlignment(dst, count);
        std::fill_n(dst, head, value);
        const __m128i v = _mm_set1_epi32(static_cast<int>(value));
        std::size_t i = head;
        for (; i + 4 <= count; i += 4) {
            _mm_stream_si128(reinterpret_cast<__m128i*>(dst + i), v);
        }
        std::fill(dst + i, dst + count, value);
        return;
    }
#endif
    (void)stream;
    std::fill_n(dst, count, value);
}

void FinishStreaming()
{
#if defined(__SSE2__)
    _mm_sfence();
#endif
}
