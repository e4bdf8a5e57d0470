/*
 * Splits a number of pieces into nearly equal consecutive ranges and hands each to the paint
 * callback, through the pool or, when a single range is left, directly on the calling thread.
 */
#include "BandRuns.h"

#include "util/WorkerPool.h"

#include <algorithm>

namespace {

constexpr long long kRunsPerThread = 4;
// What all runs may hold at once beyond the surface; one run alone may hold more.
constexpr std::size_t kScratchBudgetBytes = 64 * 1024 * 1024;

} // namespace

void PaintInRuns(CWorkerPool* pool, int count, std::size_t scratchBytes,
                 const std::function<void(int first, int end)>& paint)
{
    if (count <= 0) {
        return;
    }
    long long runs = pool ? pool->GetThreadCount() * kRunsPerThread : 1;
    if (scratchBytes > 0) {
        runs =
            std::min<long long>(runs, std::max<std::size_t>(1, kScratchBudgetBytes / scratchBytes));
    }
    runs = std::min<long long>(runs, count);
    // Without a pool runs is 1 here, so the null pointer never reaches the call below.
    if (runs == 1) {
        paint(0, count);
        return;
    }
    // Multiplying before dividing spreads the remainder: 10 pieces in 4 runs get the edges 0, 2,
    // 5, 7 and 10.
    auto edge = [&](std::size_t k) {
        return static_cast<int>(static_cast<long long>(count) * static_cast<long long>(k) / runs);
    };
    pool->Run(static_cast<std::size_t>(runs), [&](std::size_t k) { paint(edge(k), edge(k + 1)); });
}
