/*
 * Replaces the global operator new and delete, which pass requests to Allocate and Release and so
 * keep a running count of the bytes handed out. Constructing a watch takes that count as its
 * baseline; until its destruction, Allocate also checks requests against the limit and raises the
 * peak. The state is in atomics at namespace level because operator new has no object to reach it
 * through and may run on several threads.
 */
#include "support/AllocationWatch.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Each block carries its size in front, so that delete knows what it gives back.
constexpr std::size_t kHeader = alignof(std::max_align_t);

// Requested bytes without the headers. Counted with or without a watch, since a block from before
// a watch may be released during it.
std::atomic<std::size_t> g_outstanding{0};
std::atomic<std::size_t> g_baseline{0};
std::atomic<std::size_t> g_peak{0};
std::atomic<std::size_t> g_limit{AllocationWatch::kNoLimit};
std::atomic<std::size_t> g_refusals{0};
std::atomic<bool> g_watching{false};
std::atomic<bool> g_eachRequest{false};

void* Allocate(std::size_t size)
{
    if (g_watching.load(std::memory_order_relaxed)) {
        const std::size_t base = g_baseline.load(std::memory_order_relaxed);
        const std::size_t now = g_outstanding.load(std::memory_order_relaxed);
        // Below the baseline, when older blocks have been released, the use counts as zero instead
        // of wrapping round.
        const std::size_t used = g_eachRequest.load(std::memory_order_relaxed) ? 0
                                 : now > base                                  ? now - base
                                                                               : 0;
        // With a limit of 100 and 60 in use, 40 more pass and 41 are refused. If the use is
        // already over the limit the subtraction wraps to a huge number, and the second test
        // refuses.
        if (size > g_limit.load(std::memory_order_relaxed) - used ||
            used > g_limit.load(std::memory_order_relaxed)) {
            g_refusals.fetch_add(1, std::memory_order_relaxed);
            throw std::bad_alloc();
        }
    }
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (!block) {
        throw std::bad_alloc();
    }
    *reinterpret_cast<std::size_t*>(block) = size;
    const std::size_t now = g_outstanding.fetch_add(size, std::memory_order_relaxed) + size;
    if (g_watching.load(std::memory_order_relaxed)) {
        const std::size_t base = g_baseline.load(std::memory_order_relaxed);
        const std::size_t used = now > base ? now - base : 0;
        std::size_t peak = g_peak.load(std::memory_order_relaxed);
        // A failed exchange reloads the peak, so the loop ends once another thread has stored one
        // as high.
        while (used > peak && !g_peak.compare_exchange_weak(peak, used)) {
        }
    }
    // The header is as long as the strictest ordinary alignment, so the address behind it keeps
    // malloc's alignment.
    return block + kHeader;
}

void Release(void* pointer)
{
    if (!pointer) {
        return;
    }
    unsigned char* block = static_cast<unsigned char*>(pointer) - kHeader;
    g_outstanding.fetch_sub(*reinterpret_cast<std::size_t*>(block), std::memory_order_relaxed);
    std::free(block);
}

} // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}

void operator delete(void* pointer) noexcept
{
    Release(pointer);
}

void operator delete(void* pointer, std::size_t) noexcept
{
    Release(pointer);
}

// The array forms too: a sanitizer's runtime gives them its own, which would bypass the above.
void* operator new[](std::size_t size)
{
    return Allocate(size);
}

void operator delete[](void* pointer) noexcept
{
    Release(pointer);
}

void operator delete[](void* pointer, std::size_t) noexcept
{
    Release(pointer);
}

AllocationWatch::AllocationWatch(std::size_t limit, bool eachRequest)
{
    g_eachRequest = eachRequest;
    g_baseline = g_outstanding.load();
    g_peak = 0;
    g_refusals = 0;
    g_limit = limit;
    // Switched on last, or a request could be measured against the previous watch's baseline and
    // limit.
    g_watching = true;
}

AllocationWatch::~AllocationWatch()
{
    g_watching = false;
    g_limit = kNoLimit;
}

std::size_t AllocationWatch::Peak() const
{
    return g_peak.load();
}

std::size_t AllocationWatch::Refusals() const
{
    return g_refusals.load();
}
